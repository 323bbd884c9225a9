/*
 * Path helpers for the device shading: Loop records an outline and replays it either way round,
 * the ring and band builders pair an outer outline with a reversed inner one, and addInsetStack
 * layers one Outline family from outer to inner.
 */
#include "artwork/drawings/DeviceShading.h"

#include <algorithm>

uint32 ColourRun::at(double t) const
{
    return mixColour(from, to, std::clamp(t, 0.0, 1.0));
}

Loop& Loop::line(const CPoint& end)
{
    pieces_.push_back({false, {}, {}, end});
    return *this;
}

Loop& Loop::curve(const CPoint& control1, const CPoint& control2, const CPoint& end)
{
    pieces_.push_back({true, control1, control2, end});
    return *this;
}

void Loop::addTo(KMPathBuilder& path, bool clockwise) const
{
    // Closes any open figure first, so this loop never joins onto what the path already holds.
    path.close();
    if (clockwise) {
        path.moveTo(start_);
        for (const Piece& piece : pieces_) {
            piece.curved ? path.curveTo(piece.control1, piece.control2, piece.end) : path.lineTo(piece.end);
        }
        path.close();
        return;
    }
    // Backwards: each piece runs from its end to where it began, its controls swapped.
    path.moveTo(pieces_.empty() ? start_ : pieces_.back().end);
    for (size_t i = pieces_.size(); i-- > 0;) {
        const CPoint from = i == 0 ? start_ : pieces_[i - 1].end;
        const Piece& piece = pieces_[i];
        piece.curved ? path.curveTo(piece.control2, piece.control1, from) : path.lineTo(from);
    }
    path.close();
}

KMPathBuilder ellipseRing(const CPoint& centre, double outerX, double outerY, double innerX, double innerY)
{
    KMPathBuilder path;
    path.ellipse(centre, outerX, outerY, true);
    path.ellipse(centre, innerX, innerY, false);
    return path;
}

KMPathBuilder ringSector(const CPoint& centre, double rx, double ry, double inner, double fromDeg,
                         double toDeg)
{
    KMPathBuilder path;
    path.arc(centre, rx, ry, fromDeg, toDeg);
    // The inner arc runs from toDeg back to fromDeg, so with the closing edge the two arcs and
    // their radial joins form one outline.
    path.arc(centre, rx * inner, ry * inner, toDeg, fromDeg);
    return path.close();
}

KMPathBuilder outlineBand(const Outline& shape, double outerInset, double innerInset)
{
    KMPathBuilder path;
    shape(path, outerInset, true);
    shape(path, innerInset, false);
    return path;
}

KMPathBuilder outlineAt(const Outline& shape, double inset)
{
    KMPathBuilder path;
    shape(path, inset, true);
    return path;
}

void addInsetStack(KMArtwork& art, const Outline& shape, double firstInset, double step, int count,
                   const std::function<uint32(double)>& colourAt)
{
    for (int i = 0; i < count; ++i) {
        // t is spread evenly: a count of 5 gives 0, 0.25, 0.5, 0.75 and 1, a count of 1 gives 0
        // alone, and a count of 0 or less adds nothing.
        const double t = count > 1 ? static_cast<double>(i) / (count - 1) : 0.0;
        art.add(colourAt(t), outlineAt(shape, firstInset + step * i));
    }
}
