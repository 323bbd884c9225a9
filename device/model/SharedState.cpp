/*
 * Defines the process-wide device and editor state: user and firmware flags, the current device's
 * memory, versions, the usage page, preset paths and the status bytes. resetSharedState puts each
 * of these mutable globals back to its starting value. PIDArray and UIDArray are constant tables
 * that the reset leaves alone.
 */
#include "device/model/SharedState.h"
#include <algorithm>

#include <memory>

QX_UserFlags qxuf;
QX_FirmwareFlags fwf;

ExpDevMem curDevMem;
std::atomic<versionInfo> ver{versionInfo{}};
versionInfo parentVer;

const int PIDArray[kPIDCount] = {0x0478, 0x0486, 0x0470, 0x0471, 0x0472, 0x0473, 0x0474, 0x0475};
const int UIDArray[kUIDCount] = {0x200, 0x201, 0x202, 0x203, 0x204, 0x205, 0x206,
                                 0x207, 0x208, 0x209, 0x20A, 0x20B, 0x20C, 0x20D};

static constexpr int kDefaultUsagePage = 0xFFAB;
// 0xFFAB is both the initial page and the one resetSharedState restores.
int usagePage = kDefaultUsagePage;

void setUsagePage(int page)
{
    usagePage = page;
}

bool captureSettings = false;
char presetPath[kPathCapacity] = {};
char presetFilename[kPathCapacity] = {};
char presetSaveFilename[kPathCapacity] = {};
uint8_t pluginMode = 0;
uint8_t curDeviceStatus[64] = {};
std::atomic<int> numQXMIDIDevicesAvailable{0};

void resetSharedState()
{
    // Rebuilding the records in place keeps their initial values in one place: the
    // member initialisers.
    std::destroy_at(&qxuf);
    std::construct_at(&qxuf);
    std::destroy_at(&fwf);
    std::construct_at(&fwf);
    // curDevMem and the versions are reset by assignment from a default-built value.
    curDevMem = ExpDevMem{};
    ver = versionInfo{};
    parentVer = versionInfo{};
    usagePage = kDefaultUsagePage;
    captureSettings = false;
    // Only the first byte is cleared: the texts become empty, but their old bytes stay behind the
    // terminator.
    presetPath[0] = presetFilename[0] = presetSaveFilename[0] = '\0';
    pluginMode = 0;
    std::fill(std::begin(curDeviceStatus), std::end(curDeviceStatus), uint8_t{0});
    numQXMIDIDevicesAvailable = 0;
}
