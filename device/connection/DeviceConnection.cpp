#include "device/connection/DeviceConnection.h"

#include "device/link/DeviceSends.h"
#include "device/link/HID_Manager.h"
#include "device/link/HID_Platform.h"
#include "device/model/EditorLink.h"
#include "device/model/HostLinks.h"
#include "device/model/PluginLink.h"
#include "device/model/SharedState.h"
#include "device/protocol/DeviceRecords.h"
#include "device/protocol/DeviceReports.h"
#include "device/settings/KM_Paths.h"
#include "device/snapshots/PresetHandler.h"

namespace {

constexpr float kConnectValue = midiValue(1);
constexpr int kUnprogrammedUsage = 0x200;
constexpr int kColourRestoreDelayMs = 2000;

void restoreColourAfterUpdate()
{
    if (fwf.restoreColor != QX_NoRequest && fwf.updating && KM_Paths::Get()->autoUpdateFirmware()) {
        HID_Platform::Get()->hid_delay(kColourRestoreDelayMs);
        sendToVORC(QX_CmdColour, wordValue(fwf.restoreColor), qxuf.curDevice, qxuf.curJack, true, 0);
    }
    qxuf.firmwareIssue = QX_FirmwareIssueClose;
    fwf.updating = false;
}

void chooseCurrentDevice(int count)
{
    PluginLink* plugin = pluginBuild.load() ? expressPtr.load() : nullptr;
    if (plugin) {
        plugin->handleVST24_stuff();
        return;
    }
    if (qxuf.curDevice >= count) {
        qxuf.curDevice = 0;
        qxuf.curJack = 0;
    }
}

void refreshDevices()
{
    // Counted before the count changes, so that whoever sees the new count sees the change.
    ++qxuf.deviceListChanges;
    presetHandler.noteDeviceChange();
    const int count = HID_Platform::Get()->deviceCount;
    qxuf.numDevices = count;
    qxuf.connectedRequest = count;
    if (qxuf.wimFlag && count == 0)
        qxuf.firmwareIssue = QX_FirmwareIssueClose;
    if (qxuf.devicesToSync == QX_NoRequest)
        qxuf.devicesToSync = count;
    chooseCurrentDevice(count);
    // The device reports its real version later.
    versionInfo unknown{};
    unknown.major = 1;
    ver = unknown;
    sendConnect();
}

}  // namespace

void hidNotify(KM_Device_Notify_Flag code)
{
    switch (code) {
    case NotifyDeviceChanged:
    case NotifyDeviceRemoved:
    case NotifyDeviceAdded:
        break;
    case NotifyDeviceBack:
        restoreColourAfterUpdate();
        break;
    case NotifyAwaitedUsageBack:
        sendToVORC(QX_CmdReboot, 0.0f, qxuf.curDevice, 0, true, 0);
        return;
    default:
        return;
    }
    refreshDevices();
}

void sendConnect()
{
    const int count = qxuf.numDevices;
    const int device = qxuf.curDevice;
    const int jack = qxuf.curJack;
    if (pluginBuild.load()) {
        // The plug-in's stored set-up carries the jack.
        if (PluginLink* plugin = expressPtr.load()) {
            for (int i = 0; i < count; ++i)
                plugin->setupQX(i, true, -1);
        }
    } else if (device >= 0) {
        sendToVORC(QX_CmdSelectJack, midiValue(jack), device, jack, true, 0);
    }
    for (int i = 0; i < count; ++i)
        sendToVORC(QX_CmdConnect, kConnectValue, i, i == device ? jack + 3 : 1, true, 0);
}

void disconnectDevices()
{
    for (int i = qxuf.numDevices - 1; i >= 0; --i)
        sendToVORC(QX_CmdDisconnect, 1.0f, i, 0, true, 0);
}

void syncOpenedDevices()
{
    const int count = qxuf.numDevices;
    for (int i = 0; i < count; ++i) {
        if (i == 0) {
            sendToVORC(QX_CmdConnect, kConnectValue, 0, 2, true, 0);
        } else {
            sendToVORC(QX_CmdSynchronise, 0.0f, i, 0, true, 0);
        }
    }
}

bool handleFirmwareIssue(int device, packetBuf* report)
{
    if ((*report)[0] != QX_ReportFirmwareIssue)
        return false;
    qxuf.firmwareIssue = ((*report)[4] + QX_FirmwareIssueFirstCode) % 256;
    qxuf.curDevice = device;
    return true;
}

void handleHIDPackets()
{
    // A capture whose device left is abandoned even when no device is left to drain.
    presetHandler.superviseCapture();
    if (!qxuf.editorReady || qxuf.numDevices == 0)
        return;
    auto& ring = HID_Platform::Get()->packetFifo;
    const PluginLink* plugin = pluginBuild.load() ? expressPtr.load() : nullptr;
    while (qxuf.numDevices != 0) {
        handleLoadingPreset();
        for (int i = 0; i < qxuf.numDevices; ++i) {
            if (HID_Manager::getUsage(i) == kUnprogrammedUsage && fwf.updateWanted == QX_UpdateArmed)
                fwf.updateWanted = QX_UpdateForUnprogrammed;
        }
        KM_HID_Packet packet;
        // A song is published before its push, so once a report that answers it is seen, the song
        // is too: asked after the peek, a song handed over since the pass leaves the report to the
        // next pass.
        if (!ring.peek(packet) || (plugin && plugin->songHandedOverSincePass()))
            return;
        ring.pop(packet);
        // While an update runs the popped packet is dropped: one per pass.
        if (fwf.updating)
            return;
        const int device = packet.device & 0xFF;
        const bool taken = handleCapturePreset(device, &packet.buf) != 0;
        if (handleFirmwareIssue(device, &packet.buf))
            continue;
        if (editor && !taken && qxuf.editorReady)
            editor->processBuf(device, packet.buf);
    }
}
