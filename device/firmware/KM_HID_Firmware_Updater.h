#pragma once
// The firmware engine: one update at a time, on a thread of its own. It names and reads
// the device's firmware file, reboots the device into its bootloader (or, in recovery,
// expects it there), waits for the bootloader, writes the image block by block and
// reboots the device into the new firmware. It reports through the registered
// HID_Listener and line by line in the log. A crash marker in the maker folder is made just
// before the device is told to reboot into its bootloader (in recovery, before the bootloader is
// looked for) and stays behind when the update does not finish; a failure before that point
// (no firmware file, a damaged one, an unknown colour or model) leaves none.
//
// Block report formats, by the model's code and block size:
//   short  (block <= 256 bytes, code <= 0xFFFF): 16-bit address, then the block: block + 2 bytes
//   256    (other 256-byte blocks): address bits 8-23, then the block: 258 bytes
//   long   (512 or 1,024-byte blocks): 24-bit address, zeros up to byte 64, the block from byte 64
// The reboot report has bytes 0-2 set to 0xFF, the rest 0, at the last block report's length.

#include "device/firmware/KM_HID_Firmware_Support.h"
#include "device/model/HID_Listener.h"
#include "kit/TimerClock.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

class HID_Platform;

class KM_HID_Firmware_Updater : public KM_HID_Firmware_Support
{
public:
    static constexpr int waitAttempts = 101;
    static constexpr std::uint64_t waitPollMs = 250;
    static constexpr std::uint64_t settlePauseMs = 2000;
    static constexpr double firstBlockTimeout = 8.0;
    static constexpr double blockTimeout = 5.0;
    static constexpr double rebootTimeout = 1.0;

    // The process's engine, over the process's HID platform, with the system clock.
    static KM_HID_Firmware_Updater* Get();

    // The clock is not owned; the engine waits on it.
    KM_HID_Firmware_Updater(HID_Platform& platform, ITimerClock& clock);
    KM_HID_Firmware_Updater(const KM_HID_Firmware_Updater&) = delete;
    KM_HID_Firmware_Updater& operator=(const KM_HID_Firmware_Updater&) = delete;
    // Waits for a running update to end.
    ~KM_HID_Firmware_Updater();

    // Starts an update on the engine's thread: colour -1 takes it from the device, usage 0
    // is the device's own. False, with nothing changed, while an update runs.
    bool startUpdate(int colour, int usage);
    // The update itself, on the calling thread; returns at once while another one runs.
    void firmwareUpdateRoutine();
    // Waits until the thread of the last start has ended.
    void waitForUpdate();
    bool updateRunning() const { return inUpdateRoutine.load(); }

    // The plug-in says so at start-up; the log then names the plug-in version.
    void setPluginBuild(bool plugin) { pluginBuild_ = plugin; }

    // The listener is called on the firmware thread; once setListener returns, the
    // previous one is no longer called.
    void setListener(HID_Listener* newListener);
    HID_Listener* getListener()
    {
        std::lock_guard lock(listenerMutex_);
        return listener_;
    }

    // "Quexo/firmware/<model code>/<colour>.hex", the file's place in the support folder. Only QX
    // and QXQ (usages 0x201, 0x202) have a file per colour; the others use RED. Empty for a usage
    // of no model, and for those two with a colour outside -1 to 6.
    static std::string firmwareFileName(int usage, int colour);
    // The support folder, "/" and firmwareFileName() into path (capacity len); false where that
    // name is empty. The two flags do not change the name.
    bool getFirmwarePath(int usage, int colour, bool keyboardDisabled, char* path, bool typeChosen,
                         int len) const;

    // "QXC_crash.tmp" in the maker folder, present from the reboot into the bootloader until the
    // update has finished.
    void createCrashFlag() const;
    void deleteCrashFlag() const;

    const bool rebootAfterProgramming = true;
    std::atomic<bool> failed{false};

private:
    void runUpdate();
    // The log's head of an update; the usage to program.
    int logStart();
    // Sizes of the model and the colour (-1: the device's).
    bool takeModel(int usage, int& colour);
    bool prepareImage(int usage, int colour);
    bool reachBootloader();
    bool programBlocks(int& lastReportLength);
    // The report of the block at address into report; its length, or 0 for sizes of no format.
    int buildBlockReport(int address, unsigned char* report) const;
    void completeUpdate(int lastReportLength);
    void finish();
    void fail();

    void reportState(int state);
    void reportMessage(int message);
    void logVersions(int usage);

    HID_Platform& platform_;
    ITimerClock& clock_;
    std::atomic<bool> inUpdateRoutine{false};
    std::atomic<bool> pluginBuild_{false};

    std::mutex listenerMutex_;
    HID_Listener* listener_ = nullptr;

    std::mutex threadMutex_;
    std::thread thread_;
};

// Starts an update of the process's engine (see KM_HID_Firmware_Updater::startUpdate).
void startFirmwareUpdate(int colour, int usage);

// True while the bootloader's loader program runs; procRoot stands in for /proc in tests.
bool isTeensyRunning(const char* procRoot = "/proc");
