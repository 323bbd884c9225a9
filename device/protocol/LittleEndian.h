#pragma once
// Multi-byte fields of the device's records as they travel: little-endian bytes, one-byte alignment,
// so a record has the device's exact layout and reads the same on every host.

#include <bit>
#include <cstdint>

// A 16-bit little-endian field.
struct le16
{
    std::uint8_t b[2] = {0, 0};

    constexpr operator std::uint16_t() const { return static_cast<std::uint16_t>(b[0] | b[1] << 8); }
    constexpr le16& operator=(std::uint16_t v)
    {
        b[0] = static_cast<std::uint8_t>(v);
        b[1] = static_cast<std::uint8_t>(v >> 8);
        return *this;
    }
    constexpr bool operator==(const le16&) const = default;
};

// A 32-bit little-endian field.
struct le32
{
    std::uint8_t b[4] = {0, 0, 0, 0};

    constexpr operator std::uint32_t() const
    {
        return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
               static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
    }
    constexpr le32& operator=(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            b[i] = static_cast<std::uint8_t>(v >> (8 * i));
        return *this;
    }
    constexpr bool operator==(const le32&) const = default;
};

// An IEEE-754 single-precision little-endian field.
struct lef32
{
    le32 bits;

    constexpr operator float() const { return std::bit_cast<float>(static_cast<std::uint32_t>(bits)); }
    constexpr lef32& operator=(float v)
    {
        bits = std::bit_cast<std::uint32_t>(v);
        return *this;
    }
};

static_assert(sizeof(le16) == 2 && alignof(le16) == 1);
static_assert(sizeof(le32) == 4 && alignof(le32) == 1);
static_assert(sizeof(lef32) == 4 && alignof(lef32) == 1);

// Reads of the same encodings straight from a report's bytes.
constexpr std::uint16_t readLE16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
constexpr std::uint32_t readLE32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
constexpr float readLEFloat(const std::uint8_t* p)
{
    return std::bit_cast<float>(readLE32(p));
}
constexpr void writeLE16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
constexpr void writeLE32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
constexpr void writeLEFloat(std::uint8_t* p, float v)
{
    writeLE32(p, std::bit_cast<std::uint32_t>(v));
}
