// The idle pass: drains the device reports, then applies the one-shot requests parked in the
// shared records and in the editor's own fields, in a fixed order.

#include "device/connection/DeviceConnection.h"
#include "device/connection/SysExRestore.h"
#include "device/model/SharedState.h"
#include "device/settings/KM_Paths.h"
#include "editor/Editor.h"
#include "editor/KMAnimatedView.h"
#include "editor/PageBar.h"
#include "editor/QXCLayout.h"
#include "editor/RemoveAndForget.h"
#include "editor/Transpose.h"
#include "kit/CFrame.h"
#include "kit/ControlTag.h"
#include "panels/firmware/FirmwareUpdater.h"
#include "panels/monitor/MIDIActivity.h"
#include "panels/notices/CrashNotice.h"
#include "panels/routing/QXC_Routing.h"
#include "panels/settings/SettingsPanel.h"
#include "panels/snapshots/ConfirmName.h"
#include "panels/snapshots/KMConfirmation.h"
#include "panels/snapshots/PresetManager.h"
#include "panels/sysex/QX_SysEx_Editor.h"
#include "panels/transformer/QXC_Transformer.h"
#include "views/CubicCurveWithWaveform.h"
#include "views/ExpSelector.h"
#include "views/ExpressionDevice.h"
#include "views/Ped.h"
#include "views/VertInd.h"
#include "widgets/KMCombinationTextEdit.h"
#include "widgets/KMContainer.h"
#include "widgets/KMRangeControl.h"
#include "widgets/KMTextButton.h"
#include "widgets/KMTextLabel.h"
#include "widgets/KMTileBar.h"
#include "widgets/KMTipMan.h"
#include "widgets/KM_Help_View.h"

#include <algorithm>
#include <utility>

namespace {

constexpr float kWaveformIntensity = 255;
// Set two's menu is always built for this pedal kind, and its title is always looked up for this
// kind, whatever kind its request carried.
constexpr int kSetTwoPedalKind = 3;
// This is the bit of qxuf.noteDisplayFlags that followNoteNaming tests and clears. Other bits of
// that field are left as they are.
constexpr int kNoteNamingChanged = 1;
// Passes after a controls resize until the whole window is drawn again.
constexpr int kResizeRedrawPasses = 3;

// Reads a one-shot request and puts back its "none" in one step.
template <class Field, class Value> Value take(Field& field, Value none)
{
    // Example: with modeMenuRequest[1] at 2 and none at -1, the call returns 2 and leaves -1 in
    // the field. The request is therefore acted on in one pass only.
    Value value = field;
    field = none;
    return value;
}

// A null view counts as hidden.
bool isShown(const CView* view)
{
    return view && view->isVisible();
}

// The widgets draw and take the mouse only while their own visibility switch is on.
bool canSee(const KMExt* widget)
{
    return widget && widget->getCanSee();
}

}  // namespace

// A window that does not drive the devices only follows the owner and runs the base idle. The
// owner's pass works through the requests in a fixed order, and inIdle stays 1 from the overlay
// requests until the startup countdown has run.
void Editor::idle()
{
    // The reports and the shared requests are the window's that drives the devices.
    if (!ownsDevices) {
        followOwner();
        PluginGUIEditor::idle();
        return;
    }
    // The crash check comes before the device reports, so a crash notice is in the frame before
    // anything the reports trigger.
    checkForCrashOnce();
    handleHIDPackets();
    inIdle = 1;
    applyOverlayRequests();
    followMIDIDestinations();
    appendWaveform();
    forwardFirmwareProgress();
    if (take(qxuf.removeCrashNotice, false))
        removeAndForget(frame, crashNotice);
    followNoteNaming();
    applyPendingRedraws();
    // take runs before the picture is tested, so the request is dropped even when there is no
    // picture. Setting the picture's own type again makes it apply that type anew.
    if (take(qxuf.deviceTypeChanged, 0) && devicePicture)
        devicePicture->setType(devicePicture->getType());
    // While the editor is updating from the device, none of the block's fields are taken. They
    // stay parked and are applied by the first pass after the update ends.
    if (!updatingFromDevice)
        applyRequestBlock();
    closeEditorsOfAnotherInput();
    closeQuestionAboutAnother();
    checkPlaceHold();
    settlePlace();
    // The base idle runs after every request of the pass. The startup countdown runs after it, so
    // the redraw that countdown arms is done in the next pass's request block.
    PluginGUIEditor::idle();
    countDownStartup();
    inIdle = 0;
}

// crashChecked is raised before the frame is tested, so a pass without a frame uses up the only
// check. The log folder is looked up only when the crash log was not copied.
void Editor::checkForCrashOnce()
{
    if (crashChecked)
        return;
    crashChecked = 1;
    if (!frame)
        return;
    const KM_Paths::Crash crash = KM_Paths::Get()->i_checkForCrash();
    if (crash == KM_Paths::Crash::None)
        return;
    char logFolder[kPathCapacity] = {};
    if (crash == KM_Paths::Crash::LogNotCopied)
        KM_Paths::Get()->i_getKelmoraPath(logFolder, kPathCapacity);
    crashNotice = new CrashNotice(jackEditorRect, this, makeTag("crsh"), scale, crash, logFolder);
    frame->addView(crashNotice);
}

void Editor::applyOverlayRequests()
{
    if (take(qxuf.closeSysExEditorRequest, uint8_t(0)))
        removeAndForget(frame, sysExEditor);
    // Any request other than zero shows the view, and its sign picks the argument: 1 gives true,
    // -1 gives false.
    if (const int request = take(qxuf.testResultRequest, int(QX_ShowRequestNone)))
        showTestResultView(request > 0);
    takeViewToRemove();
    // std::exchange clears the field before removal, so pendingConfirmation never names a view
    // already taken out of the frame. A confirmation that never becomes ready stays up.
    if (pendingConfirmation && pendingConfirmation->isReadyToClose()) {
        CView* closing = std::exchange(pendingConfirmation, nullptr);
        if (frame)
            frame->removeView(closing);
    }
    if (take(qxuf.tipsToFrontRequest, uint8_t(0)))
        tipsToFront();
    // takeRaiseRequest is called whenever there is a help view, so its request is used up even
    // when the view is not a direct child of the frame. Index getNbViews() - 1 is the topmost
    // place.
    if (helpView && helpView->takeRaiseRequest() && frame && helpView->getParentView() == frame)
        frame->changeViewZOrder(helpView, frame->getNbViews() - 1);
    // The page request is not reset by this function.
    if (qxuf.pageRequest != QX_NoRequest)
        showPage(static_cast<QX_Pages>(qxuf.pageRequest), -1);
}

// Views other than a KMConfirmation, and questions already ready, are removed at once. A question
// that is not ready moves to pendingConfirmation, but only if that slot is free. Otherwise it
// stays in qxuf.viewToRemove and is tried again next pass.
void Editor::takeViewToRemove()
{
    CView* view = qxuf.viewToRemove;
    if (!view || !frame)
        return;
    // A question whose buttons still flash their answer waits for them, as the editor's own do.
    auto* question = dynamic_cast<KMConfirmation*>(view);
    if (question && !question->isReadyToClose()) {
        if (!pendingConfirmation) {
            qxuf.viewToRemove = nullptr;
            pendingConfirmation = question;
        }
        return;
    }
    qxuf.viewToRemove = nullptr;
    frame->removeView(view);
}

void Editor::followMIDIDestinations()
{
    // The MIDI ports come and go with the devices: count them again whenever the device count
    // moves, so the restore button reflects the ports as they are now.
    const int devices = qxuf.numDevices;
    // Ports are counted again only when the device count changes, not on every pass.
    if (devices != midiCountDevices) {
        midiCountDevices = devices;
        numQXMIDIDevicesAvailable = getNumQXMIDIDevices();
    }
    const int midi = numQXMIDIDevicesAvailable;
    // This test reads the button's visibility from the previous pass, before the line below
    // updates it. Example: 2 devices and 3 ports show the button. When the ports drop to 2, the
    // notice goes and the button hides in the same pass.
    if (restoreNotice && canSee(restoreButton) && midi == devices)
        removeAndForget(frame, restoreNotice);
    if (restoreButton)
        restoreButton->setCanSee(midi > devices);
}

// One waveform sample is appended per pass, and only while no mode menu is open, the page bar's
// editor button is on and the firmware page is absent.
void Editor::appendWaveform()
{
    if (!curveEditor || isShown(modeMenu1) || isShown(modeMenu2))
        return;
    if (!pageBar || pageBar->getButtonValue(makeTag("edtr")) <= 0.5f || firmwarePage)
        return;
    curveEditor->append(waveformValue, static_cast<int>(kWaveformIntensity), 0);
}

void Editor::forwardFirmwareProgress()
{
    // Both atomics are exchanged back to their none values even when there is no firmware page. A
    // progress report that arrives then is dropped, not kept for later.
    const int8_t state = qxuf.fwState.exchange(QX_FwStateNone);
    if (state >= 0 && firmwarePage)
        firmwarePage->setState(state);
    const uint8_t message = qxuf.fwMessage.exchange(QX_FwMessageNone);
    if (message != QX_FwMessageNone && firmwarePage)
        firmwarePage->setMainMessage(message);
}

// Only edits tagged cc, cc2, cc3, min2 or max2 follow the naming. Names are shown unless
// qxuf.useNoteNumbers is set.
void Editor::followNoteNaming()
{
    if (!(qxuf.noteDisplayFlags & kNoteNamingChanged))
        return;
    // Only this bit is cleared, so a later change sets it again and is followed on the next pass.
    qxuf.noteDisplayFlags &= ~kNoteNamingChanged;
    const bool names = !qxuf.useNoteNumbers;
    for (const char* code : {"cc", "cc2", "cc3", "min2", "max2"}) {
        const int32 tag = makeTag(code);
        for (KMStackedNumericTextEdit* composite : midiEdits) {
            if (!composite || composite->editTag != tag || !composite->edit)
                continue;
            // Shows the value again in the new form and redraws.
            composite->edit->setShowNotes(names);
        }
    }
}

void Editor::applyPendingRedraws()
{
    if (pedalPicture)
        pedalPicture->handleInvalidate();
    if (calibrationRange)
        calibrationRange->handleInvalidate();
    if (inputMeter)
        inputMeter->handleInvalidate();
    // A tip change asks for a whole-window redraw. It sets the countdown to 1 only when the
    // countdown is 0 or idle, so a longer countdown already running is never shortened. Example:
    // idle becomes 1, this pass's countDownRedraw makes it 0, and the next pass invalidates the
    // frame.
    if (tipManager && tipManager->update() && qxuf.redrawCountdown <= 0)
        qxuf.redrawCountdown = 1;
}

// Runs only when the editor is not updating from the device. It ends with countDownRedraw, so a
// redraw asked for by any step above is counted in the same pass.
void Editor::applyRequestBlock()
{
    if (settingsPanel)
        settingsPanel->doReize();
    // removeViewsRequest, pluginModeRequest and qxuf.connectedRequest are not reset in this
    // function.
    if (qxuf.removeViewsRequest)
        removeViews(qxuf.removeViewsRequest);
    if (take(routingRebuild, -1) >= 0 && routingPage)
        routingPage->rebuild();
    if (transformerPage)
        transformerPage->followModel();
    applyFirmwareRequests();
    // setCal itself puts calibrationRequest back to QX_NoRequest.
    if (calibrationRequest >= 0)
        setCal(calibrationRequest != 0);
    if (pluginModeRequest >= 0)
        setPluginMode(pluginModeRequest != 0);
    if (qxuf.connectedRequest >= 0)
        setConnected(qxuf.connectedRequest);
    if (const uint8_t percent = qxuf.fwPercent.exchange(0); percent && firmwarePage)
        firmwarePage->updatePercent(percent);
    // The selector takes its count from qxuf.numDevices and is visible only when the request
    // carries a value above 1. A negative request leaves the selector alone.
    if (const int request = deviceCountRequest.exchange(QX_NoRequest); request >= 0 && deviceSelector) {
        deviceSelector->setNumDevices(qxuf.numDevices);
        deviceSelector->setVisible(request > 1);
    }
    applyModeRequests();
    // applyFirmwareRequests has already run in this block, so the open issue set here is shown on
    // the next pass.
    if (fwf.updateWanted == QX_UpdateForUnprogrammed) {
        qxuf.firmwareIssue = QX_FirmwareIssueOpen;
        fwf.updateWanted = QX_UpdateNone;
    }
    applyLayoutRequests();
    applyNameDialogRequest();
    applyActivationRequest();
    countDownRedraw();
}

void Editor::applyFirmwareRequests()
{
    // Example: QX_FirmwareIssueFirstCode + 2 opens the update page with index 2.
    // QX_FirmwareIssueOpen opens it with -1. A negative code closes it and brings back the input
    // page when no other page shows.
    const int issue = qxuf.firmwareIssue.exchange(QX_FirmwareIssueNone);
    if (issue >= QX_FirmwareIssueFirstCode)
        showFirmwareUpdate(true, issue - QX_FirmwareIssueFirstCode);
    else if (issue == QX_FirmwareIssueOpen)
        showFirmwareUpdate(true, -1);
    else if (issue < 0) {
        const QX_Pages before = shownPage();
        showFirmwareUpdate(false, -1);
        selectInputPageIfNoPage(before);
    }
    int asked = QX_RecoveryAsked;
    // The compare-exchange moves recovery from asked to running only once. The open issue it sets
    // is read by the next pass, because this pass's issue was already taken.
    if (fwf.recoveryMode.compare_exchange_strong(asked, QX_RecoveryRunning))
        qxuf.firmwareIssue = QX_FirmwareIssueOpen;
}

void Editor::applyModeRequests()
{
    // Only set one's request carries modeMenuFlag, which is reset after use. Set one's title is
    // always rewritten. Sets two and three rewrite theirs only when their menu selection is not 0.
    if (const int kind = take(modeMenuRequest[0], -1); kind >= 0 && modeMenu1) {
        buildMenu(0, kind, modeMenuFlag != 0);
        showModeTitle(modeButtons[0], modeMenu1->selection, kind);
        modeMenuFlag = 0;
    }
    if (take(modeMenuRequest[1], -1) >= 0 && modeMenu2) {
        buildMenu(1, kSetTwoPedalKind, false);
        if (modeMenu2->selection != 0)
            showModeTitle(modeButtons[1], modeMenu2->selection, kSetTwoPedalKind);
    }
    if (const int kind = take(modeMenuRequest[2], -1); kind >= 0 && modeMenu3) {
        buildMenu(2, kind, false);
        if (modeMenu3->selection != 0)
            showModeTitle(modeButtons[2], modeMenu3->selection, kind);
    }
    // A pending mode of 0 means none, so mode 0 can never be applied this way.
    if (const uint8_t mode = take(pendingMode[0], uint8_t(0)))
        setMode1(static_cast<QX_PedalMode>(mode));
    if (const uint8_t mode = take(pendingMode[1], uint8_t(0)))
        setMode2(static_cast<QX_PedalMode>(mode));
    if (const uint8_t mode = take(pendingMode[2], uint8_t(0)))
        setMode3(static_cast<QX_PedalMode>(mode));
}

void Editor::showModeTitle(KMTextButton* button, int mode, int pedalType)
{
    // The buffer starts zeroed, so a mode getTitle writes nothing for keeps its empty first byte
    // and is skipped below.
    char title[kTitleCapacity] = {};
    getTitle(mode, title, pedalType);
    // A third of the mode bar, beside its +/- button, holds only the short title.
    if (title[0] && pedalPicture && hasThreeMessageSets(pedalPicture->pedalType))
        getTitleShort(mode, title, pedalType);
    // A mode without a title leaves the caption the button has.
    if (button && title[0])
        button->setText(title);
}

void Editor::applyLayoutRequests()
{
    if (const int kind = take(pedalDisplayRequest, -1); kind >= 0 && layout) {
        if (pedalBar)
            pedalBar->setViewSize(layout->getPedalDisplay(kind));
        if (pedalPicture) {
            pedalPicture->setViewSize(layout->getPedalSize(kind));
            // The picture draws once the connected input page has sized it.
            pedalPicture->shown = true;
            pedalPicture->invalid();
        }
    }
    // A request of 1 or more shows the transpose view, 0 removes it, and a negative value does
    // nothing.
    if (const int request = take(transposeRequest, -1); request >= 1)
        showTranspose(true);
    else if (request == 0)
        removeAndForget(frame, transposeView);
    if (const int jacks = take(jackRelayoutCount, 0); jacks > 0 && devicePicture)
        devicePicture->relayoutJacks(jacks);
    if (take(modeButtonAction, 0) == 1 && modeButtons[0])
        modeButtons[0]->afterResize();
    if (take(midiActivityResize, -1) >= 0 && midiActivity && layout && devicePicture) {
        // Placing the strip may build its button anew; the monitor's state stays.
        const float monitorOpen = midiActivity->getMonitorButton();
        midiActivity->setViewSize(layout->getMIDIActivity(devicePicture->getDeviceSize()));
        midiActivity->setMonitorButton(monitorOpen);
    }
    // std::exchange clears animationDone, so each finished resize is handled once.
    if (controls && std::exchange(controls->animationDone, false)) {
        if (layout)
            layout->calcDisplay();
        // The resize adds three passes to any countdown already running. Example: idle at -1 gives
        // max(0, -1) + 3 = 3, while a countdown of 2 becomes 5.
        qxuf.redrawCountdown = std::max(0, qxuf.redrawCountdown) + kResizeRedrawPasses;
    }
}

void Editor::applyNameDialogRequest()
{
    const int request = qxuf.nameDialogRequest;
    // When the dialog is already open, or there is no frame or controls, an open request stays
    // parked and is tried again on later passes.
    if (request > 0 && !nameDialog && frame && controls) {
        openNameDialog(request == QX_NameDialogRename);
        qxuf.nameDialogRequest = QX_NameDialogNone;
        return;
    }
    // A close request waits until the dialog is ready to close. Only then is the request cleared
    // and the preset page's input enabled again.
    if (request == QX_NameDialogClose && nameDialog && nameDialog->isReadyToClose()) {
        removeAndForget(frame, nameDialog);
        qxuf.nameDialogRequest = QX_NameDialogNone;
        if (presetPage)
            presetPage->setInputEnabled(true);
    }
}

// A negative countdown is idle. A positive one loses 1 per call, and 0 invalidates the whole frame
// once and goes idle. Example: 3 gives 2, 1, 0 over three passes, and the fourth pass redraws.
void Editor::countDownRedraw()
{
    if (qxuf.redrawCountdown < 0)
        return;
    if (qxuf.redrawCountdown > 0) {
        --qxuf.redrawCountdown;
        return;
    }
    if (frame)
        frame->invalid();
    qxuf.redrawCountdown = QX_NoRequest;
}

// Counts down like countDownRedraw. At 0 it ends the frame's live resize and arms an immediate
// redraw, which the next pass's request block carries out.
void Editor::countDownStartup()
{
    if (qxuf.startupCountdown < 0)
        return;
    if (qxuf.startupCountdown > 0) {
        --qxuf.startupCountdown;
        return;
    }
    if (frame)
        frame->setInLiveResize(false);
    qxuf.startupCountdown = QX_NoRequest;
    qxuf.redrawCountdown = 0;
}
