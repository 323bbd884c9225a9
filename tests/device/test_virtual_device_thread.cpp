#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "device/link/DeviceSends.h"
#include "device/protocol/DeviceReports.h"
#include "device/virtual/QX_VirtualDevice.h"
#include "tests/device/VirtualPlatform.h"
#include "tests/support/Await.h"

namespace {

// Pops the packet ring until `count` reports came or the wait timed out.
std::vector<KM_HID_Packet> awaitPackets(std::size_t count)
{
    std::vector<KM_HID_Packet> packets;
    qxtest::awaitUntil([&] {
        KM_HID_Packet packet;
        while (packets.size() < count && HID_Platform::Get()->packetFifo.pop(packet))
            packets.push_back(packet);
        return packets.size() >= count;
    });
    return packets;
}

// The HID thread reads two virtual devices while the main thread sends commands and a third
// thread moves a pedal: every answer reaches the ring, tagged with its device.
TEST(VirtualDeviceThreads, AnswersReachTheRingWhileCommandsAndMovesRace)
{
    VirtualPlatform platform;
    auto first = QX_VirtualDevice::create(2, 0);
    auto second = QX_VirtualDevice::create(0, 1);
    platform.backend->plug(first);
    platform.backend->plug(second);
    HID_Platform* hid = HID_Platform::Get();
    hid->autoScan = true;
    hid->startHIDThread();
    ASSERT_TRUE(qxtest::awaitUntil([&] { return hid->deviceCount == 2; }));
    qxuf.numDevices = 2;

    constexpr int kMoves = 50;
    std::thread mover([&] {
        const auto model = QX_VirtualDevice::of(*second);
        for (int i = 0; i < kMoves; ++i)
            model->movePedal(0, i);
    });
    sendToVORC(QX_CmdConnect, midiValue(1), kAllDevices, 1, true, 0);
    sendToVORC(QX_CmdSendMemory, 0.0f, 0, 0, true, 0);
    mover.join();

    // Device 0: a summary and a 17-report capture; device 1: a summary and the moves.
    const auto packets = awaitPackets(1 + 17 + 1 + kMoves);
    hid->stopHIDThread();
    int fromFirst = 0;
    int positions = 0;
    for (const KM_HID_Packet& p : packets) {
        if (p.device == 0)
            ++fromFirst;
        if (p.device == 1 && p.buf[0] < 0x80)
            ++positions;
    }
    EXPECT_EQ(fromFirst, 18);
    EXPECT_EQ(positions, kMoves);
}

}  // namespace
