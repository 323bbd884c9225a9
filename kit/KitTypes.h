#pragma once
// The scalar names the kit's interfaces are written in.

#include <cstdint>

using CCoord = double;
using int32 = std::int32_t;
using uint32 = std::uint32_t;
using int16 = std::int16_t;
using uint8 = std::uint8_t;
using IdStringPtr = const char*;
