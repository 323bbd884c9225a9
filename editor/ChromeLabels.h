#pragma once
// Text labels that belong to the window's frame: dragging them moves the window (in a plug-in the
// host owns the window and nothing moves).

#include "widgets/KMTextLabel.h"

// A label whose drag moves the window ("Currently running in plugin mode.", the transformer's
// title). It takes every press, move and release over it.
class MovableTextLabel : public KMTextLabel
{
public:
    using KMTextLabel::KMTextLabel;

    CView* newCopy() const override { return new MovableTextLabel(*this); }
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;

    bool isDragging() const { return dragging; }

private:
    bool dragging = false;
};

// The title of the no-connection screen. Its hidden trigger: the eleventh press in a row asks for
// the firmware-recovery mode, which the editor's idle pass turns into the firmware page, and the
// count starts again.
class TrickyMovableTextLabel : public MovableTextLabel
{
public:
    static constexpr int kRecoveryClicks = 11;

    using MovableTextLabel::MovableTextLabel;

    CView* newCopy() const override { return new TrickyMovableTextLabel(*this); }
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;

    int getClickCount() const { return clickCount; }
    CButtonState getLastButtons() const { return lastButtons; }

private:
    CButtonState lastButtons = 0;
    int clickCount = 0;
};
