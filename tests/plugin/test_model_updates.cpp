// The plug-in's model following the editor and pushed into the devices, over virtual devices.
#include "device/link/DeviceSends.h"
#include "device/link/HID_Platform.h"
#include "device/model/HostLinks.h"
#include "device/model/SharedState.h"
#include "device/protocol/DeviceCommands.h"
#include "device/protocol/SnapshotLayout.h"
#include "device/snapshots/PresetHandler.h"
#include "device/virtual/QX_VirtualDevice.h"
#include "plugin/AGain.h"
#include "plugin/SettingsModel.h"
#include "tests/device/VirtualPlatform.h"
#include "tests/plugin/EffectInstance.h"
#include "tests/support/Await.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using qxtest::Effect;
using qxtest::hostAnswer;

// What a device received, one item a report: "c<command>/<index>" for a command report,
// "r<record code in hex>/<byte 1>" for a record.
std::vector<std::string> received(VirtualHidDevice& device)
{
    // takeOutputReports hands back the reports and empties the device's list, so each call sees
    // only what was sent since the last one. clearReceived and the no-push checks in the tests
    // depend on that.
    std::vector<std::string> items;
    for (const auto& report : device.takeOutputReports()) {
        char item[24];
        // Byte 3 picks the form. For example, {78, 5, x, 1} becomes "c78/5", and a record {0x84,
        // 2, x, 0} becomes "r84/2", with its code printed in hex.
        if (report[3] == 1)
            std::snprintf(item, sizeof item, "c%d/%d", report[0], report[1]);
        else
            std::snprintf(item, sizeof item, "r%02X/%d", report[0], report[1]);
        items.emplace_back(item);
    }
    return items;
}

// Used by the story test, which has no fixture to ask through slotOf.
int slotOfFirst()
{
    return HID_Platform::Get()->getDeviceSlot(0);
}

int count(const std::vector<std::string>& items, const std::string& item)
{
    // Tests count matches where several reports share a form and their order or number is what is
    // checked.
    return static_cast<int>(std::count(items.begin(), items.end(), item));
}

// The fixture plugs a QXIO in red and a QX in blue, rescans so the plug-in opens them, and keeps
// handles in the list's order: index 0 is the QXIO and index 1 is the QX. It then makes the effect
// and drops what the devices received while this happened, so each test compares only its own
// traffic.
class ModelTest : public ::testing::Test
{
protected:
    ModelTest()
    {
        // Installed before anything is plugged, so the plugged devices are the ones
        // QX_VirtualDevice::of can reach later.
        QX_VirtualDevice::installFactory();
        platform.backend->plugFromList("QXIO:RED,QX:BLUE");
        platform.rescan();
        qxio = platform.backend->devices()[0];
        qx = platform.backend->devices()[1];
        effect.reset(new AGain(&hostAnswer));
        // Without this, the reports sent during the rescan and construction would sit at the head
        // of every received() list.
        clearReceived();
    }

    void clearReceived()
    {
        qxio->takeOutputReports();
        qx->takeOutputReports();
    }

    static int slotOf(int device) { return HID_Platform::Get()->getDeviceSlot(device); }
    // The Access is held for the whole call to how, so the edit is made in one go on the record of
    // that device's slot.
    template <typename Change> static void change(int device, Change&& how)
    {
        const SettingsModel::Access model = settings().access();
        how(model->devices[slotOf(device)]);
    }
    // Returns a copy taken under the access, so a later push or edit does not change what a test
    // compares.
    static GenQX4 recordOf(int device) { return settings().access()->devices[slotOf(device)]; }

    VirtualPlatform platform;
    std::shared_ptr<VirtualHidDevice> qxio;
    std::shared_ptr<VirtualHidDevice> qx;
    Effect effect;
};

}  // namespace

// ---- Pushing ----

TEST_F(ModelTest, ADeviceThePlugInDoesNotDriveGetsOnlyTheMask)
{
    // A fresh record has input mask 0, so the only report is command 78. Across these tests its
    // index carries the mask: 0x05 gives c78/5, 0x10 gives c78/16, 0x1F gives c78/31.
    effect->setupQX(0, true, -1);
    EXPECT_EQ(received(*qxio), std::vector<std::string>{"c78/0"});
}

// The input's sense comes back either way: a device told a kind may go on sensing.
TEST_F(ModelTest, OneInputIsPushedAloneWhenAsked)
{
    // Every item after the mask names input 2, because setupQX's third argument asks for that
    // input alone. Mask 0x05 is also pushed whole as c78/5.
    const std::vector<std::string> head = {"c78/5", "r84/2", "r80/2", "c69/2", "r80/2", "c69/2",
                                           "r80/2", "c69/2", "r80/2", "c69/2", "c42/2"};
    // Only the last two reports depend on whether the song says the input senses.
    const struct
    {
        std::uint8_t sense;
        std::vector<std::string> tail;
    } cases[] = {
        {1, {"c11/2", "c2/2"}},
        {0, {"c10/2", "c11/2"}},
    };
    const std::shared_ptr<QX_VirtualDevice> device = QX_VirtualDevice::of(*qxio);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sense ? "sensing" : "not sensing");
        // The device senses what the song says it does not, and the other way round.
        const packetBuf other = buildCommandReport(QX_CmdSense, c.sense ? 0.0f : 1.0f, 2, 0);
        // The report is fed to the device as if the plug-in had sent it. The device then starts
        // with the opposite sense, so the push has to change it back.
        device->onOutputReport(*qxio, VirtualHidDevice::Report(other.data, other.data + packetBuf::kSize));
        change(0, [&](GenQX4& r) {
            // 0x05 sets bits 0 and 2, which makes input 2 one of the driven inputs.
            r.header.inputMask = 0x05;
            r.jacks[2].head.sense = c.sense;
        });
        // The report fed in above and anything the edit caused are dropped, leaving only what
        // setupQX sends.
        clearReceived();
        effect->setupQX(0, false, 2);
        std::vector<std::string> expected = head;
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(received(*qxio), expected);
        // Both the device's last value and its memory must now match the song, whichever way it
        // started.
        EXPECT_EQ(device->lastValue(QX_CmdSense), c.sense ? 1.0f : 0.0f);
        EXPECT_EQ(device->memory().inputs[2].head.sense, c.sense);
    }
}

TEST_F(ModelTest, TheDevicePartFollowsTheModelAndItsFormat)
{
    // Each case lists what one device receives when only input 4 is pushed in a given record
    // format.
    struct Case
    {
        int device;
        int format;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {0, 11, {"c78/16", "r89/0", "c94/0", "c104/0", "c104/1", "c104/2", "r86/0", "c86/0", "c82/0"}},
        {0, 10, {"c78/16", "r89/0", "c94/0", "r86/0", "c86/0", "c82/0"}},
        // The first model has no routing block and no resolution.
        {1, 11, {"c78/16", "r89/0", "c94/0", "c82/0"}},
    };
    for (const Case& c : cases) {
        change(c.device, [&](GenQX4& r) {
            // 0x10 is bit 4, the input setupQX is asked to push, so the mask report reads c78/16.
            r.header.inputMask = 0x10;
            r.header.format = static_cast<std::uint8_t>(c.format);
        });
        effect->setupQX(c.device, false, 4);
        // Device 0's reports go to the QXIO handle and device 1's to the QX, as plugged.
        EXPECT_EQ(received(c.device == 0 ? *qxio : *qx), c.sent) << c.device << " " << c.format;
    }
}

TEST_F(ModelTest, EachDeviceIsPushedAsItsOwnModelWhicheverIsCurrent)
{
    change(0, [](GenQX4& r) { r.header.inputMask = 0x1F; });
    change(1, [](GenQX4& r) { r.header.inputMask = 0x1F; });
    // Device 1 is made current so the pushes show that device 0 still gets its own model's
    // records, not those of the current device.
    qxuf.curDevice = 1;
    effect->setupQX(0, true, -1);
    effect->setupQX(1, true, -1);
    const std::vector<std::string> toQxio = received(*qxio);
    const std::vector<std::string> toQx = received(*qx);
    EXPECT_EQ(toQxio.front(), "c78/31");
    EXPECT_EQ(toQxio[1], "c76/0");
    // With all five inputs masked, the QXIO gets three r84 items (inputs 0 to 2) and none for
    // input 3. The QX gets one r84 for input 0 and no r86 at all.
    EXPECT_EQ(count(toQxio, "r84/0") + count(toQxio, "r84/1") + count(toQxio, "r84/2"), 3);
    EXPECT_EQ(count(toQxio, "r84/3"), 0);
    EXPECT_EQ(count(toQx, "r84/0"), 1);
    EXPECT_EQ(count(toQx, "r84/1"), 0);
    EXPECT_EQ(count(toQx, "r86/0"), 0);
    // Each record keeps its own type: base type and colour of its own slot.
    EXPECT_EQ(recordOf(0).header.typeAndColor, (2 | (slotOf(0) % 7) << 4));
    EXPECT_EQ(recordOf(1).header.typeAndColor, (0 | (slotOf(1) % 7) << 4));
}

TEST_F(ModelTest, ActivatingPushesOnlyOnAChange)
{
    // Activating input 1 sets bit 1, giving mask 0x02 and a c78/2 push.
    effect->setInputActive(0, 1, true);
    EXPECT_EQ(recordOf(0).header.inputMask, 0x02);
    EXPECT_EQ(received(*qxio).front(), "c78/2");
    // The same state again leaves the mask as it is, and nothing is sent.
    effect->setInputActive(0, 1, true);
    EXPECT_EQ(recordOf(0).header.inputMask, 0x02);
    EXPECT_TRUE(received(*qxio).empty());
    effect->setInputActive(0, 1, false);
    EXPECT_EQ(recordOf(0).header.inputMask, 0);
    EXPECT_EQ(received(*qxio), std::vector<std::string>{"c78/0"});
}

// ---- Recording ----

TEST_F(ModelTest, SentValuesAreKeptInTheCurrentRecordAndNudgeSave)
{
    qxuf.curDevice = 0;
    qxuf.curJack = 1;
    // updatePointers stores device 0's slot as lastSlot and jack 1 as the record's current jack.
    // The steps below use that record.
    effect->updatePointers();
    EXPECT_EQ(settings().access()->lastSlot, slotOf(0));
    EXPECT_EQ(recordOf(0).header.currentJack, 1);

    // Each recorded value moves parameter 0 by 0.001 so the host sees a change worth saving. From
    // 1.0 it lands on 0.001, and from 0.25 on 0.251.
    effect->setParameter(0, 1.0f);
    sendToVORC(QX_CmdInvert, 1.0f, 0, 1, false, 0);
    EXPECT_NE(recordOf(0).jacks[1].activeRow().flags & PedalMem3::Invert, 0);
    EXPECT_FLOAT_EQ(effect->getParameter(0), 0.001f);
    effect->setParameter(0, 0.25f);
    effect->updateParams(QX_CmdMin, 1.0f, 1, 0);
    EXPECT_EQ(recordOf(0).jacks[1].activeRow().min1, 0xFFFF);
    EXPECT_FLOAT_EQ(effect->getParameter(0), 0.251f);
    // Showing the main page records nothing, so the parameter stays at 0.251.
    effect->updateParams(QX_CmdMainPageShown, 1.0f, 1, 0);
    EXPECT_FLOAT_EQ(effect->getParameter(0), 0.251f);

    // A pedal type changes the mode record that the next values go to.
    effect->updateParams(QX_CmdPedalType, midiValue(QX_HiHatPedal), 1, 0);
    // After the hi-hat type, min goes to rows[2] and rows[0] keeps 0xFFFF from before.
    effect->updateParams(QX_CmdMin, 0.0f, 1, 0);
    EXPECT_EQ(recordOf(0).jacks[1].rows[2].min1, 0);
    EXPECT_EQ(recordOf(0).jacks[1].rows[0].min1, 0xFFFF);

    // With no current device there is no record to write. The model stays byte-for-byte the same
    // and the parameter is not moved.
    qxuf.curDevice = -1;
    effect->updatePointers();
    const GenQX4 before = recordOf(0);
    const float saved = effect->getParameter(0);
    effect->updateParams(QX_CmdMin, 0.5f, 1, 0);
    EXPECT_TRUE(std::memcmp(&before, &settings().access()->devices[slotOf(0)], sizeof before) == 0);
    EXPECT_EQ(effect->getParameter(0), saved);
}

TEST_F(ModelTest, ResettingAnInputResetsItInTheModelAndPushesIt)
{
    qxuf.curDevice = 0;
    qxuf.curJack = 0;
    effect->updatePointers();
    change(0, [](GenQX4& r) {
        r.header.inputMask = 0x01;
        r.jacks[0].rows[0].min1 = 1234;
        r.savedValues[0][1] = 99;
    });
    // Resetting input 0 clears both its row values and its saved live values, then pushes it. That
    // push carries four r80/0 reports, as the single-input push above carries four r80/2.
    effect->updateParams(QX_CmdResetInput, 0.0f, 0, 0);
    EXPECT_EQ(recordOf(0).jacks[0].rows[0].min1, 0);
    EXPECT_EQ(recordOf(0).savedValues[0][1], 0);
    EXPECT_EQ(count(received(*qxio), "r80/0"), 4);
}

// ---- Live values ----

TEST_F(ModelTest, InputEventsKeepTheLastValuesOfSwitchesAndSustain)
{
    change(0, [](GenQX4& r) {
        r.jacks[0].head.pedalType = QX_SustainPedal;
        r.jacks[1].head.pedalType = QX_Footswitch;
        r.jacks[2].head.pedalType = QX_TripleFootswitch;
        r.jacks[3].head.pedalType = QX_ExpressionPedal;
    });
    const GenQX4 before = recordOf(0);
    KM_HID_Packet packet;
    packet.device = 0;
    // Events sit in 8-byte groups. Byte 1 holds the input set, byte 2 the value, and byte 4 is set
    // to 1.
    const auto event = [&](int e, std::uint8_t inputSet, std::uint8_t value) {
        packet.buf[8 * e + 1] = inputSet;
        packet.buf[8 * e + 2] = value;
        packet.buf[8 * e + 4] = 1;
    };
    event(0, 0 << 1, 11);
    // The input number starts at bit 1. For the footswitch on input 1, setting the low bit sends
    // the value to savedValues[1][2] and leaves [1][1] alone.
    event(1, 1 << 1 | 1, 22);
    // For the triple footswitch on input 2, 0x20 sends the value to savedValues[2][3].
    event(2, 0x20 | 2 << 1, 33);
    // The expression pedal on input 3 keeps nothing, as the memcmp on its 16 bytes checks below.
    event(3, 3 << 1, 44);
    event(5, 1 << 1, 55);  // after the empty fifth event: not read
    AGain::packetCallback(packet);
    const GenQX4 after = recordOf(0);
    EXPECT_EQ(after.savedValues[0][1], 11);
    EXPECT_EQ(after.savedValues[1][2], 22);
    EXPECT_EQ(after.savedValues[1][1], before.savedValues[1][1]);
    EXPECT_EQ(after.savedValues[2][3], 33);
    EXPECT_TRUE(std::memcmp(after.savedValues[3], before.savedValues[3], 16) == 0);

    // With byte 0 set to 0x80, the same packet is not read as input events: the 77 for event 0 is
    // not kept.
    packet.buf[0] = 0x80;
    packet.buf[2] = 77;
    AGain::packetCallback(packet);
    EXPECT_EQ(recordOf(0).savedValues[0][1], 11);
}

// ---- Selection ----

TEST_F(ModelTest, ADeviceChangeSelectsTheDeviceTheSongRemembers)
{
    change(1, [](GenQX4& r) { r.header.currentJack = 0; });
    // Device 0 remembers jack 2 and device 1 jack 0, so which record was used shows up in curJack.
    change(0, [](GenQX4& r) { r.header.currentJack = 2; });
    settings().access()->lastSlot = static_cast<std::uint8_t>(slotOf(0));
    qxuf.curDevice = 1;
    // The editor is hidden, so this call leaves curDevice at 1.
    effect->handleVST24_stuff();
    EXPECT_EQ(qxuf.curDevice.load(), 1) << "nothing while the editor is not shown";

    effect->editorShown = true;
    effect->handleVST24_stuff();
    // Shown now, it selects the open device at lastSlot and takes that record's current jack.
    EXPECT_EQ(qxuf.curDevice.load(), 0);
    EXPECT_EQ(qxuf.curJack.load(), 2);

    // No open device has the remembered slot: the first device, and its slot is remembered.
    settings().access()->lastSlot = 5;
    qxuf.curDevice = 1;
    effect->handleVST24_stuff();
    EXPECT_EQ(qxuf.curDevice.load(), 0);
    EXPECT_EQ(settings().access()->lastSlot, slotOf(0));
    EXPECT_EQ(qxuf.curJack.load(), 2);
    EXPECT_EQ(effect->getDeviceSelectedJack(0), 2);
    effect->editorShown = false;
}

// ---- Snapshots ----

TEST_F(ModelTest, ASnapshotReplacesTheRemembersRecordForEachBaseType)
{
    for (const int base : {0, 1, 2, 8}) {
        const SnapshotLayout* layout = snapshotLayout(base);
        ASSERT_NE(layout, nullptr);
        // Each byte is set to i * 7 + base, so the bytes differ by offset and by base, and a copy
        // from a wrong offset would show.
        std::uint8_t* image = presetHandler.image(base);
        for (int i = 0; i < layout->size; ++i)
            image[i] = static_cast<std::uint8_t>(i * 7 + base);
        // A file of format 11 of a type of that base fills the whole image.
        image[0] = 11;
        image[2] = static_cast<std::uint8_t>(base == 0 ? 4 : base == 1 ? 3 : base);
        // Slot 23 (3 * 7 + 2). Its mask 0x13 is set so the test can check the mask survives the
        // snapshot.
        const int slot = 3 * 7 + 2;
        GenQX4 before;
        {
            const SettingsModel::Access model = settings().access();
            model->lastSlot = slot;
            model->devices[slot].header.inputMask = 0x13;
            before = model->devices[slot];
        }
        // The image's header, first layout->inputs jacks and routing go into the lastSlot record.
        // The mask, the remaining jacks and everything else are kept or reset as checked below.
        effect->getGenQX4FromPreset(base);
        const GenQX4 after = settings().access()->devices[slot];
        ExpDevMem header = recordAt<ExpDevMem>(image);
        header.inputMask = 0x13;
        EXPECT_EQ(after.header, header) << base;
        // Firmware info does not come from a snapshot; it ends up as a default versionInfo.
        EXPECT_EQ(after.firmware, versionInfo{}) << base;
        for (int input = 0; input < GenQX4::kJacks; ++input) {
            const QX_Jack3 expected = input < layout->inputs
                                          ? recordAt<QX_Jack3>(image + layout->inputOffset(input))
                                          : before.jacks[input];
            EXPECT_TRUE(after.jacks[input] == expected) << base << " input " << input;
        }
        EXPECT_TRUE(after.routing == recordAt<QXIO_ROUTING>(image + layout->optionsOffset)) << base;
    }
}

TEST_F(ModelTest, AnOlderSnapshotWithoutOptionsKeepsTheRoutingAndResetsTheTransformers)
{
    // An earlier load left a whole options block in the image: no MIDI out anywhere.
    const SnapshotLayout* layout = snapshotLayout(1);
    std::uint8_t* image = presetHandler.image(1);
    // The options are zeroed, then 24 bytes of transforms are set to 0x55, so a leftover from this
    // earlier image would show.
    std::memset(image + layout->optionsOffset, 0, kSnapshotOptionsSize);
    std::memset(image + layout->optionsOffset + kSnapshotTransformsOffset, 0x55, 24);
    // A QXQ2 file of format 10 ends where the options block would start.
    std::vector<std::uint8_t> file(static_cast<std::size_t>(layout->optionsOffset), 0x11);
    file[0] = 10;
    file[2] = 3;
    qxtest::TempFolder folder;
    const std::string path = folder.path() + "/old.qxp";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    // The loader returns the file's type byte, 3.
    ASSERT_EQ(presetHandler.loadPresetFromFile(path.c_str(), nullptr), 3);

    // Slot 21 (3 * 7), with its routing edited below so it is visible whether the routing is kept
    // or replaced.
    const int slot = 3 * 7;
    QXIO_ROUTING before;
    {
        const SettingsModel::Access model = settings().access();
        model->lastSlot = slot;
        QXIO_ROUTING& routing = model->devices[slot].routing;
        routing.usbMask = 0x3F;
        routing.dinMask = 0x21;
        routing.settings[7] = 9;
        routing.transformations[1].value1 = 0x42;
        before = routing;
    }
    effect->getGenQX4FromPreset(1);
    const QXIO_ROUTING& kept = settings().access()->devices[slot].routing;
    // Everything before the transforms is kept as edited. The first three transformations go back
    // to a default QXIO_ROUTING's, even the one set to 0x42.
    EXPECT_EQ(std::memcmp(&kept, &before, kSnapshotTransformsOffset), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(kept.transformations[i] == QXIO_ROUTING{}.transformations[i]) << i;
    EXPECT_EQ(settings().access()->devices[slot].jacks[0].head.pedalType, 0x11)
        << "the inputs are the file's";
}

// ---- Selection of the pushed device ----

TEST_F(ModelTest, APushedSongKeepsTheCurrentDevicesSelectedInput)
{
    change(0, [](GenQX4& r) {
        r.header.inputMask = 0x1F;
        r.header.currentJack = 2;
    });
    change(1, [](GenQX4& r) { r.header.inputMask = 0x1F; });
    qxuf.curDevice = 0;
    qxuf.curJack = 0;
    // Pushing device 1 must not touch device 0's remembered jack, though device 0 is current.
    effect->setupQX(1, true, -1);
    EXPECT_EQ(recordOf(0).header.currentJack, 2) << "another device's push leaves it alone";
    // Pushing the current device sets curJack from its record, 2, instead of writing curJack's 0
    // into the record.
    effect->setupQX(0, true, -1);
    EXPECT_EQ(qxuf.curJack.load(), 2);
    EXPECT_EQ(recordOf(0).header.currentJack, 2);
}

// ---- Threads ----

TEST(ModelThreads, ADeviceConnectedWhileTheEditorIsClosedIsPushed)
{
    QX_VirtualDevice::installFactory();
    VirtualPlatform platform;
    Effect owner(new AGain(&hostAnswer));
    {
        const SettingsModel::Access model = settings().access();
        // QXIO in red: type 2, colour 0.
        model->devices[2 * 7].header.inputMask = 0x01;
    }
    platform.backend->plugFromList("QXIO:RED");
    const auto device = platform.backend->devices().back();
    // There is no rescan here. The awaited reports arrive only through the work resume starts.
    owner->resume();
    std::vector<std::string> seen;
    EXPECT_TRUE(qxtest::awaitUntil([&] {
        // received() empties the device on each poll, so items are collected across polls until
        // the four r80/0 records of input 0 have arrived.
        for (const std::string& item : received(*device))
            seen.push_back(item);
        return count(seen, "r80/0") == 4;
    }));
    // The push opens with mask 0x01.
    EXPECT_EQ(seen.front(), "c78/1");
}

TEST(ModelThreads, HostChunksDeviceReportsAndEditsShareTheModelSafely)
{
    QX_VirtualDevice::installFactory();
    VirtualPlatform platform;
    Effect owner(new AGain(&hostAnswer));
    {
        const SettingsModel::Access model = settings().access();
        model->devices[2 * 7].header.inputMask = 0x1F;
        model->devices[2 * 7].jacks[0].head.pedalType = QX_SustainPedal;
    }
    platform.backend->plugFromList("QXIO:RED");
    const auto device = platform.backend->devices().back();
    owner->resume();
    ASSERT_TRUE(qxtest::awaitUntil([] { return qxuf.numDevices.load() == 1; }));
    qxuf.curDevice = 0;
    owner->updatePointers();

    std::atomic<bool> done{false};
    std::atomic<unsigned> rounds{0};
    // The host thread reads and sets the chunk over and over while the loop below touches the same
    // model from this thread and through device reports.
    std::thread host([&] {
        void* data = nullptr;
        while (!done) {
            const VstInt32 size = owner->getChunk(&data, false);
            std::vector<std::uint8_t> copy(static_cast<std::uint8_t*>(data),
                                           static_cast<std::uint8_t*>(data) + size);
            owner->setChunk(copy.data(), size, false);
            rounds.fetch_add(1, std::memory_order_relaxed);
        }
    });
    // Shaped like event 0 of the packet test: input 0, set here as a sustain pedal, with its value
    // in byte 2 and byte 4 set.
    std::uint8_t event[64] = {0x01, 0x00, 0x40, 0, 1};
    bool followSeen = false;
    for (int i = 0; i < 200; ++i) {
        event[2] = static_cast<std::uint8_t>(i & 0x7F);
        device->queueInputReport(event, sizeof event);
        // Min runs from 0 to 0.995 over the 200 rounds.
        owner->updateParams(QX_CmdMin, static_cast<float>(i) / 200.0f, 0, 0);
        // Input 1 is switched on in even rounds and off in odd ones, so mask changes and pushes
        // keep happening.
        owner->setInputActive(0, 1, i % 2 == 0);
        // The editor reads automatic selection, which the host's chunks set.
        followSeen |= qxuf.follow;
        // The transformer page's copy, read and written back as its edits do.
        Transformation record;
        // A transformation is written back only after it could be read.
        if (owner->readTransformation(i % 3, record)) {
            record.value1 = static_cast<std::uint8_t>(i);
            owner->storeTransformation(i % 3, record);
        }
    }
    // Two more rounds of the host, the second begun after the last edit; counted relaxed, so the
    // wait orders nothing between that edit and the host's copy of the model.
    const unsigned round = rounds.load(std::memory_order_relaxed);
    EXPECT_TRUE(qxtest::awaitUntil([&] { return rounds.load(std::memory_order_relaxed) >= round + 2; }));
    done = true;
    host.join();
    EXPECT_TRUE(followSeen);
    // Every queued report must have been taken before the test ends.
    EXPECT_TRUE(qxtest::awaitUntil([&] { return device->pendingInputReports() == 0; }));
}

// ---- The user's story: edit, save the song, swap the device, reload ----

TEST(ModelStory, ASongSetsUpAnotherDeviceOfTheSameModelAndColourAsSaved)
{
    QX_VirtualDevice::installFactory();
    std::vector<std::uint8_t> song;
    {
        VirtualPlatform platform;
        platform.backend->plugFromList("QXIO:RED");
        platform.rescan();
        Effect effect(new AGain(&hostAnswer));
        qxuf.curDevice = 0;
        qxuf.curJack = 1;
        effect->updatePointers();
        effect->setInputActive(0, 1, true);
        sendToVORC(QX_CmdMin, 0.5f, 0, 1, false, 0);
        sendToVORC(QX_CmdChannel, 0.25f, 0, 1, false, 0);
        void* data = nullptr;
        const VstInt32 size = effect->getChunk(&data, false);
        song.assign(static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
    }
    VirtualPlatform platform;
    Effect effect(new AGain(&hostAnswer));
    platform.backend->plugFromList("QXIO:RED");
    platform.rescan();
    const auto other = platform.backend->devices().back();
    // The new model does not still hold the first session's activation: the mask is 0 until the
    // song is set.
    EXPECT_EQ(settings().access()->devices[slotOfFirst()].header.inputMask, 0);
    effect->setChunk(song.data(), static_cast<VstInt32>(song.size()), false);

    // The input's expression-pedal record reaches the new device with the edited values.
    bool found = false;
    for (const auto& report : other->takeOutputReports()) {
        // Only the mode record for input 1, row 0 is read, with its payload starting at byte 4.
        if (report[0] != QX_RecModeRecord || report[1] != 1 || report[2] != 0)
            continue;
        const PedalMem3 record = recordAt<PedalMem3>(report.data() + 4);
        // The 0.5 sent as min arrives as 32768, and the 0.25 sent as channel arrives as 5.
        EXPECT_EQ(record.min1, 32768);
        EXPECT_EQ(record.channel1, 5);
        found = true;
    }
    EXPECT_TRUE(found);
}
