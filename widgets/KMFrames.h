#pragma once
// Dark component frames with gradient header and footer bands, and the empty keyboard container.
//
// ComponentFrame also lays out what goes inside it: its pads (design pixels) mark off a header
// band, a footer band and the sunken inner panel between them, and a display fits inside that
// panel. Every layout operation answers in the view's coordinates at its current scale.

#include "widgets/KMContainer.h"
#include "widgets/KMMixins.h"
#include "widgets/KMView.h"

class BasicFrame : public KMView
{
public:
    BasicFrame(const CRect& rect, float scale);
    CView* newCopy() const override { return new BasicFrame(*this); }
    float drawImage(CDrawContext* context) override;
};

class ComponentFrame : public KMView, public KMViewExt
{
public:
    ComponentFrame(const CRect& rect, bool displayGloss, float scale, int topPad, int leftPad, int rightPad,
                   int bottomPad, int innerRadius);
    ComponentFrame(const ComponentFrame& other);
    CView* newCopy() const override { return new ComponentFrame(*this); }

    // The pads at the current scale.
    float getTopPad() const;
    float getLeftPad() const;
    float getRightPad() const;
    float getBottomPad() const;
    float getInsidePanelWidth() const;
    float getInsidePanelHeight() const;
    // The sunken panel between the pads.
    CRect getInsidePanelSize() const;
    // The display inside the panel, and the slightly larger panel behind it.
    CRect getDisplaySize() const;
    CRect getDisplayPanelSize() const;
    // r at the frame's left edge, centred down the header band (footer band); a rectangle taller
    // than the band sticks out above and below it.
    CRect centerOnTop(CRect r) const;
    CRect centerOnBottom(CRect r) const;

    float drawImage(CDrawContext* context) override;

    int topPad;
    int leftPad;
    int rightPad;
    int bottomPad;
    // Unscaled pixels.
    int innerRadius;
    bool displayGloss;
};

// An empty container to place keyboard parts in.
class KMKeyboard : public KMContainer
{
public:
    KMKeyboard(const CRect& rect, float scale, IControlListener* listener, KMTipMan* tipManager);
    CView* newCopy() const override { return new KMKeyboard(*this); }
};
