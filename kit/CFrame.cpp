/*
 * Binds the view tree to a platform window. Event entry points convert window pixels to unzoomed
 * coordinates by dividing by the zoom, run the container's dispatch, then sweep dirty views into
 * invalid rectangles. invalidChildRect keeps a short list of merged rectangles and forwards each,
 * scaled by the zoom, to the platform; redraw takes that list and draws each rectangle under a
 * saved clip. Focus and hover are held as plain pointers, which viewRemoved clears as views leave
 * the tree.
 */
#include "kit/CFrame.h"

#include "kit/CDrawContext.h"
#include "kit/ObjectRef.h"

#include <algorithm>
#include <cmath>

// Only the width and height are kept; the frame always sits at the origin.
CFrame::CFrame(const CRect& size) : CViewContainer(CRect(0, 0, size.getWidth(), size.getHeight()))
{}

CFrame::~CFrame()
{
    // close() returns at once when the frame was never opened.
    close();
}

bool CFrame::open(std::unique_ptr<IPlatformFrame> platform, void* parent)
{
    // The back end is kept only after its open succeeds; otherwise the pointer handed in is
    // destroyed on return.
    if (platform_ || !platform || !platform->open(*this, parent))
        return false;
    platform_ = std::move(platform);
    // The views are attached and the whole frame invalidated, so the first paint covers the
    // window.
    attached(nullptr);
    invalid();
    return true;
}

void CFrame::close()
{
    if (!platform_)
        return;
    // The focus is dropped while the focus view is still in the tree, so its looseFocus() runs
    // before removal.
    setFocusView(nullptr);
    removeAll(true);
    removed(nullptr);
    hoverViews_.clear();
    invalidRects_.clear();
    platform_->close();
    platform_.reset();
}

bool CFrame::setSize(CCoord width, CCoord height)
{
    // Without a window the new size is taken at once.
    if (platform_ && !platform_->setSize(width, height))
        return false;
    platformResized(width, height);
    return true;
}

void CFrame::setViewSize(const CRect& rect, bool)
{
    setSize(rect.getWidth(), rect.getHeight());
}

void CFrame::platformResized(CCoord width, CCoord height)
{
    const CRect size(0, 0, width, height);
    // An unchanged size neither resizes nor invalidates.
    if (size == getViewSize())
        return;
    CView::setViewSize(size, false);
    invalid();
}

bool CFrame::setZoom(double zoom)
{
    // The negated test also rejects NaN.
    if (!(zoom > 0) || !std::isfinite(zoom))
        return false;
    const CRect unzoomed = getUnzoomedBounds();
    // The zoom changes before resizing because getUnzoomedBounds divides by it. An unzoomed 400 x
    // 300 at zoom 2 asks for 800 x 600; on refusal the old factor returns.
    const double previous = std::exchange(zoom_, zoom);
    if (setSize(unzoomed.getWidth() * zoom, unzoomed.getHeight() * zoom))
        return true;
    zoom_ = previous;
    return false;
}

void CFrame::setFocusView(CView* view)
{
    if (view == focusView_ || (view && view->getFrame() != this))
        return;
    CView* old = std::exchange(focusView_, view);
    if (old)
        old->looseFocus();
    // looseFocus() on the old view may itself change the focus; takeFocus() is then skipped.
    if (view && focusView_ == view)
        view->takeFocus();
}

void CFrame::invalid()
{
    // Clears the frame's own flag so idle() does not invalidate everything again.
    setDirty(false);
    invalidChildRect(getUnzoomedBounds());
}

void CFrame::invalidChildRect(const CRect& rect)
{
    // Antialiased drawing reaches into every window pixel the rectangle touches, so the whole of
    // each is drawn again: a fractional edge would leave a trace of what was there.
    const auto down = [&](CCoord c) { return std::floor(c * zoom_) / zoom_; };
    // Widened to whole window pixels: at zoom 1.5, left 0.5 becomes floor(0.75) / 1.5 = 0, and
    // right 1.1 becomes ceil(1.65) / 1.5 = 1.333.
    const auto up = [&](CCoord c) { return std::ceil(c * zoom_) / zoom_; };
    CRect merged(down(rect.left), down(rect.top), up(rect.right), up(rect.bottom));
    merged.bound(getUnzoomedBounds());
    if (merged.isEmpty())
        return;
    // A rectangle already covered changes nothing and reaches no platform call.
    for (const CRect& existing : invalidRects_) {
        if (existing.rectInside(merged))
            return;
    }
    // The scan restarts after each merge because the grown rectangle may now touch ones already
    // passed.
    for (std::size_t i = 0; i < invalidRects_.size();) {
        if (invalidRects_[i].rectOverlap(merged) || merged.rectInside(invalidRects_[i])) {
            merged.unite(invalidRects_[i]);
            invalidRects_.erase(invalidRects_.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;
        } else {
            ++i;
        }
    }
    // Beyond kMaxInvalidRects (16) the list collapses into one bounding rectangle.
    if (invalidRects_.size() >= kMaxInvalidRects) {
        for (const CRect& existing : invalidRects_)
            merged.unite(existing);
        invalidRects_.clear();
    }
    invalidRects_.push_back(merged);
    if (platform_) {
        // The platform is handed window pixels.
        platform_->invalidRect(
            CRect(merged.left * zoom_, merged.top * zoom_, merged.right * zoom_, merged.bottom * zoom_));
    }
}

void CFrame::idle()
{
    // A dirty frame repaints whole; otherwise only its dirty views are swept.
    if (isDirty())
        invalid();
    else
        invalidateDirtyViews();
}

std::vector<CRect> CFrame::redraw(CDrawContext* context)
{
    const ObjectRef<CView> self(this);
    // The list is taken before drawing, so invalidations made while drawing land in a fresh list
    // for the next redraw.
    std::vector<CRect> rects = std::exchange(invalidRects_, {});
    for (const CRect& rect : rects)
        drawRect(context, rect);
    return rects;
}

void CFrame::drawRect(CDrawContext* context, const CRect& update)
{
    CRect local = update;
    local.bound(getUnzoomedBounds());
    setDirty(false);
    context->saveGlobalState();
    context->setClipRect(local);
    drawBackgroundRect(context, local);
    drawChildren(context, local);
    context->restoreGlobalState();
}

CMouseEventResult CFrame::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    const ObjectRef<CView> self(this);
    releaseFocusOutside(toLocal(where));
    const CMouseEventResult result = CViewContainer::onMouseDown(where, buttons);
    invalidateDirtyViews();
    return result;
}

CMouseEventResult CFrame::onMouseUp(CPoint& where, const CButtonState& buttons)
{
    const ObjectRef<CView> self(this);
    const CMouseEventResult result = CViewContainer::onMouseUp(where, buttons);
    const CPoint local = toLocal(where);
    // The hover chain was frozen during the drag, so it is recomputed at the release.
    setHoverViews(viewsAt(local), local, buttons);
    invalidateDirtyViews();
    return result;
}

CMouseEventResult CFrame::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    const ObjectRef<CView> self(this);
    if (!getMouseDownView()) {
        const CPoint local = toLocal(where);
        setHoverViews(viewsAt(local), local, buttons);
    }
    const CMouseEventResult result = CViewContainer::onMouseMoved(where, buttons);
    invalidateDirtyViews();
    return result;
}

CMouseEventResult CFrame::onMouseExited(CPoint& where, const CButtonState& buttons)
{
    const ObjectRef<CView> self(this);
    // An empty chain sends onMouseExited to every hovered view.
    if (!getMouseDownView())
        setHoverViews({}, toLocal(where), buttons);
    invalidateDirtyViews();
    return kMouseEventHandled;
}

bool CFrame::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                     const CButtonState& buttons)
{
    if (distance == 0)
        return false;
    const ObjectRef<CView> self(this);
    const bool handled = CViewContainer::onWheel(where, axis, distance, buttons);
    invalidateDirtyViews();
    return handled;
}

int32 CFrame::onKeyDown(VstKeyCode& key)
{
    return routeKey(key, &CView::onKeyDown);
}

int32 CFrame::onKeyUp(VstKeyCode& key)
{
    return routeKey(key, &CView::onKeyUp);
}

int32 CFrame::routeKey(VstKeyCode& key, int32 (CView::*handler)(VstKeyCode&))
{
    const ObjectRef<CView> self(this);
    std::vector<ObjectRef<CView>> chain;
    // Each view from the focus view up through its parents, the frame excluded, is held by
    // reference, so handlers that remove views cannot free them mid-loop.
    for (CView* view = focusView_; view && view != this; view = view->getParentView())
        chain.emplace_back(view);
    int32 result = -1;
    for (const ObjectRef<CView>& view : chain) {
        // A view an earlier handler took out of this frame ends the routing.
        if (view->getFrame() != this)
            break;
        result = (view.get()->*handler)(key);
        // -1 means not handled; anything else stops the walk.
        if (result != -1)
            break;
    }
    invalidateDirtyViews();
    return result;
}

bool CFrame::setClipboardText(const std::string& text)
{
    return platform_ && platform_->setClipboardText(text);
}

std::string CFrame::getClipboardText() const
{
    return platform_ ? platform_->getClipboardText() : std::string();
}

void CFrame::viewRemoved(CView* view)
{
    if (view == focusView_)
        setFocusView(nullptr);
    if (view == helpView_)
        helpView_ = nullptr;
    else if (helpView_)
        helpView_->notify(view, kMsgViewRemoved);
    std::erase(hoverViews_, view);
}

CPoint CFrame::toLocal(const CPoint& where) const
{
    return {where.x / zoom_, where.y / zoom_};
}

CRect CFrame::getUnzoomedBounds() const
{
    return {0, 0, getViewSize().getWidth() / zoom_, getViewSize().getHeight() / zoom_};
}

std::vector<CView*> CFrame::viewsAt(const CPoint& local) const
{
    std::vector<CView*> chain;
    const CViewContainer* container = this;
    CPoint point = local;
    // Each step asks the container for the child at the point, then shifts the point into that
    // child's coordinates by its top-left.
    while (CView* view = container->getChildAt(point)) {
        chain.push_back(view);
        container = view->asViewContainer();
        if (!container)
            break;
        point -= view->getViewSize().getTopLeft();
    }
    return chain;
}

void CFrame::setHoverViews(std::vector<CView*> now, const CPoint& local, const CButtonState& buttons)
{
    std::vector<ObjectRef<CView>> left;
    // Walking backwards makes the exits innermost first; the entries below keep the
    // outermost-first order of the new chain.
    for (auto it = hoverViews_.rbegin(); it != hoverViews_.rend(); ++it) {
        if (std::find(now.begin(), now.end(), *it) == now.end())
            left.emplace_back(*it);
    }
    std::vector<ObjectRef<CView>> entered;
    for (CView* view : now) {
        if (std::find(hoverViews_.begin(), hoverViews_.end(), view) == hoverViews_.end())
            entered.emplace_back(view);
    }
    // The chain is replaced before any handler runs, so handlers already see the new hover set.
    hoverViews_ = std::move(now);
    // The handlers may change the tree; a view that has left it hears nothing more.
    const auto notify = [&](const ObjectRef<CView>& view,
                            CMouseEventResult (CView::*handler)(CPoint&, const CButtonState&)) {
        if (view->getFrame() != this)
            return;
        CPoint point = local;
        if (const CView* parent = view->getParentView())
            parent->frameToLocal(point);
        (view.get()->*handler)(point, buttons);
    };
    for (const ObjectRef<CView>& view : left)
        notify(view, &CView::onMouseExited);
    for (const ObjectRef<CView>& view : entered)
        notify(view, &CView::onMouseEntered);
}

void CFrame::releaseFocusOutside(const CPoint& local)
{
    if (!focusView_)
        return;
    const std::vector<CView*> chain = viewsAt(local);
    // The focus stays when the press hits the focus view or lands inside it, since the chain lists
    // the hit view and every container holding it.
    if (std::find(chain.begin(), chain.end(), focusView_) == chain.end())
        setFocusView(nullptr);
}
