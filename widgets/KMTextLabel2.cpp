/*
 * Copies and bounds the text at construction, creates its font once and resizes it with the scale,
 * and draws background, gloss and label only while the view can be seen.
 */
#include "widgets/KMTextLabel2.h"

#include <cstdio>

KMTextLabel2::KMTextLabel2(const CRect& rect, const char* labelText, int size, float scale)
    : KMView(rect, scale), fontSize(size)
{
    KMLabel::view = this;
    setMouseEnabled(false);
    std::snprintf(text, sizeof text, "%s", labelText ? labelText : "");
}

KMTextLabel2::KMTextLabel2(const KMTextLabel2& other)
    : KMView(other),
      align(other.align),
      fillBackground(other.fillBackground),
      glass(other.glass),
      backColor(other.backColor),
      fontSize(other.fontSize),
      fontColor(other.fontColor)
{
    // The KMLabel base points at this copy, not at the view it was copied from.
    KMLabel::view = this;
    std::snprintf(text, sizeof text, "%s", other.text);
}

void KMTextLabel2::setFontColor(const CColor& color)
{
    if (color == fontColor)
        return;
    fontColor = color;
    setDirty(true);
}

void KMTextLabel2::setupFont()
{
    if (!font)
        font = ObjectRef<CFontDesc>::adopt(new CFontDesc("Arial", 0, kNormalFace));
    // Sets only the size; drawImage() hands the font to drawLabel() itself.
    font->setSize(fontSize * effectiveScale);
}

float KMTextLabel2::drawImage(CDrawContext* context)
{
    if (canSee) {
        const CRect& r = getViewSize();
        if (fillBackground) {
            context->setFillColor(backColor);
            context->drawRect(r, kDrawFilled);
        }
        if (glass)
            drawGlass(context, r, effectiveScale, 0.05, -1, false, false);
        drawLabel(context, r, text, font.get(), alpha(fontColor, active ? 1.0 : 0.5), align, kGlowAuto, false,
                  false);
    }
    // Cleared whether or not anything was drawn, so a hidden label stops asking for draws.
    setDirty(false);
    return 0;
}
