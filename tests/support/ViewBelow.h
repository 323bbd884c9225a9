#pragma once
// A blue view to lay under a page: it counts every mouse event that reaches it, so a test can
// tell that nothing under the page shows through or takes a click.

#include "kit/CDrawContext.h"
#include "kit/CView.h"

namespace qxtest {

struct ViewBelow : CView
{
    static constexpr CColor kColour{0, 0, 255, 255};

    explicit ViewBelow(const CRect& r) : CView(r) {}
    void draw(CDrawContext* context) override
    {
        context->setFillColor(kColour);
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
