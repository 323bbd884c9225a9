/*
 * Builds line-art strokes as filled outlines from plain geometry. turning decides the winding that
 * solid and hole hand to polygon, and rightOf gives the unit normals that offsetLine and wire step
 * along. penLine lays a thick segment between each pair of neighbouring points and a pen-sized
 * circle on every point. wire either joins two offset lines or runs its edges along arcs about
 * computed bend centres. arrow, arrowHead and penArc place their points with onCircle, and
 * fitGroup rescales finished outlines into a box.
 */
#include "artwork/drawings/PenStrokes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Twice the signed area; positive when the points run clockwise on the screen (y downwards).
double turning(std::span<const CPoint> points)
{
    double sum = 0;
    // The shoelace sum. Taking (0,0),(1,0),(1,1),(0,1) gives 0+1+1+0 = 2, which is positive:
    // right, down, left is clockwise when y grows downwards. An empty span skips the loop and
    // returns 0.
    for (size_t i = 0; i < points.size(); ++i) {
        const CPoint& a = points[i];
        const CPoint& b = points[(i + 1) % points.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

// The unit normal of the way from a to b, to its right on the screen.
CPoint rightOf(const CPoint& a, const CPoint& b)
{
    // The floor of 1e-9 keeps a zero-length step from dividing by zero; such a step yields the
    // normal (0,0). From (0,0) to (1,0) this returns (0,1), which is downwards on the screen and
    // so right of an eastward heading.
    const double length = std::max(std::hypot(b.x - a.x, b.y - a.y), 1e-9);
    return {-(b.y - a.y) / length, (b.x - a.x) / length};
}

}  // namespace

CPoint onCircle(const CPoint& centre, double radius, double degrees)
{
    // Because y grows downwards, increasing angles turn clockwise on the screen.
    const double rad = degrees * M_PI / 180.0;
    return {centre.x + radius * std::cos(rad), centre.y + radius * std::sin(rad)};
}

KMPathBuilder solid(std::span<const CPoint> points)
{
    // A polygon with zero area counts as clockwise here but as anticlockwise in hole.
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

KMPathBuilder penLine(std::span<const CPoint> points, double width)
{
    KMPathBuilder out;
    // Writing i + 1 < size avoids an underflow on an empty span. One point draws only its dot, and
    // no points draw nothing.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        out.append(KMPathBuilder().thickLine(points[i], points[i + 1], width));
    }
    for (const CPoint& p : points) {
        out.append(KMPathBuilder().circle(p, width / 2));
    }
    return out;
}

KMPathBuilder penLine(std::initializer_list<CPoint> points, double width)
{
    return penLine(std::span<const CPoint>(points.begin(), points.size()), width);
}

std::vector<CPoint> offsetLine(std::span<const CPoint> points, double distance)
{
    const size_t n = points.size();
    std::vector<CPoint> out;
    if (n < 2) {
        return out;
    }
    for (size_t i = 0; i < n; ++i) {
        // At the first point the incoming normal reuses the first segment; at the last, the
        // outgoing normal on the next line reuses the last segment.
        const CPoint in = rightOf(points[i > 0 ? i - 1 : 0], points[i > 0 ? i : 1]);
        const CPoint on = rightOf(points[i + 1 < n ? i : n - 2], points[i + 1 < n ? i + 1 : n - 1]);
        // Dividing by 1 + cos of the turn makes the corner a mitre. On a straight run scale is
        // d/2, so the point moves d along the normal. At a right angle scale is d, so it moves
        // d√2, out to the corner of the two offset edges.
        const double scale = distance / (1 + in.x * on.x + in.y * on.y);
        out.emplace_back(points[i].x + (in.x + on.x) * scale, points[i].y + (in.y + on.y) * scale);
    }
    return out;
}

KMPathBuilder wire(std::span<const CPoint> centreLine, double width, double bend)
{
    const size_t n = centreLine.size();
    if (n < 2) {
        return {};
    }
    if (bend <= 0) {
        // This is the right edge followed by the left edge reversed, closed into one polygon;
        // solid then sets its winding.
        std::vector<CPoint> outline = offsetLine(centreLine, width / 2);
        const std::vector<CPoint> other = offsetLine(centreLine, -width / 2);
        outline.insert(outline.end(), other.rbegin(), other.rend());
        return solid(outline);
    }
    // Each bend as the arc of a circle tangent to both runs, shortened where a run is too short.
    struct Bend
    {
        CPoint centre;
        double radius = 0;
        double from = 0;  // degrees, the way the pen turns
        double to = 0;
        double side = 0;  // +1 where the way turns right on the screen, -1 left
    };
    std::vector<Bend> bends;
    for (size_t i = 1; i + 1 < n; ++i) {
        const CPoint& a = centreLine[i - 1];
        const CPoint& p = centreLine[i];
        const CPoint& b = centreLine[i + 1];
        const double headingIn = std::atan2(p.y - a.y, p.x - a.x);
        const double headingOut = std::atan2(b.y - p.y, b.x - p.x);
        // remainder folds the turn into [-π, π]; a positive turn goes right on the screen.
        const double turn = std::remainder(headingOut - headingIn, 2 * M_PI);
        // A run between two bends gives each of them half its length, while the first and last
        // runs belong to one bend only.
        const double reach = std::min(std::hypot(p.x - a.x, p.y - a.y) / (i == 1 ? 1 : 2),
                                      std::hypot(b.x - p.x, b.y - p.y) / (i + 2 == n ? 1 : 2));
        // Capping at reach / tan(|turn|/2) keeps the tangent point inside the run. The floor of
        // width/2 keeps the inner edge's radius from going below zero. For a 90° turn with reach
        // 10 and bend 15, the radius is 10.
        const double radius =
            std::max(width / 2, std::min(bend, reach / std::max(std::tan(std::abs(turn) / 2), 1e-9)));
        const double side = turn >= 0 ? 1.0 : -1.0;
        const CPoint normal = rightOf(a, p);
        // The tangent point lies back along the incoming heading, radius·tan(|turn|/2) before the
        // corner.
        const CPoint tangent = onCircle(p, -radius * std::tan(std::abs(turn) / 2), headingIn * 180 / M_PI);
        // The centre lies one radius from the tangent point, on the side the way turns.
        const CPoint centre(tangent.x + normal.x * radius * side, tangent.y + normal.y * radius * side);
        const double from = std::atan2(tangent.y - centre.y, tangent.x - centre.x) * 180 / M_PI;
        bends.push_back({centre, radius, from, from + turn * 180 / M_PI, side});
    }
    // Out along the left edge and back along the right, so that the outline runs clockwise; both
    // edges of a bend follow circles about its centre.
    const double half = width / 2;
    const auto across = [&](size_t from, size_t to, size_t at, double offset) {
        const CPoint normal = rightOf(centreLine[from], centreLine[to]);
        return CPoint(centreLine[at].x + normal.x * offset, centreLine[at].y + normal.y * offset);
    };
    KMPathBuilder out;
    out.moveTo(across(0, 1, 0, -half));
    for (const Bend& b : bends) {
        // On a right turn the centre is on the right, so the left edge is the outer one and uses
        // radius + half.
        const double radius = b.radius + half * b.side;
        out.arc(b.centre, radius, radius, b.from, b.to);
    }
    out.lineTo(across(n - 2, n - 1, n - 1, -half));
    // This step across the end makes the square cap.
    out.lineTo(across(n - 2, n - 1, n - 1, half));
    for (auto b = bends.rbegin(); b != bends.rend(); ++b) {
        const double radius = b->radius - half * b->side;
        // The right edge is walked back through the bends in reverse order, each arc going from to
        // back to from.
        out.arc(b->centre, radius, radius, b->to, b->from);
    }
    out.lineTo(across(0, 1, 0, half));
    return out.close();
}

KMPathBuilder wire(std::initializer_list<CPoint> centreLine, double width, double bend)
{
    return wire(std::span<const CPoint>(centreLine.begin(), centreLine.size()), width, bend);
}

KMPathBuilder penArc(const CPoint& centre, double radius, double fromDeg, double toDeg, double width,
                     bool butt)
{
    // Ordering the angles makes the outer arc sweep upwards and the inner arc return, closing a
    // band.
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
    // The base sits length back from the tip along the direction, and its corners sit width/2 to
    // either side.
    const CPoint base = onCircle(tip, -length, directionDeg);
    const CPoint left = onCircle(base, width / 2, directionDeg - 90);
    const CPoint right = onCircle(base, width / 2, directionDeg + 90);
    return solid({tip, right, left});
}

KMPathBuilder arrow(const CPoint& from, const CPoint& tip, double shaft, double headLength, double headWidth)
{
    const double direction = std::atan2(tip.y - from.y, tip.x - from.x) * 180.0 / M_PI;
    // The shaft stops 0.9 of the head length behind the tip, so it ends under the head and no gap
    // shows.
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
    // A group with zero width or height, such as one flat line, is left unchanged so that the
    // scales below never divide by zero.
    if (from.getWidth() <= 0 || from.getHeight() <= 0) {
        return;
    }
    const double sx = box.getWidth() / from.getWidth();
    const double sy = box.getHeight() / from.getHeight();
    // This maps from onto box, with x and y scaled separately. Mapping 0..10 onto 20..40 gives sx
    // = 2, so 0 goes to 20 and 10 goes to 40.
    const CGraphicsTransform fit(sx, 0, 0, sy, box.left - from.left * sx, box.top - from.top * sy);
    for (KMPathBuilder& path : group) {
        path = path.transformed(fit);
    }
}
