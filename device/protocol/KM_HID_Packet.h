#pragma once
// The unit of every HID exchange: one 64-byte report, and the same report tagged with the
// index of the device it came from, as the packet ring carries it.

#include <cstddef>
#include <cstdint>

// One 64-byte report, copied by value. Byte 0 is the report type (device to host) or the
// command (host to device).
struct packetBuf
{
    static constexpr int kSize = 64;

    uint8_t data[kSize] = {};

    uint8_t& operator[](std::size_t i) { return data[i]; }
    const uint8_t& operator[](std::size_t i) const { return data[i]; }
};

// A received report and the index of its device in the open-device list. Only the low byte
// of the index is significant; the others stay 0.
struct KM_HID_Packet
{
    packetBuf buf;
    int32_t device = 0;
};

static_assert(sizeof(packetBuf) == 64);
static_assert(sizeof(KM_HID_Packet) == 68);
