// The input page's overlays: the pedal-kind tiles, the key-assignment keyboard and the transpose
// card; the mode menus closed together; and the snapshot rename the name dialog asks for.

#include "artwork/drawings/SVGPathView.h"
#include "device/firmware/FirmwareVersions.h"
#include "device/model/PresetManagerLink.h"
#include "device/model/SharedState.h"
#include "device/snapshots/SnapshotPaths.h"
#include "editor/Editor.h"
#include "editor/KMAnimatedView.h"
#include "editor/QXCLayout.h"
#include "editor/RemoveAndForget.h"
#include "editor/Transpose.h"
#include "kit/CFrame.h"
#include "kit/ControlTag.h"
#include "panels/snapshots/ConfirmName.h"
#include "panels/snapshots/PresetList.h"
#include "panels/snapshots/PresetManager.h"
#include "views/KeyboardIcon.h"
#include "views/KeyboardView.h"
#include "views/Ped.h"
#include "widgets/KMContainer.h"
#include "widgets/KMTextButton.h"
#include "widgets/svg/KMOpenTileSelector.h"
#include "widgets/svg/KMTileSelector.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <fcntl.h>

namespace {

// Share of the layout's width the pedal-kind pop-up takes, anchored right.
constexpr double kPopupWidth = 0.4;
// Enough rows for the tall pop-up.
constexpr int32 kTallRows = 4;
constexpr double kTallHeight = 0.5;
constexpr double kTallOffset = -0.002;
constexpr double kShortHeight = 0.3;
constexpr double kShortOffset = -0.338;
// Tiles of kinds that need firmware 2.9.3.
constexpr long kLateKinds[] = {QX_TripleFootswitch, QX_PianoPedals};

// Share of the controls area the keyboard covers, anchored at the bottom.
constexpr double kKeyboardWidth = 0.995;
constexpr double kKeyboardHeight = 0.585;

// Share of the frame's height left above the jack editor area.
constexpr double kJackEditorTop = 0.15;

const char* const kRenamedText = "Snapshot Renamed";
const char* const kNotRenamedText = "Snapshot Not Renamed";

// A typed name that can become a file of the snapshot folder, and no other.
bool isRenamableName(const std::string& name)
{
    // A name is refused if it has an embedded NUL, which c_str would cut it at. It is also refused
    // if the snapshot check rejects it, if it is "." or "..", or if its file name is longer than
    // NAME_MAX.
    return name.find('\0') == std::string::npos && isAcceptableSnapshotName(name.c_str()) && name != "." &&
           name != ".." && typedSnapshotFileName(name).size() <= NAME_MAX;
}

// Renames without replacing: an existing target stays and the rename fails.
bool renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to)
{
    // With RENAME_NOREPLACE the existence check and the move are one step.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // Only an unsupported flag (EINVAL) or call (ENOSYS) falls back; any other error, such as an
    // existing target, is a failure.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the flag: the existence check of the caller has to do.
    std::error_code error;
    // symlink_status makes a dangling link count as existing too.
    if (std::filesystem::exists(std::filesystem::symlink_status(to, error)))
        return false;
    std::filesystem::rename(from, to, error);
    return !error;
}

}  // namespace

void Editor::showPedalSelector(bool show)
{
    if (!show) {
        removeAndForget(frame, pedalKindPopup);
        return;
    }
    // One pop-up at a time. It also needs the frame, the layout and the selector it is built from.
    if (pedalKindPopup || !frame || !layout || !pedalKindSelector)
        return;
    // Four or more rows pick half the layout's height at a small offset. Fewer rows pick 30% at
    // the larger offset.
    const bool tall = pedalKindSelector->getNumRows() >= kTallRows;
    const CRect where = getSmallerRect(layout->getViewSize(), kPopupWidth, tall ? kTallHeight : kShortHeight,
                                       kAnchorRight, false, tall ? kTallOffset : kShortOffset);
    auto* popup = new KMTileSelector(where, this, scale, artwork, pedalKindSelector);
    frame->addView(popup);
    // Before firmware 2.9.3 the tiles of the late kinds stay in the pop-up but are disabled.
    if (!qualify(2, 9, 3, 0))
        for (const long kind : kLateKinds)
            popup->setDisabledByTag(kind);
    pedalKindPopup = popup;
}

void Editor::closeSelectors()
{
    showPedalSelector(false);
    // Only sets 0 and 1 are closed here: each menu fades out and its button goes off.
    for (int set = 0; set < 2; ++set) {
        if (KMAnimatedView* menu = modeMenu(set))
            menu->fadeOut();
        if (KMTextButton* button = modeButtons[static_cast<std::size_t>(set)])
            button->setValue(0);
    }
}

// Opens the keyboard on a slot's key map, closes it when the open slot is chosen again, and
// otherwise moves it to the new slot.
void Editor::handleKeyboard(int slot)
{
    if (slot < 0 || slot >= static_cast<int>(keyboardIcons.size()) || !frame || !controls)
        return;
    KeyboardIcon* icon = keyboardIcons[static_cast<std::size_t>(slot)];
    if (!icon)
        return;
    if (!keyboardView) {
        // The first opening sizes it at the bottom of the controls area, at the controls' own
        // scale.
        const CRect where =
            getSmallerRect(controls->getViewSize(), kKeyboardWidth, kKeyboardHeight, kAnchorBottom);
        keyboardView = new KeyboardView(where, this, static_cast<float>(controls->getEffectiveScale()));
        keyboardView->setCatalogue(artwork);
        keyboardView->setIcons(keyboardIcons);
        keyboardView->setKeyMap(icon->getKeyMap(), slot);
        frame->addView(keyboardView);
        return;
    }
    const int open = keyboardView->getSlot();
    if (open == slot) {
        closeKeyboard();
        return;
    }
    // The keys chosen so far stay with the slot that was open.
    if (open >= 0 && open < static_cast<int>(keyboardIcons.size()))
        if (KeyboardIcon* shown = keyboardIcons[static_cast<std::size_t>(open)]) {
            shown->setKeyMap(keyboardView->getKeyMap());
            shown->setValue(0);
            shown->invalid();
        }
    keyboardView->setKeyMap(icon->getKeyMap(), slot);
}

void Editor::removeKeyboard()
{
    if (keyboardView) {
        removeAndForget(frame, keyboardView);
        for (KeyboardIcon* icon : keyboardIcons)
            if (icon)
                icon->setValue(0);
    }
    // Cleared even when no keyboard existed.
    keyboardView = nullptr;
    // The pedal picture's first readout is switched back on and redrawn if it was off.
    if (pedalPicture && !pedalPicture->readout[0]) {
        pedalPicture->readout[0] = true;
        pedalPicture->invalid();
    }
}

void Editor::showTranspose(bool show)
{
    if (!show) {
        removeAndForget(frame, transposeView);
        return;
    }
    if (transposeView || !frame || !layout)
        return;
    transposeView = new Transpose(layout->getFirmwareView(), this, makeTag("TRAN"), scale, artwork);
    frame->addView(transposeView);
}

void Editor::handleRenameSnapshot()
{
    if (!nameDialog)
        return;
    // Set before any check, so the dialog is back in Save mode on every return path.
    nameDialog->mode = ConfirmName::Save;
    const PresetList* list = presetPage ? presetPage->getList() : nullptr;
    const std::string from = list ? list->getCurrentFilename() : std::string();
    const std::string to = nameDialog->name;
    PresetManagerLink* manager = presetManager();
    const auto tell = [manager](const char* text) {
        if (manager)
            manager->showNotification(text);
    };
    char folder[kPathCapacity] = {};
    // The source has to be a listed snapshot, the new name renamable, and the folder found.
    if (!isListedSnapshotName(from.c_str()) || !isRenamableName(to) ||
        !snapshotFolder(folder, -1, kPathCapacity))
        return tell(kNotRenamedText);
    const std::filesystem::path dir(folder);
    const std::filesystem::path target = dir / typedSnapshotFileName(to);
    // The full target path has to fit kPathCapacity, the size the folder buffer was given.
    if (target.native().size() >= kPathCapacity)
        return tell(kNotRenamedText);
    // An existing name is left as it is, without a word.
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(target, error)))
        return;
    if (!renameNoReplace(dir / from, target))
        return tell(kNotRenamedText);
    // The list is updated before the notice, so the new name is already listed when the notice
    // shows.
    if (manager) {
        manager->updateList();
        manager->showNotification(kRenamedText);
    }
}

CRect Editor::jackEditor() const
{
    CRect area = getCompFrameSize();
    // The top moves down by 15% of the frame's height: for 600, from 0 to 90.
    area.top += kJackEditorTop * area.getHeight();
    return area;
}
