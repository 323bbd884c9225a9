#pragma once
// The Cairo patterns built from one gradient, kept on the gradient and keyed on every number that
// places them, so a gradient drawn at several places each frame builds each pattern once.

#include "kit/CGradient.h"
#include "kit/CPoint.h"
#include "kit/cairo/CairoHandles.h"

#include <array>

class CairoGradientCache : public CGradient::PlatformCache
{
public:
    // A borrowed pattern, valid until the gradient changes or is destroyed.
    static cairo_pattern_t* linear(const CGradient& gradient, const CPoint& start, const CPoint& end);
    static cairo_pattern_t* radial(const CGradient& gradient, const CPoint& focus, const CPoint& centre,
                                   CCoord radius);

private:
    struct Key
    {
        bool radial = false;
        // Linear: start, end. Radial: focus, centre, radius.
        std::array<double, 5> numbers{};
        bool operator==(const Key&) const = default;
    };
    struct Entry
    {
        Key key;
        qxcairo::PatternPtr pattern;
    };
    static constexpr size_t kEntries = 8;

    static cairo_pattern_t* lookup(const CGradient& gradient, const Key& key);

    std::array<Entry, kEntries> entries_;
    size_t next_ = 0;
};
