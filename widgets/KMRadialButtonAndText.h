#pragma once
// A radio button: a ring with a dot beside a text label.
//
// A left press on a radio button that is off turns it on and tells the listener; one that is on
// ignores presses (the owner turns the others off). A right press hands the button to the
// editor's help view when there is one. With `pushButton` set the press flashes; a push button
// without `latchButton` keeps its value.
//
// The ring (`markSize` design units across) sits at the left, centred down the view's top-left
// square; the label starts `markSize` + 6 units in. The dot inside grows with the value and shows
// faintly under the pointer; disabled, ring and dot are grey. No hover overlay is drawn.
//
// With `listenerMayClose` nothing of the button is touched once the listener has run.

#include "widgets/KMButton.h"

class KMRadialButtonAndText : public KMButtonAndText
{
public:
    KMRadialButtonAndText(const CRect& rect, IControlListener* listener, long tag, const char* text,
                          float scale, KMTipMan* tipManager, CColor fontColor, int markSize, int fontSize,
                          int textOffsetX, int textShift);

    CView* newCopy() const override { return new KMRadialButtonAndText(*this); }
    float drawImage(CDrawContext* context) override;
    void drawOverlay(CDrawContext*) override {}
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;

    int32 markSize;
};
