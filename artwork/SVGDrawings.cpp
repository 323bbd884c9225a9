/*
 * Gives each listed drawing class a buildPaths() that adds a single layer: an axis-aligned
 * rectangle with no id, label or gradient, coloured from 0x00000000. That rectangle is the
 * drawing's whole extent, so getBounds() returns it, and draw() and drawLayer() fit it into the
 * destination with the same scale and placement the full artwork's box would get. Only the width
 * and height of a box set the scale; its origin, negative or not, moves nothing on screen. A
 * colour given to draw() in mode 0, or any colour in mode 2, paints the rectangle in that colour.
 */
#include "artwork/SVGDrawings.h"

namespace {

// The invisible layer that stands in for artwork still to be drawn.
void addFrame(KMPathContainer& drawing, CDrawContext* context, const CRect& box)
{
    // The context is never null here, because build() calls buildPaths() only with a context.
    // addPath() adopts the reference this call hands over.
    CGraphicsPath* path = context->createGraphicsPath();
    path->addRect(box);
    drawing.addPath(path, CColor::fromRGBA(0x00000000));
}

}  // namespace

void SVG_TRIPPLE_FOOTSWITCH::buildPaths(CDrawContext* context)
{
    // This is the same box as SVG_TRIPPLE_SWITCH_COMPLETE's, 539.8 wide and 224.3 high, so both
    // drawings fit any destination alike.
    addFrame(*this, context, CRect(-486.1, 89.6, 53.7, 313.9));
}

void SVG_TRIPPLE_SWITCH_COMPLETE::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(-486.1, 89.6, 53.7, 313.9));
}

void SVG_TRIPPLE_SWITCH_UP::buildPaths(CDrawContext* context)
{
    // This box lies inside the complete switch's box, but the drawing fits its own box, so drawn
    // alone it fills the destination.
    addFrame(*this, context, CRect(-231.8, 158.9, -199.9, 210.0));
}

void SVG_TRIPPLE_SWITCH_DOWN::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(-233.6, 157.2, -197.7, 211.3));
}

void SVG_NORD_TRIPPLE_COMPLETE::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(0.3, 0.7, 232.4, 92.7));
}

void SVG_NORD_TRIPPLE_BASE::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(0.3, 0.7, 232.4, 92.7));
}

void SVG_NORD_TRIPPLE_UP::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(101.6, 45.2, 131.6, 85.0));
}

void SVG_NORD_TRIPPLE_DOWN::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(100.8, 44.9, 132.5, 84.8));
}

void SVG_Keyboard::buildPaths(CDrawContext* context)
{
    // Example: in a 400×400 destination the scale is 400 / 1313.4 ≈ 0.3046, the height is about
    // 120.4, and centring leaves about 139.8 above it.
    addFrame(*this, context, CRect(0.0, 0.0, 1313.4, 395.4));
}

void SVG_MIDI_MODES::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(2.5, 1.5, 66.3, 41.2));
}

void SVG_QXIO::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(97.2, 96.7, 1492.9, 546.2));
}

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

void SVG_QX_FRONT::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(54.4, 42.9, 571.9, 432.0));
}

void SVG_QX_BACK::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(35.7, 26.9, 461.0, 395.1));
}

void SVG_QXIO_BACK::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(137.6, 107.4, 814.2, 349.4));
}

void SVG_QXIO_WIRING::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(2.2, 194.0, 208.8, 295.0));
}

void SVG_QXIOB4_WIRING::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(2.2, 2.0, 208.8, 103.0));
}

void SVG_QXQ_WIRING::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(5.2, 193.85, 204.3, 291.3));
}

void SVG_QX_WIRING::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(3.0, 192.0, 206.8, 291.7));
}

void SVG_NOHUB::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(-322.4, 109.0, -18.4, 190.1));
}
