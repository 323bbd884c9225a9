#pragma once
// Firmware versions: comparison against the current device's version and the texts that show them.

#include "device/protocol/DeviceRecords.h"

// True when have is at least the given version. A −1 in minor, revision or build ends the comparison there.
bool qualifyVersion(const versionInfo& have, int major, int minor, int revision, int build);
// qualifyVersion against the current device's firmware (ver), and against parentVer.
bool qualify(int major, int minor, int revision, int build);
bool qualifyParent(int major, int minor, int revision, int build);

// Whether the current device's firmware is at least the newest known for the usage of open device
// `device`; a usage outside the model table compares against 0.0.0.0, which every version passes.
bool firmwareIsUpToDate(int device);

// A version from a packed word, most significant byte first: 0x02090403 gives 2.9.4.3.
versionInfo makeVerInfo(unsigned int packed);

// The texts below are always terminated and never longer than len − 1 characters.
// "Firmware 2.9.4.3" for the current device (or "2.9.4.3" when numberOnly).
void getFirmVerString(char* dst, bool numberOnly, int len);
// "Latest Firmware: 2.9.4.3" for a usage; 0.0.0.0 outside the model table.
void getLastestFirmVerString(char* dst, unsigned short usage, int len);
// "Version: 2.9.4 build 3", the editor's own version.
void getSoftVersionString(char* dst, int len);

// The editor's own version.
constexpr int kSoftwareVersion[4] = {2, 9, 4, 3};
