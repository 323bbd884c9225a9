/*
 * Builds layers out of colour runs and a few round shapes for the four-input pictures. stripes,
 * insets and discs each add count layers whose colour steps evenly from one point of a
 * ColourFamily to another, with share giving the first layer 0 and the last 1; padTo lets a
 * Shading fill layers up to a fixed index. disc, trace, hexagon, lowerSegment and crescent return
 * single outlines for the caller to add.
 */
#include "artwork/drawings/FourInputParts.h"

#include <algorithm>
#include <cmath>

namespace {

// For 5 layers this gives 0, 0.25, 0.5, 0.75 and 1; a single layer takes the `from` end.
double share(size_t i, size_t count)
{
    return count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0.0;
}

double lerp(double a, double b, double t)
{
    return a + (b - a) * t;
}

}  // namespace

void padTo(KMArtwork& art, size_t index, const Shading& shading)
{
    // Adds nothing when art already holds index layers or more.
    if (art.size() < index) {
        shading(art, index - art.size());
    }
}

void stripes(KMArtwork& art, size_t count, const CRect& area, const ColourFamily& family, double from,
             double to)
{
    // The max keeps a count of 0 from dividing by zero; the loop then adds nothing.
    const double height = area.getHeight() / static_cast<double>(std::max<size_t>(count, 1));
    for (size_t i = 0; i < count; ++i) {
        const double top = area.top + height * static_cast<double>(i);
        art.add(family.at(lerp(from, to, share(i, count))),
                KMPathBuilder().rect({area.left, top, area.right, top + height}));
    }
}

void insets(KMArtwork& art, size_t count, const CRect& outer, double radius, double step,
            const ColourFamily& family, double from, double to)
{
    for (size_t i = 0; i < count; ++i) {
        const double in = step * static_cast<double>(i);
        CRect r = outer;
        r.inset(in, in);
        // An inset larger than half the rectangle leaves it empty, so the layer becomes a 1 by 1
        // square at the centre.
        if (r.isEmpty()) {
            r = CRect(r.getCenter().x - 0.5, r.getCenter().y - 0.5, r.getCenter().x + 0.5,
                      r.getCenter().y + 0.5);
        }
        art.add(family.at(lerp(from, to, share(i, count))),
                KMPathBuilder().roundRect(r, std::max(0.0, radius - in)));
    }
}

void discs(KMArtwork& art, size_t count, const CPoint& centre, double r0, double r1,
           const ColourFamily& family, double from, double to)
{
    for (size_t i = 0; i < count; ++i) {
        const double t = share(i, count);
        art.add(family.at(lerp(from, to, t)), disc(centre, lerp(r0, r1, t)));
    }
}

KMPathBuilder disc(const CPoint& centre, double r)
{
    return KMPathBuilder().circle(centre, r);
}

KMPathBuilder trace(const CPoint& a, const CPoint& b)
{
    // The path goes to b and back along the same line, so it holds no area.
    return KMPathBuilder().moveTo(a).lineTo(b).lineTo(a).close();
}

KMPathBuilder hexagon(const CPoint& centre, double corner)
{
    std::vector<CPoint> points;
    for (int i = 0; i < 6; ++i) {
        // Starting at -90 degrees puts the first corner straight up, since y grows downwards.
        const double angle = (-90.0 + 60.0 * i) * M_PI / 180.0;
        points.emplace_back(centre.x + corner * std::cos(angle), centre.y + corner * std::sin(angle));
    }
    return KMPathBuilder().polygon(points);
}

KMPathBuilder lowerSegment(const CPoint& centre, double r, double depth)
{
    // The chord's ends, at the height that leaves `depth` of the diameter below it.
    const double y = r - 2 * r * std::clamp(depth, 0.0, 1.0);
    const double half = std::acos(std::clamp(y / r, -1.0, 1.0)) * 180.0 / M_PI;
    // Angles grow clockwise on the screen from three o'clock; straight down is 90.
    return KMPathBuilder().arc(centre, r, r, 90 - half, 90 + half).close();
}

KMPathBuilder crescent(const CPoint& centre, double r, const CPoint& shift)
{
    // Where the two circles cross, seen from centre: half the distance between them along the shift.
    const double d = std::hypot(shift.x, shift.y);
    // A shift of zero, or one of 2r or more, leaves the circles not crossing, so the whole disc is
    // returned.
    if (d <= 0 || d >= 2 * r) {
        return disc(centre, r);
    }
    const double towards = std::atan2(shift.y, shift.x) * 180.0 / M_PI;
    // For d equal to r this is acos(0.5), 60 degrees either side of the shift's direction.
    const double open = std::acos(d / (2 * r)) * 180.0 / M_PI;
    const CPoint moved(centre.x + shift.x, centre.y + shift.y);
    KMPathBuilder path;
    path.arc(centre, r, r, towards + open, towards + 360 - open);
    // Back along the moved circle, the arc that lies inside the first.
    const double back = towards + 180;
    path.arc(moved, r, r, back + open, back - open);
    return path.close();
}
