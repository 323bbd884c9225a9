/*
 * Restores a snapshot file to the current device. handleLoadingPreset checks the name in
 * presetFilename, builds its path in the current model's folder and checks that the editor's
 * header is this device's. loadPresetFromFile then copies the file into the image of its base
 * type, and the restore goes either through the plugin or, standalone, through sendToDevice, which
 * replays the image as commands and records. Every failure goes through refuse. Once
 * presetFilename is non-empty, each path out of handleLoadingPreset clears it, so a request is
 * handled at one drain pass and not again.
 */
#include <cstdio>
#include <cstring>

#include "device/link/DeviceSends.h"
#include "device/link/HID_Manager.h"
#include "device/link/HID_Platform.h"
#include "device/model/EditorLink.h"
#include "device/model/HostLinks.h"
#include "device/model/PluginLink.h"
#include "device/model/PresetManagerLink.h"
#include "device/model/QX_Device_Properties.h"
#include "device/model/SharedState.h"
#include "device/protocol/DeviceRecords.h"
#include "device/settings/KM_Log.h"
#include "device/snapshots/PresetHandler.h"
#include "device/snapshots/SnapshotPaths.h"
#include "platform/os/KMAH.h"
#include "platform/os/KMS.h"

namespace {

constexpr int kReadBufferSize = 1024;
constexpr int kRestoreTimeout = 5;
constexpr float kConnectValue = midiValue(1);

// True only when rawhid_send reports the whole packet written; a short or failed send counts as
// false.
bool send(unsigned char device, packetBuf report, int timeout)
{
    return HID_Platform::Get()->rawhid_send(device, report.data, packetBuf::kSize, timeout) ==
           packetBuf::kSize;
}

// Commands go out as sendToVORC builds them, but their results count.
bool sendCommand(unsigned char device, unsigned char cmd, float value, int index)
{
    // The trailing 0 is the sub-index; commands take kCommandTimeout, while records take the
    // longer kRestoreTimeout.
    return send(device, buildCommandReport(cmd, value, index, 0), kCommandTimeout);
}

bool sendRecord(unsigned char device, const packetBuf& report)
{
    return send(device, report, kRestoreTimeout);
}

// Logs the reason followed by the file name, then clears presetFilename so the next drain pass
// returns at once. The notification appears only when an editor with a preset manager exists.
void refuse(const char* why)
{
    KM_Log::Get()->i_writeToLog(why, presetFilename);
    presetFilename[0] = '\0';
    if (PresetManagerLink* manager = editor ? editor->presetManager() : nullptr) {
        manager->showNotification(kSnapshotNotLoadedText);
    }
}

// Versions above 2.6 count as new: 2.7 and 3.0 do, 2.6 and 1.9 do not.
bool firmwareHasNewProtocol()
{
    const versionInfo v = ver.load();
    return v.major > 2 || (v.major == 2 && v.minor > 6);
}

// The plugin rebuilds its state from the image of the loaded type's base and sets up the current
// device. presetFilename is cleared even without a plugin.
void restoreThroughPlugin(int loadedType)
{
    PluginLink* plugin = expressPtr.load();
    if (plugin) {
        plugin->getGenQX4FromPreset(snapshotBaseOfType(loadedType));
        plugin->setupQX(qxuf.curDevice, true, -1);
    }
    presetFilename[0] = '\0';
    if (plugin)
        plugin->setParameterAutomated(0, 1.0f);
    // Recorded, so "Save" moves on from the value just set.
    sendToVORC(QX_CmdJackChanged, kConnectValue, qxuf.curDevice, qxuf.curJack, false, 0);
}

// The connect command goes out whether or not every send succeeded. Its index curJack + 3 is the
// form the device reads as "select jack index - 3".
void restoreStandalone()
{
    const bool sent = presetHandler.sendToDevice(&curDevMem, static_cast<unsigned char>(qxuf.curDevice),
                                                 firmwareHasNewProtocol());
    if (sent) {
        presetFilename[0] = '\0';
    } else {
        refuse("Snapshot not fully sent: ");
    }
    sendToVORC(QX_CmdConnect, kConnectValue, qxuf.curDevice, qxuf.curJack + 3, true, 0);
}

}  // namespace

// Reads at most kReadBufferSize bytes. The type comes from the header, and the expected length
// from that type and the format byte data[0]. A null deviceHeader skips the model check.
int PresetHandler::loadPresetFromFile(const char* path, const ExpDevMem* deviceHeader)
{
    const FileHandle file = KMAH::openRegularFile(path);
    if (!file)
        return kSnapshotMissing;
    uint8_t data[kReadBufferSize];
    const size_t length = std::fread(data, 1, sizeof data, file.get());
    // Too short to hold a header, so the type is never read.
    if (length < kSnapshotHeaderSize)
        return kSnapshotRefused;
    const int type = recordAt<ExpDevMem>(data).type();
    const int copied = snapshotFileLength(type, data[0]);
    const SnapshotLayout* layout = snapshotLayout(snapshotBaseOfType(type));
    // The read length must lie between what the type and format need and the image size of the
    // base type. For example, a file shorter than snapshotFileLength reports is refused, and so is
    // one longer than layout->size.
    if (!layout || length < static_cast<size_t>(copied) || length > static_cast<size_t>(layout->size)) {
        return kSnapshotRefused;
    }
    if (deviceHeader && snapshotBaseOfType(deviceHeader->type()) != layout->baseType) {
        return kSnapshotRefused;
    }
    // Only `copied` bytes are written; any bytes of the image beyond them keep what an earlier
    // capture or load left there.
    std::memcpy(image(layout->baseType), data, copied);
    return type;
}

// Sends in a fixed order: loop, one-channel and global transpose commands, the header settings
// record, the routing record when both sides allow it, and then, for each input, all its mode rows
// followed by its head. ok is combined with &=, so a failed send does not stop the later ones.
bool PresetHandler::sendToDevice(const ExpDevMem* deviceHeader, unsigned char device, bool newProtocol)
{
    const SnapshotLayout* layout = snapshotLayout(snapshotBaseOfType(deviceHeader->type()));
    if (!layout)
        return false;
    const uint8_t* data = image(layout->baseType);
    const ExpDevMem header = recordAt<ExpDevMem>(data);
    // The value is the masked bit itself, so it is nonzero exactly when the flag is set.
    bool ok = sendCommand(device, QX_CmdLoop, static_cast<float>(header.flags & ExpDevMem::Loop), 0);
    ok &= sendCommand(device, QX_CmdOneChannel, static_cast<float>(header.flags & ExpDevMem::OneChannel), 0);
    ok &= sendCommand(device, QX_CmdGlobalTranspose, midiValue(header.gtValue), 0);
    ok &= sendRecord(device, buildHeaderSettingsReport(header));
    // The device's own header says whether it keeps an options block, the file's whether it has one
    // to give: without, the device keeps its own routing and transformers.
    const bool deviceKeepsOptions = (deviceHeader->typeAndColor & 0x0E) != 0 && deviceHeader->format >= 11;
    if (deviceKeepsOptions && snapshotFileHoldsOptions(*layout, header.type(), header.format)) {
        ok &= sendRecord(device, buildRoutingReport(recordAt<QXIO_ROUTING>(data + layout->optionsOffset)));
    }
    for (int input = 0; input < layout->inputs; ++input) {
        for (int row = 0; row < kSnapshotRows; ++row) {
            const PedalMem3 record = recordAt<PedalMem3>(data + layout->rowOffset(input, row));
            ok &= sendRecord(device, buildModeRecordReport(input, row, record));
        }
        const JackHead head = recordAt<JackHead>(data + layout->inputOffset(input));
        // New firmware takes the whole head as one record; older firmware receives only the pedal
        // type and sense, as two commands.
        if (newProtocol) {
            ok &= sendRecord(device, buildInputHeadReport(input, head));
        } else {
            ok &= sendCommand(device, QX_CmdPedalType, midiValue(head.pedalType), input);
            ok &= sendCommand(device, QX_CmdSense, head.sense != 0 ? 1.0f : 0.0f, input);
        }
    }
    return ok;
}

// Does nothing when no snapshot is pending. The file is looked for in the current device's model
// folder (base type -1).
void handleLoadingPreset()
{
    if (presetFilename[0] == '\0')
        return;
    char path[kPathCapacity];
    if (!isListedSnapshotName(presetFilename))
        return refuse("Snapshot not loaded: unacceptable name ");
    if (!snapshotFolder(path, -1, kPathCapacity) || !KMS::appendWhole(path, "/", kPathCapacity) ||
        !KMS::appendWhole(path, presetFilename, kPathCapacity)) {
        return refuse("Snapshot not loaded: the path is too long for ");
    }
    if (HID_Manager::getUsage(qxuf.curDevice) != deviceProps.getUsageFromType(-1)) {
        // The header the editor holds is not this device's: the request is dropped.
        presetFilename[0] = '\0';
        return;
    }
    // Passing curDevMem makes loadPresetFromFile refuse a file of another base model.
    const int type = presetHandler.loadPresetFromFile(path, &curDevMem);
    if (type == kSnapshotMissing)
        return refuse("Snapshot not loaded: cannot open ");
    if (type == kSnapshotRefused)
        return refuse("Snapshot not loaded: not a snapshot of this model: ");
    if (pluginBuild.load()) {
        restoreThroughPlugin(type);
    } else {
        restoreStandalone();
    }
    // The page request is reset only when an editor with a preset manager is present.
    if (editor && editor->presetManager())
        qxuf.pageRequest = 0;
}
