// Device headers, firmware versions and the jack the user picks, against two virtual devices:
// what the window shows, what is sent back, and which input becomes current.

#include "device/connection/DeviceConnection.h"
#include "device/connection/SysExRestore.h"
#include "device/firmware/FirmwareVersions.h"
#include "device/model/HostLinks.h"
#include "device/model/QX_Device_Properties.h"
#include "device/model/SharedState.h"
#include "device/protocol/DeviceCommands.h"
#include "device/snapshots/SnapshotPaths.h"
#include "device/virtual/QX_VirtualDevice.h"
#include "editor/PageBar.h"
#include "kit/ControlTag.h"
#include "panels/monitor/KM_MIDI_Monitor.h"
#include "panels/monitor/MIDIActivity.h"
#include "panels/snapshots/PresetList.h"
#include "panels/snapshots/PresetManager.h"
#include "panels/transformer/QXC_Transformer.h"
#include "tests/editor/EditorFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/midi/FakeMidiBackend.h"
#include "views/ExpSelector.h"
#include "views/ExpressionDevice.h"
#include "views/ExpressionJack.h"
#include "widgets/KMTextButton.h"
#include "widgets/svg/KMOpenTileSelector.h"
#include "widgets/svg/KMSVG_ButtonAndText.h"
#include "widgets/svg/KMSVG_MutliValueSwitch.h"

#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace qxtest {
namespace {

// These are the type codes passed to QX_VirtualDevice::create. Device 0 gets type 3 and device 1
// gets type 2.
constexpr int kFourInputType = 3;
constexpr int kThreeInputType = 2;

// The header bytes go at offsets 4 to 11 in ExpDevMem field order. Header byte n therefore sits at
// offset 4 + n: "byte 1" is currentJack at offset 5, "byte 4" is gtValue at offset 8 and "byte 6"
// is sendToTransformer at offset 10.
packetBuf headerReport(const ExpDevMem& h)
{
    return ReportBuilder(0x82)
        .u8(4, h.format)
        .u8(5, h.currentJack)
        .u8(6, h.typeAndColor)
        .u8(7, h.flags)
        .u8(8, h.gtValue)
        .u8(9, h.inputMask)
        .u8(10, h.sendToTransformer)
        .u8(11, h.channelSettings)
        .build();
}

// byte4 fills gtValue and byte6 fills sendToTransformer. inputMask and channelSettings keep
// whatever ExpDevMem's default gives them. Each value is narrowed to uint8_t, so 200 passes
// through unchanged.
ExpDevMem header(int format, int jack, int typeAndColor, int flags = 0, int byte4 = 0, int byte6 = 0)
{
    ExpDevMem h;
    h.format = static_cast<uint8_t>(format);
    h.currentJack = static_cast<uint8_t>(jack);
    h.typeAndColor = static_cast<uint8_t>(typeAndColor);
    h.flags = static_cast<uint8_t>(flags);
    h.gtValue = static_cast<uint8_t>(byte4);
    h.sendToTransformer = static_cast<uint8_t>(byte6);
    return h;
}

packetBuf versionReport(int major, int minor, int revision, int build)
{
    return ReportBuilder(0xFD)
        .u8(4, static_cast<uint8_t>(major))
        .u8(5, static_cast<uint8_t>(minor))
        .u8(6, static_cast<uint8_t>(revision))
        .u8(7, static_cast<uint8_t>(build))
        .build();
}

// This fixture uses two devices, a four-input one (colour 0) and a three-input one (colour 4),
// behind a fake MIDI backend. Every test starts from reopen, so device 0, jack 0 and following are
// current and nothing is queued.
class DeviceMemory : public EditorFixture
{
protected:
    DeviceMemory()
    {
        // The backend is installed before the editor opens and removed only after the editor is
        // destroyed.
        setMidiBackend(&midi);
        add(kFourInputType, 0);
        add(kThreeInputType, 4);
        platform.rescan();
        reopen();
    }
    // The global editor pointer is cleared first because ChoosingTheSecondDeviceShowsItsHeader
    // sets it to this fixture's editor. It must not outlive the editor.reset below.
    ~DeviceMemory() override
    {
        ::editor = nullptr;
        editor.reset();
        setMidiBackend(nullptr);
    }
    void add(int type, int colour)
    {
        devices.push_back(QX_VirtualDevice::create(type, colour));
        platform.backend->plug(devices.back());
    }
    // Opens the editor, then resets every shared field the tests read. The drain comes after the
    // one-second wait on the fixture's clock, so anything sent while opening or during that second
    // is discarded.
    Editor& reopen()
    {
        Editor& e = openEditor();
        qxuf.devicesToSync = QX_NoRequest;
        qxuf.curDevice = 0;
        qxuf.curJack = 0;
        qxuf.follow = true;
        qxuf.firmwareIssue = QX_FirmwareIssueNone;
        qxuf.pageRequest = QX_NoRequest;
        clock.sleepMs(1000);
        drain();
        return e;
    }
    void drain()
    {
        for (auto& d : devices)
            d->takeOutputReports();
    }
    // One HID read pass and one idle pass of the editor.
    void pass()
    {
        // The HID read comes first, so the idle pass sees the reports it just read.
        HID_Platform::Get()->getDeviceHIDData();
        editor->idle();
    }

    FakeMidiBackend midi;
    std::vector<std::shared_ptr<VirtualHidDevice>> devices;
};

// Each case feeds one header from device 0, the current device. It then checks the current jack,
// the stored and shown header, which controls are enabled, the selector entry and the firmware
// page request. It also checks that followJack is used up and that nothing is sent back.
TEST_F(DeviceMemory, CurrentDevicesHeaderTable)
{
    struct Case
    {
        const char* name;
        std::function<void(Editor&)> before;
        ExpDevMem received;
        int curJack;
        // In the old layout, byte 4's value 0x02 turns up as 0x20 in the colour byte: 0x03 becomes
        // 0x23, and gtValue is cleared to 0. From layout 6 on, both bytes are kept as received.
        int shownTypeAndColor;
        int shownByte4;
        bool polarity;
        bool transformer;
        bool activity;
    };
    const auto none = [](Editor&) {};
    const Case cases[] = {
        {"old layout moves its colour", none, header(5, 1, 0x03, 0x10, 0x02), 1, 0x23, 0, true, false, true},
        {"colour byte of a newer layout stays", none, header(6, 1, 0x03, 0, 0x02), 1, 0x03, 2, false, false,
         true},
        {"oldest layouts offer polarity by byte 6", none, header(4, 0, 0x03, 0, 0, 1), 0, 0x03, 0, true,
         false, true},
        {"current layout, newer board", none, header(11, 2, 0x52), 2, 0x52, 0, true, true, true},
        {"first boards offer polarity by flag only", none, header(11, 2, 0x01), 2, 0x01, 0, false, false,
         false},
        {"automatic switch's input wins over byte 1", [](Editor& e) { e.followJack = 2; },
         header(11, 0, 0x03), 2, 0x03, 0, true, true, true},
        {"one-input device resets input 3", [](Editor&) { qxuf.curJack = 3; }, header(11, 3, 0x00), 0, 0x00,
         0, false, false, false},
        {"followed input beyond a one-input board", [](Editor& e) { e.followJack = 3; }, header(11, 0, 0x04),
         0, 0x04, 0, true, true, true},
        {"byte 1 beyond three jacks", none, header(11, 200, 0x02), 0, 0x02, 0, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor& e = reopen();
        // followJack and curJack are set after reopen, because reopen resets curJack.
        c.before(e);
        e.processBuf(0, headerReport(c.received));
        EXPECT_EQ(qxuf.curJack, c.curJack);
        EXPECT_EQ(curDevMem.typeAndColor, c.shownTypeAndColor);
        EXPECT_EQ(curDevMem.gtValue, c.shownByte4);
        const ExpDevMem shown = e.devicePicture->getType();
        EXPECT_EQ(shown.typeAndColor, c.shownTypeAndColor);
        EXPECT_EQ(shown.currentJack, c.curJack);
        EXPECT_EQ(qxuf.deviceTypeChanged, 1);
        EXPECT_EQ(e.polaritySwitch->isEnabled(), c.polarity);
        EXPECT_EQ(e.pageBar->isButtonEnabled(makeTag("trns")), c.transformer);
        EXPECT_EQ(e.midiActivity->getCanSee(), c.activity);
        // Any header from the current device leaves followJack at -1, whether or not it was used.
        EXPECT_EQ(e.followJack, -1);
        EXPECT_EQ(e.deviceSelector->getDevice(0).typeAndColor, c.shownTypeAndColor);
        EXPECT_EQ(qxuf.firmwareIssue, QX_FirmwareIssueClose);
        EXPECT_TRUE(commandsOf(*devices[0]).empty());
    }
}

// Each case sets the firmware version directly, then installs fresh monitor and transformer pages
// before the header arrives. A rebuilt transformer page adds two requests after the case's own
// commands.
TEST_F(DeviceMemory, PagesFollowTheHeaderAndTheFirmware)
{
    struct Case
    {
        const char* name;
        versionInfo firmware;
        ExpDevMem received;
        std::vector<Sent> sent;
        int pageRequest;
        bool rebuilt;
    };
    const Case cases[] = {
        {"monitor stream restarts on 2.7",
         makeVerInfo(0x02070000),
         header(11, 0, 0x03),
         {{110, 0, 127}},
         -1,
         true},
        {"monitor page closes before 2.7", makeVerInfo(0x02060000), header(11, 0, 0x03), {}, 0, true},
        {"first boards leave both pages",
         makeVerInfo(0x02070000),
         header(11, 0, 0x01),
         {{110, 0, 127}},
         0,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor& e = reopen();
        ver = c.firmware;
        auto* monitor = new KM_MIDI_Monitor(CRect(0, 0, 10, 10), 1, &e, nullptr, nullptr, nullptr);
        auto* transformer = new QXC_Transformer(CRect(0, 0, 10, 10), 1, &e, nullptr, nullptr);
        e.monitorPage = monitor;
        e.transformerPage = transformer;
        // remember keeps the page alive when the frame releases it in removeView, so the later
        // forget is balanced.
        transformer->remember();
        e.getFrame()->addView(transformer);
        // This clears reports queued while the pages were built, so only the header's effect is
        // compared.
        devices[0]->takeOutputReports();
        e.processBuf(0, headerReport(c.received));
        // A rebuilt transformer page asks for the transformer state again.
        std::vector<Sent> expected = c.sent;
        // These two commands are appended after the case's own, in this order.
        if (c.rebuilt)
            expected.insert(expected.end(), {{105, 0, 127}, {97, 0, 127}});
        EXPECT_EQ(commandsOf(*devices[0]), expected);
        EXPECT_EQ(qxuf.pageRequest, c.pageRequest);
        e.getFrame()->removeView(transformer);
        e.monitorPage = nullptr;
        e.transformerPage = nullptr;
        monitor->forget();
        transformer->forget();
    }
}

// The header comes first, so the version rules see the board and layout. The menu request fields
// are cleared before the version report, so their values afterwards come from that report. Pedal
// kinds need 2.8.2 or later, a board other than 0x01 and layout 11. No update is offered only for
// 2.9.4.3.
TEST_F(DeviceMemory, FirmwareVersionTable)
{
    struct Case
    {
        const char* name;
        ExpDevMem current;
        unsigned version;
        const char* caption;
        bool routing;
        bool snapshots;
        bool pedalKinds;
        int firmwareIssue;
        bool updateAvailable;
    };
    // This is layout 11 with type and colour 0x02, used by every case that is not about the board
    // or layout.
    const ExpDevMem newBoard = header(11, 0, 0x02);
    const Case cases[] = {
        {"2.3 asks for the firmware page", newBoard, 0x02030000, "Firmware 2.3.0.0", false, false, false, 1,
         true},
        {"2.4 has routing", newBoard, 0x02040000, "Firmware 2.4.0.0", true, false, false, -1, true},
        {"2.7 has snapshots", newBoard, 0x02070105, "Firmware 2.7.1.5", true, true, false, -1, true},
        {"2.8.1 has no pedal kinds", newBoard, 0x02080109, "Firmware 2.8.1.9", true, true, false, -1, true},
        {"2.8.2 has pedal kinds", newBoard, 0x02080200, "Firmware 2.8.2.0", true, true, true, -1, true},
        {"not on a first board", header(11, 0, 0x01), 0x02080200, "Firmware 2.8.2.0", true, true, false, -1,
         true},
        {"not before the routing layout", header(10, 0, 0x02), 0x02080200, "Firmware 2.8.2.0", true, true,
         false, -1, true},
        {"newest known firmware", newBoard, 0x02090403, "Firmware 2.9.4.3", true, true, true, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor& e = reopen();
        e.processBuf(0, headerReport(c.current));
        e.modeMenuRequest = {-1, -1, -1};
        e.modeMenuFlag = 0;
        // The packed version is split into one byte per part: 0x02080109 becomes 2, 8, 1, 9.
        e.processBuf(0, versionReport(c.version >> 24, (c.version >> 16) & 0xFF, (c.version >> 8) & 0xFF,
                                      c.version & 0xFF));
        EXPECT_STREQ(e.versionButton->getText(), c.caption);
        EXPECT_EQ(e.pageBar->isButtonEnabled(makeTag("adv")), c.routing);
        EXPECT_EQ(e.pageBar->isButtonEnabled(makeTag("vprs")), c.snapshots);
        EXPECT_EQ(e.pedalKindSelector->getCanSee(), c.pedalKinds);
        EXPECT_EQ(qxuf.firmwareIssue, c.firmwareIssue);
        EXPECT_EQ(e.pageBar->isUpdateAvailable(), c.updateAvailable);
        // The set 1 and set 2 menus are rebuilt for the version.
        EXPECT_EQ(e.modeMenuRequest[0], 0);
        EXPECT_EQ(e.modeMenuRequest[1], 1);
        EXPECT_EQ(e.modeMenuFlag, 1);
    }
}

TEST_F(DeviceMemory, SnapshotPageFollowsTheFirmware)
{
    Editor& e = *editor;
    const std::string savedRoot = presetPath;
    TempFolder root;
    // The original root is saved above and copied back at the end, since presetPath is shared
    // state.
    std::strcpy(presetPath, root.path().c_str());
    const int kind = currentSnapshotBaseType();
    char folder[kPathCapacity];
    // snapshotFolder must fit the path into the buffer, or the test stops here.
    ASSERT_TRUE(snapshotFolder(folder, kind, sizeof folder));
    std::ofstream(std::string(folder) + "/kept.qxp") << '\x0c' << '\0' << '\0';
    auto* snapshots = new PresetManager(CRect(0, 0, 400, 240), 1, &e, nullptr, nullptr);
    e.getFrame()->addView(snapshots);
    e.presetPage = snapshots;
    // The count returned shows that the single file written above is listed.
    ASSERT_EQ(snapshots->getList()->getPresetList(kind), 1);
    e.processBuf(0, headerReport(header(11, 0, 0x02)));
    EXPECT_TRUE(snapshots->getList()->getEntries().empty()) << "read again at the next draw";
    e.processBuf(0, versionReport(2, 6, 9, 9));
    EXPECT_FALSE(snapshots->getNewButton()->isEnabled());
    EXPECT_EQ(qxuf.pageRequest, QX_PageInputEditor);
    qxuf.pageRequest = QX_NoRequest;
    e.processBuf(0, versionReport(2, 7, 0, 0));
    EXPECT_TRUE(snapshots->getNewButton()->isEnabled());
    EXPECT_EQ(qxuf.pageRequest, QX_NoRequest);
    e.presetPage = nullptr;
    e.getFrame()->removeView(snapshots);
    std::strcpy(presetPath, savedRoot.c_str());
}

// setJack takes a fraction of 127, so 2/127.f picks jack 2. The selection is sent with the jack
// number twice, followed by a jack-changed command, and the input page is requested.
TEST_F(DeviceMemory, PickingAJackSelectsItOnTheDeviceAndShowsTheInputPage)
{
    Editor& e = *editor;
    e.setJack(2 / 127.f);
    EXPECT_EQ(commandsOf(*devices[0]),
              (std::vector<Sent>{{QX_CmdSelectJack, 2, 2}, {QX_CmdJackChanged, 2, 0}}));
    EXPECT_EQ(qxuf.curJack, 2);
    EXPECT_TRUE(e.devicePicture->getJack(2)->isCurrent());
    EXPECT_EQ(qxuf.pageRequest, QX_PageInputEditor);

    // A three-jack board has no jack 3.
    e.processBuf(0, headerReport(header(11, 1, 0x02)));
    qxuf.pageRequest = QX_NoRequest;
    e.setJack(3 / 127.f);
    // A jack beyond the board sends nothing and changes neither the jack nor the page request.
    EXPECT_TRUE(commandsOf(*devices[0]).empty());
    EXPECT_EQ(qxuf.curJack, 1);
    EXPECT_EQ(qxuf.pageRequest, QX_NoRequest);
}

// followJack applies to the first header only. The next header's byte 1 sets the jack. A jack
// picked with setJack before a header arrives also keeps that header from using followJack.
TEST_F(DeviceMemory, AnAutomaticInputDoesNotOverrideLaterHeadersOrThePickedJack)
{
    Editor& e = *editor;
    e.followJack = 2;
    e.processBuf(0, headerReport(header(11, 0, 0x03)));
    EXPECT_EQ(qxuf.curJack, 2);
    e.processBuf(0, headerReport(header(11, 1, 0x03)));
    EXPECT_EQ(qxuf.curJack, 1);

    // Picked before the switch's header arrives.
    e.followJack = 3;
    e.setJack(0);
    e.processBuf(0, headerReport(header(11, 0, 0x03)));
    EXPECT_EQ(qxuf.curJack, 0);
}

// A header from device 1 changes only its selector entry, 0x42, shown as 66. The current header,
// jack, device, picture and change counter stay as they were, and its KeyboardOff flag is not
// applied. The device count request becomes 2.
TEST_F(DeviceMemory, AnotherDevicesHeaderOnlyUpdatesTheSelector)
{
    Editor& e = *editor;
    e.processBuf(0, headerReport(header(11, 1, 0x03)));
    const ExpDevMem before = curDevMem;
    qxuf.deviceTypeChanged = 0;
    e.processBuf(1, headerReport(header(11, 2, 0x42, ExpDevMem::KeyboardOff)));
    EXPECT_EQ(e.deviceSelector->getDevice(1).typeAndColor, 66);
    EXPECT_EQ(curDevMem, before);
    EXPECT_EQ(qxuf.curJack, 1);
    EXPECT_EQ(qxuf.curDevice, 0);
    EXPECT_EQ(e.devicePicture->getType().typeAndColor, 0x03);
    EXPECT_EQ(qxuf.deviceTypeChanged, 0);
    EXPECT_FALSE(fwf.kbdDisabled);
    EXPECT_EQ(e.deviceCountRequest.load(), 2);
}

// A layout-2 header from the current device opens the firmware page, and the header from device 1
// does not close it.
TEST_F(DeviceMemory, AnotherDevicesHeaderKeepsTheFirmwarePageTheCurrentOneAskedFor)
{
    Editor& e = *editor;
    e.processBuf(0, headerReport(header(2, 0, 0x03)));
    EXPECT_EQ(qxuf.firmwareIssue, QX_FirmwareIssueOpen);
    e.processBuf(1, headerReport(header(11, 0, 0x02)));
    EXPECT_EQ(qxuf.firmwareIssue, QX_FirmwareIssueOpen);
}

// With following off and no current device, the first device to report (here device 1) becomes
// current and its header is applied in full, including KeyboardOff. The later header from device 0
// does not take over.
TEST_F(DeviceMemory, WithoutFollowingTheFirstDeviceToReportBecomesCurrent)
{
    Editor& e = *editor;
    qxuf.follow = false;
    qxuf.curDevice = QX_NoRequest;
    e.processBuf(1, headerReport(header(11, 2, 0x42, ExpDevMem::KeyboardOff)));
    EXPECT_EQ(qxuf.curDevice, 1);
    EXPECT_EQ(e.devicePicture->getType().typeAndColor, 66);
    EXPECT_FALSE(e.devicePicture->getDeviceSize().isEmpty()) << "applied";
    EXPECT_TRUE(fwf.kbdDisabled);
    e.processBuf(0, headerReport(header(11, 0, 0x03)));
    EXPECT_EQ(qxuf.curDevice, 1);
}

// Only devices 0 and 1 exist, so headers for index 2 and index -1 are dropped. Neither becomes
// known, and the count request keeps its -1.
TEST_F(DeviceMemory, HeadersOfDevicesNotListedAreDropped)
{
    Editor& e = *editor;
    e.deviceCountRequest = -1;
    e.processDeviceMem(2, header(11, 0, 0x03));
    e.processDeviceMem(-1, header(11, 0, 0x03));
    EXPECT_FALSE(e.deviceSelector->isKnown(2));
    EXPECT_EQ(e.deviceCountRequest.load(), -1);
}

// The global editor pointer and devicesToSync are set so that syncOpenedDevices and one pass read
// every device. After the pass the request must be used up. Choosing device 1 with "esl" then
// brings in its header, its size and its firmware caption.
TEST_F(DeviceMemory, ChoosingTheSecondDeviceShowsItsHeader)
{
    QX_VirtualDevice::of(*devices[1])->setFirmware(makeVerInfo(0x02080200));
    ::editor = editor.get();
    qxuf.devicesToSync = qxuf.numDevices.load();
    syncOpenedDevices();
    pass();
    ASSERT_EQ(qxuf.devicesToSync, QX_NoRequest);
    Editor& e = *editor;
    EXPECT_EQ(e.devicePicture->getType().type(), kFourInputType);
    EXPECT_EQ(e.deviceSelector->getDevice(1).typeAndColor, 66);

    auto* choice = new Probe(makeTag("esl"), 1 / 127.f);
    e.valueChanged(choice);
    choice->forget();
    pass();
    EXPECT_EQ(qxuf.devicesToSync, QX_NoRequest);
    EXPECT_EQ(qxuf.curDevice, 1);
    EXPECT_EQ(curDevMem.type(), kThreeInputType);
    EXPECT_EQ(e.devicePicture->getType().typeAndColor, 0x42);
    // The expected size is computed from the picture's view size and the base type of type 0x02,
    // device 1's type.
    EXPECT_EQ(
        e.devicePicture->getDeviceSize(),
        ExpressionDevice::deviceSize(e.devicePicture->getViewSize(), deviceProps.getBaseTypeFromType(0x02)));
    EXPECT_EQ(e.deviceSelector->getNumDevices(), 2);
    EXPECT_STREQ(e.versionButton->getText(), "Firmware 2.8.2.0");
    EXPECT_TRUE(e.pedalKindSelector->getCanSee());
    EXPECT_TRUE(e.midiActivity->getCanSee());
}

}  // namespace
}  // namespace qxtest
