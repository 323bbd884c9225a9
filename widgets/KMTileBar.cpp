/*
 * Turns presses, releases and pointer moves on two panel kinds into window moves and maximise
 * requests, which go to the platform frame of the frame holding the view. Each panel keeps a
 * dragging flag that a press sets and a release clears, and pointer moves send the follow phase
 * only while it is set.
 */
#include "widgets/KMTileBar.h"

#include "kit/CFrame.h"

namespace {

IPlatformFrame* platformOf(const CView* view)
{
    // A null view, or a view that is not attached to a frame, gives null, so both helpers below
    // then do nothing.
    const CFrame* frame = view ? view->getFrame() : nullptr;
    return frame ? frame->getPlatformFrame() : nullptr;
}

}  // namespace

void moveWindow(const CView* view, int phase)
{
    if (IPlatformFrame* platform = platformOf(view))
        platform->moveWindow(phase);
}

void maximizeApp(const CView* view)
{
    if (IPlatformFrame* platform = platformOf(view))
        platform->maximize();
}

KMTileBar::KMTileBar(const CRect& size, CColor frame, CColor back, float width, float cornerRadius,
                     double scale)
    : KMRoundPanel(size, frame, back, width, cornerRadius, static_cast<float>(scale))
{}

CMouseEventResult KMTileBar::onMouseDown(CPoint&, const CButtonState& buttons)
{
    // A double click arrives as a second press after the first one has already started a move.
    // That move is ended before maximising, and dragging is cleared so later pointer moves don't
    // follow.
    if (buttons.isDoubleClick()) {
        dragging = false;
        moveWindow(this, kMoveEnd);
        maximizeApp(this);
        return kMouseEventHandled;
    }
    dragging = true;
    moveWindow(this, kMoveStart);
    return kMouseEventHandled;
}

CMouseEventResult KMTileBar::onMouseUp(CPoint&, const CButtonState&)
{
    // The end phase is sent on every release, whether or not a move was started.
    dragging = false;
    moveWindow(this, kMoveEnd);
    return kMouseEventHandled;
}

CMouseEventResult KMTileBar::onMouseMoved(CPoint&, const CButtonState&)
{
    if (dragging)
        moveWindow(this, kMoveFollow);
    return kMouseEventHandled;
}

KMMovablePanel::KMMovablePanel(const CRect& size, CColor frame, CColor back, float width, float cornerRadius,
                               float scale)
    : KMRoundPanel(size, frame, back, width, cornerRadius, scale)
{}

// A double click is not told apart here, so it starts another move just like a single press.
CMouseEventResult KMMovablePanel::onMouseDown(CPoint&, const CButtonState&)
{
    dragging = true;
    moveWindow(this, kMoveStart);
    return kMouseEventHandled;
}

CMouseEventResult KMMovablePanel::onMouseUp(CPoint&, const CButtonState&)
{
    // A release that follows no press on this panel sends nothing.
    if (dragging) {
        moveWindow(this, kMoveEnd);
        dragging = false;
    }
    return kMouseEventHandled;
}

CMouseEventResult KMMovablePanel::onMouseMoved(CPoint&, const CButtonState&)
{
    if (dragging)
        moveWindow(this, kMoveFollow);
    return kMouseEventHandled;
}
