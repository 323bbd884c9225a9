#pragma once
// A linear gradient as a drawing's author gives it: a name unique within the drawing, the line
// from start to end in the drawing's own coordinates, and the colours (0xRRGGBBAA) at its two
// ends. Beyond the line the end colours extend.

#include "kit/CPoint.h"
#include "kit/KitTypes.h"

#include <string>

struct KMArtGradient
{
    std::string name;
    CPoint start;
    CPoint end;
    uint32 startColour = 0;
    uint32 endColour = 0;
};
