/*
 * Implements the inner knob of a pair: its value goes into the outer knob's buddy at construction
 * and on every setValue(), and its hover handling splits the pointer with the outer knob, so
 * inside the inner circle only the inner knob counts as hovered and outside it the outer one does.
 * It draws just a disc with a wedge pointer; ring, meter and texts stay with the outer knob.
 */
#include "widgets/KMMeterKnob.h"

#include <cmath>

KMMeterKnobInside::KMMeterKnobInside(const CRect& rect, IControlListener* listener, long controlTag,
                                     const char* knobName, const char* tipTitle, const char* unitText,
                                     float minimum, float maximum, int decimals, float defaultValue,
                                     float scaleFactor, KMTipMan* tips, KMMeterKnob* outer)
    : KMMeterKnob(rect, listener, controlTag, knobName, tipTitle, unitText, minimum, maximum, decimals,
                  defaultValue, scaleFactor, tips, nullptr)
{
    // The partner is set after the base constructor, then linkPartner() hands over the starting
    // value and marks the outer knob as having a buddy.
    partner = outer;
    linkPartner();
}

KMMeterKnobInside::KMMeterKnobInside(const CRect& rect, IControlListener* listener, KMParameter parameter,
                                     KMTipMan* tips, KMMeterKnob* outer)
    : KMMeterKnob(rect, listener, parameter, tips)
{
    partner = outer;
    linkPartner();
}

void KMMeterKnobInside::linkPartner()
{
    if (!partner)
        return;
    partner->setBuddyValue(value);
    partner->setHasBuddy(true);
}

void KMMeterKnobInside::setValue(float v)
{
    // The buddy takes v first; CControl::setValue is then called directly, skipping
    // KMMeterKnob::setValue.
    if (partner)
        partner->setBuddyValue(v);
    CControl::setValue(v);
}

bool KMMeterKnobInside::isOverInner(const CPoint& where) const
{
    const CPoint centre = getViewSize().getCenter();
    // A 40-wide view centred at (20, 20) counts (34, 34), 19.8 away, but not (35, 35), 21.2 away.
    return std::hypot(where.x - centre.x, where.y - centre.y) <= getViewSize().getWidth() / 2;
}

CMouseEventResult KMMeterKnobInside::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    // Hover only changes while not dragging, so a drag keeps the knob it began on; the outer
    // knob's hover is always the opposite of the inner one's.
    if (!dragging && enabled) {
        const bool over = isOverInner(where);
        setMouseOver(over);
        if (partner) {
            partner->setMouseOver(!over);
            partner->setOverBuddy(over);
        }
    }
    return KMMeterKnob::onMouseMoved(where, buttons);
}

CMouseEventResult KMMeterKnobInside::onMouseEntered(CPoint& where, const CButtonState& buttons)
{
    if (isOverInner(where)) {
        setMouseOver(true);
        if (partner && enabled)
            partner->setOverBuddy(true);
        return kMouseEventHandled;
    }
    setMouseOver(false);
    // Outside the circle the entry goes to the outer knob, so the corners of this view act on it.
    return partner ? partner->onMouseEntered(where, buttons) : kMouseEventHandled;
}

CMouseEventResult KMMeterKnobInside::onMouseExited(CPoint& where, const CButtonState&)
{
    setMouseOver(false);
    if (partner) {
        partner->setMouseOver(false);
        partner->setOverBuddy(false);
    }
    processMouseExited(getValue(), where);
    return kMouseEventHandled;
}

void KMMeterKnobInside::drawView(CDrawContext* context, CRect rect)
{
    const double s = scale();
    const CRect disc = getSmallerRect(rect, 0.9, -1, kAnchorCentre);
    CColor body = cb(knobColor, kWhiteCColor, mouseOver && active ? 0.3 : 0);
    body = cb(body, kGreenCColor, calibrating && active ? 0.3 : 0);
    body = cb(body, kBlackCColor, active ? 0 : 0.5);
    context->setFillColor(body);
    context->setFrameColor(kBlackCColor);
    context->setLineWidth(0.7 * s);
    context->drawEllipse(disc, kDrawFilledAndStroked);

    const double a = angleOf(value);
    const CRect half = getSmallerRect(disc, 0.5, -1, kAnchorCentre);
    auto wedge = ObjectRef<CGraphicsPath>::adopt(context->createGraphicsPath());
    wedge->beginSubpath(getPointOnCircle(disc, a - 1, true, false));
    wedge->addLine(getPointOnCircle(disc, a + 1, true, false));
    // Wider than the outer knob's wedge: 35 degrees either side on a circle half the disc's size.
    wedge->addLine(getPointOnCircle(half, a + 35, true, false));
    wedge->addArc(half, a + 35, a - 35, false);
    wedge->closeSubpath();
    context->setFillColor(cb(indicatorColor, kBlackCColor, active ? 0 : 0.5));
    context->drawGraphicsPath(wedge.get(), CDrawContext::kPathFilled);
}
