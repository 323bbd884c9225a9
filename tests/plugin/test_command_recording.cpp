// How each command the editor sends is kept in a device's record: exactly the bytes each changes.
#include "device/protocol/DeviceCommands.h"
#include "plugin/CommandRecording.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <map>
#include <string>

namespace {

// Every row edits this input, so the expected offsets lie in its jack's record.
constexpr int kJack = 1;
// Offset of an input's record within GenQX4: the start of the jacks field plus one QX_Jack3 for
// each input before it.
constexpr std::size_t jackAt(int jack)
{
    return offsetof(GenQX4, jacks) + sizeof(QX_Jack3) * static_cast<std::size_t>(jack);
}
// Offset of a mode row of an input: past the input's JackHead, one PedalMem3 per row. Which row a
// command lands in depends on the pedal type.
constexpr std::size_t rowAt(int jack, int row)
{
    return jackAt(jack) + sizeof(JackHead) + sizeof(PedalMem3) * static_cast<std::size_t>(row);
}

// One command and its expected effect. It holds the name printed on failure, the code, value,
// index and sub-index passed to recordCommand, and the pedal type set in the record first.
struct Row
{
    std::string what;
    unsigned char command;
    float value;
    int index;
    unsigned char sub;
    int pedalType;
    // The bytes that change, from the record's start.
    std::map<std::size_t, std::uint8_t> changed;
    // Passed to recordCommand as the record's fourth field; only the 14-bit calibration row sets
    // it.
    bool wide = false;
    // The follow-up recordCommand must return; most rows expect None.
    RecordFollowUp followUp = RecordFollowUp::None;
};

// A record whose every byte is known and none is a whole value the rows write.
std::uint8_t was(std::size_t at)
{
    // Byte i holds 0x90 plus i mod 13, so every byte lies between 0x90 and 0x9C.
    return static_cast<std::uint8_t>(0x90 + at % 13);
}

GenQX4 patterned(int pedalType)
{
    GenQX4 record;
    auto* bytes = reinterpret_cast<std::uint8_t*>(&record);
    for (std::size_t i = 0; i < sizeof record; ++i)
        bytes[i] = was(i);
    // The pedal type is set after the pattern, so the before and after copies both hold it and it
    // shows in no difference.
    record.jacks[kJack].head.pedalType = static_cast<std::uint8_t>(pedalType);
    return record;
}

// Maps the offset of every byte that differs to its new value; an empty map means the two records
// are identical.
std::map<std::size_t, std::uint8_t> difference(const GenQX4& before, const GenQX4& after)
{
    const auto* a = reinterpret_cast<const std::uint8_t*>(&before);
    const auto* b = reinterpret_cast<const std::uint8_t*>(&after);
    std::map<std::size_t, std::uint8_t> changed;
    for (std::size_t i = 0; i < sizeof before; ++i)
        if (a[i] != b[i])
            changed[i] = b[i];
    return changed;
}

// A 16-bit value at `at` as two expected bytes, low byte first; for example, 655 gives 0x8F at
// `at` and 0x02 at at + 1.
std::map<std::size_t, std::uint8_t> word(std::size_t at, int value)
{
    return {{at, static_cast<std::uint8_t>(value & 0xFF)}, {at + 1, static_cast<std::uint8_t>(value >> 8)}};
}

}  // namespace

// Each row starts from a fresh patterned record and compares every byte after recordCommand with
// the row's expected changes, so a stray write anywhere in GenQX4 fails the row.
TEST(CommandRecording, EachCommandChangesExactlyItsBytes)
{
    const std::size_t r0 = rowAt(kJack, 0);  // expression pedal
    const std::size_t r1 = rowAt(kJack, 1);  // piano pedals
    const std::size_t r3 = rowAt(kJack, 3);  // three-switch
    const std::size_t head = jackAt(kJack);
    const std::size_t routing = offsetof(GenQX4, routing);
    float keys;
    // Four raw bytes read as a float. The key slot rows expect exactly these bytes back, so the
    // value is stored bit for bit, not converted.
    const std::uint8_t keyBytes[4] = {0x00, 0x02, 0x1E, 0x00};
    std::memcpy(&keys, keyBytes, sizeof keys);

    // Values arrive as floats from 0 to 1: 16/127 stores mode 16, and 0.5 as a 16-bit max stores
    // 32768, half of 65535 rounded. Sensitivity is stored inverted, 1.0 as 0 and 0.0 as 255. Curve
    // points stay at 655 and 64880 rather than 0 and 65535. The last three rows expect no byte to
    // change.
    const Row rows[] = {
        {"min of set 2 on piano pedals", 24, 1.0f, 0, 0, QX_PianoPedals, word(r1 + 10, 0xFFFF)},
        {"min of set 1 on piano pedals", 24, 1.0f, 0, 2, QX_PianoPedals, word(r1 + 8, 0xFFFF)},
        {"min of the third set", 24, 1.0f, 0, 2, QX_TripleFootswitch, word(r3 + 20, 0xFFFF)},
        {"max of set 2", 27, 0.5f, 0, 0, QX_ExpressionPedal, word(r0 + 14, 32768)},
        {"curve point at its floor", 28, 0.0f, 0, 0, QX_ExpressionPedal, word(r0 + 16, 655)},
        {"curve point at its ceiling", 31, 1.0f, 0, 0, QX_ExpressionPedal, word(r0 + 22, 64880)},
        {"sensitivity full", 63, 1.0f, 0, 0, QX_ExpressionPedal, {{r0 + 41, 0}}},
        {"sensitivity none", 63, 0.0f, 0, 0, QX_ExpressionPedal, {{r0 + 41, 255}}},
        {"dead zone", 62, 0.5f, 0, 0, QX_ExpressionPedal, {{r0 + 40, 128}}},
        {"key slot 4",
         35,
         keys,
         0,
         4,
         QX_ExpressionPedal,
         {{r0 + 24, 0x00}, {r0 + 25, 0x02}, {r0 + 26, 0x1E}, {r0 + 27, 0x00}}},
        {"key slot 2",
         37,
         keys,
         0,
         0,
         QX_ExpressionPedal,
         {{r0 + 40, 0x00}, {r0 + 41, 0x02}, {r0 + 42, 0x1E}, {r0 + 43, 0x00}}},
        {"only-127 of set 2", 9, 1.0f, 0, 0, QX_ExpressionPedal, {{r0 + 5, was(r0 + 5) | 0x08}}},
        {"only-127 of set 2 on piano pedals is the third set's",
         9,
         1.0f,
         0,
         0,
         QX_PianoPedals,
         {{r1 + 19, was(r1 + 19) | 0x04}}},
        {"toggle of set 1 off", 7, 0.0f, 0, 0, QX_ExpressionPedal, {{r0 + 5, was(r0 + 5) & ~0x10}}},
        {"invert of the third set", 22, 1.0f, 0, 2, QX_TripleFootswitch, {{r3 + 19, was(r3 + 19) | 0x01}}},
        {"channel of set 1", 14, 0.25f, 0, 0, QX_ExpressionPedal, {{r0 + 1, 5}}},
        {"number of the third set", 15, 1.0f, 0, 2, QX_TripleFootswitch, {{r3 + 17, 127}}},
        {"mode of set 2", 33, 16 / 127.0f, 0, 0, QX_ExpressionPedal, {{r0 + 7, 16}}},
        {"calibration on a 14-bit device", 18, 1.0f, 0, 0, QX_ExpressionPedal, word(r0 + 24, 16383), true},
        {"calibration on a 10-bit device", 19, 1.0f, 0, 0, QX_ExpressionPedal, word(r0 + 28, 1023)},
        {"hi-hat range", 21, 0.5f, 0, 0, QX_HiHatPedal, word(rowAt(kJack, 2) + 30, 512)},
        {"smooth", 39, 1.0f, 0, 0, QX_ExpressionPedal, word(r0 + 32, 0xFFFF)},
        {"pedal type",
         10,
         3 / 127.0f,
         0,
         0,
         QX_ExpressionPedal,
         {{head + 1, 0}, {head + 2, 3}},
         false,
         RecordFollowUp::UpdatePointers},
        {"sense", 11, 1.0f, 0, 0, QX_ExpressionPedal, {{head + 1, 1}}},
        {"polarity", 42, 2 / 65535.0f, 0, 0, QX_ExpressionPedal, {{head + 4, 2}}},
        {"swapped contacts", 69, 1.0f, 0, 0, QX_ExpressionPedal, {{head + 6, was(head + 6) | 0x04}}},
        {"global channel", 81, 1.0f, 0, 0, QX_ExpressionPedal, {{7, (was(7) & 0xF0) | 0x0F}}},
        {"input channel", 93, 0.2f, 0, 0, QX_ExpressionPedal, {{7, (was(7) & 0x0F) | 0x30}}},
        {"loop", 82, 1.0f, 0, 0, QX_ExpressionPedal, {{3, was(3) | 0x08}}},
        {"one channel off", 94, 0.0f, 0, 0, QX_ExpressionPedal, {{3, was(3) & ~0x40}}},
        {"send to transformer", 83, 1.0f, 2, 0, QX_ExpressionPedal, {{6, was(6) | 0x04}}},
        {"routing row 1 to both",
         85,
         3 / 127.0f,
         1,
         0,
         QX_ExpressionPedal,
         {{routing, was(routing) | 0x02}, {routing + 1, was(routing + 1) | 0x02}}},
        {"reset", 3, 0.0f, 1, 0, QX_ExpressionPedal, {}, false, RecordFollowUp::ResetJack},
        {"resolution is not kept", 104, 1.0f, 0, 0, QX_ExpressionPedal, {}},
        {"a command outside the table", 76, 1.0f, 0, 0, QX_ExpressionPedal, {}},
    };
    for (const Row& row : rows) {
        const GenQX4 before = patterned(row.pedalType);
        GenQX4 after = before;
        // modeRowForPedalType picks which of the input's rows the command is recorded in, which is
        // why each row's offsets sit in r0, r1, r2 or r3 by pedal type.
        const int modeRow = modeRowForPedalType(row.pedalType);
        const RecordFollowUp followUp =
            recordCommand({after, kJack, modeRow, row.wide}, row.command, row.value, row.index, row.sub);
        // A flag bit the pattern already holds is no change.
        std::map<std::size_t, std::uint8_t> expected;
        // A flag row lists its byte with the bit set or cleared. Where the pattern already had
        // that bit so, the byte does not change and is dropped from the expectation.
        for (const auto& [at, value] : row.changed)
            if (value != was(at))
                expected[at] = value;
        EXPECT_EQ(difference(before, after), expected) << row.what;
        EXPECT_EQ(followUp, row.followUp) << row.what;
    }
}

// The channel of a set in the global-channel mode is the device's global channel too; the piano
// pedals' sub-indices address their sets from set B.
TEST(CommandRecording, AGlobalChannelModeKeepsTheChannelForTheDevice)
{
    constexpr std::uint8_t kGlobalChannelMode = 16;
    // Each case puts one set in the global-channel mode and sends a channel command, 14 or 16,
    // with value 0.5 and the given sub-index. It then expects the header's channelSettings, or -1
    // when that byte must not move.
    const struct
    {
        const char* what;
        QX_PedalType kind;
        void (*modes)(PedalMem3&);
        int command;
        int sub;
        int globalChannel;  // -1: unchanged
    } cases[] = {
        {"set 2 in the mode", QX_ExpressionPedal, [](PedalMem3& r) { r.mode2 = kGlobalChannelMode; }, 16, 0,
         9},
        {"set 1 in the mode, set 2 changed", QX_ExpressionPedal,
         [](PedalMem3& r) { r.mode1 = kGlobalChannelMode; }, 16, 0, -1},
        {"piano pedals' first set (set B) in the mode", QX_PianoPedals,
         [](PedalMem3& r) { r.mode2 = kGlobalChannelMode; }, 14, 0, 9},
        {"piano pedals' set A in the mode, their first set changed", QX_PianoPedals,
         [](PedalMem3& r) { r.mode1 = kGlobalChannelMode; }, 14, 0, -1},
        {"piano pedals' second set (the third) in the mode", QX_PianoPedals,
         [](PedalMem3& r) { r.set3Bytes()[2] = kGlobalChannelMode; }, 16, 0, 9},
        {"piano pedals' third set (set A) in the mode", QX_PianoPedals,
         [](PedalMem3& r) { r.mode1 = kGlobalChannelMode; }, 14, 2, 9},
    };
    for (const auto& c : cases) {
        GenQX4 record = patterned(c.kind);
        const int row = modeRowForPedalType(c.kind);
        PedalMem3& modes = record.jacks[kJack].rows[row];
        // All three sets start in mode 1, so only the set the case changes is in the
        // global-channel mode.
        modes.mode1 = modes.mode2 = modes.set3Bytes()[2] = 1;
        c.modes(modes);
        const std::uint8_t before = record.header.channelSettings;
        recordCommand({record, kJack, row}, static_cast<unsigned char>(c.command), 0.5f, 0,
                      static_cast<unsigned char>(c.sub));
        // In every case that changes it, the value 0.5 ends up as 9 in channelSettings.
        EXPECT_EQ(record.header.channelSettings, c.globalChannel < 0 ? before : c.globalChannel) << c.what;
    }
}

TEST(CommandRecording, ValuesOutsideTheirRangeStayInside)
{
    // -3 and 7 lie outside 0 to 1, and NaN is not a number at all. Each must store one end of the
    // range for set 1's min, 0 or 0xFFFF.
    for (const float value : {-3.0f, 7.0f, std::numeric_limits<float>::quiet_NaN()}) {
        GenQX4 record = patterned(QX_ExpressionPedal);
        recordCommand({record, kJack, 0}, 24, value, 0, 0);
        const int stored = record.jacks[kJack].rows[0].min1;
        EXPECT_TRUE(stored == 0 || stored == 0xFFFF) << value;
        // The routing command also runs with each value and a row index of 9; nothing is expected
        // of what it stores.
        recordCommand({record, kJack, 0}, 85, value, 9, 0);
    }
}
