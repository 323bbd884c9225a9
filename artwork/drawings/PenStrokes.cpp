#include "artwork/drawings/PenStrokes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Twice the signed area; positive when the points run clockwise on the screen (y downwards).
double turning(std::span<const CPoint> points)
{
    double sum = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const CPoint& a = points[i];
        const CPoint& b = points[(i + 1) % points.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

}  // namespace

CPoint onCircle(const CPoint& centre, double radius, double degrees)
{
    const double rad = degrees * M_PI / 180.0;
    return {centre.x + radius * std::cos(rad), centre.y + radius * std::sin(rad)};
}

KMPathBuilder solid(std::span<const CPoint> points)
{
    return KMPathBuilder().polygon(points, turning(points) >= 0);
}

KMPathBuilder solid(std::initializer_list<CPoint> points)
{
    return solid(std::span<const CPoint>(points.begin(), points.size()));
}

KMPathBuilder hole(std::initializer_list<CPoint> points)
{
    const std::span<const CPoint> way(points.begin(), points.size());
    return KMPathBuilder().polygon(way, turning(way) < 0);
}

KMPathBuilder penLine(std::initializer_list<CPoint> points, double width)
{
    KMPathBuilder out;
    const std::vector<CPoint> way(points);
    for (size_t i = 0; i + 1 < way.size(); ++i) {
        out.append(KMPathBuilder().thickLine(way[i], way[i + 1], width));
    }
    for (const CPoint& p : way) {
        out.append(KMPathBuilder().circle(p, width / 2));
    }
    return out;
}

KMPathBuilder penArc(const CPoint& centre, double radius, double fromDeg, double toDeg, double width,
                     bool butt)
{
    const double from = std::min(fromDeg, toDeg);
    const double to = std::max(fromDeg, toDeg);
    const double half = width / 2;
    KMPathBuilder out;
    out.append(KMPathBuilder()
                   .arc(centre, radius + half, radius + half, from, to)
                   .arc(centre, radius - half, radius - half, to, from)
                   .close());
    if (!butt) {
        out.append(KMPathBuilder().circle(onCircle(centre, radius, from), half));
        out.append(KMPathBuilder().circle(onCircle(centre, radius, to), half));
    }
    return out;
}

KMPathBuilder arrowHead(const CPoint& tip, double directionDeg, double length, double width)
{
    const CPoint base = onCircle(tip, -length, directionDeg);
    const CPoint left = onCircle(base, width / 2, directionDeg - 90);
    const CPoint right = onCircle(base, width / 2, directionDeg + 90);
    return solid({tip, right, left});
}

KMPathBuilder arrow(const CPoint& from, const CPoint& tip, double shaft, double headLength, double headWidth)
{
    const double direction = std::atan2(tip.y - from.y, tip.x - from.x) * 180.0 / M_PI;
    const CPoint neck = onCircle(tip, -headLength * 0.9, direction);
    KMPathBuilder out;
    out.append(KMPathBuilder().thickLine(from, neck, shaft));
    out.append(arrowHead(tip, direction, headLength, headWidth));
    return out;
}

void fitGroup(std::span<KMPathBuilder> group, const CRect& box)
{
    if (group.empty()) {
        return;
    }
    CRect from = group.front().bounds();
    for (const KMPathBuilder& path : group) {
        const CRect b = path.bounds();
        from = CRect(std::min(from.left, b.left), std::min(from.top, b.top), std::max(from.right, b.right),
                     std::max(from.bottom, b.bottom));
    }
    if (from.getWidth() <= 0 || from.getHeight() <= 0) {
        return;
    }
    const double sx = box.getWidth() / from.getWidth();
    const double sy = box.getHeight() / from.getHeight();
    const CGraphicsTransform fit(sx, 0, 0, sy, box.left - from.left * sx, box.top - from.top * sy);
    for (KMPathBuilder& path : group) {
        path = path.transformed(fit);
    }
}
