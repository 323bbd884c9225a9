// The rectangle and point operations of KMDrawTools.

#include "tests/support/PixelProbe.h"
#include "widgets/KMDrawTools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using KM = KMDrawTools;

// Compares each coordinate on its own; the default 1e-3 matches the three decimals of the path
// points below.
void expectNear(const CPoint& actual, const CPoint& expected, double tolerance = 1e-3)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Where each placement operation puts the top-left corner for one anchor code.
struct AnchorRow
{
    RectAnchor anchor;
    CPoint fractional;  // getSmallerRect(parent, 0.5, 0.25, code)
    CPoint pixel;       // getSmallerPx(parent, 100, 300, code)
    CPoint shapedWide;  // getShapedRect(parent, 0.25, code): spare width
    CPoint shapedTall;  // getShapedRect(parent, 1.0, code): spare height
    CPoint centred;     // centerRectOnRect((0, 0, 100, 100), parent, code)
};

TEST(GeometryTest, EveryPlacementFollowsItsAnchorTable)
{
    const CRect parent(100, 200, 300, 600);
    // The parent is 200 × 400 at (100, 200), so a 100 × 100 child leaves 100 to spare across and
    // 300 down: centring gives (150, 350), the far corner (200, 500). getSmallerPx leaves codes 1,
    // 2 and 9 at the top-left where getSmallerRect moves them. centerRectOnRect centres on one
    // axis only for codes 1 and 2, leaving the other at the child's 0. Codes 6, 7, 13 and −1 put
    // everything at the top-left, and centerRectOnRect leaves the child where it was.
    const AnchorRow rows[] = {
        {0, {100, 200}, {100, 200}, {100, 200}, {100, 200}, {100, 200}},
        {1, {150, 200}, {100, 200}, {100, 200}, {100, 200}, {150, 0}},
        {2, {100, 350}, {100, 200}, {100, 200}, {100, 200}, {0, 350}},
        {3, {150, 350}, {150, 350}, {150, 200}, {100, 300}, {150, 350}},
        {4, {100, 350}, {100, 350}, {100, 200}, {100, 300}, {0, 0}},
        {5, {200, 350}, {200, 350}, {200, 200}, {100, 300}, {200, 500}},
        {6, {100, 200}, {100, 200}, {100, 200}, {100, 200}, {0, 0}},
        {7, {100, 200}, {100, 200}, {100, 200}, {100, 200}, {0, 0}},
        {8, {200, 500}, {200, 500}, {200, 200}, {100, 400}, {200, 500}},
        {9, {100, 500}, {100, 200}, {100, 200}, {100, 400}, {100, 500}},
        {10, {150, 500}, {150, 500}, {150, 200}, {100, 400}, {150, 500}},
        {11, {200, 200}, {200, 200}, {200, 200}, {100, 200}, {200, 200}},
        {12, {150, 200}, {150, 200}, {100, 200}, {100, 200}, {150, 200}},
        {13, {100, 200}, {100, 200}, {100, 200}, {100, 200}, {0, 0}},
        {-1, {100, 200}, {100, 200}, {100, 200}, {100, 200}, {0, 0}},
    };
    // The shaped columns keep one side of the parent whole: aspect 0.25 makes a 100 × 400
    // rectangle with width to spare, aspect 1.0 a 200 × 200 one with height to spare, and each
    // code moves it only along its spare axis.
    for (const AnchorRow& row : rows) {
        SCOPED_TRACE(testing::Message() << "anchor " << row.anchor);
        EXPECT_EQ(KM::getSmallerRect(parent, 0.5, 0.25, row.anchor), CRect(row.fractional, CPoint(100, 100)));
        EXPECT_EQ(KM::getSmallerPx(parent, 100, 300, row.anchor), CRect(row.pixel, CPoint(100, 100)));
        EXPECT_EQ(KM::getShapedRect(parent, 0.25, row.anchor), CRect(row.shapedWide, CPoint(100, 400)));
        EXPECT_EQ(KM::getShapedRect(parent, 1.0, row.anchor), CRect(row.shapedTall, CPoint(200, 200)));
        EXPECT_EQ(KM::centerRectOnRect(CRect(0, 0, 100, 100), parent, row.anchor),
                  CRect(row.centred, CPoint(100, 100)));
    }
}

TEST(GeometryTest, FractionalRectanglesMoveByTheirOwnSize)
{
    const CRect r(0, 0, 200, 100);
    // fy -1 takes fx; offsets are shares of the new rectangle, Y before X.
    EXPECT_EQ(KM::getSmallerRect(r, 0.5, -1, kAnchorCentre), CRect(50, 25, 150, 75));
    // The offsets 0.1 and 0.2 move the 100 × 50 result by 0.1 × 50 = 5 down and 0.2 × 100 = 20
    // across, from (50, 25) to (70, 30).
    EXPECT_EQ(KM::getSmallerRect(r, 0.5, -1, kAnchorCentre, false, 0.1, 0.2), CRect(70, 30, 170, 80));
    EXPECT_EQ(KM::getSmallerPx(r, 100, -1, kAnchorCentre, 20, 5), CRect(70, 55, 170, 55));
    // Fractions above 1 grow evenly about the centre.
    EXPECT_EQ(KM::getSmallerRect(CRect(0, 0, 100, 100), 1.5, -1, kAnchorCentre), CRect(-25, -25, 125, 125));
    // getSmallerRectConst gives the same centred half-size rectangle as the fy −1 call above.
    EXPECT_EQ(KM::getSmallerRectConst(r, 0.5), CRect(50, 25, 150, 75));
    // With a single number, the rectangle is inset by half of it on every side: 10 takes 5 off
    // each edge.
    EXPECT_EQ(KM::getSmallerRect(CRect(0, 0, 100, 50), 10), CRect(5, 5, 95, 45));
    // getBiggerRect grows by half of each amount per side: 4 across adds 2 left and right, and 2
    // down adds 1 top and bottom.
    EXPECT_EQ(KM::getBiggerRect(CRect(0, 0, 100, 50), 4, 2), CRect(-2, -1, 102, 51));
    // Scaling multiplies every coordinate, so the rectangle moves as well as grows rather than
    // staying about its centre.
    EXPECT_EQ(KM::getScaledRect(CRect(10, 20, 30, 40), 1.5), CRect(15, 30, 45, 60));
    // The result is the smallest rectangle holding both.
    EXPECT_EQ(KM::combineRects(CRect(0, 10, 20, 30), CRect(5, 0, 40, 20)), CRect(0, 0, 40, 30));
}

TEST(GeometryTest, PlacementEdgeCases)
{
    const CRect r(100, 200, 300, 600);
    // A rectangle of the asked aspect stays as it is.
    EXPECT_EQ(KM::getShapedRect(r, 0.5, kAnchorCentre), r);
    // 200 × 400 already has aspect 0.5, width over height, so getShapedRect above leaves it as is;
    // makeRectOnSize with −1 makes a 50 × 50 square on the centre (200, 400).
    EXPECT_EQ(KM::makeRectOnSize(r, 50, -1, kAnchorCentre), CRect(175, 375, 225, 425));
    // Only the position changes: the 10 × 20 rectangle's centre moves to (50, 50).
    EXPECT_EQ(KM::setCenterOnPoint(CRect(0, 0, 10, 20), CPoint(50, 50)), CRect(45, 40, 55, 60));
    // The point is given as fractions of the last rectangle: 0.25 of 200 and 0.5 of 100 is again
    // (50, 50).
    EXPECT_EQ(KM::setCenterOnPoint(CRect(0, 0, 10, 20), 0.25, 0.5, CRect(0, 0, 200, 100)),
              CRect(45, 40, 55, 60));

    // Too wide for the bounds: the right edges meet, the left hangs out.
    CRect wide(-10, 5, 130, 20);
    // The size is kept: 140 wide cannot fit in 100, so the right edge is pulled to 100 and the
    // left lands at −40.
    KM::constrainRectInRect(wide, CRect(0, 0, 100, 100));
    EXPECT_EQ(wide, CRect(-40, 5, 100, 20));
    CRect low(20, 90, 40, 110);
    KM::constrainRectInRect(low, CRect(0, 0, 100, 100));
    // A rectangle 10 over the bottom moves up by 10.
    EXPECT_EQ(low, CRect(20, 80, 40, 100));
}

TEST(GeometryTest, PointsAndTests)
{
    const CRect r(0, 0, 100, 50);
    EXPECT_EQ(KM::getPointOnRect(r, 0.25, 0.5), CPoint(25, 25));
    EXPECT_EQ(KM::getPoint(r, 1, 1), CPoint(100, 50));

    // The right and bottom edges count as inside, so the test is closed on all four sides; a NaN
    // coordinate is never inside.
    for (const CPoint edge : {CPoint(0, 0), CPoint(100, 25), CPoint(50, 50), CPoint(0, 50)})
        EXPECT_TRUE(KM::isInside(edge, r)) << edge.x << "," << edge.y;
    EXPECT_FALSE(KM::isInside(CPoint(100.5, 25), r));
    EXPECT_FALSE(KM::isInside(CPoint(std::numeric_limits<double>::quiet_NaN(), 25), r));

    // The result is a scaled distance from the ellipse's centre: 1 on the edge, 0 at the centre
    // and above 1 outside, as at the corner (100, 50).
    EXPECT_FLOAT_EQ(KM::isPointInsideEllipse(r, CPoint(100, 25)), 1.0f);
    EXPECT_FLOAT_EQ(KM::isPointInsideEllipse(r, CPoint(50, 25)), 0.0f);
    EXPECT_GT(KM::isPointInsideEllipse(r, CPoint(100, 50)), 1.0f);

    // In these two calls the radius is 50, half the 100 width rather than half the 50 height; the
    // fourth argument flips the vertical direction, so 90° lands 50 below or above the centre's y
    // of 25.
    expectNear(KM::getPointOnCircle(r, 90, true, false), CPoint(50, 75));
    expectNear(KM::getPointOnCircle(r, 90, true, true), CPoint(50, -25));
    // At 0° on a square, the point lies on the right edge at mid-height.
    expectNear(KM::getPointOnCircle(CRect(0, 0, 100, 100), 0, false, false), CPoint(100, 50));

    // The slope is taken as Δx over Δy: (0 − 10) / (5 − 0) = −2, not −0.5.
    EXPECT_FLOAT_EQ(KM::getSlope(CPoint(10, 0), CPoint(0, 5)), -2.0f);
    // normalize clamps into 0…1 and leaves values within it as they are.
    EXPECT_EQ(KM::normalize(1.5), 1.0f);
    EXPECT_EQ(KM::normalize(-2), 0.0f);
    EXPECT_EQ(KM::normalize(0.25), 0.25f);

    // The real sizes are one less than the width and height, so the corners below use the last
    // pixel column 99 and row 49.
    EXPECT_EQ(KM::getRealWidth(r), 99);
    EXPECT_EQ(KM::getRealHeight(r), 49);
    EXPECT_EQ(KM::gtl(r), CPoint(0, 0));
    EXPECT_EQ(KM::gtr(r), CPoint(99, 1));
    EXPECT_EQ(KM::gbr(r), CPoint(99, 49));
    EXPECT_EQ(KM::gbl(r), CPoint(0, 49));
}

TEST(GeometryTest, TrianglePaths)
{
    using E = CGraphicsPath::Element;
    // The 100-sided triangle is equilateral with its apex down and is centred in height: 86.603
    // tall, so its top edge is at 50 − 43.301 = 6.699 and its apex at 93.301. Rounding 0.1 trims
    // 10 % of each side at every corner, which is why the path begins at (10, 6.699).
    qxtest::Owned<CGraphicsPath> rounded(new CGraphicsPath);
    KM::makeTrianglePath(CRect(0, 0, 100, 100), rounded.get(), 0.1);
    const auto& elements = rounded->getElements();
    ASSERT_EQ(elements.size(), 8u);
    EXPECT_EQ(elements[0].type, E::kBeginSubpath);
    expectNear(elements[0].points[0], CPoint(10, 6.699));
    expectNear(elements[1].points[0], CPoint(90, 6.699));
    // Each corner is rounded by a curve pulled to the corner itself.
    EXPECT_EQ(elements[2].type, E::kBezierCurve);
    // Going from the corner (100, 6.699) 10 % of the way down the right side ends the curve at
    // (95, 15.359).
    expectNear(elements[2].points[0], CPoint(100, 6.699));
    expectNear(elements[2].points[2], CPoint(95, 15.359));
    expectNear(elements[4].points[0], CPoint(50, 93.301));
    expectNear(elements[4].points[1], CPoint(50, 93.301));
    expectNear(elements[6].points[2], CPoint(10, 6.699));
    EXPECT_EQ(elements[7].type, E::kCloseSubpath);

    qxtest::Owned<CGraphicsPath> up(new CGraphicsPath);
    // With 4, 2 the triangle sits 2 in from every edge of the 20 × 10 rectangle with its apex up;
    // with 0, 1 it touches the edges with its apex down.
    KM::addTriangle(CRect(0, 0, 20, 10), up.get(), 4, 2);
    qxtest::Owned<CGraphicsPath> down(new CGraphicsPath);
    KM::addTriangle(CRect(0, 0, 20, 10), down.get(), 0, 1);
    // Takes the first point of every element but the close, one per corner.
    const auto corners = [](const CGraphicsPath& path) {
        std::vector<CPoint> points;
        for (const auto& e : path.getElements())
            if (e.type != E::kCloseSubpath)
                points.push_back(e.points[0]);
        return points;
    };
    EXPECT_EQ(corners(*up), (std::vector<CPoint>{{2, 8}, {18, 8}, {10, 2}}));
    EXPECT_EQ(corners(*down), (std::vector<CPoint>{{0, 0}, {20, 0}, {10, 10}}));
}

}  // namespace
