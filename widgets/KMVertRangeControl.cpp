/*
 * Draws a vertical two-handle range. A translucent bar runs from the bottom up to the lower value
 * and another from the top down to the upper value, with a line at each inner edge and a heavier
 * line on the hovered handle. Vertical position maps to value as 1 at the top and 0 at the bottom,
 * and a press hands over to the base class's startDrag.
 */
#include "widgets/KMVertRangeControl.h"

#include "kit/ObjectRef.h"

namespace {

// A bar's alpha is 0.2 plus 0.2 times its hover flag, so a hovered bar is drawn at 0.4.
constexpr double kBarAlpha = 0.2;
constexpr double kLineAlpha = 0.25;
constexpr double kSelectedAlpha = 0.33;

using PathRef = ObjectRef<CGraphicsPath>;

void fillRect(CDrawContext* context, const CRect& r, const CColor& colour)
{
    const auto path = PathRef::adopt(context->createGraphicsPath());
    path->addRect(r);
    context->setFillColor(colour);
    context->drawGraphicsPath(path.get(), CDrawContext::kPathFilled);
}

void addEdge(CGraphicsPath* path, CPoint from, CPoint to)
{
    path->beginSubpath(from);
    path->addLine(to);
}

}  // namespace

KMVertRangeControl::KMVertRangeControl(const CRect& size, IControlListener* listener, long controlTag,
                                       float scale, CColor colour, KMTipMan* tips, const char* tipOnText,
                                       const char* tipOffText, const char* unit)
    : KMRangeBase(size, listener, controlTag, scale, tips, tipOnText, tipOffText, unit),
      minBarColour(colour),
      maxBarColour(colour),
      minHoverColour(colour),
      lineColour(colour)
{}

KMVertRangeControl::KMVertRangeControl(const KMVertRangeControl& other)
    : KMRangeBase(other),
      minBarColour(other.minBarColour),
      maxBarColour(other.maxBarColour),
      minHoverColour(other.minHoverColour),
      lineColour(other.lineColour)
{}

void KMVertRangeControl::setMaxBarColor(CColor colour)
{
    // An unchanged colour causes no redraw.
    if (colour == maxBarColour)
        return;
    maxBarColour = colour;
    setDirty();
}

float KMVertRangeControl::getDeltaY(CPoint& where) const
{
    const CRect r = getViewSize();
    // The fraction of the height from the top, not clamped. For a 100-tall view with top 20, y 45
    // gives 0.25, and pointerAt gives 0.75. Points outside the view give values below 0 or above
    // 1.
    return static_cast<float>((where.y - r.top) / r.getHeight());
}

float KMVertRangeControl::pointerAt(const CPoint& where) const
{
    CPoint p = where;
    // A copy is needed because getDeltaY takes a non-const reference.
    return 1 - getDeltaY(p);
}

CMouseEventResult KMVertRangeControl::onMouseDown(CPoint& where, const CButtonState&)
{
    startDrag(where);
    return kMouseEventHandled;
}

float KMVertRangeControl::drawImage(CDrawContext* context)
{
    const double s = effectiveScale;
    const CRect v = getViewSize();
    // The lower bar grows from the bottom and the upper bar hangs from the top, so the gap between
    // them shows the selected range.
    const CRect lower = getSmallerRect(v, 1.0, normalize(handles.lowerValue), kAnchorBottom, false, 0, 0);
    const CRect upper =
        getSmallerRect(v, 1.0, normalize(1 - handles.upperValue), kAnchorTopLeft, false, 0, 0);
    fillRect(context, lower, alpha(minBarColour, kBarAlpha + kBarAlpha * handles.overMin));
    fillRect(context, upper, alpha(maxBarColour, kBarAlpha + kBarAlpha * handles.overMax));

    const auto lines = PathRef::adopt(context->createGraphicsPath());
    addEdge(lines.get(), lower.getTopLeft(), lower.getTopRight());
    addEdge(lines.get(), upper.getBottomLeft(), upper.getBottomRight());
    context->setLineWidth(s);
    context->setFrameColor(alpha(lineColour, kLineAlpha));
    context->drawGraphicsPath(lines.get(), CDrawContext::kPathStroked);

    // With no handle hovered, only the bars and the thin lines are drawn.
    if (!handles.overMin && !handles.overMax)
        return 0;
    const auto selected = PathRef::adopt(context->createGraphicsPath());
    if (handles.overMin)
        addEdge(selected.get(), lower.getTopLeft(), lower.getTopRight());
    else
        addEdge(selected.get(), upper.getBottomLeft(), upper.getBottomRight());
    // The lower edge uses minHoverColour; the upper edge uses lineColour, not maxBarColour.
    context->setFrameColor(alpha(handles.overMin ? minHoverColour : lineColour, kSelectedAlpha));
    // The edge is stroked twice, at 2s and then at s, so its middle gets two coats of the 0.33
    // colour.
    context->setLineWidth(2 * s);
    context->drawGraphicsPath(selected.get(), CDrawContext::kPathStroked);
    context->setLineWidth(s);
    context->drawGraphicsPath(selected.get(), CDrawContext::kPathStroked);
    return 0;
}
