/*
 * Each mouse handler passes a CView member pointer to route(), so all five events follow one rule.
 * A container target is tried before a control target, and the point is moved only for the
 * container. The wheel has its own path with the same target order but no move.
 */
#include "widgets/KMMouseEventRouter.h"

#include "widgets/KMContainer.h"

KMMouseEventRouter::KMMouseEventRouter(const CRect& size, float scale) : KMView(size, scale)
{}

void KMMouseEventRouter::setTarget(KMContainer* container)
{
    targetContainer = container;
}

CMouseEventResult KMMouseEventRouter::route(Handler handler, CPoint& where, const CButtonState& buttons)
{
    if (!getMouseEnabled())
        return kMouseEventNotHandled;
    // A container target takes precedence over a control target. Its point is shifted by the
    // parent's top-left corner: a point (10,5) under a parent at (100,40) reaches the container as
    // (110,45).
    if (targetContainer) {
        CPoint moved = where;
        if (const CView* parent = getParentView())
            moved.offset(parent->getViewSize().left, parent->getViewSize().top);
        return (targetContainer->*handler)(moved, buttons);
    }
    // The control target gets the caller's point unchanged.
    if (targetControl)
        return (targetControl->*handler)(where, buttons);
    return kMouseEventHandled;
}

CMouseEventResult KMMouseEventRouter::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    return route(&CView::onMouseDown, where, buttons);
}

CMouseEventResult KMMouseEventRouter::onMouseUp(CPoint& where, const CButtonState& buttons)
{
    return route(&CView::onMouseUp, where, buttons);
}

CMouseEventResult KMMouseEventRouter::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    return route(&CView::onMouseMoved, where, buttons);
}

CMouseEventResult KMMouseEventRouter::onMouseEntered(CPoint& where, const CButtonState& buttons)
{
    return route(&CView::onMouseEntered, where, buttons);
}

CMouseEventResult KMMouseEventRouter::onMouseExited(CPoint& where, const CButtonState& buttons)
{
    return route(&CView::onMouseExited, where, buttons);
}

bool KMMouseEventRouter::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                                 const CButtonState& buttons)
{
    if (!getMouseEnabled())
        return false;
    // The wheel goes to either target with the point unchanged, even for a container, unlike
    // route().
    if (targetContainer)
        return targetContainer->onWheel(where, axis, distance, buttons);
    if (targetControl)
        return targetControl->onWheel(where, axis, distance, buttons);
    return false;
}
