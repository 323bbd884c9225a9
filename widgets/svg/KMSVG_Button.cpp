/*
 * Draws a button's face from a catalogue drawing. drawView applies the face's opacity around
 * drawFace. drawFace washes the view, takes the drawing's box from faceRect, draws by one of three
 * colour paths and ends with drawSticker. faceRect and pressDivisor are protected so derived
 * buttons size their drawings alike.
 */
#include "widgets/svg/KMSVG_Button.h"

namespace {

constexpr double kFaceShare = 0.8;
constexpr double kHoverGrowth = 0.01;

// kTransparentCColor stands for no colour, so each colour test compares against it.
bool hasColor(const CColor& c)
{
    return c != kTransparentCColor;
}

}  // namespace

KMSVG_Button::KMSVG_Button(const CRect& rect, IControlListener* listener, long controlTag,
                           KMPathContainer* picture, CColor color, float scale, KMTipMan* manager,
                           const char* tipTitle, const char* tipOnText, const char* tipOffText, float icon)
    : KMButton(rect, listener, controlTag, nullptr, tipTitle, scale, manager, tipOnText, tipOffText)
{
    drawing = picture;
    iconScale = icon;
    owner = this;
    drawColor = color;
    offColor = kTransparentCColor;
    onColor = kTransparentCColor;
    fillColor = kTransparentCColor;
    fadeTimer.holdTime = 20;
    fadeTimer.period = 20;
    fadeOnPress = false;
    setOverlayRect(0.7, 0.2, 0, 0.2, 0.0);
    cornerRadius = 2;
}

KMSVG_Button::KMSVG_Button(const KMSVG_Button& other) : KMButton(other), KMSVG_Common(other)
{
    // The copied owner still names the source, whose view the setters would redraw; tileLayer and
    // drawingAlpha would otherwise take their default values.
    owner = this;
    copyCut(tileLayer, other.tileLayer);
    drawingAlpha = other.drawingAlpha;
}

KMSVG_Button::~KMSVG_Button()
{
    drawing = nullptr;
}

double KMSVG_Button::pressDivisor() const
{
    // Example: a latch button at value 0 gets 80; one that is on, or not latching, gets 20.
    return getValue() > 0 || !latchButton ? 20 : 80;
}

CRect KMSVG_Button::faceRect(CDrawContext* context, CRect rect) const
{
    // Empty bounds skip the shaping, which would divide by zero. Example: icon scale 1 with
    // mouseOver 1 keeps 0.8 + 0.01 = 0.81 of the box, and press level 1 with divisor 20 scales
    // that by 1.05.
    if (fitMode == kFitAspect && drawing) {
        const CRect bounds = drawing->getBounds(context);
        if (bounds.getWidth() > 0 && bounds.getHeight() > 0)
            rect = getShapedRect(rect, bounds.getWidth() / bounds.getHeight(), kFitAspect);
    }
    rect = getSmallerRect(rect, scaleX, scaleY, kAnchorCentre);
    rect = getSmallerRect(rect, iconScale * kFaceShare + kHoverGrowth * mouseOver, -1, kAnchorCentre);
    if (pressLevel != 0)
        rect = getSmallerRect(rect, 1 + pressLevel / (pressDivisor() * iconScale), -1, kAnchorCentre);
    return rect;
}

void KMSVG_Button::drawView(CDrawContext* context, CRect rect)
{
    // Restored afterwards so later views keep the outer alpha; outer 0.5 and drawingAlpha 0.6 draw
    // the face at 0.3.
    const float outer = context->getGlobalAlpha();
    context->setGlobalAlpha(outer * drawingAlpha);
    drawFace(context, rect);
    context->setGlobalAlpha(outer);
}

void KMSVG_Button::drawFace(CDrawContext* context, CRect rect)
{
    const CRect face = faceRect(context, rect);
    if (hasColor(fillColor)) {
        // The wash covers the whole view, not the face: 0.2 when inactive and off, 1.0 when active
        // and on.
        context->setFillColor(alpha(fillColor, 0.2 + 0.3 * active + 0.5 * isOn()));
        context->drawRect(rect, kDrawFilled);
    }
    if (!drawing) {
        setDirty(false);
        return;
    }
    const bool pressFade = fadeTimer.level > 0.1f;
    if (hasColor(recolorColor)) {
        drawing->draw(context, face, KMPathContainer::kAlignCentre, recolorColor, false, colorMode, CRect(),
                      0, CPoint(), active ? 0 : 0.8f);
    } else if (hasColor(drawColor)) {
        // A layer id draws only that layer and returns early, still after drawSticker.
        if (tileLayer[0]) {
            drawing->drawLayer(context, face, tileLayer, KMPathContainer::kAlignCentre, drawColor, 1);
            drawSticker(context);
            return;
        }
        const CColor color = pressFade ? cb(drawColor, pressColor, fadeTimer.level) : drawColor;
        const int mode = isOn() || pressFade ? KMPathContainer::kOwnColours : KMPathContainer::kTinted;
        drawing->draw(context, face, KMPathContainer::kAlignCentre, alpha(color, 0.5 + 0.5 * active), false,
                      mode, CRect(), 0, CPoint(), enabled ? 0 : 1.0f);
    } else {
        if (tileLayer[0]) {
            drawing->drawLayer(context, face, tileLayer, KMPathContainer::kAlignCentre, kTransparentCColor,
                               1);
            drawSticker(context);
            return;
        }
        const CColor own = isOn() ? onColor : offColor;
        const CColor color = pressFade ? cb(own, pressColor, fadeTimer.level) : own;
        drawing->draw(context, face, KMPathContainer::kAlignCentre, color, false, colorMode, CRect(), 0,
                      CPoint(), active ? 0 : 0.8f);
    }
    drawSticker(context);
}
