#pragma once
// Panels that are window handles: dragging one moves the window.
//
// KMTileBar (backgrounds and strips of the main and tool windows): a press starts a move, each
// move of the pointer follows it and every release ends it; a double click ends the move the
// first click started and maximises the window. KMMovablePanel (dialog backgrounds): a press,
// double click included, starts a move; a release ends only a move it started.
//
// The window is reached through the frame's platform (IPlatformFrame::moveWindow and maximize),
// which does nothing for a window embedded in a host.

#include "widgets/KMRoundPanel.h"

// Window moves of the window showing `view`: phase 1 starts, 0 follows the pointer, 2 ends.
// Nothing when the view is in no open frame.
enum WindowMovePhase : int { kMoveFollow = 0, kMoveStart = 1, kMoveEnd = 2 };
void moveWindow(const CView* view, int phase);
void maximizeApp(const CView* view);

class KMTileBar : public KMRoundPanel
{
public:
    KMTileBar(const CRect& size, CColor frame, CColor back, float lineWidth, float radius, double scale);

    CView* newCopy() const override { return new KMTileBar(*this); }
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;

    bool isDragging() const { return dragging; }

private:
    bool dragging = false;
};

class KMMovablePanel : public KMRoundPanel
{
public:
    KMMovablePanel(const CRect& size, CColor frame, CColor back, float lineWidth, float radius, float scale);

    CView* newCopy() const override { return new KMMovablePanel(*this); }
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;

    bool isDragging() const { return dragging; }

private:
    bool dragging = false;
};
