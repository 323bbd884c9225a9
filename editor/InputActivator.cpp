/*
 * Builds the veil's one child, the ACTIVATE button, at 30 % by 20 % of the veil and centred in it.
 * After each resize it narrows the area of the veil that takes the mouse.
 */
#include "editor/InputActivator.h"

#include "editor/PluginTags.h"
#include "widgets/KMTextButton.h"

namespace {

constexpr CColor kWhite{255, 255, 255, 255};
constexpr CColor kButtonOff{0x7F, 0x7F, 0x7F, 0xFF};
constexpr CColor kButtonOn{0x99, 0xA0, 0x7A, 0xFF};
constexpr float kFontSize = 14;
constexpr double kVeil = 0.65;

}  // namespace

InputActivator::InputActivator(const CRect& rect, IControlListener* owner, float scale)
    : KMContainer(rect, scale, owner, nullptr)
{
    // Black at 65 % opacity, so the controls beneath show through dimmed.
    setBackgroundColor(alpha(kBlackCColor, kVeil));
}

void InputActivator::addChildren()
{
    const CRect own(0, 0, getWidth(), getHeight());
    activateButton = new KMTextButton(getSmallerRect(own, 0.3, 0.2, kAnchorCentre), listener, kActivateTag,
                                      "ACTIVATE", effectiveScale, kWhite, kButtonOff, kButtonOn, kFontSize,
                                      tipManager, nullptr, nullptr, nullptr, 0);
    addView(activateButton);
}

void InputActivator::afterResize()
{
    // Only the middle 90 % of the width takes the mouse: on a veil 1000 wide, 50 at each side is
    // left to the controls beneath.
    setMouseableArea(getSmallerRect(getViewSize(), 0.9, 1.0, kAnchorCentre));
}
