// Report descriptors come from the device.
#include "platform/hid/HidReportDescriptor.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    readTopLevelUsages(data, size);
    return 0;
}
