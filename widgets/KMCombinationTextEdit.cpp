/*
 * Builds composite numeric editors inside a container: a numeric text edit with step arrows, a
 * caption or check button, and a round panel behind them. Subclasses build the children in
 * addChildren. zeroPointers forgets them but keeps the old edit in previousNumber, so the next
 * makeEdit copies its state into the new one. Each child reports to valueChanged here: the arrows
 * step the edit, and other children are forwarded to the owner's listener. In the check-box
 * variants the label button is the check. While it is unchecked an "off" label replaces the edit,
 * and any use of that area turns the check on. The option variant adds a switch that is enabled
 * only while the box is checked.
 */
#include "widgets/KMCombinationTextEdit.h"

#include "kit/ControlTag.h"

#include <cstdio>

namespace {

constexpr CColor kClear(255, 255, 255, 0);
constexpr CColor kPanelBack(255, 255, 255, 16);
constexpr CColor kArrowColour(255, 255, 255, 26);
constexpr CColor kCheckOnColour(0, 255, 0, 76);
constexpr float kPanelWidth = 30;
constexpr float kSecond = 5;
constexpr float kOffFontSize = 10;

// The result is white moved toBlack of the way to black; 0.25 gives a light grey for captions.
CColor captionColour(double toBlack)
{
    return KMDrawTools::cb(kWhiteCColor, kBlackCColor, toBlack);
}

}  // namespace

KMCombinationTextEdit::KMCombinationTextEdit(const CRect& size, IControlListener* owner, long controlTag,
                                             float minimum, float maximum, int places, const char* caption,
                                             float scale, int textSize, float, float, CColor text,
                                             CColor panelBack, CColor meter, KMTipMan* tips)
    : KMContainer(size, scale, owner, tips),
      minVal(minimum),
      maxVal(maximum),
      decimals(places),
      editTag(controlTag),
      fontSize(static_cast<float>(textSize)),
      labelFontSize(static_cast<float>(textSize)),
      textColor(text),
      panelColor(panelBack),
      meterColor(meter)
{
    setBackgroundColor(kTransparentCColor);
    // The caption is copied, cut to the buffer size; a null caption gives an empty label.
    std::snprintf(labelText, sizeof labelText, "%s", caption ? caption : "");
}

void KMCombinationTextEdit::zeroPointers()
{
    // The old edit is kept in previousNumber before its pointer is cleared so makeEdit can carry
    // its state over; the child pointers are cleared here, nothing is deleted.
    previousNumber = ObjectRef<KMBasicNumbericTextEdit>(edit);
    edit = nullptr;
    panel = nullptr;
    labelButton = nullptr;
    leftArrow = nullptr;
    rightArrow = nullptr;
    router = nullptr;
}

KMBasicNumbericTextEdit* KMCombinationTextEdit::makeNumber(const CRect& rect, IControlListener* owner,
                                                           long tag, float minimum, float maximum, int places,
                                                           const char* caption, double scale, float textSize,
                                                           float panelWidth, KMTipMan* tips,
                                                           KM_Help_View* help)
{
    // Every number edit is made without shading, with white text at 80 % alpha that turns full
    // white on hover, and is not focused by a click.
    auto* number = new KMBasicNumbericTextEdit(rect, owner, tag, minimum, maximum, places, caption,
                                               static_cast<float>(scale), static_cast<int>(textSize),
                                               panelWidth, kSecond, kBlackCColor, kWhiteCColor, tips, help);
    number->showShading = false;
    number->setNormalColor(alpha(kWhiteCColor, 0.8));
    number->setOverColor(kWhiteCColor);
    number->focusOnClick = false;
    return number;
}

KMBasicNumbericTextEdit* KMCombinationTextEdit::makeEdit(const CRect& rect, float panelWidth, KMTipMan* tips,
                                                         KM_Help_View* help)
{
    KMBasicNumbericTextEdit* number = makeNumber(rect, this, editTag, minVal, maxVal, decimals, labelText,
                                                 effectiveScale, fontSize, panelWidth, tips, help);
    // The saved state is used once and then dropped, so a second makeEdit starts fresh.
    if (previousNumber) {
        number->takeStateOf(*previousNumber);
        previousNumber = {};
    }
    return number;
}

void KMCombinationTextEdit::setNumberFontSize(int size)
{
    // The size is stored even without an edit, so a later makeEdit picks it up.
    fontSize = static_cast<float>(size);
    if (!edit || edit->KMFontExt::fontSize == size)
        return;
    edit->KMFontExt::fontSize = size;
    edit->setupFont();
    edit->invalid();
}

void KMCombinationTextEdit::makeArrows(const CRect& left, const CRect& right)
{
    const auto s = static_cast<float>(effectiveScale);
    // The arrows target whatever edit exists now, so makeArrows must run after makeEdit or the
    // arrows get a null target.
    leftArrow = new KMControlArrow(left, this, makeTag("left"), s, -1, kArrowColour);
    rightArrow = new KMControlArrow(right, this, makeTag("rght"), s, 1, kArrowColour);
    leftArrow->target = edit;
    rightArrow->target = edit;
    addView(leftArrow);
    addView(rightArrow);
}

void KMCombinationTextEdit::passOn(CControl* control)
{
    // The child control is passed to the listener, not this container, so the listener can tell
    // the children apart by their tags.
    if (listener)
        listener->valueChanged(control);
}

void KMCombinationTextEdit::setBackColor(CColor colour)
{
    if (colour == backColor)
        return;
    backColor = colour;
    // The panel exists only after addChildren; before that the colour is only stored.
    if (panel)
        panel->setBackColor(colour);
    setDirty();
}

void KMCombinationTextEdit::setDimmed(bool dim)
{
    // Null children are skipped, so this works before the children are built and after
    // zeroPointers.
    for (KMExt* child : {static_cast<KMExt*>(edit), static_cast<KMExt*>(leftArrow),
                         static_cast<KMExt*>(rightArrow), static_cast<KMExt*>(labelButton)}) {
        if (child)
            child->setDimmed(dim);
    }
}

void KMCombinationTextEdit::setCanSee(bool visible)
{
    for (KMExt* child :
         {static_cast<KMExt*>(edit), static_cast<KMExt*>(labelButton), static_cast<KMExt*>(panel)}) {
        if (child)
            child->setCanSee(visible);
    }
    // Without showArrows the arrows keep whatever visibility they had.
    if (showArrows) {
        if (leftArrow)
            leftArrow->setCanSee(visible);
        if (rightArrow)
            rightArrow->setCanSee(visible);
    }
    // A label that is not clickable is kept mouse-disabled whenever the editor is shown.
    if (visible && !labelClickable && labelButton)
        labelButton->setMouseEnabled(false);
    setDirty();
    KMExt::setCanSee(visible);
}

void KMCombinationTextEdit::valueChanged(CControl* control)
{
    // Arrow clicks only step the edit; they are not forwarded to the listener here.
    if (control == leftArrow) {
        edit->decrement();
        return;
    }
    if (control == rightArrow) {
        edit->increment();
        return;
    }
    // With labelNoDim 0 a label value of 0 dims every child and 1 undims them; the change is then
    // forwarded either way.
    if (control == labelButton && labelNoDim == 0)
        setDimmed(control->getValue() < 0.5f);
    passOn(control);
}

void KMStackedNumericTextEdit::addChildren()
{
    const auto s = static_cast<float>(effectiveScale);
    const CRect all(0, 0, getWidth(), getHeight());
    panel = new KMRoundPanel(all, kClear, panelColor, 0, panelStyle, s);
    addView(panel);

    const CRect lower = getSmallerPx(getSmallerRect(all, 1.0, 0.55, kAnchorBottom), s, -1, kAnchorCentre);
    router = new KMMouseEventRouter(lower, s);
    addView(router);

    const CRect band = getSmallerRect(all, 1.0, 0.46, kAnchorBottom, false, -0.15, 0);
    edit = makeEdit(getSmallerRect(band, 0.55, 1.0, kAnchorCentre), kPanelWidth, tipManager, nullptr);
    edit->setNormalColor(alpha(textColor, 0.8));
    edit->setOverColor(textColor);
    edit->meterLowColor = meterColor;
    edit->meterHighColor = meterColor;
    edit->setMouseableArea(all);
    addView(edit);
    router->setTarget(edit);

    makeArrows(getSmallerRect(band, 0.22275, 0.8, kAnchorLeft),
               getSmallerRect(band, 0.22275, 0.8, kAnchorRight));

    const CRect caption = getSmallerPx(getSmallerRect(all, 1.0, 0.45, kAnchorTopLeft), 0, s, kAnchorCentre);
    // The caption takes no clicks and has value 1, so it reads as on and never triggers dimming.
    labelButton = new KMTextButton(caption, this, editTag, labelText, s, captionColour(0.25), kClear, kClear,
                                   labelFontSize, tipManager, nullptr, nullptr, nullptr, 0);
    labelButton->setMouseEnabled(false);
    labelButton->setStealth(true);
    labelButton->setValue(1);
    addView(labelButton);
}

KMCheckBoxNumericTextEdit::KMCheckBoxNumericTextEdit(const CRect& size, IControlListener* owner,
                                                     long controlTag, float minimum, float maximum,
                                                     int places, const char* text, float scale, int textSize,
                                                     float a, float b, CColor c1, CColor c2, CColor c3)
    : KMCombinationTextEdit(size, owner, controlTag, minimum, maximum, places, text, scale, textSize, a, b,
                            c1, c2, c3, nullptr)
{
    setOffMessage("off");
}

void KMCheckBoxNumericTextEdit::zeroPointers()
{
    KMCombinationTextEdit::zeroPointers();
    // offLabel is a child of this variant too, so it must be cleared along with the others.
    offLabel = nullptr;
}

void KMCheckBoxNumericTextEdit::addChildren()
{
    // With a share of 0.5 the check label takes the left half, and the edit always takes the right
    // half.
    buildChildren(0.5);
}

void KMCheckBoxNumericTextEdit::buildChildren(double checkShare)
{
    const auto s = static_cast<float>(effectiveScale);
    const CRect all(0, 0, getWidth(), getHeight());
    panel = new KMRoundPanel(all, kClear, kPanelBack, 0, panelStyle, s);
    addView(panel);

    labelButton = new KMTextButton(getSmallerRect(all, checkShare, 1.0, kAnchorTopLeft), this, editTag,
                                   labelText, s, captionColour(0.25), kClear, kCheckOnColour, fontSize,
                                   nullptr, nullptr, nullptr, nullptr, 0);
    labelButton->setMouseEnabled(true);
    labelClickable = true;
    addView(labelButton);

    const CRect right = getSmallerRect(all, 0.5, 1.0, kAnchorRight);
    edit = makeEdit(right, kPanelWidth, nullptr, nullptr);
    addView(edit);

    offLabel = new KMTextLabel(right, offMessage, kOffFontSize, s, false, captionColour(0.3));
    offLabel->setCanSee(false);
    addView(offLabel);

    // Each arrow is 20 % of the edit rect wide and sits at one of its ends, moved 5 % of the
    // container width inward and 3 % of its height up: at 200 by 40 that is 10 in and 1.2 up.
    const double w = getWidth();
    const double h = getHeight();
    CRect left = getSmallerRect(right, 0.2, 0.6, kAnchorLeft);
    CRect rightArrowRect = getSmallerRect(right, 0.2, 0.6, kAnchorRight);
    left.offset(0.05 * w, -0.03 * h);
    rightArrowRect.offset(-0.05 * w, -0.03 * h);
    makeArrows(left, rightArrowRect);
    // The edit parts start enabled or disabled to match the check label.
    setNTEEnabled(labelButton->isEnabled());
}

void KMCheckBoxNumericTextEdit::setOffMessage(const char* text)
{
    // The text is cut to the buffer, null gives an empty message, and a label that already exists
    // is updated at once.
    std::snprintf(offMessage, sizeof offMessage, "%s", text ? text : "");
    if (offLabel)
        offLabel->setText(offMessage, true);
}

void KMCheckBoxNumericTextEdit::setChecked(bool checked)
{
    // Checking enables the edit parts only while the label is enabled, and unchecking leaves them
    // as they are. Either way the off label and the edit swap visibility. There is no null check,
    // so the children must be built first.
    labelButton->setValue(checked ? 1.0f : 0.0f);
    if (checked && labelButton->isEnabled())
        setNTEEnabled(true);
    offLabel->setCanSee(!checked);
    edit->setCanSee(checked);
}

void KMCheckBoxNumericTextEdit::setEnabled(bool enable)
{
    labelButton->KMExt::setEnabled(enable);
    setNTEEnabled(enable);
    // When enabling with checkDims set, the dimming follows the check: an unchecked box dims its
    // children.
    if (enable && checkDims)
        setDimmed(labelButton->getValue() < 0.5f);
}

void KMCheckBoxNumericTextEdit::setNTEEnabled(bool enable)
{
    edit->setEnabled(enable ? 1.0f : 0.0f);
    leftArrow->KMExt::setEnabled(enable);
    rightArrow->KMExt::setEnabled(enable);
}

void KMCheckBoxNumericTextEdit::setDimmed(bool dim)
{
    KMCombinationTextEdit::setDimmed(dim);
    // The last dim state is kept in checkDimmed.
    checkDimmed = dim;
}

void KMCheckBoxNumericTextEdit::turnOn()
{
    setChecked(true);
    labelButton->invalid();
    if (checkDims)
        setDimmed(false);
    // The listener hears the label button, as if the user had clicked the check.
    passOn(labelButton);
}

bool KMCheckBoxNumericTextEdit::onOffMessage(const CPoint& where) const
{
    // This holds only while the box is unchecked and the label is enabled. The point is moved into
    // local coordinates first: with the container at (100, 50), a click at (130, 60) is tested as
    // (30, 10).
    if (!labelButton || !edit || labelButton->getValue() >= 0.5f || !labelButton->isEnabled())
        return false;
    return edit->getViewSize().pointInside(where - getViewSize().getTopLeft());
}

CMouseEventResult KMCheckBoxNumericTextEdit::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    // The check turns on first, and the press still goes on to the base, so the edit gets it as
    // well.
    if (buttons.isLeftButton() && onOffMessage(where))
        turnOn();
    return KMCombinationTextEdit::onMouseDown(where, buttons);
}

bool KMCheckBoxNumericTextEdit::onWheel(const CPoint& where, const CMouseWheelAxis& axis,
                                        const float& distance, const CButtonState& buttons)
{
    // A wheel turn of any axis over the off area also checks the box before it goes on to the
    // base.
    if (onOffMessage(where))
        turnOn();
    return KMCombinationTextEdit::onWheel(where, axis, distance, buttons);
}

void KMCheckBoxNumericTextEdit::valueChanged(CControl* control)
{
    if (control == labelButton) {
        // A value of 0.5 or more counts as checked; with checkDims an unchecked box dims its
        // children.
        const bool checked = control->getValue() >= 0.5f;
        setChecked(checked);
        if (checkDims)
            setDimmed(!checked);
        passOn(control);
        return;
    }
    // Any other child's change while unchecked checks the box first, so the listener hears the
    // label before the child.
    if (labelButton->getValue() < 0.5f)
        turnOn();
    if (control == leftArrow)
        edit->decrement();
    else if (control == rightArrow)
        edit->increment();
    else
        passOn(control);
    // afterChange runs for every change except the label's, including the arrow steps.
    afterChange(control);
}

void KMCheckBoxNumericTextEditWithOption::zeroPointers()
{
    KMCheckBoxNumericTextEdit::zeroPointers();
    optionSwitch = nullptr;
}

void KMCheckBoxNumericTextEditWithOption::addChildren()
{
    // The label takes 35 % here, and the switch fills the strip from 35 % to 50 % of the width,
    // just left of the edit.
    buildChildren(0.35);
    const auto s = static_cast<float>(effectiveScale);
    const CRect all(0, 0, getWidth(), getHeight());
    CRect strip = getSmallerRect(all, 0.15, 1.0, kAnchorTopLeft);
    strip.offset(0.35 * getWidth(), 0);
    optionSwitch = new KMMultiValueSwitch(getSmallerPx(strip, 2 * s, 0, kAnchorCentre), this, editTag, s,
                                          "Operation", tipManager);
    optionSwitch->drawFrame = true;
    optionSwitch->setGlassLevel(0.1f);
    // The switch starts dimmed and disabled because buildChildren calls setNTEEnabled before the
    // switch exists; later calls to setChecked or setNTEEnabled enable it.
    optionSwitch->setDimmed(true);
    optionSwitch->KMExt::setEnabled(false);
    addView(optionSwitch);
}

void KMCheckBoxNumericTextEditWithOption::setDimmed(bool dim)
{
    KMCheckBoxNumericTextEdit::setDimmed(dim);
    if (optionSwitch)
        optionSwitch->setDimmed(dim);
}

void KMCheckBoxNumericTextEditWithOption::setNTEEnabled(bool enable)
{
    KMCheckBoxNumericTextEdit::setNTEEnabled(enable);
    if (optionSwitch)
        optionSwitch->KMExt::setEnabled(enable);
}

void KMCheckBoxNumericTextEditWithOption::setChecked(bool checked)
{
    KMCheckBoxNumericTextEdit::setChecked(checked);
    // The switch is enabled only when the box is checked and its label is enabled. There is no
    // null check, so this needs addChildren to have run.
    optionSwitch->KMExt::setEnabled(checked && labelButton->isEnabled());
}
