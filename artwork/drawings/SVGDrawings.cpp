#include "artwork/drawings/SVGDrawings.h"

namespace {

// The invisible layer that stands in for artwork still to be drawn.
void addFrame(KMPathContainer& drawing, CDrawContext* context, const CRect& box)
{
    CGraphicsPath* path = context->createGraphicsPath();
    path->addRect(box);
    drawing.addPath(path, CColor::fromRGBA(0x00000000));
}

}  // namespace

void SVG_QXIOB4R2::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(51.2, 122.6, 1680.7, 435.4));
}

void SVG_NOHUB::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(-322.4, 109.0, -18.4, 190.1));
}
