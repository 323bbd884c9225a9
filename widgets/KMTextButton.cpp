/*
 * A text button family whose body is painted from state levels and whose label is placed by
 * alignment and offsets, plus two variants that animate while on. KMTextButton mixes in
 * KMMeterTimer: drawImage() starts the meter timer on request and, while the meter level is not 0,
 * colours the body from meterValue instead of press and hover levels. notify() routes the meter
 * timer's messages to KMMeterTimer and all others to KMButton. KMFlashingTextButton blinks every
 * 500 ms while on; KMPulsingTextButton starts a 100 ms pulse on attachment. Both stop their timers
 * in their destructors.
 */
#include "widgets/KMTextButton.h"

#include "widgets/KM_Help_View.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int32 kMeterTickMs = 20;
constexpr int32 kMeterNextMs = 120;
constexpr uint32 kMeterFirstMs = 200;
constexpr double kMeterFadeStep = 0.2;
constexpr uint32 kBlinkMs = 500;
constexpr uint32 kPulseMs = 100;
constexpr float kPulseFloor = 0.6f;
constexpr CColor kMeterLow{255, 255, 0, 255};
constexpr CColor kMeterHigh{255, 0, 0, 255};
constexpr CColor kUnderline{255, 0, 0, 255};
constexpr CColor kUnderlineRest{0, 255, 0, 255};
constexpr CColor kClear{255, 255, 255, 0};

// Used to raise labels with descenders by a tenth of the font size when liftDescenders is set.
bool hasDescender(const char* text)
{
    return std::strpbrk(text, "gjpqy") != nullptr;
}

// A null message never counts as a tick.
bool isTimerTick(IdStringPtr message)
{
    return message && std::strcmp(message, CVSTGUITimer::kMsgTimer) == 0;
}

}  // namespace

KMTextButton::KMTextButton(const CRect& rect, IControlListener* listener, long controlTag, const char* label,
                           float scale, CColor textColor, CColor offTint, CColor onTint, float points,
                           KMTipMan* manager, const char* tipTitle, const char* tipOnText,
                           const char* tipOffText, int reliefStyle)
    : KMButtonAndText(rect, listener, controlTag, label, scale, textColor, static_cast<int>(points), 0, 0,
                      false, false, manager, tipTitle, tipOnText, tipOffText),
      bodyOnColor(onTint),
      bodyOffColor(offTint),
      style(reliefStyle)
{
    // The mixed-in meter timer reports back to this button.
    KMMeterTimer::owner = this;
    firstPeriod = kMeterTickMs;
    nextPeriod = kMeterNextMs;
    fadeOutStep = kMeterFadeStep;
    mode = 0;
    setOnOffColor(onTint, offTint);
    fadeTimer.holdTime = 20;
    fadeTimer.period = 20;
}

KMTextButton::KMTextButton(const KMTextButton& other)
    : KMButtonAndText(other),
      KMMeterTimer(other),
      bodyOnColor(other.bodyOnColor),
      bodyOffColor(other.bodyOffColor),
      stealth(other.stealth),
      drawGlass(other.drawGlass),
      style(other.style),
      textAlign(other.textAlign),
      labelOffsetX(other.labelOffsetX),
      labelOffsetY(other.labelOffsetY),
      liftDescenders(other.liftDescenders)
{
    // The copied KMMeterTimer would still name the source as owner, so it is pointed at the copy.
    KMMeterTimer::owner = this;
}

void KMTextButton::setMouseEnabled(bool enable)
{
    // Calls CView's version directly, skipping any override between this class and CView, and only
    // when the state really changes.
    if (getMouseEnabled() != enable)
        CView::setMouseEnabled(enable);
}

CMessageResult KMTextButton::notify(CBaseObject* sender, IdStringPtr message)
{
    if (KMMeterTimer::timer && sender == KMMeterTimer::timer)
        KMMeterTimer::notify(sender, message);
    else
        KMButton::notify(sender, message);
    return kMessageNotified;
}

void KMTextButton::makeButton(CDrawContext* context, CColor color, bool flag)
{
    const double s = effectiveScale;
    const CRect& r = getViewSize();
    context->setDrawMode(kAntiAliasing | kNonIntegralMode);
    // Styles 3 and 4 and any other value add no relief; drawImage() returns before calling this
    // for style 4 and skips it for style 3.
    switch (style) {
    case 0:
        drawBasicPanel(context, r, 1.0, 2.0, s, kClear, kClear, flag, false);
        break;
    case 1:
        makeHoverButton(context, r, 0.7 * s, 2.5 * s, color, 1.0, 0.0f, false, flag);
        break;
    case 2:
        makeFlushButton(context, r, 0.7 * s, s, kClear, flag);
        break;
    case 5:
        makeHoverButton(context, r, 1.0, s, kClear, 1.0, 1.0f, false, flag);
        break;
    default:
        break;
    }
}

void KMTextButton::startMeterTimer()
{
    // Cleared first so the next draw does not restart the timer again.
    KMMeterTimer::startRequested = false;
    if (!KMMeterTimer::timer)
        KMMeterTimer::timer = new CVSTGUITimer(this, kMeterFirstMs);
    // Stopped and re-armed, so a repeated request restarts the 200 ms wait instead of keeping the
    // running period.
    KMMeterTimer::timer->stop();
    KMMeterTimer::timer->setFireTime(kMeterFirstMs);
    KMMeterTimer::timer->start();
}

float KMTextButton::drawImage(CDrawContext* context)
{
    const double s = effectiveScale;
    const float shift = static_cast<float>(textShift * s);
    // The fade timer is started from drawing, the first time a draw sees the request.
    if (fadeTimer.startRequested)
        fadeTimer.startTimer();
    const CRect body = getSmallerPx(getViewSize(), s, s, kAnchorCentre);
    context->setLineWidth(std::max(1.0, 0.5 * s));
    // A stealth button paints no body until hovered; style 4 reports no text shift then.
    if (stealth && !mouseOver)
        return style == 4 ? 0 : shift;
    if (KMMeterTimer::startRequested)
        startMeterTimer();
    const double on = isOn() ? 1 : 0;
    CColor color;
    double f = 0;
    // While the meter is lit, f stays 0 except for a style-4 button whose value is above 0.5,
    // which gets 0.9.
    if (KMMeterTimer::level != 0) {
        color = alpha(cb(kMeterLow, kMeterHigh, meterValue), KMMeterTimer::level);
        f = style == 4 && getValue() > 0.5f ? 0.9 : 0;
    } else {
        // Example: an on toggle (not a push button) with value 1 gives 1 hovered and 0.9
        // otherwise; an off or push button gives 0.3 hovered and 0 idle.
        const double t0 =
            !pushButton && isOn() ? (mouseOver ? getValue() : getValue() * 0.9) : (mouseOver ? 0.3 : 0);
        f = pressLevel != 0 ? pressLevel : t0;
        // A nonzero pressLevel overrides t0; a disabled button weighs f by 0.4 only, so f = 0.9
        // becomes 0.36.
        color = cb(bodyOffColor, bodyOnColor, f * (0.4 + 0.6 * (enabled ? 1 : 0)));
    }
    // The weight given to white is value × fade level × 0.3, e.g. 1 × 0.5 × 0.3 = 0.15; fade
    // levels up to 0.1 leave the colour unchanged.
    if (fadeTimer.level > 0.1)
        color = cb(color, kWhiteCColor, getValue() * fadeTimer.level * 0.3);
    // Alpha factor for the body: 1 when active, 0.3 when not.
    const double lit = 0.3 + 0.7 * (active ? 1 : 0);
    // Style 4 paints only an underline across the middle half of the body and reports no text
    // shift.
    if (style == 4) {
        const CRect line = getSmallerRect(body, 0.5, 0.8, kAnchorCentre);
        if (fadeTimer.level > 0.1) {
            const double fade = fadeTimer.level;
            context->setFrameColor(on ? cb(kUnderline, alpha(pressColor, fade * 0.4), fade * 0.8)
                                      : cb(alpha(kUnderline, f * lit), alpha(pressColor, 0.3), fade * 0.9));
            context->setLineWidth(1.3 * s);
        } else {
            context->setFrameColor(
                cb(alpha(kUnderline, f * lit), alpha(kUnderlineRest, 0.3), KMMeterTimer::level));
            context->setLineWidth(s);
        }
        context->drawLine(gbl(line), CPoint(line.right, line.bottom - 1));
        return 0;
    }
    const double radius = (style == 0 ? 2.0 : 1.7) * s;
    context->setFillColor(alpha(color, lit));
    // If no graphics path can be made, a plain filled rectangle stands in for the rounded body.
    if (const auto path = ObjectRef<CGraphicsPath>::adopt(context->createGraphicsPath())) {
        path->addRoundRect(body, radius);
        context->drawGraphicsPath(path.get(), CDrawContext::kPathFilled);
    } else {
        context->drawRect(body, kDrawFilled);
    }
    // Style 3 keeps just the filled body; no relief is drawn over it while resizing.
    if (style != 3 && !resizing)
        makeButton(context, color, false);
    return shift;
}

void KMTextButton::drawOverlay(CDrawContext* context)
{
    if (drawGlass && !resizing)
        KMDrawTools::drawGlass(context, getViewSize(), 0.7 * effectiveScale, 0.1, 0.0, false, false);
}

void KMTextButton::drawText(CDrawContext* context, double)
{
    setupFont();
    context->setFont(font.get());
    const CRect& view = getViewSize();
    const double w = context->getStringWidth(text);
    CRect box(view.left, view.top, view.left + w, view.bottom);
    // Align 1 centres the measured text (100 wide, text 40: moved 30), 0 indents by a quarter of
    // the view height, any other value keeps the left edge.
    if (textAlign == 1)
        box.offset((view.getWidth() - w) / 2, 0);
    else if (textAlign == 0)
        box.offset(view.getHeight() / 4, 0);
    // Both label offsets are shares of the view width, the vertical one included.
    double dy = labelOffsetY * view.getWidth();
    if (liftDescenders && hasDescender(text))
        dy -= 0.1 * font->getSize();
    box.offset(labelOffsetX * view.getWidth(), dy);
    const CColor color = enabled ? fontColor : cb(fontColor, kGreyCColor, 0.5);
    // The box is already placed, so the text is drawn left-aligned within it.
    drawLabel(context, box, text, font.get(), color, kLeftText, kGlowAuto, false, resizing);
}

// ---- Flashing ----

KMFlashingTextButton::KMFlashingTextButton(const CRect& rect, IControlListener* listener, long controlTag,
                                           const char* label, float scale, CColor textColor, CColor offTint,
                                           CColor onTint, float points, KMTipMan* manager)
    : KMTextButton(rect, listener, controlTag, label, scale, textColor, offTint, onTint, points, manager,
                   nullptr, nullptr, nullptr, 0)
{}

// The blink phase is copied but not the timer; the copy makes its own on its next press.
KMFlashingTextButton::KMFlashingTextButton(const KMFlashingTextButton& other)
    : KMTextButton(other), blinkOn(other.blinkOn)
{}

KMFlashingTextButton::~KMFlashingTextButton()
{
    if (blinkTimer)
        blinkTimer->stop();
}

CMouseEventResult KMFlashingTextButton::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    // A press refused by refuseFlashPress() returns its result unchanged and does not toggle.
    if (const auto refused = refuseFlashPress(where, buttons))
        return *refused;
    // The callback starts the blink when the button is now on, and otherwise stops it with the
    // light left off.
    toggleAndNotify([this] {
        if (!blinkTimer)
            blinkTimer = ObjectRef<CVSTGUITimer>::adopt(new CVSTGUITimer(this, kBlinkMs));
        if (isOn()) {
            blinkTimer->start();
            return;
        }
        blinkTimer->stop();
        blinkOn = false;
    });
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

CMessageResult KMFlashingTextButton::notify(CBaseObject* sender, IdStringPtr message)
{
    // Only ticks from this button's own blink timer flip the phase.
    if (blinkTimer && sender == blinkTimer.get() && isTimerTick(message)) {
        blinkOn = !blinkOn;
        setDirty(true);
    }
    return kMessageNotified;
}

float KMFlashingTextButton::drawImage(CDrawContext* context)
{
    const double s = effectiveScale;
    // Off: 0.3 hovered, 0.1 idle. On: the blink phase times 1 hovered or 0.9 idle, so the body
    // goes fully clear every other tick.
    double strength = mouseOver ? 0.3 : 0.1;
    if (isOn())
        strength = (blinkOn ? 1.0 : 0.0) * (mouseOver ? 1.0 : 0.9);
    const CColor color = alpha(bodyOnColor, strength);
    // Styles other than 0 and 1 paint no body; only the text shift is reported.
    if (style == 0)
        makeFlushButton(context, getViewSize(), 0.7 * s, s, color, false);
    else if (style == 1)
        makeHoverButton(context, getViewSize(), 0.7 * s, s, color, 1.0, 0.0f, false, false);
    return static_cast<float>(textShift * s);
}

// ---- Pulsing ----

KMPulsingTextButton::KMPulsingTextButton(const CRect& rect, IControlListener* listener, long controlTag,
                                         const char* label, float scale, CColor textColor, CColor offTint,
                                         CColor onTint, float points, int reliefStyle)
    : KMTextButton(rect, listener, controlTag, label, scale, textColor, offTint, onTint, points, nullptr,
                   nullptr, nullptr, nullptr, reliefStyle)
{}

// Level and direction are copied; the timer is not, and is made when the copy is attached or
// pressed.
KMPulsingTextButton::KMPulsingTextButton(const KMPulsingTextButton& other)
    : KMTextButton(other), pulseLevel(other.pulseLevel), pulseDirection(other.pulseDirection)
{}

KMPulsingTextButton::~KMPulsingTextButton()
{
    if (pulseTimer)
        pulseTimer->stop();
}

void KMPulsingTextButton::ensurePulseTimer()
{
    if (!pulseTimer)
        pulseTimer = ObjectRef<CVSTGUITimer>::adopt(new CVSTGUITimer(this, kPulseMs));
}

void KMPulsingTextButton::afterAttached()
{
    // Made here if needed, so the pulse runs as soon as the button is attached.
    ensurePulseTimer();
    pulseTimer->start();
    KMExt::afterAttached();
}

CMouseEventResult KMPulsingTextButton::onMouseDown(CPoint&, const CButtonState& buttons)
{
    // A disabled or hidden button swallows the press without toggling.
    if (!enabled || !canSee)
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    // Only the left button toggles; other buttons pass the press on.
    if (!(buttons & kLButton))
        return kMouseEventNotHandled;
    toggleAndNotify([this] {
        ensurePulseTimer();
        if (isOn())
            pulseTimer->start();
        else
            pulseTimer->stop();
    });
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

CMessageResult KMPulsingTextButton::notify(CBaseObject* sender, IdStringPtr message)
{
    if (!pulseTimer || sender != pulseTimer.get() || !isTimerTick(message))
        return kMessageNotified;
    // Rising steps by (1 − level) × 0.2 + 0.01, e.g. 0.6 becomes 0.69; the direction turns only
    // once the level is at or above 1.
    if (pulseDirection > 0) {
        if (pulseLevel < 1)
            pulseLevel += (1 - pulseLevel) * 0.2f + 0.01f;
        else
            pulseDirection = -1;
    } else {
        // Falling uses the same formula, so it starts slowly near 1 (1.0 to 0.99, then 0.978) and
        // turns once the level is at or below 0.6.
        if (pulseLevel > kPulseFloor)
            pulseLevel -= (1 - pulseLevel) * 0.2f + 0.01f;
        else
            pulseDirection = 1;
    }
    setDirty(true);
    return kMessageNotified;
}

float KMPulsingTextButton::drawImage(CDrawContext* context)
{
    const double s = effectiveScale;
    // The weight passed to cb is the share times pulseLevel, so an off, unhovered button gets 0
    // whatever the pulse.
    const double share = isOn() ? 1.0 : (mouseOver ? 0.3 : 0.0);
    const CColor color = cb(bodyOffColor, bodyOnColor, share * pulseLevel);
    if (style == 0)
        makeFlushButton(context, getViewSize(), 0.7 * s, s, color, false);
    else if (style == 1)
        makeHoverButton(context, getViewSize(), 0.7 * s, 2.5 * s, color, 1.0, 0.0f, false, false);
    return static_cast<float>(textShift * s);
}
