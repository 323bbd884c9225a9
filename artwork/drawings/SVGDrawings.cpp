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

void SVG_AUTO_ICON::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(0.0, 0.0, 21.8, 7.7));
}

void SVG_POL_REVERSED::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(92.3, 191.8, 112.7, 198.3));
}

void SVG_POL_STRAIGHT::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(92.3, 191.9, 112.7, 198.2));
}

void SVG_MIDI_PORT::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(15.0, 967.4, 85.0, 1037.4));
}

void SVG_USB_SYM::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(18.4, 978.4, 128.0, 1027.1));
}

void SVG_COG::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(17.4, 19.5, 488.1, 490.3));
}

void SVG_COG2::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(-0.1, -0.2, 45.5, 45.4));
}

void SVG_JACK::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(2.0, 266.9, 29.7, 294.6));
}

void SVG_ABOUT::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(11.5, 13.5, 235.6, 95.6));
}

void SVG_GLOBAL::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(8.3, 972.1, 80.3, 1044.1));
}

void SVG_WATCH_VIDEO::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(2.5, 1003.0, 68.7, 1048.5));
}

void SVG_USB_PORT::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(-38.3, 352.5, -7.2, 364.1));
}

void SVG_SAVE::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(0.8, 277.8, 19.2, 296.2));
}

void SVG_DELETE::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(2.0, 267.5, 30.1, 295.3));
}

void SVG_LOOP::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(2.8, 950.1, 100.7, 1047.2));
}

void SVG_LOAD_PRESET::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(0.2, 266.1, 31.7, 295.9));
}

void SVG_ROUTING::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(10.8, 13.4, 112.4, 108.7));
}

void SVG_RENAME_ICON::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(19.0, 86.7, 30.7, 92.5));
}

void SVG_SAVE_ICON::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(0.1, 265.3, 31.9, 296.7));
}

void SVG_DUPLICATE_ICON::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(137.2, 186.2, 191.2, 239.8));
}

void SVG_PRESETS_ICON::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(2.4, 270.6, 29.5, 291.4));
}

void SVG_FIRMWARE_ICON::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(6.1, 271.1, 25.9, 290.9));
}

void SVG_NEWPRESET_ICON::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(3.9, 267.1, 28.1, 294.9));
}

void SVG_REFRESH::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(0.0, 0.0, 140.0, 140.0));
}

void SVG_ANALYSE::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(3.3, 240.8, 74.1, 293.8));
}

void SVG_POWER_ICON::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(388.7, 686.0, 405.6, 702.0));
}

void SVG_AT_ICON::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(3.0, 235.1, 47.0, 294.0));
}

void SVG_WAND::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(0.6, 287.3, 9.4, 296.7));
}

void SVG_PDF_MANUAL::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(8.5, 4.0, 46.7, 51.0));
}

void SVG_TRANSPOSE::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(34.3, 82.2, 640.0, 240.5));
}

void SVG_MORE::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(150.74, 109.98, 196.577, 120.938));
}

void SVG_RESET::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(4.5, 3.0, 51.8, 52.2));
}

void SVG_YOUTUBE::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(-1.8, 0.0, 157.7, 109.2));
}

void SVG_QXIOB4R2::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(51.2, 122.6, 1680.7, 435.4));
}

void SVG_CLOSE_ICON::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(88.7, 158.1, 90.3, 159.6));
}

void SVG_NOHUB::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(-322.4, 109.0, -18.4, 190.1));
}

void SVG_INFO::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(102.5, 158.4, 155.9, 211.8));
}

void SVG_TIPS::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(102.6, 160.8, 156.0, 209.3));
}

void SVG_NUMBERS::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(103.1, 161.7, 154.9, 204.3));
}

void SVG_TOP_MOST::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(120.4, 136.5, 140.6, 155.2));
}

void SVG_USB_B_PORT::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(-220.9, 72.5, -194.4, 96.1));
}

void SVG_FILTER::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(57.3, 73.53, 123.0, 127.46));
}

void SVG_FILTER_UP::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(64.5, 55.1, 115.7, 124.3));
}

void SVG_FILTER_DOWN::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(64.5, 55.1, 115.7, 124.3));
}

void SVG_ADVANCED::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(52.8, 86.3, 77.3, 109.9));
}

void SVG_CC_ICON::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(4.5, 6.0, 34.9, 36.4));
}
