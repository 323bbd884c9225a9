#include "views/QXColors.h"

#include <array>

namespace {

constexpr std::array<CColor, QXColors::kColours> kPlain{{
    {196, 0, 0, 255},
    {0, 117, 255, 255},
    {0, 255, 0, 255},
    {255, 255, 0, 255},
    {255, 255, 255, 255},
    {0, 0, 0, 255},
    {127, 127, 127, 255},
}};

// Each colour channel loses a tenth of itself; alpha moves a tenth of the way to opaque.
constexpr CColor darkenedByATenth(CColor c)
{
    auto less = [](uint8 v) { return static_cast<uint8>(v - v / 10); };
    return {less(c.red), less(c.green), less(c.blue), static_cast<uint8>(c.alpha + (255 - c.alpha) / 10)};
}

// The plain white and black would vanish on a white or black page; the red is a little warmer.
constexpr std::array<CColor, QXColors::kColours> kPictured{{
    {204, 0, 0, 255},
    darkenedByATenth(kPlain[1]),
    kPlain[2],
    kPlain[3],
    {230, 230, 230, 255},
    {25, 25, 25, 255},
    kPlain[6],
}};

static_assert(kPictured[1] == CColor(0, 106, 230, 255));

}  // namespace

CColor QXColors::getQXColor(int index)
{
    if (index < 0 || index >= kColours)
        return kGreyCColor;
    return kPictured[static_cast<std::size_t>(index)];
}

CColor QXColors::getQXColor2(unsigned char index)
{
    if (index >= kColours)
        return kBlackCColor;
    return kPlain[index];
}
