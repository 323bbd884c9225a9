// The control dispatcher's page, application and panel tags: page requests, overlays, the routing,
// snapshot, SysEx and firmware panels, confirmations and the manual.

#include "device/connection/SysExRestore.h"
#include "device/firmware/KM_HID_Firmware_Updater.h"
#include "device/link/HID_Platform.h"
#include "device/protocol/DeviceCommands.h"
#include "device/settings/KM_Log.h"
#include "device/settings/KM_Paths.h"
#include "device/snapshots/PresetHandler.h"
#include "device/snapshots/SnapshotPaths.h"
#include "editor/Editor.h"
#include "editor/EditorSends.h"
#include "editor/PageBar.h"
#include "editor/QXCLayout.h"
#include "editor/mytimer.h"
#include "kit/CFrame.h"
#include "kit/ControlTag.h"
#include "panels/firmware/FirmwareUpdater.h"
#include "panels/notices/CrashNotice.h"
#include "panels/routing/QXC_Routing.h"
#include "panels/settings/AboutBox.h"
#include "panels/settings/SettingsPanel.h"
#include "panels/snapshots/ConfirmName.h"
#include "panels/snapshots/KMConfirmation.h"
#include "panels/snapshots/PresetList.h"
#include "panels/snapshots/PresetManager.h"
#include "panels/sysex/QX_SysEx_Editor.h"
#include "panels/sysex/QX_SysEx_View.h"
#include "platform/os/KMOS.h"
#include "platform/os/KMS.h"
#include "views/ExpressionDevice.h"
#include "views/Ped.h"
#include "widgets/KMButton.h"
#include "widgets/KMTextLabel.h"
#include "widgets/KMTipMan.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <utility>

using namespace editor_sends;

namespace {

// The raw report that stores a SysEx message of the current input.
constexpr unsigned char kSysExReport = 0x7B;
// Bytes ahead of the message in the report sent by sendSysEx: report id, jack, slot and message
// length, so the message itself starts at index 4.
constexpr int kSysExHeader = 4;
// Timeout in milliseconds handed to rawhid_send for the SysEx report.
constexpr int kSysExTimeoutMs = 15;
// The data log path shares the log's own limit.
constexpr int kDataLogCapacity = 255;

// Routing settings of the whole device travel with index 0.
constexpr TagCommand kDeviceCommands[] = {
    {"GT", QX_CmdGlobalTranspose},
    {"GIC", QX_CmdInputChannel},
    {"LOOP", QX_CmdLoop},
};

// A family member's index, or -1.
int memberOf(int32 tag, const char* first, const char* last)
{
    // Tags are compared as integers, so any tag from makeTag(first) to makeTag(last) inclusive
    // counts as a member. Its index is its distance from first: the tag "ug" itself gives 0. A tag
    // outside that span gives -1, which callers take as "not this family".
    return tag >= makeTag(first) && tag <= makeTag(last) ? static_cast<int>(tag - makeTag(first)) : -1;
}

// The button of a SysEx message, or null.
QX_SysEx_View* viewOf(const std::array<QX_SysEx_View*, 3>& views, int slot)
{
    // Only slots 0 to 2 reach the array. Any other slot gives null, which release and the other
    // callers simply skip.
    return slot >= 0 && slot < static_cast<int>(views.size()) ? views[static_cast<std::size_t>(slot)]
                                                              : nullptr;
}

// A message's button shows that it is no longer being edited.
void release(QX_SysEx_View* view)
{
    // Null is accepted so callers can pass viewOf's result straight in, even for an out-of-range
    // slot.
    if (!view)
        return;
    // The button turns off and is then redrawn.
    view->setValue(0);
    view->invalid();
}

// Removes a view the editor keeps (releasing it) and forgets it.
template <class View> void removeAndForget(CFrame* window, View*& view)
{
    // The pointer is cleared even when there is no window or no view, so the editor never keeps a
    // pointer to a view that has been removed.
    if (window && view)
        window->removeView(view);
    view = nullptr;
}

}  // namespace

bool Editor::takePageControl(int32 tag, CControl* control)
{
    const float v = control->getValue();
    constexpr std::array<const char*, 5> pages{"edtr", "adv", "trns", "vprs", "devs"};
    // The first four page buttons map straight to page numbers 0 to 3. The fifth, "devs", maps to
    // QX_PageRouting instead.
    for (std::size_t page = 0; page < pages.size(); ++page) {
        if (tag != makeTag(pages[page]))
            continue;
        // Only a press (value above one half) requests the page. A second press that turns the
        // button off still leaves it lit through setValue(1), so a page button cannot be switched
        // off by clicking it.
        if (v > 0.5f)
            qxuf.pageRequest = page == 4 ? QX_PageRouting : static_cast<int>(page);
        control->setValue(1);
        return true;
    }
    switch (tag) {
    case makeTag("mm"):
        // The monitor button is a toggle: on asks for the monitor, off goes back to the input
        // editor.
        qxuf.pageRequest = v > 0.5f ? QX_PageMonitor : QX_PageInputEditor;
        return true;
    case makeTag("com"):
        qxuf.pageRequest = QX_PageInputEditor;
        return true;
    case makeTag("OPT"):
        // The settings page is shown at once through showPage, unlike the queued requests above.
        showPage(v > 0.5f ? QX_PageSettings : QX_PageInputEditor, -1);
        return true;
    case makeTag("fw"):
        takeFirmwareButton();
        return true;
    case makeTag("aSel"):
        qxuf.follow = v > 0.5f;
        return true;
    case makeTag("man"):
        openManual();
        return true;
    case makeTag("vers"):
        takeVersionButton(v);
        return true;
    case makeTag("led"):
        send(QX_CmdLed, v);
        return true;
    case makeTag("logo"):
        openAboutBox();
        return true;
    case makeTag("abt"):
        // The idle pass removes it; the about box may be the control reporting now.
        if (aboutBox)
            qxuf.viewToRemove = std::exchange(aboutBox, nullptr);
        return true;
    case makeTag("crsh"):
        // The crash notice is removed from the window and the editor forgets it in one step.
        removeAndForget(getFrame(), crashNotice);
        return true;
    case makeTag("RSTR"):
        // The HID devices are restored first, then the user is told to reconnect. showUnplugNotice
        // adds the notice only once.
        restoreHIDDevices();
        showUnplugNotice();
        return true;
    case makeTag("RPG"):
        showUnplugNotice();
        // The firmware issue is set to close along with the unplug notice.
        qxuf.firmwareIssue = QX_FirmwareIssueClose;
        return true;
    default:
        return false;
    }
}

// Handles the routing, snapshot, SysEx and firmware panels. The order matters: whole-device
// commands first, then the tag families checked by range, then single tags. An unknown tag returns
// false.
bool Editor::takePanelControl(int32 tag, CControl* control)
{
    const float v = control->getValue();
    for (const TagCommand& c : kDeviceCommands) {
        if (tag != makeTag(c.tag))
            continue;
        // These settings go to index 0, the whole device.
        send(c.cmd, v, 0);
        return true;
    }
    if (const int row = memberOf(tag, "ug", "ul"); row >= 0) {
        // The row is the tag's place in the "ug".."ul" family, passed as the command's index.
        send(QX_CmdSendToTransformer, v, row);
        return true;
    }
    // The selector's value is already its resolution index / 255.
    if (const int input = memberOf(tag, "RES", "REV"); input >= 0) {
        send(QX_CmdResolution, v, input);
        return true;
    }
    if (const int slot = memberOf(tag, "sysx", "sysz"); slot >= 0) {
        takeSysExView(slot);
        return true;
    }
    switch (tag) {
    case makeTag("GC"):
        takeOutputChannel(v);
        return true;
    case makeTag("UGIC"):
        // The routing page may not exist, but the control is still redrawn and the command sent.
        if (routingPage)
            routingPage->setInputChannelEnabled(v != 0);
        control->invalid();
        send(QX_CmdOneChannel, v, 0);
        return true;
    case makeTag("svcf"):
        // The same button opens the save dialog or asks the open one to close.
        qxuf.nameDialogRequest = nameDialog ? QX_NameDialogClose : QX_NameDialogSave;
        return true;
    case makeTag("prsm"):
        takeSnapshotChoice();
        return true;
    case makeTag("ok"):
    case makeTag("file"):
        // Both tags lead to the same save. Only "ok" counts as coming from the button, which
        // changes how the dialog is let go in takeSnapshotName.
        takeSnapshotName(control, tag == makeTag("ok"));
        return true;
    case makeTag("cncl"):
        qxuf.nameDialogRequest = QX_NameDialogClose;
        return true;
    case makeTag("sxe"):
        sendSysEx();
        return true;
    case makeTag("sysc"):
        cancelSysEx();
        return true;
    case makeTag("wipe"): {
        // The first press only opens the question, and confirmed returns nothing. The reset runs
        // on the later call for this same control once the user has answered OK and the device
        // asked about is still current.
        const auto device = confirmed(control, "This will reset all the settings on your device. Continue?",
                                      qxuf.askedAbout(false));
        if (!device)
            return true;
        sendToVORC(QX_CmdFactoryReset, 1.0f, device->device, qxuf.curJack, false, 0);
        if (firmwarePage)
            firmwarePage->setFactoryResetText("Please wait...");
        return true;
    }
    case makeTag("updt"):
        startFirmwareFromDialog();
        return true;
    case makeTag("upd"):
        send(QX_CmdKeyboardOff, v);
        return true;
    default:
        return false;
    }
}

// A two-step question. The first call for an opener adds a KMConfirmation and returns nothing.
// takeAnswer later stores the user's answer for that opener, and the next call consumes it through
// std::exchange, so each answer is used once. That call returns the AskedAbout only for OK on a
// device still current.
std::optional<AskedAbout> Editor::confirmed(CControl* opener, const char* question, const AskedAbout& about)
{
    if (isAnswerFor(opener)) {
        const QuestionAnswer given = std::exchange(answer, {});
        // The device may have gone since the last pass took questions away: OK then acts on nothing.
        if (!given.ok || !given.about || !qxuf.isCurrent(*given.about))
            return std::nullopt;
        return given.about;
    }
    // A second press of the opener before the user answers is no answer.
    if (confirmation)
        return std::nullopt;
    CFrame* window = getFrame();
    if (!window)
        return std::nullopt;
    // The editor registers as a view listener so that viewRemoved clears the pointer if the window
    // removes the question itself.
    confirmation = new KMConfirmation(getCompFrameSize(), this, tipManager, scale);
    confirmation->setOpener(opener);
    confirmation->setLabel(question);
    confirmation->setAbout(about);
    confirmation->registerViewListener(this);
    window->addView(confirmation);
    return std::nullopt;
}

// Only an unanswered question about something no longer current is removed. An answered one is
// left for takeAnswer to collect.
void Editor::closeQuestionAboutAnother()
{
    if (confirmation && !confirmation->isAnswered() && !confirmation->isAboutCurrent())
        removeAndForget(frame, confirmation);
}

// Acts only when the answered question belongs to this control. The answer stores the control,
// whether OK was chosen and the subject of the question. The question moves to pendingConfirmation
// after unregistering, so viewRemoved no longer clears it.
void Editor::takeAnswer(CControl* control)
{
    if (!confirmation || !confirmation->isAnswered() || confirmation->getOpener() != control)
        return;
    answer = {control, confirmation->getAnswer() == KMConfirmation::kOK, confirmation->getAbout()};
    confirmation->unregisterViewListener(this);
    pendingConfirmation = std::exchange(confirmation, nullptr);
}

// Keeps confirmation from pointing at a view the window has already removed.
void Editor::viewRemoved(CView* view)
{
    if (view == confirmation)
        confirmation = nullptr;
}

// Does nothing while the firmware page is open. A recovery click on the page bar asks for recovery
// mode instead of the page.
void Editor::takeFirmwareButton()
{
    if (firmwarePage)
        return;
    if (pageBar && pageBar->isRecoveryClick()) {
        fwf.recoveryMode = QX_RecoveryAsked;
        return;
    }
    qxuf.pageRequest = QX_PageFirmware;
}

// The first press builds the settings panel. After that, the button's value slides the existing
// panel out (on) or back in (off).
void Editor::takeVersionButton(float value)
{
    if (settingsPanel) {
        if (value > 0.5f)
            settingsPanel->slideOut();
        else
            settingsPanel->slideIn(false);
        return;
    }
    CFrame* window = getFrame();
    if (!window || !layout)
        return;
    const CRect where = getSmallerRect(layout->getViewSize(), 0.06, 0.94, kAnchorBottomLeft);
    settingsPanel = new SettingsPanel(where, this, 0, scale, tipManager);
    window->addView(settingsPanel);
    // Asks the next pass to bring the tips back above the panel just added.
    qxuf.tipsToFrontRequest = 1;
    // The panel's LED option is on only when the pictured device has the LedStyle flag. Without a
    // device picture it is off.
    const bool ledStyle = devicePicture && (devicePicture->getType().flags & ExpDevMem::LedStyle) != 0;
    settingsPanel->setLEDOn(ledStyle);
}

// Builds the about box at most once. Its own "abt" tag is what closes it in takePageControl.
void Editor::openAboutBox()
{
    CFrame* window = getFrame();
    if (aboutBox || !window || !layout)
        return;
    aboutBox = new AboutBox(layout->getViewSize(), this, makeTag("abt"), scale, artwork);
    window->addView(aboutBox);
}

// At most one notice: white text on a blue background over the component frame.
void Editor::showUnplugNotice()
{
    CFrame* window = getFrame();
    if (restoreNotice || !window)
        return;
    restoreNotice = new KMTextLabel(getCompFrameSize(), "Unplug and reconnect your Quexo.", 16, scale, true,
                                    CColor(255, 255, 255, 255));
    restoreNotice->setBackColor(CColor(0, 0, 255, 255));
    window->addView(restoreNotice);
}

void Editor::takeOutputChannel(float value)
{
    // The control's value is scaled to a whole number up to 15, and the +1 makes the channel
    // passed to takeGlobalChannel one-based. The raw value is still what goes to the device.
    takeGlobalChannel(scaledInteger(value, 15) + 1);
    send(QX_CmdGlobalChannel, value, 0);
}

// A rename finishes at once. A save checks the name, may ask before replacing an existing file,
// and then asks the device for its memory. captureSettings marks that the reply is for this save.
void Editor::takeSnapshotName(CControl* control, bool fromButton)
{
    if (!nameDialog)
        return;
    if (nameDialog->mode == ConfirmName::Rename) {
        handleRenameSnapshot();
        qxuf.nameDialogRequest = QX_NameDialogClose;
        if (fromButton)
            nameDialog->stopFocusReports();
        return;
    }
    // The name becomes a file of the snapshot folder: nothing that leaves the folder or does not fit.
    const std::string& name = nameDialog->name;
    // A name with an embedded null would be cut short by c_str, so it is rejected along with names
    // the snapshot check refuses and names too long for a path.
    if (name.find('\0') != std::string::npos || !isAcceptableSnapshotName(name.c_str()) ||
        name.size() >= kPathCapacity) {
        nameDialog->showInvalidName();
        return;
    }
    // While the overwrite question is open or has been declined, the save stops here with the
    // dialog still open.
    if (!mayReplaceSnapshot(control, name))
        return;
    // The size check above leaves room for the terminator that this copies.
    std::memcpy(presetSaveFilename, name.c_str(), name.size() + 1);
    if (fromButton)
        nameDialog->stopFocusReports();
    else
        qxuf.nameDialogRequest = QX_NameDialogClose;
    captureSettings = true;
    sendToVORC(QX_CmdSendMemory, 0.0f, qxuf.curDevice, 0, false, 0);
}

// Returns true without asking when no answer is waiting for this control and no snapshot of that
// name exists. A waiting answer is always consumed through confirmed, even if the file has since
// gone.
bool Editor::mayReplaceSnapshot(CControl* opener, const std::string& name)
{
    if (!isAnswerFor(opener) && !snapshotFileExists(name.c_str()))
        return true;
    if (confirmed(opener, PresetManager::kOverwriteQuestion, qxuf.askedAbout(false)))
        return true;
    // Asked, or asked again while open: the dialog waits; declined: the name can be changed.
    if (confirmation)
        nameDialog->waitForAnswer();
    else
        nameDialog->tryAgain();
    return false;
}

void Editor::takeSnapshotChoice()
{
    // Without the snapshot page or its list, the choice and the wait timer are left alone.
    const auto* list = presetPage ? presetPage->getList() : nullptr;
    if (!list)
        return;
    // No valid row, or a name that does not fit, leaves the choice as it was.
    const std::string& name = list->getCurrentFilename();
    // The size must be below the buffer's size so the copied terminator fits. An empty name leaves
    // the earlier choice in place.
    if (!name.empty() && name.size() < sizeof presetFilename)
        std::memcpy(presetFilename, name.c_str(), name.size() + 1);
    // The auto-wait timer restarts even when the name was not taken.
    autoWait.start(kAutoWaitSeconds);
}

// The first press opens the editor on that slot. Pressing the slot being edited closes it.
// Pressing another slot with unsaved changes turns that new button back off and shows a save
// warning, so the editor stays on its slot. Without changes, the old slot's button is released and
// the new slot is loaded.
void Editor::takeSysExView(int slot)
{
    if (!sysExEditor) {
        CFrame* window = getFrame();
        if (!window || !layout)
            return;
        sysExEditor = new QX_SysEx_Editor(layout->getSysEditorRect(), scale, this, tipManager, helpView);
        window->addView(sysExEditor);
        // The tips are brought above the new editor before its bytes are loaded.
        tipsToFront();
        loadSysEx(slot);
        return;
    }
    if (sysExEditor->slot == slot) {
        removeAndForget(getFrame(), sysExEditor);
        return;
    }
    if (sysExEditor->changed) {
        release(viewOf(sysExViews, slot));
        sysExEditor->showSaveWarning();
        return;
    }
    release(viewOf(sysExViews, sysExEditor->slot));
    loadSysEx(slot);
}

void Editor::loadSysEx(int slot)
{
    // The editor gets the slot's stored bytes only if the slot has a view. The slot number is
    // recorded either way.
    if (const QX_SysEx_View* view = viewOf(sysExViews, slot))
        sysExEditor->setSysEx(view->getData(), static_cast<std::size_t>(view->getLength()));
    sysExEditor->slot = slot;
}

// Sends a 64-byte report holding the edited message. For jack 2, slot 1 and a five-byte message,
// it holds kSysExReport, 2, 1, 5, the five bytes, and zeros after them. Then it updates that
// slot's button and queues the editor's close.
void Editor::sendSysEx()
{
    if (!sysExEditor)
        return;
    // The bytes belong to the message they were typed for, on no other input.
    if (sysExEditor->getInput() != qxuf.editedInput()) {
        closeSysExEditor();
        return;
    }
    // The slot is clamped to 0..2 for the report byte and the button lookup.
    const int slot = std::clamp(sysExEditor->slot, 0, 2);
    const auto length =
        static_cast<int>(std::min(sysExEditor->getMessageLength(), QX_SysEx_Editor::kCapacity));
    std::array<unsigned char, 64> report{};
    report[0] = kSysExReport;
    report[1] = static_cast<unsigned char>(qxuf.curJack);
    report[2] = static_cast<unsigned char>(slot);
    report[3] = static_cast<unsigned char>(length);
    std::copy_n(sysExEditor->getMessage(), length, report.begin() + kSysExHeader);
    HID_Platform::Get()->rawhid_send(qxuf.curDevice, report.data(), static_cast<int>(report.size()),
                                     kSysExTimeoutMs);
    // The slot's button takes the sent bytes, so the editor loads them next time it opens on that
    // slot.
    if (QX_SysEx_View* view = viewOf(sysExViews, slot))
        view->setSysEx(sysExEditor->getMessage(), length);
    release(viewOf(sysExViews, slot));
    // The editor closes on a later pass, not here inside its own control's report.
    qxuf.closeSysExEditorRequest = 1;
}

void Editor::cancelSysEx()
{
    // The slot's button is released, and the close is queued even when no editor is open.
    if (sysExEditor)
        release(viewOf(sysExViews, sysExEditor->slot));
    qxuf.closeSysExEditorRequest = 1;
}

void Editor::startFirmwareFromDialog()
{
    // One update at a time, whatever asks for another.
    if (!firmwarePage || fwf.updating)
        return;
    // The keyboard-off choice is copied and the update button disabled before the update starts.
    fwf.kbdDisabled = firmwarePage->keyboardOff;
    firmwarePage->setUpdateEnabled(false);
    startFirmwareUpdate(firmwarePage->chosenColour, firmwarePage->chosenUsage);
}

void Editor::openManual()
{
    // noConnectManual is the manual button on the no-connection screen. It is only examined when
    // it really is a KMButton.
    if (auto* button = dynamic_cast<KMButton*>(noConnectManual)) {
        // Control-click on the no-connection screen records data instead.
        if (button->lastButtons & kControl) {
            startDataLog();
            return;
        }
        // The button is turned off and hidden before the manual opens.
        button->setValue(0);
        button->setHide();
        button->invalid();
    }
    char folder[kPathCapacity] = {};
    KM_Paths::Get()->i_getKelmoraPublicSettingsPath(folder, static_cast<int>(sizeof folder));
    // The manual is read from the public settings folder, whose path is written into a zero-filled
    // buffer.
    const std::string path = std::string(folder) + "/QuexoManual.pdf";
    // When no PDF opener works, a tip says so at the button's centre. This happens only when both
    // the tip manager and the button exist.
    if (!KMOS::openLocalPDF(path.c_str()) && tipManager && noConnectManual)
        tipManager->display(KMOS::kNoOpenerTitle, KMOS::kNoOpenerText,
                            noConnectManual->getViewSize().getCenter(), false, CRect(), 11, nullptr);
}

// Starts the data log as a file on the desktop. Nothing starts when no desktop path comes back or
// appendWhole reports that the file name could not be added within kDataLogCapacity.
void Editor::startDataLog()
{
    char path[kDataLogCapacity] = {};
    KM_Paths::Get()->i_getDesktopPath(path, kDataLogCapacity);
    if (path[0] == '\0' || !KMS::appendWhole(path, "/DATA_Log.hex", kDataLogCapacity))
        return;
    KM_Log::Get()->i_init(path);
}
