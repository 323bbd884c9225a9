#pragma once
// The product logo at the left of the device area (tag 'logo'): the word QUEXO in drawn strokes.
//
// A click opens the about box: a press and release without moving tells the listener. Pressing and
// moving drags the window instead (the frame's moveWindow: 1 starts, 0 follows the pointer,
// 2 ends); such a release tells nobody. In a plug-in the host owns the window and a drag moves
// nothing. Main thread only.

#include "artwork/SVGSupport.h"
#include "widgets/KMControl.h"

class QX_Logo : public KMControl, public SVGSupport
{
public:
    QX_Logo(const CRect& size, IControlListener* owner, long controlTag, float uiScale);

    CView* newCopy() const override { return new QX_Logo(*this); }
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    float drawImage(CDrawContext* context) override;

    bool isDragging() const { return dragging; }

private:
    bool dragging = false;
    bool pressed = false;
    CPoint pressPoint;
};
