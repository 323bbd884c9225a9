#pragma once
// The button control and base of every clickable switch: KMButton, and KMButtonAndText, which adds
// a one-line label.
//
// Value. The button is on when its value is above 0.5. A toggle writes the value directly: the
// maximum becomes the minimum, anything else the maximum.
//
// Kinds. A plain button toggles on a left press and tells the listener there. A push button
// (`pushButton`) flashes on every press and keeps its value; with `latchButton` it toggles too and
// shows a latched overlay while on. A `radio` button that is on ignores clicks. With
// `notifyOnRelease` the listener hears at the release instead, and only after a left press the
// button accepted; dragging out while pressed sets the value to 0 first. The Return key (no
// modifier) toggles and notifies any button that is enabled and can be seen.
//
// Owners whose listener may destroy the button inside valueChanged() set `listenerMayClose`; the
// button then touches nothing of itself after notifying.
//
// Feedback. Mouse-over (set by moves inside, cleared on exit) shows a translucent overlay, and
// `drawFrame` adds the hover frame; five or more moves before a press mean a mouse, fewer a touch
// (`isTouch`), which gets no hover overlay and loses mouse-over when the press flash ends. A push
// press runs the press flash (`pressLevel`: up in 4 ticks of 30 ms, 7 held, down in 4), and a
// press of a button that is off (or a push button) restarts the fade timer that subclasses paint
// with. A right click on a control with help data hands it to the editor's help view.
//
// Subclasses add behaviour through the onKM* hooks, which every kit mouse handler calls last.

#include "kit/CVSTGUITimer.h"
#include "kit/ObjectRef.h"
#include "widgets/KMControl.h"
#include "widgets/KMFlashTimer.h"
#include "widgets/KMLabel.h"
#include "widgets/KMTipExt.h"

#include <optional>

class CBitmap;

class KMButton : public KMControl, public KMTipExt
{
public:
    // The bitmap is not kept.
    KMButton(const CRect& rect, IControlListener* listener, long tag, CBitmap* bitmap, const char* tipTitle,
             float scale, KMTipMan* tipManager, const char* tipOnText = nullptr,
             const char* tipOffText = nullptr);
    // Every setting and all state, with timers of its own.
    KMButton(const KMButton& other);
    KMButton& operator=(const KMButton&) = delete;
    ~KMButton() override;

    CView* newCopy() const override { return new KMButton(*this); }

    // ---- Hooks ----

    virtual void drawOverlay(CDrawContext* context);
    virtual void drawControlFrame(CDrawContext* context);
    virtual CMouseEventResult doAction(CPoint&, const CButtonState&) { return kMouseEventHandled; }
    virtual CMouseEventResult onKMMouseMoved(CPoint&, const CButtonState&) { return kMouseEventHandled; }
    virtual CMouseEventResult onKMMouseEntered(CPoint&, const CButtonState&) { return kMouseEventHandled; }
    virtual CMouseEventResult onKMMouseExited(CPoint&, const CButtonState&) { return kMouseEventHandled; }
    virtual CMouseEventResult onKMMouseUp(CPoint&, const CButtonState&) { return kMouseEventHandled; }
    virtual CMouseEventResult onKMMouseDown(CPoint&, const CButtonState&) { return kMouseEventHandled; }

    // ---- Settings ----

    void setPushButton(bool push) { changeAndRedraw(pushButton, push); }
    void setLatchButton(bool latch) { changeAndRedraw(latchButton, latch); }
    void setDrawLatchedOverlay(bool draw) { changeAndRedraw(drawLatchedOverlay, draw); }
    void setIsTouch(bool touch) { changeAndRedraw(isTouch, touch); }
    void setRadio(bool isRadio) { radio = isRadio; }
    void setAlwaysMouseExit(bool always) { alwaysMouseExit = always; }
    void setScaleXY(float x, float y);
    // The overlay is the view made insetX narrower and insetY lower, centred whatever the anchor,
    // then moved by the offsets (all before scaling).
    void setOverlayRect(double insetX, double insetY, int anchor, double offsetX, double offsetY);
    // Also makes the press colour: the on colour 10 % toward white.
    void setOnColor(const CColor& color);
    void setOverlayColor(const CColor& color);
    void setOffColor(const CColor& color) { changeAndRedraw(offColor, color); }
    void setFillColor(const CColor& color) { changeAndRedraw(fillColor, color); }
    void setlineColor(const CColor& color) { changeAndRedraw(lineColor, color); }
    void setOnOffColor(const CColor& on, const CColor& off);
    void setGlassLevel(float level) { changeAndRedraw(glassLevel, level); }
    void setShowOverlay(bool show) { changeAndRedraw(showOverlay, show); }

    // Decides touch or mouse from the moves counted since the last decision.
    void checkIsTouch();
    bool getIsTouch() const { return isTouch; }
    bool isPressed() const { return pressed; }
    bool isOn() const { return getValue() > 0.5f; }

    // The press flash: `ms` per tick, `step` per tick (-1: defaultPressStep).
    void startTimer(int ms, float step);
    // Restarts the fade as a press does, for activity flashes of owners; the next draw runs it.
    void restartFade();

    // ---- Kit ----

    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override;
    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
    int32 onKeyDown(VstKeyCode& key) override;

    bool drawFrame = false;
    CColor offColor{255, 255, 255, 0};
    CColor onColor{255, 255, 255, 0};
    CColor fillColor{127, 127, 127, 255};
    CColor pressColor{0, 255, 0, 255};
    CColor lineColor{255, 255, 255, 255};
    KMFlashTimer fadeTimer;
    float pressLevel = 0;
    float scaleX = 1;
    float scaleY = 1;
    bool fadeOnPress = true;
    double overlayInsetX = 0;
    double overlayInsetY = 0;
    double overlayOffsetX = 0;
    double overlayOffsetY = 0;
    float cornerRadius = 2;
    // The buttons of the last press; the listener may read them.
    int32 lastButtons = 0;
    bool notifyOnRelease = false;
    bool endEventsAfterNotify = false;
    float defaultPressStep = 0.1f;
    float overlayLevel = 0.1f;
    CColor overlayColor{255, 255, 255, 255};

protected:
    template <class T> void changeAndRedraw(T& field, const T& to)
    {
        if (field == to)
            return;
        field = to;
        setDirty(true);
    }
    void toggle();
    // Toggles, redraws, runs `afterToggle` and tells the listener inside the edit bracket. With
    // `listenerMayClose` the bracket is closed before the listener runs, since nothing of the
    // button may be touched after it.
    template <class AfterToggle> void toggleAndNotify(AfterToggle afterToggle)
    {
        toggle();
        invalid();
        afterToggle();
        beginEdit();
        if (listenerMayClose) {
            endEdit();
            valueChanged();
            return;
        }
        valueChanged();
        endEdit();
    }
    // The start of a flashing button's press: a disabled or hidden button takes it and does
    // nothing, a right click goes to the help view, and only the left button goes on to toggle.
    // Empty when the press toggles; otherwise what onMouseDown answers.
    std::optional<CMouseEventResult> refuseFlashPress(CPoint where, const CButtonState& buttons);
    bool isInsideRect(const CPoint& where) const;
    // A right click that went to the help view.
    bool handOverToHelp(CPoint where);
    // Ends a press or drag that an edit gesture was opened for.
    void endPendingGesture();
    void pressFlashTick();

    bool pressed = false;
    ObjectRef<CVSTGUITimer> pressTimer;
    int32 pressHold = 0;
    bool pushButton = false;
    bool latchButton = false;
    bool radio = false;
    float pressStep = 1;
    float glassLevel = 1;
    bool isTouch = true;
    bool drawLatchedOverlay = true;
    int32 moveCount = 0;
    bool alwaysMouseExit = false;
    bool showOverlay = true;

private:
    static constexpr int32 kPressHoldTicks = 7;
    static constexpr int32 kTouchMoves = 5;

    // A left press passed the enabled and radio checks: only then does a release notify.
    bool pressAccepted = false;
};

class KMButtonAndText : public KMButton, public KMLabel
{
public:
    // The two flags are kept for callers and drive nothing here. At most 49 characters of `text`.
    KMButtonAndText(const CRect& rect, IControlListener* listener, long tag, const char* text, float scale,
                    CColor fontColor, int fontSize, int textOffset, int textShift, bool flag1, bool flag2,
                    KMTipMan* tipManager, const char* tipTitle, const char* tipOnText = nullptr,
                    const char* tipOffText = nullptr);
    KMButtonAndText(const KMButtonAndText& other);

    CView* newCopy() const override { return new KMButtonAndText(*this); }

    virtual void drawText(CDrawContext* context, double shift);
    virtual void drawBeforeText(CDrawContext*) {}
    virtual void drawAfterText(CDrawContext*) {}

    // Ignored for null and for 50 characters or more; compares only the first `len` characters
    // (all with -1) and the lengths.
    void setText(const char* newText, int len = -1);
    const char* getText() const { return text; }
    void setFontSize(int size);
    void setFontColor(const CColor& color) { changeAndRedraw(fontColor, color); }
    bool getMouseOver() const { return mouseOver; }

    // Draws without the offscreen cache and without the hover frame.
    void draw(CDrawContext* context) override;

    // KMExt
    void setupFont() override;
    float drawImage(CDrawContext*) override { return 0; }

protected:
    static constexpr std::size_t kTextSize = 50;

    ObjectRef<CFontDesc> font;
    char text[kTextSize] = {};
    int32 textOffsetX;
    int32 textShift;
    float fontSize;
    CColor fontColor;
    bool flag1;
    bool flag2;
};
