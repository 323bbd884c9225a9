/*
 * Tests VirtualHidBackend's simulated devices. It covers plugging and unplugging, vendor filtering
 * in enumerate, and handles that fail once their device leaves. It also covers the input queue
 * limit, reports longer than the read buffer, scripted open, read and write failures, responders
 * that queue replies to writes, and plugging from a comma-separated list.
 */
#include "platform/hid/VirtualHidBackend.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(VirtualHid, DevicesArriveAndLeave)
{
    VirtualHidBackend backend;
    auto a = backend.plug(0x0470, 0x201);
    auto b = backend.plug(0x0478, 0, 0xFF9C);
    auto other = backend.plug(0x0001, 0x1, 0x1, 0x1234);

    // The 0x16C0 listing holds the first two devices but not the third, and enumerate(0) lists all
    // three.
    auto listed = backend.enumerate(0x16C0);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].productID, 0x0470);
    EXPECT_EQ(listed[0].usage, 0x201);
    EXPECT_EQ(listed[1].usagePage, 0xFF9C);
    EXPECT_NE(listed[0].path, listed[1].path);
    EXPECT_EQ(backend.enumerate(0).size(), 3u);

    auto handle = backend.open(listed[0]);
    ASSERT_NE(handle, nullptr);
    backend.unplug(a);
    EXPECT_EQ(backend.enumerate(0x16C0).size(), 1u);
    // After unplug, the stale info can't be opened, and the handle opened earlier fails both read
    // and write with -1.
    EXPECT_EQ(backend.open(listed[0]), nullptr);
    uint8_t buffer[64] = {};
    EXPECT_EQ(handle->read(buffer, 64, 0), -1);
    EXPECT_EQ(handle->write(buffer, 64), -1);

    // setOpenFails makes open fail for a device that is still plugged in.
    b->setOpenFails(true);
    EXPECT_EQ(backend.open(listed[1]), nullptr);
}

// A limited queue keeps the oldest reports and drops the newer ones, as the kernel's does.
TEST(VirtualHid, ALimitedQueueDropsTheNewestReports)
{
    VirtualHidBackend backend;
    auto device = backend.plug(0x0470, 0x201);
    auto handle = backend.open(device->info());
    // With a limit of 2, reports 1 and 2 are kept and 3 and 4 are dropped, giving a count of 2.
    device->setInputQueueLimit(2);
    for (uint8_t n = 1; n <= 4; ++n)
        device->queueInputReport(&n, 1);
    EXPECT_EQ(device->droppedInputReports(), 2u);
    uint8_t buffer[64] = {};
    ASSERT_EQ(handle->read(buffer, 64, 0), 1);
    EXPECT_EQ(buffer[0], 1);
    ASSERT_EQ(handle->read(buffer, 64, 0), 1);
    EXPECT_EQ(buffer[0], 2);
    // With the queue empty, a zero timeout returns 0 at once.
    EXPECT_EQ(handle->read(buffer, 64, 0), 0);
}

TEST(VirtualHid, ReportsOfAnyLengthAndFailures)
{
    VirtualHidBackend backend;
    auto device = backend.plug(0x0470, 0x201);
    auto handle = backend.open(device->info());
    ASSERT_NE(handle, nullptr);

    uint8_t buffer[80] = {};
    EXPECT_EQ(handle->read(buffer, 64, 0), 0);
    // lastReadTimeout records the timeout passed to the latest read.
    EXPECT_EQ(device->lastReadTimeout(), 0);

    const std::vector<uint8_t> longReport(70, 0x55);
    device->queueInputReport(longReport);
    device->queueInputReport("\x01\x02", 2);
    // The 70-byte report is cut to the 64 bytes asked for. The next read returns the 2-byte
    // report, so the cut-off bytes are not returned.
    EXPECT_EQ(handle->read(buffer, 64, 3), 64);
    EXPECT_EQ(device->lastReadTimeout(), 3);
    EXPECT_EQ(handle->read(buffer, 64, 3), 2);
    EXPECT_EQ(buffer[1], 2);

    const uint8_t command[64] = {9, 8, 7};
    EXPECT_EQ(handle->write(command, 64), 64);
    EXPECT_EQ(handle->write(command, 3), 3);
    // Writes come back in order at their own lengths, and taking them empties the list.
    const auto written = device->takeOutputReports();
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0].size(), 64u);
    EXPECT_EQ(written[1], (std::vector<uint8_t>{9, 8, 7}));
    EXPECT_TRUE(device->takeOutputReports().empty());

    device->setWritesFail(true);
    EXPECT_EQ(handle->write(command, 64), -1);
    device->setWritesFail(false);
    device->queueInputReport(command, 64);
    device->setReadsFail(true);
    // The read fails while a report is queued. Once failures are cleared, that same report is
    // still read in full.
    EXPECT_EQ(handle->read(buffer, 64, 0), -1);
    device->setReadsFail(false);
    EXPECT_EQ(handle->read(buffer, 64, 0), 64);
}

TEST(VirtualHid, LeavingWakesAWaitingRead)
{
    VirtualHidBackend backend;
    auto device = backend.plug(0x0470, 0x201);
    auto handle = backend.open(device->info());
    int result = 0;
    std::thread reader([&] {
        uint8_t buffer[64];
        // The timeout is long, so only the unplug can end this read, and it must end it with -1.
        result = handle->read(buffer, 64, 60000);
    });
    backend.unplug(device);
    reader.join();
    EXPECT_EQ(result, -1);
}

TEST(VirtualHid, ResponderAnswersEachWrite)
{
    struct Doubler : VirtualHidDevice::Responder
    {
        void onOutputReport(VirtualHidDevice& device, const VirtualHidDevice::Report& report) override
        {
            // Each write queues the written report twice, so the one write below yields two reads
            // and then none.
            device.queueInputReport(report);
            device.queueInputReport(report);
        }
    };
    VirtualHidBackend backend;
    auto device = backend.plug(0x0470, 0x201);
    device->setResponder(std::make_shared<Doubler>());
    auto handle = backend.open(device->info());
    const uint8_t command[4] = {1, 2, 3, 4};
    ASSERT_EQ(handle->write(command, 4), 4);
    uint8_t buffer[64] = {};
    EXPECT_EQ(handle->read(buffer, 64, 0), 4);
    EXPECT_EQ(handle->read(buffer, 64, 0), 4);
    EXPECT_EQ(handle->read(buffer, 64, 0), 0);
}

TEST(VirtualHid, ListFromTheEnvironment)
{
    VirtualHidBackend backend;
    backend.plugFromList("QXIO:RED,QX:BLUE");
    backend.plugFromList("");
    // Empty lists and empty entries between commas add no devices, so the three come from the
    // non-empty entries.
    backend.plugFromList(",QXQ:GREEN,");
    EXPECT_EQ(backend.devices().size(), 3u);
}

}  // namespace
