// Pushing the model into the devices, taking snapshots and live values into it.
#include "device/link/DeviceSends.h"
#include "device/link/HID_Manager.h"
#include "device/link/HID_Platform.h"
#include "device/model/QX_Device_Properties.h"
#include "device/model/SharedState.h"
#include "device/protocol/SnapshotLayout.h"
#include "device/snapshots/PresetHandler.h"
#include "plugin/AGain.h"
#include "plugin/SettingsModel.h"

#include <algorithm>

namespace {

constexpr int kDevicePartBit = 0x10;
// Type-byte bits of base types 2 and 8, whose devices keep a resolution per input.
constexpr int kResolutionTypes = 0x0E;
constexpr int kRoutingFormat = 11;
constexpr int kRoutingModelType = 2;
constexpr float kSwappedValue = 4.0f;
constexpr int kEventSize = 8;
// Each input event in a report takes eight bytes.
constexpr int kEventsPerReport = packetBuf::kSize / kEventSize;
constexpr int kLastRememberedInput = 3;

// Every command of a push goes out with the same trailing arguments; index names the input when
// the command addresses one.
void command(int device, unsigned char code, float value, int index = 0)
{
    sendToVORC(code, value, device, index, true, 0);
}

void record(int device, packetBuf report)
{
    // The whole report buffer is sent, whatever part the builder filled.
    sendDataToDevice(device, report.data, packetBuf::kSize, kRecordTimeout);
}

float flagValue(std::uint8_t flags, std::uint8_t bit)
{
    return (flags & bit) != 0 ? 1.0f : 0.0f;
}

// What the push needs to know of a device: its own model, not the current device's.
struct DeviceModel
{
    int baseType = 0;
    int inputs = 1;
    int modelType = 0;
};

DeviceModel modelOf(int device)
{
    const unsigned short usage = HID_Manager::getUsage(device);
    const int type = deviceProps.getTypeFromUsage(usage);
    const int base = deviceProps.getBaseTypeFromType(type);
    // Base types 1 and 8 have four inputs, base type 2 has three, and every other base type has
    // one.
    return {base, base == 1 || base == 8 ? 4 : base == 2 ? 3 : 1, getQXType(usage)};
}

void pushDevicePart(int device, const GenQX4& rec, const DeviceModel& model)
{
    // The order is fixed: header settings and one-channel come first, then per-input resolution,
    // then routing and its block command, and loop last.
    record(device, buildHeaderSettingsReport(rec.header));
    command(device, QX_CmdOneChannel, flagValue(rec.header.flags, ExpDevMem::OneChannel));
    if ((rec.header.typeAndColor & kResolutionTypes) != 0 && rec.header.format >= kRoutingFormat) {
        for (int input = 0; input < model.inputs; ++input)
            command(device, QX_CmdResolution, byteValue(rec.jacks[input].head.resolution), input);
    }
    if (model.modelType >= kRoutingModelType) {
        record(device, buildRoutingReport(rec.routing));
        command(device, QX_CmdRoutingBlock, 1.0f);
    }
    command(device, QX_CmdLoop, flagValue(rec.header.flags, ExpDevMem::Loop));
}

void pushInput(int device, const GenQX4& rec, int input)
{
    const QX_Jack3& jack = rec.jacks[input];
    unsigned char saved[GenQX4::kSavedBytesSent];
    // The saved values are copied into a local array before the report is built.
    std::copy_n(rec.savedValues[input], GenQX4::kSavedBytesSent, saved);
    record(device, buildControllerValuesReport(input, saved));
    for (int row = 0; row < QX_Jack3::kRows; ++row) {
        record(device, buildModeRecordReport(input, row, jack.rows[row]));
        // The swap-buttons command follows every mode record, not only the last one.
        command(device, QX_CmdSwapButtons, (jack.head.options & JackHead::SwapButtons) ? kSwappedValue : 0.0f,
                input);
    }
    if ((rec.header.typeAndColor & kResolutionTypes) != 0 && rec.header.format >= kRoutingFormat &&
        (rec.header.inputMask & kDevicePartBit) != 0) {
        record(device, buildRoutingReport(rec.routing));
    }
    command(device, QX_CmdPolarity, wordValue(jack.head.polarity), input);
    // A sensing input gets sense on and a jack-changed command instead of a pedal type, and
    // returns before the pedal type is sent.
    if (jack.head.sense != 0) {
        command(device, QX_CmdSense, 1.0f, input);
        command(device, QX_CmdJackChanged, 1.0f, input);
        return;
    }
    command(device, QX_CmdPedalType, midiValue(jack.head.pedalType), input);
    // A device told a kind may go on sensing; the song says it does not.
    command(device, QX_CmdSense, 0.0f, input);
}

}  // namespace

// With a null record or an empty input mask the count is 1. With mask 0x01, current jack 0 and no
// sensing, it is 3. The current jack is clamped to the last input.
int AGain::songRecordsOf(const GenQX4* stored)
{
    // The connect that ends a push always brings one.
    int records = 1;
    if (!stored || stored->header.inputMask == 0)
        return records;
    // A driven device's push selects its input, and sets the input's pedal kind when it drives it
    // and the input does not sense it.
    ++records;
    const int input = std::min<int>(stored->header.currentJack, GenQX4::kJacks - 1);
    if ((stored->header.inputMask >> input & 1) != 0 && stored->jacks[input].head.sense == 0)
        ++records;
    return records;
}

void AGain::setupQX(int device, bool selectJack, int which)
{
    // Devices without a slot are never pushed.
    const int slot = HID_Platform::Get()->getDeviceSlot(device);
    if (slot < 0)
        return;
    const DeviceModel model = modelOf(device);
    GenQX4 rec;
    {
        const SettingsModel::Access access = settings().access();
        GenQX4* stored = access->device(slot);
        if (stored->header.inputMask != 0) {
            // The low nibble of this byte gets the base type and the high nibble the slot's
            // colour, slot % kNumDeviceColors. A record with an empty mask keeps its old byte.
            stored->header.typeAndColor =
                static_cast<std::uint8_t>((model.baseType & 0x0F) | (slot % kNumDeviceColors) << 4);
        }
        // The record is copied under the lock, so every send below runs without holding it.
        rec = *stored;
    }
    // Plugin control is always sent, carrying the mask; a zero mask hands the device back and ends
    // the push.
    command(device, QX_CmdPluginControl, 1.0f, rec.header.inputMask);
    if (rec.header.inputMask == 0)
        return;
    if (selectJack) {
        command(device, QX_CmdSelectJack, midiValue(rec.header.currentJack));
        // The current device's selection is the song's; another device's push leaves it alone.
        if (device == qxuf.curDevice) {
            if (rec.header.currentJack < model.inputs)
                qxuf.curJack = rec.header.currentJack;
            updatePointers();
        }
    }
    // which is -1 for everything, 4 for the device part only, or 0 to 3 for one input.
    if ((which == -1 || which == 4) && (rec.header.inputMask & kDevicePartBit) != 0)
        pushDevicePart(device, rec, model);
    if (which == 4)
        return;
    for (int input = 0; input < model.inputs; ++input) {
        if ((which == -1 || which == input) && (rec.header.inputMask >> input & 1) != 0)
            pushInput(device, rec, input);
    }
}

void AGain::getGenQX4FromPreset(int baseType)
{
    const SnapshotLayout* layout = snapshotLayout(baseType);
    const std::uint8_t* image = presetHandler.image(baseType);
    if (!layout || !image)
        return;
    const SettingsModel::Access model = settings().access();
    // The snapshot always goes into the remembered slot's record, whichever device is current.
    GenQX4* rec = model->device(model->lastSlot);
    if (!rec)
        return;
    // The change is noted before any write.
    settings().noteChange();
    // Inputs the snapshot does not carry and the saved values stay as they were.
    ExpDevMem header = recordAt<ExpDevMem>(image);
    header.inputMask = rec->header.inputMask;
    rec->header = header;
    rec->firmware = {};
    for (int input = 0; input < layout->inputs; ++input)
        rec->jacks[input] = recordAt<QX_Jack3>(image + layout->inputOffset(input));
    // A file that ends before the options block leaves in the image what an earlier one put there.
    if (snapshotFileHoldsOptions(*layout, header.type(), header.format)) {
        rec->routing = recordAt<QXIO_ROUTING>(image + layout->optionsOffset);
        return;
    }
    // A snapshot without options resets only the transformations to a fresh routing's values; the
    // masks stay as they were.
    const QXIO_ROUTING fresh{};
    std::copy(std::begin(fresh.transformations), std::end(fresh.transformations),
              std::begin(rec->routing.transformations));
}

void AGain::packetCallback(KM_HID_Packet& packet)
{
    handleRememberLastValues(packet);
}

void AGain::handleRememberLastValues(const KM_HID_Packet& packet)
{
    const packetBuf& report = packet.buf;
    // Mode-record reports and those above them carry no input events.
    if (report[0] >= QX_RecModeRecord)
        return;
    const int slot = HID_Platform::Get()->getDeviceSlot(packet.device & 0xFF);
    const SettingsModel::Access model = settings().access();
    GenQX4* rec = model->device(slot);
    if (!rec)
        return;
    // Events are read until one has a zero at byte 4, or until the report ends.
    for (int e = 0; e < kEventsPerReport; ++e) {
        const std::uint8_t* event = &report.data[e * kEventSize];
        if (event[4] == 0)
            break;
        const int input = event[1] >> 1 & 7;
        // For example, 0x05 gives input 2 and set 1, while 0x23 gives input 1 and set 2.
        int set = event[1] > 15 ? event[1] >> 4 : event[1] & 1;
        if (set > 2 || input > kLastRememberedInput)
            set = 0;
        switch (rec->jacks[input].head.pedalType) {
        // A sustain pedal keeps one value at index 1; footswitches keep one per set, at 1 + set.
        case QX_SustainPedal:
            rec->savedValues[input][1] = event[2];
            break;
        case QX_Footswitch:
        case QX_TripleFootswitch:
            rec->savedValues[input][1 + set] = event[2];
            break;
        default:
            break;
        }
    }
}
