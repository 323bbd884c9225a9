#pragma once
// The bevelled check box with a tick: KMCheckBox on its own, KMCheckBoxAndText beside a label.
//
// Both toggle as a plain KMButton does. The box is a square sunk into the view by a dark upper
// and a light lower bevel, filled with the box colour as a slightly rounded square; when the
// value is above 0.5 a tick is stroked through it.
//
// KMCheckBox: the box (`boxSize` design units a side) sits one unit in from the view's left edge,
// centred down. Disabled, the box colour is greyed halfway and the tick greyed halfway at half
// alpha.
//
// KMCheckBoxAndText: the box (`markSize` a side) sits `boxOffsetX` in from the left edge and the
// label starts right of it. While the press fade runs the whole view is washed in the press
// colour at the fade's level. Inactive, the tick is blended 40 % toward the box colour. It draws
// no hover overlay. A press also refreshes the tooltip, unless the listener may close the
// button (`listenerMayClose`), which then is left alone once the listener has run.

#include "widgets/KMButton.h"

class KMCheckBox : public KMButton
{
public:
    KMCheckBox(const CRect& rect, IControlListener* listener, long tag, float scale, CColor boxColor,
               float boxSize, KMTipMan* tipManager, const char* tipTitle, const char* onText,
               const char* offText);

    CView* newCopy() const override { return new KMCheckBox(*this); }
    float drawImage(CDrawContext* context) override;

    double boxSize;
    CColor boxColor;
};

class KMCheckBoxAndText : public KMButtonAndText
{
public:
    // The font size is cut to a whole number, `boxOffsetX` cut to a whole number becomes the text
    // shift; the last argument is not used.
    KMCheckBoxAndText(const CRect& rect, IControlListener* listener, long tag, const char* text, float scale,
                      CColor fontColor, CColor boxColor, float markSize, float fontSize, float boxOffsetX,
                      int textOffsetX, KMTipMan* tipManager, const char* tipTitle, const char* onText,
                      const char* offText, int unused);

    CView* newCopy() const override { return new KMCheckBoxAndText(*this); }
    // The x offset at which the label starts: right of the box.
    float drawImage(CDrawContext* context) override;
    void drawOverlay(CDrawContext*) override {}
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;

    int32 markSize;
    float boxOffsetX;
    CColor boxColor;
    CColor tickColor{212, 176, 92, 255};
};
