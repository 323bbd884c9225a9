#pragma once
// The snapshot manager page: the New button ('svcf', reported to the editor, which opens the name
// dialog), the snapshot list ('prsm'), the notification strip and the Sort By switch ('sort').
//
// The list reports to the page. A load is forwarded to the editor; a rename asks the editor for the
// name dialog in rename mode (qxuf.nameDialogRequest); a delete or an overwrite first asks a
// KMConfirmation over the whole window and acts on OK on the file it asked about, whatever the list
// shows by then: the file is removed ("Snapshot Deleted", or "Delete failed"), and the list read
// again; or a capture of the current device is started into that same file (command 96), refused
// ("Snapshot Not Saved") when the file is gone or the current device is of another model. The page is opaque
// and takes every click, so nothing of the input page under it reacts.
//
// The device link reaches the open page through PresetManagerLink.

#include "device/model/PresetManagerLink.h"
#include "kit/IControlListener.h"
#include "kit/ObjectRef.h"
#include "panels/snapshots/KMConfirmation.h"
#include "panels/snapshots/PresetList.h"
#include "widgets/KMContainer.h"

#include <string>

class KMMultiValueSwitch;
class KMNotification;
class KMRoundPanel;
class KMSVG_ButtonAndText;
class SVGPathView;

class PresetManager : public KMContainer, public IControlListener, public PresetManagerLink
{
public:
    static constexpr const char* kDeleteQuestion = "Are you sure you want to delete this preset?";
    static constexpr const char* kOverwriteQuestion = "Are you sure you want to overwrite this preset?";
    static constexpr const char* kDeletedText = "Snapshot Deleted";
    static constexpr const char* kDeleteFailedText = "Delete failed";

    PresetManager(const CRect& rect, float scale, IControlListener* editor, SVGPathView* artwork,
                  KMTipMan* tipManager);

    void addChildren() override;
    void zeroPointers() override;
    void valueChanged(CControl* control) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;

    // ---- PresetManagerLink ----
    void updateList() override;
    int listKind() const override;
    void showNotification(const char* text) override;

    // The New button follows the firmware: snapshots need 2.7 or newer.
    void setSaveEnabled(bool on);
    // While the name dialog is open the page's controls take no input; the page still covers
    // what lies under it.
    void setInputEnabled(bool on);

    PresetList* getList() const { return list; }
    KMSVG_ButtonAndText* getNewButton() const { return newButton; }
    KMMultiValueSwitch* getSortSwitch() const { return sortSwitch; }
    KMNotification* getNotification() const { return notification; }
    KMConfirmation* getConfirmation() const { return confirmation.get(); }

    // What a question asks about: the action and the file, by list kind and name as listed.
    struct Question
    {
        int action = PresetList::kActionNone;
        int kind = -1;
        std::string name;
    };
    // The question open over the window, or one whose action is kActionNone.
    Question openQuestion() const { return confirmation && !confirmation->isAnswered() ? asked : Question{}; }
    // Asks `question` again, as the list's icon asked it (on a page built anew).
    void askAgain(const Question& question) { ask(question); }

private:
    void ask(Question question);
    // The file of `question` (capacity kPathCapacity); false when it has none.
    static bool questionPath(const Question& question, char* path);
    void takeAnswer();
    void deleteSnapshot(const Question& question);
    void overwriteSnapshot(const Question& question);

    SVGPathView* artwork;
    KMRoundPanel* background = nullptr;
    KMSVG_ButtonAndText* newButton = nullptr;
    PresetList* list = nullptr;
    KMNotification* notification = nullptr;
    KMMultiValueSwitch* sortSwitch = nullptr;
    // Held, so that the page can let go of it whichever of the two the window drops first.
    ObjectRef<KMConfirmation> confirmation;
    Question asked;
    bool saveEnabled = true;
};
