// The settings chunk: decoding, the current layout, the upgrade of the old layout, and what a
// hostile chunk can change.
#include "plugin/SettingsChunk.h"
#include "plugin/SettingsDefaults.h"
#include "tests/plugin/OldChunkBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using oldchunk::get16;

// The whole SettingsBlock as the tests copy it: an 8-byte header, 112 records of 1796 bytes
// (slotAt(112) = 201160), then 8 more bytes.
constexpr std::size_t kBlockSize = 201168;

// Byte offset of a device record in the block, after the 8-byte header; e.g. slotAt(3) = 8 + 3 *
// 1796 = 5396.
constexpr std::size_t slotAt(int slot)
{
    return 8 + 1796 * static_cast<std::size_t>(slot);
}
// Input j's record starts 68 bytes into its slot, 200 bytes per input, so the eight inputs cover
// bytes 68-1667 of the slot; e.g. jackAt(20, 2) = 35928 + 68 + 400 = 36396.
constexpr std::size_t jackAt(int slot, int j)
{
    return slotAt(slot) + 68 + 200 * static_cast<std::size_t>(j);
}
// Mode row r of an input follows its 8-byte head, 48 bytes per row, so four rows fill the 200-byte
// input record.
constexpr std::size_t modeAt(int slot, int j, int r)
{
    return jackAt(slot, j) + 8 + 48 * static_cast<std::size_t>(r);
}

// Each test gets a freshly reset block whose header holds values (scale 1.5, last slot 9) that
// differ from what the chunks write, so a test can tell whether the header was replaced.
class SettingsChunkTest : public ::testing::Test
{
protected:
    SettingsChunkTest()
    {
        resetModel(*block);
        block->scale = 1.5f;
        block->lastSlot = 9;
        block->version = 12;
    }
    // Raw view of the block, indexed with slotAt, jackAt and modeAt.
    const std::uint8_t* bytes() const { return reinterpret_cast<const std::uint8_t*>(block.get()); }
    // Snapshot of every byte, used to prove that a chunk changed nothing, or exactly what it
    // changed.
    Bytes copy() const { return Bytes(bytes(), bytes() + kBlockSize); }
    // Decodes and applies in one step; the tests expect false for every ignored chunk and true for
    // every other one.
    bool apply(const Bytes& chunk)
    {
        return applySettingsChunk(*block, decodeSettingsChunk(chunk.data(), chunk.size()));
    }

    std::unique_ptr<SettingsBlock> block = std::make_unique<SettingsBlock>();
};

TEST(SettingsChunkDecode, HeaderAndVersionDecideTheLayout)
{
    // One decoder input: the size the decoder is told, the version byte at offset 6, and the
    // expected layout, reason and number of kept bytes.
    struct Case
    {
        std::size_t size;
        int version;
        ChunkLayout layout;
        ChunkIgnoreReason reason;
        std::size_t kept;
    };
    // Fewer than 8 bytes has no header; versions 0-3 and 0x80-0xFF are refused; 4-10 are the old
    // layout, kept up to oldchunk::kSize; 11-0x7F are current, kept up to kBlockSize, so
    // kBlockSize + 500 bytes keep kBlockSize.
    const Case cases[] = {
        {0, 12, ChunkLayout::Ignored, ChunkIgnoreReason::NoHeader, 0},
        {7, 12, ChunkLayout::Ignored, ChunkIgnoreReason::NoHeader, 0},
        {8, 3, ChunkLayout::Ignored, ChunkIgnoreReason::VersionTooOld, 0},
        {kBlockSize, 0, ChunkLayout::Ignored, ChunkIgnoreReason::VersionTooOld, 0},
        {kBlockSize, 0x80, ChunkLayout::Ignored, ChunkIgnoreReason::VersionTooOld, 0},
        {kBlockSize, 0xFF, ChunkLayout::Ignored, ChunkIgnoreReason::VersionTooOld, 0},
        {8, 4, ChunkLayout::Old, ChunkIgnoreReason::None, 8},
        {kBlockSize, 10, ChunkLayout::Old, ChunkIgnoreReason::None, oldchunk::kSize},
        {100, 11, ChunkLayout::Current, ChunkIgnoreReason::None, 100},
        {kBlockSize + 500, 12, ChunkLayout::Current, ChunkIgnoreReason::None, kBlockSize},
        {kBlockSize, 0x7F, ChunkLayout::Current, ChunkIgnoreReason::None, kBlockSize},
    };
    for (const Case& c : cases) {
        // The buffer always has 8 bytes so that byte 6 can be written, but the decoder is told
        // c.size, so for sizes 0 and 7 the version byte lies beyond what it may read.
        Bytes chunk(std::max<std::size_t>(c.size, 8), 0);
        chunk[6] = static_cast<std::uint8_t>(c.version);
        const SettingsChunk decoded = decodeSettingsChunk(chunk.data(), c.size);
        EXPECT_EQ(decoded.layout, c.layout) << c.size << " bytes, version " << c.version;
        EXPECT_EQ(decoded.reason, c.reason) << c.size << " bytes, version " << c.version;
        EXPECT_EQ(decoded.bytes.size(), c.kept) << c.size << " bytes, version " << c.version;
    }
    // A null pointer is ignored even with a full size.
    EXPECT_EQ(decodeSettingsChunk(nullptr, kBlockSize).layout, ChunkLayout::Ignored);
}

TEST_F(SettingsChunkTest, IgnoredChunksChangeNothing)
{
    const Bytes before = copy();
    for (const int version : {0, 3, 0x80, 0xC0, 0xFF}) {
        // Filled with 0xAB so that any byte copied into the block would differ from the fixture's
        // contents.
        Bytes chunk(kBlockSize, 0xAB);
        chunk[6] = static_cast<std::uint8_t>(version);
        EXPECT_FALSE(apply(chunk)) << version;
    }
    // Seven bytes carry a version byte but not the full 8-byte header, so the chunk is ignored.
    EXPECT_FALSE(apply(Bytes{0, 0, 0, 0, 0, 0, 12}));
    EXPECT_TRUE(copy() == before);
}

// The chunk is the block itself with two bytes changed and 64 bytes of 0xEE appended; the block
// must equal its first kBlockSize bytes.
TEST_F(SettingsChunkTest, CurrentChunkReplacesTheBlockAndLongOnesAreCut)
{
    Bytes chunk = copy();
    chunk[slotAt(3) + 3] = 0x48;
    chunk[jackAt(20, 2) + 2] = QX_HiHatPedal;
    chunk.resize(kBlockSize + 64, 0xEE);
    ASSERT_TRUE(apply(chunk));
    // The appended tail is dropped before comparing, since the block can hold only kBlockSize
    // bytes.
    chunk.resize(kBlockSize);
    EXPECT_TRUE(copy() == chunk);
}

TEST_F(SettingsChunkTest, ShortCurrentChunkLeavesTheRestOfTheBlock)
{
    // The chunk is 1814 bytes long: the header, all of slot 0 and the first 10 bytes of slot 1.
    Bytes chunk(slotAt(1) + 10, 0);
    chunk[6] = 12;
    // The scale is the little-endian float at header bytes 0-3.
    reinterpret_cast<lef32*>(chunk.data())->operator=(2.0f);
    const Bytes before = copy();
    ASSERT_TRUE(apply(chunk));
    EXPECT_EQ(static_cast<float>(block->scale), 2.0f);
    // Bytes inside the chunk take the chunk's zeros.
    EXPECT_EQ(bytes()[slotAt(0) + 2], 0);
    EXPECT_EQ(bytes()[slotAt(1) + 9], 0);
    // Every byte from offset 1814 onward must still hold what it held before the apply.
    EXPECT_TRUE(std::equal(bytes() + slotAt(1) + 10, bytes() + kBlockSize, before.begin() + slotAt(1) + 10));
}

TEST_F(SettingsChunkTest, Version11GetsTheNewTypesAtTheirDefaultsAndBecomes12)
{
    Bytes chunk(kBlockSize, 0);
    chunk[6] = 11;
    // A version-11 song never saw types 10-12; whatever those bytes hold is replaced.
    std::fill(chunk.begin() + static_cast<long>(slotAt(70)), chunk.begin() + static_cast<long>(slotAt(91)),
              0x5A);
    // Slot 2 lies outside slots 70-90 (types 10-12, seven colours each), so its byte keeps the
    // chunk's value.
    chunk[slotAt(2) + 5] = 0x13;
    ASSERT_TRUE(apply(chunk));
    EXPECT_EQ(block->version, 12);
    EXPECT_EQ(bytes()[slotAt(2) + 5], 0x13);
    auto expected = std::make_unique<SettingsBlock>();
    for (int type = 10; type <= 12; ++type) {
        for (int colour = 0; colour < 7; ++colour) {
            // Seven colour slots per type, e.g. type 11, colour 3 is slot 80.
            const int slot = type * 7 + colour;
            const GenQX4& got = block->devices[slot];
            // The type goes in the low nibble and the colour in the high one: type 11, colour 3
            // gives 0x3B.
            EXPECT_EQ(got.header.typeAndColor, type | colour << 4) << slot;
            EXPECT_EQ(got.header.channelSettings, 1) << slot;
            EXPECT_EQ(got.firmware.major, 1) << slot;
            EXPECT_TRUE(got.routing == defaultRouting(type)) << slot;
            EXPECT_EQ(got.savedValues[5][3], 0) << slot;
            // Inputs 0-3 must already hold what resetInput writes, so resetting a copy again
            // changes nothing.
            for (int input = 0; input < 4; ++input) {
                QX_Jack3 fresh = got.jacks[input];
                resetInput(fresh, input, type);
                EXPECT_TRUE(got.jacks[input] == fresh) << slot << " input " << input;
            }
            // The reset leaves inputs 4-7 and the format as the chunk had them.
            EXPECT_EQ(got.header.format, 0x5A) << slot;
            // Input 6 is not reset, so it keeps the 0x5A fill.
            EXPECT_EQ(got.jacks[6].head.pedalType, 0x5A) << slot;
        }
    }
}

TEST_F(SettingsChunkTest, NewerVersionsReadAsTheCurrentLayout)
{
    Bytes chunk = copy();
    // Version 0x7F is the highest that decodes as current; the applied block still reports version
    // 12.
    chunk[6] = 0x7F;
    ASSERT_TRUE(apply(chunk));
    EXPECT_EQ(block->version, 12);
}

TEST_F(SettingsChunkTest, HostileHeaderFieldsAreBroughtInRange)
{
    struct Case
    {
        float scale;
        std::uint8_t lastSlot;
        float scaleAfter;
        std::uint8_t lastSlotAfter;
    };
    // A scale is kept from 0.5 to 4.0 and becomes 1.0 when zero, negative, NaN, infinite or as
    // large as 1e30; a last slot up to 90 (type 12, colour 6) is kept, and 91 or 255 becomes 0.
    const Case cases[] = {
        {2.0f, 90, 2.0f, 90},
        {0.5f, 255, 0.5f, 0},
        {4.0f, 91, 4.0f, 0},
        {0.0f, 0, 1.0f, 0},
        {-1.0f, 0, 1.0f, 0},
        {1e30f, 0, 1.0f, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0, 1.0f, 0},
        {std::numeric_limits<float>::infinity(), 0, 1.0f, 0},
    };
    for (const Case& c : cases) {
        Bytes chunk = copy();
        // Scale at bytes 0-3, last slot at byte 4.
        reinterpret_cast<lef32*>(chunk.data())->operator=(c.scale);
        chunk[4] = c.lastSlot;
        ASSERT_TRUE(apply(chunk));
        EXPECT_EQ(static_cast<float>(block->scale), c.scaleAfter) << c.scale;
        EXPECT_EQ(block->lastSlot, c.lastSlotAfter) << int(c.lastSlot);
    }
}

TEST_F(SettingsChunkTest, SelectedInputsBeyondTheTypesInputsBecomeTheFirst)
{
    Bytes chunk = copy();
    // Type 0 has one input and type 1 has four: slot 2 asks for input 1, slot 10 for input 3, slot
    // 11 for input 4; slot 100 asks for 7 and slot 5 for 255.
    const int oneInput = 0 * 7 + 2;
    const int fourInputs = 1 * 7 + 3;
    chunk[slotAt(oneInput) + 1] = 1;
    chunk[slotAt(fourInputs) + 1] = 3;
    chunk[slotAt(fourInputs + 1) + 1] = 4;
    chunk[slotAt(100) + 1] = 7;
    chunk[slotAt(5) + 1] = 255;
    ASSERT_TRUE(apply(chunk));
    // Byte 1 of a record is the selected input; only slot 10's value lies within its type's
    // inputs.
    EXPECT_EQ(block->devices[oneInput].header.currentJack, 0);
    EXPECT_EQ(block->devices[fourInputs].header.currentJack, 3);
    EXPECT_EQ(block->devices[fourInputs + 1].header.currentJack, 0);
    EXPECT_EQ(block->devices[100].header.currentJack, 0);
    EXPECT_EQ(block->devices[5].header.currentJack, 0);
}

// ---- The old layout ----

struct UpgradeCase
{
    // Which version oldchunk::build writes, whether the version-4 header rewrite is expected, and
    // whether the mode-row rewrite of versions 4 and 8 is expected.
    int version;
    bool fromVersion4;  // bytes 6-7, type byte and byte 4 rewritten
    bool version8Step;
};

class OldChunkUpgrade : public SettingsChunkTest, public ::testing::WithParamInterface<UpgradeCase>
{};

TEST_P(OldChunkUpgrade, EveryOldRecordIsUpgradedAndLandsInItsNewTypes)
{
    const UpgradeCase c = GetParam();
    // Slots of types 8-12 are no old type's; they keep what they held.
    const Bytes before = copy();
    // The header of an old chunk does not replace the block's: scale 1.5 and last slot 9 stay as
    // the fixture set them.
    ASSERT_TRUE(apply(oldchunk::build(c.version)));
    EXPECT_EQ(block->version, 12);
    EXPECT_EQ(static_cast<float>(block->scale), 1.5f);
    EXPECT_EQ(block->lastSlot, 9);

    // Each old type is copied into several new types: old 0 into 0, 4, 7; old 1 into 1, 3, 6; old
    // 2 into 2 and 5. The -1 only pads the row.
    const int newTypes[3][3] = {{0, 4, 7}, {1, 3, 6}, {2, 5, -1}};
    // Input count of each old type; a selected input of 3 survives only where this count is above
    // 3.
    const int inputs[3] = {1, 4, 3};
    // Old record k has type k / 7 and colour k % 7; e.g. k = 9 is old type 1, colour 2, and lands
    // in slots 9, 23 and 44.
    for (int k = 0; k < oldchunk::kRecords; ++k) {
        const int oldType = k / 7;
        const int colour = k % 7;
        for (const int type : newTypes[oldType]) {
            if (type < 0)
                continue;
            const int slot = type * 7 + colour;
            const std::uint8_t* r = bytes() + slotAt(slot);
            SCOPED_TRACE(testing::Message() << "old record " << k << " in slot " << slot);
            EXPECT_EQ(r[0], k + 1);
            EXPECT_EQ(r[1], 3 < inputs[oldType] ? 3 : 0);
            // From version 4, byte 2 is rebuilt as the colour in the high nibble and the old type
            // in the low one (k = 9 gives 0x21); later versions keep the builder's 0xE0 | k.
            EXPECT_EQ(r[2], c.fromVersion4 ? (colour << 4 | oldType) : (0xE0 | k));
            EXPECT_EQ(r[3], 0x11);
            EXPECT_EQ(r[4], c.fromVersion4 ? 60 : 0x22);
            EXPECT_EQ(r[5], 0x0F);
            EXPECT_EQ(r[6], c.fromVersion4 ? 0x00 : 0x33);
            EXPECT_EQ(r[7], c.fromVersion4 ? 0x01 : 0x44);
            // Firmware bytes 8-15 come out zero.
            for (int i = 8; i < 16; ++i)
                EXPECT_EQ(r[i], 0) << "firmware byte " << i;
            EXPECT_EQ(r[16], k);
            EXPECT_EQ(r[17], 0x80 | k);
            for (int i = 0; i < 3; ++i)
                EXPECT_TRUE(*block->devices[slot].transformation(i) == Transformation{})
                    << "transformer " << i;
            // Only inputs 0-3 are upgraded: byte 5 becomes 1 there, while inputs 4-7 keep the
            // builder's 7.
            for (int j = 0; j < 8; ++j) {
                const bool upgraded = j < 4;
                EXPECT_EQ(bytes()[jackAt(slot, j) + 5], upgraded ? 1 : 7) << "input " << j;
                // For versions 4 and 8, the 16-bit value at offset 36 of row 0 becomes 0xFFFF and
                // the one at offset 30 of row 2 becomes 0x0200; versions 9 and 10 keep 0x1234 and
                // 0x0345.
                EXPECT_EQ(get16(bytes(), modeAt(slot, j, 0) + 36),
                          upgraded && c.version8Step ? 0xFFFF : 0x1234)
                    << "input " << j;
                EXPECT_EQ(get16(bytes(), modeAt(slot, j, 2) + 30),
                          upgraded && c.version8Step ? 0x0200 : 0x0345)
                    << "input " << j;
            }
            // Byte 1668 is the first byte after the eight inputs and byte 1795 is the record's
            // last; both keep the builder's value.
            EXPECT_EQ(r[1668], 0x60 + k);
            EXPECT_EQ(r[1795], 0x60 + k);
        }
    }
    // From slot 56 (type 8) to the end, every record must equal what the fixture held.
    for (int slot = 8 * 7; slot < SettingsBlock::kSlots; ++slot)
        EXPECT_TRUE(
            std::equal(bytes() + slotAt(slot), bytes() + slotAt(slot) + 1796, before.begin() + slotAt(slot)))
            << slot;
}

TEST_P(OldChunkUpgrade, TheUpgradedBlockComesBackUnchangedAsASong)
{
    // The types the old layout never had hold edits that a song must keep.
    for (int slot = 10 * 7; slot < 13 * 7; ++slot)
        block->devices[slot].jacks[0].rows[0].min1 = static_cast<std::uint16_t>(0x4000 + slot);
    // Edits are planted in slots 70-90 before the upgrade, so the round trip also checks that
    // types 10-12 survive it.
    ASSERT_TRUE(apply(oldchunk::build(GetParam().version)));
    const Bytes song = copy();
    // The upgraded block, applied as a version-12 chunk, must reproduce itself byte for byte.
    ASSERT_TRUE(apply(song));
    EXPECT_TRUE(copy() == song);
}

INSTANTIATE_TEST_SUITE_P(Versions, OldChunkUpgrade,
                         ::testing::Values(UpgradeCase{4, true, true}, UpgradeCase{8, false, true},
                                           UpgradeCase{9, false, false}, UpgradeCase{10, false, false}),
                         [](const auto& param) { return "Version" + std::to_string(param.param.version); });

TEST_F(SettingsChunkTest, ShortOldChunkFillsTheRestWithZeroFirmwareAndDefaultTransformers)
{
    Bytes chunk = oldchunk::build(10);
    // The chunk stops after the first four bytes of record 1.
    chunk.resize(oldchunk::record(1) + 4);
    ASSERT_TRUE(apply(chunk));
    // Old type 0, colour 1 (record 1) got only its first four header bytes.
    const GenQX4& partial = block->devices[0 * 7 + 1];
    EXPECT_EQ(partial.header.format, 2);
    // 0xE1 is the builder's 0xE0 | k for k = 1.
    EXPECT_EQ(partial.header.typeAndColor, 0xE1);
    // Past the cut, the fields get fill values rather than the chunk's: a zero gate value,
    // resolution 1, an empty USB mask, default transformers and firmware major 0 where resetModel
    // would write 1.
    EXPECT_EQ(partial.header.gtValue, 0);
    EXPECT_EQ(partial.jacks[0].head.resolution, 1);
    EXPECT_EQ(partial.routing.usbMask, 0);
    EXPECT_TRUE(*partial.transformation(2) == Transformation{});
    EXPECT_EQ(partial.firmware.major, 0);
}

TEST(SettingsBlockRecords, TransformerRecordsLieAt44Plus8i)
{
    auto block = std::make_unique<SettingsBlock>();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&block->devices[5]);
    // The 8 bytes every fresh transformer record holds.
    const std::uint8_t fresh[8] = {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x3C, 0x7F};
    for (int i = 0; i < 3; ++i) {
        // Transformer i sits at offset 44 + 8 * i of its record: 44, 52, 60.
        EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(block->devices[5].transformation(i)),
                  bytes + 44 + 8 * i);
        EXPECT_EQ(std::memcmp(bytes + 44 + 8 * i, fresh, 8), 0) << i;
    }
    // Indexes outside 0-2 and device slots from 112 upward give nullptr.
    EXPECT_EQ(block->devices[5].transformation(3), nullptr);
    EXPECT_EQ(block->devices[5].transformation(-1), nullptr);
    EXPECT_EQ(block->device(112), nullptr);
}

}  // namespace
