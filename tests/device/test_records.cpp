/*
 * Checks the in-memory byte layout of the device record types and their small decoding helpers.
 * bytesOf copies a record's storage into a byte vector so that each test can compare fixed offsets
 * against the values it set. The tests cover multi-byte fields, key-slot placement, default
 * transformation and routing values, header normalisation and polarity, HIDEvent bit fields, and
 * the bounded TestResult name.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "device/protocol/DeviceRecords.h"

namespace {

template <typename T> std::vector<std::uint8_t> bytesOf(const T& record)
{
    // Sized by sizeof, so padding bytes are included and every offset is counted from the start of
    // the record.
    std::vector<std::uint8_t> out(sizeof record);
    std::memcpy(out.data(), &record, sizeof record);
    return out;
}

TEST(Records, MultiByteFieldsAreLittleEndianInPlace)
{
    PedalMem3 m;
    // min1 is expected at bytes 8-9 with the low byte first, so 0x1234 reads as 0x34 then 0x12.
    m.min1 = 0x1234;
    m.curve[3] = 0xBEEF;
    // 1023 is 0x03FF, so bytes 30-31 read 0xFF then 0x03.
    m.hiHatHigh = 1023;
    const auto b = bytesOf(m);
    EXPECT_EQ(b[8], 0x34);
    EXPECT_EQ(b[9], 0x12);
    EXPECT_EQ(b[22], 0xEF);
    EXPECT_EQ(b[23], 0xBE);
    EXPECT_EQ(b[30], 0xFF);
    EXPECT_EQ(b[31], 0x03);

    TestResult t;
    t.average = 1.5f;
    // -2 is stored as the unsigned value 0xFFFFFFFE, and measuredValue must give it back as signed
    // -2.
    t.measured = static_cast<std::uint32_t>(-2);
    const auto tb = bytesOf(t);
    // average occupies bytes 36-39, so its lowest byte is 0x00 and its highest is 0x3F.
    EXPECT_EQ(tb[36], 0x00);
    EXPECT_EQ(tb[39], 0x3F);  // 1.5f = 0x3FC00000
    EXPECT_EQ(t.measuredValue(), -2);
}

TEST(Records, KeySlotsLieWhereTheKeyboardModesKeepThem)
{
    // Slots 0-3 run from 32 in steps of 4, and slots 4 and 5 lie below them at 24 and 28.
    const std::size_t offsets[PedalMem3::kKeySlots] = {32, 36, 40, 44, 24, 28};
    for (int slot = 0; slot < PedalMem3::kKeySlots; ++slot) {
        PedalMem3 m;
        // The third byte differs per slot, so a write that lands at another slot's offset would
        // not match.
        const SingleKeyMap key{0xA0, SingleKeyMap::LeftShift, static_cast<std::uint8_t>(4 + slot), 0xA3};
        m.setKeyMap(slot, key);
        const auto b = bytesOf(m);
        const std::size_t at = offsets[slot];
        EXPECT_EQ(b[at], 0xA0) << slot;
        EXPECT_EQ(b[at + 1], SingleKeyMap::LeftShift) << slot;
        EXPECT_EQ(b[at + 2], 4 + slot) << slot;
        EXPECT_EQ(m.keyMap(slot), key) << slot;
    }
    // Indexes 6 and -1 fall outside the slots; the record must stay equal to a default one.
    PedalMem3 untouched;
    untouched.setKeyMap(6, SingleKeyMap{1, 2, 3, 4});
    untouched.setKeyMap(-1, SingleKeyMap{1, 2, 3, 4});
    EXPECT_EQ(untouched, PedalMem3{});
    // Reading an out-of-range slot gives an empty map rather than nearby bytes.
    EXPECT_EQ(untouched.keyMap(7), SingleKeyMap{});
}

TEST(Records, DefaultTransformationAndRouting)
{
    Transformation t{1, 2, 3, 4, 5, 6, 7, 8};
    // Starting from 1..8 shows that every one of the eight bytes is overwritten.
    setDefaultTransformation(&t);
    EXPECT_EQ(bytesOf(t), (std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x3C, 0x7F}));

    const struct
    {
        int type;
        std::uint8_t usb, din;
    } cases[] = {{2, 15, 23}, {5, 15, 23}, {8, 31, 47}, {10, 31, 47}, {12, 15, 23}};
    for (const auto& c : cases) {
        const QXIO_ROUTING r = defaultRouting(c.type);
        EXPECT_EQ(r.usbMask, c.usb) << c.type;
        EXPECT_EQ(r.dinMask, c.din) << c.type;
        const auto b = bytesOf(r);
        for (int i = 2; i < 28; ++i)
            EXPECT_EQ(b[static_cast<std::size_t>(i)], 0) << i;
        for (int slot = 0; slot < 3; ++slot)
            EXPECT_EQ(r.transformations[slot], Transformation{});
    }
}

TEST(Records, HeaderNormalisationAndPolarity)
{
    // Below format 6 the colour moves from byte 4 into the high nibble of byte 2.
    const ExpDevMem old{5, 0, 0x03, 0, 0x03, 0, 0, 0};
    const ExpDevMem n = old.normalized();
    EXPECT_EQ(n.typeAndColor, 0x33);
    // After the move, gtValue is zero and colour() reads 3 from the high nibble of 0x33.
    EXPECT_EQ(n.gtValue, 0);
    EXPECT_EQ(n.colour(), 3);
    const ExpDevMem current{11, 0, 0x22, 0, 0x40, 0, 0, 0};
    // From format 6 on, normalized() returns the header unchanged.
    EXPECT_EQ(current.normalized(), current);

    const struct
    {
        std::uint8_t format, typeColor, flags, byte6;
        bool offered;
    } cases[] = {
        {4, 0x02, 0x00, 0x01, true},  {4, 0x02, 0x10, 0x00, false}, {6, 0x02, 0x10, 0x00, true},
        {8, 0x02, 0x00, 0x01, false}, {9, 0x02, 0x00, 0x00, true},  {11, 0x01, 0x00, 0x00, false},
        {11, 0x00, 0x10, 0x00, true},
    };
    // Each row fixes the format, type byte, flags and byte 6, so a single row pins the answer for
    // one combination.
    for (const auto& c : cases) {
        const ExpDevMem h{c.format, 0, c.typeColor, c.flags, 0, 0, c.byte6, 0};
        EXPECT_EQ(h.offersPolarity(), c.offered) << int(c.format) << " " << int(c.typeColor);
    }
}

TEST(Records, EventFieldsDecodeInputAndSet)
{
    const struct
    {
        std::uint8_t byte1;
        int input, set;
    } cases[] = {
        {0x00, 0, 0}, {0x01, 0, 1}, {0x06, 3, 0}, {0x07, 3, 1}, {0x0E, 7, 0},
        {0x12, 1, 1}, {0x24, 2, 2}, {0x30, 0, 0}, {0xF2, 1, 0}, {0x0F, 7, 1},
    };
    for (const auto& c : cases) {
        HIDEvent e;
        e.inputSet = c.byte1;
        EXPECT_EQ(e.input(), c.input) << int(c.byte1);
        EXPECT_EQ(e.set(), c.set) << int(c.byte1);
    }
    HIDEvent wide;
    wide.value = 0xFF;
    wide.valueHigh = 0x3F;
    // High 0x3F and low 0xFF must give 16383, the largest 14-bit value.
    EXPECT_EQ(wide.value14(), 16383);
}

TEST(Records, TestResultNameIsBoundedToItsBytes)
{
    TestResult t;
    // All 32 name bytes are filled with no terminator, so nameText must stop at the array's size.
    std::memset(t.name, 'A', sizeof t.name);
    EXPECT_EQ(t.nameText().size(), 32u);
    // A terminated name is cut at its terminator.
    std::strcpy(t.name, "ADC");
    EXPECT_EQ(t.nameText(), "ADC");
}

}  // namespace
