#pragma once
// A round LED lamp beside a text label, lit while the value is above 0.5.
//
// Styles: 0 green, 2 orange, any other white in both states. The lamp (`markSize` design units
// across) sits one pixel in from the left, centred down; a dark upper-left and light lower-right
// arc bevel it, a lit lamp glows around its rim, and its body is shaded from the outer colour at
// the rim to the inner colour at the centre in rings one pixel apart. A lamp too small for one
// ring is filled once with the outer colour. The label starts where the lamp ends.

#include "widgets/KMButton.h"

class KMLedButtonAndText : public KMButtonAndText
{
public:
    KMLedButtonAndText(const CRect& rect, IControlListener* listener, long tag, const char* text, float scale,
                       CColor fontColor, int markSize, int fontSize, int textOffsetX, int textShift,
                       int ledStyle);

    CView* newCopy() const override { return new KMLedButtonAndText(*this); }
    float drawImage(CDrawContext* context) override;

    // Fills the ellipse of `body` in `steps` rings from `outer` to `inner`, each one pixel inside
    // the last, each channel moving by (inner − outer) / steps in whole numbers; the inside left
    // after the last ring is filled once more in its colour. Without a step, one fill in `outer`.
    static void fillLamp(CDrawContext* context, CRect body, CColor outer, CColor inner, int steps);

    int32 markSize;
    int32 ledStyle;
};
