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

void SVG_QXIOB4_FRONT::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(13.7, 43.8, 1265.7, 378.1));
}

void SVG_QXIOB4_BACK::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(217.0, 99.5, 996.7, 333.4));
}

void SVG_QXIOB4R2::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(51.2, 122.6, 1680.7, 435.4));
}

void SVG_QXQ::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(6.0, 30.8, 1823.2, 517.1));
}

void SVG_QXQ_FRONT::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(26.5, 39.0, 1449.0, 486.2));
}

void SVG_QXIOB4_WIRING::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(2.2, 2.0, 208.8, 103.0));
}

void SVG_QXQ_WIRING::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(5.2, 193.85, 204.3, 291.3));
}

void SVG_NOHUB::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(-322.4, 109.0, -18.4, 190.1));
}
