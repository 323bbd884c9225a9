/*
 * Draws the drawing-and-label buttons. prepareFace draws the hover frame, builds the drawing and
 * works out its box and icon rectangle. Each class's drawImage then draws the drawing in its own
 * colours, and placeLabel moves the label right of the box. prepareFace returns false without a
 * drawing, so drawImage then skips both the drawing and placeLabel.
 */
#include "widgets/svg/KMSVG_ButtonAndText.h"

#include <cmath>

namespace {

constexpr int kFontSize = 12;
constexpr int kTextOffset = 4;
constexpr double kFaceShare = 0.8;
constexpr CColor kOptionOn(0, 255, 0, 255);
constexpr CColor kOptionOff(127, 127, 127, 255);

bool hasColor(const CColor& c)
{
    return c != kTransparentCColor;
}

}  // namespace

KMSVG_ButtonAndText::KMSVG_ButtonAndText(const CRect& rect, IControlListener* listener, long controlTag,
                                         const char* label, KMPathContainer* picture, CColor color,
                                         float scale, KMTipMan* manager, const char* tipTitle,
                                         const char* tipOnText, const char* tipOffText, float icon)
    : KMButtonAndText(rect, listener, controlTag, label, scale, kWhiteCColor, kFontSize, kTextOffset, 0,
                      false, false, manager, tipTitle, tipOnText, tipOffText)
{
    drawing = picture;
    fitMode = kFitAspect;
    iconScale = icon;
    owner = this;
    drawColor = color;
    // owner is set first so this redraw reaches the widget.
    redrawOwner();
}

KMSVG_ButtonAndText::KMSVG_ButtonAndText(const KMSVG_ButtonAndText& other)
    : KMButtonAndText(other), KMSVG_Common(other)
{
    owner = this;
}

KMSVG_ButtonAndText::~KMSVG_ButtonAndText()
{
    drawing = nullptr;
}

bool KMSVG_ButtonAndText::prepareFace(CDrawContext* context, Face& face)
{
    const double s = effectiveScale;
    const CRect& view = getViewSize();
    // Drawn first, so the drawing and label lie over the frame; it is drawn even while resizing.
    if (drawFrame)
        makeHoverButton(context, view, 1.0, cornerRadius * s, kTransparentCColor, 1.0, glassLevel, false,
                        resizing);
    if (!drawing) {
        textOffsetX = static_cast<int32>(2 * s);
        return false;
    }
    drawing->build(context);
    const CRect bounds = drawing->getBounds(context);
    // Empty bounds keep the whole view, avoiding a division by zero.
    const bool shaped = bounds.getWidth() > 0 && bounds.getHeight() > 0;
    face.box = shaped ? getShapedRect(view, bounds.getWidth() / bounds.getHeight(), fitMode) : view;
    double share = iconScale * kFaceShare;
    // Unlike KMSVG_Button, the enlargement is not divided by iconScale: icon scale 1.25 with press
    // level 1 and divisor 20 gives 1.0 × 1.05 = 1.05 of the box.
    if (pressLevel != 0) {
        const double d = getValue() > 0 || !latchButton ? 20 : 80;
        share *= 1 + pressLevel / d;
    }
    face.icon = getSmallerRect(face.box, share, -1, kAnchorCentre);
    return true;
}

void KMSVG_ButtonAndText::placeLabel(const Face& face)
{
    const double s = effectiveScale;
    // Example: a 30-unit box at scale 1.5 gives 30 / 1.5 + 1.5 = 21.5, truncated to 21.
    textOffsetX = static_cast<int32>(face.box.getWidth() / s + s);
}

float KMSVG_ButtonAndText::drawImage(CDrawContext* context)
{
    Face face;
    if (!prepareFace(context, face))
        return 0;
    // While resizing only the drawing is skipped; placeLabel below still runs so the label keeps
    // its place.
    if (!resizing) {
        CColor color = kTransparentCColor;
        int mode = KMPathContainer::kOwnColours;
        float dim = enabled ? 0 : 1.0f;
        // Defaults are the drawing's own colours, fully dimmed when disabled; the recolour branch
        // instead dims by activity.
        if (hasColor(recolorColor)) {
            color = recolorColor;
            mode = colorMode;
            dim = active ? 0 : 0.8f;
        } else if (hasColor(drawColor)) {
            color = drawColor;
            mode = colorMode;
        }
        drawing->draw(context, face.icon, KMPathContainer::kAlignCentre, color, false, mode, CRect(), 0,
                      CPoint(), dim);
    }
    placeLabel(face);
    return 0;
}

KMSVG_OptionCheckBox::KMSVG_OptionCheckBox(const CRect& rect, IControlListener* listener, long controlTag,
                                           const char* label, KMPathContainer* picture, float scale,
                                           KMTipMan* manager, const char* tipTitle, const char* tipOnText,
                                           const char* tipOffText, float icon)
    : KMSVG_ButtonAndText(rect, listener, controlTag, label, picture, kTransparentCColor, scale, manager,
                          tipTitle, tipOnText, tipOffText, icon)
{
    recolorColor = kTransparentCColor;
    setOnOffColor(kOptionOn, kOptionOff);
    setColorMode(KMPathContainer::kOneColour);
    setFitMode(kFitAspect);
}

float KMSVG_OptionCheckBox::drawImage(CDrawContext* context)
{
    Face face;
    if (!prepareFace(context, face))
        return 0;
    if (!resizing) {
        CColor color = isOn() ? onColor : offColor;
        // Any positive fade level takes this branch, not only levels above 0.1 as in the other
        // buttons.
        if (fadeTimer.level > 0)
            color = cb(color, kWhiteCColor, 1.0);
        // The layer path ignores colorMode and passes no dimming while inactive.
        if (layerId[0])
            drawing->drawLayer(context, face.icon, layerId, KMPathContainer::kAlignCentre, color, 1);
        else
            drawing->draw(context, face.icon, KMPathContainer::kAlignCentre, color, false, colorMode, CRect(),
                          0, CPoint(), active ? 0 : 0.8f);
    }
    placeLabel(face);
    return 0;
}
