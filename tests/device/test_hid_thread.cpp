#include "device/link/HID_Platform.h"
#include "device/model/SharedState.h"
#include "platform/hid/VirtualHidBackend.h"

#include "tests/device/NotifyRecorder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// Echoes every output report back as an input report with its first byte marked.
class EchoResponder : public VirtualHidDevice::Responder
{
public:
    void onOutputReport(VirtualHidDevice& device, const VirtualHidDevice::Report& report) override
    {
        VirtualHidDevice::Report echo = report;
        echo[0] |= 0x80;
        device.queueInputReport(echo);
    }
};

// Counts packets on the HID thread so the test can wait for them.
struct PacketCounter
{
    static PacketCounter& instance()
    {
        static PacketCounter counter;
        return counter;
    }
    static void handle(KM_HID_Packet&)
    {
        PacketCounter& self = instance();
        {
            std::lock_guard lock(self.mutex);
            ++self.count;
        }
        self.changed.notify_all();
    }
    void reset()
    {
        std::lock_guard lock(mutex);
        count = 0;
    }
    bool waitFor(int total)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(10), [&] { return count >= total; });
    }

    std::mutex mutex;
    std::condition_variable changed;
    int count = 0;
};

// Counts the HID thread's pauses, which end every pass, so that a test can wait for a pass to
// end.
class PassCountingPlatform : public HID_Platform
{
public:
    using HID_Platform::HID_Platform;

    void hid_delay(int ms) override
    {
        {
            std::lock_guard lock(mutex_);
            ++pauses_;
        }
        paused_.notify_all();
        HID_Platform::hid_delay(ms);
    }

    // Returns once a pause starts after the call: any rescan under way at the call has ended.
    bool awaitNextPause()
    {
        std::unique_lock lock(mutex_);
        const long seen = pauses_;
        return paused_.wait_for(lock, std::chrono::seconds(10), [&] { return pauses_ > seen; });
    }

private:
    std::mutex mutex_;
    std::condition_variable paused_;
    long pauses_ = 0;
};

TEST(HidThread, CarriesReportsWhileOtherThreadsSend)
{
    auto owned = std::make_unique<VirtualHidBackend>();
    VirtualHidBackend& backend = *owned;
    PassCountingPlatform platform(std::move(owned));
    NotifyRecorder& notes = NotifyRecorder::instance();
    notes.take();
    PacketCounter::instance().reset();

    auto responder = std::make_shared<EchoResponder>();
    std::vector<std::shared_ptr<VirtualHidDevice>> devices;
    for (uint16_t usage : {0x201, 0x202, 0x203, 0x204}) {
        devices.push_back(backend.plug(0x0470, usage));
        devices.back()->setResponder(responder);
    }

    platform.setMatchLists(0xFFAB, PIDArray, kPIDCount, UIDArray, kUIDCount);
    platform.notifyCallback = &NotifyRecorder::callback;
    platform.packetHandler = &PacketCounter::handle;
    platform.autoScan = true;
    platform.startHIDThread();
    ASSERT_TRUE(notes.waitFor(NotifyDeviceAdded));
    EXPECT_EQ(platform.deviceCount, 4);

    // Two senders write to every device while the HID thread reads them.
    constexpr int kRounds = 100;
    auto send = [&platform](uint8_t tag) {
        for (int round = 0; round < kRounds; ++round)
            for (int device = 0; device < 4; ++device) {
                uint8_t report[64] = {tag, static_cast<uint8_t>(device), static_cast<uint8_t>(round)};
                EXPECT_EQ(platform.rawhid_send(device, report, 64, 0), 64);
            }
    };
    std::thread first(send, uint8_t{1});
    std::thread second(send, uint8_t{2});
    first.join();
    second.join();

    const int total = 2 * kRounds * 4;
    ASSERT_TRUE(PacketCounter::instance().waitFor(total));
    KM_HID_Packet packet;
    int popped = 0;
    while (platform.packetFifo.pop(packet)) {
        ++popped;
        ASSERT_TRUE(packet.buf[0] == 0x81 || packet.buf[0] == 0x82);
        EXPECT_EQ(packet.buf[1], packet.device);  // each echo came back from the device it was sent to
    }
    // The ring holds 255; the handler saw all of them.
    EXPECT_EQ(popped, 255);

    backend.unplug(devices[1]);
    ASSERT_TRUE(notes.waitFor(NotifyDeviceRemoved));
    EXPECT_EQ(platform.deviceCount, 3);

    // Firmware recovery forgets every device from its own thread while the HID thread reads.
    // Without rescans the devices stay forgotten; a rescan already under way would list them
    // again, so it is let end first.
    platform.autoScan = false;
    ASSERT_TRUE(platform.awaitNextPause());
    std::thread([&platform] { platform.free_all_hid(); }).join();
    ASSERT_TRUE(notes.waitFor(NotifyDeviceRemoved, 4));

    platform.stopHIDThread();
    EXPECT_TRUE(platform.threadFinished);
    const auto flags = notes.take();
    EXPECT_EQ(flags.front(), NotifyThreadStarted);
    EXPECT_EQ(flags.back(), NotifyThreadStopped);
    EXPECT_EQ(std::count(flags.begin(), flags.end(), NotifyDeviceRemoved), 4);
    EXPECT_EQ(platform.deviceCount, 0);
}

TEST(HidThread, RestartsAfterAStopRequest)
{
    HID_Platform platform(std::make_unique<VirtualHidBackend>());
    NotifyRecorder& notes = NotifyRecorder::instance();
    notes.take();
    platform.notifyCallback = &NotifyRecorder::callback;
    platform.startHIDThread();
    platform.stopRequested = true;
    ASSERT_TRUE(notes.waitFor(NotifyThreadStopped));
    platform.startHIDThread();
    ASSERT_TRUE(notes.waitFor(NotifyThreadStarted, 2));
    EXPECT_FALSE(platform.stopRequested);
    platform.stopHIDThread();
    EXPECT_EQ(notes.take().back(), NotifyThreadStopped);
}

}  // namespace
