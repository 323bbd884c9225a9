#pragma once
// Codes of the device-change callback. The HID thread raises them; the receiver runs on
// that thread too.

enum KM_Device_Notify_Flag : int {
    NotifyThreadStarted = 0,
    NotifyDeviceChanged = 1,  // receivers treat it like NotifyDeviceRemoved
    NotifyThreadStopped = 2,
    NotifyDeviceRemoved = 3,
    NotifyDeviceAdded = 4,
    NotifyDeviceLost = 5,  // a read failed while the firmware engine runs
    NotifyDeviceBack = 7,  // a device came back while the firmware engine runs
    NotifyAwaitedUsageBack = 10,
};
