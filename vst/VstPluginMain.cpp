// The library's entry points: the only symbols a plug-in module exports.
#include "vst/AudioEffect.h"

#define QX_VST_EXPORT __attribute__((visibility("default")))

namespace {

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
