#pragma once
// The standalone program's editor binding: the editor's size as the shell sets it, the frame the
// editor builds in open() and releases in close(), and the idle call of the shell's timer.
//
// The frame's window comes from the platform factory: a top-level X11 window by default; tests
// hand in an offscreen one.

#include "kit/IPlatformFrame.h"
#include "vst/VstAbi.h"

#include <functional>
#include <memory>

class CFrame;

class PluginGUIEditor
{
public:
    using PlatformFactory = std::function<std::unique_ptr<IPlatformFrame>()>;

    explicit PluginGUIEditor(void* parent) : systemWindow(parent) {}
    virtual ~PluginGUIEditor();
    PluginGUIEditor(const PluginGUIEditor&) = delete;
    PluginGUIEditor& operator=(const PluginGUIEditor&) = delete;

    virtual bool open(void* parent);
    virtual void close();
    // The frame's idle sweep.
    virtual void idle();

    CFrame* getFrame() const { return frame; }
    void setPlatformFactory(PlatformFactory factory) { platformFactory = std::move(factory); }

    // Content width and height in points (right, bottom), written by the shell before open().
    ERect rect{};

protected:
    // Opens `newFrame` (whose reference passes to the binding) on the parent; false when no window
    // could be made, the frame released.
    bool openFrame(CFrame* newFrame);

    CFrame* frame = nullptr;
    void* systemWindow;

private:
    PlatformFactory platformFactory;
};
