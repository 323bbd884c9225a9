/*
 * Computes every main-page rectangle as a fraction of the layout view, the controls container or
 * displayRect, so each getter reads the current sizes and stores nothing. calcDisplay is the one
 * step that keeps state: it must run after attach and after a resize, before the curve, pedal and
 * panel getters, which all derive from displayRect. Getters built on getControlsSpace give
 * rectangles in the layout's coordinates; those built on controlsAtOrigin or displayRect give them
 * in the controls container's own coordinates.
 */
#include "editor/QXCLayout.h"

#include "device/protocol/DeviceRecords.h"
#include "widgets/KMContainer.h"

#include <cmath>

namespace {

// The two heights sum to exactly 1, so the device band and the lower area split the window with no
// gap.
constexpr double kDeviceAreaHeight = 0.16288;
constexpr double kLowerAreaHeight = 0.83712;
// Points, multiplied by getScaler; at a scale of 2 a normal control is 100 × 60.
constexpr double kControlWidth = 50;
constexpr double kControlHeight = 30;
constexpr double kKeyboardIconAspect = 3.3217;
constexpr double kIncDecInset = 3;

// r is taken by value, so the caller's rectangle is left unmoved.
CRect moved(CRect r, double dx, double dy)
{
    return r.offset(dx, dy);
}

CRect widened(CRect r, double factor)
{
    // The left edge stays; only the width is scaled.
    r.right = r.left + r.getWidth() * factor;
    return r;
}

}  // namespace

QXCLayout::QXCLayout(const CRect& rect, float scale, const CColor& fill)
    : KMTileBar(rect, kTransparentCColor, fill, 0, 0, scale)
{}

void QXCLayout::calcDisplay()
{
    const CRect space = getControlsSpace();
    // Skips the selector row and the mode bar, the top 20 %; with a controls height of 500 the
    // display starts at 100.
    displayRect = CRect(0, 0.2 * space.getHeight(), space.getWidth(), space.getHeight());
}

void QXCLayout::drawView(CDrawContext* context, CRect rect)
{
    context->setFillColor(backColour);
    context->drawRect(rect, kDrawFilled);
}

CRect QXCLayout::topBand() const
{
    return getSmallerRect(getViewSize(), 1, kDeviceAreaHeight, kAnchorTopLeft);
}

CRect QXCLayout::controlsAtOrigin() const
{
    const CRect space = getControlsSpace();
    return CRect(0, 0, space.getWidth(), space.getHeight());
}

CRect QXCLayout::getRawControlsSpace() const
{
    return getSmallerRect(getViewSize(), 0.93, kLowerAreaHeight, kAnchorBottomRight);
}

CRect QXCLayout::getControlsSpace() const
{
    // Once the container is set its actual size wins over the computed one.
    return controls ? controls->getViewSize() : getRawControlsSpace();
}

CRect QXCLayout::getPageBarRect() const
{
    return getSmallerRect(getViewSize(), 0.07, kLowerAreaHeight, kAnchorBottomLeft);
}

CRect QXCLayout::getFirmwareView() const
{
    return getSmallerRect(getViewSize(), 1, kLowerAreaHeight, kAnchorBottom);
}

CRect QXCLayout::getLogo() const
{
    const CRect r = getSmallerRect(topBand(), 0.2, 0.5, kAnchorLeftCentred);
    // Moved right by 12 % of its own width and up by 13 % of its own height.
    return moved(r, 0.12 * r.getWidth(), -0.13 * r.getHeight());
}

CRect QXCLayout::getDeviceSelector() const
{
    const CRect r = getSmallerRect(topBand(), 0.3, 0.25, kAnchorRight);
    return moved(r, 0, 0.15 * r.getHeight());
}

CRect QXCLayout::getMIDIActivity(const CRect& device) const
{
    const CRect r = getSmallerRect(topBand(), 0.05, 0.35, kAnchorTop);
    // The horizontal shift is r.right minus device.left, so it depends on the device rectangle
    // passed in.
    return moved(r, r.right - device.left, 0);
}

CRect QXCLayout::getRestoreRect() const
{
    // In the layout's coordinates, unlike the selector-row getters, which use the container's
    // origin.
    const CRect r = getSmallerRect(getControlsSpace(), 0.3, 0.09, kAnchorBottom);
    return moved(r, 0, -0.1 * r.getHeight());
}

CRect QXCLayout::getSysEditorRect() const
{
    return getSmallerRect(getControlsSpace(), 1, 0.615, kAnchorBottom);
}

CRect QXCLayout::getPresetSelector() const
{
    return getSmallerRect(controlsAtOrigin(), 1, 0.1, kAnchorTopLeft);
}

CRect QXCLayout::getResetRect() const
{
    return getSmallerRect(getPresetSelector(), 0.175, 1, kAnchorTopRight);
}

CRect QXCLayout::getSenseRect() const
{
    return getSmallerRect(getPresetSelector(), 0.175, 1, kAnchorTopLeft);
}

CRect QXCLayout::getModeBar() const
{
    const CRect selector = getPresetSelector();
    // One selector height lower: the second tenth of the controls area.
    return moved(selector, 0, selector.getHeight());
}

CRect QXCLayout::modeBarPart(int part, int parts) const
{
    CRect bar = getModeBar();
    // Equal slices with part counted from 0. Example: width 900, parts 3, part 2 gives left + 600
    // and a width of 300.
    const double width = bar.getWidth() / parts;
    bar.left += part * width;
    bar.right = bar.left + width;
    return bar;
}

CRect QXCLayout::getIn1() const
{
    // 14 % at the left of a half; getMode1 and getMode2 take the other 86 % at the right, so the
    // input label and the mode button fill the half together.
    return getSmallerRect(modeBarPart(0, 2), 0.14, 1, kAnchorTopLeft);
}

CRect QXCLayout::getIn2() const
{
    return getSmallerRect(modeBarPart(1, 2), 0.14, 1, kAnchorTopLeft);
}

CRect QXCLayout::TS_getIn2() const
{
    // In thirds the split is 21 % and 79 %, matching the switch-type fraction in modeBarThirdMode.
    return getSmallerRect(modeBarPart(1, 3), 0.21, 1, kAnchorTopLeft);
}

CRect QXCLayout::TS_getIn3() const
{
    return getSmallerRect(modeBarPart(2, 3), 0.21, 1, kAnchorTopLeft);
}

CRect QXCLayout::getMode() const
{
    return getSmallerRect(getModeBar(), 0.93, 1, kAnchorTopRight);
}

CRect QXCLayout::getMode1() const
{
    return getSmallerRect(modeBarPart(0, 2), 0.86, 1, kAnchorTopRight);
}

CRect QXCLayout::getMode2() const
{
    return getSmallerRect(modeBarPart(1, 2), 0.86, 1, kAnchorTopRight);
}

CRect QXCLayout::modeBarThirdMode(int third, int pedal) const
{
    // Room at the left for the set's switch-type button: every set of the triple footswitch, the two
    // switch sets of the piano pedals.
    const bool switchType = pedal == 6 || (pedal == 7 && third < 2);
    // A set without a switch-type button takes its whole third.
    const double fraction = switchType ? 0.79 : 1.0;
    return getSmallerRect(modeBarPart(third, 3), fraction, 1, kAnchorTopRight);
}

CRect QXCLayout::TS_getMode1(int pedal) const
{
    return modeBarThirdMode(0, pedal);
}

CRect QXCLayout::TS_getMode2(int pedal) const
{
    return modeBarThirdMode(1, pedal);
}

CRect QXCLayout::TS_getMode3(int pedal) const
{
    return modeBarThirdMode(2, pedal);
}

CRect QXCLayout::getIncDecRect(int pedal, int set) const
{
    // Clear of the mode bar's rounded end, so its caption does not touch the bar's edge.
    const double clear = -kIncDecInset * getScaler();
    if (hasThreeMessageSets(pedal)) {
        // Any set above 1 maps to the last third.
        const int third = set == 0 ? 0 : set == 1 ? 1 : 2;
        // Pedal 6 is passed for every third, so the mode width is always the 79 % one. The
        // right-anchored button is then the same size in each third.
        return moved(getSmallerRect(modeBarThirdMode(third, 6), 0.165, 1, kAnchorRight), clear, 0);
    }
    // Only a footswitch's first set uses the first half; every other two-set case uses the second.
    const CRect mode = pedal == 3 && set == 0 ? getMode1() : getMode2();
    return moved(getSmallerRect(mode, 0.1, 1, kAnchorRight), clear, 0);
}

CRect QXCLayout::getCurveBack() const
{
    // The left half of the display, 87 % high, lowered by 0.5 % of the display height.
    const CRect r = getSmallerRect(displayRect, 0.5, 0.87, kAnchorTopLeft);
    return moved(r, 0, 0.005 * displayRect.getHeight());
}

CRect QXCLayout::curveAndPedalArea() const
{
    return widened(getCurveBack(), 2);
}

CRect QXCLayout::getPedalDisplay(int pedal) const
{
    const CRect back = getCurveBack();
    // A continuous pedal's picture takes the right half beside the curve; any other pedal takes
    // the curve and pedal areas together.
    if (isContinuousPedalType(pedal))
        return moved(back, back.getWidth(), 0);
    return curveAndPedalArea();
}

CRect QXCLayout::getPedalSize(int pedal) const
{
    const CRect area = getPedalDisplay(pedal);
    const double windowHeight = getViewSize().getHeight();
    switch (pedal) {
    case 0:
    case 4:
        // Raised by 5 % of the whole window height; with a window 600 high, 30.
        return moved(getSmallerRect(area, 0.95, 0.65, kAnchorBottom), 0, -0.05 * windowHeight);
    case 1:
        return moved(getSmallerRect(area, 0.8, 0.45, kAnchorBottom), 0, -0.05 * windowHeight);
    case 2: {
        const CRect r = getSmallerRect(area, 0.95, 0.65, kAnchorBottom);
        // The hi-hat is raised by 5 % of its own height, not the window's.
        return moved(r, 0, -0.05 * r.getHeight());
    }
    case 3:
        return moved(getSmallerRect(area, 0.52, 0.4, kAnchorBottom), 0, -0.1 * windowHeight);
    case 5:
        // Two steps: the lower half-width, 70 % band, then 90 % × 80 % of that, centred.
        return getSmallerRect(getSmallerRect(area, 0.5, 0.7, kAnchorBottom), 0.9, 0.8, kAnchorCentre);
    default:
        // Pedal kinds 6, 7 and any other value use the whole display area.
        return area;
    }
}

CRect QXCLayout::getCurve(bool placed) const
{
    if (!placed)
        return CRect(0, 0, 1, 1);
    CRect square = getCurveBack();
    // A square of the curve back's height at its left edge.
    square.right = square.left + square.getHeight();
    return getSmallerRect(square, 0.94, -1, kAnchorCentre);
}

CRect QXCLayout::getHihatThresh() const
{
    const CRect curve = getCurve(true);
    // A strip 10 % of the curve's width, centred at 72 % of a curve width to the right.
    return getSmallerRect(moved(curve, 0.72 * curve.getWidth(), 0), 0.1, 0.93, kAnchorCentre);
}

CRect QXCLayout::getSmoothingBack() const
{
    return getSmallerRect(getSmallerRect(getCurveBack(), 0.96, 0.94, kAnchorCentre), 0.23, 1,
                          kAnchorTopRight);
}

CRect QXCLayout::getSmoothing() const
{
    const CRect back = getCurveBack();
    const CRect r = getSmallerRect(back, 0.22, 0.15, kAnchorTopRight);
    // Moved in by 8 % of its own width and down by 8 % of the back's height.
    return moved(r, -0.08 * r.getWidth(), 0.08 * back.getHeight());
}

CRect QXCLayout::getThreshRect() const
{
    const CRect r = getSmoothing();
    // Stacked in the same column: with smoothing height h, weight sits 1.6 h below it and the
    // threshold 3.2 h below, leaving 0.6 h between neighbours.
    return moved(r, 0, 3.2 * r.getHeight());
}

CRect QXCLayout::getWeightRect() const
{
    const CRect r = getSmoothing();
    return moved(r, 0, 1.6 * r.getHeight());
}

CRect QXCLayout::getExpControlRect(int row) const
{
    const CRect column = getSmallerRect(getCurveBack(), 0.22, 1, kAnchorTopRight);
    // Four quarter-height rows fill the column's centred 95 % band; row n is moved down n row
    // heights and in by 9 % of its width.
    CRect r = getSmallerRect(getSmallerRect(column, 1, 0.95, kAnchorCentre), 1, 0.25, kAnchorTopRight);
    r = moved(r, -0.09 * r.getWidth(), row * r.getHeight());
    // Each row's control takes its centred 70 %.
    return getSmallerRect(r, 1, 0.7, kAnchorCentre);
}

CRect QXCLayout::getGestureRect() const
{
    const CRect back = getCurveBack();
    // Centred in the pedal area, then moved 1.9 widths left and 1.33 heights down.
    const CRect r = getSmallerRect(moved(back, back.getWidth(), 0), 0.19, 0.21, kAnchorCentre);
    return moved(r, -1.9 * r.getWidth(), 1.33 * r.getHeight());
}

CRect QXCLayout::getLatchWarning(int set) const
{
    CRect r =
        moved(getSmallerRect(displayRect, 0.39, 0.1, kAnchorTopLeft), 0, 0.15 * getViewSize().getHeight());
    // Any set above 0 takes the right half of the display, so set 2 shares set 1's place.
    if (set > 0)
        r.offset(displayRect.getWidth() / 2, 0);
    return r;
}

// The ribbon's two switches side by side under its strip, drawn as buttons: narrower and lower
// than their caption boxes were, so neither body covers the other or the strip.
CRect QXCLayout::ribbonSwitch(double x) const
{
    // Only the size is kept from the controls space; setCenterOnPoint places it in the container's
    // coordinates.
    const CRect size = getSmallerRect(getControlsSpace(), 0.11, 0.07, kAnchorCentre);
    // x is the fraction across the controls area; both switches sit at 81.5 % of its height.
    return setCenterOnPoint(size, getPointOnRect(controlsAtOrigin(), x, 0.815));
}

CRect QXCLayout::getRibbonRelease() const
{
    return ribbonSwitch(0.83);
}

CRect QXCLayout::getRibbonRelative() const
{
    return ribbonSwitch(0.71);
}

CRect QXCLayout::getFSLinkRect() const
{
    // Link and swap share one size, both centred horizontally in the controls area: link 0.35
    // heights above the centre, swap 5.1 heights below.
    const CRect r = getSmallerRect(controlsAtOrigin(), 0.1, 0.065, kAnchorCentre);
    return moved(r, 0, -0.35 * r.getHeight());
}

CRect QXCLayout::getSwapButtonsRect() const
{
    const CRect r = getSmallerRect(controlsAtOrigin(), 0.1, 0.065, kAnchorCentre);
    return moved(r, 0, 5.1 * r.getHeight());
}

CRect QXCLayout::setPanel(double fraction, RectAnchor anchor) const
{
    CRect r = getSmallerRect(curveAndPedalArea(), fraction, 0.25, anchor);
    // One scaled point off the right edge; the 1 % drop matches getMM1.
    r.right -= getScaler();
    return moved(r, 0, 0.01 * r.getHeight());
}

CRect QXCLayout::getMM1(int pedal, bool full) const
{
    CRect r;
    // Sustain and a full panel take the whole top quarter of the pedal display; three-set pedals
    // use the first third; the rest take 49.9 % at the left, inset by one scaled point.
    if (pedal == 1 || full) {
        r = getSmallerRect(getPedalDisplay(pedal), 1, 0.25, kAnchorTopLeft);
        r.right -= getScaler();
    } else if (hasThreeMessageSets(pedal)) {
        r = getFS_MM1();
    } else {
        r = getSmallerRect(getPedalDisplay(pedal), 0.499, 0.25, kAnchorTopLeft);
        r.left += getScaler();
    }
    return moved(r, 0, 0.01 * r.getHeight());
}

CRect QXCLayout::getMM2() const
{
    return setPanel(0.499, kAnchorTopRight);
}

CRect QXCLayout::getFS_MM1() const
{
    return setPanel(1.0 / 3, kAnchorTopLeft);
}

CRect QXCLayout::getFS_MM2() const
{
    return setPanel(1.0 / 3, kAnchorTopCentred);
}

CRect QXCLayout::getFS_MM3() const
{
    return setPanel(1.0 / 3, kAnchorTopRight);
}

CRect QXCLayout::getNormalMIDIControlSize(bool centred, CPoint centre) const
{
    const CRect r(0, 0, kControlWidth * getScaler(), kControlHeight * getScaler());
    // Uncentred, the rectangle sits at the origin and centre is ignored.
    return centred ? setCenterOnPoint(r, centre) : r;
}

CRect QXCLayout::getSmallMIDIControlSize(bool centred, CPoint centre) const
{
    // 70 % of the normal width, centred on the same point.
    return getSmallerRect(getNormalMIDIControlSize(centred, centre), 0.7, -1, kAnchorCentre);
}

CRect QXCLayout::getKeyboardIcon(int column, int pedal, int count, bool right) const
{
    const CRect container = controlsAtOrigin();
    // A band 20 % of the container high, lowered by 19.4 % of its height; with a height of 500
    // that is 97.
    CRect r = moved(getSmallerRect(container, 1, 0.2, 6), 0, 0.194 * container.getHeight());
    if (pedal == 1) {
        r = getSmallerRect(r, 0.5, 1, kAnchorCentre);
    } else {
        // One column per message set, a third or a half wide, moved across by column widths;
        // sustain takes one centred half instead.
        r = getSmallerRect(r, hasThreeMessageSets(pedal) ? 1.0 / 3 : 0.5, 1, kAnchorTopLeft);
        r.offset(column * r.getWidth(), 0);
    }
    r = getShapedRect(getSmallerRect(r, 0.45, 1, kAnchorCentre), kKeyboardIconAspect, kAnchorCentre);
    // With count 15 the icon moves 52 % of its own width to the chosen side.
    if (count == 15)
        r.offset((right ? 0.52 : -0.52) * r.getWidth(), 0);
    // Edges are rounded to whole points.
    return CRect(std::round(r.left), std::round(r.top), std::round(r.right), std::round(r.bottom));
}
