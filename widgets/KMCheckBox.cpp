/*
 * Draws both check boxes: drawBox strokes the bevel and fills the face, then drawTick strokes the
 * tick over it only while isOn() holds. Both drawImage methods place the box with boxIn, and their
 * return value is the x offset where a label may start: 0 for KMCheckBox, and the box's right edge
 * for KMCheckBoxAndText. KMCheckBoxAndText::onMouseDown runs the KMButton press first and then
 * does its own follow-up work.
 */
#include "widgets/KMCheckBox.h"

#include "kit/ObjectRef.h"

#include <cmath>

namespace {

using PathRef = ObjectRef<CGraphicsPath>;

constexpr CColor kBevelDark(0, 0, 0, 56);
constexpr CColor kBevelLight(255, 255, 255, 48);

// The square of side s whose left edge is `left`, centred down the view.
CRect boxIn(const CRect& view, double left, double s)
{
    // The vertical gap is cut to a whole unit so the box lands on a whole row: a view 20 high with
    // a 13-unit box gives top = view.top + 3, not 3.5.
    const double top = view.top + std::trunc((view.getHeight() - s) * 0.5);
    return {left, top, left + s, top + s};
}

// The sunken bevel and the filled inner square, stroked at `lineWidth`.
void drawBox(CDrawContext* context, const CRect& box, double lineWidth, const CColor& fill)
{
    // The same width, resizeFactor at both call sites, is used for both bevel strokes and for the
    // tick that drawTick strokes later.
    context->setLineWidth(lineWidth);
    const PathRef top = PathRef::adopt(KMDrawTools::createShadingPathTop(context, box, 1, 1));
    context->setFrameColor(kBevelDark);
    context->drawGraphicsPath(top.get(), CDrawContext::kPathStroked);
    const PathRef bottom = PathRef::adopt(KMDrawTools::createShadingPathBottom(context, box, 1, 1));
    context->setFrameColor(kBevelLight);
    context->drawGraphicsPath(bottom.get(), CDrawContext::kPathStroked);

    // The face is pulled in from the bevel so the two bevel strokes stay visible around it.
    const CRect inner = KMDrawTools::getSmallerRect(CRect(box).inset(1, 1), 1);
    const PathRef face = PathRef::adopt(context->createGraphicsPath());
    face->addRoundRect(inner, 1);
    context->setFillColor(fill);
    context->drawGraphicsPath(face.get(), CDrawContext::kPathFilled);
}

// The tick: down to the low point, then up to the right, as fractions of the box.
void drawTick(CDrawContext* context, const CRect& box, const CColor& color)
{
    const auto at = [&](double fx, double fy) { return KMDrawTools::getPointOnRect(box, fx, fy); };
    const PathRef tick = PathRef::adopt(context->createGraphicsPath());
    tick->beginSubpath(at(0.23, 0.5));
    tick->addLine(at(0.383, 0.745));
    tick->addLine(at(0.802, 0.177));
    context->setFrameColor(color);
    context->drawGraphicsPath(tick.get(), CDrawContext::kPathStroked);
}

}  // namespace

KMCheckBox::KMCheckBox(const CRect& rect, IControlListener* listener, long controlTag, float scale,
                       CColor box, float side, KMTipMan* manager, const char* tipTitle, const char* tipOn,
                       const char* tipOff)
    : KMButton(rect, listener, controlTag, nullptr, tipTitle, scale, manager, tipOn, tipOff),
      boxSize(side),
      boxColor(box)
{}

float KMCheckBox::drawImage(CDrawContext* context)
{
    // The box is inset by one design unit scaled, and its side is cut to whole units: boxSize 11
    // at scale 1.5 gives a side of 16, one and a half units in.
    const double s = effectiveScale;
    const CRect& view = getViewSize();
    const CRect box = boxIn(view, view.left + s, std::trunc(boxSize * s));
    context->setDrawMode(kAntiAliasing | kNonIntegralMode);
    // Only the box fill is greyed when disabled; the bevel colours never change.
    drawBox(context, box, resizeFactor, enabled ? boxColor : cb(boxColor, kGreyCColor, 0.5));
    if (isOn()) {
        // This variant uses a fixed tick colour; only KMCheckBoxAndText has a settable tickColor.
        const CColor tick(212, 176, 92, 255);
        drawTick(context, box, enabled ? tick : alpha(cb(tick, kGreyCColor, 0.5), 0.5));
    }
    return 0;
}

KMCheckBoxAndText::KMCheckBoxAndText(const CRect& rect, IControlListener* listener, long controlTag,
                                     const char* label, float scale, CColor labelColor, CColor box,
                                     float mark, float size, float offsetX, int textOffset, KMTipMan* manager,
                                     const char* tipTitle, const char* tipOn, const char* tipOff, int)
    : KMButtonAndText(rect, listener, controlTag, label, scale, labelColor, static_cast<int>(size),
                      textOffset, static_cast<int>(offsetX), false, false, manager, tipTitle, tipOn, tipOff),
      markSize(static_cast<int32>(mark)),
      boxOffsetX(offsetX),
      boxColor(box)
{}

float KMCheckBoxAndText::drawImage(CDrawContext* context)
{
    const double s = effectiveScale;
    const CRect& view = getViewSize();
    // The wash is painted before the box so the box and tick stay on top of it.
    if (fadeTimer.level != 0) {
        context->setFillColor(alpha(pressColor, fadeTimer.level));
        context->drawRect(view, kDrawFilled);
    }
    const double side = std::trunc(markSize * s);
    const CRect box = boxIn(view, view.left + boxOffsetX * s, side);
    context->setDrawMode(kAntiAliasing | kNonIntegralMode);
    drawBox(context, box, resizeFactor, boxColor);
    if (isOn())
        drawTick(context, box, active ? tickColor : cb(tickColor, boxColor, 0.4));
    // Example: boxOffsetX 4, markSize 12, scale 2 gives a side of 24, so the label starts at 8 +
    // 24 = 32.
    return static_cast<float>(boxOffsetX * s + side);
}

CMouseEventResult KMCheckBoxAndText::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    // The listener may have destroyed the button by the time the press returns.
    const bool mayClose = listenerMayClose;
    const CMouseEventResult result = KMButton::onMouseDown(where, buttons);
    if (mayClose)
        return result;
    // processMouseDown gets the value as it stands after the base press has run, so it sees the
    // toggled state.
    if (enabled)
        processMouseDown(getValue());
    return result;
}
