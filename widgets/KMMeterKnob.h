#pragma once
// A rotary knob inside a ring of 270 degrees: value 0 at the lower left (135 degrees, kit angles
// clockwise from three o'clock), 0.5 straight up, 1 at the lower right. Besides its own value the
// ring can show a live level (the meter) in one of the MeterStyle looks, the value as a coloured
// segment in one of the ControlStyle looks, and a second value, the buddy, which an inner knob
// (KMMeterKnobInside) sitting in the middle of an outer one sets. The name, or a read-out while
// dragging, is written under the ring, and the value in display units inside the knob.
//
// Dragging. Each press starts from the current value; moving the pointer up by three view heights
// sweeps the whole range, eighteen with Shift held, and pressing or releasing Shift during the drag
// restarts the movement from where the value is. A double click returns to the default, a right
// click hands the knob to the help view when it has help data. The wheel steps by the control's
// precision (none without one). The edit bracket encloses each press.
//
// A range without extent (minimum equal to maximum) shows the minimum and has the default at 0.
//
// Meter. setMeter() shows a level that then fades (20 ms, then steps of 0.2 every 120 ms);
// flashKnob() flashes the knob disc from yellow toward red and lets it fade in steps of 20 ms.

#include "kit/CFontDesc.h"
#include "kit/CVSTGUITimer.h"
#include "kit/ObjectRef.h"
#include "widgets/KMControl.h"
#include "widgets/KMLabel.h"
#include "widgets/KMMeterTimer.h"
#include "widgets/KMTipExt.h"

class KM_Help_View;

enum MeterStyle : int {
    kMeterBlue = 0,
    kMeterLine = 1,
    kMeterHeat = 2,
    kMeterBlueFading = 3,
    kMeterTowardBuddy = 4,
    kMeterShare = 5,
    kMeterSliver = 6,
};

enum ControlStyle : int {
    kControlNone = 0,
    kControlBelow = 1,
    kControlAbove = 2,
    kControlSplit = 3,
    kControlHalf = 4,
};

// A parameter's description, passed by value.
struct KMParameter
{
    float minimum = 0;
    float maximum = 1;
    float defaultValue = 0;
    int decimals = 0;
    long tag = 0;
    char name[32] = {};
    char tipTitle[64] = {};
    // Only the first 7 characters are used.
    char unit[8] = {};
};

class KMMeterKnob : public KMControl, public KMTipExt, public KMLabel, public KMMeterTimer
{
public:
    KMMeterKnob(const CRect& rect, IControlListener* listener, long tag, const char* name,
                const char* tipTitle, const char* unit, float minimum, float maximum, int decimals,
                float defaultValue, float scale, KMTipMan* tipManager, KM_Help_View* help);
    KMMeterKnob(const CRect& rect, IControlListener* listener, KMParameter parameter, KMTipMan* tipManager);
    KMMeterKnob(const KMMeterKnob& other);
    KMMeterKnob& operator=(const KMMeterKnob&) = delete;
    ~KMMeterKnob() override;

    CView* newCopy() const override { return new KMMeterKnob(*this); }

    // ---- Value ----

    void setValue(float v) override;
    float getValue() const override { return value; }
    // The value in display units: minimum + value × (maximum − minimum).
    float getValueReadout() const;
    void increment() override;
    void decrement() override;

    // ---- Meter and flash ----

    void setMeter(float level);
    void flashKnob(float level);
    float getMeterValue() const { return meter; }
    float getMeterShare() const { return meterShare; }
    float getFadeLevel() const { return static_cast<float>(level); }
    float getFlashLevel() const { return flashLevel; }

    // ---- Settings ----

    void setBuddyValue(float v);
    void setHasBuddy(bool has);
    void setOverBuddy(bool over);
    void setDrawInd(bool draw);
    void setDrawIndicatorOverKnob(bool over);
    void setDecimalPlaces(int places);
    void setValueMin(float v);
    void setValueMax(float v);
    void setOutSize(float share);
    void setInSize(float share);
    void setKnobColor(CColor c);
    void setIndicatorColor(CColor c);
    void setDragging(bool drag);
    void setCalibrate(bool on);
    void setControlStyle(ControlStyle style);
    void setMeterStyle(MeterStyle style) { meterStyle = style; }
    double getBuddyValue() const { return buddyValue; }
    bool isDragging() const { return dragging; }
    bool isCalibrating() const { return calibrating; }
    // The disc of the buddy value inside the knob, moved up by 0.15 of its height.
    CRect getBuddyRect() const;

    // The angle of a value, in degrees.
    static double angleOf(double v) { return v * 270 + 135; }

    // ---- Kit and mix-ins ----

    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
    void setupFont() override;
    void drawView(CDrawContext* context, CRect rect) override;
    void setDimmed(bool dim) override;

protected:
    // The rings and discs of a drawn rectangle.
    struct Layout
    {
        CRect shaped, outer, inner, knob, buddy, labelStrip;
    };
    Layout layoutOf(const CRect& rect) const;
    // The ring between `outer` and `inner` from value `from` to value `to`.
    static ObjectRef<CGraphicsPath> ringSegment(CDrawContext* context, const CRect& outer, const CRect& inner,
                                                double from, double to);
    void fillSegment(CDrawContext* context, const Layout& l, double from, double to, CColor c) const;
    void drawStatic(CDrawContext* context, const Layout& l);
    void drawTexts(CDrawContext* context, const Layout& l);
    void drawMeter(CDrawContext* context, const Layout& l);
    void drawControl(CDrawContext* context, const Layout& l);
    void drawPointer(CDrawContext* context, const Layout& l);
    void readoutText(char* out, std::size_t size, const KMMeterKnob& knob) const;
    void flashStep();
    void endDrag();
    void changeAndRedraw(bool& field, bool to);
    double scale() const { return effectiveScale; }

    float valueMin;
    float valueMax;
    float defaultDisplay;
    int decimalPlaces;
    char name[32] = {};
    char unit[8] = {};

    float meter = 0;
    float meterShare = 0;
    float valueAtMeter = 0;
    float buddyAtMeter = 0;
    int meterStyle = kMeterHeat;
    bool meterReceived = false;

    float flashColorLevel = 0;
    bool flashStart = false;
    float flashLevel = 0;
    ObjectRef<CVSTGUITimer> flashTimer;

    int controlStyle = kControlNone;
    CColor controlColor{0, 255, 0, 255};
    float controlAlpha = 0.2f;

    bool fine = false;
    float dragValue = 0;
    float startValue = 0;
    CPoint anchorPoint;
    CPoint pressPoint;

    double buddyValue = 0;
    bool hasBuddy = false;
    bool overBuddy = false;

    double outerShare = 0.73;
    double innerShare = 0.7154;
    double knobShare = 1.0;
    double buddyShare = 0.7;

    ObjectRef<CFontDesc> labelFont;
    ObjectRef<CFontDesc> valueFont;
    CColor indicatorColor;
    CColor knobColor{127, 127, 127, 255};
    bool drawIndicator = true;
    bool indicatorOverKnob = false;

    // Set only in an inner knob: the outer knob it sits in.
    KMMeterKnob* partner = nullptr;

private:
    void init(float minimum, float maximum, float defaultValue, int decimals, const char* knobName,
              const char* unitText);
};

// The small knob inside an outer one: its value is the outer knob's buddy, and the pointer counts
// as over it only within the circle of half its width around its centre.
class KMMeterKnobInside : public KMMeterKnob
{
public:
    KMMeterKnobInside(const CRect& rect, IControlListener* listener, long tag, const char* name,
                      const char* tipTitle, const char* unit, float minimum, float maximum, int decimals,
                      float defaultValue, float scale, KMTipMan* tipManager, KMMeterKnob* outer);
    KMMeterKnobInside(const CRect& rect, IControlListener* listener, KMParameter parameter,
                      KMTipMan* tipManager, KMMeterKnob* outer);
    KMMeterKnobInside(const KMMeterKnobInside& other) = default;

    CView* newCopy() const override { return new KMMeterKnobInside(*this); }

    void setValue(float v) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
    void drawView(CDrawContext* context, CRect rect) override;

private:
    bool isOverInner(const CPoint& where) const;
    void linkPartner();
};
