#pragma once
// Snapshots: the four snapshot images, the capture of a device's memory dump into them, snapshot files, and
// the restore of a file to a device. Main thread only, inside the report drain, except noteDeviceChange.

#include <array>
#include <atomic>
#include <cstdint>
#include <ctime>
#include <functional>

#include "device/protocol/KM_HID_Packet.h"
#include "device/protocol/SnapshotLayout.h"
#include "kit/TimerClock.h"

struct ExpDevMem;

// Results of PresetHandler::loadPresetFromFile besides a device type.
inline constexpr int kSnapshotMissing = -1;  // the file cannot be opened
inline constexpr int kSnapshotRefused =
    -2;  // wrong length, unknown type, or another base model than the device's

// What the manager's notification label shows after a capture or a restore.
inline constexpr const char* kSnapshotSavedText = "Snapshot Saved";
inline constexpr const char* kSnapshotNotSavedText = "Snapshot Not Saved";
inline constexpr const char* kSnapshotNotLoadedText = "Snapshot Not Loaded";

class PresetHandler
{
public:
    using WallClock = std::function<std::time_t()>;

    // A capture that takes no report for this long is abandoned.
    static constexpr std::uint64_t kCaptureTimeoutMs = 3000;

    PresetHandler();

    // Back to the state of construction.
    void reset();

    // Clocks for the capture time-out (not owned; null is the system clock) and the time-stamp
    // file names; tests replace them.
    void setClocks(ITimerClock* clock, WallClock wall);

    // Stores one dump report into the image of baseType (0x80, 0x82, 0x94, 0x86, 0x8E; others are ignored).
    void capture(packetBuf report);
    // Stores the header of a 0x82 or 0x94 report and selects its base type.
    void storeDeviceMem(packetBuf report);
    // baseType from a device type 0-12; other values change nothing.
    void setType(int type);
    // The dump is complete for the device type and format of `header`.
    bool allDataCollected(const ExpDevMem& header) const;
    // Writes the image of baseType as a snapshot file in the current device's model folder and ends the
    // capture. Returns the bytes written: the image size, or 0 when nothing was written.
    long deviceSettingsToFile();

    // Reads a snapshot file into the image of its base type, when it is of the device's base model and its
    // length fits its type and format. Returns the file's device type, kSnapshotMissing or kSnapshotRefused.
    int loadPresetFromFile(const char* path, const ExpDevMem* deviceHeader);
    // Sends the image of the device's base model to `device`. True when every send went out.
    bool sendToDevice(const ExpDevMem* deviceHeader, unsigned char device, bool newProtocol);

    // Arms the watch over a capture that has just been requested and abandons one that is stuck: no report
    // for kCaptureTimeoutMs, the current device switched, or the devices changed. Called at every drain pass.
    void superviseCapture();
    // A device arrived or left (any thread).
    void noteDeviceChange() { deviceChanges_.fetch_add(1, std::memory_order_relaxed); }
    // handleCapturePreset's work: 1 when the report belongs to a capture in progress.
    int takeReport(int device, const packetBuf& report);

    // The image of base type 0, 1, 2 or 8; null for any other.
    uint8_t* image(int base);
    const uint8_t* image(int base) const;

    int baseType = 0;
    bool headerReceived = false;
    bool optionsReceived = false;
    uint8_t headsReceived = 0;
    std::array<uint8_t, kSnapshotMaxInputs> rowsReceived{};
    bool captureStarted = false;
    // The capture writes presetSaveFilename as the list showed it, nothing added; until it ends.
    bool saveListedName = false;

private:
    void clearMasks();
    void endCapture();
    void abandonCapture(const char* why);
    void reportSaved(long written);
    bool writeImage(const char* path, const uint8_t* data, int size) const;

    std::array<uint8_t, 260> image0_{};
    std::array<uint8_t, 860> image1_{};
    std::array<uint8_t, 660> image2_{};
    std::array<uint8_t, 860> image8_{};

    SteadyTimerClock systemClock_;
    ITimerClock* clock_ = &systemClock_;
    WallClock wallNow_;
    std::atomic<unsigned> deviceChanges_{0};
    bool watching_ = false;
    int watchedDevice_ = 0;
    unsigned watchedChanges_ = 0;
    std::uint64_t lastActivityMs_ = 0;
};

extern PresetHandler presetHandler;

// The selected row of the snapshot list per list kind.
extern int64_t selectedPreset[13];

// What the name dialog and the snapshot page do to take a snapshot of the current device: names it (empty: a
// time stamp), marks the capture in progress and asks the device for its memory. False, and nothing started,
// for a name that would leave the model folder or whose file path would be too long (then logged).
bool startSnapshotCapture(const char* name);
// Something stands at the file a capture of the typed `name` would write.
bool snapshotFileExists(const char* name);
// As startSnapshotCapture, into the file of the current device's folder that the list shows as
// `listedName`, exactly that name.
bool startSnapshotOverwrite(const char* listedName);

// Routes one report of the drain: returns 1 when a capture in progress took it, else 0.
int handleCapturePreset(int device, packetBuf* report);

// Restores the snapshot named in presetFilename, if any, to the current device.
void handleLoadingPreset();
