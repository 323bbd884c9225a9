#pragma once

// Bounded string building in fixed-size character buffers: every path and name of the program is
// assembled with it, so nothing ever runs past its buffer.
class KMS
{
public:
    // Appends src to the C string in dst, a buffer of size bytes. Appends at most
    // size - 1 - strlen(dst) characters and always terminates. Does nothing when either pointer is
    // null, when size is not positive or when dst already holds size - 1 characters or more.
    static void safeCat(char* dst, char const* src, int size);
};
