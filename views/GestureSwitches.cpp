/*
 * Implements the gesture-switch control. Every setValue is mirrored into `threshold`, which sets
 * both the size of the switch areas and which velocity fires a switch. setVelocity updates the red
 * bar and restarts the meter fade of the KMMeterTimer base, whose timer periods are set in the
 * constructor and whose `level` drives the bar and switch brightness. The mouse handlers tell
 * drags, which move the threshold relative to an anchor, from clicks, which fire the switch under
 * the release point. Both tellThreshold and fire end in valueChanged, and set lastEvent first so
 * the listener can tell which happened.
 */
#include "views/GestureSwitches.h"

#include "kit/CFontDesc.h"
#include "widgets/KM_Help_View.h"

#include <algorithm>
#include <cmath>

namespace {
// The font size is multiplied by effectiveScale in setupFont.
constexpr float kFontSize = 9;
// These fade timings and the step are handed to the KMMeterTimer base in the constructor.
constexpr int32 kFadeFirstMs = 200;
constexpr int32 kFadeNextMs = 20;
constexpr double kFadeStep = 0.05;
// Pointer travel per unit of threshold, in view heights; Shift divides it finer.
constexpr double kDragHeights = 3;
// With a view 100 px tall, 300 px of pointer travel moves the threshold by 1; with Shift held it
// takes 1800 px.
constexpr double kFineDivisor = 6;
const CColor kOn{0, 255, 0, 255};
const CColor kOff{127, 127, 127, 255};
const CColor kBar{255, 0, 0, 255};
const CColor kText{230, 230, 230, 255};
}  // namespace

GestureSwitches::GestureSwitches(const CRect& size, IControlListener* listener, long controlTag,
                                 float uiScale)
    : KMControl(size, listener, controlTag, uiScale)
{
    // The timer base calls back through owner. The copy constructor sets it again so a copy does
    // not point at its source.
    KMMeterTimer::owner = this;
    firstPeriod = kFadeFirstMs;
    nextPeriod = kFadeNextMs;
    fadeOutStep = kFadeStep;
    // The threshold starts from whatever value the base constructor left.
    threshold = getValue();
}

// Only the listed state is copied. Drag state and the font start fresh, and the font is made again
// in setupFont.
GestureSwitches::GestureSwitches(const GestureSwitches& other)
    : KMControl(other),
      KMMeterTimer(other),
      lastEvent(other.lastEvent),
      showSwitchStates(other.showSwitchStates),
      switch1On(other.switch1On),
      switch2On(other.switch2On),
      threshold(other.threshold),
      velocity(other.velocity),
      firedSwitch(other.firedSwitch)
{
    KMMeterTimer::owner = this;
}

int GestureSwitches::setVelocity(float v)
{
    // A new velocity clears the highlight left by a clicked switch.
    firedSwitch = 0;
    // Magnitudes are compared before velocity is overwritten. For example, after 0.3 a value of
    // -0.5 restarts the fade, but a following 0.4 does not.
    if (std::fabs(v) > std::fabs(velocity))
        setMeter(1.0f, false);
    velocity = v;
    setDirty(true);
    // Both comparisons are strict, so a velocity equal to the threshold fires nothing. At
    // threshold 0, any nonzero velocity fires.
    if (v > threshold)
        return 1;
    if (v < -threshold)
        return 2;
    return 0;
}

void GestureSwitches::setValue(float newValue)
{
    KMControl::setValue(newValue);
    // The threshold is read back from the base after it stores newValue, so the two always agree.
    threshold = getValue();
}

CRect GestureSwitches::switchArea(bool top) const
{
    const CRect r = getViewSize();
    // At threshold 0.5, each area is 0.15 + 0.175 = 0.325 of the height.
    const double height = (0.15 + 0.35 * (1 - threshold)) * r.getHeight();
    return top ? CRect(r.left, r.top, r.right, r.top + height)
               : CRect(r.left, r.bottom - height, r.right, r.bottom);
}

CRect GestureSwitches::getTopRect() const
{
    return switchArea(true);
}

CRect GestureSwitches::getBottomRect() const
{
    return switchArea(false);
}

CMessageResult GestureSwitches::notify(CBaseObject* sender, IdStringPtr message)
{
    return KMMeterTimer::notify(sender, message);
}

void GestureSwitches::anchorDrag(CPoint where, bool shift)
{
    // Later moves measure from this point and from this threshold, in the fine mode recorded here.
    fine = shift;
    dragStartValue = threshold;
    lastPoint = where;
}

void GestureSwitches::tellThreshold()
{
    // Setting lastEvent to 0 before valueChanged tells the listener this is a threshold change,
    // not a switch.
    lastEvent = 0;
    valueChanged();
}

CMouseEventResult GestureSwitches::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!enabled)
        return kMouseEventNotHandled;
    if (handOffRightClickToHelp(where, buttons))
        return kMouseEventHandled;
    const bool reset = buttons.isDoubleClick();
    if (reset) {
        setValue(getDefaultValue());
        tellThreshold();
        setDirty(true);
    }
    // Every drag starts where the press is, so the reset above stays until the pointer moves.
    anchorDrag(where, (buttons & kShift) != 0);
    // The view is redrawn only when the pressed state flips.
    if (!pressed) {
        pressed = true;
        setDirty(true);
    }
    // The release of a reset fires no switch, as after a drag.
    dragged = reset;
    return kMouseEventHandled;
}

CMouseEventResult GestureSwitches::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    if (!enabled)
        return kMouseEventNotHandled;
    const bool shift = (buttons & kShift) != 0;
    // Without a pressed button, a move only keeps the anchor at the pointer and is reported as
    // unhandled.
    if (!pressed) {
        if (where != lastPoint)
            anchorDrag(where, shift);
        return kMouseEventNotHandled;
    }
    // Toggling Shift mid-drag re-anchors at the current point and threshold, so the change of
    // scale does not make the value jump. The threshold is then reported once.
    if (shift != fine) {
        anchorDrag(where, shift);
        setValue(threshold);
        tellThreshold();
        return kMouseEventHandled;
    }
    const double height = getViewSize().getHeight();
    // Example: in a 100 px view, moving 30 px up gives travel = -30 / 3 / 100 = -0.1, raising 0.5
    // to 0.6. With Shift, the same move raises it to about 0.517.
    double travel = (where.y - lastPoint.y) / kDragHeights / height;
    if (fine)
        travel /= kFineDivisor;
    const float next = static_cast<float>(std::clamp(dragStartValue - travel, 0.0, 1.0));
    // Only a real change marks the press as a drag, so a press with a jitter that leaves the value
    // unchanged still fires on release.
    if (next != threshold) {
        dragged = true;
        setValue(next);
        tellThreshold();
        setDirty(true);
    }
    return kMouseEventHandled;
}

void GestureSwitches::fire(int which)
{
    // The clicked switch is highlighted and the fade restarts. Clearing velocity removes the bar,
    // so it cannot also light the triggered term.
    firedSwitch = which;
    lastEvent = which;
    velocity = 0;
    setMeter(1.0f, false);
    valueChanged();
}

CMouseEventResult GestureSwitches::onMouseUp(CPoint& where, const CButtonState& buttons)
{
    if (!enabled)
        return kMouseEventNotHandled;
    if (pressed) {
        pressed = false;
        setDirty(true);
    }
    // std::exchange also clears dragged for the next press. A release with the right button never
    // fires.
    const bool clicked = !std::exchange(dragged, false) && !(buttons & kRButton);
    if (!clicked)
        return kMouseEventHandled;
    // The top area is tested first; a release outside both areas fires nothing.
    if (getTopRect().pointInside(where))
        fire(1);
    else if (getBottomRect().pointInside(where))
        fire(2);
    return kMouseEventHandled;
}

CMouseEventResult GestureSwitches::onMouseEntered(CPoint&, const CButtonState&)
{
    // Only an enabled control lights under the mouse, while exit always clears it; both events are
    // left unhandled.
    if (enabled)
        setMouseOver(true);
    return kMouseEventNotHandled;
}

CMouseEventResult GestureSwitches::onMouseExited(CPoint&, const CButtonState&)
{
    setMouseOver(false);
    return kMouseEventNotHandled;
}

void GestureSwitches::setupFont()
{
    // The font is created once and resized on every call to follow the scale.
    if (!font)
        font = ObjectRef<CFontDesc>::adopt(new CFontDesc("Arial", kFontSize));
    font->setSize(kFontSize * effectiveScale);
}

void GestureSwitches::drawVelocity(CDrawContext* context, CRect r) const
{
    // There is no bar at zero velocity, which includes right after a click fired a switch.
    if (velocity == 0)
        return;
    const bool up = velocity > 0;
    // Example: a view 100 px tall gives a 50 px half and a 35 px area, so velocity 0.5 draws a
    // 17.5 px bar from the middle.
    const CRect halfView = getSmallerRect(r, 1, 0.5, up ? kAnchorTopLeft : kAnchorBottomLeft);
    // The bar grows from the middle into the half's inner 70 %.
    const CRect area = getSmallerRect(halfView, 0.93, 0.7, up ? kAnchorBottom : kAnchorTopCentred);
    const double length = std::fabs(velocity) * area.getHeight();
    const CRect bar = up ? CRect(area.left, area.bottom - length, area.right, area.bottom)
                         : CRect(area.left, area.top, area.right, area.top + length);
    // The bar's alpha follows the fade level, at most 0.5.
    context->setFillColor(alpha(kBar, level * 0.5));
    context->drawRect(bar, kDrawFilled);
}

void GestureSwitches::drawSwitch(CDrawContext* context, CRect area, bool on, bool triggered, int which,
                                 const char* text) const
{
    const double s = effectiveScale;
    // fire() zeroes the velocity and setVelocity zeroes firedSwitch, so at most one of the two
    // level terms applies. The brightest a switch gets is therefore 0.3 + 0.1 + 0.4 = 0.8.
    const double hover = 0.3 + 0.1 * (mouseOver ? 1 : 0) + 0.4 * level * (triggered ? 1 : 0) +
                         0.4 * level * (firedSwitch == which ? 1 : 0);
    // A switch shows green only when latched states are shown and that switch is on; otherwise it
    // is grey.
    makeHoverButton(context, area, s, s, showSwitchStates && on ? kOn : kOff, hover, 1.0f, true, false);
    context->drawString(text, area, kCenterText);
}

void GestureSwitches::drawView(CDrawContext* context, CRect r)
{
    // A fade requested through the meter base is started at draw time.
    if (startRequested)
        startTimer();
    context->setFillColor(alpha(kBlackCColor, 0.2));
    context->drawRect(r, kDrawFilled);
    drawVelocity(context, r);
    context->setFontColor(kText);
    // Before setupFont has run, the text is drawn in the context's current font.
    if (font)
        context->setFont(font.get());
    // Each switch lights with the same strict comparisons that setVelocity uses to decide which
    // switch fires.
    drawSwitch(context, getTopRect(), switch1On, velocity > threshold, 1, "Switch 1");
    drawSwitch(context, getBottomRect(), switch2On, velocity < -threshold, 2, "Switch 2");
}
