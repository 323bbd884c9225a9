/*
 * Draws and handles a two-state switch-type button. KMButton supplies the click handling and the
 * two labels. This class draws a grey rounded body, a frame chosen by frameStyle and a
 * black-outlined white symbol. Below 0.5 the symbol is a tilted lever; otherwise it is a small
 * rounded button above a base bar.
 */
#include "views/InputType.h"

#include "kit/ObjectRef.h"
#include "widgets/KM_Help_View.h"

namespace {
const CColor kBody{127, 127, 127, 255};
const CColor kSymbolLine{0, 0, 0, 204};
}  // namespace

InputType::InputType(const CRect& size, IControlListener* owner, long controlTag, float symbol, float uiScale,
                     KMTipMan* tips)
    : KMButton(size, owner, controlTag, nullptr, "Switch Type", uiScale, tips, "Momentary", "Latch"),
      symbolSize(symbol)
{}

void InputType::setValue(float newValue)
{
    // The value is stored without calling KMButton::setValue, so none of the base's setValue runs;
    // the next draw shows the matching symbol.
    value = newValue;
}

CMouseEventResult InputType::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    // A disabled button still takes the press but asks for no moved or up events. An enabled one
    // gives right-clicks to the help view before the base handles the click.
    if (!enabled)
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    if (handOffRightClickToHelp(where, buttons))
        return kMouseEventHandled;
    return KMButton::onMouseDown(where, buttons);
}

float InputType::drawImage(CDrawContext* context)
{
    const double s = effectiveScale;
    const CRect view = getViewSize();
    const CRect body = getSmallerPx(view, s, s, kAnchorCentre);
    {
        const auto path = ObjectRef<CGraphicsPath>::adopt(context->createGraphicsPath());
        path->addRoundRect(body, 2.5 * s);
        context->setFillColor(kBody);
        context->drawGraphicsPath(path.get(), CDrawContext::kPathFilled);
    }
    // frameStyle 1 draws a hover-button frame over the whole view; any other style draws a basic
    // panel around the body.
    if (frameStyle == 1)
        makeHoverButton(context, view, 2.5 * s, 0.7 * s, kTransparentCColor, 1.0, 1.0f, true, resizing);
    else
        drawBasicPanel(context, body, 1 * s, 2 * s, s, kBlackCColor, kTransparentCColor, false, resizing);
    // A disabled button shows only the body and frame, with no symbol or gloss.
    if (!enabled)
        return 0;
    context->setFrameColor(kSymbolLine);
    context->setLineWidth(s);
    drawSymbol(context);
    if (gloss)
        drawGlass(context, body, 2 * s, 0.1, 0.1, false, false);
    return 0;
}

void InputType::drawSymbol(CDrawContext* context) const
{
    const CRect view = getViewSize();
    // Example: symbolSize 12 at scale 2 gives k = 24, so the base bar is 24 x 4 and sits one bar
    // height below the centre.
    const double k = symbolSize * effectiveScale;

    CRect base = makeRectOnSize(view, k, k / 6, kAnchorCentre);
    base.offset(0, base.getHeight());
    const auto basePath = ObjectRef<CGraphicsPath>::adopt(context->createGraphicsPath());
    basePath->addRoundRect(base, base.getHeight() / 3);
    context->setFillColor(kBlackCColor);
    context->drawGraphicsPath(basePath.get(), CDrawContext::kPathFilled);

    const auto part = ObjectRef<CGraphicsPath>::adopt(context->createGraphicsPath());
    // The lever's points are fractions of the view, so unlike the button it does not follow
    // symbolSize.
    if (getValue() < 0.5f) {
        // The tilted lever of a latching switch.
        part->beginSubpath(getPoint(view, 0.32, 0.35));
        part->addLine(getPoint(view, 0.43, 0.54));
        part->addLine(getPoint(view, 0.53, 0.54));
        part->addLine(getPoint(view, 0.45, 0.25));
        part->closeSubpath();
    } else {
        // With k = 24, the button is 12 x 4.8 and is raised by 1.2.
        CRect button = makeRectOnSize(view, k / 2, k / 5, kAnchorCentre);
        button.offset(0, -button.getHeight() / 4);
        part->addRoundRect(button, button.getHeight() / 4);
    }
    // The white fill is drawn after the stroke, so it covers the inner half of the black outline.
    context->drawGraphicsPath(part.get(), CDrawContext::kPathStroked);
    context->setFillColor(kWhiteCColor);
    context->drawGraphicsPath(part.get(), CDrawContext::kPathFilled);
}
