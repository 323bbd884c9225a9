/*
 * Implements the socket. Its setters store a value and invalidate only when it changes. A position
 * update can leave a flash pending, which the next draw turns into a running timer, and the
 * timer's notifications step the flash level down until it stops. Each draw paints the highlight,
 * then the cached back bitmap, then the pedal picture, each in its own rectangle derived from the
 * view. The back bitmap is dropped by clearCache, and after every draw while resizing, so it is
 * rendered again at the current size.
 */
#include "views/ExpressionJack.h"

#include "device/model/SharedState.h"
#include "device/protocol/DeviceRecords.h"

#include <cstdio>

namespace {

// These two colours are blended by cb with weight 0.4 to give the flash fill in drawJack.
constexpr CColor kYellow{255, 255, 0, 255};
constexpr CColor kRed{255, 0, 0, 255};
// Below this the flash is over.
constexpr float kFlashEnd = 0.05f;

}  // namespace

ExpressionJack::ExpressionJack(const CRect& size, IControlListener* listener, long controlTag, float scale,
                               KMTipMan* tips)
    : KMControl(size, listener, controlTag, scale), KMTipExt(this, tips, "Select")
{}

ExpressionJack::~ExpressionJack()
{
    // Stopping the timer first means no further tick reaches notify on a socket that is going
    // away.
    if (flashTimer)
        flashTimer->stop();
}

CRect ExpressionJack::highlightRect(const CRect& r)
{
    return getSmallerRect(r, 0.89, 0.825, kAnchorCentre);
}

CRect ExpressionJack::backRect(const CRect& r)
{
    return getSmallerRect(r, 0.97, 0.9, kAnchorCentre);
}

CRect ExpressionJack::pedalRect(const CRect& r, int kind)
{
    // Piano pedals and the triple footswitch are shaped at 2.5 straight from r. Every other kind
    // is first shrunk to 0.9 and then shaped at 3.0.
    switch (kind) {
    case QX_PianoPedals:
        return getSmallerRect(getShapedRect(r, 2.5, kAnchorCentre), 0.85, 0.85, kAnchorCentre, false, -0.03);
    case QX_TripleFootswitch:
        return getSmallerRect(getShapedRect(r, 2.5, kAnchorCentre), 0.9, 0.9, kAnchorCentre, false, -0.04);
    default:
        break;
    }
    const CRect inner = getSmallerRect(r, 0.9, 0.9, kAnchorCentre);
    const CRect p = getSmallerRect(getShapedRect(inner, 3.0, kAnchorCentre), 0.85, 0.85, kAnchorCentre);
    // The sustain pedal's lever is long and thin: narrower again.
    return kind == QX_SustainPedal ? getSmallerRect(p, 0.85, 1, kAnchorCentre) : p;
}

bool ExpressionJack::hasDevice() const
{
    // Both drawImage and onMouseDown bail out when this is false, so with no device the socket
    // neither draws nor takes clicks.
    return qxuf.numDevices > 0;
}

template <class T> bool ExpressionJack::redrawOnChange(T& field, T changed)
{
    // An equal value returns before invalid(), so repeated reports of the same state cost no
    // redraw.
    if (field == changed)
        return false;
    field = changed;
    invalid();
    return true;
}

bool ExpressionJack::setPedalKind(int kind)
{
    return redrawOnChange(pedalKind, kind);
}

bool ExpressionJack::setPresent(bool present)
{
    return redrawOnChange(pedalPresent, present);
}

bool ExpressionJack::setCurrent(bool isCurrent)
{
    return redrawOnChange(current, isCurrent);
}

void ExpressionJack::setPosition(float a, float b, bool force, bool flash)
{
    // Only positions A and B are handled here; position C (index 2) is never touched by this
    // method.
    const float values[] = {a, b};
    for (std::size_t i = 0; i < 2; ++i) {
        // A value stored with flash false also cancels a flash still pending from an earlier call,
        // because flashPending is overwritten rather than or-ed.
        if (values[i] == -1 || (values[i] == position[i] && !force))
            continue;
        position[i] = values[i];
        flashPending = flash;
        invalid();
    }
}

void ExpressionJack::clearFlash()
{
    // With nothing pending there is nothing to redraw.
    if (!flashPending)
        return;
    flashPending = false;
    invalid();
}

void ExpressionJack::startTimer()
{
    // The pending flag is cleared first, so the next drawImage does not restart the flash this
    // call just began.
    flashPending = false;
    flashLevel = 1.0f;
    // The timer is created on the first flash and reused. Stopping it and setting the long first
    // period again makes a flash restarted midway begin from level 1 with the full first delay.
    if (!flashTimer)
        flashTimer = ObjectRef<CVSTGUITimer>::adopt(new CVSTGUITimer(this, kFirstFlashTickMs));
    flashTimer->stop();
    flashTimer->setFireTime(kFirstFlashTickMs);
    flashTimer->start();
}

void ExpressionJack::flashTick()
{
    // Only ticks switch to the short period, so every flash begins with the first delay set by
    // startTimer.
    flashTimer->setFireTime(kFlashTickMs);
    if (flashLevel > kFlashEnd) {
        flashLevel -= kFlashStep;
    } else {
        // Subtracting 0.2 five times from 1 leaves a tiny float remainder rather than an exact
        // zero. Setting exactly 0 here is what stops drawJack's flashLevel != 0 test from drawing
        // a faint flash forever.
        flashLevel = 0;
        flashTimer->stop();
    }
    invalid();
}

void ExpressionJack::updateDebugData()
{
    char text[32];
    // Two ints take at most 11 characters each, so 11 + 1 + 11 + 1 = 24 bytes fits in 32.
    std::snprintf(text, sizeof text, "%d %d", debugValues[0], debugValues[1]);
    setTipTitle(text);
}

CMessageResult ExpressionJack::notify(CBaseObject* sender, IdStringPtr message)
{
    // Timer ticks are recognised by their sender; every other message goes to the tooltip
    // handling.
    if (flashTimer && sender == flashTimer.get()) {
        flashTick();
        return kMessageNotified;
    }
    return notify_tips(sender, message);
}

CMouseEventResult ExpressionJack::onMouseDown(CPoint&, const CButtonState& buttons)
{
    if (!hasDevice())
        return kMouseEventNotHandled;
    // Shift or Alt turns debug mode on and sets the title before the click's normal effect.
    // valueChanged still tells the listener in every case.
    if (buttons & (kShift | kAlt)) {
        debugMode = true;
        updateDebugData();
    }
    valueChanged();
    return kMouseEventHandled;
}

CMouseEventResult ExpressionJack::onMouseEntered(CPoint&, const CButtonState&)
{
    setMouseOver(true);
    // In debug mode, entering brings the tooltip up through processMouseMoved, and leaving takes
    // it down with setHide.
    if (debugMode)
        processMouseMoved(0, 0, true);
    return kMouseEventHandled;
}

CMouseEventResult ExpressionJack::onMouseExited(CPoint&, const CButtonState&)
{
    setMouseOver(false);
    if (debugMode)
        setHide();
    return kMouseEventHandled;
}

void ExpressionJack::clearCache()
{
    // Dropping the cached back makes the next draw render it again at the current scale.
    KMControl::clearCache();
    back = {};
}

float ExpressionJack::drawImage(CDrawContext* context)
{
    if (!hasDevice())
        return 0;
    // The flash starts when the socket actually repaints, not when the position was reported.
    if (flashPending)
        startTimer();
    drawJack(context);
    return 0;
}

void ExpressionJack::drawJack(CDrawContext* context)
{
    const CRect r = getViewSize();
    const float scale = getScaler();

    const auto highlight = ObjectRef<CGraphicsPath>::adopt(context->createGraphicsPath());
    if (highlight) {
        highlight->addRoundRect(highlightRect(r), 1.8 * scale);
        // The flash fill starts at alpha 0.2 (level 1) and fades with the level; it is skipped
        // while resizing.
        if (flashLevel != 0 && !isResizing()) {
            context->setFillColor(alpha(cb(kYellow, kRed, 0.4), flashLevel * 0.2));
            context->drawGraphicsPath(highlight.get(), CDrawContext::kPathFilled);
        }
        // The white overlay has alpha 0.1 under the mouse and 0.15 when the socket is current,
        // 0.25 with both; with neither it is not drawn.
        const double lit = 0.1 * isMouseOver() + 0.15 * current;
        if (lit > 0) {
            context->setFillColor(alpha(kWhiteCColor, lit));
            context->drawGraphicsPath(highlight.get(), CDrawContext::kPathFilled);
        }
    }

    const CRect backArea = backRect(r);
    // While resizing, the back is rendered pressed, used for a single draw and then discarded.
    // Once resizing ends, the unpressed back is cached again.
    if (!back)
        makeJackBack(backArea, 0.2f, isResizing());
    if (back) {
        context->drawBitmap(back.get(), backArea, CPoint(0, 0), 1.0f);
        if (isResizing())
            back = {};
    }

    // The pedal is drawn only when one is present, and it is given all three positions.
    if (pedalPresent)
        drawReplayed(context, r, pedalRect(r, pedalKind), pedalKind, position[0], position[1], position[2]);
}

void ExpressionJack::makeJackBack(const CRect& rect, float whiteAlpha, bool pressed)
{
    const float scale = getScaler();
    // The offscreen image has the back area's size and is drawn from its own origin. The fourth
    // argument grows with scale: 1 at scale 1, 1.5 at scale 2.
    back = renderImage(rect.getWidth(), rect.getHeight(), [&](CDrawContext& offscreen) {
        makeFlushButton(&offscreen, CRect(0, 0, rect.getWidth(), rect.getHeight()), 2 * scale,
                        (scale - 1) * 0.5 + 1, alpha(kWhiteCColor, whiteAlpha), pressed);
    });
}
