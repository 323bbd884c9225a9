#pragma once
// A mix-in for views that draw a few shapes from short path texts of their own (the logo).
//
// addToPath() reads a reduced path language: the commands m l h v c z and M L H V C; a pair is
// written x, a comma, y and a space (a pair not ended by its space is dropped); h, v, H and V
// take the x of such a pair; digits, '-', '.' and 'e' build numbers, and every other byte is
// skipped. A c or C command adds a curve on each third pair. Reading stops after 500 entries
// (pairs and closes), and a number keeps its first 31 bytes; what was read stays. A point that
// double precision cannot hold ends the path there.
//
// centerPathTransform() fits `source`, keeping its proportions and centred, into `destination`
// moved by (dx, dy), composing the scale and then the move after what `transform` already does;
// it returns the scale, or leaves the transform and returns 0 when a rectangle has no extent.

#include "kit/CGraphicsPath.h"
#include "kit/CGraphicsTransform.h"
#include "kit/CRect.h"

class SVGSupport
{
public:
    static constexpr int kMaxEntries = 500;
    static constexpr int kMaxNumberLength = 31;

    static void addToPath(CGraphicsPath* path, const char* text);
    static float centerPathTransform(CGraphicsTransform* transform, CRect source, CRect destination, float dx,
                                     float dy);
};
