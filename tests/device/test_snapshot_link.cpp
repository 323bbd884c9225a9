// Snapshots and connection handling end to end: virtual devices answer on the HID thread, reports travel
// through the packet ring, and the test's thread runs the editor's report drain.

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "device/link/DeviceSends.h"
#include "device/model/QX_Device_Properties.h"
#include "device/snapshots/SnapshotPaths.h"
#include "device/virtual/QX_VirtualDevice.h"
#include "tests/device/NotifyRecorder.h"
#include "tests/device/SnapshotFixture.h"
#include "tests/device/SnapshotImages.h"
#include "tests/support/Await.h"

namespace {

namespace fs = std::filesystem;

void notifyAndRecord(KM_Device_Notify_Flag flag)
{
    // The platform handles the flag before it is recorded, so waitFor returns only after the
    // platform has seen it.
    hidNotify(flag);
    NotifyRecorder::callback(flag);
}

// The snapshot image of a virtual device's memory; the options block from `options` when the dump has none.
std::vector<uint8_t> imageOf(const QX_VirtualDevice::Memory& memory, const uint8_t* options)
{
    const int type = memory.header.type();
    // The layout is chosen by the base type, not the exact type.
    const SnapshotLayout* layout = snapshotLayout(baseTypeOf(type));
    std::vector<uint8_t> image(layout->size);
    std::memcpy(image.data(), &memory.header, kSnapshotHeaderSize);
    for (int i = 0; i < layout->inputs; ++i) {
        std::memcpy(image.data() + layout->inputOffset(i), &memory.inputs[i], kSnapshotInputSize);
    }
    // With a routing dump the device's own routing block fills the options area; otherwise the
    // caller's bytes are used.
    const bool dumped = memory.header.hasRouting();
    std::memcpy(image.data() + layout->optionsOffset,
                dumped ? reinterpret_cast<const uint8_t*>(&memory.routing) : options, kSnapshotOptionsSize);
    return image;
}

bool isPosition(const packetBuf& report)
{
    // Types below 0x80 other than 0x0E are position reports, matching how the decoder tells them
    // apart.
    return report[0] < 0x80 && report[0] != 0x0E;
}

class Link : public DeviceLinkFixture
{
protected:
    Link()
    {
        platform->notifyCallback = &notifyAndRecord;
        platform->autoScan = true;
        // Discards earlier notifications so waitFor sees only this test's.
        NotifyRecorder::instance().take();
    }

    // A virtual device of that type; a format of 0 keeps the model's own.
    std::shared_ptr<VirtualHidDevice> add(int type, int format = 0)
    {
        auto hid = QX_VirtualDevice::create(type, 2);
        // Format 0 leaves the model's own format untouched.
        if (format)
            QX_VirtualDevice::of(*hid)->setFormat(format);
        backend->plug(hid);
        devices.push_back(hid);
        return hid;
    }

    QX_VirtualDevice& model(int device) { return *QX_VirtualDevice::of(*devices[device]); }

    // Starts the HID thread and waits until it has connected every device added so far.
    void connect()
    {
        platform->startHIDThread();
        ASSERT_TRUE(NotifyRecorder::instance().waitFor(NotifyDeviceAdded));
        // Every added device must be counted as connected.
        ASSERT_EQ(qxuf.numDevices, static_cast<int>(devices.size()));
    }

    // The editor's idle passes, until the condition holds; false after a generous time.
    bool drainUntil(const std::function<bool()>& done)
    {
        return qxtest::awaitUntil([&] {
            // The condition is checked before each pass, so a condition that already holds returns
            // at once without draining.
            if (done())
                return true;
            handleHIDPackets();
            return false;
        });
    }

    int positionsFrom(int device) const
    {
        int n = 0;
        for (const auto& [from, report] : fakeEditor.received)
            n += from == device && isPosition(report);
        return n;
    }

    // Makes the device current as the editor does once it has seen the device's header.
    void makeCurrent(int device)
    {
        qxuf.curDevice = device;
        curDevMem = model(device).memory().header;
        ver = model(device).memory().firmware;
    }

    // Takes a snapshot of the current device as the snapshot page does and waits until it is written.
    std::vector<uint8_t> capture(const char* name)
    {
        EXPECT_TRUE(startSnapshotCapture(name));
        // The capture ends when captureSettings is cleared; the file is then read from the folder
        // that getSnapshotPath gives for -1.
        EXPECT_TRUE(drainUntil([] { return !captureSettings; }));
        char folder[1024];
        getSnapshotPath(folder, -1, sizeof folder);
        return readFile(fs::path(folder) / (std::string(name) + ".qxp"));
    }

    void restore(const char* file)
    {
        // Writing a name into presetFilename starts the restore; it is done when the name is
        // cleared.
        std::strcpy(presetFilename, file);
        EXPECT_TRUE(drainUntil([] { return presetFilename[0] == '\0'; }));
    }
};

TEST_F(Link, TwoArrivalsConnectBothDevicesNamingTheCurrentJack)
{
    // Set before connecting, so the connect sequence sees device 1 and jack 2 as current.
    qxuf.curDevice = 1;
    qxuf.curJack = 2;
    add(2);
    add(1);
    connect();
    const auto sentTo = [&](int device) {
        std::vector<std::string> texts;
        for (const auto& report : devices[device]->takeOutputReports()) {
            // Each command is rendered as code/index=value for comparison.
            const SentCommand c = commandOf(report);
            texts.push_back(std::to_string(c.code) + "/" + std::to_string(c.index) + "=" +
                            std::to_string(c.value));
        }
        return texts;
    };
    // Values are sent scaled by 1/127, and std::to_string is used on both sides so the formatting
    // matches.
    const std::string one = std::to_string(1 / 127.0f);
    EXPECT_EQ(sentTo(0), (std::vector<std::string>{"1/1=" + one}));
    // Only the current device gets command 76 naming jack 2, and it comes before its connect
    // command.
    EXPECT_EQ(sentTo(1), (std::vector<std::string>{"76/2=" + std::to_string(2 / 127.0f), "1/5=" + one}));
}

TEST_F(Link, TheCurrentLastDeviceLeaving)
{
    add(0);
    add(4);
    connect();
    qxuf.curDevice = 1;
    qxuf.curJack = 3;
    // The removed device is the current one and also the last, so curDevice falls back to 0 and
    // curJack resets.
    backend->unplug(devices[1]);
    ASSERT_TRUE(NotifyRecorder::instance().waitFor(NotifyDeviceRemoved));
    EXPECT_EQ(qxuf.numDevices, 1);
    EXPECT_EQ(qxuf.curDevice, 0);
    EXPECT_EQ(qxuf.curJack, 0);
}

TEST_F(Link, CapturesEveryBaseModelIntoItsExactFile)
{
    const struct
    {
        int type;
        int format;
    } models[] = {{0, 10}, {4, 11}, {1, 10}, {3, 11}, {3, 10}, {2, 11}, {8, 11}, {10, 11}};
    for (const auto& m : models)
        add(m.type, m.format);
    connect();
    for (int i = 0; i < static_cast<int>(std::size(models)); ++i) {
        SCOPED_TRACE("type " + std::to_string(models[i].type) + " format " +
                     std::to_string(models[i].format));
        makeCurrent(i);
        ASSERT_EQ(curDevMem.format, models[i].format);
        const SnapshotLayout* layout = snapshotLayout(baseTypeOf(models[i].type));
        // Taken from presetHandler's stored image for the base type, for models whose header
        // reports no routing dump.
        std::vector<uint8_t> options(
            presetHandler.image(layout->baseType) + layout->optionsOffset,
            presetHandler.image(layout->baseType) + layout->optionsOffset + kSnapshotOptionsSize);
        const std::vector<uint8_t> file = capture(("model" + std::to_string(i)).c_str());
        EXPECT_EQ(static_cast<int>(file.size()), layout->size);
        // The file must equal the device memory laid out by imageOf, byte for byte.
        EXPECT_EQ(file, imageOf(model(i).memory(), options.data()));
    }
}

TEST_F(Link, DuringACaptureOnlyOtherDevicesReachTheEditor)
{
    add(1);
    add(0);
    connect();
    makeCurrent(0);
    std::strcpy(presetSaveFilename, "busy");
    // Marks a capture as running, under the name busy, before any dump arrives.
    captureSettings = true;
    for (int v = 1; v <= 3; ++v) {
        model(0).movePedal(0, v * 10);
        model(1).movePedal(0, v * 10);
    }
    // Asks the current device for its memory, which completes the capture.
    sendToVORC(QX_CmdSendMemory, 0.0f, 0, 0, false, 0);
    ASSERT_TRUE(drainUntil([&] { return !captureSettings && positionsFrom(1) == 3; }));
    // Device 0's three movements during the capture never reach the editor, while device 1's three
    // do.
    EXPECT_EQ(positionsFrom(0), 0);
    EXPECT_TRUE(fs::exists(root / "QXQ" / "busy.qxp"));
    model(0).movePedal(0, 99);
    // After the capture, a new movement from device 0 arrives again.
    EXPECT_TRUE(drainUntil([&] { return positionsFrom(0) == 1; }));
}

TEST_F(Link, AStuckCaptureIsAbandonedAndTheDeviceIsHeardAgain)
{
    add(0);
    connect();
    makeCurrent(0);
    std::strcpy(presetSaveFilename, "never");
    captureSettings = true;  // the dump request is lost
    // One pass while the capture is still within its time limit.
    handleHIDPackets();
    model(0).movePedal(0, 5);
    // Moving the clock past the timeout makes the next pass abandon the capture and post the
    // notification.
    advance(PresetHandler::kCaptureTimeoutMs + 1);
    ASSERT_TRUE(drainUntil([] { return !captureSettings; }));
    EXPECT_EQ(fakeEditor.manager.notifications, (std::vector<std::string>{"Snapshot Not Saved"}));
    model(0).movePedal(0, 6);
    // Device 0's reports reach the editor again after the abandoned capture.
    EXPECT_TRUE(drainUntil([&] { return positionsFrom(0) >= 1; }));
}

TEST_F(Link, RestoresEveryBaseModelWithTheSequenceItsFirmwareTakes)
{
    struct Case
    {
        int type;
        int format;
        int minor;  // firmware 2.minor
        const char* sequence;
    };
    // Each sequence lists the first byte of every report sent during the restore, in order. It is
    // printed in decimal when byte 3 is 1 and in hex otherwise.
    const Case cases[] = {
        {0, 10, 6, "82 94 90 89 80 80 80 80 10 11 1"},
        {4, 11, 9, "82 94 90 89 86 80 80 80 80 8E 1"},
        {1, 10, 7, "82 94 90 89 80 80 80 80 8E 80 80 80 80 8E 80 80 80 80 8E 80 80 80 80 8E 1"},
        {3, 11, 6,
         "82 94 90 89 86 80 80 80 80 10 11 80 80 80 80 10 11 80 80 80 80 10 11 80 80 80 80 10 11 1"},
        {3, 10, 9, "82 94 90 89 80 80 80 80 8E 80 80 80 80 8E 80 80 80 80 8E 80 80 80 80 8E 1"},
        {2, 11, 9, "82 94 90 89 86 80 80 80 80 8E 80 80 80 80 8E 80 80 80 80 8E 1"},
        {8, 11, 9, "82 94 90 89 86 80 80 80 80 8E 80 80 80 80 8E 80 80 80 80 8E 80 80 80 80 8E 1"},
    };
    for (const Case& c : cases)
        add(c.type, c.format);
    connect();
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE("type " + std::to_string(c.type) + " format " + std::to_string(c.format));
        makeCurrent(i);
        // Overrides the firmware minor version, which differs between cases.
        ver = versionInfo{{}, 2, static_cast<int8_t>(c.minor), 0, 0};
        const QX_VirtualDevice::Memory before = model(i).memory();
        std::vector<uint8_t> file = patternImage(c.type, before.header.format, static_cast<uint8_t>(i));
        for (int input = 0; input < 4; ++input) {
            const SnapshotLayout* layout = snapshotLayout(baseTypeOf(c.type));
            if (input < layout->inputs)
                file[layout->inputOffset(input) + 2] = QX_Footswitch;
        }
        writeFile(root / snapshotLayout(baseTypeOf(c.type))->folder / "pattern.qxp", file);
        // Empties the queue so only the restore's reports are read.
        devices[i]->takeOutputReports();
        restore("pattern.qxp");

        std::string sequence;
        for (const auto& report : devices[i]->takeOutputReports()) {
            char code[8];
            std::snprintf(code, sizeof code, report[3] == 1 ? "%d " : "%X ", report[0]);
            sequence += code;
        }
        EXPECT_EQ(sequence, std::string(c.sequence) + " ");

        const QX_VirtualDevice::Memory after = model(i).memory();
        const SnapshotLayout* layout = snapshotLayout(baseTypeOf(c.type));
        for (int input = 0; input < layout->inputs; ++input) {
            for (int row = 0; row < 4; ++row) {
                // Each present input's four 48-byte rows must match the file.
                EXPECT_EQ(std::memcmp(&after.inputs[input].rows[row],
                                      file.data() + layout->rowOffset(input, row), 48),
                          0);
            }
        }
        // The routing block is compared only for models whose header reports routing.
        if (before.header.hasRouting()) {
            EXPECT_EQ(std::memcmp(&after.routing, file.data() + layout->optionsOffset, kSnapshotOptionsSize),
                      0);
        }
    }
}

TEST_F(Link, ACapturedSetUpComesBackWhole)
{
    add(3);
    add(2);
    connect();
    for (int device : {0, 1}) {
        SCOPED_TRACE(device);
        makeCurrent(device);
        const std::string first = "first" + std::to_string(device);
        // Each device captures its own original under a distinct name.
        const std::vector<uint8_t> original = capture(first.c_str());

        // Changes a pedal type, the loop, a minimum and a routing value, so the next capture must
        // differ.
        sendToVORC(QX_CmdPedalType, midiValue(QX_HiHatPedal), device, 1, false, 0);
        sendToVORC(QX_CmdLoop, 8.0f, device, 0, false, 0);
        sendToVORC(QX_CmdMin, 0.25f, device, 0, false, 0);
        sendToVORC(QX_CmdRouting, midiValue(3), device, 2, false, 0);
        // The changed and again files are overwritten for each device, since only their contents
        // are compared.
        ASSERT_NE(capture("changed"), original);

        restore((first + ".qxp").c_str());
        // Restoring the first file must bring back every byte that the original capture held.
        EXPECT_EQ(capture("again"), original);
    }
}

}  // namespace
