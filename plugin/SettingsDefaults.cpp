/*
 * Fills the settings block's device records with their default contents. The helpers in the
 * anonymous namespace each write one group of fields of a PedalMem3 mode record. setJackStuff
 * combines them into the four records of one input, resetInput also writes the input's head, and
 * resetModelRecord, resetModel and resetDevice apply this to each input of one record or of the
 * whole block. A record's type chooses both its routing, through defaultRouting, and the scale of
 * its calibration values, through calibrationFor. The helpers only assign, so when two of them
 * write the same field, the one that runs last decides its value.
 */
#include "plugin/SettingsDefaults.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr std::uint8_t kFirstByte = 4;
constexpr std::uint16_t kFull = 0xFFFF;
constexpr std::uint16_t kCurveLow = 0x4CCD;
constexpr std::uint16_t kCurveHigh = 0xB333;
constexpr std::uint16_t kSensitivityHalf = 0x4000;  // dead size 0, sensitivity 0x40
constexpr std::uint16_t kTimeDefault = 0x00FF;
constexpr std::uint16_t kTunedMin2 = 0x4891;
constexpr std::uint16_t kTunedMax2 = 0x50A1;
constexpr std::uint16_t kTunedHiHatLow = 100;
constexpr std::uint16_t kTunedHiHatHigh = 950;

// Calibration values in the units of the type's converter: types 10-12 read 16 times finer.
struct Calibration
{
    std::uint16_t low;
    std::uint16_t high;
    std::uint16_t hiHat;
};

// Types 10 and up multiply each base value by 16. Type 11 gets low 160, high 15920 and hiHat 5840,
// while types below 10 get 10, 995 and 365. All three fit in 16 bits, since 995 × 16 = 15920.
Calibration calibrationFor(int deviceType)
{
    const std::uint16_t factor = deviceType >= 10 ? 16 : 1;
    return {static_cast<std::uint16_t>(10 * factor), static_cast<std::uint16_t>(995 * factor),
            static_cast<std::uint16_t>(365 * factor)};
}

// mode2 is always 1 and keep0 is always kFirstByte, whatever the caller passes. Only the other
// five head bytes vary from record to record.
void setHead(PedalMem3& row, std::uint8_t channel1, std::uint8_t channel2, std::uint8_t number1,
             std::uint8_t number2, std::uint8_t mode1)
{
    row.keep0 = kFirstByte;
    row.channel1 = channel1;
    row.channel2 = channel2;
    row.number1 = number1;
    row.number2 = number2;
    row.mode1 = mode1;
    row.mode2 = 1;
}

// Set 1's range is always the full 0-0xFFFF; only set 2's bounds differ between records.
void setRanges(PedalMem3& row, std::uint16_t min2, std::uint16_t max2)
{
    row.min1 = 0;
    row.min2 = min2;
    row.max1 = kFull;
    row.max2 = max2;
}

void setCurve(PedalMem3& row)
{
    row.curve[0] = kCurveLow;
    row.curve[1] = kCurveLow;
    row.curve[2] = kCurveHigh;
    row.curve[3] = kCurveHigh;
}

// The continuous records' smoothing bytes 32-41: no smoothing, the given time, half sensitivity.
void setSmoothing(PedalMem3& row, std::uint16_t time)
{
    row.smooth = 0;
    row.rate = 0;
    row.time = time;
    row.gestures = 0;
    row.keep39 = 0;
    row.deadZone = static_cast<std::uint8_t>(kSensitivityHalf & 0xFF);
    row.sensitivity = static_cast<std::uint8_t>(kSensitivityHalf >> 8);
}

// The third message set of the switch records: channel, number, mode 1, momentary, full range.
void setThirdSet(PedalMem3& row, std::uint8_t channel, std::uint8_t number)
{
    std::uint8_t* set3 = row.set3Bytes();
    set3[0] = channel;
    set3[1] = number;
    set3[2] = 1;
    set3[3] = PedalMem3::Momentary;
    // This also overwrites curve points 2 and 3. A record given a third set must therefore not get
    // setCurve afterwards, or this full range is lost.
    row.curve[2] = 0;
    row.curve[3] = kFull;
}

void setCalibration(PedalMem3& row, std::uint16_t low, std::uint16_t high)
{
    row.calLow = low;
    row.calHigh = high;
}

// The ranges of the inputs that ship with a pedal: set 2's, and with it the hi-hat range.
void setTunedRange(PedalMem3& row, bool withHiHat)
{
    row.min2 = kTunedMin2;
    row.max2 = kTunedMax2;
    // The footswitch passes false, so its hiHat bounds keep the 0-0x01E9 that setJackStuff gave
    // them.
    if (!withHiHat)
        return;
    row.hiHatLow = kTunedHiHatLow;
    row.hiHatHigh = kTunedHiHatHigh;
}

}  // namespace

// An index below 0, or at or past kTransformations, gives null instead of an element outside the
// array.
Transformation* GenQX4::transformation(int i)
{
    return i >= 0 && i < QXIO_ROUTING::kTransformations ? &routing.transformations[i] : nullptr;
}

const Transformation* GenQX4::transformation(int i) const
{
    return i >= 0 && i < QXIO_ROUTING::kTransformations ? &routing.transformations[i] : nullptr;
}

void setJackStuff(QX_Jack3& jack, int input, int deviceType)
{
    // Inputs are counted from 0 but written from 1. Input 0 puts 1 in both channels of rows 0, 1
    // and 3, and in channel2 of row 2.
    const auto n = static_cast<std::uint8_t>(input + 1);
    const Calibration c = calibrationFor(deviceType);

    PedalMem3& expression = jack.rows[0];
    setHead(expression, n, n, 7, 0, 1);
    setRanges(expression, 0, kFull);
    setCurve(expression);
    setCalibration(expression, c.low, c.high);
    setSmoothing(expression, kTimeDefault);

    PedalMem3& sustain = jack.rows[1];
    setHead(sustain, n, n, 0x40, 0x43, 1);
    sustain.flags = PedalMem3::Momentary;
    setRanges(sustain, 0, kFull);
    setThirdSet(sustain, n, 0x42);
    setCalibration(sustain, 0, 0x0400);
    sustain.hiHatLow = 0;
    sustain.hiHatHigh = 0x01E9;

    PedalMem3& hiHat = jack.rows[2];
    // Row 2 is the only row whose first channel is fixed at 10 instead of following the input. Its
    // calibration's high bound is the hiHat value.
    setHead(hiHat, 10, n, 4, 0, 10);
    hiHat.flags = PedalMem3::Invert;
    setRanges(hiHat, 0x58B1, 0x8912);
    setCurve(hiHat);
    setCalibration(hiHat, c.low, c.hiHat);
    hiHat.hiHatLow = 250;
    hiHat.hiHatHigh = 512;
    setSmoothing(hiHat, 0);

    PedalMem3& footswitch = jack.rows[3];
    setHead(footswitch, n, n, 1, 2, 1);
    footswitch.flags = 0xC0;
    setRanges(footswitch, 0, kFull);
    setThirdSet(footswitch, n, 0x03);
    setCalibration(footswitch, 0, 0x01E9);
    footswitch.hiHatLow = 0;
    footswitch.hiHatHigh = 0x01E9;

    // Only inputs 0, 1 and 3 get a tuned range, each on one row. This step runs last because it
    // overwrites the min2 and max2 that setRanges wrote above. Every other input keeps the generic
    // ranges.
    switch (input) {
    case 0:
        setTunedRange(expression, true);
        break;
    case 1:
        setTunedRange(sustain, true);
        break;
    case 3:
        setTunedRange(footswitch, false);
        break;
    default:
        break;
    }
}

void resetInput(QX_Jack3& jack, int input, int deviceType)
{
    // setJackStuff writes only jack.rows, so these two fields are the only change resetInput makes
    // to the head.
    jack.head.sense = 1;
    jack.head.pedalType = QX_ExpressionPedal;
    setJackStuff(jack, input, deviceType);
}

namespace {

void setIdentity(GenQX4& record, int type, int colour)
{
    // The type goes in the low nibble and the colour in the high one, each masked to 4 bits. For
    // example, type 3 with colour 2 gives 0x23, and a type of 16 would wrap to 0.
    record.header.typeAndColor = static_cast<std::uint8_t>((type & 0x0F) | (colour & 0x0F) << 4);
    record.header.inputMask = 0;
    record.header.sendToTransformer = 0;
    record.header.channelSettings = 1;
    record.firmware.major = 1;
    record.firmware.minor = 0;
    record.firmware.revision = 0;
    record.firmware.build = 0;
    // The whole routing is replaced by the type's default, so a reset drops any routing the record
    // held.
    record.routing = defaultRouting(type);
}

}  // namespace

void resetModelRecord(GenQX4& record, int slot)
{
    // Slots run colour by colour within each type: slot / kNumDeviceColors is the type and slot %
    // kNumDeviceColors is the colour.
    const int type = slot / kNumDeviceColors;
    // Only this reset sets currentJack to 0; resetDevice leaves it as it was.
    record.header.currentJack = 0;
    setIdentity(record, type, slot % kNumDeviceColors);
    for (int input = 0; input < GenQX4::kJacks; ++input)
        resetInput(record.jacks[input], input, type);
}

void resetModel(SettingsBlock& block)
{
    for (int slot = 0; slot < SettingsBlock::kSlots; ++slot)
        resetModelRecord(block.devices[slot], slot);
}

void resetDevice(SettingsBlock& block, int type, int colour)
{
    // An out-of-range type or colour returns before anything is written, so deviceSlot is reached
    // only with valid values.
    if (type < 0 || type >= kNumDeviceTypes || colour < 0 || colour >= kNumDeviceColors)
        return;
    GenQX4& record = block.devices[deviceSlot(type, colour)];
    setIdentity(record, type, colour);
    // Unlike resetModelRecord, this reset zeroes every byte of the saved values.
    for (auto& row : record.savedValues)
        std::fill(std::begin(row), std::end(row), std::uint8_t{0});
    // Only the first four inputs are reset here, while resetModelRecord covers all GenQX4::kJacks
    // inputs.
    for (int input = 0; input < 4; ++input)
        resetInput(record.jacks[input], input, type);
}
