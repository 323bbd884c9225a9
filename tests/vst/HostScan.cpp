/*
 * Runs one plug-in scan against a fresh TestHost and reports how far it got and what the instance
 * said about itself. The flags `loaded` and `instantiated` record the first two steps, so a failed
 * load or entry point still yields a result rather than an error. The optional resume runs the
 * sample-rate, block-size and mains calls before effClose. The library is unloaded inside the
 * function, so nothing of the plug-in outlives the call.
 */
#include "tests/vst/HostScan.h"

#include "tests/vst/TestHost.h"

namespace qxtest {

ScanResult scanPlugin(const char* libraryPath, bool resume)
{
    ScanResult result;
    TestHost host(libraryPath);
    result.loaded = host.isLoaded();
    AEffect* effect = host.instantiate();
    // A missing library, a missing entry point or a wrong magic all end here with `instantiated`
    // false and every field after it at its default.
    if (!effect)
        return result;
    result.instantiated = true;
    result.uniqueID = effect->uniqueID;
    result.version = effect->version;
    result.flags = effect->flags;
    result.inputs = effect->numInputs;
    result.outputs = effect->numOutputs;
    result.parameters = effect->numParams;
    result.programs = effect->numPrograms;
    host.call(effect, effOpen);
    result.category = host.call(effect, effGetPlugCategory);
    result.vstVersion = host.call(effect, effGetVstVersion);
    result.effectName = host.callForString(effect, effGetEffectName);
    result.vendor = host.callForString(effect, effGetVendorString);
    result.product = host.callForString(effect, effGetProductString);
    // Mains is switched on and straight back off, so the plug-in sees a resume followed by a
    // suspend before it is closed.
    if (resume) {
        host.call(effect, effSetSampleRate, 0, 0, nullptr, 48000.0f);
        host.call(effect, effSetBlockSize, 0, 512);
        host.call(effect, effMainsChanged, 0, 1);
        host.call(effect, effMainsChanged, 0, 0);
    }
    host.call(effect, effClose);
    // Unloading right after effClose matches a scanning host; the destructor's own unload then
    // finds no library and does nothing.
    host.unload();
    return result;
}

}  // namespace qxtest
