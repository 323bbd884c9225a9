#pragma once
// The plug-in side of the VST 2.4 interface: one object per instance the host makes.
//
// A plug-in derives from AudioEffectX (AudioEffect holds the 1.0 part) and overrides what it
// needs; the dispatcher turns each host call into a virtual call and answers the base's default
// for the rest. Unknown opcodes answer 0. No exception crosses into the host: a call that throws
// answers 0 as well.
//
// Life. VSTPluginMain (see VstPluginMain.cpp) creates the object through createEffectInstance();
// the host's effClose calls close() and then deletes it, so close() always runs before the
// destructor and nothing of the instance runs after effClose returns. Instances a host never
// closes (some make one only to read it) are deleted when the library is unloaded.
//
// Strings. Methods that fill a name write into a scratch buffer of kScratchLength; the host sees
// at most the length the interface allows for that string, NUL included, whatever was written.
//
// Editor. The editor given to setEditor() belongs to the effect, which deletes it.

#include "vst/VstAbi.h"

class AEffEditor;

class AudioEffect
{
public:
    static constexpr std::size_t kScratchLength = 256;

    AudioEffect(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams);
    virtual ~AudioEffect();
    AudioEffect(const AudioEffect&) = delete;
    AudioEffect& operator=(const AudioEffect&) = delete;

    AEffect* getAeffect() { return &cEffect; }
    static AudioEffect* fromAeffect(AEffect* effect);

    // Set-up, from the constructor.
    void setUniqueID(VstInt32 id) { cEffect.uniqueID = id; }
    void setNumInputs(VstInt32 inputs) { cEffect.numInputs = inputs; }
    void setNumOutputs(VstInt32 outputs) { cEffect.numOutputs = outputs; }
    void setInitialDelay(VstInt32 delay) { cEffect.initialDelay = delay; }
    void setVersion(VstInt32 version) { cEffect.version = version; }
    void canProcessReplacing(bool state = true) { setFlag(effFlagsCanReplacing, state); }
    void programsAreChunks(bool state = true) { setFlag(effFlagsProgramChunks, state); }
    // Takes ownership; also sets the editor flag the host looks for.
    void setEditor(AEffEditor* newEditor);
    AEffEditor* getEditor() const { return editor; }

    // Host calls, mapped from the dispatcher.
    virtual VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);
    virtual void open() {}
    virtual void close() {}
    virtual void suspend() {}
    virtual void resume() {}
    virtual void setSampleRate(float rate) { sampleRate = rate; }
    virtual void setBlockSize(VstInt32 size) { blockSize = size; }
    virtual void processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) = 0;
    virtual void setParameter(VstInt32, float) {}
    virtual float getParameter(VstInt32) { return 0; }
    virtual void setProgram(VstInt32 program) { curProgram = program; }
    virtual VstInt32 getProgram() { return curProgram; }
    virtual void setProgramName(char*) {}
    virtual void getProgramName(char* name) { name[0] = 0; }
    virtual void getParameterLabel(VstInt32, char* label) { label[0] = 0; }
    virtual void getParameterDisplay(VstInt32, char* text) { text[0] = 0; }
    virtual void getParameterName(VstInt32, char* text) { text[0] = 0; }
    // The chunk stays the plug-in's until its next getChunk() or its end; returns its size.
    virtual VstInt32 getChunk(void**, bool /*isPreset*/) { return 0; }
    virtual VstInt32 setChunk(void*, VstInt32, bool /*isPreset*/) { return 0; }

    // Calls to the host.
    VstInt32 getMasterVersion();
    // Sets the parameter, then tells the host (which may record it).
    virtual void setParameterAutomated(VstInt32 index, float value);

protected:
    VstIntPtr callHost(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                       float opt = 0);

    audioMasterCallback audioMaster;
    AEffEditor* editor = nullptr;
    float sampleRate = 44100.0f;
    VstInt32 blockSize = 1024;
    VstInt32 numPrograms;
    VstInt32 numParams;
    VstInt32 curProgram = 0;
    AEffect cEffect{};

private:
    void setFlag(VstInt32 flag, bool state);
    VstIntPtr dispatchEditor(VstInt32 opcode, void* ptr);
};

// Copies `text` into a host's buffer: at most `maxLength` characters, always ending with a NUL.
void vstCopyString(char* destination, const char* text, std::size_t maxLength);

// Made by the plug-in library: its effect for the host's callback, or null.
AudioEffect* createEffectInstance(audioMasterCallback audioMaster);
