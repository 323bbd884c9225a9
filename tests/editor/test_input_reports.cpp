// Jack-setting, settings-record and position reports of a virtual device, through the report
// dispatcher: what each changes on the page and what it sends back.

#include "device/firmware/FirmwareVersions.h"
#include "device/model/SharedState.h"
#include "device/protocol/DeviceCommands.h"
#include "device/virtual/QX_VirtualDevice.h"
#include "editor/KMAnimatedView.h"
#include "editor/mytimer.h"
#include "panels/routing/QXC_Routing.h"
#include "panels/routing/RoutingPanel.h"
#include "panels/transformer/QXC_Transformer.h"
#include "tests/editor/EditorFixture.h"
#include "views/CubicCurveWithWaveform.h"
#include "views/ExpressionDevice.h"
#include "views/ExpressionJack.h"
#include "views/GestureSwitches.h"
#include "views/KeyboardIcon.h"
#include "views/Ped.h"
#include "views/VertInd.h"
#include "widgets/KMCombinationTextEdit.h"
#include "widgets/KMContainer.h"
#include "widgets/KMMultiValueSwitch.h"
#include "widgets/KMNewTextButton.h"
#include "widgets/KMNumericTextEdit.h"
#include "widgets/KMStackedNumericTextEditNoArrows.h"
#include "widgets/KMTextButton.h"
#include "widgets/svg/KMSVG_Button.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace qxtest {
namespace {

// The same device type is passed to the virtual device and written into header reports. The
// firmware constants pack major, minor, revision and build one byte each: 0x02080100 is used as
// 2.8.1.
constexpr int kFourInputType = 1;
constexpr unsigned kFirmware28 = 0x02080000;
constexpr unsigned kFirmware27 = 0x02070000;

// One input event of a position report.
struct Event
{
    int input = 0;
    int set = 0;
    uint8_t kind = 0x01;
    uint8_t value = 0;
    uint8_t level = 0;
    uint8_t index = 0;
    uint8_t velocity = 127;
};

// Each event takes eight bytes, starting at byte 1 for the first and byte 9 for the second. The
// first byte packs the input shifted left one bit with the set in bit 0, so input 2, set 1 becomes
// 5. Byte 3 of each event is not written.
packetBuf positions(const std::vector<Event>& events)
{
    ReportBuilder b(0x01);
    int at = 0;
    for (const Event& e : events) {
        b.u8(at + 1, static_cast<uint8_t>(e.input << 1 | e.set))
            .u8(at + 2, e.value)
            .u8(at + 4, e.kind)
            .u8(at + 5, e.level)
            .u8(at + 6, e.index)
            .u8(at + 7, e.velocity);
        at += 8;
    }
    return b.build();
}

// A jack-setting event: report input j, event code, input a, slot, byte 7 and value.
packetBuf jackEvent(int j, int code, int a, uint16_t v, int slot = 0, int b = 0)
{
    return ReportBuilder(0x81)
        .u8(1, static_cast<uint8_t>(j))
        .u8(4, static_cast<uint8_t>(code))
        .u8(5, static_cast<uint8_t>(a))
        .u8(6, static_cast<uint8_t>(slot))
        .u8(7, static_cast<uint8_t>(b))
        .u16(8, v)
        .build();
}

// The input's settings record as a 0x9E report with the pedal type in the head.
packetBuf jackSettings(int j, const PedalMem3& record, int pedalType)
{
    ReportBuilder b(0x9E);
    b.u8(1, static_cast<uint8_t>(j));
    const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
    for (std::size_t i = 0; i < sizeof record; ++i)
        b.u8(4 + static_cast<int>(i), bytes[i]);
    return b.u8(54, static_cast<uint8_t>(pedalType)).u8(60, 1).build();
}

// Returns the inner edit's value, which the tests compare as a fraction of its range, for example
// 8/15.
float editValue(const KMStackedNumericTextEdit* edit)
{
    return edit->edit->getValue();
}

class InputReports : public EditorFixture
{
protected:
    // The virtual device is plugged and found before any window opens, so each editor sees it as
    // device 0.
    InputReports()
    {
        device = QX_VirtualDevice::create(kFourInputType, 0);
        platform.backend->plug(device);
        platform.rescan();
    }
    // A fresh window on firmware `firmware` with input 0 current and jack j holding pedal type t.
    Editor& fresh(unsigned firmware = kFirmware28)
    {
        Editor& e = openEditor();
        qxuf.devicesToSync = QX_NoRequest;
        qxuf.curDevice = 0;
        qxuf.curJack = 0;
        qxuf.follow = true;
        pluginMode = 0;
        std::memset(curDeviceStatus, 1, sizeof curDeviceStatus);
        curDevMem = ExpDevMem{};
        ver = makeVerInfo(firmware);
        clock.sleepMs(1000);
        device->takeOutputReports();
        return e;
    }
    // Feeds the report to the editor as if device 0 had sent it.
    void send(const packetBuf& report) { editor->processBuf(0, report); }
    std::vector<Sent> sent() { return commandsOf(*device); }
    static const ExpressionJack& jack(const Editor& e, int input) { return *e.devicePicture->getJack(input); }
    static std::string readout(const Editor& e, int index)
    {
        return e.pedalPicture->readoutTexts[static_cast<std::size_t>(index)].data();
    }
    // The pedal picture still shows nothing: no pose, no value, no readout text.
    static bool pedalUntouched(const Editor& e)
    {
        const Ped& p = *e.pedalPicture;
        return p.positions == std::array<float, 3>{} && p.values == std::array<float, 3>{} &&
               readout(e, 0).empty() && readout(e, 1).empty() && readout(e, 2).empty();
    }

    // The routing page open with every send switch of `row` on, none flashing yet.
    static void showRoutingWithRowOn(Editor& e, int row)
    {
        // Switches missing from a row are skipped. Each present switch is turned on and its fade
        // request is cleared, so a later startRequested can only come from the event under test.
        e.showRouting(true);
        const RoutingPanel* panel = e.routingPage->getPanel();
        for (KMSVG_Button* button :
             {panel->usbSwitch(row), panel->dinSwitch(row), panel->transformerSwitch(row)}) {
            if (!button)
                continue;
            button->setValue(1);
            button->fadeTimer.startRequested = false;
        }
    }
    static bool rowFlashed(Editor& e, int row, bool transformerSwitch)
    {
        const RoutingPanel* panel = e.routingPage->getPanel();
        const KMSVG_Button* button =
            transformerSwitch ? panel->transformerSwitch(row) : panel->usbSwitch(row);
        return button && button->fadeTimer.startRequested;
    }

    std::shared_ptr<VirtualHidDevice> device;
};

// ---- Position events ----

TEST_F(InputReports, PositionEventTable)
{
    struct Case
    {
        const char* name;
        int pedalType;  // of jack 0
        std::function<void(Editor&)> before;
        std::vector<Event> events;
        std::function<bool(Editor&)> expect;
        std::vector<Sent> commands = {};
    };
    const auto none = [](Editor&) {};
    // mode(set, m) writes set a's mode into status byte 28 and set b's into 29, the bytes the
    // record tests show receiving the decoded modes. followTwo is the pair of commands sent when
    // input 2 becomes current.
    const auto mode = [](int set, int m) { return [=](Editor&) { curDeviceStatus[28 + set] = uint8_t(m); }; };
    const std::vector<Sent> followTwo{{QX_CmdSelectJack, 2, 2}, {QX_CmdJackChanged, 2, 2}};
    const Case cases[] = {
        {"no event present",
         0,
         none,
         {{.kind = 0, .level = 255}},
         [](Editor& e) { return e.pedalPicture->positions[0] == 0 && jack(e, 0).position[0] == 0; }},
        {"eight events are all handled",
         0,
         none,
         {{.level = 1},
          {.level = 2},
          {.level = 3},
          {.level = 4},
          {.level = 5},
          {.level = 6},
          {.level = 7},
          {.level = 255}},
         // Only the eighth event reaches full travel.
         [](Editor& e) { return e.pedalPicture->positions[0] == 1.0f && jack(e, 0).position[0] == 1.0f; }},
        {"expression moves picture, readout, jack and meter",
         0,
         none,
         {{.value = 42, .level = 51, .index = 128, .velocity = 64}},
         [](Editor& e) {
             // Level 51 is 51/255 = 0.2 for the picture, the jack and the meter level. Index 128
             // fills meter level 1 with 128/255, and the event's value 42 becomes readout A.
             return std::fabs(e.pedalPicture->positions[0] - 0.2f) < 1e-6 && readout(e, 0) == "42" &&
                    std::fabs(jack(e, 0).position[0] - 0.2f) < 1e-6 &&
                    std::fabs(e.inputMeter->levels[1] - 128 / 255.f) < 1e-6 &&
                    std::fabs(e.inputMeter->level - 0.2f) < 1e-6;
         }},
        {"set 16 shows no value",
         0,
         mode(0, 16),
         {{.value = 10, .level = 255}},
         [](Editor& e) { return readout(e, 0).empty() && e.pedalPicture->positions[0] == 1; }},
        {"linked mode writes readout A only",
         3,
         mode(0, 12),
         {{.set = 1, .value = 9, .index = 1, .velocity = 1}},
         [](Editor& e) { return readout(e, 0) == "9" && readout(e, 1).empty(); }},
        {"three-button footswitch, index 2",
         6,
         none,
         {{.index = 2, .velocity = 1}},
         [](Editor& e) { return e.pedalPicture->positions[2] == 1.0f && jack(e, 0).position[2] == 1.0f; }},
        {"piano set a moves the third pedal and readout C",
         7,
         none,
         {{.value = 77, .level = 51}},
         [](Editor& e) {
             return std::fabs(e.pedalPicture->positions[2] - 0.2f) < 1e-6 && readout(e, 2) == "77";
         }},
        {"piano set b pedal 1 draws picture pedal 0",
         7,
         none,
         {{.set = 1, .value = 5, .index = 1, .velocity = 1}},
         [](Editor& e) { return e.pedalPicture->positions[0] == 1 && readout(e, 0) == "5"; }},
        {"mode 22 shows OFF for 0",
         3,
         mode(0, 22),
         {{.value = 0, .velocity = 1}},
         [](Editor& e) { return readout(e, 0) == "OFF"; }},
        {"mode 22 shows ON otherwise",
         3,
         mode(0, 22),
         {{.value = 3, .velocity = 1}},
         [](Editor& e) { return readout(e, 0) == "ON"; }},
        {"switch index beyond the pictures is skipped",
         3,
         none,
         {{.value = 3, .index = 3, .velocity = 1}},
         [](Editor& e) { return pedalUntouched(e) && jack(e, 0).position == std::array<float, 3>{}; }},
        {"piano set b index 0 is skipped",
         7,
         none,
         {{.set = 1, .value = 3, .index = 0, .velocity = 1}},
         [](Editor& e) { return pedalUntouched(e); }},
        {"input 5 has no jack view: neither drawn nor followed",
         0,
         none,
         {{.input = 5, .set = 1, .level = 255}},
         [](Editor& e) { return pedalUntouched(e) && qxuf.curJack == 0; }},
        {"another input's movement selects it",
         0,
         [](Editor& e) { e.devicePicture->setJackType(2, 0); },
         {{.input = 2, .level = 40}},
         [](Editor&) { return qxuf.curJack == 2; },
         followTwo},
        {"a synthetic movement selects nothing",
         0,
         none,
         {{.input = 2, .kind = 0x04, .level = 40}},
         [](Editor&) { return qxuf.curJack == 0; }},
        {"no selection while the wait runs",
         0,
         [](Editor&) { autoWait.start(0.5f); },
         {{.input = 2, .level = 40}},
         [](Editor&) { return qxuf.curJack == 0; }},
        {"routing page: flashes and jack, nothing live",
         0,
         [](Editor& e) { showRoutingWithRowOn(e, 0); },
         {{.kind = 0x11, .level = 255}, {.input = 2, .level = 40}},
         [](Editor& e) {
             return rowFlashed(e, 0, true) && jack(e, 0).position[0] == 1 && pedalUntouched(e) &&
                    e.inputMeter->level == 0 && qxuf.curJack == 0;
         }},
        {"kind 0x12 moves but flashes nothing",
         0,
         [](Editor& e) { showRoutingWithRowOn(e, 0); },
         {{.kind = 0x12, .level = 255}},
         [](Editor& e) {
             return !rowFlashed(e, 0, false) && !rowFlashed(e, 0, true) && jack(e, 0).position[0] == 1;
         }},
        {"a hi-hat hit and its release",
         2,
         [](Editor& e) {
             // Status byte 28 is given mode 10 and set b's MAX edit is made visible before the
             // hit. The first event's index 204 then sets hit strength 204/255 = 0.8 and the same
             // meter value on that edit. The release leaves the last hit velocity at 0, and value
             // 64 sets the level to 64/127.
             curDeviceStatus[28] = 10;
             e.midiEdits[5]->setCanSee(true);
         },
         {{.value = 64, .index = 204, .velocity = 0}, {.value = 64, .velocity = 0x08}},
         [](Editor& e) {
             return std::fabs(e.inputMeter->hitStrength - 0.8f) < 1e-6 && e.lastHitVelocity == 0 &&
                    std::fabs(e.midiEdits[5]->edit->KMMeterTimer::meterValue - 0.8) < 1e-6 &&
                    std::fabs(e.inputMeter->level - 64 / 127.f) < 1e-6;
         }},
        {"gesture states while set b toggles",
         0,
         [](Editor& e) {
             // Mode 45 in status byte 28 with switch states shown lets event kind 0xFF, value 3,
             // turn both gesture switches on.
             curDeviceStatus[28] = 45;
             e.gestureSwitches->showSwitchStates = true;
         },
         {{.kind = 0xFF, .value = 3}},
         [](Editor& e) { return e.gestureSwitches->switch1On && e.gestureSwitches->switch2On; }},
        {"events wait for the pedal type",
         0,
         [](Editor& e) { e.awaitingPedalType = 1; },
         {{.level = 255}},
         [](Editor& e) { return pedalUntouched(e) && jack(e, 0).position[0] == 0; }},
        {"dual key stroke flashes its icon",
         3,
         mode(0, 15),
         {{.kind = 0x09, .value = 127, .index = 1, .velocity = 1}},
         [](Editor& e) { return e.keyboardIcons[3]->isFlashRequested(); }},
    };
    // For each case: the jack type is set, the case's setup runs, and output is drained again
    // because setup such as opening the routing page may send commands. Then the events go out as
    // one report. The resulting state and the commands sent are both checked.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor& e = fresh();
        e.devicePicture->setJackType(0, c.pedalType);
        c.before(e);
        device->takeOutputReports();
        send(positions(c.events));
        EXPECT_TRUE(c.expect(e));
        EXPECT_EQ(sent(), c.commands);
    }
}

TEST_F(InputReports, OldFirmwarePositionsFollowTheModeMenus)
{
    struct Case
    {
        int set;
        int menuMode;
        Event event;
        float shown;  // value and pose of the set's pedal
    };
    // On firmware 2.7 the shown value depends on the set's menu mode as well as the event value.
    // For example, mode 1 shows value 127 as 1, and mode 16 shows value 4 as 0.2.
    const Case cases[] = {
        {0, 4, {.kind = 0x01, .value = 0xFF}, 0.0155649f},
        {0, 16, {.value = 4}, 0.2f},
        {0, 1, {.value = 127}, 1},
        {1, 16, {.set = 1, .value = 16}, 1},
    };
    for (const Case& c : cases) {
        Editor& e = fresh(kFirmware27);
        (c.set == 0 ? e.modeMenu1 : e.modeMenu2)->selection = c.menuMode;
        // The case's set is written into the event so the report and the menu being checked refer
        // to the same set.
        Event event = c.event;
        event.set = c.set;
        send(positions({event}));
        const auto set = static_cast<std::size_t>(c.set);
        EXPECT_NEAR(e.pedalPicture->values[set], c.shown, 1e-6);
        EXPECT_NEAR(e.pedalPicture->positions[set], c.shown, 1e-6);
        // Only the chosen set's value changes; the other set's value stays 0.
        EXPECT_EQ(e.pedalPicture->values[1 - set], 0) << "the other set's pedal stays";
    }
}

// ---- Jack-setting events ----

// What the transformer page asks for when it is shown.
const std::vector<Sent> kTransformerRequests = {{105, 0, 127}, {97, 0, 127}};

TEST_F(InputReports, JackSettingTable)
{
    struct Case
    {
        const char* name;
        std::function<void(Editor&)> before;
        std::vector<packetBuf> reports;
        std::function<bool(Editor&)> expect;
        std::vector<Sent> commands = {};
    };
    const auto none = [](Editor&) {};
    // Making input 2 current sends a select command followed by a changed command, each with
    // argument 2.
    const std::vector<Sent> selectTwo{{QX_CmdSelectJack, 2, 2}, {QX_CmdJackChanged, 2, 2}};
    const Case cases[] = {
        {"code 0 for the current input ends the wait",
         [](Editor& e) {
             qxuf.curJack = 2;
             e.awaitingPedalType = 1;
         },
         {jackEvent(2, 0, 2, 6)},
         [](Editor& e) { return e.awaitingPedalType == 0 && e.devicePicture->getJackType(2) == 6; }},
        {"code 0 for another input updates only its jack",
         [](Editor& e) { e.awaitingPedalType = 1; },
         {jackEvent(1, 0, 3, 7)},
         [](Editor& e) { return e.awaitingPedalType == 1 && e.devicePicture->getJackType(3) == 7; }},
        {"unplugged during calibration",
         [](Editor& e) { e.calibrateButton->setValue(1); },
         {jackEvent(0, 4, 0, 0, 0, 0)},
         [](Editor& e) {
             // Code 4 with value 0 marks input 0 unplugged. Calibration is stopped, its request
             // reset to -1, the controls dimmed, the calibrate button disabled, and one redraw
             // scheduled.
             return e.calibrateButton->getValue() == 0 && e.calibrationRequest == -1 &&
                    e.controls->getAlphaValue() < 1 && !e.calibrateButton->isEnabled() &&
                    qxuf.redrawCountdown == 1 && !jack(e, 0).isPresent();
         }},
        {"plugged again undims",
         none,
         {jackEvent(0, 4, 0, 0), jackEvent(0, 4, 0, 1)},
         [](Editor& e) { return e.controls->getAlphaValue() == 1 && e.calibrateButton->isEnabled(); }},
        {"activity on another input selects it",
         none,
         {jackEvent(0, 4, 2, 1)},
         [](Editor&) { return qxuf.curJack == 2; },
         selectTwo},
        {"in plug-in mode it is selected silently",
         [](Editor&) { pluginMode = 1; },
         {jackEvent(0, 4, 2, 1)},
         [](Editor&) { return qxuf.curJack == 2; }},
        {"byte 3 set: no selection",
         none,
         {ReportBuilder(0x81).u8(3, 1).u8(4, 4).u8(5, 2).u16(8, 1).build()},
         [](Editor&) { return qxuf.curJack == 0; }},
        {"channel 10 on firmware 2.8 as text",
         [](Editor&) { curDeviceStatus[28] = 16; },
         {jackEvent(0, 13, 0, 10)},
         [](Editor& e) { return readout(e, 0) == "10" && readout(e, 1) == "10"; }},
        {"switch press on another input",
         none,
         {jackEvent(0, 16, 2, 1)},
         [](Editor& e) {
             // Code 16 is a switch press on input 2. It makes input 2 current, sets the first
             // picture pedal and jack 2's first switch to 1, and leaves the jack not released.
             return qxuf.curJack == 2 && e.pedalPicture->positions == std::array<float, 3>{1, 0, 0} &&
                    jack(e, 2).position[0] == 1 && !jack(e, 2).released;
         },
         selectTwo},
        {"switch 2 release",
         [](Editor& e) {
             e.pedalPicture->positions = {0.5f, 1, 0};
             e.devicePicture->getJack(0)->position = {0, 1, 0};
         },
         {jackEvent(0, 17, 0, 0)},
         [](Editor& e) {
             // Code 17 releases switch 2: its picture pedal and jack position go to 0 and the jack
             // is marked released, while the first pedal keeps its 0.5.
             return e.pedalPicture->positions == std::array<float, 3>{0.5f, 0, 0} &&
                    jack(e, 0).position[1] == 0 && jack(e, 0).released;
         }},
        {"sense", none, {jackEvent(0, 11, 0, 1)}, [](Editor& e) { return e.senseButton->getValue() == 1; }},
        {"debug values",
         none,
         {jackEvent(0, 18, 1, 300, 5, 2)},
         [](Editor& e) {
             // Value 300 is stored as is. The slot and byte 7 combine as 2 << 8 | 5 = 517.
             return jack(e, 1).debugValues == std::array<int, 2>{300, 2 << 8 | 5};
         }},
        {"transformer slot power",
         [](Editor& e) { e.showTransformer(true); },
         {jackEvent(0, 19, 1, 1, 2)},
         [](Editor& e) {
             QXC_Transformer& page = *e.transformerPage;
             // Code 19 with value 1 for slot 2 sets bit 0x80 in that transformer's flags and
             // requests its tab animation.
             return (page.record(2)->flags & 0x80) && page.tab(2)->startRequested;
         },
         kTransformerRequests},
        {"transformer slot 3 is refused",
         [](Editor& e) { e.showTransformer(true); },
         {jackEvent(0, 21, 1, 4, 3)},
         [](Editor& e) {
             QXC_Transformer& page = *e.transformerPage;
             // Slot 3 is refused, so every transformer record must still compare equal to a
             // default Transformation.
             for (int i = 0; i < QXC_Transformer::kInstances; ++i)
                 if (!(*page.record(i) == Transformation{}))
                     return false;
             return true;
         },
         kTransformerRequests},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor& e = fresh();
        // Redraw requests are cleared to the no-request value so the unplug case can see exactly
        // one redraw scheduled.
        qxuf.redrawCountdown = QX_NoRequest;
        c.before(e);
        for (const packetBuf& r : c.reports)
            send(r);
        EXPECT_TRUE(c.expect(e));
        EXPECT_EQ(sent(), c.commands);
    }
}

TEST_F(InputReports, GlobalChannelOnOlderFirmwareIsAValue)
{
    // On 2.7, with status byte 28 at mode 16, global channel 10 is shown as a value of 0.6 and
    // moves no pedal pose. The device picture also stores it as the global channel.
    Editor& e = fresh(kFirmware27);
    curDeviceStatus[28] = 16;
    send(jackEvent(0, 13, 0, 10));
    EXPECT_FLOAT_EQ(e.pedalPicture->values[0], 0.6f);
    EXPECT_EQ(e.pedalPicture->positions[0], 0) << "the value only";
    EXPECT_EQ(e.devicePicture->getGlobalChannel(), 10);
}

TEST_F(InputReports, GlobalChannelFillsTheRoutingPagesOutputChannel)
{
    Editor& e = fresh();
    e.showRouting(true);
    ASSERT_TRUE(e.routingPage->oldGlobalFields);
    // Each channel number reported by code 13 must appear as the same text in the routing page's
    // output channel field.
    for (const int channel : {1, 10, 16}) {
        SCOPED_TRACE(channel);
        send(jackEvent(0, 13, 0, static_cast<uint16_t>(channel)));
        EXPECT_EQ(std::string(e.routingPage->outputChannelEdit()->getText()), std::to_string(channel));
    }
}

TEST_F(InputReports, GlobalChannelReadsAlikeFromTheHeaderAModeChangeAndAJackSetting)
{
    // Global channel 10 in the low nibble of header byte 7, input channel 4 in the high one.
    ReportBuilder header(0x82);
    // Byte 11 = 0x39 puts 9 in the low nibble, read as global channel 10, and 3 in the high
    // nibble, read as input channel 4. Record mode 16 on set a is the mode whose readout shows the
    // global channel.
    header.u8(4, 11).u8(6, kFourInputType).u8(11, 0x39);
    PedalMem3 record;
    record.channel1 = record.channel2 = 1;
    record.mode1 = 16;
    record.mode2 = 1;
    const auto readoutA = [](const Editor& e) {
        char text[8] = "";
        e.pedalPicture->readoutText(0, text, sizeof text);
        return std::string(text);
    };
    for (const unsigned firmware : {kFirmware27, kFirmware28}) {
        SCOPED_TRACE(firmware);
        Editor& e = fresh(firmware);
        send(header.build());
        send(jackSettings(0, record, QX_ExpressionPedal));
        e.idle();
        EXPECT_EQ(readoutA(e), "10") << "after the mode change";

        // Set a's value is set to -1 so the next readout has to come from the next report alone.
        e.pedalPicture->setValue(0, -1, false);
        send(header.build());
        EXPECT_EQ(readoutA(e), "10") << "after the header";

        e.pedalPicture->setValue(0, -1, false);
        send(jackEvent(0, 13, 0, 10));
        EXPECT_EQ(readoutA(e), "10") << "after the global channel event";
    }
}

TEST_F(InputReports, TriplePedalLevelsSkipWhatIsNotANumber)
{
    Editor& e = fresh();
    e.midiEdits[4]->setCanSee(true);
    e.midiEdits[5]->setCanSee(true);
    // Report 0x81 with byte 2 = 7 carries three floats at bytes 4, 8 and 12. The first is NaN,
    // then 0.5, then 2.0. The checks expect 0.5 on the waveform and on set b's first edit's meter,
    // and 2.0 to show as 1.0 on the next meter.
    send(ReportBuilder(0x81)
             .u8(2, 7)
             .f32(4, std::numeric_limits<float>::quiet_NaN())
             .f32(8, 0.5f)
             .f32(12, 2.0f)
             .build());
    EXPECT_FLOAT_EQ(e.waveformValue, 0.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(e.midiEdits[4]->edit->KMMeterTimer::meterValue), 0.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(e.midiEdits[5]->edit->KMMeterTimer::meterValue), 1.0f);
}

// ---- Settings records ----

struct RecordCase
{
    const char* name;
    unsigned firmware;
    std::function<void(PedalMem3&)> fill;
    std::function<bool(Editor&)> expect;
};

TEST_F(InputReports, GeneralRecordTable)
{
    // From 2.5 channel 17 fills the edit. Before it, on 2.4, channel 9 shows as (9 - 1)/15 = 8/15.
    const RecordCase cases[] = {
        {"channel 17 reaches the maximum from 2.5", kFirmware28, [](PedalMem3& r) { r.channel1 = 17; },
         [](Editor& e) { return editValue(e.midiEdits[0]) == 1.0f; }},
        {"channel 9 over 15 before 2.5", 0x02040000, [](PedalMem3& r) { r.channel2 = 9; },
         [](Editor& e) { return std::fabs(editValue(e.midiEdits[6]) - 8 / 15.f) < 1e-6; }},
        {"numbers, minimum and maximum", kFirmware28,
         [](PedalMem3& r) {
             r.number1 = 127;
             r.min2 = 65535;
             r.max1 = 0;
         },
         [](Editor& e) {
             return editValue(e.midiEdits[1]) == 1 && editValue(e.midiEdits[4]) == 1 &&
                    editValue(e.midiEdits[3]) == 0;
         }},
        {"mode byte 0x3F loads mode 1", kFirmware28, [](PedalMem3& r) { r.mode1 = 0x3F; },
         [](Editor& e) { return e.pendingMode[0] == 1 && curDeviceStatus[28] == 1; }},
        {"modes pend for the idle pass", kFirmware28,
         [](PedalMem3& r) {
             r.mode1 = 12;
             // 0x88 keeps only its low six bits, giving mode 8. The mode is held in the pending
             // modes for the idle pass and written to status byte 29.
             r.mode2 = 0x88;  // low six bits: 8
         },
         [](Editor& e) {
             return e.pendingMode[0] == 12 && e.pendingMode[1] == 8 && curDeviceStatus[29] == 8 &&
                    e.linkButton->getValue() == 1 && e.plusMinusButtons[1]->getValue() == 1 &&
                    e.plusMinusButtons[0]->getValue() == 0;
         }},
        {"flags", kFirmware28, [](PedalMem3& r) { r.flags = 0x01 | 0x08 | 0x20 | 0x04; },
         [](Editor& e) {
             // Flags 0x01, 0x04, 0x08 and 0x20 together set set a's invert, set b's toggle and set
             // b's 127-only button. They also show the gesture switch states, turn on the curve
             // and clear the first latched pedal.
             return e.invertButtons[0]->getValue() == 1 && e.invertButtons[1]->getValue() == 0 &&
                    e.toggleButtons[1]->getValue() == 1 && e.toggleButtons[0]->getValue() == 0 &&
                    e.only127Buttons[1]->getValue() == 1 && e.gestureSwitches->showSwitchStates &&
                    e.curveEditor->curveOn && !e.pedalPicture->latched[0];
         }},
        {"hi-hat range and threshold", kFirmware28,
         [](PedalMem3& r) {
             r.hiHatLow = 512;
             r.hiHatHigh = 1023;
         },
         [](Editor& e) {
             return std::fabs(e.inputMeter->threshold - 512 / 1023.f) < 1e-6 &&
                    e.inputEdits[5]->edit->getValue() == 1.0f;
         }},
        {"firmware 2.8.1 labels", 0x02080100, [](PedalMem3&) {},
         [](Editor& e) {
             return std::string(e.inputEdits[4]->labelText) == "GAIN" &&
                    std::string(e.inputEdits[5]->labelText) == "TRAVEL" &&
                    std::string(e.inputEdits[6]->labelText) == "MIN";
         }},
        {"firmware 2.8 fields", kFirmware28,
         [](PedalMem3& r) {
             r.smooth = 65535;
             r.deadZone = 51;
             r.sensitivity = 255;
         },
         [](Editor& e) {
             // On 2.8 a smooth of 65535 fills its edit, a dead zone of 51 gives 51/255 = 0.2, and
             // a sensitivity of 255 gives 0. The smoothing switch is hidden.
             return std::string(e.inputEdits[6]->labelText) == "THRESH" &&
                    e.inputEdits[0]->edit->getValue() == 1 &&
                    std::fabs(e.inputEdits[2]->edit->getValue() - 0.2f) < 1e-6 &&
                    e.inputEdits[3]->edit->getValue() == 0 && !e.smoothingButton->getCanSee();
         }},
        {"before 2.8 smoothing is a switch", kFirmware27,
         [](PedalMem3& r) {
             r.flags = 0x08;
             r.smooth = 65535;
         },
         [](Editor& e) {
             // Before 2.8, flag 0x08 drives the smoothing switch. The smooth field is then left at
             // 0 despite holding 65535, the sixth label reads PEAK and the fifth input edit is
             // hidden.
             return e.smoothingButton->getValue() == 1 && e.inputEdits[0]->edit->getValue() == 0 &&
                    std::string(e.inputEdits[5]->labelText) == "PEAK" && !e.inputEdits[4]->getCanSee();
         }},
        {"key maps and the plug-in request", kFirmware28,
         [](PedalMem3& r) {
             r.setKeyMap(1, SingleKeyMap{0, 2, 30, 0});
             // Plug-in mode 0x03 is set before the record arrives, because the plug-in request,
             // the mode choice and the removal count all come from handling that record.
             pluginMode = 0x03;
         },
         [](Editor& e) {
             return e.keyboardIcons[1]->getKeyMap() == SingleKeyMap{0, 2, 30, 0} &&
                    e.pluginModeRequest == 1 && e.modeJustChosen[0] == 1 && qxuf.removeViewsRequest == 2;
         }},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        Editor& e = fresh(c.firmware);
        // Every pedal starts latched so the flags case can see the first one cleared. Both
        // channels start at 1 so only the fields a case fills differ from a plain record sent for
        // pedal type 0.
        e.pedalPicture->latched = {true, true, true};
        PedalMem3 record;
        record.channel1 = record.channel2 = 1;
        c.fill(record);
        send(jackSettings(0, record, 0));
        EXPECT_TRUE(c.expect(e));
    }
}

TEST_F(InputReports, FootswitchAndPianoRecordTable)
{
    struct Case
    {
        const char* name;
        int pedalType;
        std::function<void(PedalMem3&)> fill;
        std::function<bool(Editor&)> expect;
    };
    // Set C's channel, number, mode and flags go in its first four bytes, and bytes 6 and 7 are
    // filled with 0xFF.
    const auto setC = [](PedalMem3& r, uint8_t channel, uint8_t number, uint8_t mode, uint8_t flags) {
        uint8_t* c = r.set3Bytes();
        c[0] = channel;
        c[1] = number;
        c[2] = mode;
        c[3] = flags;
        c[6] = 0xFF;
        c[7] = 0xFF;
    };
    const Case cases[] = {
        {"three-button footswitch shows set C as set 3", QX_TripleFootswitch,
         [&](PedalMem3& r) {
             // Channel 5 is expected as 0.25 and number 127 as 1. Mode 22 goes to the pending
             // modes and status byte 44, and flags 0x11 turn on set 3's invert and toggle.
             setC(r, 5, 127, 22, 0x11);
             r.setKeyMap(5, SingleKeyMap{0, 1, 40, 0});
         },
         [](Editor& e) {
             return std::fabs(editValue(e.midiEdits[8]) - 0.25f) < 1e-6 && editValue(e.midiEdits[9]) == 1 &&
                    editValue(e.midiEdits[11]) == 1 && e.pendingMode[2] == 22 && curDeviceStatus[44] == 22 &&
                    e.invertButtons[2]->getValue() == 1 && e.toggleButtons[2]->getValue() == 1 &&
                    e.keyboardIcons[5]->getKeyMap().modifiers == 1 &&
                    e.keyboardIcons[5]->getKeyMap().key == 40;
         }},
        {"piano pedals permute the sets", QX_PianoPedals,
         [&](PedalMem3& r) {
             // For piano pedals, set a's menu takes the record's second mode (7), set b's takes
             // set C's (13), and set c's takes the first (9), which also goes into status byte 44.
             // Channels 2 and 3 show as 2/16 and 3/16 in the first and seventh edits.
             r.channel1 = 2;
             r.channel2 = 3;
             r.mode1 = 9;
             r.mode2 = 7;
             setC(r, 4, 0, 13, 0);
         },
         [](Editor& e) {
             return std::fabs(editValue(e.midiEdits[0]) - 2 / 16.f) < 1e-6 &&
                    std::fabs(editValue(e.midiEdits[6]) - 3 / 16.f) < 1e-6 &&
                    e.realtimeSwitches[0]->selected == 2 && e.pendingMode[0] == 7 && e.pendingMode[1] == 13 &&
                    e.pendingMode[2] == 9 && curDeviceStatus[44] == 9 &&
                    e.plusMinusButtons[0]->getValue() == 1 && e.linkButton->getValue() == 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor& e = fresh();
        PedalMem3 record;
        record.channel1 = record.channel2 = 1;
        c.fill(record);
        send(jackSettings(0, record, c.pedalType));
        EXPECT_TRUE(c.expect(e));
    }
}

}  // namespace
}  // namespace qxtest
