#pragma once
// The keys of the key-assignment keyboard as the keyboard drawing names its layers: a key is the
// letter k and its USB HID usage in decimal ("k4" … "k99"; the drawing has no "k50"), a modifier
// one of eight "m" layers, whose order differs from the device's bit order. The captions are the
// names the keys carry on this system's keyboards.

#include "device/protocol/DeviceRecords.h"

#include <array>
#include <cstdint>
#include <cstdio>

struct KeyModifier
{
    std::uint8_t bit;  // of SingleKeyMap::modifiers
    const char* layer;
    const char* caption;
};

inline constexpr std::array<KeyModifier, 8> kKeyModifiers{{
    {0x01, "m1", "Ctrl"},
    {0x02, "m4", "Super"},
    {0x04, "m2", "Shift"},
    {0x08, "m8", "Alt"},
    {0x10, "m10", "Ctrl"},
    {0x20, "m40", "Super"},
    {0x40, "m20", "Shift"},
    {0x80, "m80", "Alt"},
}};

// The one modifier key that sets no bit.
inline constexpr const char* kMetaLayer = "m9";

inline constexpr int kFirstKeyUsage = 4;
inline constexpr int kLastKeyUsage = 99;
// The usage the keyboard has no key for.
inline constexpr int kMissingKeyUsage = 50;

constexpr bool isKeyUsage(int usage)
{
    return usage >= kFirstKeyUsage && usage <= kLastKeyUsage && usage != kMissingKeyUsage;
}

struct KeyLayerName
{
    std::array<char, 4> text{};
    const char* c_str() const { return text.data(); }
};

// "k" and the usage; only for usages isKeyUsage() accepts.
inline KeyLayerName keyLayerName(int usage)
{
    KeyLayerName name;
    std::snprintf(name.text.data(), name.text.size(), "k%d", usage);
    return name;
}
