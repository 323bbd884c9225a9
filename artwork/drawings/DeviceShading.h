#pragma once
// Shapes and colour runs that the device pictures shade with: rings and ring sectors that leave
// what lies inside them alone, and stacks of shrinking shapes that read as a soft gradient.

#include "artwork/KMArtwork.h"

#include <functional>
#include <vector>

// The colours between two ends of a run; t is clamped to 0..1, so every colour stays in the run.
struct ColourRun
{
    uint32 from = 0;
    uint32 to = 0;

    uint32 at(double t) const;
};

// An elliptical ring: the outer ellipse clockwise, the inner one anticlockwise.
KMPathBuilder ellipseRing(const CPoint& centre, double outerX, double outerY, double innerX, double innerY);

// The part of an elliptical ring from fromDeg to toDeg (0 at three o'clock, clockwise on the
// screen), the inner ellipse scaled from the outer by inner.
KMPathBuilder ringSector(const CPoint& centre, double rx, double ry, double inner, double fromDeg,
                         double toDeg);

// A closed outline of lines and cubics that can be added either way round, so that the same
// outline serves as a shape and as the hole of a band.
class Loop
{
public:
    explicit Loop(const CPoint& start) : start_(start) {}
    Loop& line(const CPoint& end);
    Loop& curve(const CPoint& control1, const CPoint& control2, const CPoint& end);
    void addTo(KMPathBuilder& path, bool clockwise = true) const;

private:
    struct Piece
    {
        bool curved;
        CPoint control1, control2, end;
    };
    CPoint start_;
    std::vector<Piece> pieces_;
};

// A shape family by how far it is inset, drawn clockwise or not.
using Outline = std::function<void(KMPathBuilder& into, double inset, bool clockwise)>;

// The band of a shape family between two insets.
KMPathBuilder outlineBand(const Outline& shape, double outerInset, double innerInset);
// The shape at one inset.
KMPathBuilder outlineAt(const Outline& shape, double inset);

// count layers of the shape family, each inset step further, coloured from colourAt(0) for the
// outermost to colourAt(1) for the innermost.
void addInsetStack(KMArtwork& art, const Outline& shape, double firstInset, double step, int count,
                   const std::function<uint32(double)>& colourAt);
