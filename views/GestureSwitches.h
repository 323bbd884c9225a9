#pragma once
// The gesture switches of an expression input (tag 'GSTR'): a quick movement one way fires
// "Switch 1", the other way "Switch 2". The value is the velocity threshold (0-1), set by dragging
// up or down (finer with Shift); the last reported velocity shows as a red bar from the middle
// that fades out; a click on a switch fires it. The listener reads `lastEvent` to tell a new
// threshold (0) from a fired switch (1, 2).
//
// A double click sets the default threshold and keeps it: the drag that follows starts there.

#include "kit/ObjectRef.h"
#include "widgets/KMControl.h"
#include "widgets/KMMeterTimer.h"

class CFontDesc;

class GestureSwitches : public KMControl, public KMMeterTimer
{
public:
    GestureSwitches(const CRect& size, IControlListener* listener, long controlTag, float uiScale);
    GestureSwitches(const GestureSwitches& other);
    CView* newCopy() const override { return new GestureSwitches(*this); }

    // Shows a movement velocity (-1..1) and answers which switch it fires at the threshold: 1 above
    // it, 2 below its negative, else 0. A stronger movement than the last one restarts the fade.
    int setVelocity(float v);
    float getVelocity() const { return velocity; }
    int getFiredSwitch() const { return firedSwitch; }

    void setValue(float newValue) override;
    float getThreshold() const { return threshold; }

    // The switch areas, switch 1 at the top and switch 2 at the bottom: the higher the threshold,
    // the smaller they are (15 % of the height each at 1, meeting in the middle at 0).
    CRect getTopRect() const;
    CRect getBottomRect() const;

    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
    void setupFont() override;
    void drawView(CDrawContext* context, CRect r) override;

    // 0 the threshold changed, 1 or 2 that switch was clicked.
    int lastEvent = 0;
    // Set b toggles: the switches then show their latched states.
    bool showSwitchStates = false;
    bool switch1On = false;
    bool switch2On = false;

private:
    CRect switchArea(bool top) const;
    void anchorDrag(CPoint where, bool shift);
    void tellThreshold();
    void fire(int which);
    void drawVelocity(CDrawContext* context, CRect r) const;
    void drawSwitch(CDrawContext* context, CRect area, bool on, bool triggered, int which,
                    const char* text) const;

    float threshold = 0;
    float velocity = 0;
    int firedSwitch = 0;
    bool pressed = false;
    bool dragged = false;
    bool fine = false;
    CPoint lastPoint;
    float dragStartValue = 0;
    ObjectRef<CFontDesc> font;
};
