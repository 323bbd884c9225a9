// The pages of the window and the screens over them: one page at a time in the controls area,
// built when shown and destroyed when left, the page bar kept in step; the test results, the
// plug-in-mode notice and the connected or disconnected look.

#include "device/link/DeviceSends.h"
#include "device/model/SharedState.h"
#include "device/protocol/DeviceCommands.h"
#include "device/settings/KM_Paths.h"
#include "editor/ChromeLabels.h"
#include "editor/Editor.h"
#include "editor/EditorSends.h"
#include "editor/PageBar.h"
#include "editor/QXCLayout.h"
#include "editor/RemoveAndForget.h"
#include "editor/ViewPlacement.h"
#include "kit/ControlTag.h"
#include "panels/firmware/FirmwareUpdater.h"
#include "panels/monitor/KM_MIDI_Monitor.h"
#include "panels/monitor/MIDIActivity.h"
#include "panels/notices/CrashNotice.h"
#include "panels/notices/TestResultView.h"
#include "panels/routing/QXC_Routing.h"
#include "panels/settings/AboutBox.h"
#include "panels/settings/QX_Options.h"
#include "panels/snapshots/ConfirmName.h"
#include "panels/snapshots/KMConfirmation.h"
#include "panels/snapshots/PresetManager.h"
#include "panels/sysex/QX_SysEx_Editor.h"
#include "panels/sysex/QX_SysEx_View.h"
#include "panels/transformer/QXC_Transformer.h"
#include "views/Ped.h"
#include "widgets/KMContainer.h"
#include "widgets/KMTextButton.h"
#include "widgets/KMTileBar.h"

#include <utility>

namespace {

using editor_sends::send;

constexpr CColor kWhite{255, 255, 255, 255};
constexpr CColor kDisconnectedGrey{127, 127, 127, 255};
constexpr float kPluginNoticeFontSize = 14;
constexpr int kPluginModeBit = 0x10;

// Turns a shown flag into the 1 or 0 that a button value takes.
float onOff(bool on)
{
    return on ? 1.0f : 0.0f;
}

}  // namespace

// Every page's show call runs, with true for the chosen page only, so the page that was open is
// destroyed and the new one built. The input editor has no page view here; only its bar button is
// lit.
void Editor::showPage(QX_Pages page, int)
{
    // The pending page request is cleared first, so it isn't served twice.
    qxuf.pageRequest = QX_NoRequest;
    if (pageBar)
        pageBar->setButtonValue(makeTag("edtr"), onOff(page == QX_PageInputEditor));
    send(QX_CmdPage, 0.0f, page);
    showMIDIMonitor(page == QX_PageMonitor);
    showTransformer(page == QX_PageTransformer);
    showRouting(page == QX_PageRouting);
    showPresets(page == QX_PageSnapshots);
    showFirmwareUpdate(page == QX_PageFirmware, -1);
    showOptions(page == QX_PageSettings);
    if (page == QX_PageInputEditor)
        send(QX_CmdMainPageShown, 0.0f, qxuf.curJack);
    // The veil covers the page that edits what it guards, and follows that page's input.
    if (page == QX_PageInputEditor || page == QX_PageRouting || page == QX_PageTransformer)
        handleSettingUpActivate();
    tipsToFront();
}

QX_Pages Editor::shownPage() const
{
    // The first page with a live view wins, in this order; with none, the input editor is the page
    // shown.
    const std::pair<const CView*, QX_Pages> pages[] = {
        {routingPage, QX_PageRouting}, {transformerPage, QX_PageTransformer}, {presetPage, QX_PageSnapshots},
        {monitorPage, QX_PageMonitor}, {firmwarePage, QX_PageFirmware},       {optionsPage, QX_PageSettings},
    };
    for (const auto& [view, page] : pages)
        if (view)
            return page;
    return QX_PageInputEditor;
}

void Editor::showMIDIMonitor(bool show)
{
    if (midiActivity)
        midiActivity->setMonitorButton(onOff(show));
    if (!show) {
        // Closing when no monitor is open sends nothing to the device.
        if (!monitorPage)
            return;
        send(QX_CmdMonitor, 0.0f, 0);
        removeAndForget(frame, monitorPage);
        return;
    }
    if (monitorPage || !frame || !layout)
        return;
    monitorPage =
        new KM_MIDI_Monitor(layout->getRawControlsSpace(), scale, this, artwork, tipManager, helpView);
    frame->addView(monitorPage);
    // The device streams what it sends and receives while the monitor is open.
    send(QX_CmdMonitor, 1.0f, 0);
    tipsToFront();
}

void Editor::showTransformer(bool show)
{
    if (pageBar)
        pageBar->setButtonValue(makeTag("trns"), onOff(show));
    if (!show) {
        if (!transformerPage)
            return;
        removeAndForget(frame, transformerPage);
        if (pageBar)
            pageBar->setButtonValue(makeTag("trns"), 0);
        return;
    }
    if (!transformerPage && frame && layout) {
        transformerPage =
            new QXC_Transformer(layout->getRawControlsSpace(), scale, this, artwork, tipManager, helpView);
        frame->addView(transformerPage);
    }
    // Runs on every show, even when the page already existed: pluginModeRequest gets
    // kPluginModeBit or 0 from pluginMode.
    pluginModeRequest = pluginMode & kPluginModeBit;
}

void Editor::showRouting(bool show)
{
    if (controls)
        controls->setDimmed(!show);
    if (pageBar)
        pageBar->setButtonValue(makeTag("adv"), onOff(show));
    if (!show) {
        removeAndForget(frame, routingPage);
    } else if (!routingPage && frame && layout) {
        routingPage = new QXC_Routing(layout->getRawControlsSpace(), scale, this, tipManager, helpView);
        routingPage->setArtwork(artwork);
        frame->addView(routingPage);
        // Here the plug-in-mode request is raised only when the page is built.
        pluginModeRequest = pluginMode & kPluginModeBit;
    }
    if (controls)
        controls->setDimmed(true);
}

PresetManagerLink* Editor::presetManager()
{
    // Null while the snapshot page isn't open, so callers check before use.
    return presetPage;
}

void Editor::showPresets(bool show)
{
    if (pageBar)
        pageBar->setButtonValue(makeTag("vprs"), onOff(show));
    // The input page all but vanishes under the snapshot page.
    if (controls)
        controls->setDimmed(!show);
    if (!show) {
        if (!presetPage)
            return;
        removeAndForget(frame, presetPage);
        // The name dialog belongs to the snapshot page and goes with it.
        removeAndForget(frame, nameDialog);
        return;
    }
    if (presetPage || !frame || !layout)
        return;
    presetPage = new PresetManager(layout->getRawControlsSpace(), scale, this, artwork, tipManager);
    frame->addView(presetPage);
    // An open keyboard is removed when the snapshot page opens.
    if (keyboardView)
        removeKeyboard();
}

void Editor::showOptions(bool show)
{
    if (pageBar)
        pageBar->setButtonValue(makeTag("OPT"), onOff(show));
    if (!show) {
        removeAndForget(frame, optionsPage);
        return;
    }
    if (optionsPage || !frame || !layout)
        return;
    optionsPage = new QX_Options(layout->getRawControlsSpace(), this, 0, scale, artwork, tipManager);
    frame->addView(optionsPage);
}

void Editor::showFirmwareUpdate(bool show, int issue)
{
    // Any pending firmware issue is cleared on every call, whether the page is shown or hidden.
    qxuf.firmwareIssue = QX_FirmwareIssueNone;
    if (pageBar)
        pageBar->setButtonValue(makeTag("fw"), onOff(show));
    if (!show) {
        const bool wasOpen = firmwarePage != nullptr;
        removeAndForget(frame, firmwarePage);
        if (versionButton)
            versionButton->setValue(0);
        // Leaving the firmware page is the answer to the sticker; switching other pages is not.
        if (wasOpen && pageBar && pageBar->isUpdateAvailable())
            pageBar->setUpdateAvailable(false);
        return;
    }
    if (firmwarePage) {
        // A type chosen in recovery starts the update at once, for the service staff only.
        if (KM_Paths::Get()->isAdmin() && fwf.typeChosen.exchange(false))
            firmwarePage->autoUpdate(issue);
        return;
    }
    if (!frame || !layout)
        return;
    firmwarePage = new FirmwareUpdater(layout->getFirmwareView(), this, 0, scale, tipManager);
    firmwarePage->setArtwork(artwork);
    firmwarePage->setAutoUpdateIssue(issue);
    // Firmware files and choices carried over are put into the new page before it is added.
    if (carriedFirmware)
        firmwarePage->showAgain(*carriedFirmware);
    if (carriedChoices)
        firmwarePage->chooseAgain(*carriedChoices);
    frame->addView(firmwarePage);
    // Kept under the dialogs and notices, with the tips brought to the front afterwards.
    placeUnderOverlays(firmwarePage);
    qxuf.tipsToFrontRequest = 1;
}

void Editor::showTestResultView(bool show)
{
    if (!show) {
        removeAndForget(frame, testResults);
        return;
    }
    if (testResults || !frame)
        return;
    openTestResultView();
    // The request goes out only after the view exists, and only when it was newly opened.
    sendToVORC(QX_CmdTestResults, 0.0f, 0, 0, false, 0);
}

void Editor::openTestResultView()
{
    testResults = new TestResultView(getCompFrameSize(), this, makeTag("strv"), scale);
    frame->addView(testResults);
}

void Editor::removeViews(int reason)
{
    // For these two reasons the options page and the MIDI monitor stay open; every other reason
    // closes them too.
    constexpr int kInputSettingsArrived = 2;
    constexpr int kDeviceSelected = 4;
    qxuf.removeViewsRequest = 0;
    // Read before anything closes, so selectInputPageIfNoPage knows which page was shown.
    const QX_Pages before = shownPage();
    removeKeyboard();
    showRouting(false);
    showTransformer(false);
    showPresets(false);
    removeAndForget(frame, pedalKindPopup);
    if (reason != kInputSettingsArrived && reason != kDeviceSelected) {
        showOptions(false);
        showMIDIMonitor(false);
    }
    // The input page shows: its icon is lit, as showPage() lights it, without a word to the device.
    selectInputPageIfNoPage(before);
    closeSysExEditor();
}

void Editor::closeSysExEditor()
{
    if (!sysExEditor)
        return;
    for (QX_SysEx_View* view : sysExViews)
        if (view)
            view->setValue(0);
    removeAndForget(frame, sysExEditor);
}

void Editor::cleanUp()
{
    removeAndForget(frame, nameDialog);
    if (!presetPage)
        return;
    // With the snapshot page open, the controls are given the raw controls space and their timer
    // is started before the page goes.
    if (controls && layout) {
        controls->setTargetSize(layout->getRawControlsSpace());
        controls->startTimer();
    }
    removeAndForget(frame, presetPage);
}

void Editor::setConnected(int count)
{
    qxuf.connectedRequest = QX_NoRequest;
    // Fewer devices than last time drops the restore notice and asks for the test results to be
    // hidden.
    if (count < lastNumOpened) {
        removeAndForget(frame, restoreNotice);
        if (testResults)
            qxuf.testResultRequest = QX_ShowRequestHide;
    }
    // Before the window is ready only the steps above run. lastNumOpened isn't updated, so the
    // drop is seen again on the next call.
    if (!qxuf.editorReady)
        return;
    const uint8_t connected = count > 0 ? 1 : 0;
    // Only a change between no device and some devices restyles the window; a change in count
    // alone doesn't.
    if (connected != connectedShown) {
        connectedShown = connected;
        setControlsVisible(connected != 0);
        if (connected)
            layout->setBackColor(cb(kBlackCColor, kWhite, 0.9));
        else
            showDisconnected();
    }
    lastNumOpened = count;
}

void Editor::showDisconnected()
{
    if (testResults)
        qxuf.testResultRequest = QX_ShowRequestHide;
    layout->setBackColor(kDisconnectedGrey);
    cleanUp();
    if (midiActivity)
        midiActivity->setCanSee(false);
    // The remaining pages are closed through removeViewsRequest rather than directly here.
    qxuf.removeViewsRequest = 1;
    if (pedalBar)
        pedalBar->setCanSee(false);
    // The next device's input page shows the picture again once it has sized it.
    if (pedalPicture)
        pedalPicture->shown = false;
}

void Editor::setPluginMode(bool on)
{
    pluginModeRequest = QX_NoRequest;
    if (!frame)
        return;
    if (on) {
        showPluginModeNotice();
        return;
    }
    // With no notice up, there is nothing to take back.
    if (!pluginModeLabel)
        return;
    removeAndForget(frame, pluginModeLabel);
    // The plug-in has let go of the device: take it back.
    if (pluginMode == 0)
        send(QX_CmdConnect, editor_sends::kCommandStep, qxuf.curJack + 3);
}

void Editor::showPluginModeNotice()
{
    if (!pluginModeLabel) {
        if (!layout)
            return;
        pluginModeLabel = new MovableTextLabel(layout->getFirmwareView(), "Currently running in plugin mode.",
                                               kPluginNoticeFontSize, scale, true, kWhite);
        pluginModeLabel->setBackColor(alpha(kBlackCColor, 0.7));
        frame->addView(pluginModeLabel);
    }
    placeUnderOverlays(pluginModeLabel);
}

void Editor::placeUnderOverlays(CView* view)
{
    if (!frame || !view)
        return;
    const CView* snapshotQuestion = presetPage ? presetPage->getConfirmation() : nullptr;
    // The view goes below each of these that exists, so dialogs and notices stay on top of it.
    placeUnder(*frame, view,
               {nameDialog, confirmation, pendingConfirmation, snapshotQuestion, crashNotice, testResults,
                sysExEditor, aboutBox});
}
