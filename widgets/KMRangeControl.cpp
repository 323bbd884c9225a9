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
constexpr int kTipLower = 1;
constexpr int kTipUpper = 2;

bool inUnitRange(float v)
{
    return v >= 0 && v <= 1;
}

}  // namespace

KMRangeControl::KMRangeControl(const CRect& size, IControlListener* listener, long controlTag, float scale,
                               CColor handle, KMTipMan* tips, KM_Help_View*)
    : KMControl(size, listener, controlTag, scale),
      KMTipExt(this, tips, nullptr, "VOLTAGE MIN", "VOLTAGE MAX", "volts"),
      handleColour(handle),
      backColour(alpha(kBlackCColor, kBackAlpha))
{
    valueMode = true;
    setFontName("Arial");
    fontSize = kFontSize;
    fontFactor = 1;
    scaleSource = &effectiveScale;
}

KMRangeControl::KMRangeControl(const KMRangeControl& other)
    : KMControl(other),
      KMTipExt(other, this),
      KMFontExt(other),
      handles(other.handles),
      position(other.position),
      handleColour(other.handleColour),
      backColour(other.backColour)
{
    scaleSource = &effectiveScale;
    font = {};
}

CMessageResult KMRangeControl::notify(CBaseObject* sender, IdStringPtr message)
{
    return notify_tips(sender, message);
}

void KMRangeControl::redraw()
{
    setDirty();
    invalidatePending = true;
}

void KMRangeControl::setRangeMin(float v)
{
    const float clamped = normalize(v);
    if (clamped == handles.lowerValue)
        return;
    handles.lowerValue = clamped;
    redraw();
}

void KMRangeControl::setRangeMax(float v)
{
    const float clamped = normalize(v);
    if (clamped == handles.upperValue)
        return;
    handles.upperValue = clamped;
    redraw();
}

void KMRangeControl::setMin(float v)
{
    if (v == handles.lowerValue)
        return;
    handles.lowerValue = v;
    setDirty();
}

void KMRangeControl::setMax(float v)
{
    if (v == handles.upperValue)
        return;
    handles.upperValue = v;
    setDirty();
}

void KMRangeControl::setPos(float p)
{
    if (p == position)
        return;
    position = p;
    setDirty();
}

void KMRangeControl::setOverMin(bool over)
{
    if (over == handles.overMin)
        return;
    handles.overMin = over;
    if (over)
        handles.overMax = false;
    redraw();
}

void KMRangeControl::setOverMax(bool over)
{
    if (over == handles.overMax)
        return;
    handles.overMax = over;
    if (over)
        handles.overMin = false;
    redraw();
}

float KMRangeControl::pointerAt(const CPoint& where) const
{
    const CRect r = getViewSize();
    return static_cast<float>((where.x - r.left) / r.getWidth());
}

void KMRangeControl::reportTip()
{
    if (handles.overMin)
        processMouseMoved(static_cast<float>(handles.lowerValue * kTipVolts), kTipLower, true);
    else if (handles.overMax)
        processMouseMoved(static_cast<float>(handles.upperValue * kTipVolts), kTipUpper, true);
}

void KMRangeControl::endDrag()
{
    if (!dragging)
        return;
    dragging = false;
    endEdit();
}

void KMRangeControl::setCanSee(bool visible)
{
    if (!visible)
        endDrag();
    KMControl::setCanSee(visible);
}

CMouseEventResult KMRangeControl::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!canSee)
        return kMouseEventNotHandled;
    beginEdit();
    onMouseMoved(where, buttons);
    dragging = true;
    enabledAtPress = enabled;
    handles.press(pointerAt(where));
    return kMouseEventHandled;
}

CMouseEventResult KMRangeControl::onMouseMoved(CPoint& where, const CButtonState&)
{
    if (!canSee)
        return kMouseEventNotHandled;
    const float a = pointerAt(where);
    if (!dragging) {
        if (handles.select(a))
            redraw();
        reportTip();
        return kMouseEventHandled;
    }
    if (enabledAtPress && !enabled) {
        endDrag();
        return kMouseEventHandled;
    }
    switch (handles.selected()) {
    case KMRangeHandles::Handle::lower:
        setRangeMin(handles.dragTo(a));
        setValue(0);
        break;
    case KMRangeHandles::Handle::upper:
        setRangeMax(handles.dragTo(a));
        setValue(1);
        break;
    case KMRangeHandles::Handle::none:
        return kMouseEventHandled;
    }
    const bool mayClose = listenerMayClose;
    valueChanged();
    if (!mayClose)
        reportTip();
    return kMouseEventHandled;
}

CMouseEventResult KMRangeControl::onMouseUp(CPoint&, const CButtonState&)
{
    endDrag();
    return canSee ? kMouseEventHandled : kMouseEventNotHandled;
}

CMouseEventResult KMRangeControl::onMouseExited(CPoint& where, const CButtonState&)
{
    if (!canSee)
        return kMouseEventNotHandled;
    setOverMin(false);
    setOverMax(false);
    processMouseExited(0, where);
    return kMouseEventHandled;
}

bool KMRangeControl::onWheel(const CPoint&, const CMouseWheelAxis&, const float& distance,
                             const CButtonState&)
{
    if (precisionBits == 0 || !canSee || !enabled || dimmed)
        return false;
    if (distance > 0)
        increment();
    else
        decrement();
    if (isDirty())
        setDirty();
    return true;
}

void KMRangeControl::stepHandle(double by)
{
    if (precisionBits <= 0)
        return;
    const auto step = static_cast<float>(by / std::ldexp(1.0, precisionBits));
    if (handles.overMin) {
        setValue(0);
        setRangeMin(handles.lowerValue + step);
    } else {
        setValue(1);
        setRangeMax(handles.upperValue + step);
    }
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
    const CRect track = makeHoverButton(context, getViewSize(), s, -1, backColour, 1.0, 0, false, false);
    if (!inUnitRange(handles.lowerValue) || !inUnitRange(handles.upperValue))
        return 0;
    const double w = track.getWidth();
    const auto xAt = [&](double f) { return track.left + f * w; };
    const CRect range(xAt(std::min(handles.lowerValue, handles.upperValue)), track.top,
                      xAt(std::max(handles.lowerValue, handles.upperValue)), track.bottom);
    auto path = ObjectRef<CGraphicsPath>::adopt(context->createGraphicsPath());
    path->addRect(range);
    context->setFillColor(alpha(handleColour, kRangeAlpha));
    context->drawGraphicsPath(path.get(), CDrawContext::kPathFilled);

    context->setLineWidth(s);
    if (handles.overMin || handles.overMax) {
        const double x = std::clamp(xAt(handles.overMin ? handles.lowerValue : handles.upperValue),
                                    range.left + s / 2, std::max(range.left + s / 2, range.right - s / 2));
        context->setFrameColor(handleColour);
        context->drawLine(CPoint(x, track.top), CPoint(x, track.bottom));
    }

    position = normalize(position);
    context->setFrameColor(kRedCColor);
    context->drawLine(CPoint(xAt(position), track.top), CPoint(xAt(position), track.bottom));

    char readout[32];
    std::snprintf(readout, sizeof readout, "%.2fV", position * kReadoutVolts);
    context->setFont(getFont());
    context->setFontColor(kWhiteCColor);
    context->drawString(readout,
                        getSmallerRect(getViewSize(), kReadoutShare, 1.0, kAnchorCentre, false, 0, 0),
                        kCenterText, true);
    return 0;
}
