#pragma once
// Reads the usage page and usage of every top-level collection from a HID report
// descriptor, as the operating system matches devices by them.

#include <cstddef>
#include <cstdint>
#include <vector>

struct HidTopLevelUsage
{
    uint16_t usagePage = 0;
    uint16_t usage = 0;
};

// The descriptor comes from the device: a truncated or malformed one yields the
// collections read before the fault.
std::vector<HidTopLevelUsage> readTopLevelUsages(const uint8_t* descriptor, std::size_t length);
