#pragma once
// An invisible view over a composite's number area that hands every mouse and wheel event to its
// target, so the whole area behaves as the number. A control target gets the point unchanged; a
// container target gets it moved by the top-left corner of the router's parent. Without a target
// mouse events count as handled and the wheel as not; while the router's mouse is disabled
// nothing is handled.

#include "widgets/KMView.h"

class KMControl;
class KMContainer;

class KMMouseEventRouter : public KMView
{
public:
    KMMouseEventRouter(const CRect& size, float scale);

    CView* newCopy() const override { return new KMMouseEventRouter(*this); }
    void setTarget(CView* control) { targetControl = control; }
    void setTarget(KMContainer* container);

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;
    float drawImage(CDrawContext*) override { return 0; }

private:
    using Handler = CMouseEventResult (CView::*)(CPoint&, const CButtonState&);
    CMouseEventResult route(Handler handler, CPoint& where, const CButtonState& buttons);

    // Not owned.
    CView* targetControl = nullptr;
    CView* targetContainer = nullptr;
};
