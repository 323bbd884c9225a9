#pragma once
// The small push button beside a composite's number: a triangle pointing left or right (style 0)
// or a minus or plus sign (style 1). A click is the button's ordinary action; the wheel over it
// goes to `target`, the number, so that it steps exactly as the wheel over the number does.

#include "widgets/KMButton.h"

class KMControlArrow : public KMButton
{
public:
    // `direction`: -1 left (minus), 1 right (plus).
    KMControlArrow(const CRect& size, IControlListener* listener, long tag, float scale, int direction,
                   CColor color);

    CView* newCopy() const override { return new KMControlArrow(*this); }

    // Passed to the target unchanged; not handled without one.
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;
    float drawImage(CDrawContext* context) override;
    void drawArrow(CDrawContext* context);
    void drawPlusMinus(CDrawContext* context);

    // Not owned.
    CView* target = nullptr;
    int32 direction;
    int32 style = 0;

private:
    // The fill and frame colour: dimmed while inactive, lighter with the hover fade and the pointer.
    CColor shapeColor() const;
    void fillAndFrame(CDrawContext* context, const std::vector<CPoint>& outline);
};
