/*
 * Implements the base view: setters that invalidate around their change, the per-thread
 * bookkeeping behind markDrawnIncomplete() and DrawingScope, frame attach and removal, and default
 * handlers that decline every event. Invalidation climbs through the parent's invalidChildRect(),
 * and does nothing for a view that has no parent or is hidden.
 */
#include "kit/CView.h"

#include "kit/CFrame.h"
#include "kit/CViewContainer.h"

#include <algorithm>

namespace {

// Drawing happens on one thread per frame; each thread keeps its own account.
thread_local CView* drawnView = nullptr;
// Whether the view of the innermost DrawingScope reported an incomplete drawing; each scope starts
// it false and restores the outer value when it ends.
thread_local bool drawnIncomplete = false;
thread_local unsigned long incompleteDraws = 0;

}  // namespace

void CView::markDrawnIncomplete()
{
    // Counts every call, inside a draw or not, so callers can compare the count before and after
    // painting.
    ++incompleteDraws;
    if (drawnView)
        drawnIncomplete = true;
}

unsigned long CView::incompleteDrawCount()
{
    return incompleteDraws;
}

CView::DrawingScope::DrawingScope(CView& view)
    : view_(view), outerView_(drawnView), outerIncomplete_(drawnIncomplete)
{
    drawnView = &view;
    drawnIncomplete = false;
}

// Dirties the drawn view only once its drawing is over, then gives the outer scope back its own
// view and flag, so an inner incomplete drawing does not dirty the outer view.
CView::DrawingScope::~DrawingScope()
{
    if (drawnIncomplete)
        view_.setDirty(true);
    drawnView = outerView_;
    drawnIncomplete = outerIncomplete_;
}

CView::CView(const CRect& size) : size_(size), mouseableArea_(size)
{}

CView::CView(const CView& other)
    : CBaseObject(other),
      size_(other.size_),
      mouseableArea_(other.mouseableArea_),
      alpha_(other.alpha_),
      visible_(other.visible_),
      mouseEnabled_(other.mouseEnabled_),
      dirty_(other.dirty_),
      wantsFocus_(other.wantsFocus_)
{}

CView* CView::newCopy() const
{
    return new CView(*this);
}

void CView::setViewSize(const CRect& rect, bool invalidate)
{
    if (rect == size_)
        return;
    // Invalidating both before and after the assignment redraws the old area and the new one.
    if (invalidate)
        invalid();
    size_ = rect;
    mouseableArea_ = rect;
    if (invalidate)
        invalid();
}

void CView::setVisible(bool visible)
{
    if (visible == visible_)
        return;
    // Hiding invalidates while still visible and showing invalidates once visible, because
    // invalidRect() ignores hidden views.
    if (!visible)
        invalid();
    visible_ = visible;
    if (visible)
        invalid();
}

void CView::setAlphaValue(float alpha)
{
    if (alpha == alpha_)
        return;
    alpha_ = alpha;
    invalid();
}

void CView::invalid()
{
    // The whole rectangle is invalidated now, so the next sweep need not invalidate this view
    // again.
    setDirty(false);
    invalidRect(size_);
}

void CView::invalidRect(const CRect& rect)
{
    if (parent_ && visible_)
        parent_->invalidChildRect(rect);
}

void CView::draw(CDrawContext*)
{}

void CView::drawRect(CDrawContext* context, const CRect&)
{
    draw(context);
}

CView* CView::getParentView() const
{
    return parent_;
}

bool CView::attached(CView* parent)
{
    frame_ = parent ? parent->getFrame() : nullptr;
    attached_ = true;
    return true;
}

bool CView::removed(CView*)
{
    if (frame_)
        frame_->viewRemoved(this);
    frame_ = nullptr;
    attached_ = false;
    // Walks a copy because a listener may unregister itself or others; the find skips any listener
    // unregistered earlier in this loop.
    for (IViewListener* listener : std::vector<IViewListener*>(viewListeners_)) {
        if (std::find(viewListeners_.begin(), viewListeners_.end(), listener) != viewListeners_.end())
            listener->viewRemoved(this);
    }
    return true;
}

void CView::registerViewListener(IViewListener* listener)
{
    if (listener && std::find(viewListeners_.begin(), viewListeners_.end(), listener) == viewListeners_.end())
        viewListeners_.push_back(listener);
}

void CView::unregisterViewListener(IViewListener* listener)
{
    std::erase(viewListeners_, listener);
}

CPoint& CView::localToFrame(CPoint& point) const
{
    return parent_ ? parent_->localToFrame(point) : point;
}

CPoint& CView::frameToLocal(CPoint& point) const
{
    return parent_ ? parent_->frameToLocal(point) : point;
}

CMouseEventResult CView::onMouseDown(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}

CMouseEventResult CView::onMouseUp(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}

CMouseEventResult CView::onMouseMoved(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}

CMouseEventResult CView::onMouseEntered(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}

CMouseEventResult CView::onMouseExited(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}

bool CView::onWheel(const CPoint&, const CMouseWheelAxis&, const float&, const CButtonState&)
{
    return false;
}

int32 CView::onKeyDown(VstKeyCode&)
{
    return -1;
}

int32 CView::onKeyUp(VstKeyCode&)
{
    return -1;
}
