#pragma once
// A vertical two-handle range: the lower and upper limit as fractions 0..1 of its height, 0 at
// the bottom, shown as a bar up from the bottom edge to the lower handle and a bar down from the
// top edge to the upper one.
//
// The pointer selects the nearer handle as it moves (see KMRangeHandles); a press drags the
// selected one, keeping its distance from the pointer. After every drag step the control's value
// says which handle moved (0 lower, 1 upper) and the listener is told; it reads getRangeMin() or
// getRangeMax(). A drag ends at every release, and as soon as the control is hidden or disabled:
// nothing more is sent.

#include "widgets/KMControl.h"
#include "widgets/KMRangeHandles.h"
#include "widgets/KMTipExt.h"

class KMVertRangeControl : public KMControl, public KMTipExt
{
public:
    KMVertRangeControl(const CRect& size, IControlListener* listener, long tag, float scale, CColor colour,
                       KMTipMan* tips, const char* onText, const char* offText, const char* unit);
    KMVertRangeControl(const KMVertRangeControl& other);

    CView* newCopy() const override { return new KMVertRangeControl(*this); }
    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
    // Store into the lower and upper handle as given, unclamped.
    void setMin(float v) override;
    void setMax(float v) override;
    void setCanSee(bool visible) override;
    float drawImage(CDrawContext* context) override;

    // Clamped to 0..1; the listener is not told.
    void setRangeMin(float v);
    void setRangeMax(float v);
    float getRangeMin() const { return handles.lowerValue; }
    float getRangeMax() const { return handles.upperValue; }
    // Stored, not drawn.
    void setPos(float position);
    float getPos() const { return position; }
    void setOverMin(bool over);
    void setOverMax(bool over);
    bool isOverMin() const { return handles.overMin; }
    bool isOverMax() const { return handles.overMax; }
    bool isDragging() const { return dragging; }
    void setMaxBarColor(CColor colour);
    // The pointer's distance from the top edge as a fraction of the height.
    float getDeltaY(CPoint& where) const;

private:
    float pointerAt(const CPoint& where) const;
    void reportTip();

    KMRangeHandles handles;
    float position = 0;
    bool enabledAtPress = false;
    CColor minBarColour;
    CColor maxBarColour;
    CColor minHoverColour;
    CColor lineColour;
};
