#pragma once
// The lettering of every drawing: one stroke alphabet of our own, each glyph drawn as pen strokes
// (lines, arcs and rings) along its centre line and turned into outlines of a given weight.
//
// Glyphs are designed on a cap height of 1: the baseline at y 0, capitals and digits reaching
// y -1, small letters -0.7, ascenders -1.05 (y grows downwards, as on the screen). Every stroke
// outline runs clockwise, so overlapping strokes join under the non-zero rule; a ring's inner
// outline runs the other way and leaves the counter (of o, 0, 6, 8, 9, a, ...) as a hole.
//
// Characters without a glyph draw nothing and advance like a space.

#include "artwork/KMPathBuilder.h"

#include <string_view>
#include <vector>

struct KMLetteringStyle
{
    double capHeight = 1;
    // The pen's width as a share of the cap height.
    double weight = 0.14;
    // Slant of italic lettering: how far a point moves right per unit it stands above the baseline.
    double slant = 0;
    // Extra space between glyphs, as a share of the cap height.
    double tracking = 0.12;
    // Outlines wound anticlockwise, to cut the lettering out of a solid in the same layer. Strokes
    // then end square; where two strokes of a glyph overlap, the overlap fills again.
    bool cut = false;
};

class KMLettering
{
public:
    explicit KMLettering(KMLetteringStyle style) : style_(style) {}

    // The outline of one glyph, its baseline starting at origin.
    KMPathBuilder glyph(char c, const CPoint& origin) const;
    // How far the next glyph's origin lies to the right.
    double advance(char c) const;
    double width(std::string_view text) const;
    // One outline per glyph of text, spaces skipped, the first glyph's baseline starting at origin.
    std::vector<KMPathBuilder> glyphs(std::string_view text, const CPoint& origin) const;
    // The whole text as one outline.
    KMPathBuilder line(std::string_view text, const CPoint& origin) const;

private:
    KMLetteringStyle style_;
};
