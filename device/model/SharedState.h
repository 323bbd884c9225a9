#pragma once
// Process-wide state through which the device side, the editor, the panels, the shell and
// the plug-in exchange counts, the current device and input, preferences, firmware-update
// progress and one-shot requests. A writer leaves a value; a reader polls it, mostly in the
// editor's idle pass, applies it and puts back its "none" value.
//
// Fields that one thread writes and another reads are atomic; the rest belong to the main
// thread. The initial values below are the ones the program starts with; the configuration
// file then overrides the persisted ones.

#include <atomic>
#include <cstdint>

#include "device/protocol/ExpDevMem.h"
#include "device/protocol/versionInfo.h"

struct QX_UserFlags
{
    // Devices whose first header report is still awaited; -1 = none pending.
    std::atomic<int> devicesToSync{-1};
    std::atomic<int> numDevices{0};
    // Index of the current device in the open-device list, and its current input (0-3).
    std::atomic<int> curDevice{0};
    std::atomic<int> curJack{0};
    // One-shot for the firmware page: 0 none, -1 close, 1 open, 2+ open showing issue (value - 2).
    std::atomic<int> firmwareIssue{0};
    int testResultRequest = 0;             // 1 show, -1 hide, 0 none
    int redrawCountdown = 0;               // idle passes until the whole window is redrawn
    std::atomic<int> connectedRequest{0};  // device count to show next; -1 none
    int noteDisplayFlags = 0;              // bit 0: note naming changed
    std::atomic<uint8_t> fwPercent{0};
    int removeViewsRequest = 0;
    int deviceTypeChanged = 0;
    bool dragging = false;
    std::atomic<bool> editorReady{false};
    bool topMost = false;
    bool follow = true;
    uint8_t tipsToFrontRequest = 0;
    uint8_t editorOpen = 0;
    bool useNoteNumbers = false;
    bool showToolTips = true;
    bool monitorUiSwitch = true;
    bool monitorDiSwitch = true;
    uint8_t closeSysExEditorRequest = 0;
    int lastx = 0;
    int lasty = 0;
    int lastXPos = 0;
    int lastYPos = 0;
    bool inIdle = false;
    bool autoSave = true;
    std::atomic<bool> wimFlag{false};
    int pageRequest = -1;  // -1 none
    // Last firmware-update state and message as the firmware engine reported them.
    std::atomic<int8_t> fwState{-1};
    std::atomic<uint8_t> fwMessage{255};
    bool filterMIDI = true;
    int monitorFilter = 7;
    int nameDialogRequest = 0;  // 1 save, 2 rename, 0 close, -1 none
    int startupCountdown = -1;
    bool removeCrashNotice = false;
    int sortBy = 0;  // snapshot list: 0 most recent first, 1 by name
};

struct QX_FirmwareFlags
{
    // -1 armed (an update ended), 1 a device without firmware is connected, 0 none.
    std::atomic<int> updateWanted{0};
    std::atomic<int> restoreColor{-1};  // colour to send back after an automatic update; -1 none
    std::atomic<int> recoveryMode{0};   // 2 asked for, 1 running, 0 off
    std::atomic<int> overrideUsage{0};  // usage to program instead of the device's own; 0 none
    std::atomic<bool> kbdDisabled{false};
    std::atomic<bool> typeChosen{false};
    std::atomic<bool> updating{false};
    std::atomic<int> updateColor{0};  // -1: take it from the device
    bool resetAfterUpdate = false;
    int recoveryType = -1;
    int recoveryColor = -1;
};

extern QX_UserFlags qxuf;
extern QX_FirmwareFlags fwf;

extern ExpDevMem curDevMem;           // header of the current device's settings memory
extern std::atomic<versionInfo> ver;  // firmware version of the current device
extern versionInfo parentVer;

// USB products (the bootloader first) and HID usages of the family.
inline constexpr int kPIDCount = 8;
inline constexpr int kUIDCount = 14;
extern const int PIDArray[kPIDCount];
extern const int UIDArray[kUIDCount];

extern int usagePage;
void setUsagePage(int page);

extern bool captureSettings;
// The capacity of every path buffer, its terminator included; a longer path is refused, never cut.
inline constexpr int kPathCapacity = 1024;
extern char presetPath[kPathCapacity];
extern char presetFilename[kPathCapacity];      // snapshot to restore next; empty = none
extern char presetSaveFilename[kPathCapacity];  // name for the capture; empty = a time stamp
extern uint8_t pluginMode;
extern std::atomic<int> numQXMIDIDevicesAvailable;

// Puts every value above back to its initial value. For tests; no other thread may run.
void resetSharedState();
