/*
 * Maps a control value in 0..1 to the text of a number between minVal and maxVal, a note name, or
 * a minimum or maximum message, and maps typed text back through parseText. A left press opens a
 * begin/end bracket for dragging, moves feed numericDragValue, and the release closes it. A double
 * click opens the typing field instead, keeping the value in storedValue so that outside updates
 * made while typing show once the field closes without an entry. Wheel steps go through applyStep,
 * sized by stepCount, and a fading meter from KMMeterTimer is filled behind the text while its
 * fade level stays visible.
 */
#include "widgets/KMBasicNumbericTextEdit.h"

#include "device/link/DeviceSends.h"
#include "device/settings/KM_Config.h"
#include "kit/CFrame.h"
#include "kit/COffscreenContext.h"
#include "widgets/KMNumericDrag.h"
#include "widgets/KMNumericText.h"
#include "widgets/KMTipMan.h"
#include "widgets/KM_Help_View.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

namespace {

// Typed text is read up to this many characters; the rest is ignored.
constexpr std::size_t kWorkingCopy = 30;
// The starting maxLength: shown numbers are cut to this many characters, one more when a point
// falls among them.
constexpr int32 kTypedLength = 3;
constexpr int32 kMeterCacheSlots = 64;
constexpr int32 kMeterFirstMs = 200;
constexpr int32 kMeterNextMs = 120;
constexpr double kMeterFadeStep = 0.2;
// The meter is drawn only while the fade level is above this.
constexpr double kMeterVisible = 0.01;
// Notes map to values as note / 127, so note 127 is 1 and note 0 is 0.
constexpr float kNoteSteps = 127.0f;
constexpr CColor kCalibratingColor{0, 255, 0, 255};

// Copies at most `N - 1` characters of `text` (null counts as empty).
template <std::size_t N> void copyBounded(char (&to)[N], const char* text)
{
    std::snprintf(to, N, "%s", text ? text : "");
}

int noteNaming()
{
    return KM_Config::get()->getNoteNaming();
}

}  // namespace

void KMNumericTextEditData::setNormalColor(const CColor& color)
{
    if (color == normalColor)
        return;
    normalColor = color;
    // A change made while no owner is set is only stored.
    if (owner)
        owner->setDirty(true);
}

void KMNumericTextEditData::setOverColor(const CColor& color)
{
    if (color == overColor)
        return;
    overColor = color;
    if (owner)
        owner->setDirty(true);
}

void KMNumericTextEditData::setDisabledColor(const CColor& color)
{
    if (color == disabledColor)
        return;
    disabledColor = color;
    if (owner)
        owner->setDirty(true);
}

KMBasicNumbericTextEdit::KMBasicNumbericTextEdit(const CRect& size, IControlListener* listener,
                                                 long controlTag, float low, float high, int digits,
                                                 const char* label, float scale, int points, float panel,
                                                 float second, CColor back, CColor frame, KMTipMan* manager,
                                                 KM_Help_View* help)
    : KMTextEdit(size, listener, controlTag, scale, static_cast<float>(points)),
      KMTipExt(this, manager, "Value"),
      panelWidth(panel),
      secondWidth(second)
{
    // The colour setters below reach the view through owner, so it is set before them.
    KMNumericTextEditData::owner = this;
    KMLabel::view = this;
    KMViewExt::view = this;
    valueMode = true;
    bitmapCache.setCacheSize(kMeterCacheSlots);
    setMeterTimerDefaults();
    setWantsFocus(true);

    backColor = back;
    frameColor = frame;
    copyBounded(labelText, label);
    minVal = low;
    maxVal = high;
    // A negative digit count is taken as 0.
    decimals = std::max(digits, 0);
    CControl::setValue(0);
    maxLength = kTypedLength;

    setBackColor(back);
    setFrameColor(frame);
    setNormalColor(frame);
    setDisabledColor(alpha(frame, 0.5));
    setOverColor(kWhiteCColor);

    setValue(0);
    setupFontColor();
    copyBounded(maxMsg, "ALL");
    setMinMsg("off");
    helpView = help;
    // Runs "0" through the same parse a typed entry takes, so the value and text start as that
    // entry would set them.
    parseText("0");
}

KMBasicNumbericTextEdit::~KMBasicNumbericTextEdit() = default;

void KMBasicNumbericTextEdit::setMeterTimerDefaults()
{
    KMMeterTimer::owner = this;
    fadeOutStep = kMeterFadeStep;
    firstPeriod = kMeterFirstMs;
    nextPeriod = kMeterNextMs;
    mode = 0;
}

CView* KMBasicNumbericTextEdit::newCopy() const
{
    auto* copy = new KMBasicNumbericTextEdit(unscaledRect, getListener(), getTag(), minVal, maxVal, decimals,
                                             labelText, static_cast<float>(baseScale),
                                             static_cast<int>(fontSize), panelWidth, secondWidth, backColor,
                                             frameColor, getTipManager(), helpView);
    // The constructor rebuilds only what its arguments carry; the rest of the state is copied
    // here.
    copy->takeStateOf(*this);
    return copy;
}

void KMBasicNumbericTextEdit::takeStateOf(const KMBasicNumbericTextEdit& other)
{
    // The assignment copies other's owner too, so the next line points it back at this copy.
    static_cast<KMNumericTextEditData&>(*this) = other;
    KMNumericTextEditData::owner = this;
    showShading = other.showShading;
    meterLowColor = other.meterLowColor;
    meterHighColor = other.meterHighColor;
    precisionBits = other.precisionBits;
    maxLength = other.maxLength;
    endOnMaxLength = other.endOnMaxLength;
    setFontColor(other.getFontColor());
    // The base setters skip this class's setMin and setMax, which also move the value; the value
    // is set last, once the range is in place.
    CControl::setMin(other.getMin());
    CControl::setMax(other.getMax());
    setEnabled(other.enabled ? 1.0f : 0.0f);
    setValue(other.getValue());
}

// ---- Value and range ----

int32 KMBasicNumbericTextEdit::stepCount() const
{
    // Example: a range of 0..100 with two decimals gives 3 × 100 = 300 steps; a reversed range
    // gives 0, which applyStep takes as no stepping.
    const double steps = static_cast<double>(maxVal) - minVal + (useMaxMsg ? 1 : 0);
    // Beyond a million steps a step is finer than a float can show anyway.
    const double whole = std::clamp(std::trunc(steps), 0.0, 1.0e6);
    return (decimals + 1) * static_cast<int32>(whole);
}

float KMBasicNumbericTextEdit::getDisplayValue(float v) const
{
    // With the minimum message, value 0 shows as 0 whatever the range.
    if (v == 0 && useMinMsg)
        return 0;
    const double range = static_cast<double>(maxVal) - minVal;
    // Example for whole numbers: minVal 0, maxVal 10 and both messages on give 0.5 × 11 − 1 = 4.5.
    if (decimals == 0)
        return static_cast<float>(minVal + v * (range + (useMaxMsg ? 1 : 0)) - (useMinMsg ? 1 : 0));
    if (useCurve)
        return static_cast<float>(minVal + range * std::pow(static_cast<double>(v), curvePower));
    return static_cast<float>(minVal + v * range);
}

void KMBasicNumbericTextEdit::setValue(float v)
{
    // NaN becomes the control minimum.
    if (std::isnan(v))
        v = getMin();
    // While the field is open only storedValue changes: neither the text being typed nor the
    // control value moves, so getValue still returns the old value.
    if (isFieldOpen()) {
        storedValue = v;
        return;
    }
    if (useNotes && showNotes)
        setNote(v);
    else
        setTextVal(v);
    // The text is built before the control value is stored.
    CControl::setValue(v);
}

void KMBasicNumbericTextEdit::setMin(float minimum)
{
    // This is the control's own range, apart from minVal and maxVal, which shape only the display;
    // setValue then rebuilds the text for the value kept inside it.
    CControl::setMin(minimum);
    bounceValue();
    setValue(std::max(getValue(), minimum));
}

void KMBasicNumbericTextEdit::setMax(float maximum)
{
    CControl::setMax(maximum);
    bounceValue();
    setValue(std::min(getValue(), maximum));
}

void KMBasicNumbericTextEdit::setMaxVal(float top)
{
    if (top == maxVal)
        return;
    maxVal = top;
    setValue(getValue());
    redraw();
}

void KMBasicNumbericTextEdit::setMinVal(float bottom)
{
    if (bottom == minVal)
        return;
    minVal = bottom;
    redraw();
}

void KMBasicNumbericTextEdit::setUseMaxMsg(bool use)
{
    if (use == useMaxMsg)
        return;
    useMaxMsg = use;
    // The owner sets the maximum itself right after; this only keeps the text current.
    setMaxVal(use ? maxVal : maxVal - 1);
    redraw();
}

void KMBasicNumbericTextEdit::setUseMinMsg(bool use)
{
    if (use == useMinMsg)
        return;
    useMinMsg = use;
    setTextVal(getValue());
    redraw();
}

void KMBasicNumbericTextEdit::setMinMsg(const char* text)
{
    copyBounded(minMsg, text);
    if (useMinMsg)
        setTextVal(getValue());
    redraw();
}

void KMBasicNumbericTextEdit::setMaxMsg(const char* text)
{
    copyBounded(maxMsg, text);
    if (useMaxMsg)
        setTextVal(getValue());
    redraw();
}

void KMBasicNumbericTextEdit::setOverrideText(const char* text)
{
    // A non-empty override is drawn in place of the value's text, which is still kept, until it is
    // set empty.
    copyBounded(overrideText, text);
    redraw();
}

void KMBasicNumbericTextEdit::setUseNotes(bool use)
{
    if (use == useNotes)
        return;
    useNotes = use;
    setValue(getValue());
    redraw();
}

void KMBasicNumbericTextEdit::setShowNotes(bool show)
{
    if (show == showNotes)
        return;
    showNotes = show;
    setValue(getValue());
    redraw();
}

void KMBasicNumbericTextEdit::setUseCurve(bool use)
{
    if (use == useCurve)
        return;
    useCurve = use;
    redraw();
}

void KMBasicNumbericTextEdit::setCurvePower(float power)
{
    if (power == curvePower)
        return;
    curvePower = power;
    redraw();
}

void KMBasicNumbericTextEdit::applyStep(float by)
{
    const int32 steps = stepCount();
    if (steps <= 0)
        return;
    const float now = getValue();
    // One call moves by one step's share of 0..1 (with 300 steps, 1/300), clamped to the control
    // range; no movement means no notification.
    const float next = std::clamp(now + by / static_cast<float>(steps), getMin(), getMax());
    if (next == now)
        return;
    setValue(next);
    valueChanged();
}

void KMBasicNumbericTextEdit::increment()
{
    applyStep(1);
}

void KMBasicNumbericTextEdit::decrement()
{
    applyStep(-1);
}

// ---- State ----

void KMBasicNumbericTextEdit::setEnabled(float e)
{
    // The float is read as a switch at 0.5; an unchanged state does nothing.
    const bool enable = e > 0.5f;
    if (enable == enabled)
        return;
    KMExt::setEnabled(enable);
    setMouseEnabled(enable);
    setupFontColor();
    redraw();
}

void KMBasicNumbericTextEdit::setCalibrate(float c)
{
    const bool on = c > 0.5f;
    if (on == calibrating)
        return;
    calibrating = on;
    // Turning off sets the normal colour even when another would apply; nte_drawImage runs
    // setupFontColor at the next draw, which corrects it.
    setFontColor(on ? kCalibratingColor : normalColor);
    redraw();
}

void KMBasicNumbericTextEdit::setupFontColor()
{
    // Checks run in order and the first match wins: the disabled colour when not active, then
    // calibration green, then the over colour, then the normal colour passed through alpha with
    // 0.7 when the minimum message is in use and the value is 0.
    CColor color = normalColor;
    if (!active)
        color = disabledColor;
    else if (calibrating)
        color = kCalibratingColor;
    else if (mouseOver)
        color = overColor;
    else if (useMinMsg && getValue() == 0)
        color = alpha(normalColor, 0.7);
    // The kit redraws on a change only, so this is safe inside a draw.
    setFontColor(color);
}

// ---- Text ----

void KMBasicNumbericTextEdit::setTextVal(float v)
{
    const float n = normalize(v);
    // halfStep is half of one step in 0..1: with 100 steps it is 0.005, so with the maximum
    // message any normalised value within 0.005 of the control maximum shows it.
    const double halfStep = 0.5 / std::max(stepCount(), 1);
    std::string text;
    if (useMaxMsg && n > getMax() - halfStep) {
        text = maxMsg;
    } else if (useMinMsg && n < getMin() + halfStep) {
        text = minMsg;
    } else {
        const float shown = getDisplayValue(v);
        int digits = decimals;
        if (useCurve)
            digits += shown < 9.9999f ? 1 : shown > 99.9999f ? -1 : 0;
        text = KMNumericText::formatFixed(shown, std::max(digits, 0));
        const auto length = static_cast<std::size_t>(std::max(maxLength, 0));
        // Example with maxLength 3: "12.34" has its point at index 2, so four characters stay,
        // "12.3"; "1234.5" has no point among its first three, so "123" stays.
        if (!text.empty() && length > 0 && length < text.size()) {
            const bool point = text.find('.') < length;
            text.resize(std::min(text.size(), length + (point ? 1 : 0)));
        }
    }
    CTextEdit::setText(text.c_str());
}

void KMBasicNumbericTextEdit::setTextVal(int n)
{
    // The upper bound is at least minVal, so a reversed range still gives std::clamp a lower bound
    // not above its upper one, as it requires.
    const double shown = std::clamp(static_cast<double>(n), static_cast<double>(minVal),
                                    std::max(static_cast<double>(minVal), static_cast<double>(maxVal)));
    const double halfStep = 0.5 / std::max(stepCount(), 1);
    std::string text;
    if (useMaxMsg && shown >= maxVal - halfStep)
        text = maxMsg;
    else if (useMinMsg && shown <= minVal + halfStep)
        text = minMsg;
    else
        text = KMNumericText::formatFixed(shown, decimals);
    CTextEdit::setText(text.c_str());
}

void KMBasicNumbericTextEdit::setNote(float v)
{
    // Values outside 0..1, NaN included, leave the text as it is.
    if (!(v >= 0 && v <= 1))
        return;
    // Rounds to the nearest note: 0.5 gives 63.5 + 0.5 = 64.
    const int note = static_cast<int>(v * kNoteSteps + 0.5f);
    CTextEdit::setText(KMNumericText::noteName(note, noteNaming()).c_str());
}

float KMBasicNumbericTextEdit::note2float(const char* text)
{
    const std::string_view typed(text ? text : "", text ? strnlen(text, kWorkingCopy) : 0);
    const KMNumericText::NoteNameResult name = KMNumericText::parseNoteName(typed, noteNaming());
    if (!name) {
        handleInvalidInput();
        // -1 lies outside every note's value, so parseText reads it as a rejected name.
        return -1.0f;
    }
    return static_cast<float>(name.note) / kNoteSteps;
}

void KMBasicNumbericTextEdit::handleInvalidInput()
{
    if (KMTipMan* manager = getTipManager()) {
        // The tip is placed at the view's centre in frame coordinates.
        CPoint centre = getViewSize().getCenter();
        localToFrame(centre);
        manager->displayCentred("Invalid Input", "---", centre);
        shownOnce = false;
    }
    // Rebuilds the text from the current value, replacing what was typed; if the field is still
    // open, setValue only stores it instead.
    setValue(getValue());
}

float KMBasicNumbericTextEdit::valueOfNumber(double x) const
{
    const double range = static_cast<double>(maxVal) - minVal;
    if (decimals == 0) {
        // The inverse of the display, which shifts down by one with the minimum message.
        const double shift = useMinMsg ? 1 : 0;
        const double steps = range + (useMaxMsg ? 1 : 0);
        // An empty or reversed range maps every number to 0.
        if (steps <= 0)
            return 0;
        // Example: minVal 0, maxVal 10 and both messages give shift 1 and 11 steps; 4 becomes 5 /
        // 11, which getDisplayValue turns back into 5 / 11 × 11 − 1 = 4.
        x = std::clamp(x, static_cast<double>(minVal), std::max<double>(minVal, maxVal - shift));
        return static_cast<float>((x - minVal + shift) / steps);
    }
    if (range <= 0)
        return 0;
    x = std::clamp(x, static_cast<double>(minVal), static_cast<double>(maxVal));
    const double share = (x - minVal) / range;
    // The inverse of the display curve: power 2 and share 0.25 give 0.5, shown again as 0.5² =
    // 0.25 of the range; a power not above 0 falls back to linear.
    if (useCurve && curvePower > 0)
        return static_cast<float>(std::pow(share, 1.0 / curvePower));
    return static_cast<float>(share);
}

bool KMBasicNumbericTextEdit::parseText(const char* text)
{
    // Reads at most 30 characters.
    const std::string typed(text ? text : "", text ? strnlen(text, kWorkingCopy) : 0);
    const std::string upper = KMNumericText::upperTrimmed(typed);
    // With notes on, anything but a whole integer is read as a note name; a whole integer goes on
    // as a number.
    if (useNotes && !KMNumericText::isWholeInteger(upper)) {
        const float v = note2float(typed.c_str());
        if (v < 0)
            return false;
        setValue(v);
        invalid();
        return true;
    }
    // Both sides pass through upperTrimmed before the messages are compared.
    if (useMaxMsg && upper == KMNumericText::upperTrimmed(maxMsg)) {
        setValue(1.0f);
    } else if (useMinMsg && upper == KMNumericText::upperTrimmed(minMsg)) {
        setValue(0.0f);
    } else if (const std::optional<double> number = KMNumericText::parseDecimal(upper)) {
        setValue(valueOfNumber(*number));
    } else {
        // Letters alone are no entry at all: the value stays, as for a name that cannot be read.
        handleInvalidInput();
        return false;
    }
    invalid();
    return true;
}

void KMBasicNumbericTextEdit::afterFinishedEditing()
{
    // The parse renders into the label's own text, so it reads a copy.
    const std::string typed = getText();
    // looseFocus reads entryTaken once the field has closed.
    entryTaken = parseText(typed.c_str());
    // A rejected entry changes nothing, so the listener is not told of it.
    if (!entryTaken && committing)
        suppressNotify = true;
}

void KMBasicNumbericTextEdit::looseFocus()
{
    // Closing the field may take the focus away, which comes back here.
    if (committing) {
        KMTextEdit::looseFocus();
        return;
    }
    // Keeps the view alive through the close, in case something the close sets off releases it.
    const ObjectRef<CView> self(this);
    const bool wasOpen = isFieldOpen();
    const bool ownerSuppress = suppressNotify;
    // Cleared so only an entry parsed during this close counts.
    entryTaken = false;
    committing = true;
    KMTextEdit::looseFocus();
    committing = false;
    suppressNotify = ownerSuppress;
    // However the field closed (Return, Escape, a click elsewhere, a rescale), without an entry
    // of the user's the value last set from outside while it was open shows now.
    if (wasOpen && !entryTaken && !isFieldOpen())
        setValue(storedValue);
}

void KMBasicNumbericTextEdit::newTakeFocus()
{
    CFrame* frame = getFrame();
    // Nothing happens while typing is already open or outside a frame.
    if (isFieldOpen() || !frame)
        return;
    // Clears a Return left from an earlier close.
    setReturnPressed(false);
    if (frame->getFocusView() != this)
        frame->setFocusView(this);
    // The value to show again if the field closes without an entry.
    storedValue = getValue();
    openField();
}

// ---- Mouse, wheel and keys ----

void KMBasicNumbericTextEdit::closeBracket()
{
    // Pairs with the beginEdit in onMouseDown; the flag makes a second close do nothing.
    if (!bracketOpen)
        return;
    bracketOpen = false;
    endEdit();
}

void KMBasicNumbericTextEdit::closeEditBegun()
{
    // The same pairing for the drag's sendBeginEdit and sendEndEdit.
    if (!editBegun())
        return;
    editBegun() = false;
    sendEndEdit();
    redraw();
}

CMouseEventResult KMBasicNumbericTextEdit::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    // A hidden field swallows the press with no effect.
    if (!canSee)
        return kMouseEventHandled;
    // Recorded before the enabled check, so onMouseUp can open help for a right click released in
    // place even on a disabled field.
    downPoint = where;
    if (!enabled)
        return kMouseEventHandled;
    // Ends a bracket an earlier press left open before opening a new one.
    closeBracket();
    beginEdit();
    bracketOpen = true;
    onMouseMoved(where, buttons);
    // A press above the view's top counts as a label click: the listener is told with labelClicked
    // at 1, and the bracket stays open until the release.
    if (where.y < getViewSize().top) {
        labelClicked = 1;
        valueChanged();
        return kMouseEventHandled;
    }
    const bool left = (buttons & kLButton) != 0;
    if (left) {
        dragTookFocus = false;
        const CFrame* frame = getFrame();
        // With focusOnClick, a left press on an unfocused field does nothing further and asks for
        // no moves or release.
        if (focusOnClick && (!frame || frame->getFocusView() != this)) {
            closeBracket();
            return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
        }
    }
    // A right press with notes on switches between names and numbers and tells the listener with
    // displayToggled at 1.
    if ((buttons & kRButton) && useNotes) {
        showNotes = !showNotes;
        setValue(getValue());
        redraw();
        displayToggled = 1;
        valueChanged();
    }
    if (!left)
        return kMouseEventHandled;
    if (buttons & kDoubleClick) {
        // The press that opens typing arms no drag, so a jitter cannot close the field again.
        newTakeFocus();
        return kMouseEventHandled;
    }
    // The drag's bracket begins once per drag.
    if (!editBegun()) {
        editBegun() = true;
        sendBeginEdit();
        redraw();
    }
    dragStartValue = getValue();
    lastValue = getValue();
    dragOrigin = where;
    // Shift at the press picks a fine drag.
    fineDrag = (buttons & kShift) != 0;
    return kMouseEventHandled;
}

CMouseEventResult KMBasicNumbericTextEdit::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    if (!enabled)
        return kMouseEventHandled;
    // Tips are fed the shown number, not the 0..1 value.
    processMouseMoved(getDisplayValue(getValue()), 0, true);
    if (!editBegun()) {
        // Without a drag, a move only updates hovering, which counts only at or below the view's
        // top.
        setMouseOver(where.y >= getViewSize().top);
        setupFontColor();
        return kMouseEventHandled;
    }
    const bool shift = (buttons & kShift) != 0;
    // Pressing or releasing Shift mid-drag restarts the drag from here and from the last value, so
    // the value does not jump when the fine mode changes.
    if (fineDrag != shift) {
        fineDrag = shift;
        dragOrigin = where;
        dragStartValue = lastValue;
        setValue(lastValue);
        displayToggled = 0;
        valueChanged();
        return kMouseEventHandled;
    }
    const float next = numericDragValue(dragStartValue, where.y - dragOrigin.y, shift, scaledDrag, decimals,
                                        static_cast<double>(maxVal) - minVal, getMin(), getMax());
    if (precisionBits > 0) {
        const double grid = std::ldexp(1.0, precisionBits);
        // Moves within one cell of a 2^precisionBits grid are ignored: with 7 bits, 0.5 and 0.503
        // both round to cell 64.
        if (static_cast<int64_t>(lastValue * grid + 0.5) == static_cast<int64_t>(next * grid + 0.5))
            return kMouseEventHandled;
    } else if (next == lastValue) {
        return kMouseEventHandled;
    }
    // The first real move of a press closes any open field; the release gives up the focus it
    // took.
    if (!dragTookFocus) {
        dragTookFocus = true;
        looseFocus();
    }
    setValue(next);
    lastValue = next;
    displayToggled = 0;
    valueChanged();
    // Dragging ends calibration.
    if (calibrating)
        setCalibrate(0);
    redraw();
    return kMouseEventHandled;
}

CMouseEventResult KMBasicNumbericTextEdit::onMouseUp(CPoint& where, const CButtonState& buttons)
{
    // A right release at the press point opens help at the frame position instead of the usual
    // release.
    if (canSee && (buttons & kRButton) && helpView && where == downPoint) {
        closeBracket();
        CPoint inFrame = where;
        localToFrame(inFrame);
        helpView->setSender(this, inFrame);
        return kMouseEventHandled;
    }
    closeBracket();
    if (enabled) {
        setMouseOver(getViewSize().pointInside(where));
        setupFontColor();
        if (dragTookFocus) {
            dragTookFocus = false;
            if (CFrame* frame = getFrame())
                frame->setFocusView(nullptr);
        }
    }
    // Ends the drag's bracket, if one is open.
    closeEditBegun();
    return kMouseEventHandled;
}

CMouseEventResult KMBasicNumbericTextEdit::onMouseEntered(CPoint& where, const CButtonState&)
{
    if (enabled) {
        setMouseOver(true);
        setupFontColor();
    }
    processMouseEntered(getValue(), where);
    return kMouseEventHandled;
}

CMouseEventResult KMBasicNumbericTextEdit::onMouseExited(CPoint& where, const CButtonState&)
{
    if (enabled) {
        setMouseOver(false);
        setupFontColor();
        // Leaving ends the drag's bracket, so later moves only hover.
        closeEditBegun();
    }
    processMouseExited(getValue(), where);
    return kMouseEventHandled;
}

bool KMBasicNumbericTextEdit::onWheel(const CPoint&, const CMouseWheelAxis&, const float& distance,
                                      const CButtonState&)
{
    if (!enabled || !canSee)
        return false;
    // A distance of exactly 0 steps down.
    if (distance > 0)
        increment();
    else
        decrement();
    redraw();
    return true;
}

int32 KMBasicNumbericTextEdit::onKeyDown(VstKeyCode& key)
{
    // -1 passes the key on while no field is open; 1 marks it handled.
    if (!isFieldOpen())
        return -1;
    const bool commit = key.virt == VKEY_RETURN || key.virt == VKEY_ENTER;
    if (!commit && key.virt != VKEY_ESCAPE)
        return CTextEdit::onKeyDown(key);
    const ObjectRef<CView> self(this);
    setReturnPressed(commit);
    setFontColor(normalColor);
    // Escape first puts the shown text back into the field, so what was typed is dropped.
    if (!commit)
        setFieldText(getText());
    looseFocus();
    // The focus is cleared if closing left it here.
    if (CFrame* frame = getFrame(); frame && frame->getFocusView() == this)
        frame->setFocusView(nullptr);
    return 1;
}

CMessageResult KMBasicNumbericTextEdit::notify(CBaseObject* sender, IdStringPtr message)
{
    // Messages from the meter's timer go to it alone; all others go to the tips and the text edit.
    if (KMMeterTimer::timer && sender == KMMeterTimer::timer)
        return KMMeterTimer::notify(sender, message);
    notify_tips(sender, message);
    return KMTextEdit::notify(sender, message);
}

// ---- Drawing ----

CRect KMBasicNumbericTextEdit::getPanelRect() const
{
    const double s = effectiveScale;
    const CRect view = getViewSize();
    // The panel is panelWidth × scale wide, full height, centred on the view: with width 40, scale
    // 2 and centre x 100 it runs from 60 to 140 before getSmallerPx takes 2 × scale pixels off its
    // width.
    CRect panel(0, view.top, panelWidth * s, view.bottom);
    panel.offset(view.getCenter().x - panel.getWidth() / 2, 0);
    return getSmallerPx(panel, 2 * s, 0, kAnchorCentre);
}

CRect KMBasicNumbericTextEdit::getTextRect() const
{
    return getSmallerRectConst(getPanelRect(), 0.8, 0.8);
}

float KMBasicNumbericTextEdit::drawImage(CDrawContext* context)
{
    nte_drawImage(context, getViewSize());
    // Drawing clears the dirty flag itself.
    setDirty(false);
    return 0;
}

void KMBasicNumbericTextEdit::nte_drawImage(CDrawContext* context, CRect rect)
{
    setupFont();
    context->setFont(KMFontExt::getFont());
    // The text colour is chosen anew at each draw.
    setupFontColor();
    // The meter's timer starts from a draw, so the fade begins with the first draw after an
    // update.
    if (KMMeterTimer::startRequested)
        KMMeterTimer::startTimer();
    const double s = effectiveScale;
    context->setLineWidth(s);
    // The meter is filled first, so the text lies over it.
    if (KMMeterTimer::level > kMeterVisible)
        drawMeter(context, static_cast<float>(meterValue));
    if (isFieldOpen())
        CTextEdit::draw(context);
    else
        drawText(context, getText());
    if (showShading)
        drawShading(context, rect, alpha(kWhiteCColor, 0.2), alpha(kBlackCColor, 0.2),
                    static_cast<float>(2 * s), static_cast<float>(s));
}

void KMBasicNumbericTextEdit::drawMeter(CDrawContext* context, float meterLevel)
{
    // With meterFlag set, the fade also scales with the meter level.
    const double fade = meterFlag ? KMMeterTimer::level * meterLevel : KMMeterTimer::level;
    // The path is built once at the panel's current size; afterResize drops it so the next draw
    // rebuilds it.
    if (!meterPath) {
        meterPath = ObjectRef<CGraphicsPath>::adopt(context->createGraphicsPath());
        meterPath->addRoundRect(getSmallerRectConst(getPanelRect(), 0.9, 0.9), 2 * effectiveScale);
    }
    context->setFillColor(alpha(alpha(cb(meterLowColor, meterHighColor, meterLevel), fade), meterLevel));
    context->drawGraphicsPath(meterPath.get(), CDrawContext::kPathFilled);
}

void KMBasicNumbericTextEdit::drawMeterCache(float meterLevel)
{
    const auto offscreen = ObjectRef<COffscreenContext>::adopt(createOffscreen(getWidth(), getHeight()));
    // Without an offscreen nothing is cached.
    if (!offscreen)
        return;
    offscreen->beginDraw();
    {
        const CRect& at = getViewSize();
        // Shifts view coordinates to the offscreen's origin; the transform ends with this block,
        // before endDraw.
        const CDrawContext::Transform toOrigin(*offscreen, CGraphicsTransform().translate(-at.left, -at.top));
        drawMeter(offscreen.get(), meterLevel);
    }
    offscreen->endDraw();
    CBitmap* bitmap = offscreen->getBitmap();
    // Takes a reference for the cache, which keeps the bitmap under this meter level after the
    // offscreen is released.
    bitmap->remember();
    bitmapCache.cacheBM(bitmap, meterLevel);
}

void KMBasicNumbericTextEdit::drawText(CDrawContext* context, const char* text)
{
    // Null or empty text, or the no-text style, draws nothing.
    if (!text || !*text || (getStyle() & kNoTextStyle))
        return;
    CRect box = getTextRect();
    // The text box sits one pixel above the text rect.
    box.offset(0, -1);
    context->setFont(KMFontExt::getFont());
    setFont(KMFontExt::getFont());
    // The context's state, clip included, is restored when keep goes out of scope.
    const CDrawContext::GlobalState keep(*context);
    CRect clip;
    context->getClipRect(clip);
    // The clip is narrowed to the text box, so long text is cut off rather than spilling out.
    clip.bound(box);
    context->setClipRect(clip);
    context->setFontColor(getFontColor());
    // A non-empty override text replaces the value's text.
    context->drawString(overrideText[0] ? overrideText : text, box, getHoriAlign(), getAntialias());
}

void KMBasicNumbericTextEdit::afterResize()
{
    // Keeps any typing in progress across the resize; the cached meter bitmaps and path were made
    // at the old size.
    afterResizeKeepingTyping();
    if (!bitmapCache.empty)
        bitmapCache.clear();
    meterPath = {};
}
