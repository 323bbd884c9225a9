/*
 * Supplies the horizontal range control's specifics on top of KMRangeBase. It measures the pointer
 * along its width, reads handles out in volts, steps a handle by the wheel, and brackets each drag
 * with beginEdit and endEdit. drawImage paints the track, the filled span between the handles, the
 * selected handle's line, and the red position marker with its read-out.
 */
#include "widgets/KMRangeControl.h"

#include "kit/ObjectRef.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double kBackAlpha = 0.2;
constexpr double kRangeAlpha = 0.6;
constexpr double kTipVolts = 5.0;
constexpr double kReadoutVolts = 3.3;
constexpr double kReadoutShare = 0.1;
constexpr double kFontSize = 12;

bool inUnitRange(float v)
{
    // Inclusive: both 0 and 1 are in range.
    return v >= 0 && v <= 1;
}

}  // namespace

KMRangeControl::KMRangeControl(const CRect& size, IControlListener* listener, long controlTag, float scale,
                               CColor handle, KMTipMan* tips, KM_Help_View*)
    : KMRangeBase(size, listener, controlTag, scale, tips, "VOLTAGE MIN", "VOLTAGE MAX", "volts"),
      handleColour(handle),
      backColour(alpha(kBlackCColor, kBackAlpha))
{
    setFontName("Arial");
    fontSize = kFontSize;
    fontFactor = 1;
    scaleSource = &effectiveScale;
}

KMRangeControl::KMRangeControl(const KMRangeControl& other)
    : KMRangeBase(other), KMFontExt(other), handleColour(other.handleColour), backColour(other.backColour)
{
    // The copied pointer would still point into the other control, so it is aimed at this one's
    // own scale.
    scaleSource = &effectiveScale;
    // The copy starts with no font.
    font = {};
}

void KMRangeControl::redraw()
{
    setDirty();
    // Sets a pending flag as well as dirtying the view.
    invalidatePending = true;
}

float KMRangeControl::pointerAt(const CPoint& where) const
{
    const CRect r = getViewSize();
    // Can fall outside 0..1 when the pointer is beyond an edge: left 10, width 200, x 60 gives
    // 0.25.
    return static_cast<float>((where.x - r.left) / r.getWidth());
}

void KMRangeControl::endDrag()
{
    // Runs endEdit only for a drag that is actually running, so each beginEdit gets at most one
    // endEdit.
    if (!dragging)
        return;
    dragging = false;
    endEdit();
}

float KMRangeControl::tipValue(float handle) const
{
    // A handle at 0.5 reads 2.5 V.
    return static_cast<float>(handle * kTipVolts);
}

CMouseEventResult KMRangeControl::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!canSee)
        return kMouseEventNotHandled;
    beginEdit();
    // Before dragging starts, this move selects the nearer handle, so startDrag takes the offset
    // of that handle.
    onMouseMoved(where, buttons);
    startDrag(where);
    return kMouseEventHandled;
}

CMouseEventResult KMRangeControl::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    if (!canSee)
        return kMouseEventNotHandled;
    return KMRangeBase::onMouseMoved(where, buttons);
}

CMouseEventResult KMRangeControl::onMouseUp(CPoint& where, const CButtonState& buttons)
{
    // The drag ends on release even while hidden.
    KMRangeBase::onMouseUp(where, buttons);
    return canSee ? kMouseEventHandled : kMouseEventNotHandled;
}

CMouseEventResult KMRangeControl::onMouseExited(CPoint& where, const CButtonState& buttons)
{
    if (!canSee)
        return kMouseEventNotHandled;
    return KMRangeBase::onMouseExited(where, buttons);
}

void KMRangeControl::stepHandle(double by)
{
    if (precisionBits <= 0)
        return;
    // With 8 bits a step is 1/256 of the width, about 0.0039.
    const auto step = static_cast<float>(by / std::ldexp(1.0, precisionBits));
    // With no handle selected, the upper one moves.
    if (handles.overMin) {
        setValue(0);
        setRangeMin(handles.lowerValue + step);
    } else {
        setValue(1);
        setRangeMax(handles.upperValue + step);
    }
    // Read before the listener runs; the view is invalidated only when the listener cannot close
    // it.
    const bool mayClose = listenerMayClose;
    valueChanged();
    if (!mayClose)
        invalid();
}

void KMRangeControl::increment()
{
    stepHandle(1);
}

void KMRangeControl::decrement()
{
    stepHandle(-1);
}

float KMRangeControl::drawImage(CDrawContext* context)
{
    const double s = effectiveScale;
    // The track is drawn first, so it still shows when the handles are out of range.
    const CRect track = makeHoverButton(context, getViewSize(), s, -1, backColour, 1.0, 0, false, false);
    // A handle outside 0..1 stops drawing here, with no range fill, no marker and no read-out.
    if (!inUnitRange(handles.lowerValue) || !inUnitRange(handles.upperValue))
        return 0;
    const double w = track.getWidth();
    const auto xAt = [&](double f) { return track.left + f * w; };
    // Takes the smaller and larger handle, so crossed handles still fill the span between them.
    const CRect range(xAt(std::min(handles.lowerValue, handles.upperValue)), track.top,
                      xAt(std::max(handles.lowerValue, handles.upperValue)), track.bottom);
    auto path = ObjectRef<CGraphicsPath>::adopt(context->createGraphicsPath());
    path->addRect(range);
    context->setFillColor(alpha(handleColour, kRangeAlpha));
    context->drawGraphicsPath(path.get(), CDrawContext::kPathFilled);

    context->setLineWidth(s);
    if (handles.overMin || handles.overMax) {
        // Keeps the selected handle's line half a line width inside the span: a span from 0 to 100
        // at s = 2 keeps x within 1..99. The std::max keeps the clamp's upper bound from falling
        // below its lower one when the span is narrower than s.
        const double x = std::clamp(xAt(handles.overMin ? handles.lowerValue : handles.upperValue),
                                    range.left + s / 2, std::max(range.left + s / 2, range.right - s / 2));
        context->setFrameColor(handleColour);
        context->drawLine(CPoint(x, track.top), CPoint(x, track.bottom));
    }

    // The stored position itself is clamped, not just the drawn one.
    position = normalize(position);
    context->setFrameColor(kRedCColor);
    context->drawLine(CPoint(xAt(position), track.top), CPoint(xAt(position), track.bottom));

    char readout[32];
    // A position of 0.5 reads "1.65V".
    std::snprintf(readout, sizeof readout, "%.2fV", position * kReadoutVolts);
    context->setFont(getFont());
    context->setFontColor(kWhiteCColor);
    context->drawString(readout,
                        getSmallerRect(getViewSize(), kReadoutShare, 1.0, kAnchorCentre, false, 0, 0),
                        kCenterText, true);
    return 0;
}
