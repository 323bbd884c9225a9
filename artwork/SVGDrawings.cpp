#include "artwork/SVGDrawings.h"

namespace {

// The invisible layer that stands in for artwork still to be drawn.
void addFrame(KMPathContainer& drawing, CDrawContext* context, const CRect& box)
{
    CGraphicsPath* path = context->createGraphicsPath();
    path->addRect(box);
    drawing.addPath(path, CColor::fromRGBA(0x00000000));
}

}  // namespace

void SVG_Footswitch::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(32.1, 86.0, 922.7, 267.4));
}

void SVG_Footswitch_a::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(63.3, 70.2, 437.4, 152.5));
}

void SVG_Footswitch_b::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(510.7, 70.7, 890.7, 154.0));
}

void SVG_EXP_BODY::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(28.1, 222.2, 1077.1, 443.0));
}

void SVG_EXP_ARM::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(103.1, 12.6, 1083.0, 382.8));
}

void SVG_SUS_ARM::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(131.2, 886.8, 592.3, 923.3));
}

void SVG_SUS_BODY::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(43.5, 879.0, 613.7, 1019.9));
}

void SVG_HH_BODY::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(13.1, 117.5, 1920.7, 459.3));
}

void SVG_HH_ARM::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(328.9, 26.7, 1653.3, 446.3));
}

void SVG_TRIPPLE_FOOTSWITCH::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(-486.1, 89.6, 53.7, 313.9));
}

void SVG_TRIPPLE_SWITCH_COMPLETE::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(-486.1, 89.6, 53.7, 313.9));
}

void SVG_TRIPPLE_SWITCH_UP::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(-231.8, 158.9, -199.9, 210.0));
}

void SVG_TRIPPLE_SWITCH_DOWN::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(-233.6, 157.2, -197.7, 211.3));
}

void SVG_ENCODER_BASE::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(0.47697, 0.49481, 111.06697, 72.96181));
}

void SVG_ENCODER_BUTTON_UP1::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(0.47697, 0.49481, 111.06697, 72.96181));
}

void SVG_ENCODER_BUTTON_UP2::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(0.62833, 0.62833, 111.21833, 73.09533));
}

void SVG_ENCODER_COMPLETE::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(0.49, 4.45, 110.11, 72.34));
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

void SVG_SOFT_POT::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(-0.027, -7.087, 159.177247, 30.302));
}

void SVG_SOFT_POT_HL::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(0.047247, 0.0, 159.177247, 23.482));
}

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

void SVG_Keyboard::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(0.0, 0.0, 1313.4, 395.4));
}

void SVG_ABOUT::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(11.5, 13.5, 235.6, 95.6));
}

void SVG_MIDI_MODES::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(2.5, 1.5, 66.3, 41.2));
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

void SVG_CLOSE_ICON::buildPaths(CDrawContext* context)
{
    addFrame(*this, context, CRect(88.7, 158.1, 90.3, 159.6));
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
