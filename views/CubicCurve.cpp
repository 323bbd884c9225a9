/*
 * Implements the curve editor control. The setters store the device's curve and display options
 * and mark the view dirty without telling the listener. geometry() maps the stored 0..1 values to
 * pixel positions inside the curve area, and hit-testing, handles, labels and drawing all derive
 * from it, so they stay in step. A press picks a part through hover and partAt, anchors a drag and
 * calls beginEdit; moves apply pointer deltas relative to that anchor; release calls endEdit. Each
 * user change goes out through report(), and the flash timer, fed through notify, drives the
 * on/off frame fade and word.
 */
#include "views/CubicCurve.h"

#include "kit/CFontDesc.h"
#include "kit/CGraphicsPath.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double kFontSize = 9;
constexpr double kHandleRadius = 7;
// The curve area keeps a handle's reach from the edges.
constexpr double kAreaMargin = 2.2;
// Fraction of the curve area's height within which a press grabs the minimum or maximum level,
// measured vertically only, at any x.
constexpr double kLevelReach = 0.1;
// A shift drag divides both pointer deltas by this, so the part moves five times less than the
// pointer.
constexpr double kFineDivisor = 5;
// A minimum or maximum dragged within 0.01 of 0.5 lands on exactly 0.5; for example 0.508 becomes
// 0.5.
constexpr float kSnapTo = 0.5f;
constexpr float kSnapReach = 0.01f;
// Below this span a control point's height cannot be dragged.
constexpr double kNoSpan = 1e-6;
const CubicCurve::Point kDefaultFirst{0.3f, 0.3f};
const CubicCurve::Point kDefaultSecond{0.7f, 0.7f};

// The flash ticks every 10 ms in steps of 0.1. It starts just above zero so that frameAlpha treats
// it as rising from the first frame. The on/off word only appears once its level passes 0.1.
constexpr int32 kFlashPeriodMs = 10;
constexpr float kFlashStep = 0.1f;
constexpr float kFlashHoldMs = 250;
constexpr float kFlashStart = 0.001f;
constexpr double kWordFromLevel = 0.1;

const CColor kWhite{255, 255, 255, 255};
const CColor kBlack{0, 0, 0, 255};
const CColor kGrey{127, 127, 127, 255};
const CColor kCurveColour{255, 184, 42, 255};
// The panel colour lies over what is behind as a wash, so the white trace, handles and frame drawn
// on it stay visible.
constexpr double kPanelWash = 0.1;
// Alpha of the inner rounded fill, and the frame's alpha with the curve on and off.
constexpr double kInnerFill = 0.1;
constexpr double kInnerRadius = 3.8;
constexpr double kFrameRadius = 2;
constexpr double kFrameOn = 0.17;
constexpr double kFrameOff = 0.1;

// Clamps to 0..1 and narrows to float, for values built from pointer deltas.
float clampUnit(double v)
{
    return static_cast<float>(std::clamp(v, 0.0, 1.0));
}

// Maps 0..1 to the device's 0..127 with rounding. For example, 0.5 gives 63.5, which rounds to 64.
std::uint8_t sevenBit(float v)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 127));
}

// The point on the segment from `from` towards `centre` where it meets the circle of `radius`.
CPoint towardsCircle(CPoint from, CPoint centre, double radius)
{
    const double dx = centre.x - from.x;
    const double dy = centre.y - from.y;
    const double length = std::hypot(dx, dy);
    // A start point inside the circle gives a zero-length line. This check also keeps the division
    // below away from a zero length. Example: from (0,0) to centre (10,0) with radius 7 gives
    // reach 0.3, so the point is (3,0).
    if (length <= radius)
        return from;
    const double reach = (length - radius) / length;
    return CPoint(from.x + dx * reach, from.y + dy * reach);
}

}  // namespace

// The flash reports to this control, so its timer messages arrive through notify. Its steps,
// period and hold time come from the constants above.
CubicCurve::CubicCurve(const CRect& size, IControlListener* listener, long controlTag, float uiScale)
    : KMControl(size, listener, controlTag, uiScale)
{
    flash.owner = this;
    flash.linear = 1;
    flash.period = kFlashPeriodMs;
    flash.upStep = kFlashStep;
    flash.downStep = kFlashStep;
    flash.holdTime = kFlashHoldMs;
}

// Takes values from the device, so it does not report. Refreshing the 7-bit copies means a later
// drag reports only when its rounded value differs from what the device was given.
void CubicCurve::setValue(float min, float c1x, float c1y, float c2x, float c2y, float max)
{
    clearCache();
    minimum = min;
    maximum = max;
    first = {c1x, c1y};
    second = {c2x, c2y};
    minimumSeven = sevenBit(min);
    maximumSeven = sevenBit(max);
    setDirty(true);
}

// Keeps the old state in wasOn so frameAlpha can fade from it. An unchanged state returns early
// and does not flash.
void CubicCurve::setCurveOn(bool on)
{
    if (on == curveOn)
        return;
    wasOn = curveOn;
    curveOn = on;
    setEnabled(true);
    startFlash();
}

void CubicCurve::setPanelColor(CColor colour)
{
    if (colour == panelColour)
        return;
    panelColour = colour;
    setDirty(true);
}

// Only affects the label text; the stored curve values are not rescaled.
void CubicCurve::setMin(float low)
{
    if (low == displayMinimum)
        return;
    displayMinimum = low;
    setDirty(true);
}

void CubicCurve::setMax(float high)
{
    if (high == displayMaximum)
        return;
    displayMaximum = high;
    setDirty(true);
}

void CubicCurve::setShowCurve(bool show)
{
    if (show == showCurve)
        return;
    showCurve = show;
    setDirty(true);
}

double CubicCurve::handleRadius() const
{
    return kHandleRadius * effectiveScale;
}

CRect CubicCurve::getCurveArea(CRect rect) const
{
    // The inset is 2.2 handle radii, truncated to whole pixels. For example, at scale 1 that is 7
    // × 2.2 = 15.4, so 15.
    return getSmallerRect(rect, static_cast<int>(kAreaMargin * handleRadius()));
}

// Screen y grows downward. The minimum sits on the area's left edge and the maximum on its right.
// A control point's y interpolates between those two heights. Example: bottom 100, height 80,
// minimum 0.25, maximum 0.75 gives yMin 80 and yMax 40, so a point with y 0.5 lands at 60.
CubicCurve::Geometry CubicCurve::geometry(CRect rect) const
{
    Geometry g;
    g.area = getCurveArea(rect);
    const double yMin = g.area.bottom - minimum * g.area.getHeight();
    const double yMax = g.area.bottom - maximum * g.area.getHeight();
    g.start = CPoint(g.area.left, yMin);
    g.end = CPoint(g.area.right, yMax);
    auto place = [&](Point p) {
        return CPoint(g.area.left + p.x * g.area.getWidth(), yMin - p.y * (yMin - yMax));
    };
    g.c1 = place(first);
    g.c2 = place(second);
    return g;
}

// A square of side twice the handle radius around the control point, used for both hit-testing and
// drawing.
CRect CubicCurve::getHandle(CRect rect, Part point) const
{
    const Geometry g = geometry(rect);
    const double r = handleRadius();
    const CPoint c = point == kFirstPoint ? g.c1 : g.c2;
    return CRect(c.x - r, c.y - r, c.x + r, c.y + r);
}

// Centred at 0.7 across the area for Max and 0.3 for Min, at the height of that level.
CRect CubicCurve::getLabelBox(CRect rect, Part which) const
{
    const CRect area = getCurveArea(rect);
    const CRect box = getSmallerRect(rect, 0.4, 0.08);
    const bool max = which == kMaximum;
    return setCenterOnPoint(box, getPoint(area, max ? 0.7 : 0.3, 1 - (max ? maximum : minimum)));
}

std::string CubicCurve::getLabelText(Part which) const
{
    const bool max = which == kMaximum;
    const char* name = max ? "Max" : "Min";
    const float level = max ? maximum : minimum;
    char text[48];
    if (!usePercent) {
        const auto shown = std::lround(displayMinimum + level * (displayMaximum - displayMinimum));
        std::snprintf(text, sizeof text, "%s: %ld", name, shown);
    } else if (max && level * 100 == 100) {
        std::snprintf(text, sizeof text, "%s: 100 %%", name);
    } else {
        std::snprintf(text, sizeof text, "%s: %.1f %%", name, level * 100.0);
    }
    return text;
}

// Handles are tested first, and the first point's before the second's, so overlapping handles give
// the first. The levels come next, and the minimum wins when both are near.
CubicCurve::Part CubicCurve::partAt(CPoint where) const
{
    const CRect rect = getViewSize();
    if (getHandle(rect, kFirstPoint).pointInside(where))
        return kFirstPoint;
    if (getHandle(rect, kSecondPoint).pointInside(where))
        return kSecondPoint;
    const CRect area = getCurveArea(rect);
    const double y = 1 - (where.y - area.top) / area.getHeight();
    if (std::fabs(y - minimum) < kLevelReach)
        return kMinimum;
    if (std::fabs(y - maximum) < kLevelReach)
        return kMaximum;
    return kNone;
}

// Redraws only when the hovered part changes.
void CubicCurve::hover(CPoint where)
{
    const Part part = partAt(where);
    if (part == hovered)
        return;
    hovered = part;
    clearCache();
    setDirty(true);
}

// The value carries the edit code. For example, kOnOff gives 16/127. The listener then reads the
// public fields.
void CubicCurve::report(Part code)
{
    KMControl::setValue(static_cast<float>(code) / 127.0f);
    valueChanged();
}

void CubicCurve::startFlash()
{
    flash.level = kFlashStart;
    flash.direction = 1;
    flash.heldTime = 0;
    flash.done = false;
    flash.startTimer();
    setDirty(true);
}

// Reports before flashing, and sets wasOn so the frame fades from the old look.
void CubicCurve::toggleOn()
{
    wasOn = curveOn;
    curveOn = !curveOn;
    report(kOnOff);
    startFlash();
}

// Acts on the hovered part and reports it. With nothing or kOnOff hovered it returns without
// reporting.
void CubicCurve::resetPart()
{
    switch (hovered) {
    case kFirstPoint:
        first = kDefaultFirst;
        break;
    case kSecondPoint:
        second = kDefaultSecond;
        break;
    case kMaximum:
        maximum = 1;
        maximumSeven = sevenBit(maximum);
        break;
    case kMinimum:
        minimum = 0;
        minimumSeven = sevenBit(minimum);
        break;
    default:
        return;
    }
    report(hovered);
    setDirty(true);
}

// Drags are computed from this anchor rather than cumulatively. Re-anchoring when shift changes
// stops the part jumping as the divisor changes. With no part hovered, the start value is left as
// it was.
void CubicCurve::anchorDrag(CPoint where, bool shift)
{
    fine = shift;
    dragStart = where;
    switch (hovered) {
    case kFirstPoint:
        dragStartValue = first;
        break;
    case kSecondPoint:
        dragStartValue = second;
        break;
    case kMaximum:
        dragStartValue = {0, maximum};
        break;
    case kMinimum:
        dragStartValue = {0, minimum};
        break;
    default:
        break;
    }
}

// Any button records lastDown, which onMouseUp compares to detect a click without movement. Only a
// left press toggles or drags.
CMouseEventResult CubicCurve::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!enabled)
        return kMouseEventNotHandled;
    lastDown = where;
    hover(where);
    if (!buttons.isLeftButton())
        return kMouseEventHandled;
    if (hovered == kNone || !curveOn)
        toggleOn();
    // The listener may have disabled the control on hearing of it.
    if (!enabled)
        return kMouseEventHandled;
    // A drag still begins with nothing hovered; onMouseMoved then ignores it.
    beginEdit();
    dragging = true;
    // The reset comes before the anchor, so a drag after a double click starts from the reset
    // value.
    if (buttons.isDoubleClick())
        resetPart();
    anchorDrag(where, (buttons & kShift) != 0);
    return kMouseEventHandled;
}

// x follows the pointer directly. y is relative to the span, so the delta is divided by it: with
// span 0.5, moving 0.1 of the height changes y by 0.2. A negative span flips the sign, which keeps
// the handle under the pointer.
void CubicCurve::dragPoint(Point& point, Point start, double dx, double dy)
{
    point.x = clampUnit(start.x + dx);
    const double span = maximum - minimum;
    if (std::fabs(span) >= kNoSpan)
        point.y = clampUnit(start.y + dy / span);
}

// Redraws on every move but reports only when the 7-bit value changes. For example, 0.500 and
// 0.503 both round to 64, so the second move sends nothing.
void CubicCurve::dragLevel(float& level, std::uint8_t& seven, float start, double dy, Part code)
{
    float v = clampUnit(start + dy);
    if (std::fabs(v - kSnapTo) < kSnapReach)
        v = kSnapTo;
    level = v;
    setDirty(true);
    if (sevenBit(v) == seven)
        return;
    seven = sevenBit(v);
    report(code);
}

// Hidden controls ignore the mouse. Without a drag, a move only updates the hover.
CMouseEventResult CubicCurve::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    if (!enabled || !canSee)
        return kMouseEventNotHandled;
    if (!dragging) {
        hover(where);
        return kMouseEventNotHandled;
    }
    const bool shift = (buttons & kShift) != 0;
    if (shift != fine) {
        anchorDrag(where, shift);
        return kMouseEventHandled;
    }
    const CRect area = getCurveArea(getViewSize());
    // Deltas are fractions of the curve area, with dy inverted so upward is positive. For example,
    // 40 px up in a 200 px area gives 0.2, or 0.04 with shift held.
    double dx = (where.x - dragStart.x) / area.getWidth();
    double dy = (dragStart.y - where.y) / area.getHeight();
    if (fine) {
        dx /= kFineDivisor;
        dy /= kFineDivisor;
    }
    switch (hovered) {
    case kFirstPoint:
    case kSecondPoint:
        // Control points report on every move; only the levels filter by 7-bit value.
        dragPoint(hovered == kFirstPoint ? first : second, dragStartValue, dx, dy);
        setDirty(true);
        report(hovered);
        break;
    case kMaximum:
        dragLevel(maximum, maximumSeven, dragStartValue.y, dy, kMaximum);
        break;
    case kMinimum:
        dragLevel(minimum, minimumSeven, dragStartValue.y, dy, kMinimum);
        break;
    default:
        break;
    }
    return kMouseEventHandled;
}

CMouseEventResult CubicCurve::onMouseUp(CPoint& where, const CButtonState& buttons)
{
    // Counts as a click only if the release is exactly where the press was. The percent switch is
    // static, so it changes every curve.
    if (buttons.isRightButton() && where == lastDown) {
        const CRect rect = getViewSize();
        const bool onLabel =
            getLabelBox(rect, kMaximum).pointInside(where) || getLabelBox(rect, kMinimum).pointInside(where);
        if (curveOn && onLabel) {
            usePercent = !usePercent;
            setDirty(true);
        } else {
            handOffRightClickToHelp(where, buttons);
        }
    }
    if (dragging) {
        dragging = false;
        endEdit();
    }
    // Hover is cleared on every release, whether or not a drag took place.
    hovered = kNone;
    clearCache();
    setDirty(true);
    return kMouseEventHandled;
}

CMouseEventResult CubicCurve::onMouseEntered(CPoint&, const CButtonState&)
{
    if (enabled)
        setMouseOver(true);
    return kMouseEventNotHandled;
}

CMouseEventResult CubicCurve::onMouseExited(CPoint&, const CButtonState&)
{
    setMouseOver(false);
    if (!dragging && hovered != kNone) {
        hovered = kNone;
        setDirty(true);
    }
    return kMouseEventNotHandled;
}

CMessageResult CubicCurve::notify(CBaseObject* sender, IdStringPtr message)
{
    return flash.notify(sender, message);
}

// Creates the font once and resizes it to the current scale on each call.
void CubicCurve::setupFont()
{
    if (!font)
        font = ObjectRef<CFontDesc>::adopt(new CFontDesc("Arial", kFontSize));
    font->setSize(kFontSize * effectiveScale);
}

// While the flash is rising, the alpha blends from the old look to the new. Example: turning on at
// level 0.5 gives 0.1 + 0.07 × 0.5 = 0.135. Otherwise it is the current state's value.
double CubicCurve::frameAlpha() const
{
    const double now = curveOn ? kFrameOn : kFrameOff;
    const bool rising = flash.level > 0 && !flash.done && flash.direction > 0;
    if (!rising)
        return now;
    // The frame moves from its old look to the new one as the flash rises.
    const double before = wasOn ? kFrameOn : kFrameOff;
    return before + (now - before) * std::min(1.0f, flash.level);
}

void CubicCurve::drawPanel(CDrawContext* context, CRect rect) const
{
    context->setFillColor(alpha(panelColour, kPanelWash));
    context->drawRect(rect, kDrawFilled);
    const auto inner = ObjectRef<CGraphicsPath>::adopt(context->createGraphicsPath());
    inner->addRoundRect(rect, kInnerRadius * effectiveScale);
    context->setFillColor(alpha(kWhite, kInnerFill));
    context->drawGraphicsPath(inner.get(), CDrawContext::kPathFilled);
}

// The frame grows the curve area by the resize factor truncated to whole pixels. The word fades
// with the flash, at 0.8 of its level.
void CubicCurve::drawOnOffFrame(CDrawContext* context, CRect rect, const Geometry& g) const
{
    const double grow = static_cast<int>(resizeFactor);
    const auto frame = ObjectRef<CGraphicsPath>::adopt(context->createGraphicsPath());
    frame->addRoundRect(CRect(g.area).extend(grow, grow), kFrameRadius * effectiveScale);
    context->setFillColor(alpha(kWhite, frameAlpha()));
    context->drawGraphicsPath(frame.get(), CDrawContext::kPathFilled);
    if (flash.level <= kWordFromLevel)
        return;
    const CRect cell = getSmallerRect(rect, 0.1, 0.1, kAnchorTopLeft, false, 0.3, 0.5);
    context->setFontColor(alpha(curveOn ? kWhite : kGrey, 0.8 * flash.level));
    if (font)
        context->setFont(font.get());
    context->drawString(curveOn ? "on" : "off", cell, kCenterText);
}

// Three lines each way, at the quarters of the area.
void CubicCurve::drawGrid(CDrawContext* context, const Geometry& g) const
{
    context->setFrameColor(alpha(kBlack, 0.2));
    context->setLineWidth(effectiveScale);
    for (int quarter = 1; quarter < 4; ++quarter) {
        const double f = quarter / 4.0;
        context->drawLine(getPoint(g.area, f, 0), getPoint(g.area, f, 1));
        context->drawLine(getPoint(g.area, 0, f), getPoint(g.area, 1, f));
    }
}

// Full colour only when the curve is on and active; otherwise 0.4 alpha.
void CubicCurve::drawCurve(CDrawContext* context, const Geometry& g) const
{
    const auto path = ObjectRef<CGraphicsPath>::adopt(context->createGraphicsPath());
    path->beginSubpath(g.start);
    path->addBezierCurve(g.c1, g.c2, g.end);
    context->setFrameColor(alpha(kCurveColour, curveOn && active ? 1.0 : 0.4));
    context->setLineWidth(effectiveScale);
    context->drawGraphicsPath(path.get(), CDrawContext::kPathStroked);
}

// The base alpha is 0.05, plus 0.05 when on and active and 0.05 under the mouse, with 0.4 more for
// the hovered handle. Each handle's line runs from its curve end and stops at the circle's edge.
void CubicCurve::drawHandles(CDrawContext* context, const Geometry& g) const
{
    const double base = 0.05 + (curveOn && active ? 0.05 : 0) + (mouseOver ? 0.05 : 0);
    const double r = handleRadius();
    context->setLineWidth(effectiveScale);
    const struct
    {
        Part part;
        CPoint centre;
        CPoint end;
    } handles[] = {{kFirstPoint, g.c1, g.start}, {kSecondPoint, g.c2, g.end}};
    for (const auto& h : handles) {
        context->setFrameColor(alpha(kWhite, base + (hovered == h.part ? 0.4 : 0)));
        context->drawEllipse(CRect(h.centre.x - r, h.centre.y - r, h.centre.x + r, h.centre.y + r),
                             kDrawStroked);
        context->drawLine(h.end, towardsCircle(h.end, h.centre, r));
    }
}

// The leader line is drawn only when the level is away from its own edge: Max below 1, Min above
// 0. The box alpha is 0.2, plus 0.2 when on and 0.4 when hovered.
void CubicCurve::drawLabel(CDrawContext* context, CRect rect, const Geometry& g, Part which) const
{
    const bool max = which == kMaximum;
    const CRect box = getLabelBox(rect, which);
    const bool apart = max ? maximum < 1 : minimum > 0;
    if (apart) {
        const CPoint end = max ? g.end : g.start;
        const CPoint from(max ? box.right : box.left, box.getCenter().y);
        context->setFrameColor(cb(kGrey, kBlack, 0.3));
        context->setLineWidth(effectiveScale);
        context->drawLine(from, end);
    }
    const double level = 0.2 + (curveOn ? 0.2 : 0) + (hovered == which ? 0.4 : 0);
    const auto outline = ObjectRef<CGraphicsPath>::adopt(context->createGraphicsPath());
    outline->addRoundRect(box, kFrameRadius * effectiveScale);
    context->setFillColor(alpha(kWhite, level));
    context->drawGraphicsPath(outline.get(), CDrawContext::kPathFilled);
    context->setFrameColor(alpha(kBlack, level));
    context->drawGraphicsPath(outline.get(), CDrawContext::kPathStroked);
    context->setFontColor(kBlack);
    if (font)
        context->setFont(font.get());
    context->drawString(getLabelText(which).c_str(), box, kCenterText);
}

// The panel and on/off frame always draw. Modes without a curve stop there. While resizing, the
// grid and handles are skipped.
void CubicCurve::drawView(CDrawContext* context, CRect rect)
{
    const Geometry g = geometry(rect);
    drawPanel(context, rect);
    drawOnOffFrame(context, rect, g);
    if (!showCurve)
        return;
    if (!resizing)
        drawGrid(context, g);
    drawCurve(context, g);
    if (!resizing)
        drawHandles(context, g);
    drawLabel(context, rect, g, kMaximum);
    drawLabel(context, rect, g, kMinimum);
}
