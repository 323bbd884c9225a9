#pragma once
// The base of everything shown in a frame.
//
// Coordinates. A view's rectangle (getViewSize) is in its parent's coordinate system, and so are
// the points its mouse handlers receive and the rectangles it draws: "inside my rectangle" is a
// plain comparison. A container gives its children a system whose origin is its own top-left.
//
// Lifetime. A view is reference counted (CBaseObject). addView() hands the creator's reference to
// the container, which releases it when the view is removed (unless asked not to) or when the
// container itself goes. getParentView() is that container from addView() to removeView(), also
// while the container is in no frame, so a view never has two owners. attached() and removed()
// tell the view when it joins or leaves a frame's tree; getFrame() is null outside one. An object
// that keeps a view it does not own registers an IViewListener to hear that it left.
//
// Hit testing uses the mouseable area, not the rectangle: setViewSize() resets the area to the new
// rectangle, setMouseableArea() narrows or widens it afterwards. An invisible view is neither drawn
// nor hit; a mouse-disabled one is drawn but events pass to the views below it. The alpha value
// only dims drawing: a view at alpha near 0 still receives the mouse.
//
// Redraw. setDirty(true) asks for a redraw at the frame's next sweep (CFrame::idle and after each
// event), which turns every dirty view into an invalid rectangle; the following redraw pass clears
// the flag just before draw(). A view that marks itself dirty while drawing is therefore drawn
// again on a later pass, never recursively. invalid() invalidates the rectangle at once.
//
// Incomplete drawing. Whatever a view shows that is not ready yet (a drawing still to be built)
// says so through markDrawnIncomplete() as the view draws; the container that drew the view marks
// it dirty once it has drawn, so it is drawn again on a later pass without knowing why. Views that
// keep a picture of themselves compare incompleteDrawCount() before and after painting it, and
// keep no picture painted without something.

#include "kit/CBaseObject.h"
#include "kit/CButtonState.h"
#include "kit/CDrawContext.h"
#include "kit/CMouseEventResult.h"
#include "kit/CRect.h"
#include "kit/IViewListener.h"
#include "kit/VstKeyCode.h"

#include <vector>

class CFrame;
class CViewContainer;

class CView : public CBaseObject
{
public:
    explicit CView(const CRect& size);
    // A copy has the same geometry and state but no parent and no frame.
    CView(const CView& other);
    CView& operator=(const CView&) = delete;
    ~CView() override = default;

    // A member-wise copy, unattached, with one reference owned by the caller.
    virtual CView* newCopy() const;

    // Geometry, in the parent's coordinates.
    const CRect& getViewSize() const { return size_; }
    // Moves or resizes the view and resets its mouseable area to the new rectangle; with
    // `invalidate`, both the old and the new area are redrawn.
    virtual void setViewSize(const CRect& rect, bool invalidate = true);
    CCoord getWidth() const { return size_.getWidth(); }
    CCoord getHeight() const { return size_.getHeight(); }
    const CRect& getMouseableArea() const { return mouseableArea_; }
    void setMouseableArea(const CRect& rect) { mouseableArea_ = rect; }

    // Visibility, mouse and dimming. Hiding or showing redraws the area.
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    void setMouseEnabled(bool enabled) { mouseEnabled_ = enabled; }
    bool getMouseEnabled() const { return mouseEnabled_; }
    // Multiplies everything the view draws; 1 is opaque. Redraws when it changes.
    void setAlphaValue(float alpha);
    float getAlphaValue() const { return alpha_; }

    // Redraw.
    virtual void setDirty(bool dirty = true) { dirty_ = dirty; }
    virtual bool isDirty() const { return dirty_; }
    // The view this thread is drawing shows something not ready yet; see above. Outside a draw it
    // only counts.
    static void markDrawnIncomplete();
    // How often this thread has called markDrawnIncomplete().
    static unsigned long incompleteDrawCount();
    // Clears the dirty state and invalidates the whole rectangle.
    virtual void invalid();
    // Invalidates part of the view; `rect` is in the same coordinates as getViewSize().
    virtual void invalidRect(const CRect& rect);

    // Drawing. The container calls drawRect() with the part that needs it (in the parent's
    // coordinates) when checkUpdate() agrees; the default drawRect() draws the whole view. The
    // context is never null.
    virtual bool checkUpdate(const CRect& update) const { return update.rectOverlap(size_); }
    // The part of the view, in the parent's coordinates, that it covers with opaque paint at full
    // alpha: views drawn before it and wholly under that part are not drawn. Empty by default.
    virtual CRect getOpaqueRect() const { return {}; }
    virtual void draw(CDrawContext* context);
    virtual void drawRect(CDrawContext* context, const CRect& update);

    // The tree.
    virtual bool attached(CView* parent);
    virtual bool removed(CView* parent);
    bool isAttached() const { return attached_; }
    // Listeners are not copied with the view.
    void registerViewListener(IViewListener* listener);
    void unregisterViewListener(IViewListener* listener);
    // The container holding the view, attached or not; null for none.
    CView* getParentView() const;
    // The view as a container, null for a view that holds none: cheaper than a cast through the
    // views' virtual bases, on paths that visit every view.
    virtual CViewContainer* asViewContainer() { return nullptr; }
    virtual const CViewContainer* asViewContainer() const { return nullptr; }
    virtual CFrame* getFrame() const { return frame_; }
    // Converts a point given in this view's event coordinates to the frame's, and back.
    virtual CPoint& localToFrame(CPoint& point) const;
    virtual CPoint& frameToLocal(CPoint& point) const;

    // Mouse. Points are in the parent's coordinates; see CMouseEventResult for what the answers
    // of onMouseDown and onMouseMoved do. Entered and exited are not sent during a drag.
    virtual CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons);
    // Distance > 0 is up or away from the user; true when handled.
    virtual bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                         const CButtonState& buttons);

    // Keys reach the focus view first; 1 means handled, -1 not.
    virtual int32 onKeyDown(VstKeyCode& key);
    virtual int32 onKeyUp(VstKeyCode& key);

    // Focus. A click on a view that wants focus makes it the frame's focus view before its
    // onMouseDown runs; takeFocus() and looseFocus() report the change.
    virtual void takeFocus() {}
    virtual void looseFocus() {}
    virtual bool wantsFocus() const { return wantsFocus_; }
    void setWantsFocus(bool wants) { wantsFocus_ = wants; }

protected:
    // While it lives, this thread draws `view`: an incomplete drawing inside marks that view, not
    // the one drawing around it, dirty when it ends.
    class DrawingScope
    {
    public:
        explicit DrawingScope(CView& view);
        ~DrawingScope();
        DrawingScope(const DrawingScope&) = delete;
        DrawingScope& operator=(const DrawingScope&) = delete;

    private:
        CView& view_;
        CView* outerView_;
        bool outerIncomplete_;
    };

private:
    // The container sets and clears parent_ as it takes and gives up the view.
    friend class CViewContainer;

    CRect size_;
    CRect mouseableArea_;
    CViewContainer* parent_ = nullptr;
    CFrame* frame_ = nullptr;
    std::vector<IViewListener*> viewListeners_;
    float alpha_ = 1.0f;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    bool dirty_ = false;
    bool wantsFocus_ = false;
    bool attached_ = false;
};
