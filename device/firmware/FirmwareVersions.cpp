/*
 * Compares versionInfo values field by field, from major down, against the current device's
 * firmware (ver) or parentVer. Formats versions into caller buffers: each text is built in a
 * 256-byte scratch buffer, then copyOut cuts it to the caller's length.
 */
#include "device/firmware/FirmwareVersions.h"

#include <cstdio>
#include <cstring>

#include "device/link/HID_Manager.h"
#include "device/model/QX_Device_Properties.h"
#include "device/model/SharedState.h"

namespace {

// Versions are built in a buffer of this size, then copied into the caller's.
constexpr int kTextBuffer = 256;

void copyOut(char* dst, const char* text, int len)
{
    if (!dst || len <= 0)
        return;
    // snprintf cuts the text at len − 1 characters and always terminates it, so a len of 4 gives
    // "Fir".
    std::snprintf(dst, static_cast<std::size_t>(len), "%s", text);
}

void formatVersion(char* out, const char* lead, const versionInfo& v)
{
    std::snprintf(out, kTextBuffer, "%s%d.%d.%d.%d", lead, v.major, v.minor, v.revision, v.build);
}

}  // namespace

bool qualifyVersion(const versionInfo& have, int major, int minor, int revision, int build)
{
    // Major is compared before any −1 test, so it is never a wildcard.
    if (have.major != major)
        return have.major > major;
    if (minor == -1)
        return true;
    if (have.minor != minor)
        return have.minor > minor;
    if (revision == -1)
        return true;
    if (have.revision != revision)
        return have.revision > revision;
    if (build == -1)
        return true;
    return have.build >= build;
}

bool qualify(int major, int minor, int revision, int build)
{
    // ver is read in one atomic load, so all four fields come from the same version.
    return qualifyVersion(ver.load(), major, minor, revision, build);
}

bool qualifyParent(int major, int minor, int revision, int build)
{
    return qualifyVersion(parentVer, major, minor, revision, build);
}

bool firmwareIsUpToDate(int device)
{
    const versionInfo latest = getVersionInfoFromUsage(HID_Manager::getUsage(device));
    return qualify(latest.major, latest.minor, latest.revision, latest.build);
}

versionInfo makeVerInfo(unsigned int packed)
{
    versionInfo v;
    // Each byte is taken as a signed 8-bit value, so a byte of 0x80 or more gives a negative
    // field.
    v.major = static_cast<std::int8_t>(packed >> 24);
    v.minor = static_cast<std::int8_t>(packed >> 16);
    v.revision = static_cast<std::int8_t>(packed >> 8);
    v.build = static_cast<std::int8_t>(packed);
    return v;
}

void getFirmVerString(char* dst, bool numberOnly, int len)
{
    char text[kTextBuffer];
    formatVersion(text, numberOnly ? "" : "Firmware ", ver.load());
    copyOut(dst, text, len);
}

void getLastestFirmVerString(char* dst, unsigned short usage, int len)
{
    char text[kTextBuffer];
    formatVersion(text, "Latest Firmware: ", getVersionInfoFromUsage(usage));
    copyOut(dst, text, len);
}

void getSoftVersionString(char* dst, int len)
{
    char text[kTextBuffer];
    std::snprintf(text, sizeof text, "Version: %d.%d.%d build %d", kSoftwareVersion[0], kSoftwareVersion[1],
                  kSoftwareVersion[2], kSoftwareVersion[3]);
    copyOut(dst, text, len);
}
