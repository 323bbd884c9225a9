#pragma once
// Flat backgrounds: KMPanel fills its rectangle with one colour; KMInsidePanel is a rounded inset
// of one colour that follows the window on a rule of its own (below).

#include "kit/CBitmap.h"
#include "widgets/KMView.h"

class KMPanel : public KMView
{
public:
    KMPanel(const CRect& size, CColor colour, float scale);

    CView* newCopy() const override { return new KMPanel(*this); }
    float drawImage(CDrawContext* context) override;

protected:
    CColor colour;
};

// Rescaling: the rectangle follows the frame's width from the first draw on, each coordinate
// truncated to whole units, while the effective scale stays at the base scale, so the inset and
// the corner radius keep their first size. Nothing changes while the frame has its first size.
class KMInsidePanel : public KMView
{
public:
    // A referenceWidth of 0 takes the rectangle's width.
    KMInsidePanel(const CRect& size, float scale, CColor colour, int radius, int referenceWidth);

    CView* newCopy() const override { return new KMInsidePanel(*this); }
    float drawImage(CDrawContext* context) override;
    void checkSize() override;
    // The rounded fill, s/2 inside the rectangle on each side (s the effective scale).
    void drawPanel(CDrawContext* context);

    int getReferenceWidth() const { return referenceWidth; }

protected:
    int radius;
    CColor colour;
    int referenceWidth;
    // Not owned; drawn by subclasses only.
    CBitmap* icon = nullptr;
};
