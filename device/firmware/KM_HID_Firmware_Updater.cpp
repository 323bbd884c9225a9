/*
 * Runs a firmware update of the current device, on a thread of its own or on the caller's thread.
 * The steps run in a fixed order: logStart, takeModel, prepareImage, reachBootloader,
 * programBlocks and completeUpdate. A failing step calls fail itself, and runUpdate then stops.
 * inUpdateRoutine admits one update at a time; finish clears it last, after resetting fwf.updating
 * and firmwareMode and re-arming fwf.updateWanted. The listener is read and replaced only under
 * listenerMutex_, and the thread handle only under threadMutex_. The parsed image
 * (read_intel_hex_enc, memory_is_blank, ihex_get_data) supplies each block's bytes.
 */
#include "device/firmware/KM_HID_Firmware_Updater.h"

#include "device/link/DeviceSends.h"
#include "device/link/HID_Platform.h"
#include "device/model/QX_Device_Properties.h"
#include "device/model/SharedState.h"
#include "device/settings/KM_Log.h"
#include "device/settings/KM_Paths.h"
#include "platform/os/KMAH.h"
#include "platform/os/KMS.h"
#include "platform/os/ProcessList.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int usageQX = 0x201;
constexpr int usageQXQ = 0x202;
constexpr int waitStatesInTurn = 3;
constexpr int maxBlockReport = 1024 + 64;
constexpr int textSize = 256;

const char* colourName(int colour)
{
    // Index −1 and index 6 both give "RED"; a colour of −1 is mapped to index 0 before the lookup.
    static constexpr const char* names[] = {"RED", "BLUE", "GREEN", "YELLOW", "WHITE", "BLACK", "RED"};
    return colour < 0 ? names[0] : names[colour];
}

void writeLog(const char* message, const char* extra = nullptr)
{
    KM_Log::Get()->i_writeToLog(message, extra);
}

void logHex(const char* message, int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", static_cast<unsigned>(value));
    writeLog(message, text);
}

// The command of sendToVORC, with value 0.0, index 0 and sub-index 0, through the engine's platform.
void sendRebootCommand(HID_Platform& platform, int device)
{
    packetBuf report = buildCommandReport(QX_CmdReboot, 0.0f, 0, 0);
    // Sends a full packetBuf report with a timeout of 15.
    platform.rawhid_send(device, report.data, packetBuf::kSize, 15);
}

std::string crashFlagPath()
{
    char folder[kPathCapacity] = {};
    KM_Paths::Get()->i_getKelmoraPath(folder, sizeof folder);
    // An empty path makes createCrashFlag write nothing and makes deleteCrashFlag remove nothing.
    if (folder[0] == '\0')
        return {};  // a refused maker folder: no marker rather than one at the root
    return std::string(folder) + "/" + KM_Paths::crashMarkerName;
}

}  // namespace

KM_HID_Firmware_Updater* KM_HID_Firmware_Updater::Get()
{
    // The clock is declared first, so it is built before the instance and destroyed after it,
    // while the destructor may still be waiting on an update that sleeps on the clock.
    static SteadyTimerClock clock;
    static KM_HID_Firmware_Updater instance(*HID_Platform::Get(), clock);
    return &instance;
}

KM_HID_Firmware_Updater::KM_HID_Firmware_Updater(HID_Platform& platform, ITimerClock& clock)
    : platform_(platform), clock_(clock)
{}

KM_HID_Firmware_Updater::~KM_HID_Firmware_Updater()
{
    // Joins a running update thread, so the instance never outlives the thread that uses it.
    waitForUpdate();
}

bool KM_HID_Firmware_Updater::startUpdate(int colour, int usage)
{
    // Sets the flag and reads its old value in one step, so of two concurrent starts only one gets
    // past here.
    if (inUpdateRoutine.exchange(true))
        return false;
    const std::lock_guard lock(threadMutex_);
    // The previous thread has already passed finish; it is joined because assigning to a joinable
    // std::thread ends the program.
    if (thread_.joinable())
        thread_.join();
    fwf.updating = true;
    fwf.updateColor = colour;
    fwf.overrideUsage = usage;
    thread_ = std::thread([this] { runUpdate(); });
    return true;
}

void KM_HID_Firmware_Updater::firmwareUpdateRoutine()
{
    // Runs on the caller's thread and leaves fwf's colour and usage as the caller set them.
    if (inUpdateRoutine.exchange(true))
        return;
    runUpdate();
}

void KM_HID_Firmware_Updater::waitForUpdate()
{
    const std::lock_guard lock(threadMutex_);
    if (thread_.joinable())
        thread_.join();
}

void KM_HID_Firmware_Updater::setListener(HID_Listener* newListener)
{
    const std::lock_guard lock(listenerMutex_);
    listener_ = newListener;
}

void KM_HID_Firmware_Updater::reportState(int state)
{
    const std::lock_guard lock(listenerMutex_);
    // The state is narrowed to signed char on its way to the listener.
    if (listener_ != nullptr)
        listener_->setFwState(static_cast<signed char>(state));
}

void KM_HID_Firmware_Updater::reportMessage(int message)
{
    const std::lock_guard lock(listenerMutex_);
    if (listener_ != nullptr)
        listener_->setFwMessage(static_cast<signed char>(message));
}

void KM_HID_Firmware_Updater::logVersions(int usage)
{
    char software[textSize] = {};
    char firmware[textSize] = {};
    char latest[textSize] = {};
    {
        // The texts are fetched under the lock and logged after it, so the log never runs while
        // the listener is held.
        const std::lock_guard lock(listenerMutex_);
        if (listener_ == nullptr)
            return;
        listener_->getSoftwareVersionString(software, textSize);
        listener_->getFirmwareVersionString(firmware, false, textSize);
        listener_->getLastestFirmwareVersionString(latest, static_cast<unsigned short>(usage), textSize);
    }
    // Forces termination even if a listener fills a buffer to the end.
    software[textSize - 1] = firmware[textSize - 1] = latest[textSize - 1] = 0;
    writeLog(software);
    writeLog(firmware);
    writeLog(latest);
}

std::string KM_HID_Firmware_Updater::firmwareFileName(int usage, int colour)
{
    const int type = deviceProps.getTypeFromUsage(static_cast<unsigned short>(usage));
    if (type < 0)
        return {};
    // Only the two colour-named models check the colour; they accept −1 to 6.
    const bool namedByColour = usage == usageQX || usage == usageQXQ;
    if (namedByColour && (colour < -1 || colour > 6))
        return {};
    char modelCode[32] = {};
    deviceProps.getDeviceName(modelCode, type, sizeof modelCode);
    // Usage 0x201 with colour 1 gives "Quexo/firmware/<model code>/BLUE.hex"; models not named by
    // colour always use "RED.hex".
    return std::string("Quexo/firmware/") + modelCode + "/" + colourName(namedByColour ? colour : -1) +
           ".hex";
}

bool KM_HID_Firmware_Updater::getFirmwarePath(int usage, int colour, bool, char* path, bool, int len) const
{
    if (path == nullptr || len <= 0)
        return false;
    const std::string name = firmwareFileName(usage, colour);
    if (name.empty())
        return false;
    path[0] = 0;
    KM_Paths::Get()->i_getKelmoraPublicSettingsPath(path, len);
    // A path that does not fit is left empty, which reads as a missing file.
    if (path[0] == '\0' || !KMS::appendWhole(path, "/", len) || !KMS::appendWhole(path, name.c_str(), len))
        path[0] = '\0';
    // True even when path was emptied, so prepareImage reports a missing file rather than an
    // unsupported device.
    return true;
}

void KM_HID_Firmware_Updater::createCrashFlag() const
{
    const std::string marker = crashFlagPath();
    // An empty marker file; only its presence counts.
    if (std::FILE* file = marker.empty() ? nullptr : std::fopen(marker.c_str(), "wb"))
        std::fclose(file);
}

void KM_HID_Firmware_Updater::deleteCrashFlag() const
{
    std::remove(crashFlagPath().c_str());
}

void KM_HID_Firmware_Updater::runUpdate()
{
    failed = false;
    // Copied so that takeModel can fill it in from the product ID without changing
    // fwf.updateColor.
    int colour = fwf.updateColor;
    reportState(QX_FwStateStarted);
    // logStart consumes the override usage, so it applies to this update only.
    const int usage = logStart();
    // Each step reports its own failure through fail, so runUpdate only has to stop.
    if (!takeModel(usage, colour) || !prepareImage(usage, colour) || !reachBootloader())
        return;
    int lastReportLength = 0;
    if (programBlocks(lastReportLength))
        completeUpdate(lastReportLength);
}

int KM_HID_Firmware_Updater::logStart()
{
    writeLog(nullptr);
    writeLog("-------Starting Firmware Update---------");
    int usage = platform_.getUsage(qxuf.curDevice);
    logHex("Device Usage: ", usage);
    // exchange(0) consumes the override, so a later update falls back to the device's own usage.
    if (const int overrideUsage = fwf.overrideUsage.exchange(0); overrideUsage != 0) {
        usage = overrideUsage;
        logHex("Overide Usage: ", usage);
    }
    writeLog("OS: Linux");
    writeLog(pluginBuild_ ? "Using plugin version..." : "Using standalone version...");
    logVersions(usage);
    return usage;
}

bool KM_HID_Firmware_Updater::takeModel(int usage, int& colour)
{
    // An unknown usage leaves codeSize and blockSize as they were.
    if (const QX_Model* model = deviceProps.modelForUsage(static_cast<unsigned short>(usage))) {
        codeSize = model->codeSize;
        blockSize = model->blockSize;
    }
    if (colour == -1)
        colour = deviceProps.getColorFromPID(platform_.getIdentity(qxuf.curDevice).productID);
    if (colour != -1)
        return true;
    writeLog("ERROR: Can't determine color of device");
    // Recovery goes on with colour −1, which the colour-named models accept and map to the RED
    // file.
    if (fwf.recoveryMode != QX_RecoveryOff)
        return true;
    reportMessage(QX_FwMessageNoColour);
    fail();
    return false;
}

void KM_HID_Firmware_Updater::completeUpdate(int lastReportLength)
{
    fwf.updating = false;
    // Cleared here as well as in finish, before the reboot, so the reboot below runs outside
    // firmware mode.
    platform_.firmwareMode = false;
    {
        const std::lock_guard lock(listenerMutex_);
        if (listener_ != nullptr)
            listener_->setPercent(100);
    }
    writeLog("Programming complete");
    if (rebootAfterProgramming) {
        writeLog("Rebooting new firmware");
        reportState(QX_FwStateRebootingToFirmware);
        // The first three bytes are 0xFF and the rest are zero; the report has the same length as
        // the last block sent.
        unsigned char reboot[maxBlockReport] = {0xFF, 0xFF, 0xFF};
        platform_.write_to_HalfKay(reboot, lastReportLength, rebootTimeout);
    }
    platform_.close_HalfKay();
    writeLog("-------Firmware Update Complete---------");
    deleteCrashFlag();
    // failed is still false here, so finish reports no failed state.
    finish();
}

bool KM_HID_Firmware_Updater::prepareImage(int usage, int colour)
{
    char path[kPathCapacity] = {};
    if (!getFirmwarePath(usage, colour, fwf.kbdDisabled, path, fwf.typeChosen, sizeof path)) {
        writeLog("ERROR: Device not supported");
        reportMessage(QX_FwMessageNotSupported);
        fail();
        return false;
    }
    if (!KMAH::fileExists(path)) {
        writeLog("ERROR: Firmware file is missing");
        reportMessage(QX_FwMessageFileMissing);
        fail();
        return false;
    }
    writeLog("Reading firmware file: ", path);
    // Any negative result, whether the file cannot be opened or does not parse, counts as a bad
    // file.
    if (read_intel_hex_enc(path) < 0) {
        reportMessage(QX_FwMessageBadFile);
        writeLog("ERROR: Error reading hex file: ", path);
        fail();
        return false;
    }
    return true;
}

bool KM_HID_Firmware_Updater::reachBootloader()
{
    // From here on the device may be left without its firmware: the marker tells the next start.
    // A failure before this point has not touched the device and leaves no marker.
    createCrashFlag();
    fwf.updating = true;
    platform_.firmwareMode = true;
    if (fwf.recoveryMode != QX_RecoveryOff) {
        // In recovery no reboot command is sent: the HID devices are released and the bootloader
        // is awaited directly.
        platform_.free_all_hid();
        writeLog("Performing Firmware Recovery");
    } else {
        reportState(QX_FwStateRebootingToLoader);
        writeLog("Sending VORC reboot command");
        sendRebootCommand(platform_, qxuf.curDevice);
    }

    bool found = platform_.find_HalfKay();
    for (int attempt = 0; !found && attempt < waitAttempts; ++attempt) {
        // Attempts 0, 1, 2, 3 show AwaitingLoader + 0, + 1, + 2, then + 0 again.
        reportState(QX_FwStateAwaitingLoader + attempt % waitStatesInTurn);
        clock_.sleepMs(waitPollMs);
        found = platform_.find_HalfKay();
    }
    if (!found) {
        writeLog("ERROR: Gave up waiting for HalfKay");
        reportMessage(QX_FwMessageNoBootloader);
        fail();
        return false;
    }
    // Recovery mode is cleared only once the bootloader is found, so a failed wait keeps it set
    // for the next try.
    fwf.recoveryMode = QX_RecoveryOff;
    clock_.sleepMs(settlePauseMs);
    reportState(QX_FwStateProgramming);
    writeLog("Programming teensy...");
    std::fflush(stdout);
    return true;
}

int KM_HID_Firmware_Updater::buildBlockReport(int address, unsigned char* report) const
{
    // Small models: the block address as two little-endian bytes, then the data, so address 0x1280
    // gives 80 12.
    if (blockSize <= 256 && codeSize <= 0xFFFF) {
        report[0] = static_cast<unsigned char>(address);
        report[1] = static_cast<unsigned char>(address >> 8);
        ihex_get_data(address, blockSize, report + 2);
        // The whole block, the last one included: the bootloader takes whole blocks.
        return blockSize + 2;
    }
    if (blockSize == 256) {
        // The address is sent in units of 256 bytes: 0x12300 gives 23 01.
        report[0] = static_cast<unsigned char>(address >> 8);
        report[1] = static_cast<unsigned char>(address >> 16);
        ihex_get_data(address, blockSize, report + 2);
        return blockSize + 2;
    }
    if (blockSize == 512 || blockSize == 1024) {
        // A 64-byte header with a three-byte little-endian address; the data starts at offset 64.
        std::memset(report, 0, 64);
        report[0] = static_cast<unsigned char>(address);
        report[1] = static_cast<unsigned char>(address >> 8);
        report[2] = static_cast<unsigned char>(address >> 16);
        ihex_get_data(address, blockSize, report + 64);
        return blockSize + 64;
    }
    return 0;
}

bool KM_HID_Firmware_Updater::programBlocks(int& lastReportLength)
{
    int blocksWritten = 0;
    for (int address = 0; address < codeSize; address += blockSize) {
        const bool first = address == 0;
        // Block 0 is always sent, even when blank, with firstBlockTimeout; a later block is
        // skipped when blank or when it reaches past 0xFFFFFF.
        if (!first && (address + blockSize - 1 > highestAddress || memory_is_blank(address, blockSize)))
            continue;
        unsigned char report[maxBlockReport];
        const int length = buildBlockReport(address, report);
        if (length == 0) {
            writeLog("ERROR: Unknown code/block size");
            fail();
            return false;
        }
        if (!platform_.write_to_HalfKay(report, length, first ? firstBlockTimeout : blockTimeout)) {
            reportMessage(QX_FwMessageWriteFailed);
            writeLog("ERROR: error writing to Teensy - block: ", std::to_string(blocksWritten).c_str());
            fail();
            return false;
        }
        lastReportLength = length;
        ++blocksWritten;
        // Uses the address of the block just written: 0x8000 of a codeSize of 0x20000 gives 25,
        // and completeUpdate sets 100 at the end.
        qxuf.fwPercent = static_cast<std::uint8_t>(static_cast<double>(address) / codeSize * 100.0 + 0.5);
    }
    return true;
}

void KM_HID_Firmware_Updater::fail()
{
    failed = true;
    finish();
}

void KM_HID_Firmware_Updater::finish()
{
    fwf.updating = false;
    platform_.firmwareMode = false;
    // Re-armed on success and on failure alike.
    fwf.updateWanted = QX_UpdateArmed;
    if (failed)
        reportState(QX_FwStateFailed);
    // Cleared last, so a new start cannot begin before the flags above are reset.
    inUpdateRoutine = false;
}

void startFirmwareUpdate(int colour, int usage)
{
    // A start while an update is running does nothing; its false result is not passed on.
    KM_HID_Firmware_Updater::Get()->startUpdate(colour, usage);
}

bool isTeensyRunning(const char* procRoot)
{
    // procRoot is passed through to isProcessRunning, which looks for a process named "teensy".
    return isProcessRunning("teensy", procRoot);
}
