#pragma once
// Helpers for tests that check drawing by its pixels.

#include "kit/CBitmap.h"
#include "kit/CColor.h"
#include "kit/CRect.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace qxtest {

// Owns one reference of a kit object.
struct Forget
{
    void operator()(CBaseObject* object) const
    {
        if (object)
            object->forget();
    }
};
template <class T> using Owned = std::unique_ptr<T, Forget>;

inline bool colorNear(const CColor& a, const CColor& b, int tolerance)
{
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance && std::abs(a.alpha - b.alpha) <= tolerance;
}

// The smallest pixel rectangle (right and bottom exclusive) holding every pixel for which
// `isInk` holds; an empty rectangle when there is none.
inline CRect inkBox(const CBitmap& bitmap, const std::function<bool(const CColor&)>& isInk)
{
    const auto w = static_cast<int32>(bitmap.getWidth() * bitmap.getScaleFactor());
    const auto h = static_cast<int32>(bitmap.getHeight() * bitmap.getScaleFactor());
    bool any = false;
    CRect box;
    for (int32 y = 0; y < h; ++y) {
        for (int32 x = 0; x < w; ++x) {
            if (!isInk(bitmap.getPixel(x, y)))
                continue;
            const CRect pixel(x, y, x + 1, y + 1);
            box = any ? box.unite(pixel) : pixel;
            any = true;
        }
    }
    return box;
}

// Pixels that differ from `background` by more than `tolerance` in any channel.
inline CRect inkBox(const CBitmap& bitmap, const CColor& background = kWhiteCColor, int tolerance = 0)
{
    return inkBox(bitmap, [&](const CColor& c) { return !colorNear(c, background, tolerance); });
}

// Like inkBox, inside `area` (whole pixels of the bitmap), the columns from `leftOut` on, `width` of
// them, left out.
inline CRect inkBoxIn(const CBitmap& bitmap, const CRect& area,
                      const std::function<bool(const CColor&)>& isInk, int32 leftOut = -1, int32 width = 0)
{
    bool any = false;
    CRect box;
    for (auto y = static_cast<int32>(area.top); y < static_cast<int32>(area.bottom); ++y) {
        for (auto x = static_cast<int32>(area.left); x < static_cast<int32>(area.right); ++x) {
            if ((x >= leftOut && x < leftOut + width) || !isInk(bitmap.getPixel(x, y)))
                continue;
            const CRect pixel(x, y, x + 1, y + 1);
            box = any ? box.unite(pixel) : pixel;
            any = true;
        }
    }
    return box;
}

// The column of `area` (whole pixels of the bitmap) holding the most ink, the leftmost of equals;
// -1 when there is no ink.
inline int32 inkiestColumn(const CBitmap& bitmap, const CRect& area,
                           const std::function<bool(const CColor&)>& isInk)
{
    int32 inkiest = -1;
    int most = 0;
    for (auto x = static_cast<int32>(area.left); x < static_cast<int32>(area.right); ++x) {
        int ink = 0;
        for (auto y = static_cast<int32>(area.top); y < static_cast<int32>(area.bottom); ++y)
            ink += isInk(bitmap.getPixel(x, y)) ? 1 : 0;
        if (ink > most) {
            most = ink;
            inkiest = x;
        }
    }
    return inkiest;
}

// The pixels of `area` (in the bitmap's units), row by row.
inline std::vector<CColor> pixelsIn(const CBitmap& bitmap, const CRect& area)
{
    const double s = bitmap.getScaleFactor();
    std::vector<CColor> pixels;
    for (auto y = static_cast<int32>(area.top * s); y < static_cast<int32>(area.bottom * s); ++y)
        for (auto x = static_cast<int32>(area.left * s); x < static_cast<int32>(area.right * s); ++x)
            pixels.push_back(bitmap.getPixel(x, y));
    return pixels;
}

// The largest difference of any channel of any pixel; 255 for lists of different lengths.
inline int largestDifference(const std::vector<CColor>& a, const std::vector<CColor>& b)
{
    int largest = a.size() == b.size() ? 0 : 255;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        largest = std::max({largest, std::abs(a[i].red - b[i].red), std::abs(a[i].green - b[i].green),
                            std::abs(a[i].blue - b[i].blue), std::abs(a[i].alpha - b[i].alpha)});
    return largest;
}

}  // namespace qxtest

inline std::ostream& operator<<(std::ostream& out, const CColor& c)
{
    return out << "rgba(" << int(c.red) << "," << int(c.green) << "," << int(c.blue) << "," << int(c.alpha)
               << ")";
}

inline std::ostream& operator<<(std::ostream& out, const CRect& r)
{
    return out << "[" << r.left << "," << r.top << " " << r.right << "," << r.bottom << "]";
}
