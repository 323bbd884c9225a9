#pragma once
// How strokes end, meet and break into dashes.
//
// Dash lengths are multiples of the line width, alternating on and off; an empty list draws a
// solid line.

#include "kit/KitTypes.h"

#include <vector>

struct CLineStyle
{
    enum LineCap { kLineCapButt, kLineCapRound, kLineCapSquare };
    enum LineJoin { kLineJoinMiter, kLineJoinRound, kLineJoinBevel };

    LineCap cap = kLineCapButt;
    LineJoin join = kLineJoinMiter;
    std::vector<CCoord> dashLengths;
    CCoord dashPhase = 0;

    bool operator==(const CLineStyle&) const = default;
};

inline const CLineStyle kLineSolid{};
inline const CLineStyle kLineOnOffDash{CLineStyle::kLineCapButt, CLineStyle::kLineJoinMiter, {1, 1}, 0};
