// Arbitrary preferences files: reading never fails, and every value that later indexes
// something stays in range.
#include "device/model/SharedState.h"
#include "device/settings/KM_Config.h"

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    resetSharedState();
    std::FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (file == nullptr)
        return 0;
    readConfigFrom(file);
    std::fclose(file);
    const int noteNaming = KM_Config::get()->getNoteNaming();
    if (qxuf.curJack < 0 || qxuf.curJack > 3 || qxuf.curDevice < 0 || qxuf.sortBy < 0 || qxuf.sortBy > 1 ||
        noteNaming < 2 || noteNaming > 5)
        __builtin_trap();
    return 0;
}
