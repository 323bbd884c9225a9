#pragma once
// Strokes of a round pen as closed outlines, for the icons drawn as line art. Every outline runs
// clockwise, so strokes that cross join under the non-zero rule.

#include "artwork/KMPathBuilder.h"

#include <initializer_list>
#include <span>
#include <vector>

// The point at `degrees` (0 at three o'clock, clockwise on the screen) on a circle.
CPoint onCircle(const CPoint& centre, double radius, double degrees);
// The pen's way through points, with round ends and joins.
KMPathBuilder penLine(std::span<const CPoint> points, double width);
KMPathBuilder penLine(std::initializer_list<CPoint> points, double width);
// The way through points moved `distance` to its right on the screen (to its left when negative),
// mitred where it bends.
std::vector<CPoint> offsetLine(std::span<const CPoint> points, double distance);
// A wire of `width` along the centre line with square ends, as one filled outline: each bend
// follows a circle of radius `bend` about which both edges stay parallel (bend 0: mitred).
KMPathBuilder wire(std::span<const CPoint> centreLine, double width, double bend);
KMPathBuilder wire(std::initializer_list<CPoint> centreLine, double width, double bend);
// The pen along a circle from fromDeg to toDeg (0 at three o'clock, clockwise on the screen);
// round ends unless butt.
KMPathBuilder penArc(const CPoint& centre, double radius, double fromDeg, double toDeg, double width,
                     bool butt = false);
// A filled arrow head: its tip, the direction it points (degrees as above), its length and the
// width of its base.
KMPathBuilder arrowHead(const CPoint& tip, double directionDeg, double length, double width);
// A square-ended shaft from `from` with a filled head ending at tip.
KMPathBuilder arrow(const CPoint& from, const CPoint& tip, double shaft, double headLength, double headWidth);
// A polygon wound clockwise (solid) or anticlockwise (a hole in a solid), whichever way its
// points are listed.
KMPathBuilder solid(std::span<const CPoint> points);
KMPathBuilder solid(std::initializer_list<CPoint> points);
KMPathBuilder hole(std::initializer_list<CPoint> points);
// Maps a group of outlines together so that their common box becomes box exactly.
void fitGroup(std::span<KMPathBuilder> group, const CRect& box);
