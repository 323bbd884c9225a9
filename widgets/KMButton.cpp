/*
 * A button that toggles, latches or flashes on a left press, tells its listener on the press or,
 * with notifyOnRelease, on the release, and draws a hover overlay and a frame; a subclass adds a
 * text label. A press decides touch or mouse input, may start the press flash and the fade,
 * toggles the value and notifies. The press timer and the fade timer both report through notify(),
 * which routes each to its handler and passes every message to the tips. A right press goes to the
 * help view when the button has help to show.
 */
#include "widgets/KMButton.h"

#include "device/link/DeviceSends.h"
#include "widgets/KMTipMan.h"
#include "widgets/KM_Help_View.h"

#include <cstring>

namespace {

// The flash ticks every 30 ms and rises by 0.25, so it reaches full in four ticks.
constexpr int kPushFlashMs = 30;
constexpr float kPushFlashStep = 0.25f;
constexpr float kFadeStartLevel = 0.001f;

}  // namespace

KMButton::KMButton(const CRect& rect, IControlListener* listener, long controlTag, CBitmap*,
                   const char* tipTitle, float scale, KMTipMan* manager, const char* tipOnText,
                   const char* tipOffText)
    : KMControl(rect, listener, controlTag, scale),
      KMTipExt(this, manager, tipTitle, tipOnText, tipOffText, nullptr)
{
    // The fade timer is a member and draws this button; its settings are copied along with it by
    // the copy constructor.
    fadeTimer.owner = this;
    fadeTimer.linear = 0;
    fadeTimer.period = 10;
    fadeTimer.steps = 7;
    fadeTimer.downStep = 0.1f;
    fadeTimer.upStep = 0.1f;
    fadeTimer.holdTime = 15;
    fadeTimer.level = 0;
    fadeTimer.startRequested = false;
}

KMButton::KMButton(const KMButton& other)
    : KMControl(other),
      KMTipExt(other, this),
      drawFrame(other.drawFrame),
      offColor(other.offColor),
      onColor(other.onColor),
      fillColor(other.fillColor),
      pressColor(other.pressColor),
      lineColor(other.lineColor),
      fadeTimer(other.fadeTimer),
      pressLevel(other.pressLevel),
      scaleX(other.scaleX),
      scaleY(other.scaleY),
      fadeOnPress(other.fadeOnPress),
      overlayInsetX(other.overlayInsetX),
      overlayInsetY(other.overlayInsetY),
      overlayOffsetX(other.overlayOffsetX),
      overlayOffsetY(other.overlayOffsetY),
      cornerRadius(other.cornerRadius),
      lastButtons(other.lastButtons),
      notifyOnRelease(other.notifyOnRelease),
      endEventsAfterNotify(other.endEventsAfterNotify),
      defaultPressStep(other.defaultPressStep),
      overlayLevel(other.overlayLevel),
      overlayColor(other.overlayColor),
      pressed(other.pressed),
      pressHold(other.pressHold),
      pushButton(other.pushButton),
      latchButton(other.latchButton),
      radio(other.radio),
      pressStep(other.pressStep),
      glassLevel(other.glassLevel),
      isTouch(other.isTouch),
      drawLatchedOverlay(other.drawLatchedOverlay),
      moveCount(other.moveCount),
      alwaysMouseExit(other.alwaysMouseExit),
      showOverlay(other.showOverlay)
{
    // The copied timer still names the source button as its owner, so it is pointed at this one.
    fadeTimer.owner = this;
}

KMButton::~KMButton()
{
    // The timer was created with this button as its target, so it is stopped before the button
    // goes away; a copy starts without one and makes its own on the first flash.
    if (pressTimer)
        pressTimer->stop();
}

void KMButton::setScaleXY(float x, float y)
{
    changeAndRedraw(scaleX, x);
    changeAndRedraw(scaleY, y);
}

// The int argument is ignored; insets and offsets are in unscaled units and drawOverlay multiplies
// them by the effective scale.
void KMButton::setOverlayRect(double insetX, double insetY, int, double offsetX, double offsetY)
{
    overlayInsetX = insetX;
    overlayInsetY = insetY;
    overlayOffsetX = offsetX;
    overlayOffsetY = offsetY;
}

void KMButton::setOnColor(const CColor& color)
{
    if (color == onColor)
        return;
    onColor = color;
    pressColor = cb(onColor, kWhiteCColor, 0.1);
    setDirty(true);
}

void KMButton::setOverlayColor(const CColor& color)
{
    if (color == overlayColor)
        return;
    overlayColor = color;
    pressColor = cb(onColor, kWhiteCColor, 0.1);
    setDirty(true);
}

void KMButton::setOnOffColor(const CColor& on, const CColor& off)
{
    setOnColor(on);
    setOffColor(off);
}

void KMButton::checkIsTouch()
{
    // A press after fewer than kTouchMoves moves counts as touch input; the count restarts for the
    // next press.
    setIsTouch(moveCount < kTouchMoves);
    moveCount = 0;
}

void KMButton::startTimer(int ms, float step)
{
    // A step of -1 picks defaultPressStep. The timer is made once and reused; later calls only set
    // its period and restart it.
    pressStep = step == -1 ? defaultPressStep : step;
    if (!pressTimer)
        pressTimer = ObjectRef<CVSTGUITimer>::adopt(new CVSTGUITimer(this, static_cast<uint32>(ms)));
    pressTimer->setFireTime(static_cast<uint32>(ms));
    pressTimer->start();
}

void KMButton::restartFade()
{
    // The step index stays, so a fade still running turns round and rises again.
    fadeTimer.level = kFadeStartLevel;
    fadeTimer.done = false;
    fadeTimer.heldTime = 0;
    fadeTimer.direction = 1;
    fadeTimer.startRequested = true;
    setDirty(true);
}

void KMButton::toggle()
{
    // Any value but the maximum flips to the maximum, so a value of 0.3 becomes the maximum, not
    // the minimum.
    value = value == getMax() ? getMin() : getMax();
}

bool KMButton::isInsideRect(const CPoint& where) const
{
    const CRect& r = getViewSize();
    // Half-open: a point on the right or bottom edge counts as outside.
    return where.x >= r.left && where.x < r.right && where.y >= r.top && where.y < r.bottom;
}

// A disabled or hidden button swallows the press with no further events, a right press is shown to
// the help view, and a press without the left button is not handled; nullopt tells the caller to
// go on with the press.
std::optional<CMouseEventResult> KMButton::refuseFlashPress(CPoint where, const CButtonState& buttons)
{
    if (!enabled || !canSee)
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    if ((buttons & kRButton) && helpView) {
        localToFrame(where);
        helpView->setSender(this, where);
    }
    if (!(buttons & kLButton))
        return kMouseEventNotHandled;
    return std::nullopt;
}

bool KMButton::handOverToHelp(CPoint where)
{
    // The help view takes the press only when the button has a manual page, a video id or is
    // learnable.
    if (!helpView || !(manualPage != 0 || videoId[0] || learnable))
        return false;
    setMouseOver(false);
    localToFrame(where);
    helpView->setSender(this, where);
    return true;
}

// The dragging flag marks an open edit gesture; clearing it first makes a second call from the
// release or the exit do nothing.
void KMButton::endPendingGesture()
{
    if (!dragging)
        return;
    dragging = false;
    sendEndEdit();
    if (KMViewExt::view)
        KMViewExt::view->setDirty(true);
}

CMouseEventResult KMButton::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    lastButtons = buttons;
    // Cleared first so that a release after a refused press sends nothing.
    pressAccepted = false;
    if ((buttons & kRButton) && handOverToHelp(where))
        return kMouseEventHandled;
    pressed = true;
    if (!enabled || !canSee)
        return kMouseEventHandled;
    // Pressing a radio button that is already on changes nothing and sends nothing.
    if (radio && isOn())
        return kMouseEventHandled;
    checkIsTouch();
    setMouseOver(true);
    if (pushButton)
        startTimer(kPushFlashMs, kPushFlashStep);
    // Tested before the toggle: the fade restarts when the button was off or is a push button.
    if (fadeOnPress && (getValue() < 0.5f || pushButton))
        restartFade();
    if (!(buttons & kLButton))
        return kMouseEventNotHandled;
    pressAccepted = true;
    // A plain push button keeps its value and only flashes; latching and ordinary buttons flip.
    if (!pushButton || latchButton)
        toggle();
    processMouseDown(getValue());
    // The listener hears this press on the release instead.
    if (notifyOnRelease)
        return onKMMouseDown(where, buttons);
    if (getListener()) {
        // Read before notifying, because a listener that may close the button leaves nothing of it
        // to touch afterwards, so the handler returns at once.
        const bool mayClose = listenerMayClose;
        valueChanged();
        if (mayClose)
            return kMouseMoveEventHandledButDontNeedMoreEvents;
    }
    const CMouseEventResult result = onKMMouseDown(where, buttons);
    return endEventsAfterNotify ? kMouseMoveEventHandledButDontNeedMoreEvents : result;
}

CMouseEventResult KMButton::onMouseUp(CPoint& where, const CButtonState& buttons)
{
    // The flag is cleared here, so each accepted press notifies on release only once.
    const bool accepted = std::exchange(pressAccepted, false);
    if (!enabled || !canSee)
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    if (notifyOnRelease && accepted && getListener()) {
        const bool mayClose = listenerMayClose;
        valueChanged();
        if (mayClose)
            return kMouseMoveEventHandledButDontNeedMoreEvents;
    }
    endPendingGesture();
    pressed = false;
    const CMouseEventResult result = onKMMouseUp(where, buttons);
    return endEventsAfterNotify && notifyOnRelease ? kMouseMoveEventHandledButDontNeedMoreEvents : result;
}

CMouseEventResult KMButton::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    // Each move inside raises moveCount; once it reaches kTouchMoves the pointer counts as a mouse
    // and the hover overlay shows.
    if (isInsideRect(where)) {
        if (enabled) {
            ++moveCount;
            setIsTouch(moveCount < kTouchMoves);
            setMouseOver(true);
        }
        if (tipManager)
            processMouseMoved(getValue(), 0, enabled);
        return onKMMouseMoved(where, buttons);
    }
    // Dragging out of a release-notifying button while it is pressed sets the value to 0 and drops
    // the hover.
    if (notifyOnRelease && pressed) {
        setValue(0);
        setMouseOver(false);
    }
    return kMouseEventNotHandled;
}

CMouseEventResult KMButton::onMouseEntered(CPoint& where, const CButtonState& buttons)
{
    if (enabled)
        setMouseOver(true);
    shownOnce = false;
    return onKMMouseEntered(where, buttons);
}

CMouseEventResult KMButton::onMouseExited(CPoint& where, const CButtonState& buttons)
{
    endPendingGesture();
    pressed = false;
    // As the kit hits views: the right and bottom edges lie outside, where the pointer has left.
    const bool outside = !getMouseableArea().pointInside(where);
    if (outside || alwaysMouseExit) {
        // hiddenOnce keeps repeated exits from hiding the tip again.
        if (tipManager && !hiddenOnce)
            tipManager->hide(this);
        hiddenOnce = true;
        setMouseOver(false);
    }
    // The move count restarts only on a real exit, not when alwaysMouseExit alone clears the
    // hover.
    if (outside)
        moveCount = 0;
    processMouseExited(getValue(), where);
    return onKMMouseExited(where, buttons);
}

int32 KMButton::onKeyDown(VstKeyCode& key)
{
    // Only an unmodified Return on an enabled, visible button toggles it; -1 leaves every other
    // key to others.
    if (key.virt != VKEY_RETURN || key.modifier != 0 || !enabled || !canSee)
        return -1;
    toggle();
    invalid();
    if (listenerMayClose) {
        // Nothing of the button may be touched once the listener has run.
        valueChanged();
        return 1;
    }
    // The bracket makes the keyboard change one edit gesture for the device.
    beginEdit();
    valueChanged();
    endEdit();
    return 1;
}

void KMButton::pressFlashTick()
{
    // With step 0.25 the level runs 0.25, 0.5, 0.75, 1, holds for kPressHoldTicks ticks, then
    // falls by 0.25 a tick and the timer stops at 0.
    if (pressHold > 0) {
        --pressHold;
        return;
    }
    pressLevel += pressStep;
    if (pressLevel >= 1) {
        pressLevel = 1;
        pressHold = kPressHoldTicks;
        pressStep = -pressStep;
    } else if (pressLevel <= 0) {
        pressTimer->stop();
        pressLevel = 0;
        // On touch input the hover ends with the flash and the move count restarts.
        if (isTouch) {
            setMouseOver(false);
            moveCount = 0;
        }
    }
    setDirty(true);
}

CMessageResult KMButton::notify(CBaseObject* sender, IdStringPtr message)
{
    const bool timerFired = std::strcmp(message, CVSTGUITimer::kMsgTimer) == 0;
    // The press timer's tick drives the flash; a message from the fade timer goes to it; the tips
    // see every message.
    if (timerFired && pressTimer && sender == pressTimer.get())
        pressFlashTick();
    else if (fadeTimer.timer && sender == fadeTimer.timer)
        fadeTimer.notify(sender, message);
    notify_tips(sender, message);
    return kMessageNotified;
}

void KMButton::draw(CDrawContext* context)
{
    if (canSee && showOverlay)
        drawOverlay(context);
    // restartFade only marks the request and redraws; the fade timer starts here on the next draw.
    if (fadeTimer.startRequested)
        fadeTimer.startTimer();
    KMExt::draw(context);
    if (drawFrame && canSee)
        drawControlFrame(context);
}

void KMButton::drawOverlay(CDrawContext* context)
{
    // A latched button that is on gets overlayLevel, hover adds it again. With overlayLevel 0.3,
    // on and hovered gives 0.6, and the alpha is (1 × 0.6 + 0.4) × 0.6 = 0.6; off and hovered
    // gives 0.4 × 0.3 = 0.12.
    float level = drawLatchedOverlay && latchButton && isOn() ? overlayLevel : 0;
    if (mouseOver && !isTouch)
        level += overlayLevel;
    if (level == 0)
        return;
    const double s = effectiveScale;
    const CRect r = getSmallerPx(getViewSize(), overlayInsetX * s, overlayInsetY * s, kAnchorCentre,
                                 overlayOffsetX * s, overlayOffsetY * s);
    const auto path = ObjectRef<CGraphicsPath>::adopt(context->createGraphicsPath());
    path->addRoundRect(r, cornerRadius * s);
    context->setFillColor(alpha(overlayColor, (getValue() * 0.6 + 0.4) * level));
    context->drawGraphicsPath(path.get(), CDrawContext::kPathFilled);
}

void KMButton::drawControlFrame(CDrawContext* context)
{
    makeHoverButton(context, getViewSize(), 1.0, cornerRadius * effectiveScale, kTransparentCColor, 1.0,
                    glassLevel, false, resizing);
}

KMButtonAndText::KMButtonAndText(const CRect& rect, IControlListener* listener, long controlTag,
                                 const char* label, float scale, CColor color, int size, int textOffset,
                                 int shift, bool first, bool second, KMTipMan* manager, const char* tipTitle,
                                 const char* tipOnText, const char* tipOffText)
    : KMButton(rect, listener, controlTag, nullptr, tipTitle, scale, manager, tipOnText, tipOffText),
      textOffsetX(textOffset),
      textShift(shift),
      fontSize(static_cast<float>(size)),
      fontColor(color),
      flag1(first),
      flag2(second)
{
    // The label draws this view; the text is cut to kTextSize − 1 characters.
    KMLabel::view = this;
    if (label)
        std::strncat(text, label, kTextSize - 1);
}

KMButtonAndText::KMButtonAndText(const KMButtonAndText& other)
    : KMButton(other),
      textOffsetX(other.textOffsetX),
      textShift(other.textShift),
      fontSize(other.fontSize),
      fontColor(other.fontColor),
      flag1(other.flag1),
      flag2(other.flag2)
{
    // The copy draws its own label and gets a font of its own, built from the source's.
    KMLabel::view = this;
    std::memcpy(text, other.text, sizeof text);
    if (other.font)
        font = ObjectRef<CFontDesc>::adopt(new CFontDesc(*other.font));
}

void KMButtonAndText::setText(const char* newText, int len)
{
    if (!newText)
        return;
    const std::size_t length = std::strlen(newText);
    // Text too long for the buffer is ignored, not cut.
    if (length >= kTextSize)
        return;
    const std::size_t compared = len < 0 ? length : std::min(static_cast<std::size_t>(len), length);
    // Equal lengths and equal first len characters count as unchanged: with "Gain" shown, "Gait"
    // with len 3 changes nothing.
    if (std::strlen(text) == length && std::strncmp(text, newText, compared) == 0)
        return;
    std::memcpy(text, newText, length + 1);
    setDirty(true);
}

void KMButtonAndText::setFontSize(int size)
{
    fontSize = static_cast<float>(size);
    setDirty(true);
}

void KMButtonAndText::setupFont()
{
    if (!font) {
        // The font is made once; its size follows the scale on every call, so size 12 at scale 1.5
        // gives 18.
        font = ObjectRef<CFontDesc>::adopt(new CFontDesc("", 0, kNormalFace));
        font->setName("Arial");
        font->setStyle(kNormalFace);
    }
    font->setSize(fontSize * effectiveScale);
}

void KMButtonAndText::draw(CDrawContext* context)
{
    if (sizesSet)
        checkSize();
    else
        recordFirstFrameSize();
    context->setDrawMode(kAntiAliasing | kNonIntegralMode);
    if (canSee) {
        if (fadeTimer.startRequested)
            fadeTimer.startTimer();
        const float shift = drawImage(context);
        drawBeforeText(context);
        drawText(context, shift);
        drawAfterText(context);
        if (showOverlay)
            drawOverlay(context);
    }
    setDirty(false);
}

void KMButtonAndText::drawText(CDrawContext* context, double shift)
{
    if (!text[0])
        return;
    CRect r = getViewSize();
    // The text starts right of the scaled offset plus the width drawImage reported.
    r.offset(textOffsetX * effectiveScale + shift, 0);
    const CColor color = active ? fontColor : cb(fontColor, kGreyCColor, 1.0);
    drawLabel(context, r, text, font.get(), color, kLeftText, kGlowAuto, false, false);
}
