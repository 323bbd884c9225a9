/*
 * Implements the container: it owns its children through reference counts and keeps them in
 * drawing order, with the last one on top. It routes drawing, invalidation and mouse events in its
 * own coordinates. Drawing skips those parts of a child that later opaque siblings, or covers
 * passed down in coveredBy_, paint over. Children's hooks may remove views, so loops work on
 * copies or held references and recheck membership.
 */
#include "kit/CViewContainer.h"

#include "kit/CDrawContext.h"
#include "kit/CFrame.h"

#include <algorithm>
#include <cmath>

namespace {

// A hit needs the view visible and mouse-enabled, with the point inside its mouseable area, which
// may differ from its rectangle.
bool isHit(const CView* view, const CPoint& where)
{
    return view->isVisible() && view->getMouseEnabled() && view->getMouseableArea().pointInside(where);
}

bool fallsThrough(CMouseEventResult result)
{
    return result == kMouseEventNotHandled || result == kMouseEventNotImplemented;
}

// An edge a rounding error away from a whole pixel is on it.
double snapped(double edge)
{
    // For example, 10.0000004 becomes 10, so the ceil and floor below do not shift an edge that
    // lies on a pixel by a whole pixel; 10.3 is left as it is.
    const double whole = std::round(edge);
    return std::abs(edge - whole) < 1e-6 ? whole : edge;
}

// What is left of `clip` to draw under `cover`: only pixels wholly inside the cover are sure to
// be painted over. Empty when the cover paints every device pixel drawing clipped to `clip`
// could touch; where its whole pixels run right across the clip's, the band beside them, cut on
// whole pixels, so that a view under a page's edge draws that edge's pixels and nothing more.
CRect uncoveredPart(const CDrawContext& context, const CRect& cover, const CRect& clip)
{
    const double s = context.getScaleFactor();
    const CGraphicsTransform device = CGraphicsTransform().scale(s, s) * context.getCurrentTransform();
    // With rotation or shear the device rectangles would not match the real shapes, so the clip is
    // kept whole.
    if (device.m12 != 0 || device.m21 != 0)
        return clip;
    const CRect c = device.transformed(cover);
    // Cover pixels round inward, so that only pixels it fully paints count; clip pixels round
    // outward. With no transform at scale 2, a cover spanning 0.25 to 10.25 paints device pixels 1
    // to 20.
    const CRect painted(std::ceil(snapped(c.left)), std::ceil(snapped(c.top)), std::floor(snapped(c.right)),
                        std::floor(snapped(c.bottom)));
    const CRect d = device.transformed(clip);
    const CRect touched(std::floor(snapped(d.left)), std::floor(snapped(d.top)), std::ceil(snapped(d.right)),
                        std::ceil(snapped(d.bottom)));
    // Fully covered: nothing of this child shows here, and the caller skips drawing it.
    if (painted.rectInside(touched))
        return CRect();
    CRect left = touched;
    // A band can be cut off only when the painted pixels span the clip's full width or height; a
    // cover inside the clip or over one corner leaves the clip as it is.
    const bool across = painted.left <= touched.left && painted.right >= touched.right;
    const bool down = painted.top <= touched.top && painted.bottom >= touched.bottom;
    // Example: with touched at y 0 to 50, x 0 to 100, and painted at y 0 to 30 across the full
    // width, what is left runs from y 30 to 50.
    if (across && painted.top <= touched.top && painted.bottom > touched.top)
        left.top = painted.bottom;
    else if (across && painted.bottom >= touched.bottom && painted.top < touched.bottom)
        left.bottom = painted.top;
    else if (down && painted.left <= touched.left && painted.right > touched.left)
        left.left = painted.right;
    else if (down && painted.right >= touched.right && painted.left < touched.right)
        left.right = painted.left;
    else
        return clip;
    // Maps the band back to user space and bounds it to the clip, so that rounding in the inverse
    // cannot widen what the child draws.
    CRect kept = device.inverse().transformed(left);
    kept.bound(clip);
    return kept;
}

}  // namespace

CViewContainer::CViewContainer(const CRect& size) : CView(size)
{}

CViewContainer::CViewContainer(const CViewContainer& other)
    : CView(other), backgroundColor_(other.backgroundColor_)
{
    // Each child is copied with newCopy() and owned by the copy; the copy is not attached, so its
    // children are not attached either.
    for (const CView* child : other.children_)
        addView(child->newCopy());
}

CViewContainer::~CViewContainer()
{
    removeAll(true);
}

CView* CViewContainer::newCopy() const
{
    return new CViewContainer(*this);
}

bool CViewContainer::addView(CView* view)
{
    return addView(view, nullptr);
}

bool CViewContainer::addView(CView* view, CView* before)
{
    // Refuses null, the container itself, a view that is already a child, and a view that has any
    // parent, so that no view has two owners.
    if (!view || view == this || isChild(view) || view->getParentView())
        return false;
    auto position = children_.end();
    if (before) {
        position = std::find(children_.begin(), children_.end(), before);
        if (position == children_.end())
            return false;
    }
    children_.insert(position, view);
    view->parent_ = this;
    // Only a container that is already in a frame's tree attaches the newcomer; otherwise
    // attached() reaches it later.
    if (isAttached())
        view->attached(this);
    if (view->isVisible())
        invalidChildRect(view->getViewSize());
    return true;
}

bool CViewContainer::removeView(CView* view, bool withForget)
{
    const auto position = std::find(children_.begin(), children_.end(), view);
    if (position == children_.end())
        return false;
    // The view leaves the list before any notification, so code those notifications call already
    // sees it gone, and it loses the mouse capture.
    children_.erase(position);
    if (mouseDownView_ == view)
        mouseDownView_ = nullptr;
    if (view->isVisible())
        invalidChildRect(view->getViewSize());
    if (view->isAttached())
        view->removed(this);
    view->parent_ = nullptr;
    childRemoved(view);
    if (withForget)
        view->forget();
    return true;
}

void CViewContainer::removeAll(bool withForget)
{
    while (!children_.empty())
        removeView(children_.back(), withForget);
}

bool CViewContainer::changeViewZOrder(CView* view, uint32 newIndex)
{
    const auto position = std::find(children_.begin(), children_.end(), view);
    if (position == children_.end())
        return false;
    children_.erase(position);
    // Clamping after the erase sends an index past the end to the top; with 3 children, any
    // newIndex of 2 or more makes the view last.
    const auto index = std::min<std::size_t>(newIndex, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), view);
    if (view->isVisible())
        invalidChildRect(view->getViewSize());
    return true;
}

CView* CViewContainer::getView(uint32 index) const
{
    return index < children_.size() ? children_[index] : nullptr;
}

bool CViewContainer::isChild(const CView* view) const
{
    return std::find(children_.begin(), children_.end(), view) != children_.end();
}

void CViewContainer::setBackgroundColor(const CColor& color)
{
    if (color == backgroundColor_)
        return;
    backgroundColor_ = color;
    invalid();
}

void CViewContainer::invalidateDirtyViews()
{
    for (std::size_t i = 0; i < children_.size(); ++i) {
        CView* child = children_[i];
        if (!child->isVisible())
            continue;
        // A dirty child is invalidated whole, which also covers everything it contains, so the
        // walk descends only into clean containers.
        if (child->isDirty())
            child->invalid();
        else if (auto* container = child->asViewContainer())
            container->invalidateDirtyViews();
    }
}

void CViewContainer::invalidChildRect(const CRect& rect)
{
    if (!isVisible())
        return;
    CRect inParent = rect;
    // Child rectangles are in this container's coordinates: for a container at 100,50, a child at
    // 10,10 to 20,20 becomes 110,60 to 120,70, clipped to the container.
    inParent.offset(getViewSize().left, getViewSize().top);
    inParent.bound(getViewSize());
    if (inParent.isEmpty())
        return;
    CView::invalidRect(inParent);
}

CView* CViewContainer::getChildAt(const CPoint& where) const
{
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        if (isHit(*it, where))
            return *it;
    }
    return nullptr;
}

void CViewContainer::draw(CDrawContext* context)
{
    drawRect(context, getViewSize());
}

void CViewContainer::drawRect(CDrawContext* context, const CRect& update)
{
    CRect local = update;
    // The update arrives in the parent's coordinates; it is clipped to this view and made local,
    // to match the translated drawing.
    local.bound(getViewSize());
    local.offset(-getViewSize().left, -getViewSize().top);
    // Children are placed in this container's coordinates.
    const CDrawContext::Transform origin(
        *context, CGraphicsTransform().translate(getViewSize().left, getViewSize().top));
    drawBackgroundRect(context, local);
    drawChildren(context, local);
}

CRect CViewContainer::getOpaqueRect() const
{
    return backgroundColor_.alpha == 255 ? getViewSize() : CRect();
}

void CViewContainer::drawBackgroundRect(CDrawContext* context, const CRect& localUpdate)
{
    if (backgroundColor_.alpha == 0)
        return;
    context->saveGlobalState();
    context->setDrawMode(kAliasing | kNonIntegralMode);
    context->setFillColor(backgroundColor_);
    context->drawRect(localUpdate, kDrawFilled);
    context->restoreGlobalState();
}

void CViewContainer::drawChildren(CDrawContext* context, const CRect& localUpdate)
{
    // Under an alpha below 1 a cover lets what it covers show through.
    const bool opaqueDrawing = context->getGlobalAlpha() >= 1;
    // Gathered once per pass, with each child's index, because only children later in the list are
    // drawn above a given child.
    std::vector<std::pair<std::size_t, CRect>> opaque;
    if (opaqueDrawing) {
        for (std::size_t i = 0; i < children_.size(); ++i) {
            const CView* child = children_[i];
            if (!child->isVisible() || child->getAlphaValue() < 1)
                continue;
            const CRect rect = child->getOpaqueRect();
            if (!rect.isEmpty())
                opaque.emplace_back(i, rect);
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        CView* child = children_[i];
        if (!child->isVisible())
            continue;
        CRect clip = child->getViewSize();
        clip.bound(localUpdate);
        if (clip.isEmpty() || !child->checkUpdate(clip))
            continue;
        child->setDirty(false);
        // Later opaque siblings plus the covers this container inherited, all in its own
        // coordinates; each cover narrows the clip in turn.
        std::vector<CRect> covers = opaqueDrawing ? coversFrom(opaque, i + 1) : std::vector<CRect>{};
        for (const CRect& cover : covers)
            clip = uncoveredPart(*context, cover, clip);
        if (clip.isEmpty())
            continue;
        // Each child draws clipped to its part of the update, at its alpha times ours, and
        // leaves no setting behind for its siblings.
        context->saveGlobalState();
        CRect current;
        context->getClipRect(current);
        current.bound(clip);
        context->setClipRect(current);
        context->setGlobalAlpha(context->getGlobalAlpha() * child->getAlphaValue());
        auto* container = child->asViewContainer();
        if (container) {
            // Shifted into the child container's coordinates and lent to it only while its
            // drawRect() runs, so stale covers never affect a later draw.
            for (CRect& cover : covers)
                cover.offset(-child->getViewSize().left, -child->getViewSize().top);
            container->coveredBy_ = std::move(covers);
        }
        {
            const DrawingScope drawing(*child);
            child->drawRect(context, clip);
        }
        if (container)
            container->coveredBy_.clear();
        context->restoreGlobalState();
    }
}

std::vector<CRect> CViewContainer::coversFrom(const std::vector<std::pair<std::size_t, CRect>>& opaque,
                                              std::size_t index) const
{
    // The inherited covers plus the opaque siblings at or after `index`, which the caller passes
    // as one past the child being drawn.
    std::vector<CRect> covers = coveredBy_;
    for (const auto& [at, rect] : opaque)
        if (at >= index)
            covers.push_back(rect);
    return covers;
}

bool CViewContainer::attached(CView* parent)
{
    CView::attached(parent);
    // Attach hooks may add children, which addView attaches by itself.
    const std::vector<CView*> children = children_;
    for (CView* child : children) {
        // The recheck skips children that an earlier child's hook removed, and children that
        // addView() has already attached.
        if (isChild(child) && !child->isAttached())
            child->attached(this);
    }
    return true;
}

bool CViewContainer::removed(CView* parent)
{
    // Children leave the frame before this view does; the copy and the recheck tolerate hooks that
    // remove siblings, and clearing the capture leaves no pointer into the departing tree.
    const std::vector<CView*> children = children_;
    for (CView* child : children) {
        if (isChild(child) && child->isAttached())
            child->removed(this);
    }
    mouseDownView_ = nullptr;
    return CView::removed(parent);
}

CPoint& CViewContainer::localToFrame(CPoint& point) const
{
    point.offset(getViewSize().left, getViewSize().top);
    return CView::localToFrame(point);
}

CPoint& CViewContainer::frameToLocal(CPoint& point) const
{
    CView::frameToLocal(point);
    return point.offset(-getViewSize().left, -getViewSize().top);
}

CPoint CViewContainer::toLocal(const CPoint& where) const
{
    return where - getViewSize().getTopLeft();
}

std::vector<ObjectRef<CView>> CViewContainer::holdHits(const CPoint& local) const
{
    std::vector<ObjectRef<CView>> hits;
    // Holds a reference to each hit child, topmost first, so that a handler removing a sibling
    // cannot leave the list dangling.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        if (isHit(*it, local))
            hits.emplace_back(*it);
    }
    return hits;
}

CMouseEventResult CViewContainer::dispatchToHits(const CPoint& local, const CButtonState& buttons,
                                                 MouseHandler handler, CView*& taker)
{
    // Whoever called us holds us.
    for (const ObjectRef<CView>& hit : holdHits(local)) {
        CView* child = hit.get();
        // An earlier handler may have removed, moved or hidden this view, so each one is tested
        // again.
        if (!isChild(child) || !isHit(child, local))
            continue;
        if (handler == &CView::onMouseDown && child->wantsFocus()) {
            if (CFrame* frame = getFrame())
                frame->setFocusView(child);
            // The old focus view's looseFocus() may have taken the child away.
            if (!isChild(child) || !isHit(child, local))
                continue;
        }
        CPoint point = local;
        const CMouseEventResult result = (child->*handler)(point, buttons);
        if (!fallsThrough(result)) {
            taker = isChild(child) ? child : nullptr;
            return result;
        }
    }
    taker = nullptr;
    return kMouseEventNotHandled;
}

CMouseEventResult CViewContainer::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    mouseDownView_ = nullptr;
    CView* taker = nullptr;
    const CMouseEventResult result = dispatchToHits(toLocal(where), buttons, &CView::onMouseDown, taker);
    if (result == kMouseEventHandled)
        mouseDownView_ = taker;
    return result;
}

CMouseEventResult CViewContainer::onMouseUp(CPoint& where, const CButtonState& buttons)
{
    if (!mouseDownView_)
        return kMouseEventNotHandled;
    // Held while its handler runs; the capture ends with the release even if the view does not
    // handle it.
    const ObjectRef<CView> captured(std::exchange(mouseDownView_, nullptr));
    CPoint point = toLocal(where);
    return captured->onMouseUp(point, buttons);
}

CMouseEventResult CViewContainer::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    if (!mouseDownView_) {
        CView* taker = nullptr;
        return dispatchToHits(toLocal(where), buttons, &CView::onMouseMoved, taker);
    }
    const ObjectRef<CView> captured(mouseDownView_);
    CPoint point = toLocal(where);
    const CMouseEventResult result = captured->onMouseMoved(point, buttons);
    if (result == kMouseMoveEventHandledButDontNeedMoreEvents && mouseDownView_ == captured.get())
        mouseDownView_ = nullptr;
    return result;
}

bool CViewContainer::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                             const CButtonState& buttons)
{
    const CPoint local = toLocal(where);
    // Wheel events go to the hits from the top until one returns true; unlike the mouse buttons,
    // they create no capture.
    for (const ObjectRef<CView>& hit : holdHits(local)) {
        if (isChild(hit.get()) && hit->onWheel(local, axis, distance, buttons))
            return true;
    }
    return false;
}
