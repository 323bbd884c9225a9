/*
 * Sends command and key map reports through the process's HID_Platform, to one device index or,
 * for kAllDevices, to every index below qxuf.numDevices. sendToVORC and sendKeyMap hand each value
 * to the model hook before sending. sendDataToDevice skips the hook.
 */
#include "device/link/DeviceSends.h"

#include <atomic>
#include <cstring>

#include "device/link/HID_Platform.h"
#include "device/model/SharedState.h"

namespace {

// Atomic so a hook can be installed on one thread and read on a send thread without a lock. Null
// means no hook.
std::atomic<CommandModelHook> modelHook{nullptr};

// Sends to one device, or to every open device for device 255; nothing for a negative device.
void sendReport(int device, packetBuf& report, int timeout)
{
    if (device < 0)
        return;
    HID_Platform* platform = HID_Platform::Get();
    if (device != kAllDevices) {
        platform->rawhid_send(device, report.data, packetBuf::kSize, timeout);
        return;
    }
    // The count is read once, before the loop, so every index below it gets the same report.
    const int count = qxuf.numDevices;
    for (int i = 0; i < count; ++i)
        platform->rawhid_send(i, report.data, packetBuf::kSize, timeout);
}

}  // namespace

void sendToVORC(unsigned char cmd, float value, int device, int index, bool noModel, unsigned char sub)
{
    if (!noModel)
        if (const CommandModelHook hook = modelHook.load())
            hook(cmd, value, index, sub);
    packetBuf report = buildCommandReport(cmd, value, index, sub);
    sendReport(device, report, kCommandTimeout);
}

void setCommandModelHook(CommandModelHook hook)
{
    modelHook = hook;
}

void sendDataToDevice(int device, unsigned char* report, int, int timeout)
{
    // len is ignored: packetBuf::kSize bytes are always written from report.
    if (device < 0 || !report)
        return;
    HID_Platform::Get()->rawhid_send(device, report, packetBuf::kSize, timeout);
}

void sendBeginEdit()
{}

void sendEndEdit()
{}

void sendKeyMap(int device, int jack, int slot, const SingleKeyMap& key)
{
    // A slot outside 0 to kKeySlots − 1 leaves before the hook, so the model is not touched
    // either.
    if (slot < 0 || slot >= PedalMem3::kKeySlots)
        return;
    packetBuf report = buildKeyMapReport(jack, slot, key);
    if (const CommandModelHook hook = modelHook.load()) {
        float value;
        // The hook takes a float, so the first sizeof(float) bytes of the key map are copied into
        // one bit for bit. The report's first byte stands as the command and the slot as sub.
        std::memcpy(&value, &key, sizeof value);
        hook(report[0], value, jack, static_cast<unsigned char>(slot));
    }
    sendReport(device, report, kCommandTimeout);
}
