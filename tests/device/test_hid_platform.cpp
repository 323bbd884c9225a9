/*
 * Checks HID_Platform against a virtual HID back end: when rescans happen and how long the loop
 * pauses, how the read wait is split across devices, how reports become packets, and how the
 * platform handles a full ring, unplugged devices, firmware mode, the bootloader, sending,
 * receiving and closing. TestPlatform records pauses instead of sleeping, so runLoop can be
 * stopped after a set number of them, and it counts the passes that rescan. The HidPlatformTest
 * fixture owns the platform and keeps a plain pointer to its back end for plugging devices.
 * Notifications go to the shared NotifyRecorder, and a global environment gives every test a fresh
 * HOME, so the log checks read a file that belongs to the run.
 */
#include "device/link/HID_Platform.h"
#include "device/model/SharedState.h"
#include "platform/hid/VirtualHidBackend.h"

#include "platform/hid/HidrawBackend.h"

#include "tests/device/NotifyRecorder.h"
#include "tests/platform/hid/HidrawFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace {

// The firmware-mode log lines go to the maker folder of a home of the test's own.
class TemporaryHome : public ::testing::Environment
{
public:
    // Runs once before any test, so every later log write lands under the new home.
    void SetUp() override
    {
        // A writable array rather than a literal, because mkdtemp replaces the trailing X
        // characters in place.
        char pattern[] = "/tmp/qx_home_XXXXXX";
        home_ = mkdtemp(pattern);
        // The third argument 1 replaces any HOME that the process inherited.
        setenv("HOME", home_.c_str(), 1);
    }
    // Deletes the whole temporary home, including the maker folder and the log inside it.
    void TearDown() override { std::filesystem::remove_all(home_); }

    // Reads HOME at call time, so it follows whatever HOME holds then, and returns the whole log
    // as one string. If the file does not exist, the result is empty.
    static std::string log()
    {
        std::ifstream file(std::string(std::getenv("HOME")) + "/.Kelmora/QXC_log.txt");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

private:
    std::string home_;
};

// Google Test takes ownership of the environment. The variable exists only so that registration
// runs during static initialisation.
[[maybe_unused]] const auto* const temporaryHome = ::testing::AddGlobalTestEnvironment(new TemporaryHome);

using Flags = std::vector<KM_Device_Notify_Flag>;

// The platform over virtual devices, with delays recorded instead of slept. runLoop stops
// after delayLimit delays (0: never); without devices every pass makes exactly one.
class TestPlatform : public HID_Platform
{
public:
    explicit TestPlatform(std::unique_ptr<VirtualHidBackend> backend) : HID_Platform(std::move(backend)) {}

    // Records the pause in place of sleeping. When the number of recorded pauses reaches
    // delayLimit, for example the 250th pause with delayLimit 250, it sets stopRequested so that
    // runLoop returns.
    void hid_delay(int ms) override
    {
        delays.push_back(ms);
        if (delayLimit > 0 && static_cast<int>(delays.size()) >= delayLimit)
            stopRequested = true;
    }

    // Records a 1-based pass number. With no devices each pass makes exactly one pause, so the
    // pauses recorded so far plus one is the current pass. On the first pass that gives 1.
    void updateConnectedDevices() override
    {
        rescanPasses.push_back(static_cast<int>(delays.size()) + 1);
        // When rescanForReal is false, cadence tests can count rescans without touching the back
        // end.
        if (rescanForReal)
            HID_Platform::updateConnectedDevices();
    }

    std::vector<int> delays;
    std::vector<int> rescanPasses;
    int delayLimit = 0;
    bool rescanForReal = true;
};

class HidPlatformTest : public ::testing::Test
{
protected:
    HidPlatformTest()
    {
        // The plain pointer is taken before the move, because owned is empty afterwards.
        auto owned = std::make_unique<VirtualHidBackend>();
        backend = owned.get();
        platform = std::make_unique<TestPlatform>(std::move(owned));
        // These are the page and lists the listing tests rely on. Tests that need other match
        // lists call setMatchLists again.
        platform->setMatchLists(0xFFAB, PIDArray, kPIDCount, UIDArray, kUIDCount);
        platform->notifyCallback = &NotifyRecorder::callback;
        // NotifyRecorder is one shared instance, so flags left by an earlier test are cleared
        // here.
        NotifyRecorder::instance().take();
    }

    // The helper takes usage first, but backend->plug takes the product first.
    std::shared_ptr<VirtualHidDevice> plug(uint16_t usage = 0x201, uint16_t product = 0x0470)
    {
        return backend->plug(product, usage);
    }

    // The constructor or the previous take() has already cleared the recorder, so the result holds
    // only the flags that this rescan raised.
    Flags rescan()
    {
        platform->updateConnectedDevices();
        return NotifyRecorder::instance().take();
    }

    // Pops until the ring is empty and keeps the packets in ring order.
    std::vector<KM_HID_Packet> drain()
    {
        std::vector<KM_HID_Packet> packets;
        KM_HID_Packet packet;
        while (platform->packetFifo.pop(packet))
            packets.push_back(packet);
        return packets;
    }

    // The bytes count up from first and wrap modulo 256. For example, report(254, 3) gives 254,
    // 255, 0.
    static std::vector<uint8_t> report(uint8_t first, std::size_t length)
    {
        std::vector<uint8_t> bytes(length);
        for (std::size_t i = 0; i < length; ++i)
            bytes[i] = static_cast<uint8_t>(first + i);
        return bytes;
    }

    VirtualHidBackend* backend = nullptr;
    std::unique_ptr<TestPlatform> platform;
};

TEST_F(HidPlatformTest, RescansOnTheFirstPassAndThenEvery101st)
{
    // Only the rescan cadence is under test here; the empty back end is never asked to scan.
    platform->rescanForReal = false;
    platform->autoScan = true;
    platform->delayLimit = 250;
    platform->runLoop();
    // Over 250 passes, rescans fall on pass 1 and then every 101 passes after it: 1, 102, 203.
    EXPECT_EQ(platform->rescanPasses, (std::vector<int>{1, 102, 203}));
    EXPECT_EQ(NotifyRecorder::instance().take(), (Flags{NotifyThreadStarted, NotifyThreadStopped}));
    // threadFinished is set even though runLoop was called directly on this thread.
    EXPECT_TRUE(platform->threadFinished);
}

TEST_F(HidPlatformTest, NeverRescansWithoutAutoScanOrMatchLists)
{
    struct Case
    {
        bool autoScan;
        uint16_t page;
        bool productList;
        bool usageList;
    };
    // Each case removes exactly one condition: autoScan off, page 0, no product list, or no usage
    // list.
    for (const Case& c : {Case{false, 0xFFAB, true, true}, Case{true, 0, true, true},
                          Case{true, 0xFFAB, false, true}, Case{true, 0xFFAB, true, false}}) {
        platform->rescanPasses.clear();
        platform->delays.clear();
        platform->delayLimit = 150;
        // The previous run's delay limit left stopRequested set. Without this reset, the next
        // runLoop could end at once and prove nothing.
        platform->stopRequested = false;
        platform->autoScan = c.autoScan;
        platform->setMatchLists(c.page, c.productList ? PIDArray : nullptr, kPIDCount,
                                c.usageList ? UIDArray : nullptr, kUIDCount);
        platform->runLoop();
        EXPECT_TRUE(platform->rescanPasses.empty()) << c.autoScan << c.page << c.productList << c.usageList;
    }
}

TEST_F(HidPlatformTest, SleepsLongerWithoutDevices)
{
    platform->autoScan = true;
    platform->delayLimit = 1;
    platform->runLoop();
    // A pass with no devices pauses 50 ms.
    EXPECT_EQ(platform->delays, (std::vector<int>{50}));

    // One pass over one device: a pause after the reads and one before the next pass.
    plug()->queueInputReport(report(1, 64));
    // Lists the device so that the run below reads it.
    rescan();
    platform->delays.clear();
    platform->delayLimit = 2;
    platform->stopRequested = false;
    platform->runLoop();
    EXPECT_EQ(platform->delays, (std::vector<int>{1, 1}));
    EXPECT_EQ(drain().size(), 1u);
}

TEST_F(HidPlatformTest, ReadTimeOutShareShrinksWithTheDeviceCount)
{
    // The pairs follow an even split with integer division: 12 ms for one device, 6 for two, 3 for
    // four, and 0 for thirteen, because 12 / 13 rounds down.
    for (const auto& [count, timeout] : {std::pair{1, 12}, {2, 6}, {4, 3}, {13, 0}}) {
        std::vector<std::shared_ptr<VirtualHidDevice>> devices;
        // Nothing queued, so each device's one read waits its share and ends the device's turn.
        for (int i = 0; i < count; ++i)
            devices.push_back(plug(static_cast<uint16_t>(0x200 + i % 14)));
        rescan();
        ASSERT_EQ(platform->deviceCount, count);
        platform->getDeviceHIDData();
        for (const auto& device : devices) {
            EXPECT_EQ(device->lastReadTimeout(), timeout) << count << " devices";
            backend->unplug(device);
        }
        // Cleans up before the next count. The devices are unplugged, the list is freed,
        // deviceCount is reset by hand, and any packets are drained so the next iteration starts
        // empty.
        platform->free_all_hid();
        platform->deviceCount = 0;
        drain();
    }
}

// A full-rate device queues a report every ms; a pass takes them all in order, waiting only
// before the first, and takes at most its share from a device that queued more.
TEST_F(HidPlatformTest, APassDrainsEveryDeviceUpToItsShare)
{
    constexpr int kShare = KM_HID_Manager_Base::kMaxReportsPerDevicePass;
    auto calm = plug(0x201);
    auto chatty = plug(0x202);
    rescan();
    for (int i = 0; i < 5; ++i)
        calm->queueInputReport(report(static_cast<uint8_t>(i), 64));
    for (int i = 0; i < kShare + 3; ++i)
        chatty->queueInputReport(report(static_cast<uint8_t>(100 + i), 64));

    platform->getDeviceHIDData();
    EXPECT_EQ(calm->lastReadTimeout(), 0);  // the read that found the queue empty did not wait
    auto packets = drain();
    // Chatty's last three reports exceed its share and stay queued in the device.
    ASSERT_EQ(packets.size(), 5u + kShare);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(packets[i].device, 0);
        EXPECT_EQ(packets[i].buf[0], i);
    }
    for (int i = 0; i < kShare; ++i) {
        EXPECT_EQ(packets[5 + i].device, 1);
        EXPECT_EQ(packets[5 + i].buf[0], 100 + i);
    }

    // The second pass takes the three reports left over, in order after the first kShare.
    platform->getDeviceHIDData();
    packets = drain();
    ASSERT_EQ(packets.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(packets[i].buf[0], 100 + kShare + i);
}

TEST_F(HidPlatformTest, ReportsArePaddedOrCutTo64AndCarryTheirDeviceIndex)
{
    auto first = plug(0x201);
    auto second = plug(0x202);
    rescan();
    first->queueInputReport(report(1, 10));
    second->queueInputReport(report(100, 70));
    platform->getDeviceHIDData();

    const auto packets = drain();
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(packets[0].device, 0);
    EXPECT_EQ(packets[1].device, 1);
    for (int i = 0; i < 64; ++i) {
        // The 10-byte report is padded with zeros to 64 bytes. The 70-byte report is cut to its
        // first 64 bytes.
        EXPECT_EQ(packets[0].buf[i], i < 10 ? i + 1 : 0) << i;
        EXPECT_EQ(packets[1].buf[i], 100 + i) << i;
    }
}

namespace handler {
int calls = 0;
void count(KM_HID_Packet&)
{
    ++calls;
}
}  // namespace handler

TEST_F(HidPlatformTest, PacketHandlerSeesReportsTheFullRingDrops)
{
    auto device = plug();
    rescan();
    platform->packetHandler = &handler::count;
    handler::calls = 0;
    // One single-byte report per pass, 256 in all, fills the ring with one report to spare.
    for (int i = 0; i < 256; ++i) {
        device->queueInputReport(report(static_cast<uint8_t>(i), 1));
        platform->getDeviceHIDData();
    }
    // The handler is called for every report, including the one the ring drops.
    EXPECT_EQ(handler::calls, 256);
    EXPECT_EQ(platform->droppedPackets, 1u);
    device->queueInputReport(report(0, 1));
    platform->getDeviceHIDData();
    EXPECT_EQ(platform->droppedPackets, 2u);

    const auto packets = drain();
    ASSERT_EQ(packets.size(), KM_HID_Manager_Base::kPacketRingSize);
    // The last packet kept starts with 254. That means reports 0 to 254 were kept and report 255
    // was dropped: a full ring refuses new packets rather than overwriting old ones.
    EXPECT_EQ(packets.back().buf[0], 254);
    const std::string log = TemporaryHome::log();
    const std::string line = "The packet ring is full";
    const auto first = log.find(line);
    ASSERT_NE(first, std::string::npos) << log;
    // Searching again after the first match checks that the two drops logged only one line.
    EXPECT_EQ(log.find(line, first + 1), std::string::npos) << "logged once: " << log;
}

TEST_F(HidPlatformTest, DeviceUnpluggedDuringAPassIsDroppedAndTheNextMovesUp)
{
    // The same unplug is checked outside and inside firmware mode. State is reset at the end of
    // each round.
    for (const bool firmwareMode : {false, true}) {
        auto a = plug(0x201);
        auto b = plug(0x202);
        auto c = plug(0x203);
        // Three new devices raise a single DeviceAdded, because the flag follows the change in
        // count and not each device.
        EXPECT_EQ(rescan(), Flags{NotifyDeviceAdded});
        platform->firmwareMode = firmwareMode;
        // b is still listed, so its read fails in the middle of the next pass.
        backend->unplug(b);
        a->queueInputReport(report(1, 64));
        c->queueInputReport(report(3, 64));

        platform->getDeviceHIDData();
        EXPECT_EQ(platform->deviceCount, 2);
        EXPECT_EQ(NotifyRecorder::instance().take(),
                  Flags{firmwareMode ? NotifyDeviceLost : NotifyDeviceRemoved});
        auto packets = drain();
        ASSERT_EQ(packets.size(), 1u);  // c moved up to index 1 and waits for the next pass
        EXPECT_EQ(packets[0].buf[0], 1);
        // Index 1 now holds c, whose usage is 0x203.
        EXPECT_EQ(platform->getUsage(1), 0x203);

        platform->getDeviceHIDData();
        packets = drain();
        ASSERT_EQ(packets.size(), 1u);
        EXPECT_EQ(packets[0].buf[0], 3);
        // c's packet carries its new index, 1, not the 2 it had when it was listed.
        EXPECT_EQ(packets[0].device, 1);
        EXPECT_TRUE(NotifyRecorder::instance().take().empty());

        const std::string log = TemporaryHome::log();
        // The closing line is logged only in firmware mode. The check for the non-firmware round
        // runs before the firmware round writes anything.
        EXPECT_EQ(log.find("Closing QX device") != std::string::npos, firmwareMode) << log;

        backend->unplug(a);
        backend->unplug(c);
        // firmwareMode is cleared before free_all_hid so the next round starts in normal mode.
        platform->firmwareMode = false;
        platform->free_all_hid();
        platform->deviceCount = 0;
    }
}

TEST_F(HidPlatformTest, RescanNotifiesOnlyWhenTheCountChanges)
{
    auto a = plug();
    EXPECT_EQ(rescan(), Flags{NotifyDeviceAdded});
    // No device was added or removed, so this rescan raises no flag.
    EXPECT_EQ(rescan(), Flags{});
    auto b = plug(0x202);
    EXPECT_EQ(rescan(), Flags{NotifyDeviceAdded});
    EXPECT_EQ(platform->deviceCount, 2);

    // A removal noticed by the rescan leaves the node listed until its read fails.
    backend->unplug(a);
    // The node is still listed, so the count is unchanged and no flag is raised.
    EXPECT_EQ(rescan(), Flags{});
    platform->getDeviceHIDData();
    EXPECT_EQ(NotifyRecorder::instance().take(), Flags{NotifyDeviceRemoved});
    EXPECT_EQ(platform->deviceCount, 1);
    // The count after the failed read matches what the rescan finds, so nothing more is raised.
    EXPECT_EQ(rescan(), Flags{});
}

TEST_F(HidPlatformTest, RescanInFirmwareMode)
{
    auto a = plug(0x201);
    rescan();
    platform->firmwareMode = true;

    // A device that returns while nothing is awaited ends firmware mode.
    auto b = plug(0x202);
    // With nothing awaited, a returning device raises DeviceBack and clears firmwareMode.
    EXPECT_EQ(rescan(), Flags{NotifyDeviceBack});
    EXPECT_FALSE(platform->firmwareMode);

    // The awaited usage counts only when the first listed device has it.
    platform->firmwareMode = true;
    platform->awaitedUsage = 0x204;
    auto c = plug(0x203);
    // The first listed device has usage 0x201, not 0x204. The rescan raises nothing, clears
    // awaitedUsage, and leaves all three devices listed.
    EXPECT_EQ(rescan(), Flags{});
    EXPECT_EQ(platform->awaitedUsage, 0);
    EXPECT_EQ(platform->deviceCount, 3);

    platform->awaitedUsage = 0x201;
    auto d = plug(0x204);
    // The first listed device has usage 0x201. The rescan raises AwaitedUsageBack, empties the
    // list, and leaves firmware mode on.
    EXPECT_EQ(rescan(), Flags{NotifyAwaitedUsageBack});
    EXPECT_EQ(platform->deviceCount, 0);
    EXPECT_TRUE(platform->firmwareMode);
}

TEST_F(HidPlatformTest, BootloaderIsNeverListedAndIsACandidateInFirmwareMode)
{
    auto loader = plug(0x0000, HID_Platform::kBootloaderProductID);
    // The bootloader raises no flag and is never listed. Outside firmware mode it is not a
    // candidate either.
    EXPECT_EQ(rescan(), Flags{});
    EXPECT_EQ(platform->listedDevices(), 0);
    EXPECT_TRUE(platform->halfKayCandidates().empty());

    platform->firmwareMode = true;
    EXPECT_EQ(rescan(), Flags{});
    EXPECT_EQ(platform->listedDevices(), 0);
    ASSERT_EQ(platform->halfKayCandidates().size(), 1u);
    EXPECT_EQ(platform->halfKayCandidates()[0].path, loader->info().path);

    // A repeated rescan keeps exactly one candidate rather than adding a second one.
    rescan();
    EXPECT_EQ(platform->halfKayCandidates().size(), 1u);
    backend->unplug(loader);
    rescan();
    EXPECT_TRUE(platform->halfKayCandidates().empty());
}

TEST_F(HidPlatformTest, ListsOnlyMatchingDevicesThatOpen)
{
    plug(0x20E);                                   // usage outside the family
    backend->plug(0x0470, 0x201, 0xFF00);          // another usage page
    backend->plug(0x0470, 0x201, 0xFFAB, 0x1234);  // another vendor
    plug(0x201, 0x0477);                           // another product
    plug(0x201)->setOpenFails(true);               // no permission
    auto good = plug(0x20D, 0x0486);
    // Of the six devices, only the last passes every check, so the count rises by one.
    EXPECT_EQ(rescan(), Flags{NotifyDeviceAdded});
    EXPECT_EQ(platform->deviceCount, 1);
    EXPECT_EQ(platform->getUsage(0), 0x20D);
    // Asking for an index past the list returns 0.
    EXPECT_EQ(platform->getUsage(1), 0);
}

TEST_F(HidPlatformTest, SendAndReceive)
{
    auto device = plug();
    rescan();
    uint8_t buffer[64] = {42, 1, 2};
    // A successful send returns the full length. Index 1 is not listed, so that send returns -1.
    EXPECT_EQ(platform->rawhid_send(0, buffer, 64, 100), 64);
    EXPECT_EQ(platform->rawhid_send(1, buffer, 64, 100), -1);
    const auto written = device->takeOutputReports();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0], std::vector<uint8_t>(buffer, buffer + 64));

    device->setWritesFail(true);
    EXPECT_EQ(platform->rawhid_send(0, buffer, 64, 100), -1);

    device->queueInputReport(report(7, 64));
    // A zero-length receive returns 0 and leaves the report queued.
    EXPECT_EQ(platform->rawhid_recv(0, buffer, 0, 1000), 0);
    EXPECT_EQ(platform->rawhid_recv(0, buffer, 5, 1000), 5);
    // The report runs 7, 8, 9, 10, 11 and so on, so a 5-byte receive ends with 11 in buffer[4].
    EXPECT_EQ(buffer[4], 11);
    // The partial read consumed the whole report. With nothing queued and no wait, the next
    // receive returns 0.
    EXPECT_EQ(platform->rawhid_recv(0, buffer, 64, 0), 0);
    // An index outside the list returns -1, as does a failing read below.
    EXPECT_EQ(platform->rawhid_recv(3, buffer, 64, 0), -1);
    device->setReadsFail(true);
    EXPECT_EQ(platform->rawhid_recv(0, buffer, 64, 0), -1);
}

TEST_F(HidPlatformTest, ClosingAndDropping)
{
    auto a = plug(0x201);
    auto b = plug(0x202);
    auto c = plug(0x203);
    rescan();
    // Closing the middle device moves c up to index 1.
    platform->rawhid_close(1);
    EXPECT_EQ(platform->listedDevices(), 2);
    EXPECT_EQ(platform->getUsage(1), 0x203);
    // An index past the list is ignored.
    platform->rawhid_close(7);
    EXPECT_EQ(platform->listedDevices(), 2);

    hid_struct outside;
    // A structure that was never listed is ignored, and the list is unchanged.
    platform->drop_hid(&outside);
    EXPECT_EQ(platform->listedDevices(), 2);

    uint8_t buffer[64] = {};
    // free_all_hid returns 0 and empties the list. After that, sends to former indexes fail.
    EXPECT_EQ(platform->free_all_hid(), 0);
    EXPECT_EQ(platform->listedDevices(), 0);
    EXPECT_EQ(platform->rawhid_send(0, buffer, 64, 0), -1);
}

TEST(HidPlatformOverHidraw, ListsTheFamilyFromSysfs)
{
    HidrawFixture fixture;
    // Only hidraw2 and hidraw3, built from the family descriptor, are expected to be listed. They
    // keep their order in sysfs.
    fixture.addNode("hidraw0", "HID_ID=0003:000016C0:00000478",
                    {0x06, 0x9C, 0xFF, 0x09, 0x24, 0xA1, 0x01, 0xC0});
    fixture.addNode("hidraw1", "HID_ID=0003:0000046D:0000C52B", {0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0xC0});
    fixture.addNode("hidraw2", "HID_ID=0003:000016C0:00000472", HidrawFixture::familyDescriptor(0x0205));
    fixture.addNode("hidraw3", "HID_ID=0003:000016C0:00000486", HidrawFixture::familyDescriptor(0x0200));
    HID_Platform platform(std::make_unique<HidrawBackend>(fixture.sysfs(), fixture.dev()));
    platform.setMatchLists(0xFFAB, PIDArray, kPIDCount, UIDArray, kUIDCount);
    platform.updateConnectedDevices();
    EXPECT_EQ(platform.deviceCount, 2);
    EXPECT_EQ(platform.getUsage(0), 0x0205);
    EXPECT_EQ(platform.getUsage(1), 0x0200);

    uint8_t command[64] = {0x4C};
    // Index 1 is hidraw3, and a 64-byte write to it succeeds through the hidraw back end.
    EXPECT_EQ(platform.rawhid_send(1, command, 64, 0), 64);
}

TEST(HidPlatformSingleton, UsesTheVirtualBackEndForAListOfDevices)
{
    // The list has four items, one of them empty, and three devices are expected. The empty item
    // is skipped.
    setenv("QX_VIRTUAL_DEVICES", "QXIO:RED,QX:BLUE,,QXQ:GREEN", 1);
    const auto backend = HidBackend::fromEnvironment();
    // Removed at once, so that no later back end is built from this list.
    unsetenv("QX_VIRTUAL_DEVICES");
    auto* virtualBackend = dynamic_cast<VirtualHidBackend*>(backend.get());
    ASSERT_NE(virtualBackend, nullptr);
    EXPECT_EQ(virtualBackend->devices().size(), 3u);

    HID_Platform* platform = HID_Platform::Get();
    // Get returns the same instance on every call.
    EXPECT_EQ(platform, HID_Platform::Get());
}

}  // namespace
