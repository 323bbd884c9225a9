#pragma once
// A frame on the offscreen back end, driven by hand: the harness for view tests.
//
// It opens a CFrame of the given size on an OffscreenPlatformFrame and puts a manual clock into
// the timer service for its lifetime (restoring the previous one after). Events are injected in
// window pixels, as the window system would deliver them; advance() moves the clock and fires
// the timers that fall due on the way, each at its own due time.
//
// Redraw passes without a context of their own draw into the frame's image, a back buffer of the
// window's size in window pixels (its scale factor the frame's zoom) that keeps what earlier
// passes drew, as a window's would: only the invalid rectangles change. A view test reads its
// pixels, or writes it out as a PNG.

#include "kit/CBitmap.h"
#include "kit/CFrame.h"
#include "kit/ObjectRef.h"
#include "kit/TimerClock.h"
#include "kit/offscreen/OffscreenPlatformFrame.h"

#include <cstdint>
#include <vector>

class CairoOffscreenContext;

class OffscreenFrame
{
public:
    OffscreenFrame(CCoord width, CCoord height);
    OffscreenFrame(const OffscreenFrame&) = delete;
    OffscreenFrame& operator=(const OffscreenFrame&) = delete;
    ~OffscreenFrame();

    CFrame& frame() const { return *frame_; }
    OffscreenPlatformFrame& platform() const { return *platform_; }
    ManualTimerClock& clock() { return clock_; }

    CMouseEventResult mouseDown(CPoint where, CButtonState buttons = kLButton);
    CMouseEventResult mouseMove(CPoint where, CButtonState buttons = 0);
    CMouseEventResult mouseUp(CPoint where, CButtonState buttons = kLButton);
    // A press and a release at the same point.
    CMouseEventResult click(CPoint where, CButtonState buttons = kLButton);
    // The pointer leaves the window.
    void mouseLeave();
    bool wheel(CPoint where, float distance, CMouseWheelAxis axis = kMouseWheelAxisY,
               CButtonState buttons = 0);
    int32 keyDown(VstKeyCode key);
    int32 keyUp(VstKeyCode key);
    static VstKeyCode virtualKey(uint8 virt, uint8 modifier = 0);
    static VstKeyCode characterKey(int32 character, uint8 modifier = 0);

    // Moves the clock forward by `ms`, firing due timers in time order.
    void advance(std::uint64_t ms);
    // The frame's idle sweep followed by a redraw pass into `context`, or into the image when it
    // is null; returns the rectangles drawn.
    std::vector<CRect> idleAndRedraw(CDrawContext* context = nullptr);
    // Invalidates the whole frame and redraws it into the image.
    void renderAll();
    // The window's pixels as the passes so far left them: transparent before the first pass, null
    // while the window is smaller than a pixel.
    const CBitmap* image();
    // False when the file cannot be written.
    bool writePNG(const char* path);

private:
    // The image, made anew (and the frame invalidated) when the window's size has changed.
    CDrawContext* imageContext();

    ManualTimerClock clock_;
    ITimerClock* previousClock_;
    CFrame* frame_;
    OffscreenPlatformFrame* platform_;
    ObjectRef<CairoOffscreenContext> image_;
};
