#pragma once
// What both range controls share: the two handles as fractions 0..1 of the length (see
// KMRangeHandles), their setters, a stored position, and how the pointer selects and drags a
// handle. A subclass says where along its length the pointer is and draws.
//
// Moving the pointer selects the nearer handle and shows it in the tip; a press (startDrag())
// drags the selected one, keeping its distance from the pointer. After every drag step the
// control's value says which handle moved (0 lower, 1 upper) and the listener is told, also when
// the clamped handle stayed where it was; it reads getRangeMin() or getRangeMax(). A drag ends at
// every release, when the control is hidden, and at the first move after it was disabled.

#include "widgets/KMControl.h"
#include "widgets/KMRangeHandles.h"
#include "widgets/KMTipExt.h"

class KMRangeBase : public KMControl, public KMTipExt
{
public:
    KMRangeBase(const CRect& size, IControlListener* listener, long tag, float scale, KMTipMan* tips,
                const char* tipOnText, const char* tipOffText, const char* unit);
    KMRangeBase(const KMRangeBase& other);

    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
    // Store into the lower and upper handle as given, unclamped.
    void setMin(float v) override;
    void setMax(float v) override;
    void setCanSee(bool visible) override;

    // Clamped to 0..1; the listener is not told.
    void setRangeMin(float v);
    void setRangeMax(float v);
    float getRangeMin() const { return handles.lowerValue; }
    float getRangeMax() const { return handles.upperValue; }
    void setPos(float position);
    float getPos() const { return position; }
    void setOverMin(bool over);
    void setOverMax(bool over);
    bool isOverMin() const { return handles.overMin; }
    bool isOverMax() const { return handles.overMax; }
    bool isDragging() const { return dragging; }

protected:
    // The pointer's place along the control, as a fraction of its length.
    virtual float pointerAt(const CPoint& where) const = 0;
    // What a change of the handles or their selection asks of the view.
    virtual void redraw() { setDirty(); }
    virtual void endDrag() { dragging = false; }
    // The tip's reading of a handle at `handle`.
    virtual float tipValue(float handle) const { return handle; }

    void startDrag(const CPoint& where);
    void reportTip();

    KMRangeHandles handles;
    float position = 0;
    bool enabledAtPress = false;
};
