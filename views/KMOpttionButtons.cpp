/*
 * Gives the editor the rects for the option buttons inside the grey strip, and fills the strip
 * itself; the strip holds no child views. Every button rect starts from band(), the middle 99.5 %
 * x 90 % of the view. Most rects pass through inset, which shrinks them by 2 x line width x scale.
 * With caching off, each draw repaints the fill.
 */
#include "views/KMOpttionButtons.h"

namespace {
constexpr float kTileLineWidth = 1;
constexpr float kTileRadius = 2;
const CColor kStrip{153, 153, 153, 255};
}  // namespace

KMOpttionButtons::KMOpttionButtons(const CRect& size, IControlListener*, long controlTag, float uiScale)
    : KMTileBar(size, kTransparentCColor, kBlackCColor, kTileLineWidth, kTileRadius, uiScale)
{
    // The tag is stored directly on the view.
    tag = static_cast<int32>(controlTag);
    useCache = false;
}

CRect KMOpttionButtons::band() const
{
    return getSmallerRect(getViewSize(), 0.995, 0.9, kAnchorCentre);
}

CRect KMOpttionButtons::inset(const CRect& r) const
{
    // For example, line width 1 at scale 2 shrinks the rect by 4 px.
    const double by = 2 * lineWidth * effectiveScale;
    return getSmallerPx(r, by, by, kAnchorCentre);
}

CRect KMOpttionButtons::getPortion(QX_PedalType kind, int switchIndex) const
{
    const CRect b = band();
    // Two-switch kinds: switch 0 is placed at the left and any other index at the right.
    if (!hasThreeMessageSets(kind))
        return getSmallerRect(b, 0.4, 1, switchIndex == 0 ? kAnchorLeft : kAnchorRight);
    const double third = b.getWidth() / 3;
    // With a band 300 px wide starting at 0, switch 1 gets the cell 100..200, which the 90 %
    // centred rect narrows to 105..195.
    const CRect cell(b.left + switchIndex * third, b.top, b.left + (switchIndex + 1) * third, b.bottom);
    const RectAnchor place = switchIndex == 0 ? kAnchorLeft : switchIndex == 1 ? kAnchorCentre : kAnchorRight;
    return getSmallerRect(cell, 0.9, 1, place);
}

CRect KMOpttionButtons::half(int switchIndex, int kind, RectAnchor side) const
{
    // Kind -1 uses the kind the page was last arranged for.
    const auto type = kind < 0 ? pedalKind : static_cast<QX_PedalType>(kind);
    return inset(getSmallerRect(getPortion(type, switchIndex), 0.5, 1, side));
}

CRect KMOpttionButtons::getInvRect(int switchIndex, int kind) const
{
    return half(switchIndex, kind, kAnchorLeft);
}

CRect KMOpttionButtons::getToggleRect(int switchIndex, int kind) const
{
    return half(switchIndex, kind, kAnchorRight);
}

CRect KMOpttionButtons::getCalRect() const
{
    if (pedalKind == QX_PianoPedals)
        return getToggleRect(2, -1);
    return inset(getSmallerRect(band(), 0.2, 1, kAnchorRight));
}

CRect KMOpttionButtons::getSmoothRect() const
{
    const CRect b = band();
    const double width = getViewSize().getWidth();
    // The smoothing place runs from 20 % to 40 % of the whole view's width, measured from the
    // band's left edge.
    return inset(CRect(b.left + 0.2 * width, b.top, b.left + 0.4 * width, b.bottom));
}

CRect KMOpttionButtons::getHideRect() const
{
    const CRect r = getViewSize();
    const double width = r.getWidth();
    // The hide button lies at 40–60 % of the whole view's width and is inset by a fixed 3 px x
    // scale instead of by the line width.
    const double by = 3 * effectiveScale;
    return getSmallerPx(CRect(r.left + 0.4 * width, r.top, r.left + 0.6 * width, r.bottom), by, by,
                        kAnchorCentre);
}

CRect KMOpttionButtons::getCalRangeRect() const
{
    // The range control takes the band's middle 60 %.
    return inset(getSmallerRect(band(), 0.6, 1, kAnchorCentre));
}

float KMOpttionButtons::drawImage(CDrawContext* context)
{
    context->setFillColor(kStrip);
    context->drawRect(getViewSize(), kDrawFilled);
    return 0;
}
