// The report dispatcher: every decoded device report reaches the window's views from here.

#include "device/firmware/FirmwareVersions.h"
#include "device/link/DeviceSends.h"
#include "device/link/HID_Platform.h"
#include "device/model/PluginLink.h"
#include "device/model/QX_Device_Properties.h"
#include "device/model/SharedState.h"
#include "editor/Editor.h"
#include "editor/EditorSends.h"
#include "editor/KMAnimatedView.h"
#include "editor/PageBar.h"
#include "editor/mytimer.h"
#include "kit/CFrame.h"
#include "panels/firmware/FirmwareUpdater.h"
#include "panels/monitor/KM_MIDI_Monitor.h"
#include "panels/monitor/MIDIActivity.h"
#include "panels/notices/TestResultView.h"
#include "panels/routing/QXC_Routing.h"
#include "panels/settings/QX_Options.h"
#include "panels/sysex/QX_SysEx_View.h"
#include "panels/transformer/QXC_Transformer.h"
#include "views/ExpSelector.h"
#include "views/ExpressionDevice.h"
#include "views/PedSelector.h"
#include "widgets/KMNewTextButton.h"
#include "widgets/KMTextButton.h"
#include "widgets/svg/KMOpenTileSelector.h"
#include "widgets/svg/KMSVG_MutliValueSwitch.h"

namespace {

// An event kind with either of these bits set makes isRealPedalMovement reject its whole report,
// so such a report never makes the window follow its device.
constexpr uint8_t kSyntheticEventBits = 0x02 | 0x04;
using editor_sends::kCommandStep;

// Builds the decoding context from the device's input count, read from the properties entry at
// slot / 7 (slot 9 reads entry 1). A device with no slot decodes with zero inputs, and
// followDevice uses the same count to bound the input it follows.
ReportContext contextOf(int device)
{
    const int slot = HID_Platform::Get()->getDeviceSlot(device);
    if (slot < 0)
        return ReportContext{0};
    return ReportContext{deviceProps.getNumInputs(slot / 7)};
}

// The strip light and the routing light of activity bit b (0-7): sources and sinks share a light.
constexpr int kStripLight[4] = {2, 1, 3, 4};
// Both tables are indexed by bit & 3, so source bit 1 and sink bit 5 both flash strip light 1 and
// routing light 0.
constexpr int kRoutingLight[4] = {2, 0, 1, 3};
// The filter port of bits 8-11.
constexpr int kFilterPort[4] = {0, 2, 1, 3};

}  // namespace

// Only the first count events are checked. An empty report, with count 0, counts as real movement.
bool Editor::isRealPedalMovement(const PositionReport& report)
{
    for (int i = 0; i < report.count; ++i)
        if (report.events[static_cast<std::size_t>(i)].event.kind & kSyntheticEventBits)
            return false;
    return true;
}

// Only the first event decides the input. Waiting on auto, an empty report or a first event that
// is not an input gives -1, which followDevice's range check then skips.
int Editor::getJackFromPos(const PositionReport& report)
{
    if (autoWait || report.count == 0 || !report.events[0].isInput)
        return -1;
    return report.events[0].input;
}

// Every report is dropped while the editor is closed, not ready or updating firmware. Rejected
// reports and those that takeBeforeSync consumes stop before any sync bookkeeping.
void Editor::processBuf(int device, packetBuf report)
{
    if (!qxuf.editorOpen || !qxuf.editorReady || fwf.updating)
        return;
    const DeviceReport decoded = decodeDeviceReport(report, contextOf(device));
    if (std::holds_alternative<RejectedReport>(decoded))
        return;
    if (takeBeforeSync(decoded))
        return;
    // A sync whose pending count has reached zero is finished here, before routing. That sets
    // devicesToSync to QX_NoRequest, which mayFollow needs before it allows following.
    endSync();
    if (mayFollow(device, decoded))
        followDevice(device, decoded);
    // A plug-in drives the devices itself and takes no host-control report.
    if (const auto* host = std::get_if<HostControlReport>(&decoded);
        host && device == qxuf.curDevice && !pluginModel())
        takeHostControl(*host);
    // followDevice has already made a followed device current, so its report also goes through
    // takeFromCurrentDevice below.
    takeFromAnyDevice(device, decoded);
    if (device == qxuf.curDevice)
        takeFromCurrentDevice(device, decoded);
    // The sync ends with its last answer: a quiet device may send nothing after it.
    endSync();
}

// SysEx texts and test results are shown but return false, so processing goes on. Raw data returns
// true, and so do ignored reports of type none or jack status; ignored reports of other types
// return false.
bool Editor::takeBeforeSync(const DeviceReport& report)
{
    if (const auto* texts = std::get_if<SysExTextsReport>(&report)) {
        for (int i = 0; i < kSysExSlots; ++i)
            if (QX_SysEx_View* view = sysExViews[static_cast<std::size_t>(i)])
                view->setSysEx(texts->slots[i].data, texts->slots[i].length);
    }
    if (const auto* test = std::get_if<TestResultReport>(&report); test && testResults) {
        // The list stops growing at kMaxTestResults but is still redrawn.
        if (testResults->count() < kMaxTestResults)
            testResults->addResult(test->result);
        testResults->invalid();
    }
    if (const auto* ignored = std::get_if<IgnoredReport>(&report))
        return ignored->type == QX_ReportNone || ignored->type == QX_ReportJackStatus;
    if (const auto* raw = std::get_if<RawDataReport>(&report)) {
        // The first raw report starts a recording, and each raw report then logs 30 values.
        if (!recording)
            startRecordingData();
        logToCSV(raw->values, 30);
        return true;
    }
    return false;
}

// Acts only once the pending count is exactly zero. Setting QX_NoRequest at the end makes a second
// call in the same processBuf do nothing.
void Editor::endSync()
{
    if (qxuf.devicesToSync != 0)
        return;
    qxuf.connectedRequest = qxuf.numDevices.load();
    if (deviceSelector)
        deviceSelector->setCurrentDevice(qxuf.curDevice, false);
    if (devicePicture)
        devicePicture->setCurrent(qxuf.curJack);
    qxuf.devicesToSync = QX_NoRequest;
    if (PluginLink* model = pluginModel())
        model->updatePointers();
}

// Following is refused for position reports with synthetic events, for the current device, and
// during a sync. It is also refused for activity or monitor reports, with follow off, while
// waiting on auto, on the firmware, routing or options pages, with a mode menu open, or with
// calibrate pressed.
bool Editor::mayFollow(int device, const DeviceReport& report)
{
    const auto* position = std::get_if<PositionReport>(&report);
    if (position && !isRealPedalMovement(*position))
        return false;
    if (device == qxuf.curDevice || qxuf.devicesToSync != QX_NoRequest)
        return false;
    if (std::holds_alternative<ActivityReport>(report) || std::holds_alternative<MonitorReport>(report))
        return false;
    if (!qxuf.follow || autoWait)
        return false;
    if (firmwarePage || routingPage || optionsPage)
        return false;
    if ((modeMenu1 && modeMenu1->open) || (modeMenu2 && modeMenu2->open))
        return false;
    return !(calibrateButton && calibrateButton->getValue() >= 0.5f);
}

void Editor::followDevice(int device, const DeviceReport& report)
{
    // Sent while qxuf.curDevice still names the device being left, so that device's monitoring
    // stops.
    if (monitorPage)
        sendToVORC(QX_CmdMonitor, 0.0f, qxuf.curDevice, 0, false, 0);
    qxuf.curDevice = device;
    // Cleared again when a summary or jack-setting report brings the current input's pedal type.
    awaitingPedalType = 1;
    if (deviceSelector) {
        deviceSelector->invalid();
        deviceSelector->setCurrentDevice(device, false);
    }
    PluginLink* model = pluginModel();
    if (model) {
        model->updateSelectedDevice();
        model->updatePointers();
    } else {
        // With no plug-in model, no input stays in plug-in mode.
        pluginMode = 0;
    }
    // followJack keeps its earlier value unless the report is a position report or a switch jack
    // event. A position report may set it to -1.
    if (const auto* position = std::get_if<PositionReport>(&report))
        followJack = getJackFromPos(*position);
    if (const auto* jack = std::get_if<JackEventReport>(&report);
        jack && (jack->kind == QX_JackSwitch1 || jack->kind == QX_JackSwitch2))
        followJack = jack->target;
    // A remembered input the new device lacks is not followed.
    if (followJack >= 0 && followJack < contextOf(device).inputs) {
        qxuf.curJack = followJack;
        if (model)
            model->updatePointers();
        // The command value is the input times kCommandStep, so input 2 sends 2 * kCommandStep.
        sendToVORC(QX_CmdSelectJack, static_cast<float>(followJack) * kCommandStep, device, followJack, false,
                   0);
    }
    // Connect goes out with argument 2 whether or not an input was selected.
    sendToVORC(QX_CmdConnect, kCommandStep, device, 2, false, 0);
}

// The plug-in input mask is always stored. With resendConnect, connect is sent with curJack + 3
// and pluginModeRequest is left unchanged.
void Editor::takeHostControl(const HostControlReport& report)
{
    pluginMode = report.pluginInputs;
    if (report.resendConnect) {
        sendToVORC(QX_CmdConnect, kCommandStep, qxuf.curDevice, qxuf.curJack + 3, false, 0);
        return;
    }
    // The routing page tests bit 0x10; otherwise the current input's bit is tested, so input 2
    // tests mask 4.
    const int mask = routingPage ? 0x10 : 1 << qxuf.curJack;
    pluginModeRequest = report.pluginInputs & mask;
}

// Header reports count down a running sync just as summaries do. Monitor events are passed on only
// while the monitor page exists.
void Editor::takeFromAnyDevice(int device, const DeviceReport& report)
{
    if (const auto* header = std::get_if<DeviceHeaderReport>(&report)) {
        if (qxuf.devicesToSync > 0)
            --qxuf.devicesToSync;
        processDeviceMem(device, header->header);
    }
    if (const auto* summary = std::get_if<DeviceSummaryReport>(&report))
        takeSummary(device, *summary);
    if (const auto* monitor = std::get_if<MonitorReport>(&report); monitor && monitorPage)
        for (int i = 0; i < monitor->count; ++i)
            monitorPage->addEvent(monitor->events[static_cast<std::size_t>(i)]);
}

// Device memory is taken for any device, but version and pedal types only for the current one.
void Editor::takeSummary(int device, const DeviceSummaryReport& report)
{
    if (qxuf.devicesToSync > 0)
        --qxuf.devicesToSync;
    processDeviceMem(device, report.header);
    if (device != qxuf.curDevice)
        return;
    processVersionInfo(device, report.version);
    for (int i = 0; i < report.inputs; ++i) {
        const int type = report.pedalTypes[i];
        if (PluginLink* model = pluginModel())
            model->setPedalType(i, type);
        if (devicePicture) {
            devicePicture->setJackType(i, type);
            // Input i is plugged when bit i of pluggedMask is set, so mask 0b0101 marks inputs 0
            // and 2.
            devicePicture->setJackPlugged(i, (report.pluggedMask >> i) & 1);
        }
        // Only the shown input's type reaches the page, and only it clears awaitingPedalType.
        if (i == qxuf.curJack) {
            setPedalType(i, type);
            awaitingPedalType = 0;
        }
    }
}

void Editor::takeFromCurrentDevice(int device, const DeviceReport& report)
{
    // When qualify(2, 6, 0, 1) holds, reported channel indices are raised by one, so index 3 is
    // shown as 4.
    const int q = qualify(2, 6, 0, 1) ? 1 : 0;
    if (const auto* activity = std::get_if<ActivityReport>(&report))
        showActivity(*activity);
    else if (const auto* out = std::get_if<OutputChannelReport>(&report)) {
        if (routingPage && routingPage->oldGlobalFields)
            routingPage->setOutputChannel(out->channelIndex + q);
        takeGlobalChannel(out->channelIndex + q);
    } else if (const auto* channels = std::get_if<ChannelsReport>(&report)) {
        if (routingPage && routingPage->oldGlobalFields)
            routingPage->setChannels(channels->value, channels->inputChannelIndex + q,
                                     channels->outputChannelIndex + q);
        if (routingPage)
            routingPage->setSendToTransformer(channels->byte4 & 0x1F);
        takeGlobalChannel(channels->outputChannelIndex + q);
    } else if (const auto* loop = std::get_if<LoopReport>(&report)) {
        if (routingPage)
            routingPage->setLoop(loop->value);
    } else if (const auto* state = std::get_if<RoutingStateReport>(&report))
        showRoutingState(*state);
    else if (const auto* transformer = std::get_if<TransformerStateReport>(&report)) {
        if (transformerPage)
            transformerPage->loadTransformation(transformer->slots, transformer->selected);
    } else if (const auto* setting = std::get_if<JackSettingReport>(&report))
        takeJackSetting(*setting);
    else if (const auto* version = std::get_if<VersionReport>(&report))
        processVersionInfo(device, version->version);
    else if (const auto* row = std::get_if<ModeRecordReport>(&report)) {
        // Records of other inputs are dropped. This one is loaded with -1 as its pedal type.
        if (row->input == qxuf.curJack)
            processPreset(-1, row->record);
    } else if (const auto* jack = std::get_if<JackEventReport>(&report))
        processJackSetting(*jack);
    else if (const auto* meter = std::get_if<JackMeterReport>(&report))
        processJackMeter(*meter);
    else if (const auto* block = std::get_if<RoutingBlockReport>(&report)) {
        if (routingPage)
            routingPage->setOutputs(block->routing.usbMask, block->routing.dinMask);
    } else if (const auto* transpose = std::get_if<TransposeReport>(&report)) {
        if (routingPage)
            routingPage->setTranspose(transpose->value);
        if (transformerPage && transpose->instance >= 0)
            transformerPage->setInstanceTranspose(transpose->instance, transpose->value);
        // A transpose report clears the pending request, while a routing value report sets it from
        // its selection.
        transposeRequest = 0;
    } else if (std::holds_alternative<InputHeadReport>(report)) {
        if (CFrame* window = getFrame())
            window->invalid();
    } else if (const auto* value = std::get_if<RoutingValueReport>(&report)) {
        if (routingPage)
            routingPage->setTranspose(value->value);
        transposeRequest = value->selection;
    } else if (const auto* position = std::get_if<PositionReport>(&report))
        takePositions(*position, device);
}

void Editor::showActivity(const ActivityReport& report)
{
    // Sinks (bits 4-7) first, then filters, then sources, so a source wins a shared light.
    auto light = [&](int bit, MIDIActivity::Colour colour) {
        if (!(report.lights & (1u << bit)))
            return;
        // Bit 6 gives k 2, which flashes strip light 3 and routing light 1.
        const int k = bit & 3;
        if (midiActivity)
            midiActivity->flash(kStripLight[k], colour);
        if (routingPage)
            routingPage->flashLight(kRoutingLight[k]);
    };
    for (int bit = 4; bit < 8; ++bit)
        light(bit, MIDIActivity::Green);
    for (int bit = 8; bit < 12; ++bit) {
        if (!(report.lights & (1u << bit)))
            continue;
        // Filter bits 8 to 11 flash strip lights 1 to 4. Bit 9, for example, flashes strip light 2
        // and filter port 2.
        if (midiActivity)
            midiActivity->flash(bit - 7, MIDIActivity::LightGrey);
        if (routingPage)
            routingPage->flashFilter(kFilterPort[bit - 8]);
    }
    for (int bit = 0; bit < 4; ++bit)
        light(bit, MIDIActivity::Red);

    // Transformer sources are numbered after the inputs: with 4 inputs, slotsB reports as source 4
    // and slotsA as source 5.
    const int inputs = deviceProps.getNumInputs(curDevMem.type());
    auto slots = [&](uint8_t bits, int source) {
        // Each set bit s flashes the page bar, flashes the source's send toggle and marks instance
        // s active, so two set bits flash the toggle twice.
        for (int s = 0; s < kTransformerInstances; ++s) {
            if (!(bits & (1 << s)))
                continue;
            if (pageBar)
                pageBar->flashTransformer();
            if (transformerPage) {
                transformerPage->flashSendToggle(source);
                transformerPage->setActive(s, true);
            }
        }
    };
    slots(report.slotsB, inputs);
    slots(report.slotsA, inputs + 1);
}

void Editor::showRoutingState(const RoutingStateReport& report)
{
    if (routingPage) {
        for (int port = 0; port < kRoutingSources; ++port)
            routingPage->setFilter(port, report.filters[port]);
        if (routingPage->oldGlobalFields) {
            // The state report carries channel indices 0-15.
            routingPage->setChannels(report.values[0], (report.channels >> 4) + 1,
                                     (report.channels & 0x0F) + 1);
            routingPage->setTranspose(report.values[2]);
        }
        routingPage->setLoop(report.values[1]);
        // Four inputs always get a resolution, whatever the device's input count.
        for (int input = 0; input < 4; ++input)
            routingPage->setResolution(input, report.resolution[input]);
        routingPage->setSendToTransformer(report.sendToTransformer);
    }
    if (transformerPage)
        transformerPage->setSendToTransformer(report.sendToTransformer);
    takeGlobalChannel((report.channels & 0x0F) + 1);
}

void Editor::takeJackSetting(const JackSettingReport& report)
{
    const int type = report.head.pedalType;
    // The plug-in model takes types only for inputs 0 to 3. The device picture takes every input.
    if (PluginLink* model = pluginModel(); model && report.input <= 3)
        model->setPedalType(report.input, type);
    if (devicePicture) {
        devicePicture->setJackType(report.input, type);
        devicePicture->setJackPlugged(report.input, report.plugged);
    }
    if (report.input == qxuf.curJack)
        setPedalType(report.input, type);
    // Cleared for any input's report, not only the current one's; everything below applies only to
    // the current input.
    awaitingPedalType = 0;
    if (report.input != qxuf.curJack)
        return;
    if (senseButton)
        senseButton->setValue(report.head.sense ? 1.0f : 0.0f);
    // The selector's value is scaled to a type number and rounded, so 0.5 reads as 64. With no
    // selector the value is -1, which skips polarity.
    const int shownType = pedalSelector ? static_cast<int>(pedalSelector->getValue() * 127 + 0.5f) : -1;
    if (polaritySwitch &&
        (shownType == QX_ExpressionPedal || shownType == QX_HiHatPedal || shownType == QX_Ribbon)) {
        flashOrSelectPolarity(report.head.polarity);
        refreshPolarity();
    }
    if (swapButton)
        swapButton->setValue((report.head.options & JackHead::SwapButtons) ? 1.0f : 0.0f);
    // The report's pedal type is passed on so processPreset can pick the footswitch or piano form.
    processPreset(type, report.record);
}

void Editor::takePositions(const PositionReport& report, int device)
{
    // When qualify(2, 8, -1, -1) fails the whole report goes to processPos; otherwise each event
    // is taken on its own.
    if (!qualify(2, 8, -1, -1)) {
        processPos(report, device);
        return;
    }
    for (int i = 0; i < report.count; ++i)
        processPosEvent(report.events[static_cast<std::size_t>(i)].event, device);
}
