// What a device says about itself: the header of its settings memory, its firmware version, and
// the input the user picks in the device picture.

#include "device/firmware/FirmwareVersions.h"
#include "device/link/DeviceSends.h"
#include "device/link/HID_Manager.h"
#include "device/model/PluginLink.h"
#include "device/model/QX_Device_Properties.h"
#include "device/model/SharedState.h"
#include "device/settings/KM_Paths.h"
#include "editor/Editor.h"
#include "editor/EditorSends.h"
#include "editor/KMAnimatedView.h"
#include "editor/PageBar.h"
#include "editor/mytimer.h"
#include "kit/ControlTag.h"
#include "panels/monitor/MIDIActivity.h"
#include "panels/settings/QX_Options.h"
#include "panels/settings/SettingsPanel.h"
#include "panels/snapshots/PresetManager.h"
#include "panels/transformer/QXC_Transformer.h"
#include "views/ExpSelector.h"
#include "views/ExpressionDevice.h"
#include "views/Ped.h"
#include "views/PedSelector.h"
#include "widgets/KMTextButton.h"
#include "widgets/svg/KMOpenTileSelector.h"
#include "widgets/svg/KMSVG_MutliValueSwitch.h"

namespace {

// The set 1 modes whose pedal picture shows the device's global channel.
constexpr int kChannelMode = 16;
constexpr int kChannelOnlyMode = 17;
// "Firmware -128.-128.-128.-128" and its terminator.
constexpr int kVersionTextSize = 32;

// Routing, transformer and options exist from this layout on, and only on the newer boards.
bool hasNewLayout(const ExpDevMem& header)
{
    return header.hasRouting() && header.type() >= 2;
}

}  // namespace

void Editor::processDeviceMem(int device, const ExpDevMem& header)
{
    // A report can outlive its device's place in the list.
    if (device < 0 || device >= qxuf.numDevices)
        return;
    if (PluginLink* model = pluginModel())
        model->setDeviceFormat(device, header.format);
    const ExpDevMem received = header.normalized();
    const ExpDevMem shown = device == qxuf.curDevice ? takeCurrentHeader(received) : received;
    if (deviceSelector)
        deviceSelector->updateDevice(device, shown);
    if (!qxuf.follow && qxuf.curDevice == QX_NoRequest) {
        qxuf.curDevice = device;
        if (deviceSelector)
            deviceSelector->invalid();
        if (devicePicture)
            devicePicture->setType(shown);
        fwf.kbdDisabled = (shown.flags & ExpDevMem::KeyboardOff) != 0;
        if (PluginLink* model = pluginModel()) {
            model->updateSelectedDevice();
            model->updatePointers();
        }
    }
    deviceCountRequest = qxuf.numDevices.load();
    // Only the current device speaks for the firmware page: another device's header must not
    // cancel the request of the current one parked in the same pass.
    if (device == qxuf.curDevice)
        judgeFirmware(received.firmwareTooOld());
}

ExpDevMem Editor::takeCurrentHeader(const ExpDevMem& header)
{
    curDevMem = header;
    if (optionsPage)
        optionsPage->refresh();
    fwf.kbdDisabled = (header.flags & ExpDevMem::KeyboardOff) != 0;
    if (const int views = deviceProps.getNumInputs(header.type()); views > 0) {
        jackViewCount = views;
        jackRelayoutCount = views;
    }
    qxuf.curJack = chooseJack(header);
    // Edits go to the input the header chose from now on.
    if (PluginLink* model = pluginModel()) {
        model->updatePointers();
        handleSettingUpActivate();
    }
    ExpDevMem shown = header;
    shown.currentJack = static_cast<uint8_t>(qxuf.curJack.load());
    if (polaritySwitch)
        polaritySwitch->setEnabled(header.offersPolarity());
    if (devicePicture)
        devicePicture->memory = shown;
    qxuf.deviceTypeChanged = 1;
    followHeaderPages(header);
    showHeaderSettings(header);
    if (fwf.resetAfterUpdate && KM_Paths::Get()->autoUpdateFirmware()) {
        fwf.resetAfterUpdate = false;
        sendToVORC(QX_CmdFactoryReset, 1.0f, qxuf.curDevice, qxuf.curJack, false, 0);
    }
    return shown;
}

int Editor::chooseJack(const ExpDevMem& header)
{
    int jack = header.currentJack;
    // The input of an automatic switch wins over the device's once; kept, it would override
    // every later header and any input the user picks.
    if (followJack >= 0) {
        jack = followJack;
        followJack = QX_NoRequest;
    }
    if (jack >= jackViewCount || header.type() == 0)
        return 0;
    return jack;
}

void Editor::followHeaderPages(const ExpDevMem& header)
{
    if (header.type() < 2 && (monitorPage || transformerPage))
        qxuf.pageRequest = QX_PageInputEditor;
    if (monitorPage) {
        if (qualify(2, 7, -1, -1)) {
            // The device streams already when the header answers a rebuild's re-sync.
            if (!keepingPlace())
                sendToVORC(QX_CmdMonitor, 1.0f, qxuf.curDevice, 0, false, 0);
        } else {
            qxuf.pageRequest = QX_PageInputEditor;
        }
    }
    const bool newLayout = hasNewLayout(header);
    if (pageBar)
        pageBar->setButtonEnabled(makeTag("trns"), newLayout);
    // The re-sync's header finds the pages built for the device already, with what the user opened.
    const bool resync = keepingPlace();
    if (transformerPage && newLayout && !resync)
        transformerPage->rebuild();
    if (header.type() >= 2)
        midiActivityResize = header.type();
    if (midiActivity)
        midiActivity->setCanSee(header.type() >= 2);
    autoWait.restart();
    if (routingPage && !resync)
        routingRebuild = 1;
    if (presetPage)
        presetPage->updateList();
}

void Editor::showHeaderSettings(const ExpDevMem& header)
{
    if (settingsPanel)
        settingsPanel->setLEDOn((header.flags & ExpDevMem::LedStyle) != 0);
    if (!modeMenu1 || !pedalPicture)
        return;
    const int mode = modeMenu1->selection;
    if (mode != kChannelMode && mode != kChannelOnlyMode)
        return;
    const float channel = editor_sends::channelValue(header.globalChannel());
    pedalPicture->setValue(channel, -1, true);
    if (mode == kChannelMode)
        pedalPicture->setValue(-1, channel, true);
}

void Editor::processVersionInfo(int device, const versionInfo& version)
{
    ver = version;
    if (PluginLink* model = pluginModel())
        model->setFirmVersion(version);
    if (HID_Manager::getUsage(qxuf.curDevice) != kFirstUsage)
        judgeFirmware(!qualify(2, 4, 0, 0));
    setFirmVer();
    const bool upToDate = firmwareIsUpToDate(device);
    if (KM_Paths::Get()->autoUpdateFirmware() && !upToDate) {
        fwf.restoreColor = QX_NoRequest;
        qxuf.firmwareIssue = QX_FirmwareIssueOpen;
    }
    const bool snapshots = qualify(2, 7, -1, -1);
    if (!snapshots && presetPage)
        qxuf.pageRequest = QX_PageInputEditor;
    if (pageBar) {
        pageBar->setButtonEnabled(makeTag("adv"), qualify(2, 4, -1, -1));
        pageBar->setButtonEnabled(makeTag("vprs"), snapshots);
        pageBar->setUpdateAvailable(!upToDate);
    }
    if (presetPage)
        presetPage->setSaveEnabled(snapshots);
    if (pedalKindSelector)
        pedalKindSelector->setCanSee(qualify(2, 8, 2, -1) && hasNewLayout(curDevMem));
}

void Editor::judgeFirmware(bool needsUpdate)
{
    if (needsUpdate) {
        qxuf.firmwareIssue = QX_FirmwareIssueOpen;
        return;
    }
    // The re-sync after a rebuild leaves a firmware page the user opened as the user left it.
    if (!keepingPlace())
        qxuf.firmwareIssue = QX_FirmwareIssueClose;
}

void Editor::setFirmVer()
{
    if (versionButton) {
        char text[kVersionTextSize];
        getFirmVerString(text, false, kVersionTextSize);
        versionButton->setText(text);
    }
    if (pedalSelector)
        modeMenuRequest[0] = static_cast<int>(pedalSelector->getValue() * 127);
    modeMenuRequest[1] = 1;
    modeMenuFlag = 1;
}

void Editor::setJack(float value)
{
    const int jack = editor_sends::steps(value);
    if (jack < 0 || jack >= jackViewCount)
        return;
    qxuf.curJack = jack;
    if (PluginLink* model = pluginModel()) {
        model->updatePointers();
        handleSettingUpActivate();
    }
    // The user's pick outlasts an earlier automatic one.
    followJack = QX_NoRequest;
    if (devicePicture)
        devicePicture->setCurrent(jack);
    sendToVORC(QX_CmdSelectJack, value, qxuf.curDevice, jack, true, 0);
    sendToVORC(QX_CmdJackChanged, 0.0f, qxuf.curDevice, jack, true, 0);
    qxuf.pageRequest = QX_PageInputEditor;
}
