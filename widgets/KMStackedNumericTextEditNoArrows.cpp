/*
 * Builds and drives a caption, a number edit and a level strip stacked in one container, with a
 * mouse router over all of it. The constructor only stores the settings; addChildren() creates the
 * four children in drawing order (strip, caption, router, number) and zeroPointers() forgets them,
 * so the other methods assume addChildren() has run. setValue(), setEnabled() and setCanSee() push
 * state to the children. valueChanged(), as the number's listener, mirrors its value on the strip
 * before passing the change on.
 */
#include "widgets/KMStackedNumericTextEditNoArrows.h"

#include "widgets/KMCombinationTextEdit.h"

#include <cstdio>

namespace {

constexpr float kPanelWidth = 45;

}  // namespace

KMStackedNumericTextEditNoArrows::KMStackedNumericTextEditNoArrows(const CRect& size, IControlListener* owner,
                                                                   long controlTag, float minimum,
                                                                   float maximum, int places,
                                                                   const char* text, float scale,
                                                                   int textSize, float, float, CColor, CColor,
                                                                   CColor, KMTipMan* tips, KM_Help_View* help)
    : KMContainer(size, scale, owner, tips),
      fontSize(static_cast<float>(textSize)),
      minVal(minimum),
      maxVal(maximum),
      decimals(places),
      editTag(controlTag)
{
    helpView = help;
    setBackgroundColor(kTransparentCColor);
    // Copies through "%s" so a long caption is cut to the buffer and always terminated; a null
    // text gives an empty caption.
    std::snprintf(labelText, sizeof labelText, "%s", text ? text : "");
}

void KMStackedNumericTextEditNoArrows::zeroPointers()
{
    edit = nullptr;
    meter = nullptr;
    label = nullptr;
    router = nullptr;
}

void KMStackedNumericTextEditNoArrows::addChildren()
{
    const auto s = static_cast<float>(effectiveScale);
    const CRect all(0, 0, getWidth(), getHeight());
    const CRect strip = getSmallerRect(all, 0.8, 0.05, kAnchorBottom);
    meter = new KMBasicMeter(strip, s);
    meter->setScaleXY(1.0f, 0.6f);
    addView(meter);

    label = new KMTextLabel(getSmallerRect(all, 1.0, 0.35, kAnchorTopLeft), labelText, 0.9f * fontSize, s,
                            false, cb(kWhiteCColor, kBlackCColor, 0.3));
    label->setHoriAlign(kCenterText);
    label->setMouseEnabled(false);
    addView(label);

    // The router covers the whole composite and is added before the number, which is then drawn
    // over it.
    router = new KMMouseEventRouter(all, s);
    router->setMouseableArea(all);
    addView(router);

    CRect number = getSmallerRect(all, 0.8, 0.6, kAnchorBottom);
    // Lifted by the strip's height plus one unit so the number sits just above the strip.
    number.offset(0, -(strip.getHeight() + 1));
    edit = KMCombinationTextEdit::makeNumber(number, this, editTag, minVal, maxVal, decimals, labelText,
                                             effectiveScale, fontSize, kPanelWidth, tipManager, helpView);
    // The number's reactive area spans the whole composite as well, not just its own rectangle.
    edit->setMouseableArea(all);
    addView(edit);
    // The target is set only here, once the number exists.
    router->setTarget(edit);
}

void KMStackedNumericTextEditNoArrows::setValue(float value)
{
    meter->setValue(value);
    edit->setValue(value);
    // Off only for exactly 0 with the minimum message in use; any other value re-enables the
    // caption and undims the strip.
    const bool off = value == 0 && edit->useMinMsg;
    label->KMExt::setEnabled(!off);
    meter->setDimmed(off);
}

void KMStackedNumericTextEditNoArrows::setEnabled(bool enable)
{
    edit->setEnabled(enable ? 1.0f : 0.0f);
    // Unlike setValue(), a value of 0 keeps the caption disabled and the strip dimmed whether or
    // not the minimum message is in use.
    const bool zero = edit->getValue() == 0;
    label->KMExt::setEnabled(enable && !zero);
    meter->setDimmed(!enable || zero);
    router->invalid();
}

void KMStackedNumericTextEditNoArrows::setCanSee(bool visible)
{
    edit->setCanSee(visible);
    label->setCanSee(visible);
    // Shown again, the caption still lets presses through to the number.
    label->setMouseEnabled(false);
    meter->setCanSee(visible);
    // The container itself is shown or hidden last, after its children.
    KMExt::setCanSee(visible);
}

void KMStackedNumericTextEditNoArrows::valueChanged(CControl* control)
{
    // Only the number's changes are handled; calls for any other control are ignored.
    if (control != edit)
        return;
    if (edit->useMinMsg) {
        const bool off = edit->getValue() == 0;
        label->setDimmed(off);
        meter->setDimmed(off);
        router->invalid();
    }
    // The strip follows the number even when the minimum message is not in use.
    meter->setValue(edit->getValue());
    if (listener)
        listener->valueChanged(control);
}
