/*
 * Draws an LED lamp next to the button's label. drawImage picks an outer and an inner colour from
 * the style and the on state. It then strokes two bevel arcs, a glow ring when lit and a black
 * rim, and fillLamp shades the body in rings. Sizes and stroke widths come from markSize and the
 * effective scale, and the drawn diameter is returned.
 */
#include "widgets/KMLedButtonAndText.h"

#include <cmath>

namespace {

struct LampColors
{
    CColor outer;
    CColor inner;
};

LampColors ledColors(int32 style, bool on)
{
    // Style 0 is green and style 2 is orange. Each has a brighter pair when on, with a pale inner
    // centre.
    if (style == 0)
        return on ? LampColors{{97, 210, 25, 255}, {255, 255, 117, 255}}
                  : LampColors{{30, 71, 30, 255}, {54, 108, 6, 255}};
    if (style == 2)
        return on ? LampColors{{230, 87, 25, 255}, {255, 209, 84, 255}}
                  : LampColors{{88, 24, 8, 255}, {107, 77, 0, 255}};
    // Every other style is white in both states, so the lamp shows no on/off difference.
    return {kWhiteCColor, kWhiteCColor};
}

uint8 stepChannel(uint8 outer, uint8 inner, int steps, int i)
{
    // The division happens before the multiplication. Outer 30, inner 54 and 4 steps give a step
    // of 24 / 4 = 6, so the rings are 30, 36, 42 and 48. A difference smaller than steps moves
    // nothing.
    return static_cast<uint8>(outer + (inner - outer) / steps * i);
}

}  // namespace

KMLedButtonAndText::KMLedButtonAndText(const CRect& rect, IControlListener* listener, long controlTag,
                                       const char* label, float scale, CColor labelColor, int mark, int size,
                                       int textOffset, int shift, int style)
    : KMButtonAndText(rect, listener, controlTag, label, scale, labelColor, size, textOffset, shift, false,
                      false, nullptr, nullptr),
      markSize(mark),
      ledStyle(style)
{}

void KMLedButtonAndText::fillLamp(CDrawContext* context, CRect body, CColor outer, CColor inner, int steps)
{
    if (steps <= 0) {
        context->setFillColor(outer);
        context->drawEllipse(body, kDrawFilled);
        return;
    }
    // ring keeps the last colour, so the centre fill after the loop repeats it. Since i stops at
    // steps − 1, the inner colour itself is not reached.
    CColor ring = outer;
    for (int i = 0; i < steps; ++i) {
        ring = CColor(
            stepChannel(outer.red, inner.red, steps, i), stepChannel(outer.green, inner.green, steps, i),
            stepChannel(outer.blue, inner.blue, steps, i), stepChannel(outer.alpha, inner.alpha, steps, i));
        context->setFillColor(ring);
        context->drawEllipse(body, kDrawFilled);
        body.inset(1, 1);
    }
    context->setFillColor(ring);
    context->drawEllipse(body, kDrawFilled);
}

float KMLedButtonAndText::drawImage(CDrawContext* context)
{
    const LampColors colors = ledColors(ledStyle, isOn());
    const CColor glow = alpha(colors.outer, 38 / 255.0);
    const double s = effectiveScale;
    const double w = markSize / 12.0 * s;
    // The stroke is a twelfth of the mark. markSize 12 at scale 2 gives w = 2 and a diameter of
    // 24.
    const double d = std::trunc(markSize * s);
    const CRect& view = getViewSize();
    // The lamp is centred down, then raised half a pixel.
    const double top = view.top + (view.getHeight() - d) / 2 - 0.5;
    const CRect lamp(view.left + 1, top, view.left + 1 + d, top + d);

    context->setDrawMode(kAntiAliasing | kNonIntegralMode);
    context->setLineWidth(w);
    context->setFrameColor(CColor(0, 0, 0, 56));
    // The two arcs split the circle at 120° and 345°: the first in black at alpha 56, the second
    // in white at alpha 48.
    context->drawArc(lamp, 345, 120, kDrawStroked);
    context->setFrameColor(CColor(255, 255, 255, 48));
    context->drawArc(lamp, 120, 345, kDrawStroked);
    if (isOn()) {
        context->setFrameColor(glow);
        context->drawEllipse(lamp, kDrawStroked);
    }
    // The rim sits w inside the lamp, clear of the bevel stroke.
    const CRect rim = CRect(lamp).inset(w, w);
    context->setFrameColor(kBlackCColor);
    context->drawEllipse(rim, kDrawStroked);
    context->setLineWidth(1);
    // The ring count comes from the unscaled mark. markSize 12 with resizeFactor 1 gives
    // trunc(4.5) = 4 rings. A mark of 4 or less gives 0 rings and a single fill.
    const auto steps = static_cast<int>(resizeFactor * (markSize - 3) / 2);
    // The body extends half a pixel past the rim on each side, so the fill reaches under the rim's
    // stroke.
    fillLamp(context, CRect(rim).extend(0.5, 0.5), colors.outer, colors.inner, steps);
    return static_cast<float>(d);
}
