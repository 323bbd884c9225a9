// Deciphered firmware text of any shape goes through the same parse as a file.
#include "device/firmware/KM_HID_Firmware_Support.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static KM_HID_Firmware_Support support;
    static const bool quiet = std::freopen("/dev/null", "w", stdout) != nullptr;
    (void)quiet;
    support.codeSize = size % 2 ? 0x200000 : 262144;
    support.blockSize = 1024;
    const int result = support.parseHexText(data, size);
    if (result > 0) {
        unsigned char block[1024];
        support.ihex_get_data(0, sizeof block, block);
        support.memory_is_blank(0, KM_HID_Firmware_Support::imageBytes);
    }
    return 0;
}
