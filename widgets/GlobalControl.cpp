/*
 * Sets the container's background transparent when it is built and, each time the kit asks for
 * children, makes the button from the container's current width and height, with white text, a
 * clear off fill, a faint on fill and font size 10.
 */
#include "widgets/GlobalControl.h"

#include "kit/ControlTag.h"

namespace {

constexpr CColor kText(255, 255, 255, 255);
constexpr CColor kOff(255, 255, 255, 0);
constexpr CColor kOn(255, 255, 255, 51);
constexpr float kFontSize = 10;

}  // namespace

GlobalControl::GlobalControl(const CRect& rect, float scale, IControlListener* owner, KMTipMan* tips)
    : KMContainer(rect, scale, owner, tips)
{
    setBackgroundColor(kTransparentCColor);
}

void GlobalControl::addChildren()
{
    button = new KMTextButton(CRect(0, 0, getWidth(), getHeight()), listener, makeTag("gct0"), "Global",
                              static_cast<float>(effectiveScale), kText, kOff, kOn, kFontSize, tipManager,
                              "Use Effects", nullptr, nullptr, 0);
    button->setStealth(true);
    addView(button);
}
