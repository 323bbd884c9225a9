/*
 * Keeps gradient stops sorted by offset as either constructor or a caller adds them, and drops the
 * back end's cache on each change.
 */
#include "kit/CGradient.h"

#include <algorithm>
#include <cmath>

CGradient::CGradient(const ColorStopList& stops)
{
    for (const ColorStop& stop : stops)
        addColorStop(stop);
}

CGradient::CGradient(double color1Start, double color2Start, const CColor& color1, const CColor& color2)
{
    addColorStop(color1Start, color1);
    addColorStop(color2Start, color2);
}

void CGradient::addColorStop(double offset, const CColor& color)
{
    offset = std::isnan(offset) ? 0.0 : std::clamp(offset, 0.0, 1.0);
    // upper_bound puts the new stop after any stop with an equal offset, so stops at the same
    // offset keep the order they were added in.
    const auto after = std::upper_bound(stops_.begin(), stops_.end(), offset,
                                        [](double o, const ColorStop& stop) { return o < stop.offset; });
    stops_.insert(after, ColorStop{offset, color});
    cache_.reset();
}
