/*
 * Builds and draws a wire with one bend. The view's rect is the bounding box of the two points. A
 * resize carries both points to the same fractions of the new rect, and each draw strokes a
 * two-segment red path at the scaler's width.
 */
#include "panels/diagram/BentLine.h"

#include "kit/CGraphicsPath.h"
#include "kit/ObjectRef.h"

#include <algorithm>

namespace {

constexpr CColor kWireRed{255, 0, 0, 255};

CRect spanning(CPoint a, CPoint b)
{
    return CRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

// p moved from its place in `from` to the same fractions of `to`.
CPoint carried(CPoint p, const CRect& from, const CRect& to)
{
    // A rect of zero width or height gives a fraction of 0, so a vertical wire lands on to.left.
    // For example, p.x 30 in a rect running 10..50 is 0.5, and it lands at 120 in a rect running
    // 100..140.
    const double fx = from.getWidth() > 0 ? (p.x - from.left) / from.getWidth() : 0;
    const double fy = from.getHeight() > 0 ? (p.y - from.top) / from.getHeight() : 0;
    return CPoint(to.left + fx * to.getWidth(), to.top + fy * to.getHeight());
}

}  // namespace

BentLine::BentLine(CPoint from, CPoint to, float scale)
    : KMView(spanning(from, to), scale), start(from), end(to), placedIn(spanning(from, to))
{
    setMouseEnabled(false);
}

void BentLine::afterResize()
{
    const CRect now = getViewSize();
    start = carried(start, placedIn, now);
    end = carried(end, placedIn, now);
    // This must come after both points are carried, because the next resize measures fractions
    // against this rect.
    placedIn = now;
}

float BentLine::drawImage(CDrawContext* context)
{
    auto path = ObjectRef<CGraphicsPath>::adopt(context->createGraphicsPath());
    path->beginSubpath(start);
    // The corner sits at the start's x and the end's y, so the path runs vertically first and then
    // horizontally to the end, on whichever side the end lies.
    path->addLine(CPoint(start.x, end.y));
    path->addLine(end);
    context->setFrameColor(kWireRed);
    context->setLineWidth(getScaler());
    context->drawGraphicsPath(path.get(), CDrawContext::kPathStroked);
    return 0;
}
