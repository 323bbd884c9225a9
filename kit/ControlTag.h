#pragma once
// Control tags written as up to four characters: the first character lands in the most
// significant used byte, so makeTag("j0") == 0x6A30 and makeTag("abcd") == 0x61626364.

#include "kit/KitTypes.h"

#include <string_view>

constexpr int32 makeTag(std::string_view code)
{
    uint32 tag = 0;
    for (std::size_t i = 0; i < code.size() && i < 4; ++i)
        tag = (tag << 8) | static_cast<uint8>(code[i]);
    return static_cast<int32>(tag);
}
