/*
 * Draws the power button's mark and returns its side, from which the label starts. Everything
 * scales from `markSize` times the scaler: the line width `w` is a twelfth of it, and the bevels,
 * face, lamp and power stroke are laid out from the button square in the order they overlap.
 * strokeBevel draws each two-toned bevel, with an optional glow laid over both halves.
 */
#include "widgets/KMPowerButtonAndText.h"

#include "kit/ObjectRef.h"
#include "widgets/KMLedButtonAndText.h"

#include <cmath>

namespace {

using PathRef = ObjectRef<CGraphicsPath>;

constexpr CColor kBevelDark(0, 0, 0, 56);
constexpr CColor kBevelLight(255, 255, 255, 48);

// Strokes the upper half in `top`, then the lower half in `bottom`. When `glow` is given, each
// half is stroked a second time in the translucent glow colour, tinting its own colour rather than
// replacing it.
void strokeBevel(CDrawContext* context, const CRect& r, double radius, double width, const CColor& top,
                 const CColor& bottom, const CColor* glow)
{
    const PathRef upper = PathRef::adopt(KMDrawTools::createShadingPathTop(context, r, radius, width));
    const PathRef lower = PathRef::adopt(KMDrawTools::createShadingPathBottom(context, r, radius, width));
    context->setFrameColor(top);
    context->drawGraphicsPath(upper.get(), CDrawContext::kPathStroked);
    if (glow) {
        context->setFrameColor(*glow);
        context->drawGraphicsPath(upper.get(), CDrawContext::kPathStroked);
    }
    context->setFrameColor(bottom);
    context->drawGraphicsPath(lower.get(), CDrawContext::kPathStroked);
    if (glow) {
        context->setFrameColor(*glow);
        context->drawGraphicsPath(lower.get(), CDrawContext::kPathStroked);
    }
}

}  // namespace

KMPowerButtonAndText::KMPowerButtonAndText(const CRect& rect, IControlListener* listener, long controlTag,
                                           const char* label, float scale, CColor labelColor, int mark,
                                           float size, int textOffset, int shift, int)
    : KMButtonAndText(rect, listener, controlTag, label, scale, labelColor, static_cast<int>(size),
                      textOffset, shift, false, false, nullptr, nullptr),
      markSize(mark)
{}

float KMPowerButtonAndText::drawImage(CDrawContext* context)
{
    // A disabled button never lights, whatever its value.
    const bool lit = isOn() && enabled;
    const CColor outer = lit ? CColor(255, 229, 154, 255) : CColor(204, 204, 204, 255);
    const CColor inner = lit ? CColor(255, 250, 234, 255) : outer;
    const CColor glow = alpha(outer, 38 / 255.0);
    const double scaler = getScaler();
    // For example, markSize 12 at scaler 1.5 gives w = 1.5 and side = trunc(18) = 18. Truncation
    // keeps the square a whole number of units.
    const double w = markSize / 12.0 * scaler;
    const double side = std::trunc(markSize * scaler);
    const CRect& view = getViewSize();
    // Centres the square down the view: a 30-unit-high view with side 18 gives top = view.top + 6.
    const double top = view.top + (view.getHeight() - side) / 2;
    const CRect button(view.left, top, view.left + side, top + side);

    context->setDrawMode(kAntiAliasing | kNonIntegralMode);
    context->setLineWidth(w);
    strokeBevel(context, button, w, w, kBevelDark, kBevelLight, lit ? &glow : nullptr);

    const CRect face = getSmallerRect(CRect(button).inset(w, w), 1);
    const PathRef facePath = PathRef::adopt(context->createGraphicsPath());
    facePath->addRoundRect(face, w);
    context->setFillColor(outer);
    context->drawGraphicsPath(facePath.get(), CDrawContext::kPathFilled);
    context->setLineWidth(1);
    context->setFrameColor(kBlackCColor);
    context->drawGraphicsPath(facePath.get(), CDrawContext::kPathStroked);
    // The inner bevel swaps light and dark against the outer one and is one unit wide, so the face
    // reads as sunken inside a raised frame.
    strokeBevel(context, CRect(face).inset(w, w), w, 1, kBevelLight, kBevelDark, nullptr);

    CRect lamp = getSmallerRect(face, 0.65, 0.65, kAnchorTop);
    // Moves the lamp down by 60% of the height the face has left over: a face 20 high with a lamp
    // 13 high moves it 4.2.
    lamp.offset(0, (face.getHeight() - lamp.getHeight()) * 0.6);
    // Truncated toward zero: markSize 12 at scaler 1.5 gives (18 - 5) / 2 = 6.5, so 6 rings.
    const auto steps = static_cast<int>((markSize * scaler - 5) / 2);
    KMLedButtonAndText::fillLamp(context, lamp, outer, inner, steps);
    context->setFrameColor(kBlackCColor);
    context->drawEllipse(lamp, kDrawStroked);

    const double h = 0.55 * lamp.getHeight();
    const double x = lamp.getCenter().x;
    // The stroke starts 35% of h above the lamp's top and ends 65% of h below it, so it crosses
    // the lamp's upper edge.
    const CPoint from(x, lamp.top - h * 0.35);
    const CPoint to(x, lamp.top + h * 0.65);
    // The main stroke is still in the black frame colour set for the lamp's outline.
    context->setLineWidth(w);
    context->drawLine(from, to);
    // Two half-width lines in the inner colour run w to either side of the stroke, drawn after it.
    context->setLineWidth(w / 2);
    context->setFrameColor(inner);
    context->drawLine(CPoint(from).offset(-w, 0), CPoint(to).offset(-w, 0));
    context->drawLine(CPoint(from).offset(w, 0), CPoint(to).offset(w, 0));
    return static_cast<float>(side);
}
