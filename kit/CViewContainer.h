#pragma once
// A view that owns and arranges child views.
//
// Children are kept in z-order: the first added is at the bottom, drawn first and hit last.
// addView() takes over the caller's reference; removeView() and removeAll() release it unless
// told not to (to move a view elsewhere), and the container releases what it still holds when it
// is destroyed. A child's rectangle is in the container's coordinates, whose origin is the
// container's top-left, so children move with the container and keep their own geometry when it
// is resized.
//
// Mouse dispatch. A press goes to the topmost visible, mouse-enabled child whose mouseable area
// holds the point (in the container's coordinates). If that child does not handle it, the next
// child below is tried, and when none does, the container answers kMouseEventNotHandled, so the
// press falls through to whatever lies below the container. A child that answers
// kMouseEventHandled captures the mouse: the following moves and the release go to it wherever the
// pointer is, until a move answered kMouseMoveEventHandledButDontNeedMoreEvents lets it go. The
// answers 3 and 4 take a press without capturing it. A child that wants the focus becomes the
// frame's focus view just before its onMouseDown runs. Without a capture, moves go to the child
// under the pointer the same way as presses. The wheel goes to the children under the pointer,
// topmost first, until one handles it. Handlers may add, remove or destroy views, their own
// container included.

#include "kit/CColor.h"
#include "kit/CView.h"
#include "kit/ObjectRef.h"

#include <vector>

class CViewContainer : public CView
{
public:
    explicit CViewContainer(const CRect& size);
    // Copies the container's own state and a copy of each child.
    CViewContainer(const CViewContainer& other);
    ~CViewContainer() override;

    CView* newCopy() const override;

    // Adds on top of every other child; with `before`, just below that child. Fails on a null
    // view, a view that already has a parent, or a `before` that is not a child; the caller then
    // keeps its reference.
    bool addView(CView* view);
    bool addView(CView* view, CView* before);
    // Detaches the view and, with `withForget`, releases the container's reference to it.
    bool removeView(CView* view, bool withForget = true);
    void removeAll(bool withForget = true);
    // Moves a child to position `newIndex` in z-order (0 is the bottom; past the end is the top).
    bool changeViewZOrder(CView* view, uint32 newIndex);

    uint32 getNbViews() const { return static_cast<uint32>(children_.size()); }
    // Null past the end.
    CView* getView(uint32 index) const;
    bool isChild(const CView* view) const;
    const std::vector<CView*>& getChildren() const { return children_; }

    // The colour the container paints behind its children; kTransparentCColor paints nothing.
    void setBackgroundColor(const CColor& color);
    const CColor& getBackgroundColor() const { return backgroundColor_; }

    // Turns every dirty view below this container into an invalid rectangle.
    void invalidateDirtyViews();
    // Invalidates part of the container; `rect` is in the container's own (children's) coordinates.
    virtual void invalidChildRect(const CRect& rect);

    // The topmost visible, mouse-enabled child whose mouseable area holds `where` (in this
    // container's coordinates), or null.
    CView* getChildAt(const CPoint& where) const;

    // Fills `update` (in the parent's coordinates) with the background colour, then draws each
    // visible child that overlaps it, bottom first, clearing its dirty state just before it draws.
    // A child draws in this container's coordinates, clipped to its rectangle and the update, at
    // its alpha times the alpha the container draws at. A child whose part of the update lies
    // wholly under the opaque rectangle of a visible child above it (or of a view above this
    // container) is not drawn, only cleared; where such a rectangle runs right across its part, it
    // draws only the pixels beside it. At an alpha below 1 every child is drawn whole, since what
    // lies under a cover then shows through it.
    void draw(CDrawContext* context) override;
    void drawRect(CDrawContext* context, const CRect& update) override;
    // The whole rectangle under an opaque background colour.
    CRect getOpaqueRect() const override;
    CViewContainer* asViewContainer() override { return this; }
    const CViewContainer* asViewContainer() const override { return this; }

    bool attached(CView* parent) override;
    bool removed(CView* parent) override;
    CPoint& localToFrame(CPoint& point) const override;
    CPoint& frameToLocal(CPoint& point) const override;

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;

    // The child holding the mouse since it handled a press, or null. A new press ends any
    // capture left over from a release that never came.
    CView* getMouseDownView() const { return mouseDownView_; }

protected:
    // Converts an event point from the parent's coordinates to the children's.
    virtual CPoint toLocal(const CPoint& where) const;
    // A child has just left the container, before it is released.
    virtual void childRemoved(CView*) {}
    // Draws the children overlapping `localUpdate`, which is in the children's coordinates.
    void drawChildren(CDrawContext* context, const CRect& localUpdate);
    // Fills the update (in this container's coordinates) with the background colour.
    void drawBackgroundRect(CDrawContext* context, const CRect& localUpdate);

private:
    using MouseHandler = CMouseEventResult (CView::*)(CPoint&, const CButtonState&);
    // The children under `local`, topmost first, each held so that handlers may remove it.
    std::vector<ObjectRef<CView>> holdHits(const CPoint& local) const;
    // Offers the event to the children under `local`, topmost first, until one takes it.
    CMouseEventResult dispatchToHits(const CPoint& local, const CButtonState& buttons, MouseHandler handler,
                                     CView*& taker);

    // The opaque rectangles of the children from `index` up, in this container's coordinates,
    // with those of the views above the container.
    std::vector<CRect> coversFrom(const std::vector<std::pair<std::size_t, CRect>>& opaque,
                                  std::size_t index) const;

    std::vector<CView*> children_;
    CColor backgroundColor_ = kBlackCColor;
    // While the parent draws this container: the opaque rectangles of the views above it, in
    // this container's coordinates.
    std::vector<CRect> coveredBy_;
    CView* mouseDownView_ = nullptr;
};
