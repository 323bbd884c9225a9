#pragma once
// An effect's editor as the host sees it: a rectangle, a window opened in the host's, idle calls
// and the keys the host hands over.
//
// getRect hands out a pointer that stays valid as long as the editor. onKeyDown and onKeyUp answer
// true only for a key the editor used; the host acts on every other key itself.

#include "vst/VstAbi.h"

class AudioEffect;

class AEffEditor
{
public:
    explicit AEffEditor(AudioEffect* owner) : effect(owner) {}
    virtual ~AEffEditor() = default;
    AEffEditor(const AEffEditor&) = delete;
    AEffEditor& operator=(const AEffEditor&) = delete;

    virtual bool getRect(ERect** rect)
    {
        *rect = nullptr;
        return false;
    }
    // `parent` is the host's native window (an X11 Window id on Linux).
    virtual bool open(void* parent)
    {
        systemWindow = parent;
        return true;
    }
    virtual void close() { systemWindow = nullptr; }
    virtual bool isOpen() const { return systemWindow != nullptr; }
    virtual void idle() {}
    virtual bool onKeyDown(VstKeyCode&) { return false; }
    virtual bool onKeyUp(VstKeyCode&) { return false; }

    AudioEffect* getEffect() const { return effect; }

protected:
    AudioEffect* effect;
    void* systemWindow = nullptr;
};
