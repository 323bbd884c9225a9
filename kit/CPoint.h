/*
 * A pair of coordinates used both as a position and, in CRect's corner-and-size constructor, as a
 * width and height. The compound operators go through offset() and return the point itself, so
 * calls chain.
 */
#pragma once
// A point in some view's coordinate system; compared exactly.

#include "kit/KitTypes.h"

struct CPoint
{
    CCoord x = 0;
    CCoord y = 0;

    constexpr CPoint() = default;
    constexpr CPoint(CCoord px, CCoord py) : x(px), y(py) {}

    constexpr CPoint& offset(CCoord dx, CCoord dy)
    {
        x += dx;
        y += dy;
        return *this;
    }
    constexpr CPoint& offset(const CPoint& by) { return offset(by.x, by.y); }

    constexpr CPoint operator+(const CPoint& o) const { return {x + o.x, y + o.y}; }
    constexpr CPoint operator-(const CPoint& o) const { return {x - o.x, y - o.y}; }
    constexpr CPoint operator-() const { return {-x, -y}; }
    constexpr CPoint& operator+=(const CPoint& o) { return offset(o.x, o.y); }
    // Offsets by the negated coordinates: (3,5) -= (1,2) gives (2,3).
    constexpr CPoint& operator-=(const CPoint& o) { return offset(-o.x, -o.y); }
    constexpr bool operator==(const CPoint&) const = default;
};
