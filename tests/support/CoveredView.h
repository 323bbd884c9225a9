#pragma once
// A blue view to lay a page over: it counts every press, move and wheel that reaches it, so a test
// can show that nothing of what lies under a page shows through or reacts.

#include "kit/CDrawContext.h"
#include "kit/CView.h"

namespace qxtest {

struct CoveredView : CView
{
    static constexpr CColor kBlue{0, 0, 255, 255};

    explicit CoveredView(const CRect& r) : CView(r) {}
    void draw(CDrawContext* context) override
    {
        context->setFillColor(kBlue);
        context->drawRect(getViewSize(), kDrawFilled);
    }
    CMouseEventResult onMouseDown(CPoint&, const CButtonState&) override
    {
        ++events;
        return kMouseEventHandled;
    }
    CMouseEventResult onMouseMoved(CPoint&, const CButtonState&) override
    {
        ++events;
        return kMouseEventHandled;
    }
    bool onWheel(const CPoint&, const CMouseWheelAxis&, const float&, const CButtonState&) override
    {
        ++events;
        return true;
    }
    int events = 0;
};

}  // namespace qxtest
