/*
 * Runs an OK/Cancel overlay on behalf of a control, the opener. It veils what lies beneath it and
 * shows a message and two buttons that report to the overlay. It answers once, by reporting the
 * opener itself to the asker, and leaves the choice in `answer`. It registers as the opener's view
 * listener, so if the opener is removed before an answer the overlay removes itself.
 * isReadyToClose() lets the caller wait until both buttons' press effects have faded.
 */
#include "panels/snapshots/KMConfirmation.h"

#include "kit/ControlTag.h"
#include "kit/ObjectRef.h"
#include "widgets/KMRoundPanel.h"
#include "widgets/KMTextButton.h"
#include "widgets/KMTextLabel.h"

namespace {

constexpr CColor kBlack{0, 0, 0, 255};
constexpr CColor kWhite{255, 255, 255, 255};
constexpr CColor kGreen{0, 255, 0, 255};
constexpr CColor kYellow{255, 255, 0, 255};
constexpr double kVeilAlpha = 0.9;
constexpr float kMessageFontSize = 12;
constexpr float kButtonFontSize = 10;
constexpr int32 kOKTag = makeTag("ok");
constexpr int32 kCancelTag = makeTag("cncl");

void makeFinished(KMTextButton* button)
{
    if (button)
        button->setMouseEnabled(false);
}

bool flashing(const KMTextButton* button)
{
    // A button is busy while its press or fade level is above zero; a missing button is not busy.
    return button && (button->pressLevel > 0 || button->fadeTimer.level > 0);
}

}  // namespace

KMConfirmation::KMConfirmation(const CRect& rect, IControlListener* asker, KMTipMan* tips, float scale)
    : KMContainer(rect, scale, asker, tips)
{
    setBackgroundColor(KMDrawTools::alpha(kBlack, kVeilAlpha));
}

KMConfirmation::~KMConfirmation()
{
    // The opener is left holding no listener that points to a destroyed overlay.
    setOpener(nullptr);
}

void KMConfirmation::setOpener(CControl* control)
{
    // The old opener is released before the new one, so at most one control holds this overlay as
    // its listener.
    if (opener)
        opener->unregisterViewListener(this);
    opener = ObjectRef<CControl>(control);
    if (opener)
        opener->registerViewListener(this);
}

void KMConfirmation::setLabel(const char* text)
{
    // A null text becomes empty. The text is kept so a later addChildren() shows it, and an
    // existing message updates at once.
    label = text ? text : "";
    if (message)
        message->setText(label.c_str(), true);
}

void KMConfirmation::addChildren()
{
    const CRect r(0, 0, getWidth(), getHeight());
    band = new KMRoundPanel(getSmallerRect(r, 1, 0.3, kAnchorCentre), kBlack, kBlack, 0, 0, baseScale);
    addView(band);

    const CRect topHalf = getSmallerRect(r, 1, 0.5, kAnchorTopLeft);
    message = new KMTextLabel(getSmallerRect(topHalf, 1, 0.2, kAnchorBottomLeft), label.c_str(),
                              kMessageFontSize, baseScale, true, kWhite);
    message->setBackColor(kBlack);
    addView(message);

    // The two buttons meet at the centre, just below the middle line.
    const CRect bottomHalf = getSmallerRect(r, 1, 0.5, kAnchorBottomLeft);
    // With a 400 by 300 overlay, OK's box spans x 140 to 200, Cancel's spans 200 to 260, and both
    // span y 150 to 180; each button takes 90 % of its box.
    const CRect okBox =
        getSmallerRect(getSmallerRect(bottomHalf, 0.5, 1, kAnchorTopLeft), 0.3, 0.2, kAnchorTopRight);
    const CRect cancelBox =
        getSmallerRect(getSmallerRect(bottomHalf, 0.5, 1, kAnchorTopRight), 0.3, 0.2, kAnchorTopLeft);
    okButton = addButton(getSmallerRect(okBox, 0.9, 1, kAnchorCentre), kOKTag, "OK", kGreen);
    cancelButton = addButton(getSmallerRect(cancelBox, 0.9, 1, kAnchorCentre), kCancelTag, "Cancel", kYellow);
}

KMTextButton* KMConfirmation::addButton(const CRect& rect, long buttonTag, const char* caption, CColor colour)
{
    auto* button = new KMTextButton(rect, this, buttonTag, caption, baseScale, kWhite, alpha(colour, 0.3),
                                    colour, kButtonFontSize, tipManager, nullptr, nullptr, nullptr, 0);
    button->pressColor = cb(kWhite, kWhite, 0.1);
    // The answer may close the overlay's asker's page; the button touches nothing of itself after.
    button->listenerMayClose = true;
    addView(button);
    return button;
}

void KMConfirmation::zeroPointers()
{
    message = nullptr;
    okButton = nullptr;
    cancelButton = nullptr;
    band = nullptr;
}

void KMConfirmation::valueChanged(CControl* control)
{
    if (control == okButton)
        answerWith(kOK);
    else if (control == cancelButton)
        answerWith(kCancel);
}

void KMConfirmation::answerWith(int choice)
{
    // Only the first answer counts; any later press reports nothing.
    if (answered)
        return;
    answered = true;
    // Any other choice becomes cancel. The button not chosen stops taking clicks, while the chosen
    // one finishes its press effect.
    answer = choice == kOK ? kOK : kCancel;
    makeFinished(answer == kOK ? cancelButton : okButton);
    if (listener && opener) {
        const ObjectRef<CView> self(this);
        // The asker receives the opener, not the button; self keeps the overlay alive if the asker
        // removes it.
        listener->valueChanged(opener.get());
    }
}

void KMConfirmation::viewRemoved(CView* gone)
{
    // Once an answer has been given, removing the opener no longer takes the overlay with it.
    if (gone != opener.get() || answered)
        return;
    setOpener(nullptr);
    CView* parent = getParentView();
    if (CViewContainer* window = parent ? parent->asViewContainer() : nullptr)
        window->removeView(this);
}

bool KMConfirmation::isReadyToClose() const
{
    return !flashing(okButton) && !flashing(cancelButton);
}

CMouseEventResult KMConfirmation::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    KMContainer::onMouseDown(where, buttons);
    return kMouseEventHandled;
}

bool KMConfirmation::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                             const CButtonState& buttons)
{
    KMContainer::onWheel(where, axis, distance, buttons);
    return true;
}
