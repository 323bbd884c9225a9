#pragma once
// The root of a view tree, bound to one window through its platform back end.
//
// Sizes. getViewSize() is the window's size in pixels; the views below work in unzoomed
// coordinates, which are window pixels divided by getZoom() (1 unless the display is scaled).
// Points, invalid rectangles and redraw rectangles of the frame's own interface below are in
// those unzoomed coordinates, except the event entry points, which take window pixels.
//
// Events. The back end calls onMouseDown, onMouseMoved, onMouseUp, onMouseExited (the pointer
// left the window), onWheel, onKeyDown and onKeyUp. On top of the container's dispatch the frame:
//  - before a press, takes the focus from the focus view when the press lands outside it;
//  - keeps the chain of views under the pointer (the topmost hit view and the containers holding
//    it) and sends onMouseExited to the views it leaves (innermost first) and onMouseEntered to
//    the views it enters (outermost first), each with the point in its parent's coordinates; the
//    chain is not updated while a view holds the mouse, and is updated again at the release;
//  - offers keys to the focus view, then to its containers in turn, until one handles them;
//  - drops wheel events of distance 0, which views would read as "down";
//  - sweeps dirty views into invalid rectangles after each event.
//
// Redraw. Invalid rectangles are collected, clipped to the frame and merged while they overlap;
// redraw() draws and hands back the collected set. What is invalidated during a redraw waits for
// the next one.
//
// Two links belong to the views' own conventions: the help view every view looks up when it is
// attached (not owned), and the live-resize flag, set while the window is being resized.

#include "kit/CViewContainer.h"
#include "kit/IPlatformFrame.h"

#include <memory>
#include <string>
#include <vector>

class CFrame : public CViewContainer
{
public:
    explicit CFrame(const CRect& size);
    CFrame(const CFrame&) = delete;
    ~CFrame() override;

    // Creates the window through `platform` and attaches the views; false if already open or
    // if the window cannot be created.
    bool open(std::unique_ptr<IPlatformFrame> platform, void* parent = nullptr);
    // Releases every view and closes the window. The frame itself stays until forgotten.
    void close();
    bool isOpen() const { return platform_ != nullptr; }
    IPlatformFrame* getPlatformFrame() const { return platform_.get(); }

    CFrame* getFrame() const override { return const_cast<CFrame*>(this); }
    // A frame is never copied: null.
    CView* newCopy() const override { return nullptr; }

    // Resizes the frame and its window (window pixels); false when the window refuses.
    bool setSize(CCoord width, CCoord height);
    void setViewSize(const CRect& rect, bool invalidate = true) override;
    // The window was resized from outside (by the user or the host).
    void platformResized(CCoord width, CCoord height);
    double getZoom() const { return zoom_; }
    // Scales the window, keeping the unzoomed size; false for a factor that is not positive.
    bool setZoom(double zoom);

    // The view that receives keys first, or null. Changing it calls looseFocus() on the old view
    // and then takeFocus() on the new one; a view outside this frame is refused.
    void setFocusView(CView* view);
    CView* getFocusView() const { return focusView_; }

    // The editor's help view (not owned), known here only as a view; null for none. Forgotten
    // when that view leaves the frame's tree. Every other view that leaves the tree is told to it
    // with notify(view, kMsgViewRemoved), so it can let go of a view it points to.
    static constexpr char kMsgViewRemoved[] = "view removed";
    CView* getHelpView() const { return helpView_; }
    void setHelpView(CView* view) { helpView_ = view; }
    bool isInLiveResize() const { return inLiveResize_; }
    void setInLiveResize(bool live) { inLiveResize_ = live; }
    // The colour views draw their focus marks in.
    const CColor& getFocusColor() const { return focusColor_; }
    void setFocusColor(const CColor& color) { focusColor_ = color; }

    // Invalidates the whole frame.
    void invalid() override;
    void invalidRect(const CRect& rect) override { invalidChildRect(rect); }
    void invalidChildRect(const CRect& rect) override;
    // Sweeps dirty views into invalid rectangles; run it from the editor's idle.
    void idle();
    const std::vector<CRect>& getInvalidRects() const { return invalidRects_; }
    // Draws every collected rectangle into `context` (not null) and returns them. The context
    // covers the window in unzoomed units, its scale factor the zoom.
    std::vector<CRect> redraw(CDrawContext* context);
    void drawRect(CDrawContext* context, const CRect& update) override;

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;
    int32 onKeyDown(VstKeyCode& key) override;
    int32 onKeyUp(VstKeyCode& key) override;

    // The views under the pointer, outermost first.
    const std::vector<CView*>& getHoverViews() const { return hoverViews_; }

    bool setClipboardText(const std::string& text);
    std::string getClipboardText() const;

    // Called by a view leaving this frame's tree: it can no longer hold the focus or the hover.
    void viewRemoved(CView* view);

protected:
    CPoint toLocal(const CPoint& where) const override;

private:
    CRect getUnzoomedBounds() const;
    std::vector<CView*> viewsAt(const CPoint& local) const;
    void setHoverViews(std::vector<CView*> now, const CPoint& local, const CButtonState& buttons);
    void releaseFocusOutside(const CPoint& local);
    int32 routeKey(VstKeyCode& key, int32 (CView::*handler)(VstKeyCode&));

    static constexpr std::size_t kMaxInvalidRects = 16;

    std::unique_ptr<IPlatformFrame> platform_;
    std::vector<CRect> invalidRects_;
    std::vector<CView*> hoverViews_;
    CView* focusView_ = nullptr;
    CView* helpView_ = nullptr;
    CColor focusColor_ = kBlackCColor;
    double zoom_ = 1.0;
    bool inLiveResize_ = false;
};
