#pragma once
// What the firmware engine reports to the editor, and the version texts it asks of it
// for the log. Called on the firmware thread; implementations only store the values
// (atomically) for the editor's idle pass.

// The stages an update reaches, in the order they come.
enum QX_FirmwareState : signed char {
    QX_FwStateStarted = 3,
    QX_FwStateRebootingToLoader = 5,
    // Waiting for the bootloader: this state and the next two in turn, one per attempt.
    QX_FwStateAwaitingLoader = 17,
    QX_FwStateProgramming = 2,
    QX_FwStateRebootingToFirmware = 6,
    QX_FwStateFailed = 1,
};

// Why an update stopped.
enum QX_FirmwareMessage : signed char {
    QX_FwMessageWriteFailed = 1,
    QX_FwMessageNoColour = 2,
    QX_FwMessageNotSupported = 3,
    QX_FwMessageFileMissing = 4,
    QX_FwMessageBadFile = 5,
    QX_FwMessageNoBootloader = 6,
};

class HID_Listener
{
public:
    virtual ~HID_Listener() = default;
    virtual void setPercent(int percent) = 0;
    virtual void setFwMessage(signed char message) = 0;  // a QX_FirmwareMessage
    virtual void setFwState(signed char state) = 0;      // a QX_FirmwareState
    virtual void getFirmwareVersionString(char* dst, bool numberOnly, int len) = 0;
    virtual void getSoftwareVersionString(char* dst, int len) = 0;
    virtual void getLastestFirmwareVersionString(char* dst, unsigned short usage, int len) = 0;
};
