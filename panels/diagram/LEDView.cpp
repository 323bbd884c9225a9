/*
 * Runs an activity light on the KMFlashTimer base. The constructor sets the tick period, the rise,
 * the hold and the fall step. flash() resets the level and marks the view dirty, and the next draw
 * starts the timer and fills the cached outline with the fill colour for the current level.
 */
#include "panels/diagram/LEDView.h"

#include "kit/CDrawContext.h"

namespace {

constexpr CColor kRest{255, 255, 255, 255};
constexpr int32 kTickMs = 20;
constexpr float kHoldMs = 60;
// About 200 ms from full colour back to white.
constexpr float kFallPerTick = 0.1f;
constexpr float kArmedLevel = 0.001f;

}  // namespace

LEDView::LEDView(const CRect& rect, CColor lightColour) : KMView(rect, 1), colour(lightColour)
{
    KMFlashTimer::owner = this;
    period = kTickMs;
    linear = 1;
    upStep = 1;
    holdTime = kHoldMs;
    downStep = kFallPerTick;
}

void LEDView::flash()
{
    startRequested = true;
    // The level starts again near zero, rising, even when a flash is already under way.
    level = kArmedLevel;
    heldTime = 0;
    direction = 1;
    done = false;
    setDirty(true);
}

void LEDView::flash(CColor newColour)
{
    colour = newColour;
    flash();
}

CColor LEDView::fillColour() const
{
    return cb(kRest, colour, level);
}

CMessageResult LEDView::notify(CBaseObject* sender, IdStringPtr message)
{
    return KMFlashTimer::notify(sender, message);
}

CMouseEventResult LEDView::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!clickOwner)
        return kMouseEventNotHandled;
    CPoint inOwner = where;
    // The point goes from this view's coordinates through the frame into the owner's coordinates
    // before the owner handles it.
    localToFrame(inOwner);
    clickOwner->frameToLocal(inOwner);
    return clickOwner->onMouseDown(inOwner, buttons);
}

float LEDView::drawImage(CDrawContext* context)
{
    if (startRequested)
        startTimer();
    const CRect r = getViewSize();
    if (!outline) {
        outline = ObjectRef<CGraphicsPath>::adopt(context->createGraphicsPath());
        // If the context gives no path, nothing is drawn and the next draw tries again.
        if (!outline)
            return 0;
        if (shape == kSquare)
            outline->addRect(r);
        else
            outline->addEllipse(r);
    }
    context->setFillColor(fillColour());
    context->drawGraphicsPath(outline.get(), CDrawContext::kPathFilled);
    return 0;
}
