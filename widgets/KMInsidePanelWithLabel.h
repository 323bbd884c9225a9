#pragma once
// An inset panel with a caption at its left: the text over a soft shade, rendered into an image
// at every draw, and an optional icon after it. The mouse reaches only the caption (and icon).
//
// The caption is grey while the view is disabled. Font index 1 to 6 picks the kit's normal fonts
// from very big to very small; any other index the normal font. When no image can be made (a
// view without width or height) the panel shows no caption.

#include "kit/ObjectRef.h"
#include "widgets/KMPanel.h"

class KMInsidePanelWithLabel : public KMInsidePanel
{
public:
    static constexpr std::size_t kMaxLabel = 50;

    // The label is copied up to kMaxLabel characters; null leaves it empty.
    KMInsidePanelWithLabel(const CRect& rect, float scale, CColor panelColour, int radius, int referenceWidth,
                           const char* label, int fontIndex, CColor labelColour);
    // Everything but the caption image, which the copy renders itself.
    KMInsidePanelWithLabel(const KMInsidePanelWithLabel& other);

    CView* newCopy() const override { return new KMInsidePanelWithLabel(*this); }
    float drawImage(CDrawContext* context) override;

    // Renders the caption into its image and sizes the mouseable area to it.
    void drawLabel();

    const char* getLabel() const { return labelText; }
    CFontDesc* getLabelFont() const;
    const CBitmap* getLabelImage() const { return labelImage.get(); }
    int getTextWidth() const { return textWidth; }

    // Room before the caption and after it, in pixels.
    int extraWidth = 0;
    int gap = 4;

private:
    ObjectRef<CBitmap> labelImage;
    char labelText[kMaxLabel + 1] = {};
    int fontIndex;
    CColor labelColour;
    int textWidth = 0;
};
