#pragma once
// Keeps the host's view of the connected devices in step with the HID platform and hands received reports to
// their consumers.

#include "device/link/KM_Device_Notify_Flag.h"
#include "device/protocol/KM_HID_Packet.h"

// The HID platform's notify callback; runs on the HID thread. Refreshes the device count and the current
// device and takes every device under host control again.
void hidNotify(KM_Device_Notify_Flag code);

// Tells every open device that the host is in control and which device and jack are current.
void sendConnect();

// Releases every open device from host control, last device first.
void disconnectDevices();

// The synchronisation pass: device 0 is connected as just selected, every other device is asked to
// synchronise.
void syncOpenedDevices();

// The report drain of the editor's idle pass (main thread): restores a requested snapshot, then takes the
// packets of the ring one per turn and hands each to snapshot capture, the firmware-issue check or the
// editor. In the plug-in it leaves the rest in the ring once a song was handed over since the pass began.
void handleHIDPackets();

// A 0x8F report asks for the firmware page with the device's issue code and makes its sender current: true
// when the report is one.
bool handleFirmwareIssue(int device, packetBuf* report);
