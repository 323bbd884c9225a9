/*
 * Covers its whole area with a dark shade, draws the transpose picture on top, and reports every
 * press to its listener.
 */
#include "editor/Transpose.h"

#include "artwork/drawings/SVGPathView.h"

namespace {

// Alpha of the black shade.
constexpr double kShade = 0.8;

}  // namespace

Transpose::Transpose(const CRect& size, IControlListener* owner, long controlTag, float uiScale,
                     SVGPathView* drawings)
    : KMControl(size, owner, controlTag, uiScale), artwork(drawings)
{}

CMouseEventResult Transpose::onMouseDown(CPoint&, const CButtonState&)
{
    if (IControlListener* owner = getListener())
        owner->valueChanged(this);
    return kMouseEventHandled;
}

float Transpose::drawImage(CDrawContext* context)
{
    const CRect area = getViewSize();
    context->setFillColor(alpha(kBlackCColor, kShade));
    context->drawRect(area, kDrawFilled);
    // Without artwork only the shade is drawn.
    if (artwork)
        artwork->get<SVG_TRANSPOSE>().draw(context, area);
    return 0;
}
