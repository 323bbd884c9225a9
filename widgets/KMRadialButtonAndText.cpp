/*
 * Handles presses and draws the ring and dot. Presses go through the shared button state (touch
 * check, hover, flash timer, toggle), and the listener and tip are told in an order chosen by
 * `listenerMayClose`.
 */
#include "widgets/KMRadialButtonAndText.h"

#include "widgets/KM_Help_View.h"

namespace {

constexpr int kPushFlashMs = 30;
constexpr float kPushFlashStep = 0.25f;
constexpr int32 kTextGap = 6;

}  // namespace

KMRadialButtonAndText::KMRadialButtonAndText(const CRect& rect, IControlListener* listener, long controlTag,
                                             const char* label, float scale, KMTipMan* manager,
                                             CColor labelColor, int mark, int size, int textOffset, int shift)
    : KMButtonAndText(rect, listener, controlTag, label, scale, labelColor, size, textOffset, shift, false,
                      false, manager, nullptr),
      markSize(mark)
{}

CMouseEventResult KMRadialButtonAndText::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    // Kept for every press, the right ones included.
    lastButtons = buttons;
    if ((buttons & kRButton) && helpView) {
        CPoint p = where;
        localToFrame(p);
        helpView->setSender(this, p);
        return kMouseEventHandled;
    }
    // An already-on button returns here unchanged, so a click never turns a radio button off.
    if (!enabled || !canSee || isOn())
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    checkIsTouch();
    setMouseOver(true);
    if (pushButton && getValue() < 0.5f)
        startTimer(kPushFlashMs, kPushFlashStep);
    // A press with no left button still sets hover and may start the flash, but changes nothing.
    if (!(buttons & kLButton))
        return kMouseEventNotHandled;
    if (!pushButton || latchButton)
        toggle();
    // Here the tip runs before the listener; otherwise the listener runs first.
    if (listenerMayClose) {
        // The listener may destroy the button: the tooltip goes first.
        processMouseDown(getValue());
        valueChanged();
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
    valueChanged();
    processMouseDown(getValue());
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

float KMRadialButtonAndText::drawImage(CDrawContext* context)
{
    const double s = effectiveScale;
    const CRect square = getShapedRect(getViewSize(), 1.0, kAnchorTopLeft);
    // The ring's size as a share of the square: markSize 12 at scale 2 in a 40-high square gives d
    // = 0.6, a ring 24 across. It is shifted right by half the line width.
    const double d = markSize * s / square.getHeight();
    const CRect ring = getSmallerRect(square, d, d, kAnchorLeftCentred).offset(0.5 * s, 0);
    // Set again on every draw.
    textOffsetX = markSize + kTextGap;

    const CColor base = enabled ? kWhiteCColor : kGreyCColor;
    context->setLineWidth(s);
    context->setFrameColor(base);
    // Off and hovered fills at 0.2, on at 0.8, on and hovered at 1.0.
    context->setFillColor(alpha(base, 0.8 * getValue() + 0.2 * mouseOver));
    context->drawEllipse(ring, kDrawStroked);
    context->drawEllipse(getSmallerRect(ring, 0.7, 0.7, kAnchorCentre), kDrawFilled);
    return 0;
}
