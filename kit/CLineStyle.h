#pragma once
// How strokes end, meet and break into dashes.
//
// Dash lengths are multiples of the line width, alternating on and off; an empty list draws a
// solid line. A mitred join whose spike would reach further than miterLimit line widths from the
// path is bevelled instead; 4 is SVG's default, so artwork strokes as it was drawn.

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
    CCoord miterLimit = 4;

    bool operator==(const CLineStyle&) const = default;
};

inline const CLineStyle kLineSolid{};
inline const CLineStyle kLineOnOffDash{CLineStyle::kLineCapButt, CLineStyle::kLineJoinMiter, {1, 1}, 0};
