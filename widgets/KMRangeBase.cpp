/*
 * Holds what the range controls share: setters for the two handles, the stored position, tip
 * reporting and the drag itself. Moves without a drag select a handle and report it. startDrag
 * records the press, and later moves feed the pointer plus the press offset, clamped, into the
 * selected handle.
 */
#include "widgets/KMRangeBase.h"

namespace {

constexpr int kTipLower = 1;
constexpr int kTipUpper = 2;

}  // namespace

KMRangeBase::KMRangeBase(const CRect& size, IControlListener* listener, long controlTag, float scale,
                         KMTipMan* tips, const char* tipOnText, const char* tipOffText, const char* unit)
    : KMControl(size, listener, controlTag, scale), KMTipExt(this, tips, nullptr, tipOnText, tipOffText, unit)
{
    valueMode = true;
}

// Handles and position are copied; `enabledAtPress` starts false in the copy.
KMRangeBase::KMRangeBase(const KMRangeBase& other)
    : KMControl(other), KMTipExt(other, this), handles(other.handles), position(other.position)
{}

CMessageResult KMRangeBase::notify(CBaseObject* sender, IdStringPtr message)
{
    return notify_tips(sender, message);
}

// Clamps the value and calls the subclass's redraw(), but only when the handle changed.
void KMRangeBase::setRangeMin(float v)
{
    if (handles.setLower(normalize(v)))
        redraw();
}

void KMRangeBase::setRangeMax(float v)
{
    if (handles.setUpper(normalize(v)))
        redraw();
}

// Unlike setRangeMin, stores the value as given and only marks the view dirty.
void KMRangeBase::setMin(float v)
{
    if (handles.setLower(v))
        setDirty();
}

void KMRangeBase::setMax(float v)
{
    if (handles.setUpper(v))
        setDirty();
}

void KMRangeBase::setPos(float p)
{
    // An unchanged position does not dirty the view.
    if (p == position)
        return;
    position = p;
    setDirty();
}

void KMRangeBase::setOverMin(bool over)
{
    if (handles.setOverLower(over))
        redraw();
}

void KMRangeBase::setOverMax(bool over)
{
    if (handles.setOverUpper(over))
        redraw();
}

// Reports the lower handle under tag 1, otherwise the upper one under tag 2; nothing is reported
// when neither is selected.
void KMRangeBase::reportTip()
{
    if (handles.overMin)
        processMouseMoved(tipValue(handles.lowerValue), kTipLower, true);
    else if (handles.overMax)
        processMouseMoved(tipValue(handles.upperValue), kTipUpper, true);
}

void KMRangeBase::setCanSee(bool visible)
{
    // Ends the drag before the base hides the view.
    if (!visible)
        endDrag();
    KMControl::setCanSee(visible);
}

void KMRangeBase::startDrag(const CPoint& where)
{
    dragging = true;
    // Remembered so that a disable during the drag can end it (see onMouseMoved).
    enabledAtPress = enabled;
    handles.press(pointerAt(where));
}

CMouseEventResult KMRangeBase::onMouseMoved(CPoint& where, const CButtonState&)
{
    const float a = pointerAt(where);
    if (!dragging) {
        if (handles.select(a))
            redraw();
        reportTip();
        return kMouseEventHandled;
    }
    // Only a drag begun while enabled is ended by a disable; one begun while disabled carries on.
    if (enabledAtPress && !enabled) {
        endDrag();
        return kMouseEventHandled;
    }
    const KMRangeHandles::Handle moved = handles.selected();
    if (moved == KMRangeHandles::Handle::none)
        return kMouseEventHandled;
    // Pointer plus press offset, clamped, goes into the selected handle; the view is redrawn only
    // when it moved.
    if (handles.moveSelected(normalize(handles.dragTo(a))))
        redraw();
    // Set on every step, even when the clamped handle stayed put.
    setValue(moved == KMRangeHandles::Handle::lower ? 0 : 1);
    // Read before the listener runs, since it may destroy the control; nothing of the control is
    // touched afterwards.
    const bool mayClose = listenerMayClose;
    valueChanged();
    if (!mayClose)
        reportTip();
    return kMouseEventHandled;
}

CMouseEventResult KMRangeBase::onMouseUp(CPoint&, const CButtonState&)
{
    endDrag();
    return kMouseEventHandled;
}

CMouseEventResult KMRangeBase::onMouseExited(CPoint& where, const CButtonState&)
{
    // Both handles are deselected and the tip is told of the exit with value 0.
    setOverMin(false);
    setOverMax(false);
    processMouseExited(0, where);
    return kMouseEventHandled;
}
