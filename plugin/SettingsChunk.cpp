/*
 * Reads a program chunk and writes it over the settings model. decodeSettingsChunk only reads the
 * header: it takes the version byte, picks the current or the old layout, and cuts the bytes to
 * that layout's size. applySettingsChunk then copies those bytes. A current chunk goes straight
 * into the block. An old chunk is upgraded step by step in a work area to version 11 and then
 * copied out to the new types' slots. Both paths end by clamping the header to valid values.
 */
#include "plugin/SettingsChunk.h"

#include "plugin/SettingsDefaults.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

constexpr int kOldestVersion = 4;
constexpr int kLastOldVersion = 10;
constexpr int kFirstDrivenTypes = 10;  // types 10-12 came with version 12
constexpr int kJacksUpgraded = 4;
constexpr std::uint8_t kByte4SinceVersion6 = 60;

// Inputs of the old types 0, 1 and 2.
constexpr int kOldInputs[OldSettingsBlock::kOldTypes] = {1, 4, 3};

// The new types that each old type became.
struct NewTypes
{
    int count;
    int types[3];
};
// Each old record is copied to every listed type; for example, old type 1 at colour 2 lands in the
// slots of types 1, 3 and 6 at colour 2.
constexpr NewTypes kNewTypesOf[OldSettingsBlock::kOldTypes] = {{3, {0, 4, 7}}, {3, {1, 3, 6}}, {2, {2, 5}}};

void applyCurrent(SettingsBlock& block, std::span<const std::uint8_t> bytes, int version)
{
    // A chunk shorter than the block overwrites only its own bytes; the rest of the block keeps
    // its previous contents.
    std::memcpy(&block, bytes.data(), bytes.size());
    // Version 11 chunks use the current layout but predate types 10-12, so those slots are reset
    // instead of taken from the chunk.
    if (version <= 11) {
        for (int type = kFirstDrivenTypes; type < kNumDeviceTypes; ++type)
            for (int colour = 0; colour < kNumDeviceColors; ++colour)
                resetDevice(block, type, colour);
    }
    block.version = SettingsBlock::kVersion;
}

void fanOut(SettingsBlock& block, const OldSettingsBlock& old)
{
    for (int k = 0; k < OldSettingsBlock::kRecords; ++k) {
        const OldSettingsBlock::GenQX3& source = old.devices[k];
        // Only the header, routing, inputs and saved values come from the old record; the slots of
        // types 8 and 9 keep what the block held.
        GenQX4 record;
        record.header = source.header;
        record.routing = old.routing[k];
        std::copy(std::begin(source.jacks), std::end(source.jacks), std::begin(record.jacks));
        std::memcpy(record.savedValues, old.savedValues[k], sizeof record.savedValues);
        const NewTypes& targets = kNewTypesOf[k / kNumDeviceColors];
        for (int i = 0; i < targets.count; ++i)
            block.devices[deviceSlot(targets.types[i], k % kNumDeviceColors)] = record;
    }
    // Types 10-12 keep what the block held, so the block is in the current layout.
    block.version = SettingsBlock::kVersion;
}

void applyOld(SettingsBlock& block, std::span<const std::uint8_t> bytes)
{
    // The work area holds what a short chunk leaves out: zero firmware, default transformer records.
    auto old = std::make_unique<OldSettingsBlock>();
    std::memcpy(old.get(), bytes.data(), bytes.size());
    upgradeOldSettings(*old);
    fanOut(block, *old);
}

}  // namespace

SettingsChunk decodeSettingsChunk(const void* data, std::size_t size)
{
    SettingsChunk chunk;
    // A missing chunk, or one shorter than the header, comes back default-constructed.
    if (!data || size < kChunkHeaderSize)
        return chunk;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // The byte is read as signed, so values of 128 and up become negative and count as too old.
    chunk.version = static_cast<std::int8_t>(bytes[kChunkVersionOffset]);
    if (chunk.version < kOldestVersion) {
        chunk.reason = ChunkIgnoreReason::VersionTooOld;
        return chunk;
    }
    chunk.reason = ChunkIgnoreReason::None;
    const bool current = chunk.version > kLastOldVersion;
    chunk.layout = current ? ChunkLayout::Current : ChunkLayout::Old;
    const std::size_t layoutSize = current ? sizeof(SettingsBlock) : sizeof(OldSettingsBlock);
    // Longer chunks are cut to the layout's size; shorter ones stay short.
    chunk.bytes = {bytes, std::min(size, layoutSize)};
    return chunk;
}

void upgradeOldSettings(OldSettingsBlock& old)
{
    std::uint8_t& version = old.version();
    if (version <= 4) {
        for (auto& record : old.devices) {
            record.header.sendToTransformer = 0;
            record.header.channelSettings = 1;
        }
        version = 5;
    }
    if (version == 5) {
        for (int k = 0; k < OldSettingsBlock::kRecords; ++k) {
            ExpDevMem& header = old.devices[k].header;
            // The colour goes in the high nibble and the type in the low nibble: record 9 (type 1,
            // colour 2) gets 0x21.
            header.typeAndColor = static_cast<std::uint8_t>(k % kNumDeviceColors << 4 | k / kNumDeviceColors);
            header.gtValue = kByte4SinceVersion6;
        }
        version = 6;
    }
    // This step runs on every upgrade, whatever the version: old type 2 has 3 inputs, so a
    // selected jack of 3 becomes 0.
    for (int k = 0; k < OldSettingsBlock::kRecords; ++k) {
        ExpDevMem& header = old.devices[k].header;
        if (header.currentJack >= kOldInputs[k / kNumDeviceColors])
            header.currentJack = 0;
    }
    if (version <= 8) {
        for (auto& record : old.devices) {
            for (int input = 0; input < kJacksUpgraded; ++input) {
                record.jacks[input].rows[0].time = 0xFFFF;
                record.jacks[input].rows[2].hiHatHigh = 0x0200;
            }
        }
        version = 9;
    }
    if (version <= 9)
        version = 10;
    if (version == 10) {
        for (auto& record : old.devices)
            for (int input = 0; input < kJacksUpgraded; ++input)
                record.jacks[input].head.resolution = 1;
        for (QXIO_ROUTING& routing : old.routing)
            for (Transformation& slot : routing.transformations)
                setDefaultTransformation(&slot);
        // Old chunks therefore always leave at 11, and fanOut then sets the version to 12.
        version = 11;
    }
}

bool applySettingsChunk(SettingsBlock& block, const SettingsChunk& chunk)
{
    switch (chunk.layout) {
    case ChunkLayout::Ignored:
        return false;
    case ChunkLayout::Current:
        applyCurrent(block, chunk.bytes, chunk.version);
        break;
    case ChunkLayout::Old:
        applyOld(block, chunk.bytes);
        break;
    }
    clampSettingsHeader(block);
    return true;
}

void clampSettingsHeader(SettingsBlock& block)
{
    // Slots 91 and up are never addressed, so lastSlot falls back to slot 0.
    if (block.lastSlot >= SettingsBlock::kAddressedSlots)
        block.lastSlot = 0;
    const float scale = block.scale;
    if (!std::isfinite(scale) || scale < kMinimumScale || scale > kMaximumScale)
        block.scale = 1.0f;
    for (int slot = 0; slot < SettingsBlock::kSlots; ++slot) {
        const int inputs =
            slot < SettingsBlock::kAddressedSlots ? deviceProps.getNumInputs(slot / kNumDeviceColors) : 0;
        std::uint8_t& selected = block.devices[slot].header.currentJack;
        if (selected >= std::max(inputs, 1))
            selected = 0;
    }
}
