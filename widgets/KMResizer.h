#pragma once
// The grip in the lower right corner of an editor window: dragging it resizes the whole frame,
// keeping the frame's aspect ratio, and tells the listener after every step so that the owner
// rescales its content.
//
// Only the horizontal travel counts: the new window width is the width at the press plus the
// travel (whole units, times the frame's zoom, as the frame's size is in window pixels), and the
// height follows from the aspect ratio at the press. The width never goes below `minimumWidth`
// (units, at least one), so a drag past the left edge cannot leave a window without width. When
// the window refuses the size (a host may), the listener hears nothing. The frame's live-resize
// flag is set from the press to the release.
//
// Only the lower right 5 % × 5 % of the view reacts; the listener is also told after every rescale
// of the view, which moves that corner with it.

#include "widgets/KMControl.h"

class KMResizer : public KMControl
{
public:
    // Half the editor's 500-unit design width.
    static constexpr float kDefaultMinimumWidth = 250;

    KMResizer(const CRect& rect, IControlListener* listener, long tag, float gripSize, float scale);

    CView* newCopy() const override { return new KMResizer(*this); }
    float drawImage(CDrawContext* context) override;
    void afterResize() override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;

    bool isDragging() const { return dragging; }
    // In frame units (the window's width divided by its zoom).
    float minimumWidth = kDefaultMinimumWidth;

private:
    // The drawn grip square, in the lower right corner of the view.
    CRect gripSquare() const;
    void resizeFrame(CPoint where);

    CPoint dragStart;
    CPoint lastPoint;
    bool dragging = false;
    CRect startFrameRect;
    float aspect = 1.0f;
    float gripSize;
};
