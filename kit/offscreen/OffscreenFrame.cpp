/*
 * Drives a CFrame by hand for view tests: the constructor swaps a manual clock into the timer
 * service and opens the frame on an OffscreenPlatformFrame, and the destructor closes the frame
 * and puts the previous clock back. Input calls forward straight to the frame's event handlers.
 * Redraws go into a Cairo offscreen context made on demand to the window's size, rebuilt whenever
 * the zoom or pixel size no longer matches.
 */
#include "kit/offscreen/OffscreenFrame.h"

#include "kit/CTimerService.h"
#include "kit/cairo/CairoOffscreenContext.h"

#include <memory>

OffscreenFrame::OffscreenFrame(CCoord width, CCoord height)
    : previousClock_(&CTimerService::get().getClock()), frame_(new CFrame(CRect(0, 0, width, height)))
{
    CTimerService::get().setClock(&clock_);
    auto platform = std::make_unique<OffscreenPlatformFrame>();
    // The raw pointer is taken before open() takes ownership of the platform frame.
    platform_ = platform.get();
    frame_->open(std::move(platform));
}

OffscreenFrame::~OffscreenFrame()
{
    frame_->close();
    frame_->forget();
    CTimerService::get().setClock(previousClock_);
}

CMouseEventResult OffscreenFrame::mouseDown(CPoint where, CButtonState buttons)
{
    return frame_->onMouseDown(where, buttons);
}

CMouseEventResult OffscreenFrame::mouseMove(CPoint where, CButtonState buttons)
{
    return frame_->onMouseMoved(where, buttons);
}

CMouseEventResult OffscreenFrame::mouseUp(CPoint where, CButtonState buttons)
{
    return frame_->onMouseUp(where, buttons);
}

CMouseEventResult OffscreenFrame::click(CPoint where, CButtonState buttons)
{
    const CMouseEventResult result = mouseDown(where, buttons);
    // The release's result is dropped; the press alone decides what click reports.
    mouseUp(where, buttons);
    return result;
}

void OffscreenFrame::mouseLeave()
{
    // A point outside the window, reported with no buttons held.
    CPoint outside(-1, -1);
    frame_->onMouseExited(outside, 0);
}

bool OffscreenFrame::wheel(CPoint where, float distance, CMouseWheelAxis axis, CButtonState buttons)
{
    return frame_->onWheel(where, axis, distance, buttons);
}

int32 OffscreenFrame::keyDown(VstKeyCode key)
{
    return frame_->onKeyDown(key);
}

int32 OffscreenFrame::keyUp(VstKeyCode key)
{
    return frame_->onKeyUp(key);
}

VstKeyCode OffscreenFrame::virtualKey(uint8 virt, uint8 modifier)
{
    return VstKeyCode{0, virt, modifier};
}

VstKeyCode OffscreenFrame::characterKey(int32 character, uint8 modifier)
{
    return VstKeyCode{character, 0, modifier};
}

void OffscreenFrame::advance(std::uint64_t ms)
{
    CTimerService::get().advance(clock_, ms);
}

std::vector<CRect> OffscreenFrame::idleAndRedraw(CDrawContext* context)
{
    frame_->idle();
    return frame_->redraw(context ? context : imageContext());
}

void OffscreenFrame::renderAll()
{
    frame_->invalid();
    idleAndRedraw();
}

CDrawContext* OffscreenFrame::imageContext()
{
    // Window pixels, addressed in the views' unzoomed units.
    const double zoom = frame_->getZoom();
    const CRect window = frame_->getViewSize();
    // A 400×300 window at zoom 2 gives a 200×150 context whose bitmap has a scale factor of 2.
    const CCoord width = window.getWidth() / zoom;
    const CCoord height = window.getHeight() / zoom;
    if (image_) {
        const CairoBitmap* bitmap = image_->getCairoBitmap();
        if (bitmap->getScaleFactor() == zoom &&
            bitmap->getPixelWidth() == CairoBitmap::pixelsFor(width, zoom) &&
            bitmap->getPixelHeight() == CairoBitmap::pixelsFor(height, zoom))
            return image_.get();
    }
    image_ = ObjectRef<CairoOffscreenContext>::adopt(CairoOffscreenContext::create(width, height, zoom));
    // A new image starts blank, so the whole frame is invalidated to be drawn into it again.
    frame_->invalid();
    return image_.get();
}

const CBitmap* OffscreenFrame::image()
{
    if (!imageContext())
        return nullptr;
    // Flushed so that pending Cairo drawing is in the bitmap before it is handed out.
    image_->flush();
    return image_->getBitmap();
}

bool OffscreenFrame::writePNG(const char* path)
{
    const CBitmap* bitmap = image();
    return bitmap && bitmap->writePNG(path);
}
