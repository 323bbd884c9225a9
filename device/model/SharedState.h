#pragma once
// Process-wide state through which the device side, the editor, the panels, the shell and
// the plug-in exchange counts, the current device and input, preferences, firmware-update
// progress and one-shot requests. A writer leaves a value; a reader polls it, mostly in the
// editor's idle pass, applies it and puts back its "none" value.
//
// The fields are grouped by the threads that write them; those that one thread writes and
// another reads are atomic, the rest belong to the main thread. The initial values below are
// the ones the program starts with; the configuration file then overrides the persisted ones.

#include <atomic>
#include <cstdint>

#include "device/protocol/ExpDevMem.h"
#include "device/protocol/versionInfo.h"

// The "none" of a request that carries a count, a page or a colour.
inline constexpr int QX_NoRequest = -1;

// qxuf.firmwareIssue: a one-shot request for the firmware page.
enum QX_FirmwareIssueRequest : int {
    QX_FirmwareIssueClose = -1,
    QX_FirmwareIssueNone = 0,
    QX_FirmwareIssueOpen = 1,
    QX_FirmwareIssueFirstCode = 2,  // 2 + n: open it showing the device's issue code n
};

// qxuf.testResultRequest.
enum QX_ShowRequest : int {
    QX_ShowRequestHide = -1,
    QX_ShowRequestNone = 0,
    QX_ShowRequestShow = 1,
};

// qxuf.nameDialogRequest: the snapshot name dialog.
enum QX_NameDialogRequest : int {
    QX_NameDialogNone = -1,
    QX_NameDialogClose = 0,
    QX_NameDialogSave = 1,
    QX_NameDialogRename = 2,
};

// fwf.updateWanted.
enum QX_UpdateWanted : int {
    QX_UpdateArmed = -1,  // an update ended: the next unprogrammed device asks for one
    QX_UpdateNone = 0,
    QX_UpdateForUnprogrammed = 1,  // a device without firmware is connected
};

// fwf.recoveryMode.
enum QX_RecoveryMode : int {
    QX_RecoveryOff = 0,
    QX_RecoveryRunning = 1,
    QX_RecoveryAsked = 2,
};

// fwf.updateColor: take the colour from the device rather than program a chosen one.
inline constexpr int QX_ColourFromDevice = -1;

// The "none" of qxuf.fwState and qxuf.fwMessage, distinct from every state and message.
inline constexpr int8_t QX_FwStateNone = -1;
inline constexpr uint8_t QX_FwMessageNone = 255;

// The editor's views, known here only as the targets of removal requests.
class CView;

// The input the window edits: the current device's place in the device list, its input, and the
// device count, without which the place says nothing (a device that goes moves another into it).
struct EditedInput
{
    int device = 0;
    int input = 0;
    int devices = 0;
    bool operator==(const EditedInput&) const = default;
};

// What a question asks about: the device the window edited when it was asked, in the device list
// as it stood then, and its input for a question about one input.
struct AskedAbout
{
    static constexpr int kWholeDevice = -1;
    int device = 0;
    int input = kWholeDevice;
    int devices = 0;
    unsigned deviceList = 0;
    bool operator==(const AskedAbout&) const = default;
};

struct QX_UserFlags
{
    // Written by the HID thread (its device notifications and reports) and by the main thread.
    // Devices whose first header report is still awaited; QX_NoRequest = none pending.
    std::atomic<int> devicesToSync{QX_NoRequest};
    std::atomic<int> numDevices{0};
    // Index of the current device in the open-device list, and its current input (0-3).
    std::atomic<int> curDevice{0};
    std::atomic<int> curJack{0};
    std::atomic<int> firmwareIssue{QX_FirmwareIssueNone};  // QX_FirmwareIssueRequest
    std::atomic<int> connectedRequest{0};                  // device count to show next; QX_NoRequest none
    // Automatic input selection; a plug-in's chunk sets it on whichever thread the host calls from.
    std::atomic<bool> follow{true};
    // Counts the changes of the open-device list: after one, a place in it may hold another device.
    std::atomic<unsigned> deviceListChanges{0};

    // Written by the firmware thread through HID_Listener: the last progress, state and message
    // the engine reported (QX_FirmwareState, QX_FirmwareMessage; -1 and 255 none).
    std::atomic<uint8_t> fwPercent{0};
    std::atomic<int8_t> fwState{-1};
    std::atomic<uint8_t> fwMessage{255};

    // Written by the main thread, read by the HID thread too.
    std::atomic<bool> editorReady{false};
    std::atomic<bool> wimFlag{false};

    // The main thread's own.
    int testResultRequest = QX_ShowRequestNone;  // QX_ShowRequest
    int redrawCountdown = 0;                     // idle passes until the whole window is redrawn
    int noteDisplayFlags = 0;                    // bit 0: note naming changed
    int removeViewsRequest = 0;
    CView* viewToRemove = nullptr;  // removed from the window by the next pass
    int deviceTypeChanged = 0;
    bool dragging = false;
    bool topMost = false;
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
    int pageRequest = QX_NoRequest;
    bool filterMIDI = true;
    int monitorFilter = 7;
    int nameDialogRequest = QX_NameDialogClose;  // QX_NameDialogRequest
    int startupCountdown = QX_NoRequest;
    bool removeCrashNotice = false;
    int sortBy = 0;  // snapshot list: 0 most recent first, 1 by name

    EditedInput editedInput() const { return {curDevice.load(), curJack.load(), numDevices.load()}; }
    // What a question asked now is about: the current device, and its current input when `oneInput`.
    AskedAbout askedAbout(bool oneInput) const
    {
        // The change counter is read last: whoever sees a new device count sees the change counted.
        const EditedInput now = editedInput();
        return {now.device, oneInput ? now.input : AskedAbout::kWholeDevice, now.devices,
                deviceListChanges.load()};
    }
    bool isCurrent(const AskedAbout& about) const
    {
        return askedAbout(about.input != AskedAbout::kWholeDevice) == about;
    }
};

struct QX_FirmwareFlags
{
    // Written by the firmware thread and by the HID thread or the main thread.
    std::atomic<int> updateWanted{QX_UpdateNone};   // QX_UpdateWanted
    std::atomic<int> recoveryMode{QX_RecoveryOff};  // QX_RecoveryMode
    std::atomic<int> overrideUsage{0};              // usage to program instead of the device's own; 0 none
    std::atomic<bool> updating{false};
    std::atomic<int> updateColor{0};  // or QX_ColourFromDevice

    // Written by the main thread, read by the HID thread or the firmware thread.
    std::atomic<int> restoreColor{QX_NoRequest};  // colour to send back after an automatic update
    std::atomic<bool> kbdDisabled{false};
    std::atomic<bool> typeChosen{false};

    // The main thread's own.
    bool resetAfterUpdate = false;
    int recoveryType = QX_NoRequest;
    int recoveryColor = QX_NoRequest;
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
// The editor's copy of each input's modes: set a of input j at 28 + 2j, set b at 29 + 2j, set c at 44 + j.
extern uint8_t curDeviceStatus[64];
extern std::atomic<int> numQXMIDIDevicesAvailable;

// Puts every value above back to its initial value. For tests; no other thread may run.
void resetSharedState();
