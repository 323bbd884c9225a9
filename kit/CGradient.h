#pragma once
// Colour stops along a gradient's line (linear) or radius (radial), kept in offset order.
//
// Offsets lie in [0, 1]; stops may cover a sub-range, and the colour of the first stop fills
// everything before it and the last stop's everything after it (also beyond the gradient's
// ends). Stops at equal offsets keep the order they were added in, which gives a hard edge.
// The drawing back end keeps what it builds from a gradient in a cache that the gradient owns;
// changing the stops drops it.

#include "kit/CBaseObject.h"
#include "kit/CColor.h"

#include <memory>
#include <vector>

class CGradient : public CBaseObject
{
public:
    struct ColorStop
    {
        double offset = 0;
        CColor color;
        bool operator==(const ColorStop&) const = default;
    };
    using ColorStopList = std::vector<ColorStop>;

    // What a back end keeps per gradient; destroyed with the gradient or when its stops change.
    class PlatformCache
    {
    public:
        virtual ~PlatformCache() = default;
    };

    CGradient() = default;
    explicit CGradient(const ColorStopList& stops);
    // Two stops: color1 at color1Start, color2 at color2Start.
    CGradient(double color1Start, double color2Start, const CColor& color1, const CColor& color2);

    static CGradient* create(const ColorStopList& stops) { return new CGradient(stops); }
    static CGradient* create(double color1Start, double color2Start, const CColor& color1,
                             const CColor& color2)
    {
        return new CGradient(color1Start, color2Start, color1, color2);
    }

    // Offsets outside [0, 1] are clamped; a NaN offset counts as 0.
    void addColorStop(double offset, const CColor& color);
    void addColorStop(const ColorStop& stop) { addColorStop(stop.offset, stop.color); }
    const ColorStopList& getColorStops() const { return stops_; }

    PlatformCache* getPlatformCache() const { return cache_.get(); }
    void setPlatformCache(std::unique_ptr<PlatformCache> cache) const { cache_ = std::move(cache); }

private:
    ColorStopList stops_;
    mutable std::unique_ptr<PlatformCache> cache_;
};
