// The plug-in library's effect, and what it sets up when it is loaded.
#include "device/firmware/KM_HID_Firmware_Updater.h"
#include "device/link/HID_Platform.h"
#include "device/settings/KM_Log.h"
#include "device/settings/KM_Paths.h"
#include "device/virtual/QX_VirtualDevice.h"
#include "plugin/AGain.h"

namespace {

// The process-wide services are made at load, before any instance: an instance the host never
// closed is deleted at unload, and must find them still there (they go in the reverse order).
__attribute__((constructor)) void makeServices()
{
    QX_VirtualDevice::installFactory();
    HID_Platform::Get();
    KM_HID_Firmware_Updater::Get();
    KM_Paths::Get();
    KM_Log::Get();
}

}  // namespace

AudioEffect* createEffectInstance(audioMasterCallback audioMaster)
{
    return new AGain(audioMaster);
}
