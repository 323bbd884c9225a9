#pragma once
// The reports the host sends to a device. Most changes travel as the common command report
// [command, index, sub-index, 1, value as a little-endian float, 56 zero bytes]; whole records
// travel as record reports whose byte 0 is the record code and whose record starts at byte 4.
// Every report is 64 bytes, zero past its payload. link/DeviceSends.h sends them.

#include <cstdint>

#include "device/protocol/DeviceRecords.h"
#include "device/protocol/KM_HID_Packet.h"

// Command codes of the common command report. "Set 2" commands act on the second message set;
// the others take the set in the sub-index (0 set 1, 1 set 2, 2 set 3).
enum QX_Command : std::uint8_t {
    QX_CmdDisconnect = 0,      // release the device from host control
    QX_CmdConnect = 1,         // take control; index: current device jack + 3, other 1, just selected 2
    QX_CmdJackChanged = 2,     // follows 76 when the current jack changes
    QX_CmdResetInput = 3,      // input settings back to defaults
    QX_CmdCalibrate = 5,       // start or stop calibration
    QX_CmdOnly127 = 6,         // flag mask 0x04
    QX_CmdToggle = 7,          // flag mask 0x10
    QX_CmdToggleSet2 = 8,      // flag bit 0x20
    QX_CmdOnly127Set2 = 9,     // flag bit 0x08
    QX_CmdPedalType = 10,      // QX_PedalType / 127, input head byte 2
    QX_CmdSense = 11,          // automatic detection, input head byte 1
    QX_CmdMomentary = 12,      // flag mask 0x40
    QX_CmdMomentarySet2 = 13,  // flag bit 0x80
    QX_CmdChannel = 14,        // channel index / 16, sets 1-3
    QX_CmdNumber = 15,         // controller or note / 127
    QX_CmdChannelSet2 = 16,
    QX_CmdNumberSet2 = 17,
    QX_CmdCalLow = 18,      // word at 24
    QX_CmdCalHigh = 19,     // word at 28
    QX_CmdHiHatLow = 20,    // word at 26
    QX_CmdHiHatHigh = 21,   // word at 30, hi-hat upper value or weight
    QX_CmdInvert = 22,      // flag mask 0x01
    QX_CmdInvertSet2 = 23,  // flag bit 0x02
    QX_CmdMin = 24,
    QX_CmdMax = 25,
    QX_CmdMinSet2 = 26,      // followed by 102 with 0.0
    QX_CmdMaxSet2 = 27,      // followed by 102 with 1.0
    QX_CmdCurvePoint1 = 28,  // words at 16, 18, 20, 22 for 28-31
    QX_CmdCurvePoint2 = 29,
    QX_CmdCurvePoint3 = 30,
    QX_CmdCurvePoint4 = 31,
    QX_CmdMode = 32,  // QX_PedalMode / 127
    QX_CmdModeSet2 = 33,
    QX_CmdKeyMap = 35,          // key slots 0, 4, 5; four raw SingleKeyMap bytes as the value
    QX_CmdKeyMap1 = 36,         // key slot 1
    QX_CmdKeyMap2 = 37,         // key slot 2
    QX_CmdKeyMap3 = 38,         // key slot 3
    QX_CmdSmooth = 39,          // word at 32
    QX_CmdRate = 40,            // word at 34
    QX_CmdTime = 41,            // word at 36
    QX_CmdPolarity = 42,        // polarity / 65535, input head byte 4
    QX_CmdRibbonRelease = 58,   // selector 'rbnr', index / 255
    QX_CmdGesture = 59,         // control 'GSTR', choice 0
    QX_CmdGestureChoice = 61,   // control 'GSTR', choice 1 or 2 as n / 65535
    QX_CmdDeadZone = 62,        // byte 40 = value × 255
    QX_CmdSensitivity = 63,     // byte 41 = 255 − value × 255
    QX_CmdRibbonPosition = 64,  // selector 'rbpn', index / 255
    QX_CmdMainPageShown = 67,
    QX_CmdSwapButtons = 69,    // input head byte 6 bit 2
    QX_CmdSelectJack = 76,     // jack / 127
    QX_CmdPluginControl = 78,  // index: mask of the inputs a plug-in drives
    QX_CmdSynchronise = 79,
    QX_CmdFactoryReset = 80,
    QX_CmdGlobalChannel = 81,      // 'GC': low nibble of header byte 7
    QX_CmdLoop = 82,               // 'LOOP': header flag 0x08
    QX_CmdSendToTransformer = 83,  // index: input 0-5, header byte 6 bit n
    QX_CmdRouting = 85,            // index: routing row 0-5; value (USB 1 + DIN 2) / 127
    QX_CmdRoutingBlock = 86,       // 0.0 request, 1.0 apply after a routing record
    QX_CmdRoutingRequestA = 88,    // routing-page requests of firmware older than 2.7.0.1
    QX_CmdRoutingRequestB = 89,
    QX_CmdGlobalTranspose = 90,  // 'GT': header byte 4
    QX_CmdRoutingRequestC = 91,
    QX_CmdInputChannel = 93,   // 'GIC': high nibble of header byte 7
    QX_CmdOneChannel = 94,     // 'UGIC': header flag 0x40
    QX_CmdLed = 95,            // 'led'
    QX_CmdSendMemory = 96,     // the whole settings memory (snapshot capture)
    QX_CmdRoutingState = 97,   // routing and transformer state, firmware 2.7.0.1 and newer
    QX_CmdMidiOnlyClass = 98,  // header flag 0x01
    QX_CmdKeyboardOff = 99,    // header flag 0x80
    QX_CmdColour = 100,        // colour index / 65535
    QX_CmdSet2RangeEnd = 102,  // 0.0 after 26, 1.0 after 27
    QX_CmdResolution = 104,    // index: input; resolution index / 255
    QX_CmdTransformerPage = 105,
    QX_CmdMonitor = 110,         // stream monitor events: 1.0 on, 0.0 off
    QX_CmdTestResults = 119,     // send the factory test results
    QX_CmdPage = 120,            // index: the editor's page
    QX_CmdMessageFilter = 122,   // index: port; sub-index: message kind bit
    QX_CmdDeviceSettings = 124,  // index 0: header flag 0x02; index 1: LED style, header flag 0x04
    QX_CmdReboot = 224,          // into the USB bootloader; sub-index 1 for the alternative reboot
};

// Record codes of the record reports.
enum QX_Record : std::uint8_t {
    QX_RecSysExText = 0x7B,
    QX_RecModeRecord = 0x80,
    QX_RecControllerValues = 0x84,
    QX_RecRouting = 0x86,
    QX_RecHeaderSettings = 0x89,
    QX_RecInputHead = 0x8E,
    QX_RecTransformers = 0x91,
};

// Message kinds of the filter command's sub-index.
enum QX_FilterKind : std::uint8_t {
    QX_FilterActiveSensing = 0,
    QX_FilterClock = 1,
    QX_FilterRealtime = 2,
    QX_FilterSysEx = 3,
    QX_FilterPitchBend = 8,
    QX_FilterProgramChange = 9,
    QX_FilterControlChange = 10,
    QX_FilterAfterTouch = 11,
    QX_FilterChannelPressure = 12,
    QX_FilterNotes = 14,
};

// Time-outs the senders pass (not used by the transport).
constexpr int kCommandTimeout = 15;
constexpr int kRecordTimeout = 50;
// Device number that addresses every open device.
constexpr int kAllDevices = 255;

// Integers travel divided by a fixed scale.
constexpr float midiValue(int n)
{
    return static_cast<float>(n) / 127.0f;
}
constexpr float byteValue(int n)
{
    return static_cast<float>(n) / 255.0f;
}
constexpr float wordValue(int n)
{
    return static_cast<float>(n) / 65535.0f;
}
constexpr float channelValue(int index)
{
    return static_cast<float>(index) * 0.0625f;
}
// The integer a scaled value carries, rounded and limited to 0..scale.
int scaledInteger(float value, int scale);

// The common command report.
packetBuf buildCommandReport(unsigned char cmd, float value, int index, unsigned char sub);

// The key assignment of a keyboard mode's key slot (0-5) to the given device and jack: command 35
// for slots 0, 4 and 5, 36-38 for slots 1-3, the key map's four bytes as the value. Callers send
// only slots 0-5 (sendKeyMap checks).
packetBuf buildKeyMapReport(int jack, int slot, const SingleKeyMap& key);

// Record reports. The SysEx text is limited to 11 bytes; inputs and rows are sent as given.
packetBuf buildSysExTextReport(int jack, int slot, const unsigned char* data, int length);
packetBuf buildModeRecordReport(int input, int row, const PedalMem3& record);
packetBuf buildControllerValuesReport(int input, const unsigned char (&values)[4]);
packetBuf buildRoutingReport(const QXIO_ROUTING& routing);
packetBuf buildHeaderSettingsReport(const ExpDevMem& header);
packetBuf buildInputHeadReport(int input, const JackHead& head);
packetBuf buildTransformersReport(const Transformation (&slots)[3]);

// 7-bit packing of SysEx payloads: every 7 data bytes become 8 SysEx bytes, a byte of their high
// bits first. Returns the bytes written, or −1 (writing nothing) when capacity is too small.
int dataToSysEx(const unsigned char* data, unsigned char* sysex, int len, int capacity);
// The inverse: every 8 SysEx bytes (the last group may be shorter) give 7 data bytes.
int sysExToData(unsigned char* data, const unsigned char* sysex, int len, int capacity);
// The bytes each direction needs for len input bytes.
constexpr int sysExSize(int dataLen)
{
    return dataLen <= 0 ? 0 : 8 * (dataLen / 7) + (dataLen % 7 ? dataLen % 7 + 1 : 0);
}
constexpr int dataSize(int sysExLen)
{
    return sysExLen <= 0 ? 0 : 7 * (sysExLen / 8) + (sysExLen % 8 ? sysExLen % 8 - 1 : 0);
}
