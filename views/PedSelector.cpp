/*
 * Draws the four pedal kinds side by side and turns a click on one of them into the control's
 * value, kind / 127. drawImage lays out the cells, stores each one as a hit area, and underlines
 * the chosen and hovered kinds. The mouse handlers look only at those stored hit areas, so clicks
 * and hovering find nothing until one draw has happened. `hover` is set by moves over a cell and
 * reset to -1 when the mouse exits.
 */
#include "views/PedSelector.h"

#include "widgets/KM_Help_View.h"

namespace {

constexpr CColor kPanel{204, 204, 204, 255};
constexpr CColor kRed{255, 0, 0, 255};
// Width of each kind's picture in its cell (expression, sustain, hi-hat, footswitch); all are
// 0.6 of the cell's height.
constexpr double kPictureWidth[PedSelector::kCells] = {0.55, 0.5, 0.75, 0.5};

}  // namespace

PedSelector::PedSelector(const CRect& size, IControlListener* listener, long controlTag, float scale)
    : KMControl(size, listener, controlTag, scale)
{}

void PedSelector::setMenus(CView* set1, CView* set2, CView* set3)
{
    menus = {set1, set2, set3};
}

CRect PedSelector::cellRect(const CRect& r, int cell)
{
    // The shared strip is split into four equal widths. For a strip 400 wide, cell 2 spans
    // 200..300 from the strip's left edge.
    const CRect strip = getSmallerRect(r, 0.65, 1, kAnchorTop);
    const double w = strip.getWidth() / kCells;
    return CRect(strip.left + cell * w, strip.top, strip.left + (cell + 1) * w, strip.bottom);
}

CRect PedSelector::pictureRect(const CRect& cell, int kind)
{
    return getSmallerRect(cell, kPictureWidth[kind], 0.6, kAnchorCentre);
}

int PedSelector::areaAt(const CPoint& where) const
{
    int found = -1;
    // The loop checks every cell without breaking, so on an edge shared by two cells the higher
    // index wins.
    for (int i = 0; i < kCells; ++i) {
        if (hitAreas[static_cast<std::size_t>(i)].pointInsideInclusive(where))
            found = i;
    }
    return found;
}

CMouseEventResult PedSelector::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!isEnabled())
        return kMouseEventNotHandled;
    if (handOffRightClickToHelp(where, buttons))
        return kMouseEventHandled;
    // The value is area / 127, so the hi-hat (cell 2) gives 2/127. valueChanged runs even when the
    // click hits no cell.
    if (const int area = areaAt(where); area >= 0)
        setValue(static_cast<float>(area) / 127);
    valueChanged();
    return kMouseEventHandled;
}

CMouseEventResult PedSelector::onMouseMoved(CPoint& where, const CButtonState&)
{
    if (!isEnabled())
        return kMouseEventNotHandled;
    // Between the pictures the last one stays lit until the pointer leaves the selector.
    const int area = areaAt(where);
    if (area >= 0 && area != hover) {
        hover = area;
        invalid();
    }
    return kMouseEventHandled;
}

CMouseEventResult PedSelector::onMouseExited(CPoint&, const CButtonState&)
{
    if (hover != -1) {
        hover = -1;
        invalid();
    }
    return kMouseEventHandled;
}

float PedSelector::drawImage(CDrawContext* context)
{
    const CRect r = getViewSize();
    const float scale = getScaler();
    drawBasicPanel(context, r, 0, 2 * scale, scale, kTransparentCColor, kPanel, false, false);
    if (!getArtwork())
        return 0;

    // This inverts the value with rounding: for 2/127, 2/127 × 127 + 0.5 is about 2.5, which
    // truncates to 2 despite float error.
    const int chosen = static_cast<int>(getValue() * 127 + 0.5f);
    context->setLineWidth(scale);
    for (int i = 0; i < kCells; ++i) {
        const CRect cell = cellRect(r, i);
        // Faint separators run down the left edge of each cell, and also the right edge of the
        // last cell, over the middle half of the cell's height.
        context->setFrameColor(alpha(kBlackCColor, 0.1));
        const double top = cell.top + 0.25 * cell.getHeight();
        const double bottom = cell.top + 0.75 * cell.getHeight();
        context->drawLine(CPoint(cell.left, top), CPoint(cell.left, bottom));
        if (i == kCells - 1)
            context->drawLine(CPoint(cell.right, top), CPoint(cell.right, bottom));

        // The mark starts at 60 % red for the chosen cell and transparent for the others, before
        // the hover adjustment is applied.
        CColor mark = i == chosen ? alpha(kRed, 0.6) : kTransparentCColor;
        if (i == hover)
            mark = cb(mark, kRed, 0.8);
        if (i == chosen || i == hover) {
            const CRect under = getSmallerRect(cell, 0.5, 0.8, kAnchorCentre);
            context->setFrameColor(mark);
            context->drawLine(CPoint(under.left, under.bottom), CPoint(under.right, under.bottom));
        }

        // Hit areas are refreshed on every draw, so after a resize they only match the new layout
        // once a redraw has happened.
        hitAreas[static_cast<std::size_t>(i)] = cell;
        drawQXIn(context, pictureRect(cell, i), i, 0, 0, 0);
    }
    return 0;
}
