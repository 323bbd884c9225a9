#pragma once
// An editor made of kit views, shown in a child of the host's window.
//
// A plug-in's editor derives from this, gives its unzoomed size with setEditorSize() and builds
// its frame in open(): it calls AEffGUIEditor::open(parent) first, then hands a new CFrame to
// openFrame(), which opens it as an X11 child of the host's window on a connection of the editor's
// own (never the host's, which belongs to another thread). close() releases the frame.
//
// Size. getRect() is the window's size in pixels, zoom included: the open frame's size, or before
// it opens the editor's size times the display's scale, so the host is told the real size before
// it has seen a window. When the editor resizes its frame, the host is asked first
// (audioMasterCanDo "sizeWindow", then audioMasterSizeWindow); a host that cannot, or refuses,
// leaves the size as it was. The frame follows the host resizing its window.
//
// Idle. idle() runs the frame's loop once: X events, due kit timers, dirty views, drawing. Hosts
// call it from their GUI thread, 15 to 25 times a second; the window shows its last drawing on
// expose without it.
//
// Keys. Keys handed over by the host go to the frame's focus view; those it does not use answer
// false, so the host acts on them.

#include "kit/CRect.h"
#include "vst/AEffEditor.h"

class CFrame;
class X11Frame;

class AEffGUIEditor : public AEffEditor
{
public:
    // Becomes the effect's editor.
    explicit AEffGUIEditor(AudioEffect* owner);
    ~AEffGUIEditor() override;

    bool getRect(ERect** rect) override;
    bool open(void* parent) override;
    void close() override;
    bool isOpen() const override { return frame != nullptr; }
    void idle() override;
    bool onKeyDown(VstKeyCode& key) override;
    bool onKeyUp(VstKeyCode& key) override;

    CFrame* getFrame() const { return frame; }
    X11Frame* getPlatformFrame() const;

protected:
    void setEditorSize(CCoord width, CCoord height);
    // Opens `newFrame` (whose reference passes to the editor) in the host's window; false, with
    // the frame released, when no window could be made.
    bool openFrame(CFrame* newFrame);

    CFrame* frame = nullptr;

private:
    bool askHostToResize(CCoord width, CCoord height);
    void storeRect(CCoord width, CCoord height);

    CCoord width_ = 0;
    CCoord height_ = 0;
    double displayScale_ = 0;
    ERect rect_{};
};
