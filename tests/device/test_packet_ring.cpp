/*
 * Checks CircularFifo as a ring of 255 KM_HID_Packet values. Push fails when the ring is full and
 * leaves the kept packets in order. Pop and peek fail on an empty ring without touching their
 * output. Order holds across wraparound and between one producer thread and one consumer thread.
 * Each packet's bytes and device index follow from a sequence number, so carries can tell packets
 * apart.
 */
#include "device/link/CircularFifo.h"
#include "device/protocol/KM_HID_Packet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <thread>

namespace {

using PacketRing = CircularFifo<KM_HID_Packet, 255>;

// A packet whose every byte and device index derive from its sequence number, so a torn or
// reordered packet is noticed.
KM_HID_Packet makePacket(uint32_t sequence)
{
    KM_HID_Packet packet;
    // The first four bytes hold the sequence itself, because the filler bytes alone repeat every
    // 256 sequences (7 * 256 is a multiple of 256).
    std::memcpy(packet.buf.data, &sequence, sizeof sequence);
    for (int i = 4; i < packetBuf::kSize; ++i)
        packet.buf[i] = static_cast<uint8_t>(sequence * 7 + i);
    packet.device = static_cast<int32_t>(sequence % 4);
    return packet;
}

bool carries(const KM_HID_Packet& packet, uint32_t sequence)
{
    const KM_HID_Packet expected = makePacket(sequence);
    // Compares the whole packet byte for byte, device index included.
    return std::memcmp(&packet, &expected, sizeof packet) == 0;
}

TEST(PacketRing, HoldsAtMost255Packets)
{
    auto ring = std::make_unique<PacketRing>();
    for (uint32_t i = 0; i < 255; ++i)
        ASSERT_TRUE(ring->push(makePacket(i))) << i;
    EXPECT_FALSE(ring->push(makePacket(255)));

    KM_HID_Packet out;
    ASSERT_TRUE(ring->pop(out));
    EXPECT_TRUE(carries(out, 0));
    // After one pop there is room for exactly one more packet.
    EXPECT_TRUE(ring->push(makePacket(256)));
    EXPECT_FALSE(ring->push(makePacket(257)));

    // The dropped packet is the newest one: the order of the kept ones is untouched.
    for (uint32_t i = 1; i < 255; ++i) {
        ASSERT_TRUE(ring->pop(out));
        ASSERT_TRUE(carries(out, i)) << i;
    }
    ASSERT_TRUE(ring->pop(out));
    EXPECT_TRUE(carries(out, 256));
    EXPECT_FALSE(ring->pop(out));
}

TEST(PacketRing, PopOnEmptyChangesNothing)
{
    auto ring = std::make_unique<PacketRing>();
    KM_HID_Packet out = makePacket(99);
    EXPECT_FALSE(ring->pop(out));
    EXPECT_TRUE(carries(out, 99));

    // Still a fresh ring: all 255 slots are free and the first packet comes out first.
    for (uint32_t i = 0; i < 255; ++i)
        ASSERT_TRUE(ring->push(makePacket(i)));
    EXPECT_FALSE(ring->push(makePacket(255)));
    ASSERT_TRUE(ring->pop(out));
    EXPECT_TRUE(carries(out, 0));
}

TEST(PacketRing, PeekCopiesTheOldestAndLeavesItForPop)
{
    auto ring = std::make_unique<PacketRing>();
    KM_HID_Packet out = makePacket(99);
    EXPECT_FALSE(ring->peek(out));
    EXPECT_TRUE(carries(out, 99));
    ring->push(makePacket(0));
    ring->push(makePacket(1));
    for (int look = 0; look < 2; ++look) {
        ASSERT_TRUE(ring->peek(out));
        EXPECT_TRUE(carries(out, 0));
    }
    ASSERT_TRUE(ring->pop(out));
    EXPECT_TRUE(carries(out, 0));
    ASSERT_TRUE(ring->peek(out));
    EXPECT_TRUE(carries(out, 1));
}

TEST(PacketRing, WrapsAroundKeepingOrderAndDeviceIndex)
{
    auto ring = std::make_unique<PacketRing>();
    KM_HID_Packet out;
    // 300 push-and-pop rounds carry the read and write positions past the end of the 255 slots.
    for (uint32_t i = 0; i < 300; ++i) {
        ASSERT_TRUE(ring->push(makePacket(i)));
        ASSERT_TRUE(ring->pop(out));
        ASSERT_TRUE(carries(out, i)) << i;
        ASSERT_EQ(out.device, static_cast<int32_t>(i % 4));
    }
    EXPECT_FALSE(ring->pop(out));

    // Past the wrap the ring still holds exactly 255.
    for (uint32_t i = 0; i < 255; ++i)
        ASSERT_TRUE(ring->push(makePacket(i)));
    EXPECT_FALSE(ring->push(makePacket(255)));
}

TEST(PacketRing, ProducerAndConsumerThreadsKeepOrderAndContents)
{
    constexpr uint32_t kPackets = 200000;
    auto ring = std::make_unique<PacketRing>();

    // A refused push is retried after a yield, so no packet is skipped while the ring is full.
    std::thread producer([&ring] {
        for (uint32_t i = 0; i < kPackets; ++i)
            while (!ring->push(makePacket(i)))
                std::this_thread::yield();
    });

    uint32_t next = 0;
    bool intact = true;
    KM_HID_Packet out;
    while (next < kPackets && intact) {
        if (!ring->pop(out)) {
            std::this_thread::yield();
            continue;
        }
        // The loop stops at the first mismatch, where next is one past the bad packet, hence next
        // - 1 in the message.
        intact = carries(out, next);
        ++next;
    }
    producer.join();
    EXPECT_TRUE(intact) << "packet " << next - 1 << " arrived torn or out of order";
    // Once all packets have arrived the ring must be empty, so no packet came out twice.
    EXPECT_FALSE(ring->pop(out));
}

}  // namespace
