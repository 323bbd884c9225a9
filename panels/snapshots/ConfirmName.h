#pragma once
// The snapshot name dialog: a strip with a name field and two buttons, in which the user types the
// name of a new snapshot (save mode, "save") or the new name of the selected one (rename mode,
// "rename").
//
// Names. A name is refused when it is empty, longer than kMaxNameLength bytes (with ".qxp" it must
// fit the list's 64-character file-name field) or holds any of \ / : ? " < > |; a refused name
// puts the focus back into the field and reports nothing.
//
// Reports to the editor, with `name` holding the typed text: the confirm button ('ok') for an
// accepted name, the field ('file') for an accepted name ended with Return, the cancel button
// ('cncl') for cancel and for a focus that went elsewhere with a changed text (a click away), unless
// the pointer is over the confirm button, whose own report follows, or the window is being resized.
// The dialog is ready to close once the field has lost the focus.

#include "kit/IControlListener.h"
#include "widgets/KMContainer.h"

#include <cstddef>
#include <string>

class KMNewTextButton;
class KMRoundPanel;
class KMTextEdit;

class ConfirmName : public KMContainer, public IControlListener
{
public:
    enum Mode { Save = 0, Rename = 2 };
    static constexpr std::size_t kMaxNameLength = 59;

    ConfirmName(const CRect& rect, float scale, IControlListener* editor, KMTipMan* tipManager);
    ~ConfirmName() override;

    // Before the dialog is attached: the confirm button's caption follows the mode.
    void setRenameMode(bool rename) { mode = rename ? Rename : Save; }
    static bool isAcceptableName(const std::string& name);

    // The name field's text, as typed so far.
    std::string getFilename() const;
    bool isReadyToClose() const { return readyToClose; }
    // The editor refused the name too: the field takes the focus again.
    void showInvalidName();
    // The capture has started: the field closes and a later focus change reports nothing.
    void stopFocusReports();
    // A question about the name is open over the dialog: a focus change reports nothing until
    // tryAgain() or stopFocusReports().
    void waitForAnswer() { focusReports = false; }
    // The question was declined: the field takes the focus again, with the name typed.
    void tryAgain();

    KMTextEdit* getNameField() const { return nameField; }
    KMNewTextButton* getConfirmButton() const { return confirmButton; }
    KMNewTextButton* getCancelButton() const { return cancelButton; }

    void addChildren() override;
    void zeroPointers() override;
    void valueChanged(CControl* control) override;
    // Any notification that reaches the dialog, a focus change of the field among them, makes it
    // ready to close.
    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;

    Mode mode = Save;
    // The name last reported to the editor.
    std::string name;

private:
    void report(CControl* control);
    bool pointerOverConfirm() const;

    KMRoundPanel* panel = nullptr;
    KMTextEdit* nameField = nullptr;
    KMNewTextButton* confirmButton = nullptr;
    KMNewTextButton* cancelButton = nullptr;
    bool readyToClose = false;
    bool focusReports = true;
};
