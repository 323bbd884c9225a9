/*
 * Holds the CRect edits that are not constexpr; each changes the rectangle in place and returns it
 * so calls chain.
 */
#include "kit/CRect.h"

#include <algorithm>
#include <cmath>

CRect& CRect::normalize()
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    return *this;
}

CRect& CRect::makeIntegral()
{
    left = std::round(left);
    top = std::round(top);
    right = std::round(right);
    bottom = std::round(bottom);
    return *this;
}

CRect& CRect::bound(const CRect& r)
{
    left = std::max(left, r.left);
    top = std::max(top, r.top);
    right = std::min(right, r.right);
    bottom = std::min(bottom, r.bottom);
    // Without overlap the clamped right falls below left, and raising it leaves an empty
    // rectangle: (0,0,10,10) bound by (20,0,30,10) becomes (20,0,20,10).
    right = std::max(left, right);
    bottom = std::max(top, bottom);
    return *this;
}

CRect& CRect::unite(const CRect& r)
{
    if (r.isEmpty())
        return *this;
    if (isEmpty())
        return *this = r;
    left = std::min(left, r.left);
    top = std::min(top, r.top);
    right = std::max(right, r.right);
    bottom = std::max(bottom, r.bottom);
    return *this;
}
