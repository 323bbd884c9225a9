/*
 * Draws the meter in drawImage: it starts the fade timer if a start is pending, fills the
 * background over meterArea and hands that area to one style's drawer. The setters store a field
 * and mark the view dirty. setMeter and setMeter2 also restart the fade through KMMeterTimer,
 * whose `level` the live-level drawers read as the fade.
 */
#include "widgets/KMBasicMeter.h"

#include "kit/ObjectRef.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr CColor kYellow(255, 255, 0, 255);
constexpr CColor kRed(255, 0, 0, 255);
constexpr CColor kGreen(0, 255, 0, 255);
constexpr double kFadeStep = 0.2;
constexpr int32 kFirstPeriodMs = 20;
constexpr int32 kNextPeriodMs = 120;
constexpr double kDimmedShare = 0.7;
constexpr double kBaseAlpha = 0.3;
constexpr double kInnerShare = 0.94;
constexpr float kClickLevel = 0.8f;

enum Style { kValueBar = 0, kOverRange = 1, kLevelBar = 2, kPeakColumn = 3 };

void fillRect(CDrawContext* context, const CRect& r, const CColor& colour)
{
    const auto path = ObjectRef<CGraphicsPath>::adopt(context->createGraphicsPath());
    path->addRect(r);
    context->setFillColor(colour);
    context->drawGraphicsPath(path.get(), CDrawContext::kPathFilled);
}

// A live level in 0..1; NaN reads as none.
float liveLevel(float level)
{
    return std::isnan(level) ? 0.0f : std::clamp(level, 0.0f, 1.0f);
}

}  // namespace

KMBasicMeter::KMBasicMeter(const CRect& size, float scale) : KMView(size, scale)
{
    KMMeterTimer::owner = this;
    mode = 0;
    fadeOutStep = kFadeStep;
    firstPeriod = kFirstPeriodMs;
    nextPeriod = kNextPeriodMs;
}

KMBasicMeter::KMBasicMeter(const KMBasicMeter& other)
    : KMView(other),
      KMMeterTimer(other),
      drawColour(other.drawColour),
      backColour(other.backColour),
      value(other.value),
      meter(other.meter),
      meter2(other.meter2),
      style(other.style),
      scaleX(other.scaleX),
      scaleY(other.scaleY)
{
    // Points the copied timer state at the copy rather than at `other`.
    KMMeterTimer::owner = this;
}

CMessageResult KMBasicMeter::notify(CBaseObject* sender, IdStringPtr message)
{
    return KMMeterTimer::notify(sender, message);
}

void KMBasicMeter::setValue(float v)
{
    if (v == value)
        return;
    value = v;
    setDirty();
}

void KMBasicMeter::setMeter(float newLevel)
{
    const float l = liveLevel(newLevel);
    // A zero level, including a NaN or a negative one after clamping, leaves the shown level and
    // the fade as they are.
    if (l == 0)
        return;
    // Example: meter 0.9 at fade 0.6 shows a column of 0.54; a new 0.5 is dropped, while a new 0.6
    // replaces it and restarts the fade.
    if (style == kPeakColumn && l < meter * level)
        return;
    meter = l;
    setDirty();
    // A full level restarts the fade from this update.
    KMMeterTimer::setMeter(1.0f, false);
}

void KMBasicMeter::setMeter2(float newLevel)
{
    const float l = liveLevel(newLevel);
    if (l == 0)
        return;
    meter2 = l;
    setDirty();
    KMMeterTimer::setMeter(1.0f, false);
}

void KMBasicMeter::setStyle(int s)
{
    if (s == style)
        return;
    style = s;
    setDirty();
}

void KMBasicMeter::setDrawColor(CColor colour)
{
    if (colour == drawColour)
        return;
    drawColour = colour;
    setDirty();
}

void KMBasicMeter::setBackColor(CColor colour)
{
    if (colour == backColour)
        return;
    backColour = colour;
    setDirty();
}

void KMBasicMeter::setScaleXY(float x, float y)
{
    scaleX = x;
    scaleY = y;
    setDirty();
}

CMouseEventResult KMBasicMeter::onMouseDown(CPoint&, const CButtonState&)
{
    // Goes through setMeter, so the test level restarts the fade like a real one and, in style 3,
    // is dropped below a taller column.
    setMeter(kClickLevel);
    setValue(kClickLevel);
    return kMouseEventHandled;
}

CRect KMBasicMeter::meterArea() const
{
    return getSmallerRect(getViewSize(), scaleX, scaleY, kAnchorCentre, false, 0, 0);
}

float KMBasicMeter::drawImage(CDrawContext* context)
{
    // The timer starts from a draw, so the fade begins with the first draw after an update.
    if (startRequested)
        startTimer();
    const CRect area = meterArea();
    fillRect(context, area, alpha(backColour, 1 - kDimmedShare * dimmed));
    switch (style) {
    case kValueBar:
        drawValueBar(context, area);
        break;
    case kOverRange:
        drawOverRange(context, area);
        break;
    case kLevelBar:
        drawLevelBar(context, area);
        break;
    case kPeakColumn:
        drawPeakColumn(context, area);
        break;
    default:
        break;
    }
    return 0;
}

void KMBasicMeter::drawValueBar(CDrawContext* context, const CRect& area) const
{
    const CRect inner = getSmallerRect(area, kInnerShare, 1.0, kAnchorCentre, false, 0, 0);
    // With an area 100 wide the inner strip is 94 wide, and a value of 0.5 gives a bar 47 wide
    // from the strip's left edge.
    const CRect bar = getSmallerRect(inner, value, 1.0, kAnchorTopLeft, false, 0, 0);
    fillRect(context, bar, alpha(drawColour, 1 - kDimmedShare * dimmed));
}

void KMBasicMeter::drawOverRange(CDrawContext* context, const CRect& area) const
{
    const double w = area.getWidth();
    // The base runs to the smaller of value and level, with level × 0.3 passed as its alpha.
    fillRect(context, getSmallerRect(area, std::min(value, meter), 1.0, kAnchorTopLeft, false, 0, 0),
             alpha(kGreen, level * kBaseAlpha));
    // Since meter is at most 1, a meter above the value means value < 1, so the share below never
    // divides by zero; value 0.5 and meter 0.75 give 0.25 / 0.5 = 0.5.
    if (meter > value) {
        const CRect segment(area.left + value * w, area.top, area.left + meter * w, area.bottom);
        fillRect(context, segment, alpha(cb(kYellow, kRed, (meter - value) / (1 - value)), level));
    }
    // The marker spans the whole view's height, not just meterArea, placed in a strip 94 % of the
    // view's width.
    const CRect r = getSmallerRect(getViewSize(), kInnerShare, 1.0, kAnchorCentre, false, 0, 0);
    const auto path = ObjectRef<CGraphicsPath>::adopt(context->createGraphicsPath());
    path->beginSubpath(getPoint(r, value, 0));
    path->addLine(getPoint(r, value, 1));
    context->setLineWidth(effectiveScale);
    context->setFrameColor(drawColour);
    context->drawGraphicsPath(path.get(), CDrawContext::kPathStroked);
}

void KMBasicMeter::drawLevelBar(CDrawContext* context, const CRect& area) const
{
    CRect bar = area;
    // The bar grows from the left edge by the meter's share of the width.
    bar.right = area.left + meter * area.getWidth();
    fillRect(context, bar, alpha(cb(kYellow, kRed, meter), level));
}

void KMBasicMeter::drawPeakColumn(CDrawContext* context, const CRect& area) const
{
    // Here the column's height, not its colour's alpha, carries the fade.
    fillRect(context, getSmallerRect(area, 1.0, meter * level, kAnchorBottom, false, 0, 0),
             cb(kYellow, kRed, meter));
}
