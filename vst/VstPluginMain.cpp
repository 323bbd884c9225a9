// The library's entry points: the only symbols a plug-in module exports.
#include "vst/AudioEffect.h"

#include <dlfcn.h>

#include <initializer_list>

#define QX_VST_EXPORT __attribute__((visibility("default")))

namespace {

// Libraries that register GObject types: GLib, which never unloads, keeps those types pointing
// into them, so a host loading us again after unloading them would crash; and what they load
// (Cairo, Pixman) keeps tables made at its own load that would be lost with it. They stay loaded
// from our load on, even when a host unloads us without ever calling the entry point.
__attribute__((constructor)) void pinTypeLibraries()
{
    for (const char* name : {"libpango-1.0.so.0", "libpangoft2-1.0.so.0", "libpangocairo-1.0.so.0"})
        dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

AEffect* createEffect(audioMasterCallback audioMaster)
{
    // A host that answers no version is older than anything we speak.
    if (!audioMaster || audioMaster(nullptr, audioMasterVersion, 0, 0, nullptr, 0) == 0)
        return nullptr;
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
