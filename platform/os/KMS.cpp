/*
 * Appends C strings into fixed buffers: safeCat cuts the tail to fit, and appendWhole checks the
 * full length first and then lets safeCat copy it.
 */
#include "platform/os/KMS.h"

#include <cstring>

void KMS::safeCat(char* dst, char const* src, int size)
{
    if (dst == nullptr || src == nullptr || size <= 0)
        return;
    const auto capacity = static_cast<size_t>(size);
    const size_t used = strnlen(dst, capacity);
    // With size 8 and 7 characters already held, no room is left, so nothing is copied.
    if (used + 1 >= capacity)
        return;
    const size_t room = capacity - 1 - used;
    const size_t count = strnlen(src, room);
    std::memcpy(dst + used, src, count);
    dst[used + count] = '\0';
}

bool KMS::appendWhole(char* dst, char const* src, int size)
{
    if (dst == nullptr || src == nullptr || size <= 0)
        return false;
    const auto capacity = static_cast<size_t>(size);
    if (strnlen(dst, capacity) + std::strlen(src) >= capacity)
        return false;
    safeCat(dst, src, size);
    return true;
}
