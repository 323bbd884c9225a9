// The closed shapes and curves of KMPathBuilder, all built from its moves, lines and cubics.

#include "artwork/KMPathBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Control-arm length of a cubic that follows a quarter of a circle of radius 1.
constexpr double kKappa = 0.5522847498307936;

// With y growing downwards, growing rad turns clockwise on the screen; rad 0 is the point at
// centre.x + rx.
CPoint onEllipse(const CPoint& centre, double rx, double ry, double rad)
{
    return {centre.x + rx * std::cos(rad), centre.y + ry * std::sin(rad)};
}

}  // namespace

KMPathBuilder& KMPathBuilder::rect(const CRect& r, bool clockwise)
{
    // Top-left, top-right, bottom-right, bottom-left runs clockwise on the screen with y
    // downwards, and polygon() reverses it when asked.
    const CPoint corners[] = {r.getTopLeft(), r.getTopRight(), r.getBottomRight(), r.getBottomLeft()};
    return polygon(corners, clockwise);
}

KMPathBuilder& KMPathBuilder::roundRect(const CRect& r, double radius, bool clockwise)
{
    // A 10 by 4 rectangle with radius 5 gets rr 2, so its left and right edges shrink to
    // zero-length lines between the corner curves. A radius of 0 or less falls back to rect().
    const double rr = std::clamp(radius, 0.0, std::min(r.getWidth(), r.getHeight()) / 2);
    if (rr <= 0) {
        return rect(r, clockwise);
    }
    const double arm = rr * kKappa;
    // Closing first makes the rounded rectangle always begin a new subpath.
    close();
    if (clockwise) {
        moveTo({r.left + rr, r.top});
        lineTo({r.right - rr, r.top});
        curveTo({r.right - rr + arm, r.top}, {r.right, r.top + rr - arm}, {r.right, r.top + rr});
        lineTo({r.right, r.bottom - rr});
        curveTo({r.right, r.bottom - rr + arm}, {r.right - rr + arm, r.bottom}, {r.right - rr, r.bottom});
        lineTo({r.left + rr, r.bottom});
        curveTo({r.left + rr - arm, r.bottom}, {r.left, r.bottom - rr + arm}, {r.left, r.bottom - rr});
        lineTo({r.left, r.top + rr});
        curveTo({r.left, r.top + rr - arm}, {r.left + rr - arm, r.top}, {r.left + rr, r.top});
        return close();
    }
    // The anticlockwise outline starts at the same point on the top edge but runs left, down,
    // right and up.
    moveTo({r.left + rr, r.top});
    curveTo({r.left + rr - arm, r.top}, {r.left, r.top + rr - arm}, {r.left, r.top + rr});
    lineTo({r.left, r.bottom - rr});
    curveTo({r.left, r.bottom - rr + arm}, {r.left + rr - arm, r.bottom}, {r.left + rr, r.bottom});
    lineTo({r.right - rr, r.bottom});
    curveTo({r.right - rr + arm, r.bottom}, {r.right, r.bottom - rr + arm}, {r.right, r.bottom - rr});
    lineTo({r.right, r.top + rr});
    curveTo({r.right, r.top + rr - arm}, {r.right - rr + arm, r.top}, {r.right - rr, r.top});
    return close();
}

KMPathBuilder& KMPathBuilder::ellipse(const CPoint& centre, double rx, double ry, bool clockwise)
{
    // The whole ellipse is four quarter-turn cubics from three o'clock, and swapping 0 and 360
    // runs it anticlockwise. close() ends the subpath so the next shape starts apart.
    close();
    moveTo({centre.x + rx, centre.y});
    if (clockwise) {
        arc(centre, rx, ry, 0, 360);
    } else {
        arc(centre, rx, ry, 360, 0);
    }
    return close();
}

KMPathBuilder& KMPathBuilder::ring(const CPoint& centre, double outer, double inner)
{
    // Under the non-zero rule the anticlockwise inner circle cancels the outer one, leaving a hole
    // where inner is smaller than outer.
    circle(centre, outer, true);
    return circle(centre, inner, false);
}

KMPathBuilder& KMPathBuilder::polygon(std::span<const CPoint> points, bool clockwise)
{
    if (points.empty()) {
        return *this;
    }
    close();
    if (clockwise) {
        moveTo(points.front());
        for (size_t i = 1; i < points.size(); ++i) {
            lineTo(points[i]);
        }
    } else {
        moveTo(points.back());
        // With three points this moves to points[2], then lines to points[1] and points[0]. i-- >
        // 0 tests before decrementing, so index 0 is still reached.
        for (size_t i = points.size() - 1; i-- > 0;) {
            lineTo(points[i]);
        }
    }
    return close();
}

KMPathBuilder& KMPathBuilder::roundedPolygon(std::span<const CPoint> points, double radius)
{
    const size_t n = points.size();
    if (n < 3 || radius <= 0) {
        // Fewer than three points, or no positive radius, gives a plain clockwise polygon.
        return polygon(points);
    }
    const auto toward = [](const CPoint& from, const CPoint& to, double distance) {
        const double length = std::hypot(to.x - from.x, to.y - from.y);
        // The cut point is capped at half the edge, so the curves of neighbouring corners never
        // overlap; on an edge 4 long, a radius of 3 cuts 2 from each end. A zero-length edge
        // leaves the corner itself.
        const double t = length > 0 ? std::min(distance / length, 0.5) : 0;
        return CPoint(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
    };
    close();
    for (size_t i = 0; i < n; ++i) {
        const CPoint& corner = points[i];
        // Each corner becomes a curve from a point on the edge from the previous corner to a point
        // on the edge to the next, with controls kKappa of the way toward the corner. The winding
        // follows the order of points, and close() draws the last edge back to the first cut
        // point.
        const CPoint in = toward(corner, points[(i + n - 1) % n], radius);
        const CPoint out = toward(corner, points[(i + 1) % n], radius);
        if (i == 0) {
            moveTo(in);
        } else {
            lineTo(in);
        }
        const CPoint c1(in.x + (corner.x - in.x) * kKappa, in.y + (corner.y - in.y) * kKappa);
        const CPoint c2(out.x + (corner.x - out.x) * kKappa, out.y + (corner.y - out.y) * kKappa);
        curveTo(c1, c2, out);
    }
    return close();
}

KMPathBuilder& KMPathBuilder::thickLine(const CPoint& a, const CPoint& b, double width)
{
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    // A zero-length line adds nothing, which also avoids dividing by zero below.
    if (length <= 0) {
        return *this;
    }
    // Half the width across the line, turned so the outline runs clockwise on the screen.
    const CPoint across(-(b.y - a.y) / length * width / 2, (b.x - a.x) / length * width / 2);
    return polygon({a - across, b - across, b + across, a + across});
}

KMPathBuilder& KMPathBuilder::arc(const CPoint& centre, double rx, double ry, double startDeg, double endDeg)
{
    const double start = startDeg * M_PI / 180.0;
    const double sweep = (endDeg - startDeg) * M_PI / 180.0;
    // C's 40 to 320 degrees sweeps 280, giving 4 pieces of 70 each. The 1e-9 keeps an exact 90 or
    // 360 degree sweep from gaining a piece through rounding. A negative sweep gives a negative
    // delta and arm, so the controls point the other way.
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / (M_PI / 2) - 1e-9)));
    const double delta = sweep / pieces;
    // Arm length of a cubic following delta radians of a unit circle.
    const double arm = 4.0 / 3.0 * std::tan(delta / 4);
    const CPoint first = onEllipse(centre, rx, ry, start);
    // With no subpath open the arc starts one. Otherwise a straight line joins the current point
    // to the arc's start when they differ, which is how the lettering gets the square ends of its
    // arc strokes.
    if (!open_) {
        moveTo(first);
    } else if (current_ != first) {
        lineTo(first);
    }
    for (int i = 0; i < pieces; ++i) {
        const double a0 = start + delta * i;
        const double a1 = a0 + delta;
        const CPoint p0 = onEllipse(centre, rx, ry, a0);
        const CPoint p1 = onEllipse(centre, rx, ry, a1);
        // Each control lies along the tangent (−rx sin a, ry cos a), arm times it away from its
        // end point; for a 90 degree piece arm equals kKappa.
        const CPoint c1(p0.x - arm * rx * std::sin(a0), p0.y + arm * ry * std::cos(a0));
        const CPoint c2(p1.x + arm * rx * std::sin(a1), p1.y - arm * ry * std::cos(a1));
        curveTo(c1, c2, p1);
    }
    return *this;
}

KMPathBuilder& KMPathBuilder::smoothThrough(std::span<const CPoint> points, bool closed, double tension)
{
    const size_t n = points.size();
    if (n < 2) {
        return *this;
    }
    const auto at = [&](std::ptrdiff_t i) {
        if (closed) {
            // Closed curves wrap indices, so with n 4, −1 becomes 3 and 5 becomes 1. Open curves
            // clamp, so the first and last spans use an end point as their own outer neighbour.
            return points[static_cast<size_t>((i % static_cast<std::ptrdiff_t>(n) + n) % n)];
        }
        return points[static_cast<size_t>(
            std::clamp<std::ptrdiff_t>(i, 0, static_cast<std::ptrdiff_t>(n) - 1))];
    };
    close();
    moveTo(points.front());
    // An open curve has n − 1 spans and stays open. A closed one adds the span from the last point
    // back to the first and is closed.
    const size_t spans = closed ? n : n - 1;
    // With tension 1 each control sits a sixth of its neighbours' difference away from its point,
    // the usual Catmull-Rom to cubic conversion. Tension 0 puts the controls on the points and
    // gives straight lines.
    const double k = tension / 6.0;
    for (size_t i = 0; i < spans; ++i) {
        const auto j = static_cast<std::ptrdiff_t>(i);
        const CPoint p0 = at(j - 1);
        const CPoint p1 = at(j);
        const CPoint p2 = at(j + 1);
        const CPoint p3 = at(j + 2);
        const CPoint c1(p1.x + (p2.x - p0.x) * k, p1.y + (p2.y - p0.y) * k);
        const CPoint c2(p2.x - (p3.x - p1.x) * k, p2.y - (p3.y - p1.y) * k);
        curveTo(c1, c2, p2);
    }
    if (closed) {
        close();
    }
    return *this;
}
