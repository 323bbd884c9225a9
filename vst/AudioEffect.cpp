/*
 * Links the host's C interface to AudioEffect objects. The constructor fills the AEffect with the
 * extern "C" entry points and registers the instance in LiveEffects. Each entry point recovers the
 * object through fromAeffect, which checks the magic, and does nothing for a foreign pointer.
 * dispatcher maps opcodes to virtual calls and passes the rest to dispatchEditor. Strings going to
 * the host pass through a scratch buffer and vstCopyString, which bounds their length.
 */
#include "vst/AudioEffect.h"

#include "vst/AEffEditor.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <set>

namespace {

// Every instance alive in this library, so that those a host never closed go at unload.
class LiveEffects
{
public:
    // A function-local static, so the registry is destroyed along with the library's statics, at
    // unload.
    static LiveEffects& get()
    {
        static LiveEffects live;
        return live;
    }
    ~LiveEffects()
    {
        // The set is swapped out under the lock and the instances are deleted outside it, because
        // each destructor calls remove(), which takes the same mutex.
        std::set<AudioEffect*> left;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            left.swap(effects_);
        }
        for (AudioEffect* effect : left)
            delete effect;
    }
    void add(AudioEffect* effect)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        effects_.insert(effect);
    }
    void remove(AudioEffect* effect)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        effects_.erase(effect);
    }

private:
    std::mutex mutex_;
    std::set<AudioEffect*> effects_;
};

extern "C" {

VstIntPtr dispatchEffect(AEffect* e, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    AudioEffect* effect = AudioEffect::fromAeffect(e);
    if (!effect)
        return 0;
    try {
        // effClose runs close() before the destructor, and it is the only opcode that deletes the
        // instance.
        if (opcode == effClose) {
            effect->close();
            delete effect;
            return 1;
        }
        return effect->dispatcher(opcode, index, value, ptr, opt);
    } catch (...) {
        return 0;
    }
}

void processNothing(AEffect*, float**, float**, VstInt32)
{}

void processReplacingEffect(AEffect* e, float** inputs, float** outputs, VstInt32 sampleFrames)
{
    AudioEffect* effect = AudioEffect::fromAeffect(e);
    // Null buffers and a frame count of zero or less skip processing.
    if (effect && inputs && outputs && sampleFrames > 0)
        effect->processReplacing(inputs, outputs, sampleFrames);
}

void setParameterEffect(AEffect* e, VstInt32 index, float value)
{
    AudioEffect* effect = AudioEffect::fromAeffect(e);
    if (effect)
        effect->setParameter(index, value);
}

float getParameterEffect(AEffect* e, VstInt32 index)
{
    AudioEffect* effect = AudioEffect::fromAeffect(e);
    return effect ? effect->getParameter(index) : 0.0f;
}

}  // extern "C"

// Hands a scratch buffer to `fill`, then gives the host at most `maxLength` characters of it.
template <class Fill> void fillHostString(void* destination, std::size_t maxLength, Fill fill)
{
    if (!destination)
        return;
    char scratch[AudioEffect::kScratchLength] = {};
    fill(scratch);
    // The last byte is forced to NUL, so a fill that writes the whole buffer without a terminator
    // still ends inside it; vstCopyString then cuts the text to maxLength.
    scratch[sizeof scratch - 1] = 0;
    vstCopyString(static_cast<char*>(destination), scratch, maxLength);
}

}  // namespace

void vstCopyString(char* destination, const char* text, std::size_t maxLength)
{
    // The destination needs maxLength + 1 bytes: with maxLength 8, "Resonance" is copied as
    // "Resonanc" with a NUL at index 8.
    const std::size_t length = strnlen(text, maxLength);
    std::memcpy(destination, text, length);
    destination[length] = 0;
}

AudioEffect::AudioEffect(audioMasterCallback master, VstInt32 programs, VstInt32 params)
    : audioMaster(master), numPrograms(programs), numParams(params)
{
    cEffect.magic = kEffectMagic;
    cEffect.dispatcher = &dispatchEffect;
    cEffect.process = &processNothing;
    cEffect.setParameter = &setParameterEffect;
    cEffect.getParameter = &getParameterEffect;
    cEffect.numPrograms = programs;
    cEffect.numParams = params;
    // One input and two outputs, unless the plug-in's constructor changes them through the
    // setters.
    cEffect.numInputs = 1;
    cEffect.numOutputs = 2;
    cEffect.ioRatio = 1.0f;
    cEffect.object = this;
    cEffect.uniqueID = vstFourCC("NoEf");
    cEffect.version = 1;
    cEffect.processReplacing = &processReplacingEffect;
    LiveEffects::get().add(this);
}

AudioEffect::~AudioEffect()
{
    LiveEffects::get().remove(this);
    delete editor;
}

AudioEffect* AudioEffect::fromAeffect(AEffect* effect)
{
    return effect && effect->magic == kEffectMagic ? static_cast<AudioEffect*>(effect->object) : nullptr;
}

void AudioEffect::setEditor(AEffEditor* newEditor)
{
    // Setting the same editor again keeps it alive. A different editor replaces the old one, which
    // is deleted, and null removes the editor and clears the flag.
    if (editor != newEditor)
        delete editor;
    editor = newEditor;
    setFlag(effFlagsHasEditor, editor != nullptr);
}

void AudioEffect::setFlag(VstInt32 flag, bool state)
{
    // With flags 5, clearing 4 leaves 1 and setting 2 gives 7.
    cEffect.flags = state ? (cEffect.flags | flag) : (cEffect.flags & ~flag);
}

VstIntPtr AudioEffect::callHost(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    return audioMaster ? audioMaster(&cEffect, opcode, index, value, ptr, opt) : 0;
}

VstInt32 AudioEffect::getMasterVersion()
{
    const VstIntPtr version = callHost(audioMasterVersion);
    // A host that answers 0 is taken to be version 1.
    return version ? static_cast<VstInt32>(version) : 1;
}

void AudioEffect::setParameterAutomated(VstInt32 index, float value)
{
    setParameter(index, value);
    callHost(audioMasterAutomate, index, 0, nullptr, value);
}

VstIntPtr AudioEffect::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    switch (opcode) {
    case effOpen:
        open();
        return 0;
    case effSetProgram:
        // Program numbers outside 0..numPrograms-1 are ignored.
        if (value >= 0 && value < numPrograms)
            setProgram(static_cast<VstInt32>(value));
        return 0;
    case effGetProgram:
        return getProgram();
    case effSetProgramName:
        if (ptr) {
            // The host's name is copied, bounded, into a writable local so that the override gets
            // a terminated string.
            char name[kVstMaxProgNameLen + 1];
            vstCopyString(name, static_cast<const char*>(ptr), kVstMaxProgNameLen);
            setProgramName(name);
        }
        return 0;
    case effGetProgramName:
        fillHostString(ptr, kVstMaxProgNameLen, [this](char* s) { getProgramName(s); });
        return 0;
    case effGetParamLabel:
        fillHostString(ptr, kVstMaxParamStrLen, [&](char* s) { getParameterLabel(index, s); });
        return 0;
    case effGetParamDisplay:
        fillHostString(ptr, kVstMaxParamStrLen, [&](char* s) { getParameterDisplay(index, s); });
        return 0;
    case effGetParamName:
        fillHostString(ptr, kVstMaxParamStrLen, [&](char* s) { getParameterName(index, s); });
        return 0;
    case effSetSampleRate:
        setSampleRate(opt);
        return 0;
    case effSetBlockSize:
        setBlockSize(static_cast<VstInt32>(value));
        return 0;
    case effMainsChanged:
        if (value)
            resume();
        else
            suspend();
        return 0;
    case effGetChunk:
        // A nonzero index marks a preset rather than a whole bank.
        return ptr ? getChunk(static_cast<void**>(ptr), index != 0) : 0;
    case effSetChunk:
        // The size must lie from 1 to INT32_MAX so that the cast to VstInt32 keeps its value.
        return ptr && value > 0 && value <= INT32_MAX
                   ? setChunk(ptr, static_cast<VstInt32>(value), index != 0)
                   : 0;
    default:
        return dispatchEditor(opcode, ptr);
    }
}

VstIntPtr AudioEffect::dispatchEditor(VstInt32 opcode, void* ptr)
{
    if (!editor)
        return 0;
    switch (opcode) {
    case effEditGetRect:
        return ptr && editor->getRect(static_cast<ERect**>(ptr)) ? 1 : 0;
    case effEditOpen:
        // An editor that is already open is closed first, so each effEditOpen starts from a closed
        // editor.
        if (editor->isOpen())
            editor->close();
        return editor->open(ptr) ? 1 : 0;
    case effEditClose:
        if (editor->isOpen())
            editor->close();
        return 0;
    case effEditIdle:
        if (editor->isOpen())
            editor->idle();
        return 0;
    default:
        return 0;
    }
}
