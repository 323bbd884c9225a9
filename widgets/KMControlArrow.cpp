/*
 * Draws the arrow buttons as polygons, filled and stroked in the single colour from shapeColor().
 * drawImage() picks the triangle or the sign by style, and any other style draws nothing. Clicks
 * keep KMButton's behaviour; only the wheel is redirected to target.
 */
#include "widgets/KMControlArrow.h"

#include <algorithm>
#include <vector>

namespace {

constexpr double kSignShare = 0.75;
constexpr double kBarShare = 0.12;

}  // namespace

KMControlArrow::KMControlArrow(const CRect& size, IControlListener* listener, long controlTag, float scale,
                               int towards, CColor color)
    : KMButton(size, listener, controlTag, nullptr, nullptr, scale, nullptr), direction(towards)
{
    // Equal on and off colours keep the push state from changing the shape's colour. The colour
    // then varies only with active, the fade and the pointer.
    setPushButton(true);
    setOnOffColor(color, color);
    setShowOverlay(false);
}

bool KMControlArrow::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                             const CButtonState& buttons)
{
    return target ? target->onWheel(where, axis, distance, buttons) : false;
}

float KMControlArrow::drawImage(CDrawContext* context)
{
    if (style == 0)
        drawArrow(context);
    else if (style == 1)
        drawPlusMinus(context);
    return 0;
}

CColor KMControlArrow::shapeColor() const
{
    const CColor base = alpha(onColor, active ? 1.0 : 0.5);
    // The third argument is 0.3 times the fade level, plus 0.1 while the pointer is over the
    // button. A full fade with the pointer over gives 0.4.
    return cb(base, kWhiteCColor, 0.3 * fadeTimer.level + (mouseOver ? 0.1 : 0));
}

void KMControlArrow::fillAndFrame(CDrawContext* context, const std::vector<CPoint>& outline)
{
    const CColor color = shapeColor();
    context->setFillColor(color);
    context->setFrameColor(color);
    context->drawPolygon(outline, kDrawFilledAndStroked);
}

void KMControlArrow::drawArrow(CDrawContext* context)
{
    const CRect& r = getViewSize();
    const double middle = r.top + r.getHeight() / 2;
    // A negative direction puts the apex at the middle of the left edge and the base along the
    // right edge; zero or positive mirrors it.
    if (direction < 0)
        fillAndFrame(context, {{r.left, middle}, {r.right, r.bottom}, {r.right, r.top}});
    else
        fillAndFrame(context, {{r.right, middle}, {r.left, r.bottom}, {r.left, r.top}});
}

void KMControlArrow::drawPlusMinus(CDrawContext* context)
{
    const CRect square = getSmallerRectConst(getShapedRect(getViewSize(), 1.0, kAnchorCentre), kSignShare);
    const CPoint c = square.getCenter();
    const double half = square.getWidth() / 2;
    // bar is half the bar's thickness. A square 20 wide gives half 10 and bar 1.2, so each bar is
    // 20 long and 2.4 thick.
    const double bar = kBarShare * square.getWidth() / 2;
    if (direction < 0) {
        fillAndFrame(context, {{c.x - half, c.y - bar},
                               {c.x + half, c.y - bar},
                               {c.x + half, c.y + bar},
                               {c.x - half, c.y + bar}});
        return;
    }
    // The cross's outline, clockwise from the top bar's left edge.
    fillAndFrame(context, {{c.x - bar, c.y - half},
                           {c.x + bar, c.y - half},
                           {c.x + bar, c.y - bar},
                           {c.x + half, c.y - bar},
                           {c.x + half, c.y + bar},
                           {c.x + bar, c.y + bar},
                           {c.x + bar, c.y + half},
                           {c.x - bar, c.y + half},
                           {c.x - bar, c.y + bar},
                           {c.x - half, c.y + bar},
                           {c.x - half, c.y - bar},
                           {c.x - bar, c.y - bar}});
}
