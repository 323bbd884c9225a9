#include "widgets/KMVertRangeControl.h"

#include "kit/ObjectRef.h"

namespace {

constexpr double kBarAlpha = 0.2;
constexpr double kLineAlpha = 0.25;
constexpr double kSelectedAlpha = 0.33;
constexpr int kTipLower = 1;
constexpr int kTipUpper = 2;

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
    : KMControl(size, listener, controlTag, scale),
      KMTipExt(this, tips, nullptr, tipOnText, tipOffText, unit),
      minBarColour(colour),
      maxBarColour(colour),
      minHoverColour(colour),
      lineColour(colour)
{
    valueMode = true;
}

KMVertRangeControl::KMVertRangeControl(const KMVertRangeControl& other)
    : KMControl(other),
      KMTipExt(other, this),
      handles(other.handles),
      position(other.position),
      minBarColour(other.minBarColour),
      maxBarColour(other.maxBarColour),
      minHoverColour(other.minHoverColour),
      lineColour(other.lineColour)
{}

CMessageResult KMVertRangeControl::notify(CBaseObject* sender, IdStringPtr message)
{
    return notify_tips(sender, message);
}

void KMVertRangeControl::setRangeMin(float v)
{
    const float clamped = normalize(v);
    if (clamped == handles.lowerValue)
        return;
    handles.lowerValue = clamped;
    setDirty();
}

void KMVertRangeControl::setRangeMax(float v)
{
    const float clamped = normalize(v);
    if (clamped == handles.upperValue)
        return;
    handles.upperValue = clamped;
    setDirty();
}

void KMVertRangeControl::setMin(float v)
{
    if (v == handles.lowerValue)
        return;
    handles.lowerValue = v;
    setDirty();
}

void KMVertRangeControl::setMax(float v)
{
    if (v == handles.upperValue)
        return;
    handles.upperValue = v;
    setDirty();
}

void KMVertRangeControl::setPos(float p)
{
    if (p == position)
        return;
    position = p;
    setDirty();
}

void KMVertRangeControl::setOverMin(bool over)
{
    if (over == handles.overMin)
        return;
    handles.overMin = over;
    if (over)
        handles.overMax = false;
    setDirty();
}

void KMVertRangeControl::setOverMax(bool over)
{
    if (over == handles.overMax)
        return;
    handles.overMax = over;
    if (over)
        handles.overMin = false;
    setDirty();
}

void KMVertRangeControl::setMaxBarColor(CColor colour)
{
    if (colour == maxBarColour)
        return;
    maxBarColour = colour;
    setDirty();
}

float KMVertRangeControl::getDeltaY(CPoint& where) const
{
    const CRect r = getViewSize();
    return static_cast<float>((where.y - r.top) / r.getHeight());
}

float KMVertRangeControl::pointerAt(const CPoint& where) const
{
    CPoint p = where;
    return 1 - getDeltaY(p);
}

void KMVertRangeControl::reportTip()
{
    if (handles.overMin)
        processMouseMoved(handles.lowerValue, kTipLower, true);
    else if (handles.overMax)
        processMouseMoved(handles.upperValue, kTipUpper, true);
}

void KMVertRangeControl::setCanSee(bool visible)
{
    if (!visible)
        dragging = false;
    KMControl::setCanSee(visible);
}

CMouseEventResult KMVertRangeControl::onMouseDown(CPoint& where, const CButtonState&)
{
    dragging = true;
    enabledAtPress = enabled;
    handles.press(pointerAt(where));
    return kMouseEventHandled;
}

CMouseEventResult KMVertRangeControl::onMouseMoved(CPoint& where, const CButtonState&)
{
    const float a = pointerAt(where);
    if (!dragging) {
        if (handles.select(a))
            setDirty();
        reportTip();
        return kMouseEventHandled;
    }
    if (enabledAtPress && !enabled) {
        dragging = false;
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

CMouseEventResult KMVertRangeControl::onMouseUp(CPoint&, const CButtonState&)
{
    dragging = false;
    return kMouseEventHandled;
}

CMouseEventResult KMVertRangeControl::onMouseExited(CPoint& where, const CButtonState&)
{
    setOverMin(false);
    setOverMax(false);
    processMouseExited(0, where);
    return kMouseEventHandled;
}

float KMVertRangeControl::drawImage(CDrawContext* context)
{
    const double s = effectiveScale;
    const CRect v = getViewSize();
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

    if (!handles.overMin && !handles.overMax)
        return 0;
    const auto selected = PathRef::adopt(context->createGraphicsPath());
    if (handles.overMin)
        addEdge(selected.get(), lower.getTopLeft(), lower.getTopRight());
    else
        addEdge(selected.get(), upper.getBottomLeft(), upper.getBottomRight());
    context->setFrameColor(alpha(handles.overMin ? minHoverColour : lineColour, kSelectedAlpha));
    context->setLineWidth(2 * s);
    context->drawGraphicsPath(selected.get(), CDrawContext::kPathStroked);
    context->setLineWidth(s);
    context->drawGraphicsPath(selected.get(), CDrawContext::kPathStroked);
    return 0;
}
