/*
 * The mouse handlers move the chooser between closed and open through hovered, while hoveredSwatch
 * tracks the swatch under the pointer; drawImage picks drawOpen or drawClosed from that flag. A
 * pick goes through setSelected, which keeps the index in range and sets the value, and then
 * valueChanged informs the listener. A right-button press with a help view set goes to the help
 * view instead.
 */
#include "panels/firmware/ColorChooser.h"

#include "kit/CDrawContext.h"
#include "widgets/KMDrawTools.h"
#include "widgets/KM_Help_View.h"

ColorChooser::ColorChooser(const CRect& rect, IControlListener* owner, long controlTag, float scale)
    : KMControl(rect, owner, controlTag, scale)
{}

void ColorChooser::setSelected(int index)
{
    // Any index outside 0-5 becomes -1 with value 0, so "none" and swatch 0 both give the value 0.
    // Swatch 3 gives 3 / 65535.
    selected = index >= 0 && index < kSwatches ? index : -1;
    setValue(selected < 0 ? 0.0f : static_cast<float>(selected / 65535.0));
    invalid();
}

CRect ColorChooser::swatchRect(int index) const
{
    const CRect r = getViewSize();
    // A 3 × 2 grid: index 4 lies in column 4 % 3 = 1 and row 4 / 3 = 1, the middle of the bottom
    // row.
    const double w = r.getWidth() / 3;
    const double h = r.getHeight() / 2;
    const double left = r.left + (index % 3) * w;
    const double top = r.top + (index / 3) * h;
    return CRect(left, top, left + w, top + h);
}

int ColorChooser::swatchAt(const CPoint& where) const
{
    for (int i = 0; i < kSwatches; ++i)
        if (swatchRect(i).pointInside(where))
            return i;
    return -1;
}

CMouseEventResult ColorChooser::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    // The right-button test comes before the left-button test, so a help request never opens or
    // picks. The point is turned into frame coordinates for the help view.
    if ((buttons & kRButton) && helpView) {
        CPoint at = where;
        localToFrame(at);
        helpView->setSender(this, at);
        return kMouseEventHandled;
    }
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    // A press on a closed chooser only opens it. A touch tap, which brings no hover first,
    // therefore needs a second tap to pick.
    if (!hovered) {
        hovered = true;
        hoveredSwatch = swatchAt(where);
        invalid();
        return kMouseEventHandled;
    }
    // A press on an open chooser that misses every swatch still closes it, without changing the
    // selection.
    if (const int swatch = swatchAt(where); swatch >= 0) {
        setSelected(swatch);
        valueChanged();
    }
    hovered = false;
    hoveredSwatch = -1;
    invalid();
    return kMouseEventHandled;
}

CMouseEventResult ColorChooser::onMouseMoved(CPoint& where, const CButtonState&)
{
    // A redraw happens only when the hover state or the swatch under the pointer changes.
    const int swatch = swatchAt(where);
    if (hovered && swatch == hoveredSwatch)
        return kMouseEventHandled;
    // Any move over the view opens the chooser, including a move over no swatch (hoveredSwatch
    // -1).
    hovered = true;
    hoveredSwatch = swatch;
    invalid();
    return kMouseEventHandled;
}

CMouseEventResult ColorChooser::onMouseExited(CPoint&, const CButtonState&)
{
    hovered = false;
    hoveredSwatch = -1;
    invalid();
    return kMouseEventHandled;
}

float ColorChooser::drawImage(CDrawContext* context)
{
    if (hovered)
        drawOpen(context);
    else
        drawClosed(context);
    return 0;
}

void ColorChooser::drawOpen(CDrawContext* context)
{
    const double s = effectiveScale;
    for (int i = 0; i < kSwatches; ++i) {
        // The swatch under the pointer is drawn at 0.6 alpha and the others at 0.4.
        const double level = i == hoveredSwatch ? 0.6 : 0.4;
        KMDrawTools::makeFlushButton(context, swatchRect(i), s, s, KMDrawTools::alpha(getQXColor2(i), level),
                                     false);
    }
}

void ColorChooser::drawClosed(CDrawContext* context)
{
    const double s = effectiveScale;
    const CRect r = getViewSize();
    // With no selection the face is grey at 153 / 255 alpha.
    const CColor face =
        selected >= 0 ? KMDrawTools::alpha(getQXColor2(selected), 0.6) : CColor(127, 127, 127, 153);
    KMDrawTools::makeFlushButton(context, r, s, s, face, false);
    // The six colours in a small 3 × 2 grid from a quarter of the way in.
    const double w = r.getWidth() / 6;
    const double h = r.getHeight() / 4;
    for (int i = 0; i < kSwatches; ++i) {
        // Each small cell is a sixth of the width and a quarter of the height, so the three
        // columns span from 1/4 to 3/4 of the width and the two rows from 1/4 to 3/4 of the
        // height.
        const double left = r.left + r.getWidth() / 4 + (i % 3) * w;
        const double top = r.top + r.getHeight() / 4 + (i / 3) * h;
        context->setFillColor(KMDrawTools::cb(getQXColor2(i), CColor(0, 0, 0, 255), 0.2));
        // Insetting by the scale leaves a gap between neighbouring cells.
        context->drawRect(CRect(left, top, left + w, top + h).inset(s, s), kDrawFilled);
    }
}
