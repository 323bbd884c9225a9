/*
 * Holds the frame the editor opens on the parent window, forwards the shell's idle calls to it and
 * releases it in close.
 */
#include "editor/PluginGUIEditor.h"

#include "kit/CFrame.h"
#include "kit/x11/X11Frame.h"

PluginGUIEditor::~PluginGUIEditor()
{
    // Qualified, so the base class's close runs; during destruction the derived parts are already
    // gone.
    PluginGUIEditor::close();
}

bool PluginGUIEditor::open(void* parent)
{
    systemWindow = parent;
    return true;
}

void PluginGUIEditor::close()
{
    if (!frame)
        return;
    CFrame* closing = frame;
    // Cleared before closing, so calls made while the frame closes find no frame.
    frame = nullptr;
    closing->close();
    closing->forget();
}

void PluginGUIEditor::idle()
{
    if (frame)
        frame->idle();
}

bool PluginGUIEditor::openFrame(CFrame* newFrame)
{
    std::unique_ptr<IPlatformFrame> platform =
        platformFactory ? platformFactory() : std::make_unique<X11Frame>();
    if (!newFrame->open(std::move(platform), systemWindow)) {
        // On failure the frame is released and any earlier frame stays.
        newFrame->forget();
        return false;
    }
    frame = newFrame;
    return true;
}
