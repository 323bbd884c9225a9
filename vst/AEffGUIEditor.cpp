/*
 * Shows kit views in the host's window and answers the host's editor calls. openFrame opens a
 * CFrame as an X11 child of the window that open() recorded, and lets the frame ask the host
 * before it resizes. close releases the frame and remembers its unzoomed size. getRect reports the
 * open frame's pixel size, or else the remembered size scaled for the display. Idle calls and keys
 * are passed on to the frame.
 */
#include "vst/AEffGUIEditor.h"

#include "kit/CFrame.h"
#include "kit/x11/X11Frame.h"
#include "vst/AudioEffectX.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

AEffGUIEditor::AEffGUIEditor(AudioEffect* owner) : AEffEditor(owner)
{
    owner->setEditor(this);
}

AEffGUIEditor::~AEffGUIEditor()
{
    AEffGUIEditor::close();
}

X11Frame* AEffGUIEditor::getPlatformFrame() const
{
    return frame ? dynamic_cast<X11Frame*>(frame->getPlatformFrame()) : nullptr;
}

void AEffGUIEditor::setEditorSize(CCoord width, CCoord height)
{
    width_ = width;
    height_ = height;
}

bool AEffGUIEditor::getRect(ERect** rect)
{
    if (frame) {
        const CRect size = frame->getViewSize();
        storeRect(size.getWidth(), size.getHeight());
    } else {
        // The display scale is read once and kept; 400 × 300 at scale 1.5 reports 600 × 450,
        // rounded up.
        if (displayScale_ <= 0)
            displayScale_ = X11Frame::readDisplayScale({});
        storeRect(std::ceil(width_ * displayScale_), std::ceil(height_ * displayScale_));
    }
    *rect = &rect_;
    return true;
}

void AEffGUIEditor::storeRect(CCoord width, CCoord height)
{
    // ERect holds 16-bit values, so sizes are clamped to 0..32767.
    const auto limit = static_cast<CCoord>(std::numeric_limits<VstInt16>::max());
    rect_.top = 0;
    rect_.left = 0;
    rect_.right = static_cast<VstInt16>(std::clamp<CCoord>(std::ceil(width), 0, limit));
    rect_.bottom = static_cast<VstInt16>(std::clamp<CCoord>(std::ceil(height), 0, limit));
}

bool AEffGUIEditor::open(void* parent)
{
    return AEffEditor::open(parent);
}

bool AEffGUIEditor::openFrame(CFrame* newFrame)
{
    // close() clears systemWindow, so the host's window is saved first and restored after an open
    // frame is closed.
    void* parent = systemWindow;
    if (frame)
        close();
    systemWindow = parent;
    if (!parent) {
        newFrame->forget();
        return false;
    }
    auto platform = std::make_unique<X11Frame>();
    platform->setHostResizeHandler(
        [this](CCoord width, CCoord height) { return askHostToResize(width, height); });
    if (!newFrame->open(std::move(platform), parent)) {
        newFrame->forget();
        systemWindow = nullptr;
        return false;
    }
    frame = newFrame;
    return true;
}

void AEffGUIEditor::close()
{
    if (frame) {
        // The unzoomed size is kept for getRect after closing: a frame 800 pixels wide at zoom 2
        // leaves 400.
        const double zoom = frame->getZoom();
        width_ = frame->getViewSize().getWidth() / zoom;
        height_ = frame->getViewSize().getHeight() / zoom;
        frame->close();
        frame->forget();
        frame = nullptr;
    }
    AEffEditor::close();
}

void AEffGUIEditor::idle()
{
    if (X11Frame* platform = getPlatformFrame())
        platform->idle();
}

bool AEffGUIEditor::onKeyDown(VstKeyCode& key)
{
    if (!frame)
        return false;
    const bool used = frame->onKeyDown(key) == 1;
    // Focus is synced after the frame has handled the key.
    if (X11Frame* platform = getPlatformFrame())
        platform->syncKeyboardFocus();
    return used;
}

bool AEffGUIEditor::onKeyUp(VstKeyCode& key)
{
    return frame && frame->onKeyUp(key) == 1;
}

bool AEffGUIEditor::askHostToResize(CCoord width, CCoord height)
{
    auto* host = dynamic_cast<AudioEffectX*>(effect);
    // The host must answer exactly 1 to the capability before it is asked to resize.
    return host && host->canHostDo("sizeWindow") == 1 &&
           host->sizeWindow(static_cast<VstInt32>(width), static_cast<VstInt32>(height));
}
