// The library's entry points: the only symbols a plug-in module exports.
#include "vst/AudioEffect.h"

#include <dlfcn.h>

#include <initializer_list>

#define QX_VST_EXPORT __attribute__((visibility("default")))

namespace {

// Libraries that register GObject types: GLib, which never unloads, keeps those types pointing
// into them, so a host loading us again after unloading them would crash. Those already loaded
// (ours, or the host's) stay loaded from now on.
void pinTypeLibraries()
{
    for (const char* name : {"libpango-1.0.so.0", "libpangoft2-1.0.so.0", "libpangocairo-1.0.so.0"})
        dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

AEffect* createEffect(audioMasterCallback audioMaster)
{
    // A host that answers no version is older than anything we speak.
    if (!audioMaster || audioMaster(nullptr, audioMasterVersion, 0, 0, nullptr, 0) == 0)
        return nullptr;
    pinTypeLibraries();
    try {
        AudioEffect* effect = createEffectInstance(audioMaster);
        return effect ? effect->getAeffect() : nullptr;
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

extern "C" {

QX_VST_EXPORT AEffect* VSTPluginMain(audioMasterCallback audioMaster)
{
    return createEffect(audioMaster);
}

// The older name some hosts still look for.
QX_VST_EXPORT AEffect* vstLegacyMain(audioMasterCallback audioMaster) __asm__("main");
AEffect* vstLegacyMain(audioMasterCallback audioMaster)
{
    return createEffect(audioMaster);
}
}
