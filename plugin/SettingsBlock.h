#pragma once
// The plug-in's model of every device type and colour it has seen, in the byte layout that the host
// stores in its song as the program chunk (version 12), and the smaller layout that versions 4 to 10
// stored, which chunks of old songs still carry. All multi-byte values are little-endian.
//
// Slots: slot = device type × 7 + colour, for types 0-12 and colours 0-6; slots 91-111 exist in the
// layout but are never addressed.

#include <cstddef>
#include <cstdint>

#include "device/model/QX_Device_Properties.h"
#include "device/protocol/DeviceRecords.h"

// One device type and colour: its memory header, firmware version, routing block, eight inputs and
// the last values the inputs sent.
struct GenQX4
{
    static constexpr int kJacks = 8;
    static constexpr int kSavedRowBytes = 16;
    // The rows' bytes that are sent back to a device.
    static constexpr int kSavedBytesSent = 4;

    // As the device's memory header: format, selected input (currentJack), type byte, options
    // (flags), byte 4, driven inputs (inputMask: bits 0-3 inputs, 0x10 device part), transformer
    // inputs and global channels (bytes 6-7, report 0x89's payload).
    ExpDevMem header;
    versionInfo firmware;
    QXIO_ROUTING routing;
    QX_Jack3 jacks[kJacks];
    std::uint8_t savedValues[kJacks][kSavedRowBytes] = {};

    // The transformer record i (0-2): bytes 44 + 8i of the record; null for any other i.
    Transformation* transformation(int i);
    const Transformation* transformation(int i) const;
};

struct SettingsBlock
{
    static constexpr int kSlots = 112;
    static constexpr int kAddressedSlots = kNumDeviceTypes * kNumDeviceColors;
    static constexpr std::uint8_t kVersion = 12;

    lef32 scale;  // the editor's scale
    std::uint8_t lastSlot = 0;
    std::uint8_t follow = 0;
    std::uint8_t version = 0;
    std::uint8_t keep7 = 0;
    GenQX4 devices[kSlots];
    std::uint8_t keepTail[8] = {};

    // The record of a slot, null outside 0-111.
    GenQX4* device(int slot) { return slot >= 0 && slot < kSlots ? &devices[slot] : nullptr; }
};

// The block of versions 4 to 10: three old types (0-2) in seven colours, index = old type × 7 + colour.
struct OldSettingsBlock
{
    static constexpr int kOldTypes = 3;
    static constexpr int kRecords = kOldTypes * kNumDeviceColors;

    // The first 16 bytes of a GenQX4, then the eight inputs.
    struct GenQX3
    {
        ExpDevMem header;
        versionInfo firmware;
        QX_Jack3 jacks[GenQX4::kJacks];
    };

    std::uint8_t head[8] = {};  // as SettingsBlock's; only the version (byte 6) is read
    GenQX3 devices[kRecords];
    std::uint8_t savedValues[kRecords][GenQX4::kJacks][GenQX4::kSavedRowBytes] = {};
    QXIO_ROUTING routing[kRecords];

    std::uint8_t& version() { return head[6]; }
};

constexpr std::size_t kChunkVersionOffset = 6;
constexpr std::size_t kChunkHeaderSize = 8;

static_assert(sizeof(GenQX4) == 1796);
static_assert(offsetof(GenQX4, firmware) == 8 && offsetof(GenQX4, routing) == 16);
static_assert(offsetof(GenQX4, routing) + offsetof(QXIO_ROUTING, transformations) == 44);
static_assert(offsetof(GenQX4, jacks) == 68 && offsetof(GenQX4, savedValues) == 1668);
static_assert(sizeof(SettingsBlock) == 201168);
static_assert(offsetof(SettingsBlock, lastSlot) == 4 &&
              offsetof(SettingsBlock, version) == kChunkVersionOffset);
static_assert(offsetof(SettingsBlock, devices) == kChunkHeaderSize);
static_assert(offsetof(SettingsBlock, keepTail) == 201160);
static_assert(sizeof(OldSettingsBlock::GenQX3) == 1616 && offsetof(OldSettingsBlock::GenQX3, jacks) == 16);
static_assert(sizeof(OldSettingsBlock) == 37724);
static_assert(offsetof(OldSettingsBlock, devices) == 8 && offsetof(OldSettingsBlock, savedValues) == 33944);
static_assert(offsetof(OldSettingsBlock, routing) == 36632);
