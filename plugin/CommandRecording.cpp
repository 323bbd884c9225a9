/*
 * Writes one editor command into the current device's record in the model. recordCommand clamps
 * the target's input and mode record, then maps the command's sub-index to a message set through
 * messageSetIndex. The helpers scale the command's float value and place the result in the record:
 * as a flag bit, as a byte or 16-bit word of one set, or as a raw key float. The caller is then
 * told whether the input must be reset or its pointers followed.
 */
#include "plugin/CommandRecording.h"

#include "device/protocol/DeviceCommands.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kThirdSet = 2;
// Third-set bytes, from the start of the mode record.
constexpr int kSet3Channel = 16;
constexpr int kSet3Number = 17;
constexpr int kSet3Mode = 18;
constexpr int kSet3Flags = 19;
constexpr int kSet3Min = 20;
constexpr int kSet3Max = 22;
constexpr int kFlagsByte = 5;
constexpr int kModeByte = 6;
constexpr int kCalLow = 24;
constexpr int kHiHatLow = 26;
constexpr int kCalHigh = 28;
constexpr int kHiHatHigh = 30;
constexpr int kCurve = 16;
constexpr int kSmooth = 32;
constexpr int kDeadZone = 40;
constexpr int kSensitivity = 41;
constexpr int kGlobalChannelMode = 16;
constexpr int kKeySlots = 6;

// trunc(value × scale + offset), within 0..limit; NaN counts as 0.
int truncated(float value, double scale, double offset, int limit)
{
    // Both helpers clamp the result, so out-of-range values saturate. For example, truncated(0.5,
    // 16, 1.5, 255) is trunc(9.5), which is 9, and a NaN value gives 0.
    const double v = std::isnan(value) ? 0.0 : static_cast<double>(value) * scale + offset;
    return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(limit)));
}

// trunc(value × scale + 0.5) within 0..scale.
int rounded(float value, double scale)
{
    // The 0.5 offset rounds to nearest: rounded(0.5, 127) is trunc(64.0), which is 64. The result
    // never exceeds the scale.
    return truncated(value, scale, 0.5, static_cast<int>(scale));
}

std::uint8_t& byteAt(PedalMem3& record, int offset)
{
    // Offsets count bytes from the start of the mode record, whatever fields PedalMem3 declares
    // there.
    return reinterpret_cast<std::uint8_t*>(&record)[offset];
}

void put16(PedalMem3& record, int offset, int value)
{
    // The low byte goes first: 0x1234 writes 0x34 at offset and 0x12 at offset + 1.
    byteAt(record, offset) = static_cast<std::uint8_t>(value & 0xFF);
    byteAt(record, offset + 1) = static_cast<std::uint8_t>(value >> 8);
}

void putFlag(PedalMem3& record, int set, std::uint8_t mask, bool on)
{
    // Sets 1 and 2 share the flags byte at 5, with each mask shifted left by the set index. For
    // set 1, a mask of 0x02 becomes 0x04. The third set keeps its own flags byte at 19, unshifted.
    std::uint8_t& flags = set >= kThirdSet ? byteAt(record, kSet3Flags) : byteAt(record, kFlagsByte);
    const auto bits = static_cast<std::uint8_t>(set >= kThirdSet ? mask : mask << set);
    flags = on ? flags | bits : flags & ~bits;
}

// The byte of a set-1/set-2 pair at `pairOffset`, or the third set's own byte.
std::uint8_t& setByte(PedalMem3& record, int set, int pairOffset, int thirdOffset)
{
    // Pairs lie in adjacent bytes: set 0 uses pairOffset and set 1 uses pairOffset + 1. For
    // example, the number of set 1 sits at byte 4.
    return set >= kThirdSet ? byteAt(record, thirdOffset) : byteAt(record, pairOffset + set);
}

void putSetWord(PedalMem3& record, int set, int pairOffset, int thirdOffset, int value)
{
    // Pair words are two bytes apart: min is at 8 for set 0 and at 10 for set 1, while the third
    // set's min is at 20.
    put16(record, set >= kThirdSet ? thirdOffset : pairOffset + 2 * set, value);
}

void putKey(PedalMem3& record, int slot, float value)
{
    // Only slots 0 to 5 are written; any other slot leaves the record untouched.
    if (slot < 0 || slot >= kKeySlots)
        return;
    // The float's own bytes are copied as they are, with no scaling.
    std::memcpy(&byteAt(record, static_cast<int>(PedalMem3::keySlotOffset(slot))), &value, sizeof value);
}

// A set in the global-channel mode sends on the channel it was given: the device keeps it as its
// global channel too.
void putChannel(const RecordTarget& target, PedalMem3& record, int set, float value)
{
    std::uint8_t& channel = setByte(record, set, 1, kSet3Channel);
    channel = static_cast<std::uint8_t>(truncated(value, 16.0, 1.5, 255));
    // The set counts as global-channel mode when the low six bits of its mode byte equal 16; the
    // flag bits above those are ignored.
    if ((setByte(record, set, kModeByte, kSet3Mode) & 0x3F) == kGlobalChannelMode)
        target.device.header.channelSettings = channel;
}

bool on(float value)
{
    // The test is strict, so exactly 0.5 counts as off.
    return value > 0.5f;
}

}  // namespace

void recordRouting(GenQX4& device, int row, float value)
{
    // Only rows 0 to 7 exist, one per bit of each mask.
    if (row < 0 || row > 7)
        return;
    // Bit 0 of the rounded byte picks USB and bit 1 picks DIN. Value 1.0 gives 127, setting both
    // bits, while 2/127 gives 2, which is DIN only.
    const int b = rounded(value, 127.0);
    const auto bit = static_cast<std::uint8_t>(1 << row);
    QXIO_ROUTING& routing = device.routing;
    routing.usbMask = (b & 1) ? routing.usbMask | bit : routing.usbMask & ~bit;
    routing.dinMask = (b & 2) ? routing.dinMask | bit : routing.dinMask & ~bit;
}

RecordFollowUp recordCommand(const RecordTarget& target, unsigned char command, float value, int index,
                             unsigned char sub)
{
    GenQX4& device = target.device;
    // Jack and row are clamped, so an out-of-range target writes to the nearest input and mode
    // record.
    QX_Jack3& jack = device.jacks[std::clamp(target.jack, 0, GenQX4::kJacks - 1)];
    PedalMem3& record = jack.rows[std::clamp(target.row, 0, QX_Jack3::kRows - 1)];
    const int type = jack.head.pedalType;
    // s follows the command's sub-index, while s2 is always sub 1 in this pedal type's numbering.
    const int s = messageSetIndex(type, sub);
    const int s2 = messageSetIndex(type, 1);
    switch (command) {
    case QX_CmdResetInput:
        return RecordFollowUp::ResetJack;
    case QX_CmdOnly127:
        putFlag(record, s, PedalMem3::Only127, value != 0.0f);
        break;
    case QX_CmdOnly127Set2:
        putFlag(record, s2, PedalMem3::Only127, value != 0.0f);
        break;
    case QX_CmdToggle:
        putFlag(record, s, PedalMem3::Toggle, value != 0.0f);
        break;
    case QX_CmdToggleSet2:
        putFlag(record, s2, PedalMem3::Toggle, value != 0.0f);
        break;
    case QX_CmdPedalType:
        // Sensing is cleared together with a new pedal type; the new type can select a different
        // mode record.
        jack.head.sense = 0;
        jack.head.pedalType = static_cast<std::uint8_t>(rounded(value, 127.0));
        return RecordFollowUp::UpdatePointers;
    case QX_CmdSense:
        jack.head.sense = on(value) ? 1 : 0;
        break;
    case QX_CmdMomentary:
        putFlag(record, s, PedalMem3::Momentary, value != 0.0f);
        break;
    case QX_CmdMomentarySet2:
        putFlag(record, s2, PedalMem3::Momentary, value != 0.0f);
        break;
    case QX_CmdChannel:
        putChannel(target, record, s, value);
        break;
    case QX_CmdChannelSet2:
        putChannel(target, record, s2, value);
        break;
    case QX_CmdNumber:
        setByte(record, s, 3, kSet3Number) = static_cast<std::uint8_t>(rounded(value, 127.0));
        break;
    case QX_CmdNumberSet2:
        setByte(record, s2, 3, kSet3Number) = static_cast<std::uint8_t>(rounded(value, 127.0));
        break;
    case QX_CmdCalLow:
    case QX_CmdCalHigh:
        put16(record, command == QX_CmdCalLow ? kCalLow : kCalHigh,
              rounded(value, target.wideCalibration ? 16383.0 : 1023.0));
        break;
    case QX_CmdHiHatLow:
    case QX_CmdHiHatHigh:
        put16(record, command == QX_CmdHiHatLow ? kHiHatLow : kHiHatHigh, rounded(value, 1024.0));
        break;
    case QX_CmdInvert:
        putFlag(record, s, PedalMem3::Invert, value != 0.0f);
        break;
    case QX_CmdInvertSet2:
        putFlag(record, s2, PedalMem3::Invert, value != 0.0f);
        break;
    case QX_CmdMin:
        putSetWord(record, s, 8, kSet3Min, rounded(value, 65535.0));
        break;
    case QX_CmdMinSet2:
        putSetWord(record, s2, 8, kSet3Min, rounded(value, 65535.0));
        break;
    case QX_CmdMax:
        putSetWord(record, s, 12, kSet3Max, rounded(value, 65535.0));
        break;
    case QX_CmdMaxSet2:
        putSetWord(record, s2, 12, kSet3Max, rounded(value, 65535.0));
        break;
    case QX_CmdCurvePoint1:
    case QX_CmdCurvePoint2:
    case QX_CmdCurvePoint3:
    case QX_CmdCurvePoint4:
        put16(record, kCurve + 2 * (command - QX_CmdCurvePoint1),
              rounded(std::clamp(std::isnan(value) ? 0.0f : value, 0.01f, 0.99f), 65535.0));
        break;
    case QX_CmdMode:
        setByte(record, s, kModeByte, kSet3Mode) = static_cast<std::uint8_t>(rounded(value, 127.0));
        break;
    case QX_CmdModeSet2:
        setByte(record, s2, kModeByte, kSet3Mode) = static_cast<std::uint8_t>(rounded(value, 127.0));
        break;
    case QX_CmdKeyMap:
        putKey(record, sub, value);
        break;
    case QX_CmdKeyMap1:
    case QX_CmdKeyMap2:
    case QX_CmdKeyMap3:
        putKey(record, command - QX_CmdKeyMap1 + 1, value);
        break;
    case QX_CmdSmooth:
    case QX_CmdRate:
    case QX_CmdTime:
        // Smooth, rate and time land at bytes 32, 34 and 36. This relies on the three commands
        // having consecutive codes.
        put16(record, kSmooth + 2 * (command - QX_CmdSmooth), rounded(value, 65535.0));
        break;
    case QX_CmdPolarity:
        // Only the low byte of the rounded 16-bit value is kept.
        jack.head.polarity = static_cast<std::uint8_t>(rounded(value, 65535.0) & 0xFF);
        break;
    case QX_CmdDeadZone:
        byteAt(record, kDeadZone) = static_cast<std::uint8_t>(rounded(value, 255.0));
        break;
    case QX_CmdSensitivity:
        // Stored inverted, as the device keeps it.
        byteAt(record, kSensitivity) = static_cast<std::uint8_t>(255 - rounded(value, 255.0));
        break;
    case QX_CmdSwapButtons:
        jack.head.options = on(value) ? jack.head.options | JackHead::SwapButtons
                                      : jack.head.options & ~JackHead::SwapButtons;
        break;
    case QX_CmdGlobalChannel:
    case QX_CmdInputChannel: {
        // The value scales to 0..15 without rounding, so 0.5 gives 7. The global channel takes the
        // low nibble and the input channel the high nibble.
        const auto nibble = static_cast<std::uint8_t>(truncated(value, 15.0, 0.0, 15));
        std::uint8_t& channels = device.header.channelSettings;
        channels = command == QX_CmdGlobalChannel
                       ? (channels & 0xF0) | nibble
                       : static_cast<std::uint8_t>((channels & 0x0F) | nibble << 4);
        break;
    }
    case QX_CmdLoop:
    case QX_CmdOneChannel: {
        const std::uint8_t bit = command == QX_CmdLoop ? ExpDevMem::Loop : ExpDevMem::OneChannel;
        device.header.flags = on(value) ? device.header.flags | bit : device.header.flags & ~bit;
        break;
    }
    case QX_CmdSendToTransformer:
        // Indexes outside 0 to 7 are ignored.
        if (index >= 0 && index < 8) {
            const auto bit = static_cast<std::uint8_t>(1 << index);
            std::uint8_t& inputs = device.header.sendToTransformer;
            inputs = on(value) ? inputs | bit : inputs & ~bit;
        }
        break;
    case QX_CmdRouting:
        recordRouting(device, index, value);
        break;
    default:
        // Unknown commands change nothing and ask for no follow-up.
        break;
    }
    return RecordFollowUp::None;
}
