#pragma once
// Plain decorative views for device-like panels: a horizontal rule, display glass, a header bar
// and a test pattern.

#include "widgets/KMView.h"

// A horizontal line across the middle of the view, `width` in from each end.
class KMLine : public KMView
{
public:
    // `width` is in design pixels: both the inset and the line width.
    KMLine(const CRect& rect, CColor color, float width, float scale);
    CView* newCopy() const override { return new KMLine(*this); }
    float drawImage(CDrawContext* context) override;

    CColor color;
    float width;
};

// A faint top-down gloss, the glass of a display.
class KMBasicLCD : public KMView
{
public:
    KMBasicLCD(const CRect& rect, float scale);
    CView* newCopy() const override { return new KMBasicLCD(*this); }
    float drawImage(CDrawContext* context) override;
};

// Display glass laid over another view: the mouse events reach `target`, when there is one, and
// are always answered handled.
class KMLCD : public KMView
{
public:
    // `target` is not owned and may be null.
    KMLCD(const CRect& rect, CView* target);
    ~KMLCD() override;
    CView* newCopy() const override { return new KMLCD(*this); }
    float drawImage(CDrawContext* context) override;

    void setTarget(CView* newTarget) { target = newTarget; }
    CView* getTarget() const { return target; }

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;

private:
    CView* target;
};

// A dark header bar in three gradient bands.
class KMHeader : public KMView
{
public:
    explicit KMHeader(const CRect& rect);
    CView* newCopy() const override { return new KMHeader(*this); }
    float drawImage(CDrawContext* context) override;
};

// A grey box with red diagonals, for checking placement by eye.
class KMDrawTest : public CView
{
public:
    explicit KMDrawTest(const CRect& rect);
    void draw(CDrawContext* context) override;
};
