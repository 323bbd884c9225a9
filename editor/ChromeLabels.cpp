/*
 * Mouse handlers for the labels in the window's frame: a press starts a window move, moves follow
 * it only while the press lasts, and a release ends it; the tricky label also counts presses
 * towards the recovery request.
 */
#include "editor/ChromeLabels.h"

#include "device/model/SharedState.h"
#include "widgets/KMTileBar.h"

CMouseEventResult MovableTextLabel::onMouseDown(CPoint&, const CButtonState&)
{
    dragging = true;
    moveWindow(this, kMoveStart);
    return kMouseEventHandled;
}

CMouseEventResult MovableTextLabel::onMouseMoved(CPoint&, const CButtonState&)
{
    if (dragging)
        moveWindow(this, kMoveFollow);
    return kMouseEventHandled;
}

CMouseEventResult MovableTextLabel::onMouseUp(CPoint&, const CButtonState&)
{
    dragging = false;
    moveWindow(this, kMoveEnd);
    return kMouseEventHandled;
}

CMouseEventResult TrickyMovableTextLabel::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    lastButtons = buttons;
    const CMouseEventResult result = MovableTextLabel::onMouseDown(where, buttons);
    // The count is taken after the base press and resets, so the 11th, 22nd and later multiples
    // each set the request.
    if (++clickCount == kRecoveryClicks) {
        clickCount = 0;
        fwf.recoveryMode = QX_RecoveryAsked;
    }
    return result;
}
