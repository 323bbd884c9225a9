#pragma once
// A vertical two-handle range: the lower and upper limit as fractions 0..1 of its height, 0 at
// the bottom, shown as a bar up from the bottom edge to the lower handle and a bar down from the
// top edge to the upper one. The position is stored, not drawn.
//
// The pointer selects and drags the handles as KMRangeBase says, whether or not the control can
// be seen.

#include "widgets/KMRangeBase.h"

class KMVertRangeControl : public KMRangeBase
{
public:
    KMVertRangeControl(const CRect& size, IControlListener* listener, long tag, float scale, CColor colour,
                       KMTipMan* tips, const char* onText, const char* offText, const char* unit);
    KMVertRangeControl(const KMVertRangeControl& other);

    CView* newCopy() const override { return new KMVertRangeControl(*this); }
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    float drawImage(CDrawContext* context) override;

    void setMaxBarColor(CColor colour);
    // The pointer's distance from the top edge as a fraction of the height.
    float getDeltaY(CPoint& where) const;

private:
    float pointerAt(const CPoint& where) const override;

    CColor minBarColour;
    CColor maxBarColour;
    CColor minHoverColour;
    CColor lineColour;
};
