#pragma once
// A source of pedal drawings that draws nothing and records each request: which drawing, into
// which rectangle, from which source bounds, turned by which angle about which pivot, or which
// layer was drawn again. Each drawing has bounds of its own, so that unions show; a drawing
// "occupies" its whole destination. Drawings can be marked not built.

#include "tests/support/PixelProbe.h"
#include "views/PedalArtwork.h"

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace qxtest {

struct DrawnPart
{
    PedalPart part;
    CRect dest;
    CRect src;
    float angle = 0;
    CPoint pivot;
    // The layer drawn again; empty for a whole drawing.
    std::string layer;
    bool operator==(const DrawnPart&) const = default;
};

inline DrawnPart drawnPart(PedalPart part, CRect dest, CRect src, float angle = 0, CPoint pivot = CPoint())
{
    return {part, dest, src, angle, pivot, {}};
}

inline DrawnPart drawnLayer(PedalPart part, CRect dest, const char* layer)
{
    return {part, dest, CRect(), 0, CPoint(), layer};
}

inline std::ostream& operator<<(std::ostream& out, const DrawnPart& d)
{
    return out << "part " << static_cast<int>(d.part) << " dest " << d.dest << " src " << d.src << " angle "
               << d.angle << " pivot (" << d.pivot.x << ", " << d.pivot.y << ") " << d.layer;
}

class RecordingPedalArtwork : public PedalArtwork
{
public:
    // Every drawing's bounds: a 100 × 50 box moved right by 10 × its number, so no two agree.
    static CRect boundsOf(PedalPart part)
    {
        const double shift = 10.0 * static_cast<int>(part);
        return CRect(shift, 0, shift + 100, 50);
    }

    CRect draw(PedalPart part, CDrawContext*, const CRect& dest, const CRect& src, float angle,
               CPoint pivot) override
    {
        drawn.push_back({part, dest, src, angle, pivot, {}});
        return isBuilt(part) ? dest : CRect();
    }
    CRect getBounds(PedalPart part, CDrawContext*) override { return boundsOf(part); }
    void drawLayer(PedalPart part, CDrawContext*, const CRect& dest, const char* layer) override
    {
        drawn.push_back({part, dest, CRect(), 0, CPoint(), layer});
    }
    bool isBuilt(PedalPart part) override { return !notBuilt.contains(part); }

    std::vector<PedalPart> parts() const
    {
        std::vector<PedalPart> list;
        for (const DrawnPart& d : drawn)
            list.push_back(d.part);
        return list;
    }

    std::vector<DrawnPart> drawn;
    std::set<PedalPart> notBuilt;
};

}  // namespace qxtest
