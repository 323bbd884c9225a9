// The model's defaults, checked at the byte offsets a device reads them from.
#include "plugin/SettingsDefaults.h"
#include "tests/plugin/OldChunkBuilder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using oldchunk::get16;

// Raw bytes of mode row r, so the expectations can check byte offsets directly.
const std::uint8_t* rowBytes(const QX_Jack3& jack, int r)
{
    return reinterpret_cast<const std::uint8_t*>(&jack.rows[r]);
}

struct TypeCase
{
    // The model type, the 16-bit value expected at offset 24 of rows 0 and 2, the one at offset 28
    // of row 0, and the one at offset 28 of row 2.
    int type;
    std::uint16_t c;
    std::uint16_t m;
    std::uint16_t h;
};

class JackDefaults : public ::testing::TestWithParam<TypeCase>
{};

TEST_P(JackDefaults, ModeRecordsPerInput)
{
    const TypeCase t = GetParam();
    for (int input = 0; input < 8; ++input) {
        QX_Jack3 jack;
        jack.rows[0].flags = 0x5A;     // kept
        jack.rows[1].smooth = 0x7777;  // 32-47 kept
        // Writes this input's defaults for the type over the jack, leaving the marked fields as
        // they were.
        setJackStuff(jack, input, t.type);
        SCOPED_TRACE(testing::Message() << "type " << t.type << " input " << input);
        // Header bytes 1 and 2 carry the input's number counted from 1.
        const std::uint8_t n = static_cast<std::uint8_t>(input + 1);

        const std::uint8_t* r0 = rowBytes(jack, 0);
        // Byte 5 of row 0 keeps the 0x5A set before the call.
        const std::uint8_t head0[8] = {4, n, n, 7, 0, 0x5A, 1, 1};
        EXPECT_EQ(std::vector<std::uint8_t>(r0, r0 + 8), std::vector<std::uint8_t>(head0, head0 + 8));
        // Offsets 10, 14, 26 and 30 get their active values only in the row whose index equals the
        // input; e.g. input 0 gets 0x4891 in row 0 but 0 in row 1.
        EXPECT_EQ(get16(r0, 10), input == 0 ? 0x4891 : 0);
        EXPECT_EQ(get16(r0, 14), input == 0 ? 0x50A1 : 0xFFFF);
        EXPECT_EQ(get16(r0, 16), 0x4CCD);
        EXPECT_EQ(get16(r0, 22), 0xB333);
        EXPECT_EQ(get16(r0, 24), t.c);
        EXPECT_EQ(get16(r0, 26), input == 0 ? 100 : 0);
        EXPECT_EQ(get16(r0, 28), t.m);
        EXPECT_EQ(get16(r0, 30), input == 0 ? 950 : 0);
        EXPECT_EQ(get16(r0, 36), 0x00FF);
        EXPECT_EQ(get16(r0, 40), 0x4000);

        const std::uint8_t* r1 = rowBytes(jack, 1);
        const std::uint8_t head1[8] = {4, n, n, 0x40, 0x43, 0x40, 1, 1};
        EXPECT_EQ(std::vector<std::uint8_t>(r1, r1 + 8), std::vector<std::uint8_t>(head1, head1 + 8));
        EXPECT_EQ(get16(r1, 10), input == 1 ? 0x4891 : 0);
        EXPECT_EQ(r1[16], n);
        EXPECT_EQ(r1[17], 0x42);
        EXPECT_EQ(r1[19], 0x40);
        EXPECT_EQ(get16(r1, 22), 0xFFFF);
        EXPECT_EQ(get16(r1, 26), input == 1 ? 100 : 0);
        EXPECT_EQ(get16(r1, 28), 0x0400);
        // Row 1, offset 30 is 950 for input 1 and 0x01E9 for every other input.
        EXPECT_EQ(get16(r1, 30), input == 1 ? 950 : 0x01E9);
        // Offsets 32-33 keep the 0x7777 written before the call.
        EXPECT_EQ(get16(r1, 32), 0x7777);

        const std::uint8_t* r2 = rowBytes(jack, 2);
        // Row 2 is the same for every input except byte 2, the input number.
        const std::uint8_t head2[8] = {4, 0x0A, n, 4, 0, 1, 0x0A, 1};
        EXPECT_EQ(std::vector<std::uint8_t>(r2, r2 + 8), std::vector<std::uint8_t>(head2, head2 + 8));
        EXPECT_EQ(get16(r2, 10), 0x58B1);
        EXPECT_EQ(get16(r2, 14), 0x8912);
        EXPECT_EQ(get16(r2, 24), t.c);
        EXPECT_EQ(get16(r2, 26), 250);
        EXPECT_EQ(get16(r2, 28), t.h);
        EXPECT_EQ(get16(r2, 30), 512);
        EXPECT_EQ(get16(r2, 36), 0);

        const std::uint8_t* r3 = rowBytes(jack, 3);
        const std::uint8_t head3[8] = {4, n, n, 1, 2, 0xC0, 1, 1};
        EXPECT_EQ(std::vector<std::uint8_t>(r3, r3 + 8), std::vector<std::uint8_t>(head3, head3 + 8));
        EXPECT_EQ(get16(r3, 10), input == 3 ? 0x4891 : 0);
        EXPECT_EQ(get16(r3, 14), input == 3 ? 0x50A1 : 0xFFFF);
        EXPECT_EQ(r3[17], 0x03);
        EXPECT_EQ(get16(r3, 26), 0);
        EXPECT_EQ(get16(r3, 30), 0x01E9);
    }
}

// Types 0 and 9 share one set of values and types 10 and 12 another, 16 times larger: 10 * 16 =
// 160, 995 * 16 = 15920, 365 * 16 = 5840.
INSTANTIATE_TEST_SUITE_P(Types, JackDefaults,
                         ::testing::Values(TypeCase{0, 10, 995, 365}, TypeCase{9, 10, 995, 365},
                                           TypeCase{10, 160, 15920, 5840}, TypeCase{12, 160, 15920, 5840}));

TEST(ModelDefaults, ResetModelWritesEveryRecordAndKeepsWhatItShould)
{
    auto block = std::make_unique<SettingsBlock>();
    block->devices[60].header.format = 12;
    block->devices[60].header.flags = 0x48;
    block->devices[60].savedValues[2][1] = 99;
    block->devices[60].header.currentJack = 2;
    resetModel(*block);
    // The sample covers types 0, 1, 8, 10, 12 and 15; slot 111 is type 15, colour 6, so its type
    // and colour byte is 0x6F.
    for (const int slot : {0, 8, 60, 70, 90, 111}) {
        const GenQX4& r = block->devices[slot];
        const int type = slot / 7;
        EXPECT_EQ(r.header.typeAndColor, (type & 0x0F) | (slot % 7) << 4) << slot;
        EXPECT_EQ(r.header.currentJack, 0) << slot;
        EXPECT_EQ(r.header.inputMask, 0) << slot;
        EXPECT_EQ(r.header.channelSettings, 1) << slot;
        EXPECT_EQ(r.firmware.major, 1) << slot;
        // Only types 8 and 10 get the wider masks 0x1F and 0x2F; every other type gets 0x0F and
        // 0x17.
        EXPECT_EQ(r.routing.usbMask, type == 8 || type == 10 ? 0x1F : 0x0F) << slot;
        EXPECT_EQ(r.routing.dinMask, type == 8 || type == 10 ? 0x2F : 0x17) << slot;
        EXPECT_EQ(r.jacks[7].head.sense, 1) << slot;
        EXPECT_EQ(r.jacks[7].rows[0].channel1, 8) << slot;
    }
    EXPECT_EQ(block->devices[60].header.format, 12);
    EXPECT_EQ(block->devices[60].header.flags, 0x48);
    EXPECT_EQ(block->devices[60].savedValues[2][1], 99);
}

TEST(ModelDefaults, ResetDeviceTouchesOnlyItsRecordsFirstFourInputs)
{
    auto block = std::make_unique<SettingsBlock>();
    GenQX4& r = block->devices[11 * 7 + 2];
    r.header.currentJack = 3;
    r.header.inputMask = 0x1F;
    r.firmware.unused[1] = 9;
    r.jacks[2].head.pedalType = QX_Footswitch;
    r.jacks[5].head.pedalType = QX_Footswitch;
    r.savedValues[6][2] = 5;
    block->devices[11 * 7 + 3].header.inputMask = 0x1F;
    // Type 11, colour 2 is slot 79; slot 80 is the neighbour checked at the end.
    resetDevice(*block, 11, 2);
    // Unlike resetModel, resetDevice keeps the selected input but clears the input mask.
    EXPECT_EQ(r.header.currentJack, 3);
    EXPECT_EQ(r.header.inputMask, 0);
    EXPECT_EQ(r.firmware.unused[1], 9);
    // Firmware major is set to 1, while the unused firmware bytes keep their value.
    EXPECT_EQ(r.firmware.major, 1);
    EXPECT_EQ(r.jacks[2].head.pedalType, QX_ExpressionPedal);
    // Input 2 is back to an expression pedal, with calLow 160, the value types 10-12 use in the
    // mode-row test.
    EXPECT_EQ(r.jacks[2].rows[0].calLow, 160);
    // Input 5 lies outside the first four, so its footswitch stays.
    EXPECT_EQ(r.jacks[5].head.pedalType, QX_Footswitch);
    EXPECT_EQ(r.savedValues[6][2], 0);
    EXPECT_EQ(block->devices[11 * 7 + 3].header.inputMask, 0x1F);
    // Type 13 and colour 7 lie outside the ranges; the test only requires these calls to return.
    resetDevice(*block, 13, 0);
    resetDevice(*block, 0, 7);
}

}  // namespace
