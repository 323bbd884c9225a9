#pragma once
// A vertical fader: a handle that travels along the height over a centre slot, with optional tick
// marks and an optional read-out (value × 4 + 1, one decimal).
//
// Dragging is relative: the pointer's vertical travel since the start of the drag segment moves
// the value by travel / height (a sixth of that with Shift held), clamped to 0..1, wherever the
// press was. Each drag starts from the value at the press. With a precision of P bits the value
// only follows the drag when it crosses a step of 1 / (2^P − 1), and the listener hears each such
// change; with P = 0 it follows every move. Pressing or releasing Shift during a drag starts a new
// segment at the pointer and sets the value to the drag's unrounded value. A double click resets
// the default value (the one the slider was built with) before dragging on.
//
// A right click released where it was pressed hands the slider to the help view, which ends the
// press like any release. The edit bracket encloses each press.

#include "widgets/KMControl.h"
#include "widgets/KMTipExt.h"

class KM_Help_View;

class KMVertSlider : public KMControl, public KMTipExt, public KMFontExt
{
public:
    // The bool is accepted for old callers and not used.
    KMVertSlider(const CRect& size, IControlListener* listener, long tag, float handleSize, bool unused,
                 float value, KMTipMan* tips, const char* title, float scale, KM_Help_View* help);
    KMVertSlider(const KMVertSlider& other);

    CView* newCopy() const override { return new KMVertSlider(*this); }
    bool attached(CView* parent) override;
    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
    void setupFont() override { KMFontExt::setupFont(); }
    float drawImage(CDrawContext* context) override;

    // Each redraws only on a change.
    void setDrawGrid(bool grid);
    void setDrawValue(bool show);
    void setBackColor(CColor colour);
    void setDragging(bool drag);
    // Colours the handle green while f > 0.5; the next press clears it.
    void setCalibrate(float f);
    bool isCalibrating() const { return calibrate; }
    bool isDragging() const { return dragging; }
    bool isFine() const { return fine; }
    float getDragValue() const { return dragValue; }

private:
    void hover(const CPoint& where, const CButtonState& buttons);
    void switchFineMode(const CPoint& where);
    void drag(const CPoint& where);
    void endPress();
    void drawGridLines(CDrawContext* context, const CRect& r) const;
    void drawHandle(CDrawContext* context, const CRect& r) const;

    bool calibrate = false;
    bool fine = false;
    float handleSize;
    float dragValue = 0;
    float startValue = 0;
    bool drawGrid = false;
    bool drawValue = false;
    CPoint anchor;
    CColor backColour{0, 0, 0, 255};
    CPoint pressPoint;
    // The help view given at construction, kept when the frame has none.
    KM_Help_View* givenHelp;
};
