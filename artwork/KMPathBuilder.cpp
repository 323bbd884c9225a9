/*
 * Records a path as a list of segments in absolute coordinates and writes it out as relative
 * SVG-style text. moveTo opens a subpath and sets both current_ and start_. lineTo, curveTo and
 * arcTo open one at the current point when none is open, and close() ends it and returns current_
 * to start_. append() and transformed() carry that state across builders. text() and bounds() only
 * read the segments, and both snap every point to the same 0.0001 grid.
 */
#include "artwork/KMPathBuilder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace {

// Grid counts per unit, so a coordinate of 1.23456 becomes 12346 counts.
constexpr double kGrid = 10000.0;

struct GridPoint
{
    std::int64_t x = 0;
    std::int64_t y = 0;
};

// llround rounds halves away from zero, so 0.00005 and −0.00005 land on 1 and −1.
GridPoint onGrid(const CPoint& p)
{
    return {std::llround(p.x * kGrid), std::llround(p.y * kGrid)};
}

// A grid count as decimal text with no exponent, trailing zeros dropped, then one space. Built by
// hand: the catalogue writes hundreds of thousands of numbers while the first windows draw.
void appendNumber(std::string& out, std::int64_t units)
{
    // Worked: −12340 counts write "-1.234 " (integer 1, fraction 2340 trimmed to 234). −3 counts
    // write "-0.0003 ", with the sign before a zero integer part.
    if (units == 0) {
        out += "0 ";
        return;
    }
    char text[32];
    char* end = text;
    if (units < 0)
        *end++ = '-';
    // Negating through unsigned keeps the most negative int64 from overflowing.
    const std::uint64_t magnitude =
        units < 0 ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    end = std::to_chars(end, std::end(text), magnitude / 10000).ptr;
    std::uint64_t fraction = magnitude % 10000;
    if (fraction != 0) {
        char digits[4];
        for (int i = 3; i >= 0; --i) {
            digits[i] = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        int count = 4;
        // The loop always stops, because a non-zero fraction has at least one non-zero digit.
        while (digits[count - 1] == '0')
            --count;
        *end++ = '.';
        end = std::copy(digits, digits + count, end);
    }
    out.append(text, end);
    out += ' ';
}

void appendValue(std::string& out, double value)
{
    // Radii and rotation are absolute values, rounded to the same grid as the points.
    appendNumber(out, std::llround(value * kGrid));
}

// The radii and rotation of the ellipse rx, ry turned by rotationDeg after the linear part of t.
void mapEllipse(const CGraphicsTransform& t, double& rx, double& ry, double& rotationDeg)
{
    const double angle = rotationDeg * M_PI / 180.0;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // A = M · R · diag(rx, ry); its singular values are the new radii.
    const double a = (t.m11 * c + t.m12 * s) * rx;
    const double b = (-t.m11 * s + t.m12 * c) * ry;
    const double d = (t.m21 * c + t.m22 * s) * rx;
    const double e = (-t.m21 * s + t.m22 * c) * ry;
    // The sum of squares is σ₁² + σ₂² and the determinant is σ₁σ₂, so the squared radii are (S ±
    // √(S² − 4·det²))/2. max(0, …) keeps rounding from taking a square root of a negative. Scaling
    // x by 2 on a unit circle gives a 2, e 1, S 5, det 2, root 3, and radii 2 and 1.
    const double sumSquares = a * a + b * b + d * d + e * e;
    const double det = a * e - b * d;
    const double root = std::sqrt(std::max(0.0, sumSquares * sumSquares - 4 * det * det));
    const double major = std::sqrt((sumSquares + root) / 2);
    const double minor = std::sqrt(std::max(0.0, (sumSquares - root) / 2));
    // The major axis is the eigenvector of A·Aᵀ for the larger eigenvalue.
    const double p = a * a + b * b;
    const double q = a * d + b * e;
    const double r = d * d + e * e;
    const double lambda = major * major;
    // The eigenvector of [[p, q], [q, r]] for lambda points along (q, lambda − p). When q is
    // nearly zero the matrix is diagonal, and the larger of p and r picks the x or y axis; the
    // example above has p 4 and r 1, so the angle is 0.
    const double axisAngle = std::abs(q) > 1e-12 ? std::atan2(lambda - p, q) : (p >= r ? 0.0 : M_PI / 2);
    rx = major;
    ry = minor;
    rotationDeg = axisAngle * 180.0 / M_PI;
}

}  // namespace

void KMPathBuilder::push(const Segment& segment)
{
    segments_.push_back(segment);
}

void KMPathBuilder::ensureSubpath(const CPoint& start)
{
    // A lineTo, curveTo or arcTo after close(), or on an empty builder, starts a new subpath at
    // the current point.
    if (!open_) {
        moveTo(start);
    }
}

KMPathBuilder& KMPathBuilder::moveTo(const CPoint& p)
{
    push({Segment::kMove, {p}});
    current_ = start_ = p;
    open_ = true;
    return *this;
}

KMPathBuilder& KMPathBuilder::lineTo(const CPoint& p)
{
    ensureSubpath(current_);
    push({Segment::kLine, {p}});
    current_ = p;
    return *this;
}

KMPathBuilder& KMPathBuilder::curveTo(const CPoint& control1, const CPoint& control2, const CPoint& end)
{
    ensureSubpath(current_);
    push({Segment::kCubic, {control1, control2, end}});
    current_ = end;
    return *this;
}

KMPathBuilder& KMPathBuilder::arcTo(double rx, double ry, double rotationDeg, bool largeArc, bool sweep,
                                    const CPoint& end)
{
    ensureSubpath(current_);
    Segment segment{Segment::kArc, {end}};
    segment.rx = std::abs(rx);
    segment.ry = std::abs(ry);
    segment.rotation = rotationDeg;
    segment.largeArc = largeArc;
    segment.sweep = sweep;
    push(segment);
    current_ = end;
    return *this;
}

KMPathBuilder& KMPathBuilder::close()
{
    if (!open_) {
        return *this;
    }
    // With no subpath open close() adds nothing, so the shape methods can call it before starting
    // their own subpath.
    push({Segment::kClose, {start_}});
    current_ = start_;
    open_ = false;
    return *this;
}

KMPathBuilder& KMPathBuilder::append(const KMPathBuilder& other)
{
    // Closing first keeps other's first segment from continuing this builder's open subpath. The
    // state then comes from other, so if other ends open, later lineTo calls continue its last
    // subpath.
    close();
    for (const Segment& segment : other.segments_) {
        push(segment);
    }
    current_ = other.current_;
    start_ = other.start_;
    open_ = other.open_;
    return *this;
}

KMPathBuilder KMPathBuilder::transformed(const CGraphicsTransform& t) const
{
    KMPathBuilder out = *this;
    // A negative determinant mirrors the plane and reverses every arc's direction, so each sweep
    // flag flips. Cubic points only need mapping, because affine maps keep Bézier curves.
    const bool mirrored = t.m11 * t.m22 - t.m12 * t.m21 < 0;
    for (Segment& segment : out.segments_) {
        for (CPoint& p : segment.points) {
            t.transform(p);
        }
        if (segment.kind == Segment::kArc) {
            mapEllipse(t, segment.rx, segment.ry, segment.rotation);
            segment.sweep = segment.sweep != mirrored;
        }
    }
    t.transform(out.current_);
    t.transform(out.start_);
    return out;
}

std::string KMPathBuilder::text() const
{
    std::string out;
    out.reserve(segments_.size() * 24);
    // current and start begin at grid (0, 0), so the first move's relative step is its absolute
    // position.
    GridPoint current;
    GridPoint start;
    const auto step = [&](const CPoint& p) {
        // Each step is the difference of two rounded absolute points. For example, x 0.00004 then
        // 0.00016 round to counts 0 and 2, and the step is written as 0.0002.
        const GridPoint g = onGrid(p);
        appendNumber(out, g.x - current.x);
        appendNumber(out, g.y - current.y);
        return g;
    };
    for (const Segment& segment : segments_) {
        switch (segment.kind) {
        case Segment::kMove:
            out += "m ";
            current = start = step(segment.points[0]);
            break;
        case Segment::kLine:
            out += "l ";
            current = step(segment.points[0]);
            break;
        case Segment::kCubic:
            // All three points are relative to where the curve starts.
            out += "c ";
            step(segment.points[0]);
            step(segment.points[1]);
            current = step(segment.points[2]);
            break;
        case Segment::kArc:
            out += "a ";
            appendValue(out, segment.rx);
            appendValue(out, segment.ry);
            appendValue(out, segment.rotation);
            out += segment.largeArc ? "1 " : "0 ";
            out += segment.sweep ? "1 " : "0 ";
            current = step(segment.points[0]);
            break;
        case Segment::kClose:
            out += "z ";
            // 'z' returns the pen to the subpath's start, so the next relative step counts from
            // there.
            current = start;
            break;
        }
    }
    return out;
}

CRect KMPathBuilder::bounds() const
{
    bool any = false;
    CRect box;
    const auto include = [&](const CPoint& raw) {
        const GridPoint g = onGrid(raw);
        // Points are snapped to the grid first so the box matches the numbers text() writes. With
        // no segments the default CRect comes back unchanged.
        const CPoint p(static_cast<double>(g.x) / kGrid, static_cast<double>(g.y) / kGrid);
        if (!any) {
            box = CRect(p.x, p.y, p.x, p.y);
            any = true;
            return;
        }
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x);
        box.bottom = std::max(box.bottom, p.y);
    };
    for (const Segment& segment : segments_) {
        if (segment.kind == Segment::kClose) {
            continue;
        }
        // Cubics add both control points, so the box can be larger than the curve. Moves, lines
        // and arcs add only their end point.
        const int count = segment.kind == Segment::kCubic ? 3 : 1;
        for (int i = 0; i < count; ++i) {
            include(segment.points[i]);
        }
    }
    return box;
}
