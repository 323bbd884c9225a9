#pragma once
// Helpers for tests that check drawing by its pixels.

#include "kit/CBitmap.h"
#include "kit/CColor.h"
#include "kit/CRect.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>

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
