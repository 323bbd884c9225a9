#pragma once
// Sending the command and record reports to the open devices. Sends are fire-and-forget: a failed
// write is not reported.

#include "device/protocol/DeviceCommands.h"

// Builds the common report and sends it to a device, or to devices 0 to qxuf.numDevices − 1 for
// device 255; a negative device sends nothing. Unless noModel is set, the model hook (when one is
// installed) first keeps the value.
void sendToVORC(unsigned char cmd, float value, int device, int index, bool noModel, unsigned char sub);

// The plug-in keeps every value it sends in its model of the device; it installs this hook.
using CommandModelHook = void (*)(unsigned char cmd, float value, int index, unsigned char sub);
void setCommandModelHook(CommandModelHook hook);

// Sends a caller-built report; the whole 64 bytes always go, len is not used.
void sendDataToDevice(int device, unsigned char* report, int len, int timeout);

// Edit gestures of the controls; nothing to do in any build.
void sendBeginEdit();
void sendEndEdit();

// The key map report of buildKeyMapReport, kept by the model hook like a command. A slot outside
// 0-5 has no command: nothing is sent or kept.
void sendKeyMap(int device, int jack, int slot, const SingleKeyMap& key);
