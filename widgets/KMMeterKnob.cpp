/*
 * A knob with a display range, a level meter, a flash effect and a buddy value. The control keeps
 * the value normalised to 0–1 and maps it to valueMin..valueMax for the readout. init sets the
 * range, default, name, unit and the meter timer's settings. Drags move the value vertically from
 * an anchor point, with shift for finer steps. setMeter and flashKnob only record state and mark
 * the view dirty; the flash then decays through its timer via notify. Each setter returns early on
 * an unchanged value and otherwise asks for a redraw.
 */
#include "widgets/KMMeterKnob.h"

#include "kit/CGradient.h"
#include "widgets/KM_Help_View.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr uint32 kFlashStepMs = 20;
// The flash ticks every 20 ms and falls by 0.4 per tick: 1, 0.6, 0.2, then 0. The tick after that
// stops the timer.
constexpr float kFlashStep = 0.4f;

// The part of a range a display value lies at; 0 for a range without extent.
float shareOf(float v, float minimum, float maximum)
{
    const float span = maximum - minimum;
    if (span == 0 || !std::isfinite(span))
        return 0;
    // For example, a range of 20 to 20000 and value 2010 gives 1990 / 19980 ≈ 0.0996. A zero or
    // non-finite span gives 0.
    return KMDrawTools::normalize((v - minimum) / span);
}

}  // namespace

KMMeterKnob::KMMeterKnob(const CRect& rect, IControlListener* listener, long controlTag, const char* knobName,
                         const char* tipTitle, const char* unitText, float minimum, float maximum,
                         int decimals, float defaultValue, float scaleFactor, KMTipMan* tips,
                         KM_Help_View* help)
    : KMControl(rect, listener, controlTag, scaleFactor),
      KMTipExt(this, tips, tipTitle, unitText),
      indicatorColor(255, 195, 90, 255)
{
    // Only this constructor sets valueMode and helpView.
    valueMode = true;
    helpView = help;
    init(minimum, maximum, defaultValue, decimals, knobName, unitText);
}

KMMeterKnob::KMMeterKnob(const CRect& rect, IControlListener* listener, KMParameter p, KMTipMan* tips)
    : KMControl(rect, listener, p.tag, 1.0f),
      KMTipExt(this, tips, p.tipTitle, p.unit),
      indicatorColor(255, 255, 255, 255)
{
    // p is a copy, so cutting the unit at seven characters leaves the caller's parameter
    // untouched.
    p.unit[7] = 0;
    init(p.minimum, p.maximum, p.defaultValue, p.decimals, p.name, p.unit);
}

KMMeterKnob::KMMeterKnob(const KMMeterKnob& other)
    : KMControl(other),
      KMTipExt(other, this),
      KMLabel(other),
      KMMeterTimer(other),
      valueMin(other.valueMin),
      valueMax(other.valueMax),
      defaultDisplay(other.defaultDisplay),
      decimalPlaces(other.decimalPlaces),
      meterStyle(other.meterStyle),
      controlStyle(other.controlStyle),
      controlColor(other.controlColor),
      controlAlpha(other.controlAlpha),
      buddyValue(other.buddyValue),
      hasBuddy(other.hasBuddy),
      outerShare(other.outerShare),
      innerShare(other.innerShare),
      knobShare(other.knobShare),
      buddyShare(other.buddyShare),
      indicatorColor(other.indicatorColor),
      knobColor(other.knobColor),
      drawIndicator(other.drawIndicator),
      indicatorOverKnob(other.indicatorOverKnob),
      partner(other.partner)
{
    std::memcpy(name, other.name, sizeof name);
    std::memcpy(unit, other.unit, sizeof unit);
    // The label and meter timer are pointed at the copy itself, not at the knob it was copied
    // from.
    KMLabel::view = this;
    KMMeterTimer::owner = this;
}

KMMeterKnob::~KMMeterKnob()
{
    // Stops the flash timer so it does not keep running for a knob that is gone.
    if (flashTimer)
        flashTimer->stop();
}

void KMMeterKnob::init(float minimum, float maximum, float defaultValue, int decimals, const char* knobName,
                       const char* unitText)
{
    KMLabel::view = this;
    valueMin = minimum;
    valueMax = maximum;
    defaultDisplay = defaultValue;
    decimalPlaces = decimals;
    // snprintf truncates to the array and always terminates it; a null pointer becomes an empty
    // string.
    std::snprintf(name, sizeof name, "%s", knobName ? knobName : "");
    std::snprintf(unit, sizeof unit, "%s", unitText ? unitText : "");
    KMMeterTimer::owner = this;
    // These are the meter timer's settings: fade step 0.2, first period 20, later periods 120,
    // mode 0 and a starting level of 0.1.
    fadeOutStep = 0.2;
    firstPeriod = 20;
    nextPeriod = 120;
    mode = 0;
    level = 0.1;
    // Enabled and dimmed until the first value says otherwise.
    dimmed = true;
    updateActive();
    const float normalDefault = shareOf(defaultValue, minimum, maximum);
    setDefaultValue(normalDefault);
    // The default is stored normalised. A range of 0–10 with default 2.5 gives 0.25 as both the
    // default and the first value.
    setValue(normalDefault);
}

// ---- Value ----

void KMMeterKnob::setValue(float v)
{
    // lastRequested records only values that differ from the current one.
    if (v != value)
        lastRequested = v;
    CControl::setValue(v);
    // The knob dims only when the value is exactly 0 and allowOff is set.
    setDimmed(value == 0 && allowOff);
}

float KMMeterKnob::getValueReadout() const
{
    // For example, 0.25 in a range of 0–10 reads 2.5.
    return valueMin + value * (valueMax - valueMin);
}

void KMMeterKnob::increment()
{
    // A step change ends calibration, as a mouse press does.
    calibrating = false;
    KMControl::increment();
}

void KMMeterKnob::decrement()
{
    calibrating = false;
    KMControl::decrement();
}

void KMMeterKnob::setDimmed(bool dim)
{
    if (dim == dimmed)
        return;
    KMExt::setDimmed(dim);
    setDirty(true);
}

// ---- Meter and flash ----

void KMMeterKnob::setMeter(float newLevel)
{
    meterReceived = true;
    // meterReceived is set even while the knob can't be seen; the level itself is then dropped.
    if (!canSee)
        return;
    const float m = std::min(newLevel, 1.0f);
    // A zero level leaves the heat meter as it was.
    if (m == 0 && meterStyle == kMeterHeat)
        return;
    meter = m;
    meterShare = 0;
    if (m > value) {
        const double top = hasBuddy ? buddyValue : 1.0;
        const double span = top - value;
        // meterShare is how far the level reaches from the value toward the top (the buddy value,
        // or 1). Value 0.4, buddy 0.8 and level 0.6 give 0.2 / 0.4 = 0.5. The share is capped at
        // 1, and is 1 when there is no room above the value.
        meterShare = span > 0 ? static_cast<float>(std::min((m - value) / span, 1.0)) : 1.0f;
    }
    level = 1.0;
    if (meterStyle == kMeterTowardBuddy) {
        valueAtMeter = value;
        buddyAtMeter = static_cast<float>(buddyValue);
    }
    // Only these four styles ask the meter timer to start.
    if (meterStyle == kMeterHeat || meterStyle == kMeterBlueFading || meterStyle == kMeterShare ||
        meterStyle == kMeterSliver)
        startRequested = true;
    setDirty(true);
}

void KMMeterKnob::flashKnob(float newLevel)
{
    flashColorLevel = newLevel;
    flashLevel = 1.0f;
    flashStart = true;
    setDirty(true);
}

void KMMeterKnob::flashStep()
{
    // Forces the 20 ms period whenever the timer runs at any other.
    if (flashTimer->getFireTime() != kFlashStepMs)
        flashTimer->setFireTime(kFlashStepMs);
    if (flashLevel > 0.05f) {
        flashLevel = std::max(flashLevel - kFlashStep, 0.0f);
    } else {
        flashLevel = 0;
        flashTimer->stop();
    }
    setDirty(true);
}

CMessageResult KMMeterKnob::notify(CBaseObject* sender, IdStringPtr message)
{
    // Flash timer ticks go to flashStep, meter timer messages to KMMeterTimer, and everything else
    // to the tips. Every case answers kMessageNotified.
    if (flashTimer && sender == flashTimer.get() && std::strcmp(message, CVSTGUITimer::kMsgTimer) == 0)
        flashStep();
    else if (KMMeterTimer::timer && sender == KMMeterTimer::timer)
        KMMeterTimer::notify(sender, message);
    else
        notify_tips(sender, message);
    return kMessageNotified;
}

// ---- Settings ----

void KMMeterKnob::changeAndRedraw(bool& field, bool to)
{
    if (field == to)
        return;
    field = to;
    setDirty(true);
}

void KMMeterKnob::setBuddyValue(float v)
{
    if (buddyValue == v)
        return;
    buddyValue = v;
    setDirty(true);
}

void KMMeterKnob::setHasBuddy(bool has)
{
    changeAndRedraw(hasBuddy, has);
    // The cache is cleared even when the flag did not change.
    clearCache();
}

void KMMeterKnob::setOverBuddy(bool over)
{
    changeAndRedraw(overBuddy, over);
}

void KMMeterKnob::setDrawInd(bool draw)
{
    changeAndRedraw(drawIndicator, draw);
}

void KMMeterKnob::setDrawIndicatorOverKnob(bool over)
{
    changeAndRedraw(indicatorOverKnob, over);
}

void KMMeterKnob::setDragging(bool drag)
{
    changeAndRedraw(dragging, drag);
}

void KMMeterKnob::setCalibrate(bool on)
{
    changeAndRedraw(calibrating, on);
    clearCache();
}

void KMMeterKnob::setDecimalPlaces(int places)
{
    if (decimalPlaces == places)
        return;
    decimalPlaces = places;
    setDirty(true);
}

void KMMeterKnob::setValueMin(float v)
{
    if (valueMin == v)
        return;
    valueMin = v;
    setDirty(true);
}

void KMMeterKnob::setValueMax(float v)
{
    if (valueMax == v)
        return;
    valueMax = v;
    setDirty(true);
}

void KMMeterKnob::setOutSize(float share)
{
    if (outerShare == share)
        return;
    outerShare = share;
    setDirty(true);
}

void KMMeterKnob::setInSize(float share)
{
    if (innerShare == share)
        return;
    innerShare = share;
    setDirty(true);
}

void KMMeterKnob::setKnobColor(CColor c)
{
    if (knobColor == c)
        return;
    knobColor = c;
    setDirty(true);
}

void KMMeterKnob::setIndicatorColor(CColor c)
{
    if (indicatorColor == c)
        return;
    indicatorColor = c;
    setDirty(true);
}

void KMMeterKnob::setControlStyle(ControlStyle style)
{
    if (controlStyle == style)
        return;
    controlStyle = style;
    setDirty(true);
}

CRect KMMeterKnob::getBuddyRect() const
{
    // Passes the product of the four shares: 0.9, 0.8, 0.7 and 0.5 give 0.252. The result is then
    // raised by 15 % of its own height.
    CRect r = getSmallerRect(layoutOf(getViewSize()).shaped, outerShare * innerShare * knobShare * buddyShare,
                             -1, kAnchorCentre);
    return r.offset(0, -0.15 * r.getHeight());
}

// ---- Mouse ----

CMouseEventResult KMMeterKnob::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    // The press point is recorded before the enabled check, so onMouseUp can recognise a still
    // right click on a disabled knob too.
    pressPoint = where;
    if (!enabled)
        return kMouseEventNotHandled;
    beginEdit();
    calibrating = false;
    // A double click first sets and reports the default; the drag below then starts from it.
    if (buttons.isDoubleClick()) {
        setValue(getDefaultValue());
        valueChanged();
    }
    // Every drag starts from the value as it is now, whatever an earlier drag left behind.
    dragValue = startValue = getValue();
    fine = (buttons & kShift) != 0;
    anchorPoint = where;
    setDragging(true);
    if (canSee)
        processMouseDown(getValue());
    // Runs one move at the press point so the readout and tips update at once.
    onMouseMoved(where, buttons);
    return kMouseEventHandled;
}

CMouseEventResult KMMeterKnob::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    if (!enabled)
        return kMouseEventNotHandled;
    const bool shift = (buttons & kShift) != 0;
    // Pressing or releasing shift mid-drag re-anchors at the pointer and restarts from the current
    // drag value, so changing speed does not make the value jump.
    if (dragging && shift != fine) {
        fine = shift;
        anchorPoint = where;
        startValue = dragValue;
        setValue(dragValue);
        valueChanged();
        return kMouseEventHandled;
    }
    if (dragging) {
        const double height = getViewSize().getHeight();
        // One unit per three pixels, six times finer with shift; moving up raises the value. On a
        // 60-high knob, 90 pixels up adds 30 / 60 = 0.5, or about 0.083 with shift.
        const double dy = (where.y - anchorPoint.y) / 3 / (fine ? 6 : 1);
        // A view without height keeps the current drag value.
        const float next = height > 0 ? normalize(startValue - dy / height) : dragValue;
        if (next != dragValue) {
            dragValue = next;
            setValue(next);
            setDirty(true);
            valueChanged();
        }
    } else {
        // While not dragging, a moved pointer re-bases startValue and fine for the next drag.
        if (where != anchorPoint) {
            startValue = getValue();
            fine = shift;
        }
        anchorPoint = where;
    }
    if (canSee)
        processMouseMoved(getValueReadout(), 0, true);
    return kMouseEventHandled;
}

void KMMeterKnob::endDrag()
{
    endEdit();
    processMouseUp(getValue());
    setDragging(false);
}

CMouseEventResult KMMeterKnob::onMouseUp(CPoint& where, const CButtonState& buttons)
{
    const bool hasHelp = manualPage != 0 || videoId[0] || learnable;
    // A right click released where it was pressed opens help. This needs a help view and a manual
    // page, a video or learnability, and it happens even on a disabled knob.
    if (buttons.isRightButton() && where == pressPoint && helpView && hasHelp) {
        CPoint inFrame = where;
        localToFrame(inFrame);
        helpView->setSender(this, inFrame);
    }
    if (!enabled)
        return kMouseEventNotHandled;
    endDrag();
    return kMouseEventHandled;
}

CMouseEventResult KMMeterKnob::onMouseEntered(CPoint&, const CButtonState& buttons)
{
    if (!enabled)
        return kMouseEventNotHandled;
    setMouseOver(true);
    // A drag whose release went elsewhere ends here.
    if (dragging && !(buttons & kLButton))
        endDrag();
    return kMouseEventHandled;
}

CMouseEventResult KMMeterKnob::onMouseExited(CPoint& where, const CButtonState&)
{
    // Runs even when the knob is disabled, so the hover state always clears.
    setMouseOver(false);
    processMouseExited(getValue(), where);
    return kMouseEventHandled;
}
