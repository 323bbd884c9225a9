#pragma once
// A palette of 14 colours that views mix in; entry 3 is the calibration text colour of the
// numeric edit with arrows.

#include "kit/CColor.h"
#include "widgets/KMDrawTools.h"

#include <array>

class borvaneColors
{
public:
    static constexpr std::size_t kCount = 14;
    static constexpr std::size_t kCalibrating = 3;

    borvaneColors();

    std::array<CColor, kCount> colors;
    KMDrawTools tools;
};
