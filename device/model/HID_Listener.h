#pragma once
// What the firmware engine reports to the editor, and the version texts it asks of it
// for the log. Called on the firmware thread; implementations only store the values
// (atomically) for the editor's idle pass.
//
// States: 3 started, 5 rebooting into the bootloader, 17/18/19 waiting for it (cycling
// once per attempt), 2 programming, 6 rebooting into the new firmware, 1 failed.
// Messages: 1 a block write failed, 2 the colour is unknown, 3 the usage has no firmware,
// 4 the firmware file is missing, 5 the file cannot be read, 6 no bootloader appeared.
class HID_Listener
{
public:
    virtual ~HID_Listener() = default;
    virtual void setPercent(int percent) = 0;
    virtual void setFwMessage(signed char message) = 0;
    virtual void setFwState(signed char state) = 0;
    virtual void getFirmwareVersionString(char* dst, bool numberOnly, int len) = 0;
    virtual void getSoftwareVersionString(char* dst, int len) = 0;
    virtual void getLastestFirmwareVersionString(char* dst, unsigned short usage, int len) = 0;
};
