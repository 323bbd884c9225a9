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

#include "widgets/KMControl.h"
#include "widgets/KMRangeHandles.h"
#include "widgets/KMTipExt.h"

class KM_Help_View;

class KMRangeControl : public KMControl, public KMTipExt, public KMFontExt
{
public:
    // The help view is not kept: this control offers no right-click help.
    KMRangeControl(const CRect& size, IControlListener* listener, long tag, float scale, CColor handleColour,
                   KMTipMan* tips, KM_Help_View* help);
    KMRangeControl(const KMRangeControl& other);

    CView* newCopy() const override { return new KMRangeControl(*this); }
    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;
    // Store into the lower and upper handle as given, unclamped.
    void setMin(float v) override;
    void setMax(float v) override;
    void increment() override;
    void decrement() override;
    void setCanSee(bool visible) override;
    float drawImage(CDrawContext* context) override;
    void setupFont() override { KMFontExt::setupFont(); }

    // Clamped to 0..1; the listener is not told.
    void setRangeMin(float v);
    void setRangeMax(float v);
    float getRangeMin() const { return handles.lowerValue; }
    float getRangeMax() const { return handles.upperValue; }
    void setPos(float position);
    float getPos() const { return position; }
    void setOverMin(bool over);
    void setOverMax(bool over);
    bool isOverMin() const { return handles.overMin; }
    bool isOverMax() const { return handles.overMax; }
    bool isDragging() const { return dragging; }

private:
    float pointerAt(const CPoint& where) const;
    void redraw();
    void endDrag();
    void stepHandle(double by);
    void reportTip();

    KMRangeHandles handles;
    float position = 0;
    bool enabledAtPress = false;
    CColor handleColour;
    CColor backColour;
};
