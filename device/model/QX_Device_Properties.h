#pragma once
// The family's models: a device announces its model through its HID usage (0x200 + n) and its colour
// through its USB product ID; its settings memory repeats both in byte 2 of the header.

#include <cstddef>
#include <cstdint>

#include "device/protocol/DeviceRecords.h"
#include "device/protocol/DeviceReports.h"

constexpr int kNumDeviceTypes = 13;
constexpr int kNumDeviceColors = 7;
constexpr unsigned short kFirstUsage = 0x200;  // first board generation still without its firmware
constexpr unsigned short kLastUsage = 0x20D;

// One row of the model table.
struct QX_Model
{
    int type;
    unsigned short usage;
    const char* code;
    int baseType;
    int inputs;
    int codeSize;   // bytes of the firmware image
    int blockSize;  // bytes written per bootloader block
    versionInfo latest;
};

// The model look-ups; no data, no virtual operations.
class QX_Device_Properties
{
public:
    // Type for a usage (0x200 counts as type 0); −1 outside 0x200-0x20D.
    int getTypeFromUsage(unsigned short usage) const;
    // Usage of a type; −1 is the current device's type, other types are taken modulo 16; −1 for 13-15
    // and for any other negative type.
    int getUsageFromType(int type) const;
    // Base type (0, 1, 2 or 8) of a type, with the same reading of the argument as getUsageFromType.
    int getBaseTypeFromType(int type) const;
    // Inputs of the type's base type: 1, 4, 3 or 4; 0 for anything else.
    int getNumInputs(int type) const;
    // Colour index for a USB product ID; −1 for any other (the bootloader's included).
    int getColorFromPID(unsigned short pid) const;
    // The colour's name in capitals ("RED" ... "GREY"); "UNKNOWN" outside 0-6.
    const char* getColorName(int colour) const;
    // Appends the model code of the type (−1 = the current device's) to the terminated text in str,
    // "UNKNOWN" for types it does not know; never writes beyond capacity bytes and always terminates.
    void getDeviceName(char* str, int type, std::size_t capacity) const;
    // The table row of a usage (0x200 gives its own row), null outside 0x200-0x20D.
    const QX_Model* modelForUsage(unsigned short usage) const;

private:
    static int typeArgument(int type);
};

extern QX_Device_Properties deviceProps;

// Type for a usage as the firmware engine counts it: 4 for 0x200, 0 outside 0x200-0x20D.
int getQXType(unsigned short usage);

// The decoding context of a device that enumerates with a HID usage: its model's inputs, 0 outside
// the family.
ReportContext reportContextForUsage(unsigned short usage);

// The newest firmware known for a usage; all zero outside 0x200-0x20D.
versionInfo getVersionInfoFromUsage(int usage);

// Byte helpers of the type-and-colour byte and of a one-byte application identifier.
constexpr int getTypeFromTypeColor(std::uint8_t b)
{
    return b & 0x0F;
}
constexpr int getColorFromTypeColor(std::uint8_t b)
{
    return b >> 4;
}
constexpr int getAppFromAppID(std::uint8_t b)
{
    return b >> 4;
}
constexpr int getDeviceFromAppID(std::uint8_t b)
{
    return b & 0x0F;
}
constexpr std::uint8_t buildAppID(int app, int device)
{
    return static_cast<std::uint8_t>((app << 4 | (device & 0x0F)) & 0xFF);
}
constexpr std::uint8_t incrementDeviceID(std::uint8_t b)
{
    return static_cast<std::uint8_t>((b << 4 | b >> 4) & 0xFF);
}
constexpr std::uint8_t setDevice(std::uint8_t id, int device)
{
    return static_cast<std::uint8_t>((device << 4 | id >> 4) & 0xFF);
}

// The slot of a model and colour in the plug-in's store: type × 7 + colour; −1 when either is unknown.
constexpr int deviceSlot(int type, int colour)
{
    if (type < 0 || type >= kNumDeviceTypes || colour < 0 || colour >= kNumDeviceColors)
        return -1;
    return type * kNumDeviceColors + colour;
}
