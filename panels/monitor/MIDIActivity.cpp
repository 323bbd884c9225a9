/*
 * Builds and drives the activity strip. addChildren lays four square lights across the strip's
 * middle, then adds the full-size latch button, and keeps raw pointers to them in lights and
 * button. zeroPointers clears those pointers before the children are rebuilt. Every setter and
 * getter checks the pointers first, so calls made while the children are absent do nothing, or
 * report off.
 */
#include "panels/monitor/MIDIActivity.h"

#include "kit/ControlTag.h"
#include "panels/diagram/LEDView.h"
#include "widgets/KMButton.h"

#include <algorithm>

namespace {

constexpr int32 kHelpPage = 25;
// Horizontal centres of the lights as fractions of the strip's width, left to right; light 1 is
// centred a fifth of the way across.
constexpr double kLightPlaces[MIDIActivity::kLights] = {0.2, 0.4, 0.6, 0.8};

}  // namespace

MIDIActivity::MIDIActivity(const CRect& rect, IControlListener* editor, long, float scale, KMTipMan* tips,
                           KM_Help_View*)
    : KMContainer(rect, scale, editor, tips)
{
    setBackgroundColor(kTransparentCColor);
}

void MIDIActivity::addChildren()
{
    const CRect strip(0, 0, getWidth(), getHeight());
    // Each light's side is a sixth of the strip's shorter edge: a 120 × 24 strip gives 4-pixel
    // squares, centred at half its height.
    const double side = std::min(strip.getWidth(), strip.getHeight()) / 6;
    for (int i = 0; i < kLights; ++i) {
        const CRect place = setCenterOnPoint(CRect(0, 0, side, side), kLightPlaces[i], 0.5, strip);
        auto* light = new LEDView(place, kRedCColor);
        lights[static_cast<std::size_t>(i)] = light;
        addView(light);
    }
    button = new KMButton(strip, listener, makeTag("mm"), nullptr, "Open MIDI Monitor",
                          static_cast<float>(baseScale), tipManager, "---", "---");
    // Latching lets the button hold the on state that setMonitorButton and getMonitorButton read
    // and write.
    button->setLatchButton(true);
    button->below = true;
    button->manualPage = kHelpPage;
    addView(button);
    // Reapplies the stored visibility so children created by a rebuild match a strip that was
    // already hidden.
    setCanSee(canSee);
}

void MIDIActivity::zeroPointers()
{
    lights.fill(nullptr);
    button = nullptr;
}

CColor MIDIActivity::colourOf(Colour colour)
{
    switch (colour) {
    case Green:
        return kGreenCColor;
    case LightGrey:
        return cb(kWhiteCColor, kGreyCColor, 0.3);
    case Red:
    // Any value outside the enum falls back to red.
    default:
        return kRedCColor;
    }
}

void MIDIActivity::flash(int light, Colour colour)
{
    if (LEDView* led = getLight(light))
        led->flash(colourOf(colour));
}

LEDView* MIDIActivity::getLight(int light) const
{
    // Converts the 1-based light number to an array index; 0, 5 or a negative number gives null,
    // which flash() treats as nothing to do.
    return light >= 1 && light <= kLights ? lights[static_cast<std::size_t>(light - 1)] : nullptr;
}

void MIDIActivity::setMonitorButton(float value)
{
    if (button)
        button->setValue(value);
}

float MIDIActivity::getMonitorButton() const
{
    return button ? button->getValue() : 0.0f;
}

void MIDIActivity::setCanSee(bool visible)
{
    KMContainer::setCanSee(visible);
    for (LEDView* light : lights)
        if (light)
            light->setCanSee(visible);
    if (button)
        button->setCanSee(visible);
}

void MIDIActivity::setViewSize(const CRect& rect, bool invalidate)
{
    // The third argument is passed only outside a window resize and once the children exist;
    // otherwise the base class just resizes.
    if (isResizing() || !childrenBuilt)
        KMContainer::setViewSize(rect, invalidate);
    else
        KMContainer::setViewSize(rect, invalidate, true);
}

CMouseEventResult MIDIActivity::onMouseMoved(CPoint& where, const CButtonState&)
{
    CPoint local = where;
    // The button's rectangle is relative to the strip, so the point is moved into the strip's own
    // coordinates before the hit test.
    local -= getViewSize().getTopLeft();
    if (button && button->getCanSee() && button->getViewSize().pointInside(local))
        button->processMouseMoved(button->getValue(), 0, button->isEnabled());
    // Moves are reported handled whether or not they hit the button.
    return kMouseEventHandled;
}
