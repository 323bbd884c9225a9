/*
 * Animates the indicator views with kit timers that call back through notify(); each view checks
 * that the sender is its own timer and the message is the timer tick, then runs one step and marks
 * itself dirty. The signal LED and the blink patch defer starting their timer to drawImage()
 * through a pending flag, while the clip LED starts its timer in setClip(). Timers are created on
 * first use, adopted into ObjectRef and stopped in the destructors. The first tick after a hold
 * switches the timer to its shorter step period, recognised by the fire time still equalling the
 * hold time.
 */
#include "widgets/KMIndicators.h"

#include <cmath>
#include <cstring>

namespace {

constexpr CColor kYellow{255, 255, 0, 255};
// The glow ring's alpha, out of 255.
constexpr uint8 kGlowAlpha = 38;
constexpr float kBlinkDarkening = 0.1f;

bool isTimerFired(IdStringPtr message)
{
    // Compares the message by its text, not by its pointer.
    return std::strcmp(message, CVSTGUITimer::kMsgTimer) == 0;
}

// One channel of `from` moved i steps of (to − from) / n toward `to`, the step cut to a whole
// number as the ring colours have always been.
uint8 ringChannel(uint8 from, uint8 to, int n, int i)
{
    // The integer division truncates toward zero before multiplying: from 200 to 100 in 3 rings,
    // the step is −33, so ring 2 is 134.
    return static_cast<uint8>(from + (static_cast<int>(to) - static_cast<int>(from)) / n * i);
}

CColor ringColor(const CColor& from, const CColor& to, int n, int i)
{
    return CColor(ringChannel(from.red, to.red, n, i), ringChannel(from.green, to.green, n, i),
                  ringChannel(from.blue, to.blue, n, i), ringChannel(from.alpha, to.alpha, n, i));
}

void fillEllipse(CDrawContext* context, const CRect& r)
{
    const auto path = ObjectRef<CGraphicsPath>::adopt(context->createGraphicsPath());
    path->addEllipse(r);
    context->drawGraphicsPath(path.get(), CDrawContext::kPathFilled);
}

void strokeArc(CDrawContext* context, const CRect& r, double from, double to, const CColor& color)
{
    const auto path = ObjectRef<CGraphicsPath>::adopt(context->createGraphicsPath());
    path->addArc(r, from, to, true);
    context->setFrameColor(color);
    context->drawGraphicsPath(path.get(), CDrawContext::kPathStroked);
}

void strokeEllipse(CDrawContext* context, const CRect& r, const CColor& color)
{
    const auto path = ObjectRef<CGraphicsPath>::adopt(context->createGraphicsPath());
    path->addEllipse(r);
    context->setFrameColor(color);
    context->drawGraphicsPath(path.get(), CDrawContext::kPathStroked);
}

}  // namespace

// ---- KMSignalLED ----

KMSignalLED::KMSignalLED(const CRect& rect, float scale, float ledDiameter)
    : KMView(rect, scale), diameter(static_cast<int32>(ledDiameter))
{}

// The timer and decayPending are not copied, so a copy starts idle.
KMSignalLED::KMSignalLED(const KMSignalLED& other)
    : KMView(other),
      value(other.value),
      diameter(other.diameter),
      holdTime(other.holdTime),
      ledColor(other.ledColor),
      noDecay(other.noDecay),
      expScaler(other.expScaler)
{}

KMSignalLED::~KMSignalLED()
{
    if (timer)
        timer->stop();
}

void KMSignalLED::setValue(float v)
{
    // Accepts only a rise, or any change when noDecay is set: at 0.5, setValue(0.3) is ignored
    // unless noDecay is set.
    if (!(v > value || (v != value && noDecay)))
        return;
    value = v;
    setDirty(true);
    // The hold starts on the next draw, not here.
    decayPending = true;
}

void KMSignalLED::setNoDecay(bool flag)
{
    if (flag == noDecay)
        return;
    noDecay = flag;
    setDirty(true);
}

void KMSignalLED::setLEDColor(const CColor& color)
{
    if (color == ledColor)
        return;
    ledColor = color;
    setDirty(true);
}

void KMSignalLED::setExpScaler(float exponent)
{
    if (exponent == expScaler)
        return;
    expScaler = exponent;
    setDirty(true);
}

void KMSignalLED::startTimer()
{
    // Cleared even with noDecay, so a draw does not retry the start every time.
    decayPending = false;
    if (noDecay)
        return;
    if (!timer)
        timer = ObjectRef<CVSTGUITimer>::adopt(new CVSTGUITimer(this, static_cast<uint32>(holdTime)));
    // A rise during the decay holds again from now.
    timer->stop();
    // Resets the fire time, since decay may have switched it to kDecayPeriodMs.
    timer->setFireTime(static_cast<uint32>(holdTime));
    timer->start();
}

CMessageResult KMSignalLED::notify(CBaseObject* sender, IdStringPtr message)
{
    if (timer && sender == timer.get() && isTimerFired(message))
        decayStep();
    return kMessageNotified;
}

void KMSignalLED::decayStep()
{
    // The first tick after the hold switches to the 20 ms period and already lowers the value.
    if (timer->getFireTime() == static_cast<uint32>(holdTime))
        timer->setFireTime(kDecayPeriodMs);
    // From 1: 0.47, 0.205, 0.0725, 0.00625, then below zero, where it stops at 0 after five steps.
    value = value * 0.5f - 0.03f;
    if (value <= 0) {
        timer->stop();
        value = 0;
    }
    setDirty(true);
}

float KMSignalLED::drawImage(CDrawContext* context)
{
    if (decayPending)
        startTimer();
    // With the default exponent 0.5, a value of 0.25 shows at brightness 0.5.
    const double level = std::pow(static_cast<double>(value), static_cast<double>(expScaler));
    const CColor off = cb(ledColor, kBlackCColor, 0.6);
    const CColor on = cb(ledColor, kWhiteCColor, 0.2);
    const CColor outer = cb(off, on, level);
    const CColor inner = cb(outer, kYellow, 0.5);
    CColor glow = outer;
    glow.alpha = kGlowAlpha;

    const double s = effectiveScale;
    // The line width grows at half the rate of the scale: 1 at scale 1, 1.5 at scale 2.
    const double w = (s - 1) * 0.5 + 1;
    context->setLineWidth(w);
    context->setDrawMode(kAntiAliasing | kNonIntegralMode);
    context->setFrameColor(kBlackCColor);
    context->setFillColor(inner);

    const double side = diameter * s;
    CRect led = centerRectOnRect(CRect(0, 0, side, side), getViewSize(), kAnchorCentre);
    strokeArc(context, led, 345, 120, CColor(0, 0, 0, 56));
    strokeArc(context, led, 120, 345, CColor(255, 255, 255, 48));
    strokeEllipse(context, led, glow);
    led = getSmallerPx(led, 2 * w, 2 * w, kAnchorCentre);
    strokeEllipse(context, led, kBlackCColor);

    // Concentric discs from the outer colour in to the inner one; a LED too small for a ring is
    // one disc of the outer colour.
    const int rings = static_cast<int>((side - 3 * w) / (2 * w));
    if (rings <= 0) {
        context->setFillColor(outer);
        fillEllipse(context, led);
        return 0;
    }
    for (int i = 0; i < rings; ++i) {
        context->setFillColor(ringColor(outer, inner, rings, i));
        led = getSmallerPx(led, 2 * w, 2 * w, kAnchorCentre);
        fillEllipse(context, led);
    }
    fillEllipse(context, led);
    return 0;
}

// ---- KMClipLED ----

KMClipLED::KMClipLED(const CRect& rect) : KMView(rect, 1.0f)
{}

// Without the timer, so a copy shows its clips but does not fade until the next setClip().
KMClipLED::KMClipLED(const KMClipLED& other)
    : KMView(other),
      stereo(other.stereo),
      leftColor(other.leftColor),
      rightColor(other.rightColor),
      leftClip(other.leftClip),
      rightClip(other.rightClip)
{}

KMClipLED::~KMClipLED()
{
    if (timer)
        timer->stop();
}

void KMClipLED::setClip(float left, float right)
{
    if (left != 0)
        leftClip = left;
    if (right != 0)
        rightClip = right;
    // A zero sum returns before relighting or restarting the timer.
    if (left + right == 0)
        return;
    leftColor.alpha = 255;
    rightColor.alpha = 255;
    setDirty(true);
    if (!timer)
        timer = ObjectRef<CVSTGUITimer>::adopt(new CVSTGUITimer(this, kHoldMs));
    // A new clip holds again from now.
    timer->stop();
    timer->setFireTime(kHoldMs);
    timer->start();
}

void KMClipLED::resetClip()
{
    leftClip = 0;
    rightClip = 0;
    if (timer)
        timer->stop();
    setDirty(true);
}

void KMClipLED::setStereo(bool isStereo)
{
    if (isStereo == stereo)
        return;
    stereo = isStereo;
    setDirty(true);
}

CMessageResult KMClipLED::notify(CBaseObject* sender, IdStringPtr message)
{
    if (timer && sender == timer.get() && isTimerFired(message))
        fadeStep();
    return kMessageNotified;
}

void KMClipLED::fadeStep()
{
    // The first tick only ends the 2 s hold; after that each tick lowers the alpha by 1, so a full
    // fade from 255 takes about 7.65 s.
    if (timer->getFireTime() == kHoldMs) {
        timer->setFireTime(kFadePeriodMs);
    } else {
        if (leftColor.alpha > 0)
            --leftColor.alpha;
        if (rightColor.alpha > 0)
            --rightColor.alpha;
        // Only the left alpha is checked; setClip() sets both to 255, so they normally reach zero
        // together.
        if (leftColor.alpha == 0)
            timer->stop();
    }
    setDirty(true);
}

CMouseEventResult KMClipLED::onMouseDown(CPoint&, const CButtonState&)
{
    resetClip();
    setDirty(true);
    return kMouseEventHandled;
}

float KMClipLED::drawImage(CDrawContext* context)
{
    // The green falls as the clip grows: a clip of 0.5 gives 63 (orange), 1 gives 0 (red).
    leftColor.green = static_cast<uint8>((1 - leftClip) * 127);
    rightColor.green = static_cast<uint8>((1 - rightClip) * 127);
    // Nothing is drawn without a left clip; the right colour is updated but never painted.
    if (leftClip <= 0)
        return 0;
    CRect lit = getViewSize();
    if (stereo)
        lit.setWidth((lit.getWidth() - 1) / 2);
    else
        lit.offset(0, 0.5);
    context->setFillColor(leftColor);
    context->drawRect(lit, kDrawFilled);
    return 0;
}

// ---- KMBlink ----

KMBlink::KMBlink(const CRect& rect) : KMView(rect, 1.0f)
{
    // Sets the KMFlashTimer fields this patch runs with.
    owner = this;
    period = 10;
    linear = 0;
    steps = 7;
    downStep = 0.1f;
    upStep = 0.1f;
    holdTime = 15;
    level = 0;
    stepIndex = 0;
    startRequested = false;
}

KMBlink::KMBlink(const KMBlink& other) : KMView(other), KMFlashTimer(other)
{
    // owner points at the new object rather than at the source of the copy.
    owner = this;
}

void KMBlink::blink()
{
    level = 0.001f;
    done = false;
    heldTime = 0;
    direction = 1;
    startRequested = true;
    setDirty(true);
}

CMessageResult KMBlink::notify(CBaseObject* sender, IdStringPtr message)
{
    return KMFlashTimer::notify(sender, message);
}

CMouseEventResult KMBlink::onMouseDown(CPoint&, const CButtonState&)
{
    blink();
    return kMouseEventHandled;
}

float KMBlink::drawImage(CDrawContext* context)
{
    // The flash timer starts on the first draw after blink().
    if (startRequested)
        KMFlashTimer::startTimer();
    // The darkening is level × 0.1, so a level of 1 darkens by 10 %.
    context->setFillColor(alpha(kBlackCColor, level * kBlinkDarkening));
    context->drawRect(getViewSize(), kDrawFilled);
    return 0;
}
