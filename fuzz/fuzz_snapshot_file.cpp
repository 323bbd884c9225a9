// Arbitrary snapshot files into PresetHandler::loadPresetFromFile, once without a device and once for a
// device of the model the file's own header names.

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "device/protocol/DeviceRecords.h"
#include "device/snapshots/PresetHandler.h"

namespace {

const char* scratchPath()
{
    static char path[] = "/tmp/fuzz_snapshot_XXXXXX";
    static const int fd = mkstemp(path);
    if (fd >= 0) {
        close(fd);
        std::atexit([] { unlink(path); });
    }
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* path = scratchPath();
    FILE* file = std::fopen(path, "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    const int loose = presetHandler.loadPresetFromFile(path, nullptr);
    if (loose >= 13 || (loose >= 0 && size > kSnapshotMaxSize))
        __builtin_trap();
    if (size >= sizeof(ExpDevMem)) {
        ExpDevMem header;
        std::memcpy(&header, data, sizeof header);
        const int matched = presetHandler.loadPresetFromFile(path, &header);
        if (matched != loose)
            __builtin_trap();
    }
    return 0;
}
