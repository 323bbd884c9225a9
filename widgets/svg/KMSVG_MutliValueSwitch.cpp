/*
 * Draws a multi-value switch whose face is the drawing stored for the selected option. addOption
 * puts each option's drawing in optionDrawings at the slot the base class hands out, and drawFace
 * picks the slot named by selected. drawView wraps drawFace in the face's own opacity.
 */
#include "widgets/svg/KMSVG_MutliValueSwitch.h"

namespace {

constexpr double kFaceShare = 0.8;
constexpr double kHoverGrowth = 0.01;

bool hasColor(const CColor& c)
{
    return c != kTransparentCColor;
}

}  // namespace

KMSVG_MutliValueSwitch::KMSVG_MutliValueSwitch(const CRect& rect, IControlListener* listener, long controlTag,
                                               float scale, const char* tipTitle, KMTipMan* manager)
    : KMMultiValueSwitch(rect, listener, controlTag, scale, tipTitle, manager)
{
    owner = this;
    fillColor = kTransparentCColor;
}

KMSVG_MutliValueSwitch::KMSVG_MutliValueSwitch(const KMSVG_MutliValueSwitch& other)
    : KMMultiValueSwitch(other), KMSVG_Common(other)
{
    // The copied owner still names the source, and optionDrawings and drawingAlpha would otherwise
    // take their default values.
    owner = this;
    for (int32 i = 0; i < kMaxOptions; ++i)
        optionDrawings[i] = other.optionDrawings[i];
    drawingAlpha = other.drawingAlpha;
}

int KMSVG_MutliValueSwitch::addOption(const char* name, const char* tipText, KMPathContainer* picture)
{
    const int32 slot = nextSlot();
    // With no free slot, the option and its drawing are dropped and the count comes back
    // unchanged.
    if (slot < 0)
        return numOptions;
    // A null drawing leaves whatever the slot already held.
    if (picture)
        optionDrawings[slot] = picture;
    storeOption(slot, name, tipText, 0);
    return numOptions;
}

void KMSVG_MutliValueSwitch::drawView(CDrawContext* context, CRect rect)
{
    const float outer = context->getGlobalAlpha();
    context->setGlobalAlpha(outer * drawingAlpha);
    drawFace(context, rect);
    context->setGlobalAlpha(outer);
}

void KMSVG_MutliValueSwitch::drawFace(CDrawContext* context, CRect rect)
{
    const CRect view = rect;
    rect = getSmallerRect(rect, scaleX, scaleY, kAnchorCentre);
    rect = getSmallerRect(rect, kFaceShare * iconScale + kHoverGrowth * mouseOver, -1, kAnchorCentre);
    // The press divisor is always 20, with no latch case as KMSVG_Button has.
    if (pressLevel != 0)
        rect = getSmallerRect(rect, 1 + pressLevel / (20 * iconScale), -1, kAnchorCentre);
    if (hasColor(fillColor)) {
        // A plain push button is washed at 0.7 to 1.0 by activity alone; others range from 0.2
        // when inactive and off to 1.0 when active and on.
        const double level =
            pushButton && !latchButton ? 0.7 + 0.3 * active : 0.2 + 0.3 * active + 0.5 * isOn();
        const auto path = ObjectRef<CGraphicsPath>::adopt(context->createGraphicsPath());
        path->addRoundRect(view, cornerRadius * effectiveScale);
        context->setFillColor(alpha(fillColor, level));
        context->drawGraphicsPath(path.get(), CDrawContext::kPathFilled);
    }
    // A negative selection or an empty slot draws nothing after the wash.
    KMPathContainer* picture = selected >= 0 ? optionDrawings[selected] : nullptr;
    if (!picture)
        return;
    const bool pressFade = fadeTimer.level > 0.1f;
    if (hasColor(drawColor)) {
        const CColor color = pressFade ? cb(drawColor, pressColor, fadeTimer.level) : drawColor;
        // Tinted only while off (value below 0.5) and not fading; when on, or fading, the drawing
        // uses its own colours.
        const int mode =
            !pressFade && getValue() < 0.5f ? KMPathContainer::kTinted : KMPathContainer::kOwnColours;
        picture->draw(context, rect, KMPathContainer::kAlignCentre, alpha(color, 0.5 + 0.5 * active), false,
                      mode, CRect(), 0, CPoint(), enabled ? 0 : 1.0f);
    } else {
        const CColor own = getValue() < 0.5f ? offColor : onColor;
        const CColor color = pressFade ? cb(own, pressColor, fadeTimer.level) : own;
        picture->draw(context, rect, KMPathContainer::kAlignCentre, color, false, colorMode, CRect(), 0,
                      CPoint(), active ? 0 : 0.8f);
    }
}
