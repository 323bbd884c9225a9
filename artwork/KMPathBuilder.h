#pragma once
// Path geometry that a drawing authors in absolute coordinates and hands to addSVGPath as text.
//
// The text is written for the artwork's scanner: relative commands (m, l, c, a, z) only, every
// letter and every number followed by one space, no exponents. Points are kept on a grid of
// 0.0001 units, and each relative step is the difference of two grid points, so a long path does
// not drift. bounds() is the box the renderer reports: end points and control points, arcs by
// their end points.
//
// Shapes run clockwise on the screen unless asked otherwise. Under the non-zero rule a hole is a
// subpath wound the other way inside its outline (ring(), or any shape with clockwise = false).

#include "kit/CGraphicsTransform.h"
#include "kit/CRect.h"

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

class KMPathBuilder
{
public:
    KMPathBuilder& moveTo(const CPoint& p);
    KMPathBuilder& lineTo(const CPoint& p);
    KMPathBuilder& curveTo(const CPoint& control1, const CPoint& control2, const CPoint& end);
    // The SVG elliptical arc from the current point to end.
    KMPathBuilder& arcTo(double rx, double ry, double rotationDeg, bool largeArc, bool sweep,
                         const CPoint& end);
    KMPathBuilder& close();

    KMPathBuilder& rect(const CRect& r, bool clockwise = true);
    // Quarter-ellipse corners as cubics, radius limited to half the shorter side.
    KMPathBuilder& roundRect(const CRect& r, double radius, bool clockwise = true);
    KMPathBuilder& ellipse(const CPoint& centre, double rx, double ry, bool clockwise = true);
    KMPathBuilder& circle(const CPoint& centre, double r, bool clockwise = true)
    {
        return ellipse(centre, r, r, clockwise);
    }
    // A disc with a hole: the outline clockwise, the hole anticlockwise.
    KMPathBuilder& ring(const CPoint& centre, double outer, double inner);
    KMPathBuilder& polygon(std::span<const CPoint> points, bool clockwise = true);
    KMPathBuilder& polygon(std::initializer_list<CPoint> points, bool clockwise = true)
    {
        return polygon(std::span<const CPoint>(points.begin(), points.size()), clockwise);
    }
    // A polygon whose corners are rounded by radius (cut short where an edge is too short).
    KMPathBuilder& roundedPolygon(std::span<const CPoint> points, double radius);
    KMPathBuilder& roundedPolygon(std::initializer_list<CPoint> points, double radius)
    {
        return roundedPolygon(std::span<const CPoint>(points.begin(), points.size()), radius);
    }
    // The straight stroke from a to b, width wide with square ends, as a closed outline.
    KMPathBuilder& thickLine(const CPoint& a, const CPoint& b, double width);
    // The part of an ellipse from startDeg to endDeg (0 at three o'clock, growing clockwise on the
    // screen) as cubics of at most a quarter turn; joins the current subpath or starts one.
    KMPathBuilder& arc(const CPoint& centre, double rx, double ry, double startDeg, double endDeg);
    // A curve through every point (Catmull-Rom turned into cubics); closed joins the last to the
    // first. Tension 1 is the usual roundness, 0 gives straight lines.
    KMPathBuilder& smoothThrough(std::span<const CPoint> points, bool closed, double tension = 1.0);
    KMPathBuilder& smoothThrough(std::initializer_list<CPoint> points, bool closed, double tension = 1.0)
    {
        return smoothThrough(std::span<const CPoint>(points.begin(), points.size()), closed, tension);
    }
    // Every subpath of other, appended as it stands.
    KMPathBuilder& append(const KMPathBuilder& other);

    // The same path mapped through t. Arcs stay arcs under a similarity; other maps bend their
    // ellipse through the map's axes.
    KMPathBuilder transformed(const CGraphicsTransform& t) const;

    std::string text() const;
    CRect bounds() const;
    bool isEmpty() const { return segments_.empty(); }
    CPoint currentPoint() const { return current_; }

private:
    struct Segment
    {
        enum Kind { kMove, kLine, kCubic, kArc, kClose };
        Kind kind = kMove;
        CPoint points[3];  // kCubic: control 1, control 2, end; others use points[0] as the end
        double rx = 0;
        double ry = 0;
        double rotation = 0;
        bool largeArc = false;
        bool sweep = false;
    };

    void push(const Segment& segment);
    void ensureSubpath(const CPoint& start);

    std::vector<Segment> segments_;
    CPoint current_;
    CPoint start_;
    bool open_ = false;
};
