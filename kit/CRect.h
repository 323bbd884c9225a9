#pragma once
// A rectangle by its edges, in some view's coordinate system.
//
// Containment is half-open: a point is inside when left <= x < right and top <= y < bottom, so
// rectangles that share an edge never both contain a point on it. pointInsideInclusive() is the
// closed form for callers that want the edges too. Equality is exact.

#include "kit/CPoint.h"

struct CRect
{
    CCoord left = 0;
    CCoord top = 0;
    CCoord right = 0;
    CCoord bottom = 0;

    constexpr CRect() = default;
    constexpr CRect(CCoord l, CCoord t, CCoord r, CCoord b) : left(l), top(t), right(r), bottom(b) {}
    // From a corner and a size: CRect(origin, CPoint(width, height)).
    constexpr CRect(const CPoint& origin, const CPoint& size)
        : left(origin.x), top(origin.y), right(origin.x + size.x), bottom(origin.y + size.y)
    {}

    constexpr CCoord getWidth() const { return right - left; }
    constexpr CCoord getHeight() const { return bottom - top; }
    // Keeps the left (or top) edge.
    constexpr CRect& setWidth(CCoord w)
    {
        right = left + w;
        return *this;
    }
    constexpr CRect& setHeight(CCoord h)
    {
        bottom = top + h;
        return *this;
    }

    constexpr CPoint getTopLeft() const { return {left, top}; }
    constexpr CPoint getTopRight() const { return {right, top}; }
    constexpr CPoint getBottomLeft() const { return {left, bottom}; }
    constexpr CPoint getBottomRight() const { return {right, bottom}; }
    constexpr CPoint getSize() const { return {getWidth(), getHeight()}; }
    constexpr CPoint getCenter() const { return {left + getWidth() / 2, top + getHeight() / 2}; }

    // True when the rectangle encloses no area (also when inverted).
    constexpr bool isEmpty() const { return right <= left || bottom <= top; }

    constexpr CRect& offset(CCoord dx, CCoord dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
        return *this;
    }
    constexpr CRect& offset(const CPoint& by) { return offset(by.x, by.y); }
    // Moves the top-left corner to p, keeping the size.
    constexpr CRect& moveTo(const CPoint& p) { return offset(p.x - left, p.y - top); }
    constexpr CRect& moveTo(CCoord x, CCoord y) { return moveTo(CPoint(x, y)); }

    // Shrinks by dx on the left and on the right, dy at the top and at the bottom.
    constexpr CRect& inset(CCoord dx, CCoord dy)
    {
        left += dx;
        right -= dx;
        top += dy;
        bottom -= dy;
        return *this;
    }
    // Grows by dx on the left and on the right, dy at the top and at the bottom.
    constexpr CRect& extend(CCoord dx, CCoord dy) { return inset(-dx, -dy); }

    // Swaps edges so that left <= right and top <= bottom.
    CRect& normalize();
    // Rounds each edge to the nearest whole coordinate.
    CRect& makeIntegral();
    // Becomes the intersection with r; without overlap it collapses to an empty rectangle.
    CRect& bound(const CRect& r);
    // Becomes the smallest rectangle holding both; an empty rectangle adds nothing.
    CRect& unite(const CRect& r);

    constexpr bool pointInside(const CPoint& p) const
    {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    constexpr bool pointInsideInclusive(const CPoint& p) const
    {
        return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    }
    // True when the two share some area; touching edges do not overlap.
    constexpr bool rectOverlap(const CRect& r) const
    {
        return left < r.right && r.left < right && top < r.bottom && r.top < bottom;
    }
    // True when r lies wholly within this rectangle.
    constexpr bool rectInside(const CRect& r) const
    {
        return r.left >= left && r.right <= right && r.top >= top && r.bottom <= bottom;
    }

    constexpr bool operator==(const CRect&) const = default;
};
