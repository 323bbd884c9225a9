#pragma once
// The 2.x part of the plug-in side: names, capabilities, events, chunks of programs, and the host
// calls an editor makes (display updates, window size).
//
// Defaults are what a host expects of a plug-in that says nothing: parameters can be automated,
// no capability is claimed (canDo answers 0, "don't know"), no tail, no category, version 2400.

#include "vst/AudioEffect.h"

class AudioEffectX : public AudioEffect
{
public:
    using AudioEffect::AudioEffect;

    VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) override;

    // 1 when the events were taken.
    virtual VstInt32 processEvents(VstEvents*) { return 0; }
    virtual bool canParameterBeAutomated(VstInt32) { return true; }
    // The arrangements are passed on unread.
    virtual bool setSpeakerArrangement(void* /*input*/, void* /*output*/) { return false; }
    virtual bool setBypass(bool) { return false; }
    virtual bool getEffectName(char*) { return false; }
    virtual bool getVendorString(char*) { return false; }
    virtual bool getProductString(char*) { return false; }
    virtual VstInt32 getVendorVersion() { return 0; }
    // 1 for a capability the plug-in has, -1 for one it lacks, 0 when it does not know it.
    virtual VstInt32 canDo(char*) { return 0; }
    virtual VstInt32 getPlugCategory() { return 0; }
    virtual VstInt32 getGetTailSize() { return 0; }
    virtual VstInt32 startProcess() { return 0; }
    virtual VstInt32 stopProcess() { return 0; }
    virtual VstInt32 getVstVersion() { return kVstVersion; }

    // Asks the host to read every parameter and name again.
    bool updateDisplay();
    // Asks the host to make the editor's window this size (window pixels); true when it did.
    bool sizeWindow(VstInt32 width, VstInt32 height);
    // The host's answer for a capability: 1 yes, -1 no, 0 unknown.
    VstInt32 canHostDo(const char* text);
};
