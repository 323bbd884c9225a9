// Device arrival and departure, connect and disconnect, and the report drain, with the HID thread's passes
// run on the test's thread.

#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <string>

#include "device/model/QX_Device_Properties.h"
#include "tests/device/SnapshotFixture.h"
#include "tests/device/SnapshotImages.h"

namespace {

using Sent = std::vector<std::string>;

// Renders an output report as "devN code/index/sub=value", with std::to_string's six decimals, the
// form the expected Sent lists are written in.
std::string describeCommand(int device, const VirtualHidDevice::Report& report)
{
    const SentCommand c = commandOf(report);
    return "dev" + std::to_string(device) + " " + std::to_string(c.code) + "/" + std::to_string(c.index) +
           "/" + std::to_string(c.sub) + "=" + std::to_string(c.value);
}

// Every report written to any of the devices, in the order they went out.
class SentLog
{
public:
    // A responder on one device that logs each output report under that device's number.
    class Tap : public VirtualHidDevice::Responder
    {
    public:
        Tap(SentLog& log, int device) : log_(log), device_(device) {}
        void onOutputReport(VirtualHidDevice&, const VirtualHidDevice::Report& report) override
        {
            log_.add(describeCommand(device_, report));
        }

    private:
        SentLog& log_;
        int device_;
    };

    void add(std::string line)
    {
        // add and take lock the same mutex, so lines added by responders never interleave with the
        // test's take.
        std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
    }
    Sent take()
    {
        std::lock_guard lock(mutex_);
        // Returns the lines so far and empties the log, so each check sees only what was sent
        // since the last take.
        return std::exchange(lines_, {});
    }

private:
    std::mutex mutex_;
    Sent lines_;
};

// Expected value text for n / 127.0f, printed the same way describeCommand prints values.
std::string value127(int n)
{
    return std::to_string(n / 127.0f);
}

class Connection : public DeviceLinkFixture
{
protected:
    std::shared_ptr<VirtualHidDevice> arriveTapped(uint16_t usage)
    {
        auto device = backend->plug(0x0470, usage);
        // The number given to the tap is the device's position in devices, its order of arrival.
        device->setResponder(std::make_shared<SentLog::Tap>(sent, static_cast<int>(devices.size())));
        devices.push_back(device);
        return device;
    }

    void queue(int device, std::initializer_list<uint8_t> bytes)
    {
        // Pads the given bytes with zeros to a full 64-byte input report.
        std::vector<uint8_t> report(bytes);
        report.resize(64);
        devices[device]->queueInputReport(report);
    }

    int ringSize()
    {
        int n = 0;
        KM_HID_Packet packet;
        std::vector<KM_HID_Packet> kept;
        // Counts the packets in the platform FIFO by popping all of them and pushing them back in
        // the same order, so counting leaves the queue as it was.
        while (platform->packetFifo.pop(packet))
            kept.push_back(packet);
        for (const KM_HID_Packet& p : kept)
            platform->packetFifo.push(p);
        n = static_cast<int>(kept.size());
        return n;
    }

    SentLog sent;
};

TEST_F(Connection, ArrivalsConnectEveryDeviceAndNameTheCurrentOne)
{
    qxuf.curDevice = 1;
    qxuf.curJack = 2;
    arriveTapped(0x201);
    arriveTapped(0x203);
    // One update opens both devices. The expected order is command 76 to the current device, dev1,
    // then command 1 to each device in arrival order.
    platform->updateConnectedDevices();
    EXPECT_EQ(sent.take(),
              (Sent{"dev1 76/2/0=" + value127(2), "dev0 1/1/0=" + value127(1), "dev1 1/5/0=" + value127(1)}));
    EXPECT_EQ(qxuf.numDevices, 2);
    // Both counters end at the number of devices opened.
    EXPECT_EQ(qxuf.connectedRequest, 2);
    EXPECT_EQ(qxuf.devicesToSync, 2);
    EXPECT_EQ(ver.load().major, 1);
}

TEST_F(Connection, TheCurrentLastDeviceLeavingMakesTheFirstCurrent)
{
    arriveTapped(0x201);
    arriveTapped(0x202);
    platform->updateConnectedDevices();
    qxuf.curDevice = 1;
    qxuf.curJack = 3;
    qxuf.devicesToSync = 0;
    // Discards the arrival reports, so only the departure's sends are checked.
    sent.take();
    // The current device, 1, leaves. curDevice falls back to 0, curJack resets to 0, and dev0 gets
    // command 76 with index 0, then command 1.
    backend->unplug(devices[1]);
    readPass();
    EXPECT_EQ(qxuf.numDevices, 1);
    EXPECT_EQ(qxuf.curDevice, 0);
    EXPECT_EQ(qxuf.curJack, 0);
    EXPECT_EQ(qxuf.devicesToSync, 0) << "only a count of -1 is refilled";
    EXPECT_EQ(sent.take(), (Sent{"dev0 76/0/0=0.000000", "dev0 1/3/0=" + value127(1)}));
}

TEST_F(Connection, TheLastDeviceLeavingClearsTheServiceModesIssue)
{
    arriveTapped(0x201);
    platform->updateConnectedDevices();
    // Both flags are set as during a service mode. The last device leaving puts firmwareIssue back
    // to -1.
    qxuf.wimFlag = true;
    qxuf.firmwareIssue = 4;
    backend->unplug(devices[0]);
    readPass();
    EXPECT_EQ(qxuf.numDevices, 0);
    EXPECT_EQ(qxuf.firmwareIssue, -1);
}

TEST_F(Connection, TheAwaitedUsageSendsOnlyTheReboot)
{
    arriveTapped(0x201);
    platform->updateConnectedDevices();
    sent.take();
    qxuf.connectedRequest = -1;
    // The notice sends only code 224, the reboot, to dev0, and leaves connectedRequest at -1.
    hidNotify(NotifyAwaitedUsageBack);
    EXPECT_EQ(sent.take(), (Sent{"dev0 224/0/0=0.000000"}));
    EXPECT_EQ(qxuf.connectedRequest, -1);
}

TEST_F(Connection, ADeviceBackFromAnUpdateEndsTheUpdateAndReconnects)
{
    arriveTapped(0x201);
    platform->updateConnectedDevices();
    sent.take();
    fwf.updating = true;
    qxuf.firmwareIssue = 3;
    // The device's return clears updating and firmwareIssue and sends two reports. The later start
    // and lost notices send nothing.
    hidNotify(NotifyDeviceBack);
    EXPECT_FALSE(fwf.updating);
    EXPECT_EQ(qxuf.firmwareIssue, -1);
    EXPECT_EQ(sent.take().size(), 2u);
    hidNotify(NotifyThreadStarted);
    hidNotify(NotifyDeviceLost);
    EXPECT_TRUE(sent.take().empty());
}

// After an automatic update the device gets its colour back once it has had two seconds to
// settle, waited on the platform's clock.
TEST_F(Connection, AnAutomaticUpdateSendsTheColourBackAfterTheDeviceSettled)
{
    std::filesystem::create_directories(testHome() / ".Kelmora");
    // An autoUpdate file in the settings folder marks the update as automatic.
    std::ofstream(testHome() / ".Kelmora/autoUpdate.qxc").put('\n');
    // The fixture's clock replaces the platform's, so the wait is measured on it: exactly 2000 ms
    // pass. It is set back to nullptr at the end.
    platform->setClock(&clock);
    const std::uint64_t start = clock.nowMs();
    arriveTapped(0x201);
    platform->updateConnectedDevices();
    sent.take();
    fwf.updating = true;
    fwf.restoreColor = 5;
    hidNotify(NotifyDeviceBack);
    EXPECT_EQ(clock.nowMs() - start, 2000u);
    const Sent after = sent.take();
    ASSERT_FALSE(after.empty());
    // The first report after the wait is code 100, carrying restoreColor 5 as 5/65535.
    EXPECT_EQ(after.front(), "dev0 100/0/0=" + std::to_string(5 / 65535.0f));
    EXPECT_FALSE(fwf.updating);
    EXPECT_EQ(qxuf.firmwareIssue, QX_FirmwareIssueClose);
    platform->setClock(nullptr);
}

TEST_F(Connection, DisconnectGoesLastDeviceFirstAndSyncConnectsTheFirst)
{
    for (uint16_t usage : {0x201, 0x202, 0x203})
        arriveTapped(usage);
    platform->updateConnectedDevices();
    sent.take();
    // Disconnecting sends code 0 with value 1 to each device, last first.
    disconnectDevices();
    EXPECT_EQ(sent.take(), (Sent{"dev2 0/0/0=1.000000", "dev1 0/0/0=1.000000", "dev0 0/0/0=1.000000"}));
    // Syncing then sends code 1 to dev0 alone and code 79 to the others.
    syncOpenedDevices();
    EXPECT_EQ(sent.take(),
              (Sent{"dev0 1/2/0=" + value127(1), "dev1 79/0/0=0.000000", "dev2 79/0/0=0.000000"}));
}

TEST_F(Connection, ThePluginConnectsFromItsModelAndChoosesTheDevice)
{
    FakePlugin plugin;
    // With pluginBuild set and expressPtr on the fake plug-in, the arrival goes through the
    // plug-in's calls. curDevice stays 5, though only two devices are open.
    pluginBuild = true;
    expressPtr = &plugin;
    qxuf.curDevice = 5;
    arriveTapped(0x201);
    arriveTapped(0x202);
    platform->updateConnectedDevices();
    EXPECT_EQ(plugin.calls(),
              (std::vector<std::string>{"handleVST24_stuff", "setupQX 0 1 -1", "setupQX 1 1 -1"}));
    EXPECT_EQ(qxuf.curDevice, 5) << "the plug-in chooses";
    EXPECT_EQ(sent.take(), (Sent{"dev0 1/1/0=" + value127(1), "dev1 1/1/0=" + value127(1)}));
}

TEST_F(Connection, TheDrainWaitsForTheEditorAndADevice)
{
    arriveTapped(0x201);
    platform->updateConnectedDevices();
    queue(0, {0x05, 0, 0, 0, 1});
    // readPass moves the queued input report into the platform FIFO. The drain leaves it there
    // while editorReady is false.
    readPass();
    qxuf.editorReady = false;
    handleHIDPackets();
    EXPECT_EQ(ringSize(), 1);
    qxuf.editorReady = true;
    handleHIDPackets();
    EXPECT_EQ(ringSize(), 0);
    // Once the editor is ready, the drain delivers the report as one from device 0.
    EXPECT_EQ(fakeEditor.reportsFrom(0), 1);
}

// The plug-in's window is built for the song its pass read: a song handed over since leaves the
// reports it may have brought to the next pass, which follows it first, and they come out in order.
TEST_F(Connection, ASongHandedOverDuringThePassLeavesTheReportsToTheNextPass)
{
    // A plug-in that reports a song handed over once the editor has received afterReports reports,
    // until followed is set.
    class SongDuringTheDrain : public FakePlugin
    {
    public:
        SongDuringTheDrain(const FakeEditor& window, std::size_t afterReports)
            : window_(window), afterReports_(afterReports)
        {}
        bool songHandedOverSincePass() const override
        {
            return !followed && window_.received.size() >= afterReports_;
        }
        bool followed = false;

    private:
        const FakeEditor& window_;
        std::size_t afterReports_;
    };
    arriveTapped(0x201);
    platform->updateConnectedDevices();
    // For 0, 1 and 2, the drain stops after that many reports and leaves the rest in the FIFO.
    // Setting followed lets the next drain deliver the rest, still in queue order 1, 2, 3.
    for (const std::size_t afterReports : {0u, 1u, 2u}) {
        SCOPED_TRACE(afterReports);
        fakeEditor.received.clear();
        SongDuringTheDrain plugin(fakeEditor, afterReports);
        pluginBuild = true;
        expressPtr = &plugin;
        for (uint8_t i = 1; i <= 3; ++i) {
            queue(0, {0x05, i, 0, 0, 1});
            readPass();
        }
        handleHIDPackets();
        EXPECT_EQ(fakeEditor.received.size(), afterReports);
        EXPECT_EQ(ringSize(), 3 - static_cast<int>(afterReports));
        plugin.followed = true;
        handleHIDPackets();
        ASSERT_EQ(fakeEditor.received.size(), 3u);
        for (uint8_t i = 1; i <= 3; ++i)
            EXPECT_EQ(fakeEditor.received[i - 1].second[1], i);
        // expressPtr pointed at this iteration's local plug-in, so it is cleared before that
        // plug-in goes out of scope.
        expressPtr = nullptr;
    }
}

TEST_F(Connection, AFirmwareIssueReportOpensTheFirmwarePageForItsSender)
{
    arriveTapped(0x201);
    arriveTapped(0x202);
    platform->updateConnectedDevices();
    // A 0x8F report ending in 0 from device 1 sets firmwareIssue to 2 and makes device 1 current.
    // The same report ending in 0xFE from device 0 gives 0 and makes device 0 current.
    queue(1, {0x8F, 0, 0, 0, 0});
    readPass();
    handleHIDPackets();
    EXPECT_EQ(qxuf.firmwareIssue, 2);
    EXPECT_EQ(qxuf.curDevice, 1);
    queue(0, {0x8F, 0, 0, 0, 0xFE});
    readPass();
    handleHIDPackets();
    EXPECT_EQ(qxuf.firmwareIssue, 0);
    EXPECT_EQ(qxuf.curDevice, 0);
    // Neither report is passed on to the editor.
    EXPECT_TRUE(fakeEditor.received.empty());
}

TEST_F(Connection, WhileAnUpdateRunsEachPassDropsOneReport)
{
    arriveTapped(0x201);
    platform->updateConnectedDevices();
    for (uint8_t i = 1; i <= 3; ++i)
        queue(0, {0x05, i, 0, 0, 1});
    readPass();
    readPass();
    readPass();
    ASSERT_EQ(ringSize(), 3);
    // While updating, each drain drops one report without delivering it. After the flag clears,
    // only the remaining third report reaches the editor.
    fwf.updating = true;
    handleHIDPackets();
    EXPECT_EQ(ringSize(), 2);
    handleHIDPackets();
    EXPECT_EQ(ringSize(), 1);
    fwf.updating = false;
    handleHIDPackets();
    ASSERT_EQ(fakeEditor.received.size(), 1u);
    EXPECT_EQ(fakeEditor.received[0].second[1], 3);
}

TEST_F(Connection, ADeviceWithoutFirmwareAsksForAnUpdateOnceArmed)
{
    // For this device the drain changes updateWanted only once it is -1, turning it into 1, and
    // leaves 0 alone.
    arriveTapped(0x200);
    platform->updateConnectedDevices();
    handleHIDPackets();
    EXPECT_EQ(fwf.updateWanted, 0);
    fwf.updateWanted = -1;
    handleHIDPackets();
    EXPECT_EQ(fwf.updateWanted, 1);
}

TEST_F(Connection, DuringACaptureOnlyOtherDevicesReachTheEditor)
{
    arriveTapped(0x201);
    arriveTapped(0x202);
    platform->updateConnectedDevices();
    // While captureSettings is on, device 0's reports are kept from the editor, but device 1's two
    // reports reach it.
    captureSettings = true;
    for (int i = 0; i < 2; ++i) {
        queue(0, {0x05, 0, 0, 0, 1});
        queue(1, {0x05, 0, 0, 0, 1});
    }
    readPass();
    readPass();
    handleHIDPackets();
    EXPECT_EQ(fakeEditor.reportsFrom(0), 0);
    EXPECT_EQ(fakeEditor.reportsFrom(1), 2);
}

TEST_F(Connection, ARequestedSnapshotIsRestoredByTheDrain)
{
    arriveTapped(0x201);
    platform->updateConnectedDevices();
    curDevMem.typeAndColor = 0;
    // A name in presetFilename is a request: the drain restores that file, empties the name and
    // sends 11 reports.
    writeFile(root / "QX" / "a.qxp", patternImage(0, 10));
    std::strcpy(presetFilename, "a.qxp");
    sent.take();
    handleHIDPackets();
    EXPECT_TRUE(presetFilename[0] == '\0');
    EXPECT_EQ(sent.take().size(), 11u);
}

}  // namespace
