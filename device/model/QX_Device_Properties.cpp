/*
 * Holds the family's model table, filled at compile time, and answers look-ups from it. Usage
 * look-ups search kModels through modelForUsage, with 0x200 on a row of its own. Type look-ups
 * index kModels after typeArgument reads the argument, where −1 reads the current device's type
 * from curDevMem. Colours are the positions of product IDs in kColorPIDs. The free functions wrap
 * the global deviceProps for other callers.
 */
#include "device/model/QX_Device_Properties.h"

#include <algorithm>
#include <array>
#include <climits>

#include "device/model/SharedState.h"
#include "platform/os/KMS.h"

namespace {

// Each part is stored as a signed byte in versionInfo.
constexpr versionInfo version(int major, int minor, int revision, int build)
{
    versionInfo v;
    v.major = static_cast<std::int8_t>(major);
    v.minor = static_cast<std::int8_t>(minor);
    v.revision = static_cast<std::int8_t>(revision);
    v.build = static_cast<std::int8_t>(build);
    return v;
}

// kFirstBoard is the newest version for types 0 and 1 and for the 0x200 row; every other type gets
// kCurrent.
constexpr versionInfo kFirstBoard = version(2, 9, 1, 6);
constexpr versionInfo kCurrent = version(2, 9, 4, 3);

// Indexed by type. Types 5 and 6 are not in usage order.
constexpr std::array<QX_Model, kNumDeviceTypes> kModels{{
    {0, 0x201, "QX", 0, 1, 32256, 128, kFirstBoard},
    {1, 0x202, "QXQ", 1, 4, 32256, 128, kFirstBoard},
    {2, 0x203, "QXIO", 2, 3, 262144, 1024, kCurrent},
    {3, 0x204, "QXQ2", 1, 4, 262144, 1024, kCurrent},
    {4, 0x205, "QX2", 0, 1, 63488, 512, kCurrent},
    {5, 0x207, "QXIOB", 2, 3, 262144, 1024, kCurrent},
    {6, 0x206, "QXQB", 1, 4, 262144, 1024, kCurrent},
    {7, 0x208, "QXB", 0, 1, 63488, 512, kCurrent},
    {8, 0x209, "QXIOB4", 8, 4, 262144, 1024, kCurrent},
    {9, 0x20A, "QXB2", 0, 1, 63488, 512, kCurrent},
    {10, 0x20B, "QXIOB4R2", 8, 4, 262144, 1024, kCurrent},
    {11, 0x20C, "QXB2R2", 0, 1, 63488, 512, kCurrent},
    {12, 0x20D, "QXQBR2", 1, 4, 262144, 1024, kCurrent},
}};

// Usage 0x200: a first-generation board that still needs its firmware; type 0 for the look-ups.
constexpr QX_Model kUnprogrammed{0, 0x200, "QX", 0, 1, 32256, 128, kFirstBoard};

// Position is the colour index and matches the name order in getColorName, e.g. 0x0472 → 2 →
// "GREEN". The bootloader's ID is not listed.
constexpr std::array<unsigned short, kNumDeviceColors> kColorPIDs{0x0470, 0x0471, 0x0472, 0x0473,
                                                                  0x0474, 0x0475, 0x0486};

}  // namespace

QX_Device_Properties deviceProps;

// −1 means the current device. Other negatives give −1. Anything else keeps its low four bits: 17
// → 1, and 14 → 14, which the callers then reject because it is not below kNumDeviceTypes.
int QX_Device_Properties::typeArgument(int type)
{
    if (type == -1)
        return curDevMem.type();
    if (type < 0)
        return -1;
    return type & 0x0F;
}

const QX_Model* QX_Device_Properties::modelForUsage(unsigned short usage) const
{
    // 0x200 is tested first because kModels has no row for it.
    if (usage == kUnprogrammed.usage)
        return &kUnprogrammed;
    for (const QX_Model& m : kModels)
        if (m.usage == usage)
            return &m;
    return nullptr;
}

int QX_Device_Properties::getTypeFromUsage(unsigned short usage) const
{
    const QX_Model* m = modelForUsage(usage);
    return m ? m->type : -1;
}

int QX_Device_Properties::getUsageFromType(int type) const
{
    const int t = typeArgument(type);
    return t >= 0 && t < kNumDeviceTypes ? kModels[static_cast<std::size_t>(t)].usage : -1;
}

int QX_Device_Properties::getBaseTypeFromType(int type) const
{
    const int t = typeArgument(type);
    return t >= 0 && t < kNumDeviceTypes ? kModels[static_cast<std::size_t>(t)].baseType : -1;
}

int QX_Device_Properties::getNumInputs(int type) const
{
    // The count comes from the base type, not the row's inputs field. Type 2 → base 2 → 3 inputs;
    // type 8 → base 8 → 4 inputs.
    switch (getBaseTypeFromType(type)) {
    case 0:
        return 1;
    case 1:
    case 8:
        return 4;
    case 2:
        return 3;
    default:
        return 0;
    }
}

int QX_Device_Properties::getColorFromPID(unsigned short pid) const
{
    for (std::size_t i = 0; i < kColorPIDs.size(); ++i)
        if (kColorPIDs[i] == pid)
            return static_cast<int>(i);
    return -1;
}

const char* QX_Device_Properties::getColorName(int colour) const
{
    static constexpr const char* kNames[kNumDeviceColors] = {"RED",   "BLUE",  "GREEN", "YELLOW",
                                                             "WHITE", "BLACK", "GREY"};
    return colour >= 0 && colour < kNumDeviceColors ? kNames[colour] : "UNKNOWN";
}

void QX_Device_Properties::getDeviceName(char* str, int type, std::size_t capacity) const
{
    if (!str || capacity == 0)
        return;
    const int t = typeArgument(type);
    const char* code = t >= 0 && t < kNumDeviceTypes ? kModels[static_cast<std::size_t>(t)].code : "UNKNOWN";
    // Terminated at the last byte even when the caller's text is not.
    str[capacity - 1] = '\0';
    KMS::safeCat(str, code, static_cast<int>(std::min<std::size_t>(capacity, INT_MAX)));
}

int getQXType(unsigned short usage)
{
    // The firmware engine counts 0x200 as 4, unlike getTypeFromUsage, which gives 0. Unknown
    // usages become 0.
    if (usage == kUnprogrammed.usage)
        return 4;
    const int t = deviceProps.getTypeFromUsage(usage);
    return t < 0 ? 0 : t;
}

versionInfo getVersionInfoFromUsage(int usage)
{
    // Out-of-range values are rejected rather than narrowed; 0x10201 would otherwise narrow to
    // 0x201 and find type 1.
    if (usage < 0 || usage > 0xFFFF)
        return versionInfo{};
    const QX_Model* m = deviceProps.modelForUsage(static_cast<unsigned short>(usage));
    return m ? m->latest : versionInfo{};
}

ReportContext reportContextForUsage(unsigned short usage)
{
    const int type = deviceProps.getTypeFromUsage(usage);
    // An unknown usage gives 0 inputs. For example, 0x203 → type 2 → 3 inputs.
    return ReportContext{type < 0 ? 0 : deviceProps.getNumInputs(type)};
}
