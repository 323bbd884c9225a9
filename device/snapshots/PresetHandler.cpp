/*
 * Captures a device's memory dump into a per-model image and saves it as a snapshot file.
 * startSnapshotCapture and startSnapshotOverwrite check the name and its path, store the name, set
 * captureSettings and ask the device for its memory. Each incoming report goes through
 * handleCapturePreset to takeReport. takeReport supervises the capture, copies the report into the
 * image of the current base type and marks the part received. Once allDataCollected holds,
 * deviceSettingsToFile writes the image and reportSaved updates the shown preset manager.
 * endCapture closes every capture, whether it was saved or abandoned.
 */
#include "device/snapshots/PresetHandler.h"

#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <variant>

#include "device/link/DeviceSends.h"
#include "device/model/EditorLink.h"
#include "device/model/HostLinks.h"
#include "device/model/PresetManagerLink.h"
#include "device/model/SharedState.h"
#include "device/protocol/DeviceRecords.h"
#include "device/protocol/DeviceReports.h"
#include "device/settings/KM_Log.h"
#include "device/snapshots/SnapshotPaths.h"
#include "platform/os/KMAH.h"
#include "platform/os/KMS.h"

PresetHandler presetHandler;
// Indexed by the preset manager's list kind. reportSaved adds one to the entry after each
// successful save, and only for kinds inside the array.
int64_t selectedPreset[13] = {};

namespace {

// What a complete dump holds for a device type and format.
struct DumpNeeds
{
    bool anyHead;  // any head bit instead of every input's
    // Also gives the head mask. With 3 inputs, bits 0b111 must be set, and inputs 0 to 2 each need
    // all four rows.
    int inputs;    // inputs whose heads and four rows are needed
    bool options;
};

// For example, type 3 with format 10 needs four inputs and no options, while format 11 also needs
// options. An unlisted type returns false, which allDataCollected treats as complete.
bool dumpNeeds(int type, int format, DumpNeeds* needs)
{
    switch (type) {
    case 0:
        *needs = {true, 1, false};
        return true;
    case 1:
        *needs = {false, 4, false};
        return true;
    case 2:
    case 5:
        *needs = {false, 3, true};
        return true;
    case 3:
    case 6:
    case 12:
        *needs = {false, 4, format >= 11};
        return true;
    case 4:
    case 7:
    case 9:
    case 11:
        *needs = {true, 1, format >= 11};
        return true;
    case 8:
    case 10:
        *needs = {false, 4, true};
        return true;
    default:
        return false;
    }
}

PresetManagerLink* shownManager()
{
    return editor ? editor->presetManager() : nullptr;
}

void logLine(const char* message, const char* extra)
{
    KM_Log::Get()->i_writeToLog(message, extra);
}

// The file of a snapshot name in the current device's folder: the file a typed name stands for, a
// listed name as it is; false, with an empty path, when it does not fit.
bool snapshotFilePath(char* path, const char* name, bool listed)
{
    // A listed name is already a file name. A typed one is first mapped to its file name.
    const std::string file = listed ? std::string(name) : typedSnapshotFileName(name);
    // The file system refuses a longer name only when the file is written, after the whole capture.
    if (file.size() <= NAME_MAX && snapshotFolder(path, -1, kPathCapacity) &&
        KMS::appendWhole(path, "/", kPathCapacity) && KMS::appendWhole(path, file.c_str(), kPathCapacity))
        return true;
    // Emptied so a partly joined path is never used.
    path[0] = '\0';
    return false;
}

// The name a capture without a name is saved under; its length stands for the time stamp's.
constexpr char kStampPattern[] = "YYYYMMDD_HHMMSS";

}  // namespace

PresetHandler::PresetHandler()
{
    reset();
}

void PresetHandler::reset()
{
    // Each base image that image() knows is zeroed, and its transformer slots are set to a
    // default-constructed QXIO_ROUTING.
    for (int base : {0, 1, 2, 8}) {
        const SnapshotLayout* layout = snapshotLayout(base);
        uint8_t* data = image(base);
        std::memset(data, 0, layout->size);
        // The transformer slots start out as the device's defaults.
        const QXIO_ROUTING fresh{};
        std::memcpy(data + layout->optionsOffset + kSnapshotTransformsOffset, fresh.transformations,
                    sizeof fresh.transformations);
    }
    baseType = 0;
    clearMasks();
    captureStarted = false;
    watching_ = false;
    clock_ = &systemClock_;
    wallNow_ = [] { return std::time(nullptr); };
}

void PresetHandler::setClocks(ITimerClock* clock, WallClock wall)
{
    // A null timer clock falls back to the system one; the wall clock is stored as given.
    clock_ = clock ? clock : &systemClock_;
    wallNow_ = std::move(wall);
}

uint8_t* PresetHandler::image(int base)
{
    // Shares the const overload's switch; the cast is sound because the images are non-const
    // members.
    return const_cast<uint8_t*>(static_cast<const PresetHandler*>(this)->image(base));
}

const uint8_t* PresetHandler::image(int base) const
{
    switch (base) {
    case 0:
        return image0_.data();
    case 1:
        return image1_.data();
    case 2:
        return image2_.data();
    case 8:
        return image8_.data();
    default:
        return nullptr;
    }
}

void PresetHandler::clearMasks()
{
    headerReceived = false;
    optionsReceived = false;
    headsReceived = 0;
    rowsReceived.fill(0);
}

void PresetHandler::setType(int type)
{
    const int base = snapshotBaseOfType(type);
    if (base >= 0)
        baseType = base;
}

void PresetHandler::storeDeviceMem(packetBuf report)
{
    // The type in the low nibble of byte 6 picks the base image before the header is copied. A
    // header whose type changes therefore lands in its new image. An unknown type keeps the
    // previous base.
    setType(report[6] & 0x0F);
    std::memcpy(image(baseType), &report[4], kSnapshotHeaderSize);
    headerReceived = true;
}

void PresetHandler::capture(packetBuf report)
{
    captureStarted = true;
    if (report[0] == QX_ReportDeviceHeader || report[0] == QX_ReportDeviceSummary) {
        storeDeviceMem(report);
        return;
    }
    const SnapshotLayout* layout = snapshotLayout(baseType);
    uint8_t* data = image(baseType);
    // The decoder is told the layout's input count, so the inputs it reports fit this layout's
    // offsets.
    const DeviceReport decoded =
        decodeDeviceReport(std::span<const uint8_t, kReportSize>(report.data), ReportContext{layout->inputs});
    if (const auto* row = std::get_if<ModeRecordReport>(&decoded)) {
        std::memcpy(data + layout->rowOffset(row->input, row->row), &row->record, kSnapshotRowSize);
        // For example, row 2 of input 1 sets bit 2 of rowsReceived[1]; rows 0 to 3 together give
        // the 0x0F that allDataCollected requires.
        rowsReceived[row->input] |= static_cast<uint8_t>(1u << row->row);
    } else if (const auto* head = std::get_if<InputHeadReport>(&decoded); head && head->input >= 0) {
        std::memcpy(data + layout->inputOffset(head->input), &head->head, kSnapshotHeadSize);
        headsReceived |= static_cast<uint8_t>(1u << head->input);
    } else if (const auto* options = std::get_if<RoutingBlockReport>(&decoded)) {
        std::memcpy(data + layout->optionsOffset, &options->routing, kSnapshotOptionsSize);
        optionsReceived = true;
    }
}

bool PresetHandler::allDataCollected(const ExpDevMem& header) const
{
    if (!headerReceived)
        return false;
    DumpNeeds needs{};
    if (!dumpNeeds(header.type(), header.format, &needs))
        return true;
    // For example, 4 inputs give 0x0F. When anyHead is set, any single head bit is enough.
    const uint8_t allHeads = static_cast<uint8_t>((1u << needs.inputs) - 1);
    if (needs.anyHead ? headsReceived == 0 : (headsReceived & allHeads) != allHeads)
        return false;
    for (int i = 0; i < needs.inputs; ++i) {
        if (rowsReceived[i] != 0x0F)
            return false;
    }
    return !needs.options || optionsReceived;
}

bool PresetHandler::writeImage(const char* path, const uint8_t* data, int size) const
{
    // The old snapshot of that name stays whole until the new one is.
    return KMAH::replaceFile(path, data, static_cast<size_t>(size));
}

long PresetHandler::deviceSettingsToFile()
{
    const SnapshotLayout* layout = snapshotLayout(baseType);
    // Cleared before the write, so the next capture starts empty whatever this one's outcome.
    clearMasks();
    long written = 0;
    char path[kPathCapacity];
    if (!layout) {
        logLine("Snapshot not saved: unknown model", nullptr);
    } else if (presetSaveFilename[0] && !(saveListedName ? isListedSnapshotName(presetSaveFilename)
                                                         : isAcceptableSnapshotName(presetSaveFilename))) {
        logLine("Snapshot not saved: unacceptable name ", presetSaveFilename);
    } else {
        char name[32] = {};
        const char* chosen = presetSaveFilename;
        if (!chosen[0]) {
            const std::time_t now = wallNow_();
            std::tm local{};
            localtime_r(&now, &local);
            // The stamp is 15 characters plus the terminator, which fits within the 20 bytes
            // allowed.
            std::strftime(name, 20, "%Y%m%d_%H%M%S", &local);
            chosen = name;
        }
        // A time stamp is a typed name, so it is treated as listed only when the user gave a name.
        if (!snapshotFilePath(path, chosen, saveListedName && presetSaveFilename[0])) {
            logLine("Snapshot not saved: the path is too long for ", chosen);
        } else if (!writeImage(path, image(baseType), layout->size)) {
            logLine("Snapshot not saved: cannot write ", path);
        } else {
            written = layout->size;
        }
    }
    // Every path through this method ends the capture, including a refused name or a failed write.
    endCapture();
    return written;
}

void PresetHandler::endCapture()
{
    saveListedName = false;
    captureSettings = false;
    captureStarted = false;
    watching_ = false;
}

void PresetHandler::abandonCapture(const char* why)
{
    clearMasks();
    endCapture();
    logLine("Snapshot not saved: ", why);
    if (PresetManagerLink* manager = shownManager()) {
        qxuf.nameDialogRequest = QX_NameDialogClose;
        manager->showNotification(kSnapshotNotSavedText);
    }
}

void PresetHandler::superviseCapture()
{
    // Dropping the watch makes the next capture take a fresh baseline.
    if (!captureSettings) {
        watching_ = false;
        return;
    }
    const unsigned changes = deviceChanges_.load(std::memory_order_relaxed);
    // The first call of a capture only records the baseline device, change count and time;
    // checking starts on the next call.
    if (!watching_) {
        watching_ = true;
        watchedDevice_ = qxuf.curDevice;
        watchedChanges_ = changes;
        lastActivityMs_ = clock_->nowMs();
        return;
    }
    if (qxuf.numDevices == 0 || changes != watchedChanges_) {
        abandonCapture("the devices changed during the capture");
    } else if (qxuf.curDevice != watchedDevice_) {
        abandonCapture("the current device changed during the capture");
    } else if (clock_->nowMs() - lastActivityMs_ > kCaptureTimeoutMs) {
        abandonCapture("the device stopped sending its settings");
    }
}

int PresetHandler::takeReport(int device, const packetBuf& report)
{
    // An abandon here clears captureSettings, so this report is then refused below.
    superviseCapture();
    // 0 tells the caller the report was not consumed; 1 means the capture took it.
    if (!captureSettings || device != qxuf.curDevice)
        return 0;
    switch (report[0]) {
    case QX_ReportModeRecord:
    case QX_ReportDeviceHeader:
    case QX_ReportRoutingBlock:
    case QX_ReportInputHead:
    case QX_ReportDeviceSummary:
        lastActivityMs_ = clock_->nowMs();
        break;
    default:
        break;
    }
    // Other report kinds still reach capture, which keeps only the decoded records it knows, but
    // they do not refresh the timeout.
    capture(report);
    // Completeness follows the header just captured, not what the editor last saw of the device.
    ExpDevMem header;
    // The header sits at the start of the image, where storeDeviceMem copied it.
    std::memcpy(&header, image(baseType), sizeof header);
    if (headerReceived && snapshotBaseOfType(header.type()) < 0) {
        abandonCapture("the device reports an unknown model");
        return 1;
    }
    if (allDataCollected(header))
        reportSaved(deviceSettingsToFile());
    return 1;
}

void PresetHandler::reportSaved(long written)
{
    PresetManagerLink* manager = shownManager();
    if (!manager)
        return;
    if (written > 0) {
        manager->updateList();
        const int kind = manager->listKind();
        // The counter moves only when a list kind is reported and in range.
        if (kind >= 0 && kind < static_cast<int>(std::size(selectedPreset)))
            selectedPreset[kind] += 1;
    }
    qxuf.nameDialogRequest = QX_NameDialogClose;
    manager->showNotification(written > 0 ? kSnapshotSavedText : kSnapshotNotSavedText);
}

namespace {

bool startCapture(const char* name, bool listed)
{
    // Refused now rather than after the device has sent its whole memory.
    char path[kPathCapacity];
    // An unnamed capture is checked with kStampPattern, which has the stamp's length, so the path
    // test matches the name saved later.
    if (!snapshotFilePath(path, name[0] ? name : kStampPattern, listed)) {
        logLine("Snapshot not saved: the path is too long for ", name);
        return false;
    }
    presetSaveFilename[0] = '\0';
    KMS::appendWhole(presetSaveFilename, name, sizeof presetSaveFilename);
    presetHandler.saveListedName = listed;
    captureSettings = true;
    // The device's replies then arrive through handleCapturePreset.
    sendToVORC(QX_CmdSendMemory, 0.0f, qxuf.curDevice, 0, true, 0);
    return true;
}

}  // namespace

bool startSnapshotCapture(const char* name)
{
    // An empty name is accepted and later saved under a time stamp; a null name is refused.
    return name && (!name[0] || isAcceptableSnapshotName(name)) && startCapture(name, false);
}

bool snapshotFileExists(const char* name)
{
    char path[kPathCapacity];
    struct stat status
    {};
    // lstat counts a symbolic link itself as an existing file, without following it.
    return name && name[0] && snapshotFilePath(path, name, false) && ::lstat(path, &status) == 0;
}

bool startSnapshotOverwrite(const char* listedName)
{
    // The listed name is used as the file name, unchanged, and the new capture replaces that file.
    return isListedSnapshotName(listedName) && startCapture(listedName, true);
}

int handleCapturePreset(int device, packetBuf* report)
{
    return presetHandler.takeReport(device, *report);
}
