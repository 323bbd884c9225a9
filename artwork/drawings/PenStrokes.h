#pragma once
// Strokes of a round pen as closed outlines, for the icons drawn as line art. Every outline runs
// clockwise, so strokes that cross join under the non-zero rule.

#include "artwork/KMPathBuilder.h"

#include <initializer_list>
#include <span>

// The point at `degrees` (0 at three o'clock, clockwise on the screen) on a circle.
CPoint onCircle(const CPoint& centre, double radius, double degrees);
// The pen's way through points, with round ends and joins.
KMPathBuilder penLine(std::initializer_list<CPoint> points, double width);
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
