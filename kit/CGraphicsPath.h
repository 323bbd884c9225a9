#pragma once
// A vector path made of subpaths of lines and cubic curves, kept as a list of elements that any
// back end can replay.
//
// Arcs, ellipses and rounded corners become cubic curves of at most a quarter turn each. Arc
// angles are in degrees, 0 at three o'clock and growing clockwise on the screen. A line or curve
// without a current point starts a subpath where it begins; closing twice closes once; after a
// close the current point is the subpath's start. The bounding box includes control points, so
// a curve's box can be larger than its ink.

#include "kit/CBaseObject.h"
#include "kit/CGradient.h"
#include "kit/CGraphicsTransform.h"
#include "kit/CRect.h"

#include <optional>
#include <vector>

class CGraphicsPath : public CBaseObject
{
public:
    struct Element
    {
        enum Type { kBeginSubpath, kLine, kBezierCurve, kCloseSubpath };
        Type type = kBeginSubpath;
        // kBeginSubpath and kLine use points[0]; kBezierCurve holds control 1, control 2, end.
        CPoint points[3];
        bool operator==(const Element&) const = default;
    };
    using ElementList = std::vector<Element>;

    void beginSubpath(const CPoint& start);
    void addLine(const CPoint& to);
    void addBezierCurve(const CPoint& control1, const CPoint& control2, const CPoint& end);
    // The arc of the ellipse inside `bounds` from startDeg to endDeg; clockwise grows the angle.
    // It joins the current subpath with a line, or starts one at the arc's first point.
    void addArc(const CRect& bounds, double startDeg, double endDeg, bool clockwise);
    // Closed subpaths, running clockwise on the screen.
    void addEllipse(const CRect& bounds);
    void addRect(const CRect& rect);
    // A radius of 0 or less gives a plain rectangle; it is limited to half the shorter side.
    void addRoundRect(const CRect& rect, CCoord radius);
    void addPath(const CGraphicsPath& other, const CGraphicsTransform* transform = nullptr);
    void closeSubpath();

    const ElementList& getElements() const { return elements_; }
    bool isEmpty() const { return elements_.empty(); }
    std::optional<CPoint> getCurrentPosition() const { return current_; }
    // (0, 0, 0, 0) for an empty path.
    CRect getBoundingBox() const;

    // A gradient of two stops; the caller owns the one reference.
    CGradient* createGradient(double color1Start, double color2Start, const CColor& color1,
                              const CColor& color2) const
    {
        return CGradient::create(color1Start, color2Start, color1, color2);
    }

private:
    void push(const Element& element);
    void addArcSegments(CPoint centre, double rx, double ry, double startRad, double sweepRad);

    ElementList elements_;
    std::optional<CPoint> current_;
    std::optional<CPoint> subpathStart_;
    mutable std::optional<CRect> bounds_;
};
