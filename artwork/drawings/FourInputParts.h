#pragma once
// Shading and parts shared by the pictures of the four-input models: colour families, layers that
// fill a run up to a part that has its fixed place, stripes and nested shapes that stand in for
// smooth shading, and the round parts of sockets.

#include "artwork/KMArtwork.h"

#include <functional>
#include <initializer_list>

// The colours between two ends, as the artwork's runs name them ("reds 0x8a1515ff .. 0xe71717ff").
struct ColourFamily
{
    uint32 first;
    uint32 last;

    // The colour at t, 0 the first end and 1 the last.
    uint32 at(double t) const { return mixColour(first, last, t); }
};

// Adds `count` layers to art; a shading that fills whatever places a run leaves.
using Shading = std::function<void(KMArtwork& art, size_t count)>;

// Adds shading until art holds `index` layers, so that the next layer lands on its place.
void padTo(KMArtwork& art, size_t index, const Shading& shading);

// count horizontal stripes that share `area` top to bottom, coloured from `from` to `to`.
void stripes(KMArtwork& art, size_t count, const CRect& area, const ColourFamily& family, double from,
             double to);
// count rounded rectangles, each `step` inside the one before, from `from` to `to`: a pillow.
void insets(KMArtwork& art, size_t count, const CRect& outer, double radius, double step,
            const ColourFamily& family, double from, double to);
// count discs about centre, radii from r0 to r1, coloured from `from` to `to`: a cone of light.
void discs(KMArtwork& art, size_t count, const CPoint& centre, double r0, double r1,
           const ColourFamily& family, double from, double to);

KMPathBuilder disc(const CPoint& centre, double r);
// A line traced out from a to b and straight back: it encloses nothing and paints nothing.
KMPathBuilder trace(const CPoint& a, const CPoint& b);
// A regular hexagon about centre with one corner straight up, `corner` from the centre.
KMPathBuilder hexagon(const CPoint& centre, double corner);
// The lower part of a circle cut by the chord at `depth` of its diameter from the bottom, as one
// outline: the contact plate of a jack or a shadow in a hole.
KMPathBuilder lowerSegment(const CPoint& centre, double r, double depth);
// A crescent: the circle of radius r about centre less the same circle moved by `shift`, as one
// outline; the thin side faces away from the shift.
KMPathBuilder crescent(const CPoint& centre, double r, const CPoint& shift);
