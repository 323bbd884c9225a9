#pragma once
// The records that travel between host and device in reports, snapshot files and the plug-in's model.
// Every record has the device's byte layout exactly: one-byte fields, little-endian multi-byte fields,
// no padding, sizes and offsets checked at compile time.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "device/protocol/ExpDevMem.h"
#include "device/protocol/LittleEndian.h"
#include "device/protocol/versionInfo.h"

// A record copied out of raw bytes (a report, a file image), which need not be aligned for it.
// The caller makes sure sizeof(Record) bytes are there.
template <typename Record> Record recordAt(const std::uint8_t* bytes)
{
    static_assert(std::is_trivially_copyable_v<Record>);
    Record record;
    std::memcpy(&record, bytes, sizeof record);
    return record;
}

// The kind of controller plugged into an input; one byte wherever it travels.
enum QX_PedalType : std::uint8_t {
    QX_ExpressionPedal = 0,
    QX_SustainPedal = 1,
    QX_HiHatPedal = 2,
    QX_Footswitch = 3,
    QX_Ribbon = 4,
    QX_RotaryEncoder = 5,
    QX_TripleFootswitch = 6,
    QX_PianoPedals = 7,
};
constexpr int kNumPedalTypes = 8;

// The kinds that send a position rather than switch presses: expression pedal, hi-hat, ribbon.
constexpr bool isContinuousPedalType(int pedalType)
{
    return pedalType == QX_ExpressionPedal || pedalType == QX_HiHatPedal || pedalType == QX_Ribbon;
}

// The kinds with a third message set (set c): the three-button footswitch and the piano pedals.
constexpr bool hasThreeMessageSets(int pedalType)
{
    return pedalType == QX_TripleFootswitch || pedalType == QX_PianoPedals;
}

// The set of the mode record (0 set A, 1 set B, 2 the third set) that a set command's sub-index
// addresses on an input of that kind; the set-2 commands address the set of sub-index 1. The piano
// pedals count their sets from the sustain pedal, set B: sub 0 is set B, 1 the third set, 2 set A.
// The device stores, the editor reads and the plug-in's model records by this one rule.
constexpr int messageSetIndex(int pedalType, int sub)
{
    if (pedalType != QX_PianoPedals || sub < 0 || sub > 2)
        return sub;
    return sub == 2 ? 0 : sub + 1;
}

// The MIDI mode of a message set, 1 to 57; the modes' titles belong to the editor.
enum QX_PedalMode : std::uint8_t { QX_FirstPedalMode = 1, QX_LastPedalMode = 57 };

constexpr bool isPedalMode(int mode)
{
    return mode >= QX_FirstPedalMode && mode <= QX_LastPedalMode;
}

// One key assignment of a keyboard mode.
struct SingleKeyMap
{
    // Modifier bits of byte 1; the right-hand keys are the left-hand bits shifted by four.
    enum Modifiers : std::uint8_t { LeftCtrl = 0x01, LeftCmd = 0x02, LeftShift = 0x04, LeftOpt = 0x08 };

    std::uint8_t keep0 = 0;
    std::uint8_t modifiers = 0;
    std::uint8_t key = 0;  // USB HID keyboard usage 4-99; 0 = none
    std::uint8_t keep3 = 0;

    constexpr bool operator==(const SingleKeyMap&) const = default;
};

// One MIDI-mode record of an input.
struct PedalMem3
{
    // Flag bits of byte 5 for set 1; set 2 uses each bit shifted left by one.
    enum Flags : std::uint8_t { Invert = 0x01, Only127 = 0x04, Toggle = 0x10, Momentary = 0x40 };
    static constexpr int kKeySlots = 6;

    std::uint8_t keep0 = 0;
    std::uint8_t channel1 = 0;  // 1-16
    std::uint8_t channel2 = 0;
    std::uint8_t number1 = 0;  // controller or note, 0-127
    std::uint8_t number2 = 0;
    std::uint8_t flags = 0;  // Flags
    std::uint8_t mode1 = 0;  // QX_PedalMode
    std::uint8_t mode2 = 0;
    le16 min1;
    le16 min2;
    le16 max1;
    le16 max2;
    le16 curve[4];
    le16 calLow;                // command 18
    le16 hiHatLow;              // 0-1023, command 20
    le16 calHigh;               // command 19
    le16 hiHatHigh;             // 0-1023, hi-hat upper value or weight, command 21
    le16 smooth;                // command 39
    le16 rate;                  // command 40
    le16 time;                  // command 41
    std::uint8_t gestures = 0;  // bits 0 and 1: the two gesture switches
    std::uint8_t keep39 = 0;
    std::uint8_t deadZone = 0;
    std::uint8_t sensitivity = 0;  // stored inverted: 255 − setting
    std::uint8_t keep42[6] = {0, 0, 0, 0, 0, 0};

    // Key slots 0-3 lie at 32, 36, 40, 44; slots 4 and 5 (pedal kinds 6 and 7) at 24 and 28.
    static constexpr std::size_t keySlotOffset(int slot)
    {
        return slot < 4 ? 32 + 4 * slot : 24 + 4 * (slot - 4);
    }
    SingleKeyMap keyMap(int slot) const;
    void setKeyMap(int slot, const SingleKeyMap& map);
    // The third message set of the three-switch and piano-pedal inputs shares the curve-point bytes:
    // 16 channel, 17 number, 18 mode, 19 flags (set-1 masks), 20 MIN, 22 MAX.
    std::uint8_t* set3Bytes() { return curve[0].b; }
    const std::uint8_t* set3Bytes() const { return curve[0].b; }

    bool operator==(const PedalMem3&) const = default;
};

// The 8-byte head of an input.
struct JackHead
{
    std::uint8_t keep0 = 0;
    std::uint8_t sense = 0;      // automatic detection, command 11
    std::uint8_t pedalType = 0;  // QX_PedalType, command 10
    std::uint8_t keep3 = 0;
    std::uint8_t polarity = 0;    // command 42
    std::uint8_t resolution = 0;  // command 104
    std::uint8_t options = 0;     // bit 2 "Swap Buttons", command 69
    std::uint8_t keep7 = 0;

    static constexpr std::uint8_t SwapButtons = 0x04;
    constexpr bool operator==(const JackHead&) const = default;
};

// The mode record that serves a pedal type: 1 for sustain and piano pedals, 2 for the hi-hat,
// 3 for footswitches, 0 for every other type.
constexpr int modeRowForPedalType(int type)
{
    switch (type) {
    case QX_SustainPedal:
    case QX_PianoPedals:
        return 1;
    case QX_HiHatPedal:
        return 2;
    case QX_Footswitch:
    case QX_TripleFootswitch:
        return 3;
    default:
        return 0;
    }
}

// One input: its head and its four mode records.
struct QX_Jack3
{
    static constexpr int kRows = 4;
    JackHead head;
    PedalMem3 rows[kRows];

    PedalMem3& activeRow() { return rows[modeRowForPedalType(head.pedalType)]; }
    const PedalMem3& activeRow() const { return rows[modeRowForPedalType(head.pedalType)]; }

    bool operator==(const QX_Jack3&) const = default;
};

// One slot of the MIDI transformer. On the match side bit 7 means "any", on the output side "apply".
struct Transformation
{
    std::uint8_t inType = 0xFF;
    std::uint8_t inChannel = 0xFF;
    std::uint8_t inNumber = 0xFF;
    std::uint8_t flags = 0x00;  // operation, value modes, bit 7 power
    std::uint8_t outType = 0x00;
    std::uint8_t outChannel = 0x01;
    std::uint8_t value1 = 0x3C;
    std::uint8_t value2 = 0x7F;

    constexpr bool operator==(const Transformation&) const = default;
};

// Writes the default transformer slot FF FF FF 00 00 01 3C 7F.
void setDefaultTransformation(Transformation* slot);

// The routing and transformer block of devices whose format is above 10.
struct QXIO_ROUTING
{
    static constexpr int kSources = 6;
    static constexpr int kTransformations = 3;

    std::uint8_t usbMask = 0;  // bit n: source n routed to USB
    std::uint8_t dinMask = 0;  // bit n: source n routed to DIN
    std::uint8_t settings[26] = {};
    Transformation transformations[kTransformations];

    bool operator==(const QXIO_ROUTING&) const = default;
};

// The routing block a device of that type starts with.
QXIO_ROUTING defaultRouting(int deviceType);

// One input event of a position report.
struct HIDEvent
{
    std::uint8_t type = 0;      // report type (first event only)
    std::uint8_t inputSet = 0;  // bit 0 set flag, bits 1-3 input, bits 4-7 set when above 15
    std::uint8_t value = 0;     // 7-bit value, or low byte of a 14-bit value
    std::uint8_t valueHigh = 0;
    std::uint8_t kind = 0;  // 0 no event, 0xFF gesture-switch state
    std::uint8_t level = 0;
    std::uint8_t index = 0;
    std::uint8_t velocity = 0;

    static constexpr std::uint8_t GestureState = 0xFF;
    constexpr bool present() const { return kind != 0; }
    constexpr int input() const { return (inputSet >> 1) & 7; }
    // Message set 0-2; a set above 2 reads as 0.
    constexpr int set() const
    {
        const int s = inputSet > 15 ? inputSet >> 4 : inputSet & 1;
        return s > 2 ? 0 : s;
    }
    constexpr int value14() const { return (value | valueHigh << 8) & 0x3FFF; }
};

// One message that the device saw, as its MIDI monitor reports it.
struct MIDIEvent
{
    enum Flags : std::uint8_t { Transformed = 0x08, Duplicated = 0x20, Deleted = 0x40, Filtered = 0x80 };

    std::uint8_t type = 0;     // 0x80-0xE0 without channel, 0xF0-0xFF, 0xFD NRPN, 0 invalid
    std::uint8_t channel = 0;  // 1-16
    std::uint8_t route = 0;    // low nibble source; bits 4-6 sent to USB, DIN, USB host
    std::uint8_t flags = 0;
    le16 value1;
    le16 value2;

    constexpr int source() const { return route & 0x0F; }
};

// One factory test result.
struct TestResult
{
    char name[32] = {};  // not terminated when all 32 are used
    le32 measured;       // signed
    lef32 average;
    lef32 threshold;
    std::uint8_t compare = 0;  // 0 greater than, else less than
    std::uint8_t flags = 0;    // bit 2 present, bit 1 evaluated, bit 0 failed
    std::uint8_t keep46[2] = {0, 0};
    le16 samples;
    le16 minimum;
    le16 maximum;
    std::uint8_t decimals = 0;
    std::uint8_t keep55[5] = {0, 0, 0, 0, 0};

    enum Flags : std::uint8_t { Failed = 0x01, Evaluated = 0x02, Present = 0x04 };
    // The name up to its terminator, never beyond its 32 bytes.
    std::string_view nameText() const;
    std::int32_t measuredValue() const
    {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(measured));
    }
};

static_assert(sizeof(SingleKeyMap) == 4);
static_assert(sizeof(PedalMem3) == 48);
static_assert(offsetof(PedalMem3, min1) == 8 && offsetof(PedalMem3, curve) == 16);
static_assert(offsetof(PedalMem3, calLow) == 24 && offsetof(PedalMem3, hiHatHigh) == 30);
static_assert(offsetof(PedalMem3, smooth) == 32 && offsetof(PedalMem3, gestures) == 38);
static_assert(offsetof(PedalMem3, deadZone) == 40 && offsetof(PedalMem3, keep42) == 42);
static_assert(sizeof(JackHead) == 8);
static_assert(sizeof(QX_Jack3) == 200 && offsetof(QX_Jack3, rows) == 8);
static_assert(sizeof(Transformation) == 8);
static_assert(sizeof(QXIO_ROUTING) == 52 && offsetof(QXIO_ROUTING, transformations) == 28);
static_assert(sizeof(HIDEvent) == 8);
static_assert(sizeof(MIDIEvent) == 8 && offsetof(MIDIEvent, value2) == 6);
static_assert(sizeof(TestResult) == 60);
static_assert(offsetof(TestResult, measured) == 32 && offsetof(TestResult, average) == 36);
static_assert(offsetof(TestResult, compare) == 44 && offsetof(TestResult, samples) == 48);
static_assert(offsetof(TestResult, maximum) == 52 && offsetof(TestResult, decimals) == 54);
