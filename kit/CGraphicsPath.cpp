/*
 * Builds a path as a list of elements while tracking the current point and the start of the open
 * subpath. Arcs, ellipses, rectangles, rounded rectangles and copied paths all reduce to
 * beginSubpath, addLine, addBezierCurve and closeSubpath. Each push drops the cached bounding box,
 * which getBoundingBox rebuilds on demand.
 */
#include "kit/CGraphicsPath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

CPoint pointOnEllipse(const CPoint& centre, double rx, double ry, double radians)
{
    // Angle 0 is three o'clock; with y growing downwards, π/2 lands below the centre, so growing
    // angles run clockwise on screen.
    return {centre.x + rx * std::cos(radians), centre.y + ry * std::sin(radians)};
}

// Normalises a sweep into (0, 360] degrees; 0 stays 0.
double normalisedSweep(double sweep)
{
    // Infinite or NaN sweeps draw no arc. fmod keeps the sign, so −90 becomes 270, and whole turns
    // map to 360: 720 gives fmod 0, then 360.
    if (sweep == 0 || !std::isfinite(sweep))
        return 0;
    sweep = std::fmod(sweep, 360.0);
    return sweep <= 0 ? sweep + 360.0 : sweep;
}

}  // namespace

void CGraphicsPath::push(const Element& element)
{
    elements_.push_back(element);
    bounds_.reset();
}

void CGraphicsPath::beginSubpath(const CPoint& start)
{
    push({Element::kBeginSubpath, {start, {}, {}}});
    current_ = start;
    subpathStart_ = start;
}

void CGraphicsPath::addLine(const CPoint& to)
{
    if (!current_) {
        beginSubpath(to);
        return;
    }
    push({Element::kLine, {to, {}, {}}});
    current_ = to;
}

void CGraphicsPath::addBezierCurve(const CPoint& control1, const CPoint& control2, const CPoint& end)
{
    if (!current_)
        beginSubpath(control1);
    push({Element::kBezierCurve, {control1, control2, end}});
    current_ = end;
}

void CGraphicsPath::closeSubpath()
{
    // A current point exists only after a push, so elements_ is not empty when back() is read.
    if (!current_ || elements_.back().type == Element::kCloseSubpath)
        return;
    push({Element::kCloseSubpath, {}});
    current_ = subpathStart_;
}

void CGraphicsPath::addArcSegments(CPoint centre, double rx, double ry, double startRad, double sweepRad)
{
    // One cubic per quarter turn or less: exactly π/2 gives 1, 270° gives 3 and a full turn 4; the
    // 1e-9 stops rounding error in an exact quarter from adding a segment.
    const int segments =
        std::max(1, static_cast<int>(std::ceil(std::abs(sweepRad) / (std::numbers::pi / 2) - 1e-9)));
    const double step = sweepRad / segments;
    // Control distance of a cubic that follows a circular arc of `step` radians.
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    double a = startRad;
    for (int i = 0; i < segments; ++i) {
        const double b = a + step;
        const CPoint p0 = pointOnEllipse(centre, rx, ry, a);
        const CPoint p3 = pointOnEllipse(centre, rx, ry, b);
        // Controls lie along the ellipse tangent (−rx·sin, ry·cos) at each end; a quarter step
        // gives k ≈ 0.552, and a negative step makes k negative, reversing the tangents.
        const CPoint c1(p0.x - k * rx * std::sin(a), p0.y + k * ry * std::cos(a));
        const CPoint c2(p3.x + k * rx * std::sin(b), p3.y - k * ry * std::cos(b));
        addBezierCurve(c1, c2, p3);
        a = b;
    }
}

void CGraphicsPath::addArc(const CRect& bounds, double startDeg, double endDeg, bool clockwise)
{
    const CPoint centre = bounds.getCenter();
    const double rx = bounds.getWidth() / 2;
    const double ry = bounds.getHeight() / 2;
    // Counter-clockwise sweeps come from the reversed difference, negated: 0° to 90°
    // counter-clockwise gives −270, clockwise gives 90.
    const double sweep = clockwise ? normalisedSweep(endDeg - startDeg) : -normalisedSweep(startDeg - endDeg);
    const CPoint start = pointOnEllipse(centre, rx, ry, startDeg * kDegree);
    // Joining with a line keeps the arc in the current subpath instead of starting a new one.
    if (current_)
        addLine(start);
    else
        beginSubpath(start);
    if (sweep != 0)
        addArcSegments(centre, rx, ry, startDeg * kDegree, sweep * kDegree);
}

void CGraphicsPath::addEllipse(const CRect& bounds)
{
    const CPoint centre = bounds.getCenter();
    const double rx = bounds.getWidth() / 2;
    const double ry = bounds.getHeight() / 2;
    beginSubpath(pointOnEllipse(centre, rx, ry, 0));
    addArcSegments(centre, rx, ry, 0, 2 * std::numbers::pi);
    closeSubpath();
}

void CGraphicsPath::addRect(const CRect& rect)
{
    beginSubpath(rect.getTopLeft());
    addLine(rect.getTopRight());
    addLine(rect.getBottomRight());
    addLine(rect.getBottomLeft());
    closeSubpath();
}

void CGraphicsPath::addRoundRect(const CRect& rect, CCoord radius)
{
    // Opposite corners can meet but not overlap; !(radius > 0) also sends a NaN radius to the
    // plain rectangle, since std::min keeps a leading NaN.
    radius = std::min({radius, std::abs(rect.getWidth()) / 2, std::abs(rect.getHeight()) / 2});
    if (!(radius > 0)) {
        addRect(rect);
        return;
    }
    const double quarter = std::numbers::pi / 2;
    beginSubpath({rect.left + radius, rect.top});
    addLine({rect.right - radius, rect.top});
    // Corners run clockwise from twelve o'clock of the top-right corner (−90°), a quarter turn
    // each, and the straight sides join them through addLine.
    addArcSegments({rect.right - radius, rect.top + radius}, radius, radius, -quarter, quarter);
    addLine({rect.right, rect.bottom - radius});
    addArcSegments({rect.right - radius, rect.bottom - radius}, radius, radius, 0, quarter);
    addLine({rect.left + radius, rect.bottom});
    addArcSegments({rect.left + radius, rect.bottom - radius}, radius, radius, quarter, quarter);
    addLine({rect.left, rect.top + radius});
    addArcSegments({rect.left + radius, rect.top + radius}, radius, radius, 2 * quarter, quarter);
    closeSubpath();
}

void CGraphicsPath::addPath(const CGraphicsPath& other, const CGraphicsTransform* transform)
{
    // Replaying through the public adders keeps the current point and the cached bounds in step.
    const CGraphicsTransform t = transform ? *transform : CGraphicsTransform();
    for (const Element& e : other.elements_) {
        switch (e.type) {
        case Element::kBeginSubpath:
            beginSubpath(t.transformed(e.points[0]));
            break;
        case Element::kLine:
            addLine(t.transformed(e.points[0]));
            break;
        case Element::kBezierCurve:
            addBezierCurve(t.transformed(e.points[0]), t.transformed(e.points[1]),
                           t.transformed(e.points[2]));
            break;
        case Element::kCloseSubpath:
            closeSubpath();
            break;
        }
    }
}

CRect CGraphicsPath::getBoundingBox() const
{
    if (bounds_)
        return *bounds_;
    bool first = true;
    CRect box;
    const auto include = [&](const CPoint& p) {
        if (first) {
            box = CRect(p.x, p.y, p.x, p.y);
            first = false;
            return;
        }
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x);
        box.bottom = std::max(box.bottom, p.y);
    };
    for (const Element& e : elements_) {
        // Closes add no point; begins and lines add one.
        const int count = e.type == Element::kBezierCurve ? 3 : e.type == Element::kCloseSubpath ? 0 : 1;
        for (int i = 0; i < count; ++i)
            include(e.points[i]);
    }
    // With no points the default-constructed CRect is cached and returned.
    bounds_ = box;
    return box;
}
