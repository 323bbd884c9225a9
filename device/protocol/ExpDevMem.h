#pragma once
// The 8-byte header of a device's settings memory, in the device's byte order.

#include <cstdint>

struct ExpDevMem
{
    // Flags of byte 3.
    enum Flags : std::uint8_t {
        MidiOnlyClass = 0x01,    // command 98
        DeviceSetting = 0x02,    // command 124, index 0
        LedStyle = 0x04,         // command 124, index 1
        Loop = 0x08,             // command 82
        PolarityOffered = 0x10,  // polarity setting available
        OneChannel = 0x40,       // command 94
        KeyboardOff = 0x80,      // command 99
    };

    std::uint8_t format = 0;             // settings layout generation
    std::uint8_t currentJack = 0;        // the device's current input
    std::uint8_t typeAndColor = 0;       // type in the low nibble, colour in the high nibble
    std::uint8_t flags = 0;              // Flags
    std::uint8_t gtValue = 0;            // command 90 × 127 (format 6 and newer); colour below format 6
    std::uint8_t inputMask = 0;          // inputs driven by the plug-in (command 78)
    std::uint8_t sendToTransformer = 0;  // bits 0-5 (command 83); below format 5 bit 0 offers polarity
    std::uint8_t channelSettings = 0;    // low nibble command 81 (× 15), high nibble command 93

    constexpr int type() const { return typeAndColor & 0x0F; }
    constexpr int colour() const { return typeAndColor >> 4; }
    // The device's global MIDI channel, 1-16.
    constexpr int globalChannel() const { return (channelSettings & 0x0F) + 1; }
    // Below format 3 the firmware is too old for this editor.
    constexpr bool firmwareTooOld() const { return format < 3; }
    // Above format 10 the device has the routing block and the transformer.
    constexpr bool hasRouting() const { return format > 10; }
    // Below format 6 the colour sits in the low nibble of byte 4; this moves it to byte 2 and clears byte 4.
    constexpr ExpDevMem normalized() const
    {
        ExpDevMem h = *this;
        if (format < 6) {
            h.typeAndColor = static_cast<std::uint8_t>(typeAndColor | gtValue << 4);
            h.gtValue = 0;
        }
        return h;
    }
    // Whether the input's polarity can be chosen on this device.
    constexpr bool offersPolarity() const
    {
        if (type() < 2)
            return (flags & PolarityOffered) != 0;
        if (format <= 4)
            return (sendToTransformer & 0x01) != 0;
        if (format >= 9)
            return true;
        return (flags & PolarityOffered) != 0;
    }
    constexpr bool operator==(const ExpDevMem&) const = default;
};

static_assert(sizeof(ExpDevMem) == 8);
