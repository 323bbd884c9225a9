// The plug-in library's effect, and what it sets up when it is loaded.
#include "device/firmware/KM_HID_Firmware_Updater.h"
#include "device/link/HID_Platform.h"
#include "device/settings/KM_Log.h"
#include "device/settings/KM_Paths.h"
#include "device/virtual/QX_VirtualDevice.h"
#include "plugin/AGain.h"

#include <dlfcn.h>

namespace {

// The process-wide services are made at load, before any instance: an instance the host never
// closed is deleted at unload, and must find them still there (they go in the reverse order).
__attribute__((constructor)) void makeServices()
{
    // The JACK client library (MIDI output) keeps what it set up at its load in memory it never frees
    // when it is unloaded, so it stays loaded, as it does in every JACK host.
    dlopen("libjack.so.0", RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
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
