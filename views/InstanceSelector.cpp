/*
 * Steps a three-way transformer-instance choice on each click and draws it as an ordinal caption
 * over three dots. setOption keeps `option` and the tooltip text (`offText`) in step. onMouseDown
 * advances the option, writes the value and notifies the listener, then repeats the base button's
 * press feedback without its toggle. Mouse moves, entries and exits run the base hover handling
 * but report the event as not handled. setupFont creates the font once and resizes it to the
 * effective scale on every call; drawImage uses the font only when it exists.
 */
#include "views/InstanceSelector.h"

#include "kit/CFontDesc.h"
#include "widgets/KM_Help_View.h"

#include <array>
#include <cstring>

namespace {
constexpr int kInstances = 3;
constexpr std::array<const char*, kInstances> kShort{"1st", "2nd", "3rd"};
constexpr std::array<const char*, kInstances> kTip{"1st Instance", "2nd Instance", "3rd Instance"};
constexpr float kFontSize = 9;
}  // namespace

InstanceSelector::InstanceSelector(const CRect& size, IControlListener* owner, long controlTag, float uiScale,
                                   KMTipMan* tips)
    : KMButton(size, owner, controlTag, nullptr, "Transformer Instance", uiScale, tips, nullptr, kTip[0])
{}

InstanceSelector::InstanceSelector(const InstanceSelector& other) : KMButton(other), option(other.option)
{}

void InstanceSelector::setOption(int index)
{
    // Without this early return a repeated index would still cause a redraw.
    if (index == option)
        return;
    option = index;
    // An out-of-range index is still stored, but the tooltip keeps its old text and drawImage then
    // shows no caption and lights no dot.
    if (index >= 0 && index < kInstances) {
        // At most size-1 characters are copied and the last byte is zeroed, so a long tip cannot
        // overrun `offText`.
        std::strncpy(offText, kTip[static_cast<std::size_t>(index)], sizeof offText - 1);
        offText[sizeof offText - 1] = 0;
    }
    invalid();
}

CMouseEventResult InstanceSelector::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    // Reporting the press as handled while wanting no moves or release swallows it, so a disabled
    // or hidden selector neither steps nor flashes.
    if (!enabled || !canSee)
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    if (handOffRightClickToHelp(where, buttons))
        return kMouseEventHandled;
    // The choice wraps: from 2, (2 + 1) % 3 gives 0.
    setOption((option + 1) % kInstances);
    // For example, option 2 gives 2 / 255 ≈ 0.0078.
    value = static_cast<float>(option) / 255.0f;
    invalid();
    valueChanged();
    // The plain button's feedback, without its toggle.
    lastButtons = buttons;
    pressed = true;
    checkIsTouch();
    setMouseOver(true);
    restartFade();
    if (buttons & kLButton)
        displayTip(getValue());
    return kMouseEventHandled;
}

CMouseEventResult InstanceSelector::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    KMButton::onMouseMoved(where, buttons);
    return kMouseEventNotHandled;
}

CMouseEventResult InstanceSelector::onMouseEntered(CPoint& where, const CButtonState& buttons)
{
    KMButton::onMouseEntered(where, buttons);
    processMouseEntered(getValue(), where);
    return kMouseEventNotHandled;
}

CMouseEventResult InstanceSelector::onMouseExited(CPoint& where, const CButtonState& buttons)
{
    KMButton::onMouseExited(where, buttons);
    return kMouseEventNotHandled;
}

void InstanceSelector::setupFont()
{
    if (!font)
        font = ObjectRef<CFontDesc>::adopt(new CFontDesc("Arial", kFontSize));
    // The size is set again on every call, so a change of scale takes effect; at scale 2 the font
    // is 18.
    font->setSize(kFontSize * effectiveScale);
}

float InstanceSelector::drawImage(CDrawContext* context)
{
    const CRect view = getViewSize();
    if (option >= 0 && option < kInstances) {
        if (font)
            context->setFont(font.get());
        context->setFontColor(alpha(kWhiteCColor, 0.7));
        context->drawString(kShort[static_cast<std::size_t>(option)], view, kCenterText);
    }

    // The strip is the view's middle 80 % in height, and the row is the strip's bottom 15 %. Each
    // dot is as wide as the row is high, so the dots are circles: a 30 px view gives a 3.6 px row
    // and 3.6 px dots.
    const CRect strip = getSmallerRect(view, 1, 0.8, kAnchorCentre);
    const CRect row = getSmallerRect(strip, 1, 0.15, kAnchorBottomLeft);
    const double dot = row.getHeight();
    // Left end, centre and right end of the row.
    const std::array<double, kInstances> lefts{row.left, row.getCenter().x - dot / 2, row.right - dot};
    for (int i = 0; i < kInstances; ++i) {
        const double left = lefts[static_cast<std::size_t>(i)];
        const CRect r(left, row.top, left + dot, row.bottom);
        // The dot of the current option is filled at 0.5 opacity and the others at 0.2.
        context->setFillColor(alpha(kWhiteCColor, i == option ? 0.5 : 0.2));
        context->drawEllipse(r, kDrawFilled);
    }
    return 0;
}
