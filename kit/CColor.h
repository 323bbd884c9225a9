#pragma once
// An 8-bit RGBA colour; alpha 0 is fully transparent, 255 opaque.
//
// kTransparentCColor (white with alpha 0) is the kit's "no colour": setters that take a colour
// treat it as "draw nothing".

#include "kit/KitTypes.h"

struct CColor
{
    uint8 red = 0;
    uint8 green = 0;
    uint8 blue = 0;
    uint8 alpha = 255;

    constexpr CColor() = default;
    constexpr CColor(uint8 r, uint8 g, uint8 b, uint8 a = 255) : red(r), green(g), blue(b), alpha(a) {}

    // From 0xRRGGBBAA: the red byte is the most significant.
    static constexpr CColor fromRGBA(uint32 rgba)
    {
        return {static_cast<uint8>(rgba >> 24), static_cast<uint8>(rgba >> 16), static_cast<uint8>(rgba >> 8),
                static_cast<uint8>(rgba)};
    }
    constexpr uint32 toRGBA() const
    {
        return (uint32{red} << 24) | (uint32{green} << 16) | (uint32{blue} << 8) | uint32{alpha};
    }

    // Hue in degrees [0, 360), saturation and lightness in [0, 1]; alpha is not involved.
    void toHSL(double& hue, double& saturation, double& lightness) const;
    // Sets red, green and blue from HSL, keeping alpha. Hue wraps to [0, 360); saturation and
    // lightness are clamped to [0, 1]; each channel is rounded to the nearest byte.
    void fromHSL(double hue, double saturation, double lightness);

    constexpr bool operator==(const CColor&) const = default;
};

inline constexpr CColor kTransparentCColor{255, 255, 255, 0};
inline constexpr CColor kBlackCColor{0, 0, 0, 255};
inline constexpr CColor kWhiteCColor{255, 255, 255, 255};
inline constexpr CColor kGreyCColor{127, 127, 127, 255};
inline constexpr CColor kRedCColor{255, 0, 0, 255};
inline constexpr CColor kGreenCColor{0, 255, 0, 255};
inline constexpr CColor kBlueCColor{0, 0, 255, 255};
