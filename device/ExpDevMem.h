#pragma once
// The 8-byte header of a device's settings memory, in the device's byte order.

#include <cstdint>

struct ExpDevMem
{
    uint8_t format = 0;        // settings layout generation
    uint8_t currentJack = 0;
    uint8_t typeAndColor = 0;  // device type in the low nibble, colour index in the high nibble
    uint8_t flags = 0;
    uint8_t byte4 = 0;
    uint8_t inputMask = 0;
    uint8_t byte6 = 0;
    uint8_t byte7 = 0;
};

static_assert(sizeof(ExpDevMem) == 8);
