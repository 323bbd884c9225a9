/*
 * Tests a virtual device model behind the HID platform. The fixture plugs a model into the
 * platform's backend and rescans, sends through the same command and data senders the host uses,
 * and drains what the device queued, decoding it with the report context for the device's usage.
 * The tests cover the connect handshake, the full memory dump, commands and records that change
 * memory, pedal, monitor and controller events, test results, factory defaults and building
 * devices from an environment list.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "device/link/DeviceSends.h"
#include "device/link/HID_Manager.h"
#include "device/model/QX_Device_Properties.h"
#include "device/protocol/DeviceReports.h"
#include "device/virtual/QX_VirtualDevice.h"
#include "tests/device/VirtualPlatform.h"

namespace {

// Records a failure when the variant holds another type, and returns a static default value so the
// test goes on instead of throwing.
template <typename T> const T& as(const DeviceReport& d)
{
    EXPECT_TRUE(std::holds_alternative<T>(d)) << "variant index " << d.index();
    static const T empty{};
    return std::holds_alternative<T>(d) ? std::get<T>(d) : empty;
}

// Virtual devices on the HID platform; the host side sends through the command senders and reads
// what the devices answer as the HID thread would, then decodes it.
class VirtualDevice : public ::testing::Test
{
protected:
    std::shared_ptr<QX_VirtualDevice> plug(int type, int colour)
    {
        // The device is plugged into the backend and the platform rescans so it is listed; of
        // gives the model behind the HID device, so its memory can be read.
        auto hid = QX_VirtualDevice::create(type, colour);
        platform.backend->plug(hid);
        platform.rescan();
        return QX_VirtualDevice::of(*hid);
    }

    // Every report the device has queued, decoded for its model.
    std::vector<DeviceReport> replies(int device)
    {
        // The usage decides how the reports are decoded.
        const ReportContext context = reportContextForUsage(HID_Manager::getUsage(device));
        std::vector<DeviceReport> decoded;
        packetBuf buffer;
        // A zero timeout reads only what is already queued, and the loop stops at the first read
        // that returns no bytes.
        while (HID_Platform::Get()->rawhid_recv(device, buffer.data, packetBuf::kSize, 0) > 0) {
            decoded.push_back(decodeDeviceReport(buffer, context));
            // The buffer is cleared so a shorter report does not keep bytes from the one before.
            buffer = packetBuf{};
        }
        return decoded;
    }

    void command(unsigned char cmd, float value, int index = 0, unsigned char sub = 0, int device = 0)
    {
        sendToVORC(cmd, value, device, index, true, sub);
    }

    VirtualPlatform platform;
};

TEST_F(VirtualDevice, ConnectAnswersWithItsSummaryAndTheShownJack)
{
    const auto device = plug(2, 0);  // QXIO, red
    command(QX_CmdConnect, midiValue(1), 2 + 3);
    const auto got = replies(0);
    // The current device answers with three reports: its summary, the setting of the shown jack
    // and the SysEx texts.
    ASSERT_EQ(got.size(), 3u);
    const auto& summary = as<DeviceSummaryReport>(got[0]);
    EXPECT_EQ(summary.header.type(), 2);
    EXPECT_EQ(summary.header.colour(), 0);
    EXPECT_TRUE(summary.header.hasRouting());
    EXPECT_EQ(summary.version, getVersionInfoFromUsage(0x203));
    EXPECT_EQ(summary.inputs, 3);
    // All three inputs are plugged, so bits 0 to 2 are set.
    EXPECT_EQ(summary.pluggedMask, 0x07);
    EXPECT_EQ(as<JackSettingReport>(got[1]).input, 2);
    EXPECT_TRUE(as<JackSettingReport>(got[1]).plugged);
    EXPECT_TRUE(std::holds_alternative<SysExTextsReport>(got[2]));
    EXPECT_TRUE(device->memory().hostControl);
    EXPECT_EQ(device->memory().header.currentJack, 2);

    // A device that is not the current one only says who it is.
    command(QX_CmdConnect, midiValue(1), 1);
    const auto other = replies(0);
    ASSERT_EQ(other.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<DeviceSummaryReport>(other[0]));

    command(QX_CmdSynchronise, 0.0f);
    const auto sync = replies(0);
    ASSERT_EQ(sync.size(), 1u);
    // Type 2 with colour 0 gives 0x02.
    EXPECT_EQ(as<DeviceHeaderReport>(sync[0]).header.typeAndColor, 0x02);

    // Disconnecting ends host control and draws no reply.
    command(QX_CmdDisconnect, 1.0f);
    EXPECT_TRUE(replies(0).empty());
    EXPECT_FALSE(device->memory().hostControl);
}

TEST_F(VirtualDevice, CaptureSendsTheWholeMemoryInOrder)
{
    const struct
    {
        int type, inputs;
        bool routing;
    } models[] = {{1, 4, false}, {2, 3, true}, {0, 1, false}, {10, 4, true}};
    for (const auto& model : models) {
        SCOPED_TRACE(model.type);
        // Each model gets a fresh platform, so it is always device 0.
        VirtualPlatform fresh;
        auto hid = QX_VirtualDevice::create(model.type, 1);
        fresh.backend->plug(hid);
        fresh.rescan();
        const auto device = QX_VirtualDevice::of(*hid);
        command(QX_CmdSendMemory, 0.0f);
        const auto got = replies(0);
        // One header, then per input a head and four rows, plus a routing block where the model
        // has routing: 21 reports for type 1 and 17 for type 2.
        ASSERT_EQ(got.size(), 1u + 5u * static_cast<unsigned>(model.inputs) + (model.routing ? 1u : 0u));
        EXPECT_EQ(as<DeviceHeaderReport>(got[0]).header.type(), model.type);
        std::size_t at = 1;
        for (int i = 0; i < model.inputs; ++i) {
            EXPECT_EQ(as<InputHeadReport>(got[at++]).input, i);
            for (int row = 0; row < 4; ++row) {
                const auto& mode = as<ModeRecordReport>(got[at++]);
                EXPECT_EQ(mode.input, i);
                EXPECT_EQ(mode.row, row);
                EXPECT_EQ(mode.record, device->memory().inputs[i].rows[row]);
            }
        }
        if (model.routing) {
            EXPECT_EQ(as<RoutingBlockReport>(got[at]).routing, defaultRouting(model.type));
        }
    }
}

TEST_F(VirtualDevice, CommandsChangeItsMemory)
{
    const auto device = plug(3, 2);  // QXQ2, four inputs
    using Memory = QX_VirtualDevice::Memory;
    const struct
    {
        const char* what;
        unsigned char cmd;
        float value;
        int index;
        unsigned char sub;
        bool (*holds)(const Memory&);
    } cases[] = {
        {"channel of set 2", QX_CmdChannel, channelValue(9), 1, 1,
         [](const Memory& m) { return m.inputs[1].rows[0].channel2 == 10; }},
        {"invert of set 1", QX_CmdInvert, 1.0f, 0, 0,
         [](const Memory& m) { return m.inputs[0].rows[0].flags == 0x01; }},
        {"toggle of set 2", QX_CmdToggleSet2, 1.0f, 0, 0,
         [](const Memory& m) { return m.inputs[0].rows[0].flags == 0x21; }},
        {"a three-button footswitch on input 2", QX_CmdPedalType, midiValue(QX_TripleFootswitch), 2, 0,
         [](const Memory& m) { return m.inputs[2].head.pedalType == QX_TripleFootswitch; }},
        {"only 127 of set 3", QX_CmdOnly127, 1.0f, 2, 2,
         [](const Memory& m) {
             return m.inputs[2].rows[3].set3Bytes()[3] == 0x04 && m.inputs[2].rows[3].flags == 0;
         }},
        {"channel of set 3", QX_CmdChannel, channelValue(15), 2, 2,
         [](const Memory& m) { return m.inputs[2].rows[3].set3Bytes()[0] == 16; }},
        {"mode of set 1", QX_CmdMode, midiValue(9), 3, 0,
         [](const Memory& m) { return m.inputs[3].rows[0].mode1 == 9; }},
        {"MIN of set 1", QX_CmdMin, 0.5f, 0, 0,
         [](const Memory& m) { return m.inputs[0].rows[0].min1 == 32768; }},
        {"MAX of set 2", QX_CmdMaxSet2, 0.25f, 0, 0,
         [](const Memory& m) { return m.inputs[0].rows[0].max2 == 16384; }},
        {"curve point 3", QX_CmdCurvePoint3, 0.5f, 1, 0,
         [](const Memory& m) { return m.inputs[1].rows[0].curve[2] == 32768; }},
        {"sensitivity", QX_CmdSensitivity, 0.25f, 0, 0,
         [](const Memory& m) { return m.inputs[0].rows[0].sensitivity == 191; }},
        {"polarity", QX_CmdPolarity, wordValue(2), 1, 0,
         [](const Memory& m) { return m.inputs[1].head.polarity == 2; }},
        {"swap buttons", QX_CmdSwapButtons, 1.0f, 1, 0,
         [](const Memory& m) { return m.inputs[1].head.options == JackHead::SwapButtons; }},
        {"routing of row 1", QX_CmdRouting, midiValue(3), 1, 0,
         [](const Memory& m) { return (m.routing.usbMask & 0x02) && (m.routing.dinMask & 0x02); }},
        {"routing of row 0 to DIN only", QX_CmdRouting, midiValue(2), 0, 0,
         [](const Memory& m) { return !(m.routing.usbMask & 0x01) && (m.routing.dinMask & 0x01); }},
        {"control change filtered on port 2", QX_CmdMessageFilter, 1.0f, 2, QX_FilterControlChange,
         [](const Memory& m) { return m.filters[2] == 1 << 10; }},
        {"colour", QX_CmdColour, wordValue(5), 0, 0,
         [](const Memory& m) { return m.header.colour() == 5 && m.header.type() == 3; }},
        {"loop", QX_CmdLoop, 8.0f, 0, 0,
         [](const Memory& m) { return (m.header.flags & ExpDevMem::Loop) != 0; }},
        {"keyboard off", QX_CmdKeyboardOff, 128.0f, 0, 0,
         [](const Memory& m) { return (m.header.flags & ExpDevMem::KeyboardOff) != 0; }},
        {"send to transformer of input 5", QX_CmdSendToTransformer, 1.0f, 5, 0,
         [](const Memory& m) { return m.header.sendToTransformer == 0x20; }},
        {"global channel", QX_CmdGlobalChannel, 1.0f, 0, 0,
         [](const Memory& m) { return m.header.channelSettings == 0x0F; }},
        {"monitor on", QX_CmdMonitor, 1.0f, 0, 0, [](const Memory& m) { return m.monitoring; }},
        {"an input the model lacks changes nothing", QX_CmdMode, midiValue(20), 4, 0,
         [](const Memory& m) { return m.inputs[3].rows[0].mode1 == 9; }},
        {"the pedal type picks the record that commands change", QX_CmdPedalType, midiValue(QX_HiHatPedal), 0,
         0, [](const Memory& m) { return m.inputs[0].head.pedalType == QX_HiHatPedal; }},
        {"hi-hat threshold", QX_CmdHiHatLow, 0.5f, 0, 0,
         [](const Memory& m) { return m.inputs[0].rows[2].hiHatLow == 512; }},
    };
    // The cases run in order on one device, so later ones see earlier state: toggle expects 0x21
    // because invert already set 0x01, and the input-4 case expects the 9 left by the input-3
    // case.
    for (const auto& c : cases) {
        command(c.cmd, c.value, c.index, c.sub);
        EXPECT_TRUE(c.holds(device->memory())) << c.what;
    }

    SingleKeyMap key{0, SingleKeyMap::LeftCmd, 0x1E, 0};
    // The key map goes into slot 4 of input 1's first record.
    sendKeyMap(0, 1, 4, key);
    EXPECT_EQ(device->memory().inputs[1].rows[0].keyMap(4), key);
    // The page value starts at 0 until a page command arrives.
    EXPECT_FLOAT_EQ(device->lastValue(QX_CmdPage), 0.0f);
    command(QX_CmdPage, 3.0f);
    EXPECT_FLOAT_EQ(device->lastValue(QX_CmdPage), 3.0f);
    command(QX_CmdReboot, 0.0f);
    EXPECT_TRUE(device->memory().rebootRequested);
}

TEST_F(VirtualDevice, RecordReportsLandInItsMemoryAndComeBack)
{
    const auto device = plug(8, 4);  // QXIOB4, white
    PedalMem3 record;
    record.channel1 = 7;
    record.number1 = 99;
    packetBuf mode = buildModeRecordReport(1, 2, record);
    // Each record is sent with its own length and timeout.
    sendDataToDevice(0, mode.data, 52, kRecordTimeout);
    const unsigned char text[3] = {0x43, 0x10, 0x4C};
    packetBuf sysex = buildSysExTextReport(1, 2, text, 3);
    sendDataToDevice(0, sysex.data, 64, kCommandTimeout);
    QXIO_ROUTING routing = defaultRouting(8);
    routing.settings[5] = 0x55;
    routing.transformations[1].flags = 0x80;
    packetBuf block = buildRoutingReport(routing);
    sendDataToDevice(0, block.data, 56, kRecordTimeout);
    const JackHead head{0, 0, QX_HiHatPedal, 0, 1, 2, 0, 0};
    packetBuf headReport = buildInputHeadReport(1, head);
    sendDataToDevice(0, headReport.data, 12, kRecordTimeout);
    ExpDevMem settings;
    settings.sendToTransformer = 0x03;
    settings.channelSettings = 0x21;
    packetBuf settingsReport = buildHeaderSettingsReport(settings);
    sendDataToDevice(0, settingsReport.data, 6, kRecordTimeout);
    // Records change memory but draw no reply.
    EXPECT_TRUE(replies(0).empty());

    const auto memory = device->memory();
    EXPECT_EQ(memory.inputs[1].rows[2], record);
    EXPECT_EQ(memory.inputs[1].head, head);
    EXPECT_EQ(memory.routing, routing);
    EXPECT_EQ(memory.header.sendToTransformer, 0x03);
    EXPECT_EQ(memory.header.channelSettings, 0x21);

    Transformation slots[3];
    slots[2].value1 = 0x40;
    packetBuf transformers = buildTransformersReport(slots);
    sendDataToDevice(0, transformers.data, 28, kRecordTimeout);
    // A routing-state request answers with the routing state, then the transformer state.
    command(QX_CmdRoutingState, 0.0f);
    const auto state = replies(0);
    ASSERT_EQ(state.size(), 2u);
    EXPECT_EQ(as<RoutingStateReport>(state[0]).sendToTransformer, 0x03);
    EXPECT_EQ(as<TransformerStateReport>(state[1]).slots[2], slots[2]);

    // Jack 1 now carries a hi-hat, served by record 2, and its SysEx text.
    command(QX_CmdSelectJack, midiValue(1), 1);
    const auto jack = replies(0);
    ASSERT_EQ(jack.size(), 2u);
    EXPECT_EQ(as<JackSettingReport>(jack[0]).record, record);
    const auto& texts = as<SysExTextsReport>(jack[1]);
    EXPECT_EQ(texts.slots[2].length, 3);
    EXPECT_EQ(texts.slots[2].data[2], 0x4C);
    EXPECT_EQ(texts.slots[0].length, 0);

    // The transformers report replaced the routing's transformations, so the block now has the new
    // slots.
    std::copy(std::begin(slots), std::end(slots), routing.transformations);
    command(QX_CmdRoutingBlock, 0.0f);
    const auto requested = replies(0);
    ASSERT_EQ(requested.size(), 1u);
    EXPECT_EQ(as<RoutingBlockReport>(requested[0]).routing, routing);
}

TEST_F(VirtualDevice, PedalsMoveAndTheMonitorSeesThem)
{
    const auto device = plug(1, 0);  // QXQ
    // Without monitoring, a move gives one position report on set 0.
    device->movePedal(2, 100);
    auto got = replies(0);
    ASSERT_EQ(got.size(), 1u);
    const auto& position = as<PositionReport>(got[0]);
    ASSERT_EQ(position.count, 1);
    EXPECT_EQ(position.events[0].input, 2);
    EXPECT_EQ(position.events[0].set, 0);
    EXPECT_TRUE(position.events[0].isInput);
    EXPECT_EQ(position.events[0].event.value, 100);

    command(QX_CmdMonitor, 1.0f);
    // With monitoring on, the move on set 1 also gives a control-change monitor event whose number
    // is the record's number2.
    device->movePedal(1, 64, 1);
    got = replies(0);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(as<PositionReport>(got[0]).events[0].set, 1);
    const auto& monitor = as<MonitorReport>(got[1]);
    ASSERT_EQ(monitor.count, 1);
    EXPECT_EQ(monitor.events[0].type, 0xB0);
    EXPECT_EQ(monitor.events[0].source(), 1);
    EXPECT_EQ(monitor.events[0].value1, device->memory().inputs[1].rows[0].number2);
    EXPECT_EQ(monitor.events[0].value2, 64);

    command(QX_CmdMonitor, 0.0f);
    device->movePedal(0, 5, 2);
    got = replies(0);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(as<PositionReport>(got[0]).events[0].set, 2);

    // Calibrating widens the range and reports it.
    command(QX_CmdCalHigh, 0.0f, 0);
    command(QX_CmdCalibrate, 1.0f, 0);
    device->movePedal(0, 127);
    got = replies(0);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(as<JackEventReport>(got[2]).kind, QX_JackCalHigh);
    EXPECT_EQ(as<JackEventReport>(got[2]).value, 1023);
}

TEST_F(VirtualDevice, ControllersPlugUnplugAndSwitch)
{
    const auto device = plug(4, 3);  // QX2, one input
    device->plugController(0, QX_Footswitch);
    device->pressSwitch(0, 1, true);
    device->unplugController(0);
    // Input 1 does not exist on this model, so plugging into it reports nothing.
    device->plugController(1, QX_Ribbon);  // no such input
    const auto got = replies(0);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(as<JackEventReport>(got[0]).kind, QX_JackActivity);
    EXPECT_EQ(as<JackEventReport>(got[0]).value, 1);
    EXPECT_EQ(as<JackEventReport>(got[1]).kind, QX_JackDetected);
    EXPECT_EQ(as<JackEventReport>(got[1]).value, QX_Footswitch);
    EXPECT_EQ(as<JackEventReport>(got[2]).kind, QX_JackSwitch2);
    EXPECT_EQ(as<JackEventReport>(got[2]).value, 1);
    EXPECT_EQ(as<JackEventReport>(got[3]).kind, QX_JackActivity);
    EXPECT_EQ(as<JackEventReport>(got[3]).value, 0);
    // Unplugging clears the plugged mask but keeps the detected pedal type.
    EXPECT_EQ(device->memory().pluggedMask, 0);
    EXPECT_EQ(device->memory().inputs[0].head.pedalType, QX_Footswitch);
}

TEST_F(VirtualDevice, AControllerInPlaceBeforeTheHostLooksIsOnlyReportedByItsJackSetting)
{
    const auto device = plug(1, 0);  // QXQ, four inputs
    device->unplugController(2);
    replies(0);
    // setController changes memory silently; the change shows only in the reply to a jack
    // selection.
    device->setController(2, QX_PianoPedals);
    device->setController(4, QX_Ribbon);  // no such input
    EXPECT_TRUE(replies(0).empty());

    command(QX_CmdSelectJack, midiValue(2), 2);
    const auto got = replies(0);
    ASSERT_FALSE(got.empty());
    const auto& setting = as<JackSettingReport>(got[0]);
    EXPECT_EQ(setting.input, 2);
    EXPECT_EQ(setting.head.pedalType, QX_PianoPedals);
    EXPECT_TRUE(setting.plugged);
}

TEST_F(VirtualDevice, TestResultsAndFactoryReset)
{
    const auto device = plug(0, 0);
    command(QX_CmdTestResults, 0.0f);
    const auto results = replies(0);
    ASSERT_EQ(results.size(), static_cast<std::size_t>(QX_VirtualDevice::kTestResults));
    EXPECT_EQ(as<TestResultReport>(results[0]).result.nameText(), "Supply voltage");
    EXPECT_EQ(as<TestResultReport>(results[0]).result.decimals, 3);

    command(QX_CmdMode, midiValue(30), 0);
    // The factory reset on input 0 puts its mode back to the first mode and answers with one jack
    // setting.
    command(QX_CmdFactoryReset, 1.0f, 0);
    const auto reset = replies(0);
    ASSERT_EQ(reset.size(), 1u);
    EXPECT_EQ(as<JackSettingReport>(reset[0]).record.mode1, QX_FirstPedalMode);
}

TEST_F(VirtualDevice, EveryModelStartsAsFromTheFactory)
{
    // Every model starts with a transpose value of 60 and no key maps.
    constexpr std::uint8_t kNoTranspose = 60;
    for (int type = 0; type < kNumDeviceTypes; ++type) {
        SCOPED_TRACE(type);
        const QX_VirtualDevice::Memory m = QX_VirtualDevice(type, 0).memory();
        EXPECT_EQ(m.header.gtValue, kNoTranspose);
        for (int input = 0; input < deviceProps.getNumInputs(type); ++input) {
            for (int row = 0; row < QX_Jack3::kRows; ++row) {
                // Slots 4 and 5 belong to the three-button footswitch's record only.
                const bool sixSlots = row == modeRowForPedalType(QX_TripleFootswitch);
                // Rows have four key slots, except the three-button footswitch's row, which has
                // kKeySlots.
                for (int slot = 0; slot < (sixSlots ? PedalMem3::kKeySlots : 4); ++slot) {
                    const SingleKeyMap key = m.inputs[input].rows[row].keyMap(slot);
                    EXPECT_EQ(key.modifiers, 0) << "input " << input << " row " << row << " slot " << slot;
                    EXPECT_EQ(key.key, 0) << "input " << input << " row " << row << " slot " << slot;
                }
            }
        }
    }
}

TEST_F(VirtualDevice, TheEnvironmentListCreatesModelsAndColours)
{
    QX_VirtualDevice::installFactory();
    // Of the seven entries, four become devices: the empty one, the unknown model and the unknown
    // colour are dropped, a lowercase colour is accepted and an entry without a colour gets colour
    // 0.
    setenv("QX_VIRTUAL_DEVICES", "QXIO:RED,QX:blue,,QXQBR2:GREY,NOPE:RED,QX2:PINK,QXB", 1);
    auto backend = HidBackend::fromEnvironment();
    unsetenv("QX_VIRTUAL_DEVICES");
    // The factory is cleared so later backends create no virtual models.
    VirtualHidBackend::setDeviceFactory(nullptr);
    auto* list = dynamic_cast<VirtualHidBackend*>(backend.get());
    ASSERT_NE(list, nullptr);
    const auto devices = list->devices();
    const struct
    {
        int type, colour;
        uint16_t usage, productID;
    } want[] = {{2, 0, 0x203, 0x0470}, {0, 1, 0x201, 0x0471}, {12, 6, 0x20D, 0x0486}, {7, 0, 0x208, 0x0470}};
    ASSERT_EQ(devices.size(), std::size(want));
    for (std::size_t i = 0; i < devices.size(); ++i) {
        const auto model = QX_VirtualDevice::of(*devices[i]);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->type(), want[i].type);
        EXPECT_EQ(model->colour(), want[i].colour);
        EXPECT_EQ(devices[i]->info().usage, want[i].usage);
        EXPECT_EQ(devices[i]->info().productID, want[i].productID);
    }

    // The platform lists them and they answer.
    HID_Platform::Get()->reset(std::move(backend));
    // The match lists let the platform list the virtual devices, so all four appear.
    HID_Platform::Get()->setMatchLists(0xFFAB, PIDArray, kPIDCount, UIDArray, kUIDCount);
    platform.rescan();
    ASSERT_EQ(qxuf.numDevices, 4);
    // A connect sent to every device with index 1 draws only the summary from each.
    sendToVORC(QX_CmdConnect, midiValue(1), kAllDevices, 1, true, 0);
    for (int i = 0; i < 4; ++i) {
        const auto got = replies(i);
        ASSERT_EQ(got.size(), 1u) << i;
        EXPECT_EQ(as<DeviceSummaryReport>(got[0]).header.type(), want[i].type);
        EXPECT_EQ(HID_Manager::getDevColor(i), want[i].colour);
    }
    // Type 13 and colour 7 are both refused, and create returns null.
    EXPECT_EQ(QX_VirtualDevice::create(13, 0), nullptr);
    EXPECT_EQ(QX_VirtualDevice::create(0, 7), nullptr);
}

}  // namespace
