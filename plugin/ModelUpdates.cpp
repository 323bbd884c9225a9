// Recording what the editor sends into the model, and the model's current record.
#include "device/link/DeviceSends.h"
#include "device/link/HID_Manager.h"
#include "device/link/HID_Platform.h"
#include "device/model/HostLinks.h"
#include "device/model/QX_Device_Properties.h"
#include "device/model/SharedState.h"
#include "editor/Editor.h"
#include "plugin/AGain.h"
#include "plugin/CommandRecording.h"
#include "plugin/SettingsModel.h"

#include <vector>

namespace {

constexpr float kRecordStep = 0.001f;
constexpr int kDevicePart = 4;
constexpr float kConnectValue = midiValue(1);
constexpr int kConnectJackBase = 3;
constexpr int kConnectOtherDevice = 1;

// Device types 10 to 15 calibrate with 14-bit values.
bool wideCalibration()
{
    // Clearing bit 0 pairs each type with its neighbour: type 9 gives 8 and stays narrow, while
    // types 10 and 11 both give 10 and are wide.
    return (curDevMem.type() & ~1) > 9;
}

int slotOf(int device)
{
    // A negative device maps to -1, which SettingsBlock::device turns into a null record, so
    // callers need not test the device themselves.
    return device < 0 ? -1 : HID_Platform::Get()->getDeviceSlot(device);
}

bool isJack(int input)
{
    return input >= 0 && input < GenQX4::kJacks;
}

}  // namespace

// The caller already holds an access, so the model comes in by reference instead of through
// another settings() call.
void AGain::aimCurrentRecord(SettingsBlock& model, int slot)
{
    const int jack = qxuf.curJack;
    const int aimed = currentRecord.slot;
    GenQX4* record = model.device(slot);
    // A record is aimed only when the slot is valid and the jack is 0-7; otherwise currentRecord
    // goes back to its default value.
    if (record && isJack(jack)) {
        model.lastSlot = static_cast<std::uint8_t>(slot);
        record->header.currentJack = static_cast<std::uint8_t>(jack);
        // The row is derived from the jack's stored pedal type, so it has to be derived again
        // whenever that type changes.
        currentRecord = {slot, jack, modeRowForPedalType(record->jacks[jack].head.pedalType)};
    } else {
        currentRecord = {};
    }
    // The change is noted only when the slot moves; a new jack or row on the same slot is not
    // noted.
    if (currentRecord.slot != aimed)
        settings().noteChange();
}

void AGain::updatePointers()
{
    const int device = qxuf.curDevice;
    const int slot = slotOf(device);
    // The access returned by settings() lives until the end of this statement, so aimCurrentRecord
    // runs with the model held.
    aimCurrentRecord(*settings().access(), slot);
}

void AGain::updateSelectedDevice()
{
    const int slot = slotOf(qxuf.curDevice);
    const SettingsModel::Access model = settings().access();
    if (model->device(slot))
        model->lastSlot = static_cast<std::uint8_t>(slot);
}

void AGain::updateParams(unsigned char command, float value, int index, unsigned char sub)
{
    RecordFollowUp followUp = RecordFollowUp::None;
    {
        const SettingsModel::Access model = settings().access();
        GenQX4* record = model->device(currentRecord.slot);
        if (!record)
            return;
        followUp = recordCommand({*record, currentRecord.jack, currentRecord.row, wideCalibration()}, command,
                                 value, index, sub);
    }
    // The follow-ups run only after the block above has released its access, since updatePointers
    // takes an access of its own.
    if (followUp == RecordFollowUp::ResetJack) {
        const int device = qxuf.curDevice;
        resetJack(device, index, getQXType(HID_Manager::getUsage(device)));
    } else if (followUp == RecordFollowUp::UpdatePointers) {
        updatePointers();
    }
    // The host's callbacks may ask for the chunk, so they come after the lock.
    if (command != QX_CmdMainPageShown)
        nudgeSave(kRecordStep);
    updateDisplay();
}

void AGain::setPedalType(int input, int type)
{
    {
        const SettingsModel::Access model = settings().access();
        GenQX4* record = model->device(currentRecord.slot);
        if (!record || !isJack(input))
            return;
        record->jacks[input].head.pedalType = static_cast<std::uint8_t>(type);
    }
    // The new pedal type is written under the access, then updatePointers aims again from the
    // current device and takes the row from that type.
    updatePointers();
}

void AGain::setFirmVersion(const versionInfo& version)
{
    const SettingsModel::Access model = settings().access();
    // The firmware goes to the last selected slot, not to a given device's slot; if that slot has
    // no record, the version is dropped.
    if (GenQX4* record = model->device(model->lastSlot))
        record->firmware = version;
}

void AGain::setDeviceFormat(int device, int format)
{
    const int slot = slotOf(device);
    const SettingsModel::Access model = settings().access();
    if (GenQX4* record = model->device(slot))
        record->header.format = static_cast<std::uint8_t>(format);
}

int AGain::getDeviceSelectedJack(int device)
{
    const int slot = slotOf(device);
    const SettingsModel::Access model = settings().access();
    const GenQX4* record = model->device(slot);
    return record ? record->header.currentJack : 0;
}

bool AGain::isInputActive(int input)
{
    // The device that ACTIVATE and Deactivate toggle.
    const int slot = slotOf(qxuf.curDevice);
    const SettingsModel::Access model = settings().access();
    const GenQX4* record = model->device(slot);
    // Inputs 0-4 are accepted; input 4 (kDevicePart) reads bit 0x10, the device part's bit in
    // inputMask.
    return record && input >= 0 && input <= kDevicePart && (record->header.inputMask >> input & 1) != 0;
}

void AGain::setInputActive(int device, int input, bool active)
{
    if (input < 0 || input > kDevicePart)
        return;
    const int slot = slotOf(device);
    {
        const SettingsModel::Access model = settings().access();
        GenQX4* record = model->device(slot);
        if (!record)
            return;
        const auto bit = static_cast<std::uint8_t>(1 << input);
        const auto mask = static_cast<std::uint8_t>(active ? record->header.inputMask | bit
                                                           : record->header.inputMask & ~bit);
        // Example: input 2 made active on mask 0x01 gives 0x05. An unchanged mask returns before
        // setupQX, so the device is set up only on a real change.
        if (mask == record->header.inputMask)
            return;
        record->header.inputMask = mask;
    }
    setupQX(device, false, input);
}

void AGain::resetExpressEditer()
{
    if (pluginEditor)
        ::editor = &getQXEditor();
}

void AGain::refreshGUI()
{
    const int count = qxuf.numDevices;
    if (count == 0)
        return;
    {
        const SettingsModel::Access model = settings().access();
        if (const GenQX4* record = model->device(model->lastSlot))
            ver = record->firmware;
    }
    qxuf.connectedRequest = 1;
    getQXEditor().setNumDevices(count);
    const int currentDevice = qxuf.curDevice;
    for (int device = 0; device < count; ++device) {
        // The current device's index carries its selected jack: jack 2 gives 2 + 3 = 5. Every
        // other device gets 1.
        const int index = device == currentDevice ? qxuf.curJack + kConnectJackBase : kConnectOtherDevice;
        sendToVORC(QX_CmdConnect, kConnectValue, device, index, true, 0);
    }
}

void AGain::handleVST24_stuff()
{
    // PluginEditor::open sets editorShown only when it owns the devices, and close clears it.
    if (!editorShown)
        return;
    const int count = HID_Platform::Get()->deviceCount;
    // The slots are collected before the model's access is taken, so HID_Platform is queried while
    // the model is not held.
    std::vector<int> slots;
    for (int device = 0; device < count; ++device)
        slots.push_back(slotOf(device));
    const SettingsModel::Access model = settings().access();
    int chosen = -1;
    // The loop has no break, so if several devices share lastSlot, the last one wins.
    for (int device = 0; device < count; ++device) {
        if (slots[static_cast<std::size_t>(device)] == model->lastSlot)
            chosen = device;
    }
    // If no device is on lastSlot, device 0 is chosen, and lastSlot moves to it only when its slot
    // has a record.
    if (chosen < 0) {
        chosen = 0;
        if (count > 0 && model->device(slots[0]))
            model->lastSlot = static_cast<std::uint8_t>(slots[0]);
    }
    // With no devices, chosen stays 0, which is not below count, so there is no record: curJack
    // becomes 0 and the record is cleared with slot -1.
    const GenQX4* record = chosen < count ? model->device(slots[static_cast<std::size_t>(chosen)]) : nullptr;
    qxuf.curDevice = chosen;
    qxuf.curJack = record ? record->header.currentJack : 0;
    aimCurrentRecord(*model, record ? slots[static_cast<std::size_t>(chosen)] : -1);
}
