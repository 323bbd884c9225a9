/*
 * Draws an inset panel with a caption. drawImage paints the panel, then calls drawLabel, which
 * renders the caption over a three-step shade into an offscreen bitmap the size of the view.
 * drawLabel also records the text's measured width and resizes the mouseable area. drawImage then
 * composites that bitmap, centred down at the left, and places the icon after the text plus gap.
 * The text is stored once, by the constructor, in a fixed buffer; the copy constructor copies it
 * byte for byte and leaves the image to be rendered at the copy's first draw.
 */
#include "widgets/KMInsidePanelWithLabel.h"

#include <cmath>
#include <cstring>

namespace {

// Black at alpha 18. The inner part of the shade is covered by all three fills, so it ends up
// darker than the edge.
constexpr CColor kShade{0, 0, 0, 18};

}  // namespace

KMInsidePanelWithLabel::KMInsidePanelWithLabel(const CRect& rect, float scale, CColor panelColour,
                                               int cornerRadius, int widthReference, const char* label,
                                               int index, CColor colourOfLabel)
    : KMInsidePanel(rect, scale, panelColour, cornerRadius, widthReference),
      fontIndex(index),
      labelColour(colourOfLabel)
{
    // strncat appends at most kMaxLabel characters plus a terminator into the zeroed kMaxLabel + 1
    // byte buffer. A longer label is therefore cut at 50 characters and still terminated.
    if (label)
        std::strncat(labelText, label, kMaxLabel);
}

KMInsidePanelWithLabel::KMInsidePanelWithLabel(const KMInsidePanelWithLabel& other)
    : KMInsidePanel(other),
      extraWidth(other.extraWidth),
      gap(other.gap),
      fontIndex(other.fontIndex),
      labelColour(other.labelColour),
      textWidth(other.textWidth)
{
    // Copies the whole buffer, terminator included. labelImage stays empty, so the copy makes its
    // image at its first drawImage.
    std::memcpy(labelText, other.labelText, sizeof labelText);
}

CFontDesc* KMInsidePanelWithLabel::getLabelFont() const
{
    // Indexed by fontIndex − 1: index 1 gives kNormalFontVeryBig, 3 kNormalFont and 6
    // kNormalFontVerySmall.
    static const CFontRef kByIndex[] = {kNormalFontVeryBig, kNormalFontBig,     kNormalFont,
                                        kNormalFontSmall,   kNormalFontSmaller, kNormalFontVerySmall};
    // Keeps every read inside the six entries. 0, a negative index or anything above 6 falls back
    // to kNormalFont.
    if (fontIndex < 1 || fontIndex > 6)
        return kNormalFont;
    return kByIndex[fontIndex - 1];
}

float KMInsidePanelWithLabel::drawImage(CDrawContext* context)
{
    drawPanel(context);
    // The caption is rendered again at every draw, so the grey colour follows the enabled state at
    // the next draw.
    drawLabel();
    const CRect v = getViewSize();
    if (labelImage) {
        const CCoord h = labelImage->getHeight();
        // Centring is truncated to a whole coordinate. A view 21 high with an image 20 high gives
        // top = v.top + trunc(0.5) = v.top.
        const CCoord top = v.top + std::trunc((v.getHeight() - h) / 2);
        labelImage->draw(context, CRect(v.left, top, v.left + labelImage->getWidth(), top + h));
    }
    if (icon) {
        // The icon starts after the measured caption width plus gap. It takes the panel's
        // reference width and the full view height.
        const CCoord left = v.left + gap + textWidth;
        icon->draw(context, CRect(left, v.top, left + getReferenceWidth(), v.bottom));
    }
    setDirty(false);
    return 0;
}

void KMInsidePanelWithLabel::drawLabel()
{
    labelImage = {};
    CFontDesc* font = getLabelFont();
    // One line of text is the font size plus 1, truncated; a 12-point font gives 13.
    const CCoord lineHeight = std::trunc(font->getSize() + 1);
    const CCoord w = getWidth();
    const CCoord h = getHeight();
    const auto offscreen = ObjectRef<COffscreenContext>::adopt(createOffscreen(w, h));
    // A view without width or height gives no offscreen. The caption then stays absent, because
    // labelImage was already cleared above.
    if (!offscreen)
        return;
    offscreen->beginDraw();
    offscreen->setDrawMode(kAntiAliasing);
    offscreen->setFont(font);
    textWidth = static_cast<int>(offscreen->getStringWidth(labelText));

    // A soft shade behind the text: three fills, each a pixel further in.
    offscreen->setFillColor(kShade);
    offscreen->setFrameColor(kTransparentCColor);
    // Each pass insets the rectangle by 1 on every side. With textWidth 40 and line height 13, the
    // fills are 40×13, 38×11 and 36×9.
    CRect shade(0, 0, textWidth, lineHeight);
    for (int i = 0; i < 3; ++i) {
        offscreen->drawRect(shade, kDrawFilled);
        shade.inset(1, 1);
    }
    offscreen->setFontColor(enabled ? labelColour : kGreyCColor);
    // The text box sits one pixel above the shade.
    offscreen->drawString(labelText, CRect(0, -1, textWidth, lineHeight - 1), kLeftText, true);
    offscreen->endDraw();
    labelImage = ObjectRef<CBitmap>(offscreen->getBitmap());

    const CRect v = getViewSize();
    const CCoord iconWidth = icon ? icon->getWidth() : 0;
    // The mouse reach is extraWidth + textWidth + gap + icon width from the left edge. With 0, 40,
    // 4 and a 16-wide icon, that is 60 pixels.
    setMouseableArea(CRect(v.left, v.top, v.left + extraWidth + textWidth + gap + iconWidth, v.bottom));
}
