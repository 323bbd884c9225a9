/*
 * Runs the snapshot name dialog. The name field and the confirm and cancel buttons all report to
 * the dialog, whose valueChanged() checks the typed name and passes the accepted control, or the
 * cancel button, on to the editor. The private NameField keeps the field reachable: a refusal met
 * while a key press or focus loss is still being handled waits until that handling ends, and then
 * the field takes the focus. focusReports and readyToClose are shared between the focus-loss path
 * and the editor's calls that pause, resume or end the dialog.
 */
#include "panels/snapshots/ConfirmName.h"

#include "kit/CFrame.h"
#include "kit/ControlTag.h"
#include "kit/ObjectRef.h"
#include "widgets/KMNewTextButton.h"
#include "widgets/KMRoundPanel.h"
#include "widgets/KMTextEdit.h"

#include <algorithm>
#include <utility>

namespace {

constexpr CColor kBlack{0, 0, 0, 255};
constexpr CColor kWhite{255, 255, 255, 255};
constexpr CColor kGrey{127, 127, 127, 255};
constexpr CColor kGreen{0, 255, 0, 255};
constexpr CColor kYellow{255, 255, 0, 255};
constexpr float kFieldFontSize = 12;
constexpr float kButtonFontSize = 11;
constexpr char kRefused[] = "\\/:?\"<>|";
constexpr char kFocusChanged[] = "QXNameFieldFocus";

// The name field: a click opens it again after Return or a refusal closed it, a refusal met while
// the edit is ending reopens it once the ending is over, and every focus loss is told to the dialog.
class NameField : public KMTextEdit
{
public:
    NameField(const CRect& rect, ConfirmName* owner, float scale)
        : KMTextEdit(rect, owner, makeTag("file"), scale, kFieldFontSize), dialog(owner)
    {}
    void refocus()
    {
        if (ending > 0)
            refocusPending = true;
        else
            takeFocus();
    }
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override
    {
        if (!isFieldOpen() && buttons.isLeftButton()) {
            takeFocus();
            return kMouseEventHandled;
        }
        return KMTextEdit::onMouseDown(where, buttons);
    }
    int32 onKeyDown(VstKeyCode& key) override
    {
        // self keeps the field alive if handling the key removes it. While ending is above zero,
        // refocus() only records a request.
        const ObjectRef<CView> self(this);
        ++ending;
        const int32 handled = KMTextEdit::onKeyDown(key);
        --ending;
        finishEnding();
        return handled;
    }
    void looseFocus() override
    {
        const ObjectRef<CView> self(this);
        const bool wasOpen = isFieldOpen();
        ++ending;
        KMTextEdit::looseFocus();
        --ending;
        finishEnding();
        // Only a field that was open and is now closed is reported, so losing the focus of an
        // already closed field tells the dialog nothing.
        if (wasOpen && !isFieldOpen())
            dialog->notify(this, kFocusChanged);
    }

private:
    void finishEnding()
    {
        // When the outermost handling ends, a pending refocus is taken once and cleared.
        if (ending == 0 && std::exchange(refocusPending, false))
            takeFocus();
    }

    ConfirmName* dialog;
    int ending = 0;
    bool refocusPending = false;
};

}  // namespace

ConfirmName::ConfirmName(const CRect& rect, float scale, IControlListener* editor, KMTipMan* tips)
    : KMContainer(rect, scale, editor, tips)
{
    setBackgroundColor(KMDrawTools::cb(kGrey, kBlack, 0.35));
}

ConfirmName::~ConfirmName() = default;

bool ConfirmName::isAcceptableName(const std::string& text)
{
    // "a:b" is refused for its colon and a 60-byte name for its length. A NUL byte is tested
    // separately because the refused list cannot hold it.
    return !text.empty() && text.size() <= kMaxNameLength && text.find('\0') == std::string::npos &&
           text.find_first_of(kRefused) == std::string::npos;
}

std::string ConfirmName::getFilename() const
{
    if (!nameField)
        return name;
    // An open field gives its live text and a closed one its committed text; before addChildren()
    // the stored name is returned.
    return nameField->isFieldOpen() ? nameField->getFieldText() : std::string(nameField->getText());
}

void ConfirmName::addChildren()
{
    const double s = effectiveScale;
    const CRect r = getSmallerRect(CRect(0, 0, getWidth(), getHeight()), 0.99, 0.9, kAnchorCentre);
    // The field takes the left 40 % of the inner strip, and the buttons take the right 60 %.
    const CRect fieldArea = getSmallerRect(r, 0.4, 1, kAnchorLeftCentred);
    const CColor dark = cb(kBlack, kWhite, 0.1);
    panel = new KMRoundPanel(fieldArea, alpha(kWhite, 0), dark, 0, 2, baseScale);
    addView(panel);

    nameField = new NameField(getSmallerPx(fieldArea, 10 * s, 2 * s, kAnchorCentre), this, baseScale);
    nameField->setBackColor(dark);
    nameField->setFrameColor(dark);
    nameField->setHoriAlign(kLeftText);
    addView(nameField);

    const CRect buttons = getSmallerRect(r, 0.6, 1, kAnchorRight);
    CRect confirm = getSmallerRect(buttons, 0.2, 1, kAnchorLeftCentred);
    confirm.offset(confirm.getWidth() * 0.05, 0);
    // The caption is fixed here, so setRenameMode() has to be called before the dialog is built.
    confirmButton = new KMNewTextButton(confirm, this, makeTag("ok"), mode == Rename ? "rename" : "save",
                                        baseScale, tipManager, kButtonFontSize);
    confirmButton->drawFrame = true;
    confirmButton->overlayColor = kGreen;
    addView(confirmButton);

    cancelButton = new KMNewTextButton(getSmallerRect(buttons, 0.2, 1, kAnchorRight), this, makeTag("cncl"),
                                       "cancel", baseScale, tipManager, kButtonFontSize);
    cancelButton->drawFrame = true;
    cancelButton->overlayColor = kYellow;
    addView(cancelButton);

    // The field opens at once, ready for typing.
    nameField->takeFocus();
}

void ConfirmName::zeroPointers()
{
    panel = nullptr;
    nameField = nullptr;
    confirmButton = nullptr;
    cancelButton = nullptr;
}

void ConfirmName::report(CControl* control)
{
    if (listener && control)
        listener->valueChanged(control);
}

bool ConfirmName::pointerOverConfirm() const
{
    const CFrame* frame = getFrame();
    if (!frame || !confirmButton)
        return false;
    const auto& hovered = frame->getHoverViews();
    return std::find(hovered.begin(), hovered.end(), confirmButton) != hovered.end();
}

void ConfirmName::valueChanged(CControl* control)
{
    // Reporting may lead the editor to remove the dialog; self keeps it alive until this call
    // returns.
    const ObjectRef<CView> self(this);
    if (control == cancelButton) {
        if (nameField)
            nameField->abandon();
        readyToClose = true;
        report(cancelButton);
        return;
    }
    if (control != confirmButton && control != nameField)
        return;
    // A field report without Return is a focus loss; one with Return is handled like the confirm
    // button.
    const bool returnPressed = control == nameField && nameField->wasReturnPressed();
    if (control == nameField && !returnPressed) {
        // The focus went elsewhere: a click away abandons the dialog.
        const CFrame* frame = getFrame();
        // With the pointer over the confirm button, the loss came from its click, and that
        // button's own report follows.
        if (!focusReports || pointerOverConfirm() || (frame && frame->isInLiveResize()))
            return;
        report(cancelButton);
        return;
    }
    const std::string typed = getFilename();
    if (!isAcceptableName(typed)) {
        // Nothing is reported, and `name` keeps its last accepted value.
        showInvalidName();
        return;
    }
    name = typed;
    report(control);
}

void ConfirmName::showInvalidName()
{
    // nameField is only ever set to a NameField, in addChildren().
    if (nameField)
        static_cast<NameField*>(nameField)->refocus();
}

void ConfirmName::tryAgain()
{
    focusReports = true;
    showInvalidName();
}

void ConfirmName::stopFocusReports()
{
    focusReports = false;
    // Clearing the frame's focus closes the field while focusReports is already off, so the loss
    // is not turned into a cancel.
    if (CFrame* frame = getFrame(); frame && nameField && frame->getFocusView() == nameField)
        frame->setFocusView(nullptr);
    readyToClose = true;
}

CMessageResult ConfirmName::notify(CBaseObject*, IdStringPtr)
{
    readyToClose = true;
    return kMessageNotified;
}

CMouseEventResult ConfirmName::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    // Clicks on empty parts of the dialog are claimed so they do not reach views beneath it.
    KMContainer::onMouseDown(where, buttons);
    return kMouseEventHandled;
}
