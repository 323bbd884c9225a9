/*
 * Builds the snapshot page, with a New button, a sort switch, the snapshot list and a notification
 * strip, and decides what each list report does. A plain selection is stored in selectedPreset, a
 * load goes on to the editor, and rename only sets a request in qxuf. Delete and overwrite first
 * open a KMConfirmation over the whole frame, with the list as its opener. The answer comes back
 * as a list report in valueChanged while `confirmation` is set, and takeAnswer then carries out
 * the stored Question. Each answer-driven step rebuilds the file's path from the question before
 * acting, and the list is re-read after a delete.
 */
#include "panels/snapshots/PresetManager.h"

#include "artwork/drawings/SVGPathView.h"
#include "device/model/SharedState.h"
#include "device/snapshots/PresetHandler.h"
#include "device/snapshots/SnapshotPaths.h"
#include "kit/CFrame.h"
#include "kit/ControlTag.h"
#include "kit/ObjectRef.h"
#include "panels/snapshots/PresetList.h"
#include "platform/os/KMAH.h"
#include "platform/os/KMS.h"
#include "widgets/KMMultiValueSwitch.h"
#include "widgets/KMRoundPanel.h"
#include "widgets/KMTextLabel.h"
#include "widgets/svg/KMSVG_ButtonAndText.h"

#include <cstdio>
#include <iterator>
#include <utility>

namespace {

constexpr CColor kWhite{255, 255, 255, 255};
constexpr CColor kGrey{127, 127, 127, 255};
constexpr int kNotificationFontSize = 9;
constexpr int32 kListTag = makeTag("prsm");
constexpr int32 kNewTag = makeTag("svcf");
constexpr int32 kSortTag = makeTag("sort");

// Any kind that indexes selectedPreset passes; unlike the list's own check, this one needs no
// snapshot layout.
bool validKind(int kind)
{
    return kind >= 0 && kind < static_cast<int>(std::size(selectedPreset));
}

}  // namespace

PresetManager::PresetManager(const CRect& rect, float scale, IControlListener* editor, SVGPathView* catalogue,
                             KMTipMan* tips)
    : KMContainer(rect, scale, editor, tips), artwork(catalogue)
{
    setBackgroundColor(kTransparentCColor);
}

void PresetManager::addChildren()
{
    const double s = effectiveScale;
    const CRect page(0, 0, getWidth(), getHeight());
    // A fully transparent fill with a grey frame around the whole page.
    background = new KMRoundPanel(page, alpha(kWhite, 0), kGrey, 1, 2, baseScale);
    background->setStyle(3);
    addView(background);

    // The notification strip is the bottom tenth of the page; the top bar is the top 12% of the
    // page after an inset of one scaled pixel.
    const CRect strip = getSmallerRect(page, 1, 0.1, kAnchorBottomLeft);
    const CRect inner = getSmallerPx(page, s, s, kAnchorCentre);
    const CRect topBar = getSmallerRect(inner, 1, 0.12, kAnchorTopLeft);

    CRect newBox = getSmallerRect(topBar, 0.98, 0.9, kAnchorCentre);
    // The New button is 2.2 times as wide as it is tall.
    newBox.setWidth(2.2 * newBox.getHeight());
    KMPathContainer* saveIcon = artwork ? &artwork->get<SVG_SAVE_ICON>() : nullptr;
    // This button reports straight to the editor, not to the manager.
    newButton = new KMSVG_ButtonAndText(newBox, listener, kNewTag, "New", saveIcon, alpha(kWhite, 0),
                                        baseScale, tipManager, "Save new snapshot", "---", "---", 1);
    newButton->setPushButton(true);
    // setSaveEnabled may be called before the children exist, so the stored state is applied here.
    newButton->setEnabled(saveEnabled);
    addView(newButton);

    const CRect listArea(inner.left, topBar.bottom, inner.right, inner.bottom);
    // The manager listens to the list so it can sort out actions before anything reaches the
    // editor.
    list = new PresetList(listArea, this, kListTag, baseScale, artwork, tipManager);
    addView(list);

    notification = new KMNotification(strip, "Notification", kNotificationFontSize, baseScale, true,
                                      CColor(0, 0, 0, 255));
    list->setNotification(notification);
    addView(notification);

    // The switch takes the right 12% of the top bar; option index 1 is A-Z, which matches the
    // order the options are added in.
    sortSwitch = new KMMultiValueSwitch(
        getSmallerPx(getSmallerRect(topBar, 0.12, 1, kAnchorRight), s, s, kAnchorCentre), this, kSortTag,
        baseScale, "Sort By", tipManager);
    sortSwitch->addOption("Recent", "Most recently modified first", QX_SortRecent);
    sortSwitch->addOption("A-Z", "Alphabetically", QX_SortByName);
    sortSwitch->showFrame = true;
    sortSwitch->setSelected(qxuf.sortBy == QX_SortByName ? 1 : 0);
    addView(sortSwitch);
}

void PresetManager::zeroPointers()
{
    background = nullptr;
    newButton = nullptr;
    list = nullptr;
    notification = nullptr;
    sortSwitch = nullptr;
}

void PresetManager::updateList()
{
    if (!list)
        return;
    // The list reads its folder again at its next draw, and invalid asks for that draw.
    list->clearEntries();
    list->invalid();
}

int PresetManager::listKind() const
{
    return list ? list->getKind() : -1;
}

void PresetManager::showNotification(const char* text)
{
    if (!notification)
        return;
    notification->setText(text, true);
    notification->setMeter(1.0f, false);
}

void PresetManager::setSaveEnabled(bool on)
{
    saveEnabled = on;
    if (newButton)
        newButton->setEnabled(on);
}

void PresetManager::setInputEnabled(bool on)
{
    // Only mouse input is switched; the views go on drawing as before.
    for (CView* child :
         {static_cast<CView*>(newButton), static_cast<CView*>(list), static_cast<CView*>(sortSwitch)})
        if (child)
            child->setMouseEnabled(on);
}

void PresetManager::valueChanged(CControl* control)
{
    if (control == sortSwitch) {
        const int order = sortSwitch->selected == 1 ? QX_SortByName : QX_SortRecent;
        if (list)
            list->setSortOrder(order);
        // The order is also stored in qxuf.sortBy, which a new list reads when it is built.
        qxuf.sortBy = order;
        return;
    }
    if (!list || control != list)
        return;
    // While the question is open the veil takes the list's clicks: the list reports only the answer.
    if (confirmation) {
        takeAnswer();
        return;
    }
    // A report with no row selected does nothing.
    if (!list->hasSelection())
        return;
    const int kind = list->getKind();
    switch (const int action = list->getAction()) {
    case PresetList::kActionNone:
        // A plain click stores the row for its list kind so that it is selected the next time.
        if (validKind(kind))
            selectedPreset[kind] = list->getSelected();
        return;
    case PresetList::kActionLoad:
        // The editor receives the list itself and reads the selection from it.
        if (listener)
            listener->valueChanged(list);
        return;
    case PresetList::kActionRename:
        qxuf.nameDialogRequest = QX_NameDialogRename;
        return;
    case PresetList::kActionDelete:
    case PresetList::kActionOverwrite:
        // Delete and overwrite wait for confirmation; the question carries the action, kind and
        // file name, so the answer acts on the file asked about even if the list changes
        // meanwhile.
        if (validKind(kind))
            ask(Question{action, kind, list->getCurrentFilename()});
        return;
    default:
        return;
    }
}

void PresetManager::ask(Question question)
{
    CFrame* frame = getFrame();
    char path[kPathCapacity];
    // No question opens without a frame, or when the file's path cannot be built.
    if (!frame || !questionPath(question, path))
        return;
    confirmation =
        ObjectRef<KMConfirmation>(new KMConfirmation(getCompFrameSize(), this, tipManager, baseScale));
    confirmation->setOpener(list);
    confirmation->setLabel(question.action == PresetList::kActionDelete ? kDeleteQuestion
                                                                        : kOverwriteQuestion);
    asked = std::move(question);
    // Added to the frame rather than to this container, so its veil covers every view.
    frame->addView(confirmation.get());
}

bool PresetManager::questionPath(const Question& question, char* path)
{
    path[0] = '\0';
    // Rejects names the list would not show, then builds folder + "/" + name; any step that would
    // overflow kPathCapacity makes the whole call fail.
    return isListedSnapshotName(question.name.c_str()) &&
           snapshotFolder(path, question.kind, kPathCapacity) && KMS::appendWhole(path, "/", kPathCapacity) &&
           KMS::appendWhole(path, question.name.c_str(), kPathCapacity);
}

void PresetManager::takeAnswer()
{
    // A report that comes before the user has answered changes nothing.
    if (!confirmation->isAnswered())
        return;
    const bool ok = confirmation->getAnswer() == KMConfirmation::kOK;
    // The editor's idle pass takes the overlay away once its buttons have finished their flash.
    qxuf.viewToRemove = confirmation.get();
    // Cleared before acting, so a later list report is handled as a click again; `asked` is also
    // reset, so no answer acts twice.
    confirmation = {};
    const Question question = std::exchange(asked, Question{});
    // Cancel only closes the question.
    if (!ok)
        return;
    if (question.action == PresetList::kActionDelete)
        deleteSnapshot(question);
    else
        overwriteSnapshot(question);
}

void PresetManager::deleteSnapshot(const Question& question)
{
    char path[kPathCapacity];
    // Read again in any case: a file that could not be removed may be gone already.
    const bool removed = questionPath(question, path) && std::remove(path) == 0;
    // Rows are counted before the list is re-read, so rows - 1 is the last row, the deleted file
    // included.
    const auto rows = static_cast<int64_t>(list->getEntries().size());
    // When the stored selection is that last row, it moves up one row so it stays in range; five
    // rows with 4 stored leave 3.
    if (removed && list->getKind() == question.kind && selectedPreset[question.kind] == rows - 1)
        selectedPreset[question.kind] -= 1;
    showNotification(removed ? kDeletedText : kDeleteFailedText);
    // The folder is read again whether or not the delete worked.
    updateList();
}

void PresetManager::overwriteSnapshot(const Question& question)
{
    char path[kPathCapacity];
    // Only the file asked about, and only with a device of its model to capture.
    if (!questionPath(question, path) || currentSnapshotBaseType() != question.kind ||
        !KMAH::fileExists(path) || !startSnapshotOverwrite(question.name.c_str())) {
        showNotification(kSnapshotNotSavedText);
        return;
    }
    // The device link selects the new first row once the capture is written.
    selectedPreset[question.kind] = -1;
}

CMouseEventResult PresetManager::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    // Every click is reported as handled, so nothing beneath the page reacts to it.
    KMContainer::onMouseDown(where, buttons);
    return kMouseEventHandled;
}

bool PresetManager::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                            const CButtonState& buttons)
{
    // Wheel turns are likewise always reported as handled.
    KMContainer::onWheel(where, axis, distance, buttons);
    return true;
}
