#pragma once
// The number field of the numeric settings: a value shown as a number, a note name or one of two
// words at the ends of its range, changed by dragging, the wheel, steps and typing.
//
// Value. The control value v (0 to 1 unless setMin/setMax change the bounds) maps to the display
// range minVal..maxVal with `decimals` digits. With S = maxVal − minVal (+1 with useMaxMsg) and
// K = (decimals + 1) × trunc(S), one step is 1/K:
//   - useMaxMsg: the top step shows maxMsg ("ALL") and counts as one more step;
//   - useMinMsg: the bottom step shows minMsg ("off") and integer displays shift down by one;
//   - useCurve: display = minVal + range × v^curvePower, for fields with decimals;
//   - useNotes: typed note names are read (KMNumericText.h), with showNotes the value shows as
//     one; a right click toggles the two and tells the listener with displayToggled = 1.
//   - a press on the caption above the number (inside the mouseable area) only tells the
//     listener, with labelClicked = 1: owners switch all note edits between names and numbers.
// The words are decided half a step early, so a value that steps to the end shows them however
// the steps rounded. A range of zero width shows minVal and never steps. What the field shows,
// typed back in, gives the value it shows.
//
// Typing. A double click opens the field (newTakeFocus); Return commits, Escape keeps the value.
// A value set while the field is open waits as the pending value and shows when the field closes
// (Return, Escape, a click elsewhere) without an entry of the user's. A rescale keeps the field
// open with the text typed so far, sending nothing.
// The text is read by parseText() once per commit: a note name that cannot be read, or text that
// is no number at all, shows the "Invalid Input" tip centred on the field, changes nothing and is
// not reported; numbers are read strictly and clamped into the range; after an entry the field
// shows the value's own text. The listener hears an entry from the text edit after the commit.
//
// Dragging. A left press arms a drag: moving up raises the value, a full sweep taking 380 pixels
// (4 × R + 80 with scaledDrag, R = trunc((decimals + 1) × range)), four times as many with Shift;
// a change of Shift re-anchors the drag where the pointer is, so the value never jumps. With a
// precision P a value change smaller than 1/2^P sends nothing. Every change tells the listener;
// the first one ends any typing. The press opens the device's edit gesture (sendBeginEdit), the
// release or leaving the view closes it, and every press's beginEdit() has its endEdit().
//
// The wheel steps once per event (down for every distance that is not above 0). A meter behind
// the number flashes with setMeter() (KMMeterTimer.h): 200 ms, then 120 ms fade steps.

#include "kit/CGraphicsPath.h"
#include "kit/ObjectRef.h"
#include "widgets/KMBitmapCache.h"
#include "widgets/KMLabel.h"
#include "widgets/KMMeterTimer.h"
#include "widgets/KMMixins.h"
#include "widgets/KMTextEdit.h"
#include "widgets/KMTipExt.h"

class KM_Help_View;
class KMTipMan;

// The settings of a numeric field; the edit fills it. Texts are cut to their buffers.
struct KMNumericTextEditData
{
    // Each redraws `owner` when the colour changes.
    void setNormalColor(const CColor& color);
    void setOverColor(const CColor& color);
    void setDisabledColor(const CColor& color);

    // The value at the start of a drag or at its last change between coarse and fine.
    float dragStartValue = 0;
    // The last value a drag applied.
    float lastValue = 0;
    CColor backColor;
    CColor frameColor;
    CColor normalColor;
    CColor overColor{255, 255, 255, 255};
    CColor disabledColor;
    bool useMaxMsg = false;
    bool useMinMsg = false;
    bool useCurve = false;
    float curvePower = 1.0f;
    bool useNotes = false;
    bool showNotes = true;
    bool scaledDrag = true;
    // A left press on a field that is not the frame's focus view does nothing more.
    bool focusOnClick = true;
    // 1 in the notification of a right-click toggle; the listener resets it.
    int32 displayToggled = 0;
    // 1 in the notification of a press on the caption; the listener resets it.
    int32 labelClicked = 0;
    float minVal = 0;
    float maxVal = 1;
    int32 decimals = 0;
    char labelText[64] = {};
    char maxMsg[8] = {};
    char minMsg[4] = {};
    // Drawn instead of the value when not empty.
    char overrideText[16] = {};
    CView* owner = nullptr;
};

class KMBasicNumbericTextEdit : public KMTextEdit,
                                public KMNumericTextEditData,
                                public KMLabel,
                                public KMMeterTimer,
                                public KMTipExt,
                                public KMViewExt,
                                public KMPrecisionExt
{
public:
    // `labelText` may be null; `second` is kept and drives nothing; `tips` and `helpView` may be
    // null.
    KMBasicNumbericTextEdit(const CRect& size, IControlListener* listener, long tag, float minVal,
                            float maxVal, int decimals, const char* labelText, float scale, int fontSize,
                            float panelWidth, float second, CColor backColor, CColor frameColor,
                            KMTipMan* tips, KM_Help_View* helpView);
    ~KMBasicNumbericTextEdit() override;

    // A field with every setting of this one and the current value.
    CView* newCopy() const override;
    // Everything the field shows and how it reads input, from another field: settings, range,
    // precision, colours, enabled state and value. Its size, font and listener stay its own.
    void takeStateOf(const KMBasicNumbericTextEdit& other);

    // ---- Value and range ----

    // While the field is open the value only waits as the pending value; otherwise the text is
    // rendered and the value stored (NaN counts as the minimum).
    void setValue(float v) override;
    // Move the control's bound and keep the value inside it.
    void setMin(float minimum) override;
    void setMax(float maximum) override;
    void setMaxVal(float top);
    // Redraws; the text follows at the next setValue.
    void setMinVal(float bottom);
    void setUseMaxMsg(bool use);
    void setUseMinMsg(bool use);
    void setMinMsg(const char* text);
    void setMaxMsg(const char* text);
    // An empty or null text clears it.
    void setOverrideText(const char* text);
    void setUseNotes(bool use);
    void setShowNotes(bool show);
    void setUseCurve(bool use);
    void setCurvePower(float power);
    void setScaledDrag(bool scaled) { scaledDrag = scaled; }
    // Stores the drag quantum's bits (never below 0).
    void setPrecision(int32 bits) { precisionBits = bits > 0 ? bits : 0; }
    float getDisplayValue(float v) const;
    // One step up or down; a step that changes the value tells the listener.
    void increment();
    void decrement();

    // ---- State ----

    // Enabled above 0.5.
    void setEnabled(float e);
    // Green text above 0.5; a drag switches it off.
    void setCalibrate(float c);
    void setupFontColor();

    // ---- Text ----

    // Reads typed text as the user's entry (see above); the constructor reads "0" with it. False
    // for a rejected note name.
    bool parseText(const char* text);
    void setTextVal(float v);
    // An integer display value, clamped to the range.
    void setTextVal(int n);
    void setNote(float v);
    // note / 127, or -1 after handleInvalidInput().
    float note2float(const char* text);
    // The "Invalid Input" tip at the view's centre, then the value rendered again.
    void handleInvalidInput();
    // Opens the typing field, making the edit the frame's focus view.
    void newTakeFocus() override;

    // ---- Drawing ----

    CRect getPanelRect() const;
    CRect getTextRect() const;
    void nte_drawImage(CDrawContext* context, CRect rect);
    void drawText(CDrawContext* context, const char* text);
    void drawMeter(CDrawContext* context, float level);
    // Renders the meter at `level` into the bitmap cache's slot for it.
    void drawMeterCache(float level);

    // ---- Kit ----

    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;
    // Return commits, Escape keeps the old text; both close the field. Other keys go to the field.
    int32 onKeyDown(VstKeyCode& key) override;
    // A click alone opens nothing.
    void takeFocus() override {}
    // Commits the typed text; a rejected one is not reported to the listener.
    void looseFocus() override;

    // ---- KMExt and KMTextEdit ----

    float drawImage(CDrawContext* context) override;
    void afterResize() override;
    void afterFinishedEditing() override;

    KMBitmapCache bitmapCache;
    bool showShading = false;
    float panelWidth = 0;
    float secondWidth = 0;
    CColor meterLowColor{255, 255, 0, 255};
    CColor meterHighColor{255, 0, 0, 255};

protected:
    // The press opened the device's edit gesture.
    bool& editBegun() { return KMViewExt::dragging; }
    void redraw() { CView::setDirty(true); }
    // Quarter-steps K; 0 for a range of zero width.
    int32 stepCount() const;
    // Closes the device's edit gesture and the kit's bracket when open.
    void closeEditBegun();
    void closeBracket();
    void applyStep(float by);
    // The value a typed number stands for.
    float valueOfNumber(double x) const;
    void setMeterTimerDefaults();

    CPoint dragOrigin;
    CPoint downPoint;
    bool fineDrag = false;
    bool dragTookFocus = false;
    bool bracketOpen = false;
    bool committing = false;
    // The closing of the field applied an entry the user typed.
    bool entryTaken = false;
    ObjectRef<CGraphicsPath> meterPath;
};
