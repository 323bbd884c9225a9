#pragma once
// A horizontal two-handle range: the lower and upper limit as fractions 0..1 of its width, with a
// red marker and a voltage read-out ("%.2fV" of position × 3.3) for a live input position.
//
// Moving the pointer selects the nearer handle (see KMRangeHandles); a press opens the edit
// bracket and drags the selected handle, keeping its distance from the pointer. After every drag
// step the control's value says which handle moved (0 lower, 1 upper) and the listener is told,
// also when the clamped handle stayed where it was; the listener reads getRangeMin() or
// getRangeMax(). The wheel moves the selected handle (the upper one when none is) by 1 / 2^bits of
// the precision; with 0 bits it is not consumed.
//
// While it cannot be seen the control ignores the mouse. A drag ends, closing the bracket, at
// every release, and also as soon as the control is hidden or disabled: nothing more is sent.
//
// The tip part reads the selected handle on a 0-5 V scale, under "VOLTAGE MIN" or "VOLTAGE MAX".

#include "widgets/KMRangeBase.h"

class KM_Help_View;

class KMRangeControl : public KMRangeBase, public KMFontExt
{
public:
    // The help view is not kept: this control offers no right-click help.
    KMRangeControl(const CRect& size, IControlListener* listener, long tag, float scale, CColor handleColour,
                   KMTipMan* tips, KM_Help_View* help);
    KMRangeControl(const KMRangeControl& other);

    CView* newCopy() const override { return new KMRangeControl(*this); }
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
    void increment() override;
    void decrement() override;
    float drawImage(CDrawContext* context) override;
    void setupFont() override { KMFontExt::setupFont(); }

private:
    float pointerAt(const CPoint& where) const override;
    void redraw() override;
    void endDrag() override;
    float tipValue(float handle) const override;
    void stepHandle(double by);

    CColor handleColour;
    CColor backColour;
};
