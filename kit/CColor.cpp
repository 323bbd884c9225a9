/*
 * Converts between the colour's 8-bit RGB channels and hue, saturation and lightness, leaving
 * alpha untouched. toHSL scales the channels to [0, 1] and takes the hue from whichever channel is
 * largest. fromHSL builds two levels, p and q, from lightness and saturation, reads each channel
 * off hueToChannel at the hue shifted by a third of a turn, and rounds it through toByte.
 */
#include "kit/CColor.h"

#include <algorithm>
#include <cmath>

namespace {

// Clamps to [0, 1] before scaling, and lround rounds halves away from zero: 0.5 gives 127.5, which
// becomes 128.
uint8 toByte(double unit)
{
    return static_cast<uint8>(std::lround(std::clamp(unit, 0.0, 1.0) * 255.0));
}

// t is the hue as a fraction of a turn, shifted by at most a third either way, so one wrap brings
// it back into [0, 1]. The channel rises from p to q over the first sixth, stays at q until one
// half, and falls back to p by two thirds.
double hueToChannel(double p, double q, double t)
{
    if (t < 0)
        t += 1;
    if (t > 1)
        t -= 1;
    if (t < 1.0 / 6)
        return p + (q - p) * 6 * t;
    if (t < 1.0 / 2)
        return q;
    if (t < 2.0 / 3)
        return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

}  // namespace

void CColor::toHSL(double& hue, double& saturation, double& lightness) const
{
    const double r = red / 255.0;
    const double g = green / 255.0;
    const double b = blue / 255.0;
    const double maxC = std::max({r, g, b});
    const double minC = std::min({r, g, b});
    const double chroma = maxC - minC;
    lightness = (maxC + minC) / 2;
    if (chroma == 0) {
        hue = 0;
        saturation = 0;
        return;
    }
    // Chroma is not zero here, so lightness lies strictly between 0 and 1 and the divisor is
    // positive.
    saturation = chroma / (1 - std::fabs(2 * lightness - 1));
    // The + 6 keeps the red sector non-negative. Magenta (1, 0, 1) matches the red test first and
    // gives (0 - 1) / 1 + 6 = 5, which is 300 degrees.
    if (maxC == r)
        hue = 60 * std::fmod((g - b) / chroma + 6, 6);
    else if (maxC == g)
        hue = 60 * ((b - r) / chroma + 2);
    else
        hue = 60 * ((r - g) / chroma + 4);
}

void CColor::fromHSL(double hue, double saturation, double lightness)
{
    // The second fmod folds negative hues: -30 becomes -30 + 360 = 330, so h = 330 / 360.
    const double h = std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0) / 360.0;
    const double s = std::clamp(saturation, 0.0, 1.0);
    const double l = std::clamp(lightness, 0.0, 1.0);
    if (s == 0) {
        red = green = blue = toByte(l);
        return;
    }
    // With l = 0.5 and s = 1, q = 1 and p = 0, which gives fully saturated channels.
    const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
    const double p = 2 * l - q;
    red = toByte(hueToChannel(p, q, h + 1.0 / 3));
    green = toByte(hueToChannel(p, q, h));
    blue = toByte(hueToChannel(p, q, h - 1.0 / 3));
}
