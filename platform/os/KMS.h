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
    // Appends the whole of src, or nothing (false) when it does not fit: for paths, which a cut
    // would make name another file.
    static bool appendWhole(char* dst, char const* src, int size);
};
