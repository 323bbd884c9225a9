// The report dispatcher against two virtual devices: what each report sends back and changes.

#include "device/model/SharedState.h"
#include "device/protocol/DeviceCommands.h"
#include "device/virtual/QX_VirtualDevice.h"
#include "editor/KMAnimatedView.h"
#include "editor/mytimer.h"
#include "panels/diagram/LEDView.h"
#include "panels/monitor/KM_MIDI_Monitor.h"
#include "panels/monitor/KM_MIDI_MonitorView.h"
#include "panels/monitor/MIDIActivity.h"
#include "panels/notices/TestResultView.h"
#include "panels/settings/SettingsPanel.h"
#include "panels/sysex/QX_SysEx_View.h"
#include "panels/transformer/QXC_Transformer.h"
#include "tests/editor/EditorFixture.h"
#include "views/DeviceIcon.h"
#include "views/ExpSelector.h"
#include "views/ExpressionDevice.h"
#include "views/ExpressionJack.h"
#include "widgets/KMTextButton.h"
#include "widgets/svg/KMSVG_MutliValueSwitch.h"

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace qxtest {
namespace {

// Device type handed to QX_VirtualDevice::create for both of the fixture's devices.
constexpr int kFourInputType = 1;

// A position report of one event per entry: input and the event's kind byte.
packetBuf positions(std::initializer_list<std::pair<int, uint8_t>> events)
{
    // Report id 0x01, with each event in an 8-byte slot: the input shifted left one bit goes at
    // slot offset 1 and the kind at offset 4. For {{2, 1}, {2, 0x05}}, bytes 1 and 4 get 4 and 1,
    // and bytes 9 and 12 get 4 and 5.
    ReportBuilder b(0x01);
    int at = 0;
    for (const auto& [input, kind] : events) {
        b.u8(at + 1, static_cast<uint8_t>(input << 1)).u8(at + 4, kind);
        at += 8;
    }
    return b.build();
}

// Two virtual devices of one type, plugged as indices 0 and 1, with the editor already open.
// Device 0's input 0 is current, following is on and no synchronisation is pending.
class ReportDispatch : public EditorFixture
{
protected:
    ReportDispatch()
    {
        for (int i = 0; i < 2; ++i) {
            devices.push_back(QX_VirtualDevice::create(kFourInputType, i));
            platform.backend->plug(devices.back());
        }
        platform.rescan();
        openEditor();
        qxuf.devicesToSync = QX_NoRequest;
        qxuf.curDevice = 0;
        qxuf.curJack = 0;
        qxuf.follow = true;
        // A second passes on the test clock; the drain then drops what the opening sent, so each
        // test sees only the commands its own reports cause.
        clock.sleepMs(1000);
        drain();
    }
    void drain()
    {
        for (auto& d : devices)
            d->takeOutputReports();
    }

    // Kept so each device's output reports can be read back.
    std::vector<std::shared_ptr<VirtualHidDevice>> devices;
};

TEST_F(ReportDispatch, AutomaticFollowingTable)
{
    // Each case holds a setup step run on a freshly opened editor, a report as if from device 1,
    // what each device then hears, and the device and input left current.
    struct Case
    {
        const char* name;
        std::function<void(Editor&)> before;
        packetBuf report;
        std::vector<Sent> toFirst;
        std::vector<Sent> toSecond;
        int curDevice;
        int curJack;
    };
    const auto none = [](Editor&) {};
    // With follows, device 1 hears a jack select and then a connect. With connectOnly it hears the
    // connect alone, and input 0 stays current.
    const std::vector<Sent> follows{{QX_CmdSelectJack, 2, 2}, {QX_CmdConnect, 2, 1}};
    const std::vector<Sent> connectOnly{{QX_CmdConnect, 2, 1}};
    // A movement of input 2 on device 1 makes device 1 input 2 current. Kind 0x02 stops this, as
    // does a later event in the same report with bit 0x04 set, even after a movement. Following
    // off, a synchronisation, the wait timer, calibration, mode menus 1 and 2, and the firmware,
    // routing and settings pages each stop it too. Menu 3 and the slide-in settings panel do not.
    // Inputs 5 and 6 lie beyond the model, so they get the connect only.
    const Case cases[] = {
        {"movement", none, positions({{2, 1}}), {}, follows, 1, 2},
        {"synthetic event 0x02", none, positions({{2, 0x02}}), {}, {}, 0, 0},
        {"synthetic event 0x04 later", none, positions({{2, 1}, {2, 0x05}}), {}, {}, 0, 0},
        {"follow off", [](Editor&) { qxuf.follow = false; }, positions({{2, 1}}), {}, {}, 0, 0},
        {"synchronising", [](Editor&) { qxuf.devicesToSync = 2; }, positions({{2, 1}}), {}, {}, 0, 0},
        {"wait running", [](Editor&) { autoWait.start(0.5f); }, positions({{2, 1}}), {}, {}, 0, 0},
        {"calibrating", [](Editor& e) { e.calibrateButton->setValue(1); }, positions({{2, 1}}), {}, {}, 0, 0},
        {"set 1 menu open", [](Editor& e) { e.modeMenu1->open = true; }, positions({{2, 1}}), {}, {}, 0, 0},
        {"set 2 menu open", [](Editor& e) { e.modeMenu2->open = true; }, positions({{2, 1}}), {}, {}, 0, 0},
        {"set 3 menu open",
         [](Editor& e) { e.modeMenu3->open = true; },
         positions({{2, 1}}),
         {},
         follows,
         1,
         2},
        {"firmware page open",
         [](Editor& e) { e.showFirmwareUpdate(true, -1); },
         positions({{2, 1}}),
         {},
         {},
         0,
         0},
        {"routing page open", [](Editor& e) { e.showRouting(true); }, positions({{2, 1}}), {}, {}, 0, 0},
        {"settings page open", [](Editor& e) { e.showOptions(true); }, positions({{2, 1}}), {}, {}, 0, 0},
        {"slide-in settings panel open",
         [](Editor& e) {
             // The panel is built directly and put in the frame, so the settings page itself stays
             // shut.
             e.settingsPanel = new SettingsPanel(CRect(0, 0, 10, 10), &e, 0, 1);
             e.getFrame()->addView(e.settingsPanel);
         },
         positions({{2, 1}}),
         {},
         follows,
         1,
         2},
        {"activity", none, ReportBuilder(0x87).u8(4, 1).build(), {}, {}, 0, 0},
        {"monitor events", none, ReportBuilder(0x99).build(), {}, {}, 0, 0},
        {"jack setting, nothing remembered",
         none,
         ReportBuilder(0x9E).u8(1, 1).build(),
         {},
         connectOnly,
         1,
         0},
        {"jack setting, input remembered",
         [](Editor& e) { e.followJack = 2; },
         ReportBuilder(0x9E).u8(1, 1).build(),
         {},
         follows,
         1,
         2},
        {"switch press names its input",
         none,
         ReportBuilder(0x81).u8(1, 2).u8(4, 0x10).u8(5, 2).build(),
         {},
         follows,
         1,
         2},
        {"input beyond the model", none, positions({{5, 1}}), {}, connectOnly, 1, 0},
        {"remembered input beyond the model",
         [](Editor& e) { e.followJack = 6; },
         ReportBuilder(0x9E).u8(1, 1).build(),
         {},
         connectOnly,
         1,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case reopens the editor and sets the shared state back to what the fixture
        // constructor leaves.
        Editor& e = openEditor();
        qxuf.devicesToSync = QX_NoRequest;
        qxuf.curDevice = 0;
        qxuf.curJack = 0;
        qxuf.follow = true;
        clock.sleepMs(1000);
        c.before(e);
        // Only what the report causes: a page opened before it sends its own requests.
        for (auto& d : devices)
            d->takeOutputReports();
        // The first argument names the device the report comes from.
        e.processBuf(1, c.report);
        EXPECT_EQ(commandsOf(*devices[0]), c.toFirst);
        EXPECT_EQ(commandsOf(*devices[1]), c.toSecond);
        EXPECT_EQ(qxuf.curDevice, c.curDevice);
        EXPECT_EQ(qxuf.curJack, c.curJack);
        // A jack setting brings the pedal type that a switch waits for.
        EXPECT_EQ(e.awaitingPedalType, c.curDevice == 1 && c.report.data[0] != 0x9E);
        EXPECT_EQ(e.deviceSelector->getCurrentDevice() == 1, c.curDevice == 1);
    }
}

TEST_F(ReportDispatch, FollowingWithTheMonitorOpenStopsTheOldDevicesStreamFirst)
{
    Editor& e = *editor;
    // The monitor is not added to the frame, so the test detaches it and releases its own
    // reference at the end.
    auto* monitor = new KM_MIDI_Monitor(CRect(0, 0, 10, 10), 1, &e, nullptr, nullptr, nullptr);
    e.monitorPage = monitor;
    e.processBuf(1, positions({{1, 1}}));
    // Device 0's monitor stream is stopped, and device 1 is then told to select input 1 and
    // connect.
    EXPECT_EQ(commandsOf(*devices[0]), (std::vector<Sent>{{QX_CmdMonitor, 0, 0}}));
    EXPECT_EQ(commandsOf(*devices[1]), (std::vector<Sent>{{QX_CmdSelectJack, 1, 1}, {QX_CmdConnect, 2, 1}}));
    e.monitorPage = nullptr;
    monitor->forget();
}

TEST_F(ReportDispatch, ReportsChangeNothingUnlessTheWindowIsReadyAndNoUpdateRuns)
{
    Editor& e = *editor;
    // Each step blocks reports in its own way: the window is not ready, a firmware update is
    // running, or the window is not open. Calling with false undoes the block before the next
    // step.
    for (const auto& stop : std::vector<std::function<void(bool)>>{[](bool on) { qxuf.editorReady = !on; },
                                                                   [](bool on) { fwf.updating = on; },
                                                                   [](bool on) { qxuf.editorOpen = !on; }}) {
        stop(true);
        qxuf.devicesToSync = 0;
        e.processBuf(1, positions({{2, 1}}));
        // Otherwise the movement on device 1 would have changed the sync count or the current
        // device.
        EXPECT_EQ(qxuf.devicesToSync, 0);
        EXPECT_EQ(qxuf.curDevice, 0);
        stop(false);
    }
    EXPECT_TRUE(commandsOf(*devices[1]).empty());
}

TEST_F(ReportDispatch, SynchronisationCountsHeadersAndEndsWithTheLastOne)
{
    Editor& e = *editor;
    qxuf.devicesToSync = 2;
    qxuf.connectedRequest = QX_NoRequest;
    // A header (0x94) from device 1 counts down from 2 to 1. The connected request stays unset
    // while devices remain to be counted.
    e.processBuf(1, ReportBuilder(0x94).u8(20, 4).u8(24, 3).build());
    EXPECT_EQ(qxuf.devicesToSync, 1);
    EXPECT_EQ(qxuf.connectedRequest, QX_NoRequest);
    EXPECT_EQ(e.devicePicture->getJack(0)->getPedalKind(), 0);  // another device's inputs are not shown
    // A quiet device may send nothing more: the last header ends the synchronisation.
    e.processBuf(0, ReportBuilder(0x82).build());
    // After the last header, the count reads QX_NoRequest rather than 0 and connectedRequest
    // becomes 2. Device 0's icon and input 0 are then shown as current.
    EXPECT_EQ(qxuf.devicesToSync, QX_NoRequest);
    EXPECT_EQ(qxuf.connectedRequest, 2);
    EXPECT_TRUE(e.deviceSelector->getIcon(0)->isSelected());
    EXPECT_TRUE(e.devicePicture->getJack(0)->isCurrent());
}

TEST_F(ReportDispatch, CurrentDevicesSummaryShowsItsInputsAndEndsTheWait)
{
    Editor& e = *editor;
    e.awaitingPedalType = 1;
    qxuf.curJack = 1;
    ExpressionDevice& picture = *e.devicePicture;
    // A plugged jack 0 and type 5 on jack 3 are set first, so the expectations show the summary
    // overwriting them.
    picture.setJackPlugged(0, true);
    picture.setJackType(3, 5);
    // A count above the four jacks is clamped.
    e.processBuf(0, ReportBuilder(0x94).u8(20, 200).u8(21, 0x02).u8(24, 3).u8(25, 6).build());
    // The summary gives jack 1 kind 6 and marks it present, clears jack 0, puts jack 3 back to
    // kind 0 and ends the pedal-type wait.
    EXPECT_EQ(picture.getJack(1)->getPedalKind(), 6);
    EXPECT_TRUE(picture.getJack(1)->isPresent());
    EXPECT_FALSE(picture.getJack(0)->isPresent());
    EXPECT_EQ(picture.getJack(3)->getPedalKind(), 0);
    EXPECT_EQ(e.awaitingPedalType, 0);
}

TEST_F(ReportDispatch, ActivityLightsTheStripWithSourcesWinningOverFiltersAndSinks)
{
    // Bits 0-3 sources (red), 4-7 sinks (green), 8-11 filters (light grey); the strip's lights
    // from the left take bits 1/5/8, 0/4/9, 2/6/10 and 3/7/11.
    const CColor red = MIDIActivity::colourOf(MIDIActivity::Red);
    const CColor green = MIDIActivity::colourOf(MIDIActivity::Green);
    const CColor grey = MIDIActivity::colourOf(MIDIActivity::LightGrey);
    // A colour none of the three lights uses, so a light still showing it was not touched by the
    // report.
    const CColor none{1, 2, 3, 4};
    struct Case
    {
        std::uint32_t word;
        std::array<CColor, MIDIActivity::kLights> lights;
    };
    // Where bits share a light, the source wins: 0x011 sets bits 0 and 4, both on light 2, which
    // turns red. Between the other two, the filter wins: 0x880 sets bits 7 and 11, both on light
    // 4, which turns grey.
    const Case cases[] = {
        {0x001, {none, red, none, none}},   {0x002, {red, none, none, none}},
        {0x004, {none, none, red, none}},   {0x008, {none, none, none, red}},
        {0x010, {none, green, none, none}}, {0x020, {green, none, none, none}},
        {0x040, {none, none, green, none}}, {0x080, {none, none, none, green}},
        {0x100, {grey, none, none, none}},  {0x200, {none, grey, none, none}},
        {0x400, {none, none, grey, none}},  {0x800, {none, none, none, grey}},
        {0x011, {none, red, none, none}},   {0x211, {none, red, none, none}},
        {0x240, {none, grey, green, none}}, {0x111, {grey, red, none, none}},
        {0xFFF, {red, red, red, red}},      {0x880, {none, none, none, grey}},
    };
    Editor& e = *editor;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        // Lights are numbered from 1 and the expected array from 0; each light is reset before
        // every case.
        for (int i = 1; i <= MIDIActivity::kLights; ++i) {
            e.midiActivity->getLight(i)->colour = none;
            e.midiActivity->getLight(i)->startRequested = false;
        }
        e.processBuf(0, ReportBuilder(0x87).u32(4, c.word).build());
        for (int i = 1; i <= MIDIActivity::kLights; ++i) {
            const LEDView& light = *e.midiActivity->getLight(i);
            const CColor want = c.lights[static_cast<std::size_t>(i - 1)];
            EXPECT_EQ(light.colour, want) << "light " << i;
            // A light whose colour was set also requested a start; the others did not.
            EXPECT_EQ(light.startRequested, !(want == none)) << "light " << i;
        }
    }
}

TEST_F(ReportDispatch, MonitorEventsAreBoundedByTheReport)
{
    Editor& e = *editor;
    auto* monitor = new KM_MIDI_Monitor(CRect(0, 0, 100, 100), 1, &e, nullptr, nullptr, nullptr);
    e.getFrame()->addView(monitor);
    e.monitorPage = monitor;
    // A count of 0 in byte 2 stores no events. A count of 250 stores only 7, as many as the report
    // bounds.
    e.processBuf(0, ReportBuilder(0x99).u8(2, 0).build());
    EXPECT_EQ(monitor->getList()->stored(), 0);
    e.processBuf(1, ReportBuilder(0x99).u8(2, 250).build());
    EXPECT_EQ(monitor->getList()->stored(), 7);
    // Monitor events from device 1 leave the current device as it was.
    EXPECT_EQ(qxuf.curDevice, 0);
    e.monitorPage = nullptr;
    e.getFrame()->removeView(monitor);
}

TEST_F(ReportDispatch, SysExTextsAndTestResultsComeFromAnyDevice)
{
    Editor& e = *editor;
    // From device 1, byte 4 gives the first text length 3. Byte 16 asks for 200 for the second,
    // which is clamped to 11.
    e.processBuf(1, ReportBuilder(0xA1).u8(4, 3).u8(16, 200).build());
    EXPECT_EQ(e.sysExViews[0]->getLength(), 3);
    EXPECT_EQ(e.sysExViews[1]->getLength(), 11);  // a length beyond the slot is clamped

    auto* results = new TestResultView(CRect(0, 0, 10, 10), &e, 0, 1);
    e.testResults = results;
    // 45 result reports leave only 40 entries.
    for (int i = 0; i < 45; ++i)
        e.processBuf(0, ReportBuilder(0x9A).build());
    EXPECT_EQ(results->count(), 40);
    e.testResults = nullptr;
    results->forget();
}

TEST_F(ReportDispatch, HostControlOfTheCurrentDevice)
{
    Editor& e = *editor;
    qxuf.curJack = 1;
    // Input 1 is current and its bit 0x02 is set. With 1 in byte 4, device 0 hears a connect and
    // the plug-in request stays -1. Without that byte, both the request and pluginMode take 0x02.
    e.processBuf(0, ReportBuilder(0x83).u8(1, 0x02).u8(4, 1).build());
    EXPECT_EQ(commandsOf(*devices[0]), (std::vector<Sent>{{QX_CmdConnect, 4, 1}}));
    EXPECT_EQ(e.pluginModeRequest, -1);
    e.processBuf(0, ReportBuilder(0x83).u8(1, 0x02).build());
    EXPECT_EQ(e.pluginModeRequest, 0x02);
    EXPECT_EQ(pluginMode, 0x02);
}

TEST_F(ReportDispatch, TransposeReportsParkTheOverlayRequest)
{
    Editor& e = *editor;
    // A transpose report (0x0E) raises the overlay request to 1. A transformer record (0x8B) sets
    // it back to 0 even with no transformer page open.
    e.processBuf(0, ReportBuilder(0x0E).u8(4, 12).u8(5, 1).build());
    EXPECT_EQ(e.transposeRequest, 1);
    e.processBuf(0, ReportBuilder(0x8B).u8(1, 1).u8(4, 0x85).build());
    EXPECT_EQ(e.transposeRequest, 0);
    e.showTransformer(true);
    ASSERT_NE(e.transformerPage, nullptr);
    e.transposeRequest = -1;
    // No such transformer instance: the overlay still closes; the page hears nothing.
    e.processBuf(0, ReportBuilder(0x8B).u8(1, 9).u8(4, 5).build());
    EXPECT_EQ(e.transposeRequest, 0);
    for (int i = 0; i < QXC_Transformer::kInstances; ++i)
        EXPECT_EQ(*e.transformerPage->record(i), Transformation{});
    // Instance 2 takes this record: 5 in byte 4 leaves value1 at 0x85.
    e.processBuf(0, ReportBuilder(0x8B).u8(1, 2).u8(4, 5).build());
    EXPECT_EQ(e.transformerPage->record(2)->value1, 0x85);
}

TEST_F(ReportDispatch, PolarityStillBeingDetectedFlashesTheSwitch)
{
    Editor& e = *editor;
    KMSVG_MutliValueSwitch& polarity = *e.polaritySwitch;
    // The input's settings for an expression pedal, with the polarity byte at offset 56.
    const auto jackSetting = [](uint16_t polarityByte) {
        return ReportBuilder(0x9E).u8(1, 0).u8(54, QX_ExpressionPedal).u8(56, uint8_t(polarityByte)).build();
    };
    const auto polarityEvent = [](uint16_t value) {
        // An event of kind 12 for input 0, with its value at offset 8.
        return ReportBuilder(0x81).u8(1, 0).u8(4, 12).u8(5, 0).u16(8, value).build();
    };
    // The input's settings and a polarity event of the input both tell it.
    for (const auto& report :
         {std::function<packetBuf(uint16_t)>(jackSetting), std::function(polarityEvent)}) {
        // Each pass starts from polarity 1 with the start request cleared, so each step shows only
        // what its own report did.
        e.processBuf(0, jackSetting(1));
        polarity.fadeTimer.startRequested = false;
        e.processBuf(0, report(2));
        EXPECT_EQ(polarity.selected, 2);
        EXPECT_FALSE(polarity.fadeTimer.startRequested);

        // 3 keeps the selection at 2 but requests the flash.
        e.processBuf(0, report(3));
        EXPECT_EQ(polarity.selected, 2) << "3 is no option";
        EXPECT_TRUE(polarity.fadeTimer.startRequested) << "the next draw starts the flash";

        e.processBuf(0, report(7));
        EXPECT_EQ(polarity.selected, 2) << "an index beyond the options selects nothing";
    }
}

TEST_F(ReportDispatch, AnInputHeadRedrawsTheWindowWhateverInputItNames)
{
    Editor& e = *editor;
    CFrame* frame = e.getFrame();
    auto* context = CairoOffscreenContext::create(500, 300);
    for (const uint8_t input : {1, 9}) {
        SCOPED_TRACE(int(input));
        // The first redraw flushes whatever was already dirty, so the second returns only what the
        // report invalidated.
        frame->redraw(context);
        e.processBuf(0, ReportBuilder(0x8E).u8(1, input).build());
        // Input 1 and input 9 alike mark the whole frame.
        EXPECT_EQ(frame->redraw(context), std::vector<CRect>{frame->getViewSize()});
    }
    context->forget();
}

}  // namespace
}  // namespace qxtest
