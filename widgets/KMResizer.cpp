/*
 * Turns a horizontal drag on the lower right corner into a new frame size. A press records the
 * frame rectangle, its height-to-width ratio and the pointer position. Each move while dragging
 * goes through resizeFrame(), which sets the frame size and then calls valueChanged(). The release
 * ends the drag and clears the live-resize flag. The reactive corner is recomputed from the view
 * size in the constructor and after every rescale, and drawImage() strokes three lines in the grip
 * square, fully opaque while the last pointer position lies inside it.
 */
#include "widgets/KMResizer.h"

#include "kit/CFrame.h"
#include "kit/ObjectRef.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kCornerShare = 0.05;
constexpr double kHoverAlpha = 1.0;
constexpr double kIdleAlpha = 0.7;

CRect reactiveCorner(const CRect& rect)
{
    return KMDrawTools::getSmallerRect(rect, kCornerShare, kCornerShare, kAnchorBottomRight, false, 0, 0);
}

// Left and top inclusive, right and bottom exclusive.
bool inSquare(const CPoint& p, const CRect& r)
{
    return p.x >= r.left && p.y >= r.top && p.x < r.right && p.y < r.bottom;
}

}  // namespace

KMResizer::KMResizer(const CRect& rect, IControlListener* listener, long controlTag, float grip, float scale)
    : KMControl(rect, listener, controlTag, scale), gripSize(grip)
{
    // Only the corner reacts from the start; afterResize() recomputes it whenever the view size
    // changes.
    setMouseableArea(reactiveCorner(rect));
}

void KMResizer::afterResize()
{
    if (getListener())
        valueChanged();
    // Recomputed from the new view size, or the corner would keep reacting where it was before the
    // rescale.
    setMouseableArea(reactiveCorner(getViewSize()));
}

CRect KMResizer::gripSquare() const
{
    // Side in view units: gripSize 10 at scale 1.5 gives a 15-unit square that shares the view's
    // lower right corner.
    const double side = gripSize * effectiveScale;
    const CRect r = getViewSize();
    return {r.right - side, r.bottom - side, r.right, r.bottom};
}

float KMResizer::drawImage(CDrawContext* context)
{
    const CRect square = gripSquare();
    const auto path = ObjectRef<CGraphicsPath>::adopt(context->createGraphicsPath());
    const auto stroke = [&](double fromX, double fromY, double toX, double toY) {
        path->beginSubpath(getPoint(square, fromX, fromY));
        path->addLine(getPoint(square, toX, toY));
        path->closeSubpath();
    };
    stroke(0, 1, 1, 0);
    stroke(0.33, 1, 1, 0.33);
    stroke(0.66, 1, 1, 0.66);
    // The line width follows the scale, so the grip keeps its weight at every view scale.
    context->setLineWidth(effectiveScale);
    context->setFrameColor(alpha(kBlackCColor, inSquare(lastPoint, square) ? kHoverAlpha : kIdleAlpha));
    context->drawGraphicsPath(path.get(), CDrawContext::kPathStroked);
    return 0;
}

CMouseEventResult KMResizer::onMouseDown(CPoint& where, const CButtonState&)
{
    CFrame* frame = getFrame();
    if (!frame)
        return kMouseEventNotHandled;
    frame->setInLiveResize(true);
    startFrameRect = frame->getViewSize();
    // Height over width at the press, e.g. 800 × 600 gives 0.75; a zero-width frame falls back to
    // 1 so nothing is divided by zero.
    aspect = startFrameRect.getWidth() > 0
                 ? static_cast<float>(startFrameRect.getHeight() / startFrameRect.getWidth())
                 : 1.0f;
    dragStart = where;
    dragging = true;
    return kMouseEventHandled;
}

void KMResizer::resizeFrame(CPoint where)
{
    CFrame* frame = getFrame();
    if (!frame)
        return;
    const double zoom = frame->getZoom();
    // Travel is truncated to whole units, then scaled to window pixels: 12.7 units at zoom 2 gives
    // 24.
    const double dx = std::trunc(where.x - dragStart.x) * zoom;
    const double smallest = std::max(1.0, static_cast<double>(minimumWidth)) * zoom;
    // Example: start width 1000, minimumWidth 250 and zoom 2 give a floor of 500, so a drag of
    // -400 units (-800 pixels) ends at 500, not 200.
    const double width = std::max(startFrameRect.getWidth() + dx, smallest);
    const double grown = width - startFrameRect.getWidth();
    // Whole window pixels.
    const double height = std::round(startFrameRect.getHeight() + static_cast<float>(grown * aspect));
    if (!frame->setSize(width, std::max(height, 1.0)))
        return;
    valueChanged();
}

CMouseEventResult KMResizer::onMouseMoved(CPoint& where, const CButtonState&)
{
    // Stored on every move, dragging or not, so drawImage() can choose the hover alpha.
    lastPoint = where;
    if (dragging)
        resizeFrame(where);
    return kMouseEventHandled;
}

CMouseEventResult KMResizer::onMouseUp(CPoint&, const CButtonState&)
{
    if (CFrame* frame = getFrame())
        frame->setInLiveResize(false);
    // The drag ends even without a frame, so later moves no longer resize.
    dragging = false;
    return kMouseEventHandled;
}

CMouseEventResult KMResizer::onMouseEntered(CPoint&, const CButtonState&)
{
    setMouseOver(true);
    return kMouseEventHandled;
}

CMouseEventResult KMResizer::onMouseExited(CPoint&, const CButtonState&)
{
    setMouseOver(false);
    return kMouseEventHandled;
}
