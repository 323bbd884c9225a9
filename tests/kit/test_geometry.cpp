/*
 * Tests of the kit's geometry helpers. They show that transform steps take effect in the order
 * they are written and that a product applies its right factor first. Paths report bounding boxes
 * that include control points, build their shapes and arcs from cubic curves using the kit's
 * angles, and accept sloppy subpath calls. Gradients keep their stops sorted by offset, and the
 * standard fonts are Arial at fixed sizes.
 */
#include "kit/CFontDesc.h"
#include "kit/CGradient.h"
#include "kit/CGraphicsPath.h"
#include "kit/CGraphicsTransform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Compares field by field within a tolerance, because rotated and inverted transforms give
// floating values that rarely match exactly.
void expectNear(const CPoint& actual, const CPoint& expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

void expectNear(const CRect& actual, const CRect& expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.left, expected.left, tolerance);
    EXPECT_NEAR(actual.top, expected.top, tolerance);
    EXPECT_NEAR(actual.right, expected.right, tolerance);
    EXPECT_NEAR(actual.bottom, expected.bottom, tolerance);
}

TEST(CGraphicsTransformTest, StepsApplyInTheOrderWritten)
{
    CGraphicsTransform t;
    t.translate(10, 0).scale(2, 3);
    // Translate first, then scale: (1, 1) moves to (11, 1), which scales to (22, 3); applying the
    // scale first would give (12, 3).
    expectNear(t.transformed(CPoint(1, 1)), CPoint(22, 3));

    // Positive angles turn clockwise on a y-down screen: three o'clock goes to six o'clock.
    CGraphicsTransform r;
    r.rotate(90);
    expectNear(r.transformed(CPoint(1, 0)), CPoint(0, 1));
    // For 90 degrees the sine, 1, goes into m21 and its negative into m12.
    EXPECT_NEAR(r.m12, -1, 1e-12);
    EXPECT_NEAR(r.m21, 1, 1e-12);

    CGraphicsTransform aboutCentre;
    aboutCentre.rotate(180, CPoint(50, 50));
    // (60, 50) lies 10 to the right of the centre, so half a turn puts it 10 to the left.
    expectNear(aboutCentre.transformed(CPoint(60, 50)), CPoint(40, 50));
}

TEST(CGraphicsTransformTest, ProductAppliesTheRightFactorFirst)
{
    CGraphicsTransform scale;
    scale.scale(2, 2);
    CGraphicsTransform move;
    move.translate(5, 7);
    // The right factor runs first: moving (1, 1) gives (6, 8), which scales to (12, 16); the other
    // order gives (2, 2) and then (7, 9).
    expectNear((scale * move).transformed(CPoint(1, 1)), CPoint(12, 16));
    expectNear((move * scale).transformed(CPoint(1, 1)), CPoint(7, 9));

    const CGraphicsTransform t = move * CGraphicsTransform().rotate(30) * scale;
    expectNear(t.inverse().transformed(t.transformed(CPoint(3, -4))), CPoint(3, -4));
    // A zero x scale cannot be inverted, and the inverse it returns is the identity.
    EXPECT_TRUE(CGraphicsTransform().scale(0, 1).inverse().isIdentity());
    // The box of a transformed rectangle encloses its turned corners: at 45 degrees the corner (1,
    // 1) goes to (0, √2), so every side reaches √2.
    expectNear(CGraphicsTransform().rotate(45).transformed(CRect(-1, -1, 1, 1)),
               CRect(-std::sqrt(2.0), -std::sqrt(2.0), std::sqrt(2.0), std::sqrt(2.0)));
}

TEST(CGraphicsPathTest, BoundingBoxIncludesControlPoints)
{
    CGraphicsPath path;
    EXPECT_EQ(path.getBoundingBox(), CRect());
    path.beginSubpath(CPoint(0, 0));
    path.addBezierCurve(CPoint(0, -50), CPoint(100, 80), CPoint(100, 0));
    // The curve itself never reaches y = -50 or y = 80, but the box takes its extent from the
    // control points.
    EXPECT_EQ(path.getBoundingBox(), CRect(0, -50, 100, 80));
    path.addLine(CPoint(120, 10));
    EXPECT_EQ(path.getBoundingBox(), CRect(0, -50, 120, 80));
}

TEST(CGraphicsPathTest, ShapesFillTheirRectangles)
{
    const CRect r(10, 20, 50, 40);
    CGraphicsPath ellipse;
    ellipse.addEllipse(r);
    expectNear(ellipse.getBoundingBox(), r);
    EXPECT_EQ(ellipse.getElements().back().type, CGraphicsPath::Element::kCloseSubpath);

    CGraphicsPath round;
    round.addRoundRect(r, 5);
    expectNear(round.getBoundingBox(), r);
    // The outline starts on the top edge, one radius in from the left: 10 + 5 = 15.
    EXPECT_EQ(round.getElements().front().points[0], CPoint(15, 20));

    // Radius 0 and negative radii give the plain rectangle; a huge radius is limited.
    for (double radius : {0.0, -3.0}) {
        CGraphicsPath plain;
        plain.addRoundRect(r, radius);
        CGraphicsPath rect;
        rect.addRect(r);
        EXPECT_EQ(plain.getElements(), rect.getElements()) << radius;
    }
    CGraphicsPath pill;
    pill.addRoundRect(r, 1000);
    expectNear(pill.getBoundingBox(), r);
    // The rectangle is 40 by 20, so the radius is limited to half the shorter side, 10, and the
    // start moves to 10 + 10 = 20.
    EXPECT_EQ(pill.getElements().front().points[0], CPoint(20, 20));
}

TEST(CGraphicsPathTest, ArcsFollowTheKitAngles)
{
    // One row per arc: start and end angles, direction, expected first and last points, and the
    // number of cubic curves.
    struct Case
    {
        double start;
        double end;
        bool clockwise;
        CPoint first;
        CPoint last;
        size_t curves;
    };
    // Unit circle around (0, 0): 0 degrees at three o'clock, 90 at six o'clock.
    const Case cases[] = {
        {0, 90, true, {1, 0}, {0, 1}, 1},
        {0, 90, false, {1, 0}, {0, 1}, 3},  // the long way round, counter-clockwise
        {345,
         120,
         true,
         {std::cos(345 * M_PI / 180), std::sin(345 * M_PI / 180)},
         {std::cos(120 * M_PI / 180), std::sin(120 * M_PI / 180)},
         2},
        {180, 0, true, {-1, 0}, {1, 0}, 2},
        {0, 360, true, {1, 0}, {1, 0}, 4},
    };
    for (const Case& c : cases) {
        CGraphicsPath path;
        path.addArc(CRect(-1, -1, 1, 1), c.start, c.end, c.clockwise);
        const auto& elements = path.getElements();
        // One begin element plus one per curve. For example, 345 to 120 clockwise wraps through 0
        // and covers 135 degrees in two curves.
        ASSERT_EQ(elements.size(), c.curves + 1) << c.start << " " << c.end;
        EXPECT_EQ(elements[0].type, CGraphicsPath::Element::kBeginSubpath);
        expectNear(elements[0].points[0], c.first);
        // A cubic's third point is its end point; the first two are controls.
        expectNear(elements.back().points[2], c.last);
        // Every point of every curve lies on the circle within the cubic's small error.
        for (size_t i = 1; i < elements.size(); ++i) {
            const CPoint p = elements[i].points[2];
            // Only end points are checked, and they lie exactly on the circle, hence the tight
            // tolerance.
            EXPECT_NEAR(std::hypot(p.x, p.y), 1.0, 1e-9);
        }
    }
    // The clockwise arc from 0 to 90 bulges towards the lower right.
    CGraphicsPath quarter;
    quarter.addArc(CRect(-1, -1, 1, 1), 0, 90, true);
    const CRect box = quarter.getBoundingBox();
    // With its controls, the quarter from (1, 0) to (0, 1) stays within the lower right quadrant.
    EXPECT_GE(box.left, 0);
    EXPECT_GE(box.top, 0);
}

TEST(CGraphicsPathTest, SubpathRulesAreForgiving)
{
    CGraphicsPath path;
    path.closeSubpath();
    EXPECT_TRUE(path.isEmpty());
    path.addLine(CPoint(5, 5));  // no current point: starts a subpath
    path.addLine(CPoint(10, 5));
    path.closeSubpath();
    path.closeSubpath();
    // Begin at (5, 5), a line to (10, 5), and a single close; the second close added nothing.
    ASSERT_EQ(path.getElements().size(), 3u);
    EXPECT_EQ(path.getElements()[0].type, CGraphicsPath::Element::kBeginSubpath);
    EXPECT_EQ(path.getElements()[2].type, CGraphicsPath::Element::kCloseSubpath);
    // Closing returns the current point to the start of the subpath.
    EXPECT_EQ(path.getCurrentPosition(), CPoint(5, 5));

    // An arc on a path with a current point joins it with a line.
    path.addArc(CRect(0, 0, 20, 20), 180, 270, true);
    EXPECT_EQ(path.getElements()[3].type, CGraphicsPath::Element::kLine);
    // The circle has centre (10, 10) and radius 10, so 180 degrees is at (0, 10), and the joining
    // line ends there.
    expectNear(path.getElements()[3].points[0], CPoint(0, 10));

    CGraphicsPath copy;
    CGraphicsTransform shift;
    shift.translate(100, 0);
    copy.addPath(path, &shift);
    ASSERT_EQ(copy.getElements().size(), path.getElements().size());
    // Every element is copied through the transform, so the count matches and the box moves 100 to
    // the right.
    expectNear(copy.getBoundingBox(), path.getBoundingBox().offset(100, 0));
}

TEST(CGradientTest, StopsStayInOffsetOrder)
{
    CGradient gradient(0.88, 0.15, kRedCColor, kBlueCColor);
    gradient.addColorStop(2.0, kWhiteCColor);
    gradient.addColorStop(std::nan(""), kBlackCColor);
    gradient.addColorStop(0.15, kGreenCColor);
    // 2.0 is held to 1.0 and NaN becomes 0.0. The green stop at 0.15 goes after the blue one
    // already there, so stops with equal offsets keep their order of insertion.
    const CGradient::ColorStopList expected = {{0.0, kBlackCColor},
                                               {0.15, kBlueCColor},
                                               {0.15, kGreenCColor},
                                               {0.88, kRedCColor},
                                               {1.0, kWhiteCColor}};
    EXPECT_EQ(gradient.getColorStops(), expected);

    CGraphicsPath path;
    CGradient* made = path.createGradient(0.2, 0.8, kRedCColor, kBlueCColor);
    ASSERT_EQ(made->getColorStops().size(), 2u);
    EXPECT_EQ(made->getColorStops()[0].offset, 0.2);
    // The gradient the path made is released by the caller.
    made->forget();
}

TEST(CFontDescTest, StandardFontsAreArialInTheKitSizes)
{
    const std::pair<CFontRef, double> fonts[] = {{kNormalFontVeryBig, 18}, {kNormalFontBig, 14},
                                                 {kNormalFont, 12},        {kNormalFontSmall, 11},
                                                 {kNormalFontSmaller, 10}, {kNormalFontVerySmall, 9}};
    for (const auto& [font, size] : fonts) {
        EXPECT_EQ(font->getName(), "Arial");
        EXPECT_EQ(font->getSize(), size);
        EXPECT_EQ(font->getStyle(), kNormalFace);
    }
    // The copy gets its own reference count of 1. Changing its size or clearing its name leaves
    // the shared standard font as it was.
    CFontDesc copy(*kNormalFont);
    copy.setSize(30);
    copy.setName(nullptr);
    EXPECT_EQ(kNormalFont->getSize(), 12);
    EXPECT_EQ(copy.getName(), "");
    EXPECT_EQ(copy.getNbReference(), 1);
}

}  // namespace
