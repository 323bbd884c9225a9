#pragma once
// A square power button with a round lamp and the power stroke, beside a text label; lit while
// the value is above 0.5 and the button is enabled.
//
// The button (`markSize` design units a side) sits at the view's left edge, centred down: a
// raised bevel, a rounded face in the lamp's outer colour with a sunken bevel inside, and on it
// the lamp, shaded in rings as the LED's (one fill in the outer colour when too small for a
// ring), crossed by the vertical power stroke. Lit, the bevel glows. The label starts where the
// button ends.

#include "widgets/KMButton.h"

class KMPowerButtonAndText : public KMButtonAndText
{
public:
    // The font size is cut to a whole number; the last argument is not used.
    KMPowerButtonAndText(const CRect& rect, IControlListener* listener, long tag, const char* text,
                         float scale, CColor fontColor, int markSize, float fontSize, int textOffsetX,
                         int textShift, int unused);

    CView* newCopy() const override { return new KMPowerButtonAndText(*this); }
    float drawImage(CDrawContext* context) override;

    int32 markSize;
};
