// Pixel tests of the Cairo draw context on small offscreen images.

#include "kit/CGradient.h"
#include "kit/cairo/CairoBitmap.h"
#include "kit/cairo/CairoOffscreenContext.h"
#include "tests/support/PixelProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

using qxtest::colorNear;
using qxtest::inkBox;
using qxtest::Owned;

namespace {

// Ink colour kept apart from white, so inkBox and pixel checks can tell drawn pixels from the
// background; every canvas starts with it as both fill and frame colour.
constexpr CColor kInk{20, 40, 200, 255};

// Each test draws straight into an offscreen Cairo context and reads pixels back through bitmap()
// or at(); calling SetUp() again inside a test gives a fresh white canvas for the next case.
class CairoDrawingTest : public testing::Test
{
protected:
    // A white canvas, anti-aliased and non-integral unless a test says otherwise.
    void SetUp() override { makeCanvas(100, 100); }

    // Builds a width × height canvas at the given scale, paints it white, then sets the mode and
    // colours the tests expect; tests that need aliasing or other colours change them afterwards.
    void makeCanvas(CCoord width, CCoord height, double scale = 1.0)
    {
        // reset drops any earlier context, which is how a repeated SetUp() discards what the
        // previous case drew.
        context.reset(CairoOffscreenContext::create(width, height, scale));
        // An ASSERT inside a helper returns only from the helper, so on failure the steps below
        // are skipped but the calling test goes on.
        ASSERT_TRUE(context);
        // Drawing is opened here once; the tests never close it and rely on flush() in bitmap() to
        // see their pixels.
        context->beginDraw();
        context->setFillColor(kWhiteCColor);
        context->drawRect(CRect(0, 0, width, height), kDrawFilled);
        // Set after the white fill, so the background is painted before the anti-aliased,
        // non-integral mode applies.
        context->setDrawMode(kAntiAliasing | kNonIntegralMode);
        context->setFillColor(kInk);
        context->setFrameColor(kInk);
    }

    // Flushes before handing out the bitmap so pending Cairo drawing reaches the pixels; since
    // at() goes through here, every pixel read flushes first.
    const CBitmap& bitmap()
    {
        context->flush();
        return *context->getBitmap();
    }
    // Coordinates are device pixels, not canvas units: on the 20 × 10 canvas at scale 2, at(25, 5)
    // lies inside its 40 × 20 pixels.
    CColor at(int32 x, int32 y) { return bitmap().getPixel(x, y); }

    // A path drawn with the transform of most tests: a 10 × 10 design scaled by 5.
    static CGraphicsTransform byFive()
    {
        CGraphicsTransform t;
        t.scale(5, 5);
        return t;
    }

    Owned<CairoOffscreenContext> context;
};

// A filled rect's ink box equals the rect, so right and bottom are exclusive: CRect(10, 20, 30,
// 50) inks pixels 10..29 by 20..49, hence at(29, 49) is the last inked one.
TEST_F(CairoDrawingTest, RectanglesAndEllipsesCoverTheirArea)
{
    context->drawRect(CRect(10, 20, 30, 50), kDrawFilled);
    EXPECT_EQ(inkBox(bitmap()), CRect(10, 20, 30, 50));
    EXPECT_EQ(at(10, 20), kInk);
    EXPECT_EQ(at(29, 49), kInk);

    // Paints the whole canvas white again to wipe the rectangle, then restores the ink, so the
    // ellipse's box is measured alone.
    context->setFillColor(kWhiteCColor);
    context->drawRect(CRect(0, 0, 100, 100), kDrawFilled);
    context->setFillColor(kInk);
    context->drawEllipse(CRect(40, 40, 80, 60), kDrawFilled);
    EXPECT_EQ(inkBox(bitmap()), CRect(40, 40, 80, 60));
    EXPECT_EQ(at(60, 50), kInk);
    // (41, 41) sits in a corner of the ellipse's bounding box, outside the curve, so it stays
    // white.
    EXPECT_EQ(at(41, 41), kWhiteCColor);
}

TEST_F(CairoDrawingTest, IntegralModeKeepsFramesInsideAndCrisp)
{
    context->setDrawMode(kAliasing);
    context->setLineWidth(1);
    // With aliasing, a 1-wide frame of the fractional rect snaps to the pixel grid: columns 10 and
    // 19 are inked, the centre is not, and nothing leaks to column 20.
    context->drawRect(CRect(10.3, 10.2, 20.4, 20.1), kDrawStroked);
    EXPECT_EQ(inkBox(bitmap()), CRect(10, 10, 20, 20));
    EXPECT_EQ(at(10, 15), kInk);
    EXPECT_EQ(at(19, 15), kInk);
    EXPECT_EQ(at(15, 15), kWhiteCColor);

    // A 1-wide line at y = 40 must cover row 40 only, with rows 39 and 41 left white.
    context->drawLine(CPoint(30, 40), CPoint(60, 40));
    EXPECT_EQ(at(45, 40), kInk);
    EXPECT_EQ(at(45, 39), kWhiteCColor);
    EXPECT_EQ(at(45, 41), kWhiteCColor);
}

TEST_F(CairoDrawingTest, FillRulesDecideHoles)
{
    // Two squares wound the same way: non-zero fills the middle, even-odd leaves a hole.
    // A ring wound the opposite way has a hole under both rules.
    const auto squares = [](bool opposite) {
        // Returns a raw new path; the loop takes ownership through Owned.
        auto* path = new CGraphicsPath;
        path->addRect(CRect(10, 10, 90, 90));
        if (!opposite) {
            path->addRect(CRect(30, 30, 70, 70));
            return path;
        }
        // The inner square is traced point by point, (30,30) to (30,70) to (70,70) to (70,30), so
        // its direction comes from these points rather than from addRect.
        path->beginSubpath(CPoint(30, 30));
        path->addLine(CPoint(30, 70));
        path->addLine(CPoint(70, 70));
        path->addLine(CPoint(70, 30));
        path->closeSubpath();
        return path;
    };
    struct Case
    {
        bool opposite;
        CDrawContext::PathDrawMode mode;
        bool middleFilled;
    };
    // Only the same-wound pair under the non-zero rule fills the middle; the other three cases
    // leave (50, 50) white.
    const Case cases[] = {{false, CDrawContext::kPathFilled, true},
                          {false, CDrawContext::kPathFilledEvenOdd, false},
                          {true, CDrawContext::kPathFilled, false},
                          {true, CDrawContext::kPathFilledEvenOdd, false}};
    for (const Case& c : cases) {
        // Each case starts on a fresh canvas; (20, 20) lies in the outer ring and must be inked in
        // every case.
        SetUp();
        Owned<CGraphicsPath> path(squares(c.opposite));
        context->drawGraphicsPath(path.get(), c.mode);
        EXPECT_EQ(at(20, 20), kInk);
        EXPECT_EQ(at(50, 50), c.middleFilled ? kInk : kWhiteCColor) << c.opposite << " mode " << c.mode;
    }
}

TEST_F(CairoDrawingTest, StrokeWidthIgnoresThePathTransform)
{
    // A horizontal line of the 10 × 10 design, drawn five times larger with a 2-unit line.
    Owned<CGraphicsPath> path(context->createGraphicsPath());
    path->beginSubpath(CPoint(2, 10));
    path->addLine(CPoint(18, 10));
    context->setLineWidth(2);
    // The product applies the translation first: (2, 10) becomes (0, 40) and (18, 10) becomes (80,
    // 40), while the width stays 2, giving rows 39 and 40 only.
    const CGraphicsTransform t = CGraphicsTransform().scale(5, 5) * CGraphicsTransform().translate(-2, -2);
    context->drawGraphicsPath(path.get(), CDrawContext::kPathStroked, &t);
    EXPECT_EQ(inkBox(bitmap()), CRect(0, 39, 80, 41));

    // The context's own transform scales the width like everything else.
    SetUp();
    context->setLineWidth(2);
    // The context transform is held to the end of the test and scales the width too: the line runs
    // from (4, 20) to (36, 20) and is 4 wide, giving rows 18..21.
    CDrawContext::Transform zoom(*context, CGraphicsTransform().scale(2, 2));
    context->drawGraphicsPath(path.get(), CDrawContext::kPathStroked);
    EXPECT_EQ(inkBox(bitmap()), CRect(4, 18, 36, 22));
}

TEST_F(CairoDrawingTest, LineStyleShapesEnds)
{
    context->setLineWidth(10);
    CLineStyle round;
    // Round caps of a 10-wide line reach 5 past each end, so the line from 30 to 70 inks 25..75
    // across and 45..55 down.
    round.cap = CLineStyle::kLineCapRound;
    context->setLineStyle(round);
    context->drawLine(CPoint(30, 50), CPoint(70, 50));
    EXPECT_EQ(inkBox(bitmap(), kWhiteCColor, 128), CRect(25, 45, 75, 55));

    SetUp();
    context->setLineWidth(2);
    // At width 2 this dash gives 2-pixel dashes and gaps: pixels 0..1 ink, 2..3 white, 4..5 ink,
    // which the three probes check.
    context->setLineStyle(kLineOnOffDash);
    context->drawLine(CPoint(0, 50), CPoint(100, 50));
    EXPECT_EQ(at(1, 50), kInk);
    EXPECT_EQ(at(3, 50), kWhiteCColor);
    EXPECT_EQ(at(5, 50), kInk);
}

TEST_F(CairoDrawingTest, SharpJoinsBevelBeyondTheMiterLimit)
{
    // A V of about 19 degrees: its mitred tip would reach 6 half-widths past the corner.
    auto strokeV = [&](const CLineStyle& style) {
        // A fresh canvas each time, so the second style is not judged on the first one's ink.
        SetUp();
        context->setLineWidth(4);
        context->setLineStyle(style);
        context->drawPolygon({CPoint(40, 20), CPoint(50, 80), CPoint(60, 20)}, kDrawStroked);
        // (50, 85) lies 5 below the corner at (50, 80), inside the mitred spike of about 12 pixels
        // (6 half-widths of 2) but outside any bevel.
        return at(50, 85);
    };
    // The default style bevels this join and leaves the probe white; a limit of 10 exceeds the
    // join's ratio of about 6, so the spike is drawn.
    EXPECT_EQ(strokeV(kLineSolid), kWhiteCColor);
    CLineStyle longSpikes;
    longSpikes.miterLimit = 10;
    EXPECT_EQ(strokeV(longSpikes), kInk);
}

TEST_F(CairoDrawingTest, ArcsAndPolygonsUseTheKitAngles)
{
    // The pie from 0 to 90 degrees is the lower-right quadrant.
    context->drawArc(CRect(10, 10, 90, 90), 0, 90, kDrawFilled);
    // Kit angles start at three o'clock and grow toward the bottom on this y-down surface, so
    // 0..90 covers only the lower-right quarter of the circle.
    EXPECT_EQ(inkBox(bitmap(), kWhiteCColor, 128), CRect(50, 50, 90, 90));

    SetUp();
    context->setLineWidth(2);
    // From 345 to 120 the arc crosses 0 and 90; the 2-wide stroke on the radius-40 circle centred
    // at 50 covers pixels 89 at those angles.
    context->drawArc(CRect(10, 10, 90, 90), 345, 120, kDrawStroked);
    EXPECT_EQ(at(89, 50), kInk);          // 0 degrees lies on the arc
    EXPECT_EQ(at(50, 89), kInk);          // and so does 90
    EXPECT_EQ(at(10, 50), kWhiteCColor);  // 180 does not
    EXPECT_EQ(at(50, 10), kWhiteCColor);  // nor 270

    SetUp();
    context->drawPolygon({CPoint(10, 90), CPoint(50, 10), CPoint(90, 90)}, kDrawFilled);
    EXPECT_EQ(inkBox(bitmap()), CRect(10, 10, 90, 90));
    EXPECT_EQ(at(50, 80), kInk);
    // (15, 20) lies left of the edge from (10, 90) to (50, 10), outside the triangle though inside
    // its box.
    EXPECT_EQ(at(15, 20), kWhiteCColor);
}

TEST_F(CairoDrawingTest, LinearGradientsPadAndKeepTheirPoints)
{
    // Stops over the middle of the line only; the end colours fill the rest and beyond.
    const CGradient gradient(0.25, 0.75, kRedCColor, kBlueCColor);
    Owned<CGraphicsPath> path(context->createGraphicsPath());
    path->addRect(CRect(0, 0, 10, 10));
    const CGraphicsTransform t = byFive();
    // The path covers 0..50 after its transform; the gradient line runs 0..40 in context units.
    context->fillLinearGradient(path.get(), gradient, CPoint(0, 0), CPoint(40, 0), false, &t);
    EXPECT_EQ(inkBox(bitmap()), CRect(0, 0, 50, 50));
    // Stops 0.25 and 0.75 of the 0..40 line fall at x = 10 and 30; for pixel 20, 0.525 of the way
    // gives red 255 × 0.475 ≈ 121 and blue 255 × 0.525 ≈ 134.
    EXPECT_TRUE(colorNear(at(5, 20), kRedCColor, 1)) << at(5, 20);     // before the first stop
    EXPECT_TRUE(colorNear(at(32, 20), kBlueCColor, 1)) << at(32, 20);  // after the last stop
    EXPECT_TRUE(colorNear(at(47, 20), kBlueCColor, 1)) << at(47, 20);  // past the line's end
    // Pixel centre 20.5 lies 52.5 % of the way from the first stop to the second.
    EXPECT_TRUE(colorNear(at(20, 20), CColor(121, 0, 134), 1)) << at(20, 20);
}

TEST_F(CairoDrawingTest, GradientCacheFollowsEveryGeometryChange)
{
    const CGradient gradient(0, 1, kRedCColor, kBlueCColor);
    Owned<CGraphicsPath> path(context->createGraphicsPath());
    path->addRect(CRect(0, 0, 100, 100));
    struct Case
    {
        CPoint start;
        CPoint end;
        CColor left;
        CColor right;
    };
    // The same gradient at several places: each fill must use its own line.
    const Case cases[] = {
        {{0, 0}, {100, 0}, kRedCColor, kBlueCColor},
        {{100, 0}, {0, 0}, kBlueCColor, kRedCColor},
        {{0, 0}, {100, 0}, kRedCColor, kBlueCColor},
        {{0, 0}, {0, 100}, CColor(250, 0, 5), CColor(250, 0, 5)},
        {{0, 100}, {0, 0}, CColor(5, 0, 250), CColor(5, 0, 250)},
    };
    // Every fill covers all 100 × 100, so each case paints over the last without a new canvas; for
    // the vertical lines row 1's centre at 1.5 is 1.5 % along, about (251, 0, 4), hence (250, 0,
    // 5) within 4.
    for (const Case& c : cases) {
        context->fillLinearGradient(path.get(), gradient, c.start, c.end);
        EXPECT_TRUE(colorNear(at(1, 1), c.left, 4)) << at(1, 1);
        EXPECT_TRUE(colorNear(at(98, 1), c.right, 4)) << at(98, 1);
    }
}

TEST_F(CairoDrawingTest, RadialGradientRunsFromFocusToCircle)
{
    CGradient gradient;
    gradient.addColorStop(0, kWhiteCColor);
    gradient.addColorStop(0.5, kRedCColor);
    gradient.addColorStop(1, kBlackCColor);
    Owned<CGraphicsPath> path(context->createGraphicsPath());
    path->addRect(CRect(0, 0, 100, 100));
    context->fillRadialGradient(path.get(), gradient, CPoint(50, 50), 40);
    EXPECT_TRUE(colorNear(at(50, 50), kWhiteCColor, 12)) << at(50, 50);
    // Pixel centre 70.5 is 20.5 from the centre, 0.51 of the radius, right at the red stop; x = 95
    // lies beyond the radius and gets the last colour.
    EXPECT_TRUE(colorNear(at(70, 50), kRedCColor, 8)) << at(70, 50);
    EXPECT_TRUE(colorNear(at(95, 50), kBlackCColor, 1)) << at(95, 50);  // padded beyond the radius

    SetUp();
    // The last argument moves the focus by (-20, 0) from the centre, so white now peaks at (30,
    // 50).
    context->fillRadialGradient(path.get(), gradient, CPoint(50, 50), 40, CPoint(-20, 0));
    EXPECT_TRUE(colorNear(at(30, 50), kWhiteCColor, 12)) << at(30, 50);
}

TEST_F(CairoDrawingTest, GlobalAlphaMultipliesEverything)
{
    context->setGlobalAlpha(0.5f);
    // Opaque black at global 0.5 lands on white as 127 grey; the 128-alpha black becomes about a
    // quarter cover, 191.
    context->setFillColor(CColor(0, 0, 0, 255));
    context->drawRect(CRect(0, 0, 10, 10), kDrawFilled);
    context->setFillColor(CColor(0, 0, 0, 128));
    context->drawRect(CRect(10, 0, 20, 10), kDrawFilled);
    Owned<CGraphicsPath> path(context->createGraphicsPath());
    path->addRect(CRect(20, 0, 30, 10));
    context->fillLinearGradient(path.get(), CGradient(0, 1, kBlackCColor, kBlackCColor), CPoint(0, 0),
                                CPoint(1, 0));
    context->setFontColor(kBlackCColor);
    // Values above 1 are clamped to 1.0; the alpha is then set back to 0.5 for the bitmap.
    context->setGlobalAlpha(2.0f);
    EXPECT_EQ(context->getGlobalAlpha(), 1.0f);
    context->setGlobalAlpha(0.5f);

    Owned<CairoOffscreenContext> source(CairoOffscreenContext::create(10, 10));
    source->setFillColor(kBlackCColor);
    source->drawRect(CRect(0, 0, 10, 10), kDrawFilled);
    source->flush();
    // The bitmap's own 0.5 multiplies the global 0.5, a quarter cover, hence 191 at (35, 5) like
    // the half-transparent rect.
    context->drawBitmap(source->getBitmap(), CRect(30, 0, 40, 10), CPoint(), 0.5f);

    EXPECT_TRUE(colorNear(at(5, 5), CColor(127, 127, 127), 1)) << at(5, 5);
    EXPECT_TRUE(colorNear(at(15, 5), CColor(191, 191, 191), 1)) << at(15, 5);
    EXPECT_TRUE(colorNear(at(25, 5), CColor(127, 127, 127), 1)) << at(25, 5);
    EXPECT_TRUE(colorNear(at(35, 5), CColor(191, 191, 191), 1)) << at(35, 5);
}

TEST_F(CairoDrawingTest, ClipAndTransformNestLikeViews)
{
    // A container at (20, 20) clips its child to its own 40 × 40 area.
    context->saveGlobalState();
    context->setClipRect(CRect(20, 20, 60, 60));
    {
        CDrawContext::Transform origin(*context, CGraphicsTransform().translate(20, 20));
        CRect clip;
        // The clip is reported in the coordinates of the current transform: 20..60 shifted by -20
        // gives 0..40.
        EXPECT_EQ(context->getClipRect(clip), CRect(0, 0, 40, 40));
        context->drawRect(CRect(-10, -10, 100, 100), kDrawFilled);
    }
    context->restoreGlobalState();
    EXPECT_EQ(inkBox(bitmap()), CRect(20, 20, 60, 60));

    // Restoring brings back the whole surface and the identity transform.
    CRect clip;
    EXPECT_EQ(context->getClipRect(clip), CRect(0, 0, 100, 100));
    EXPECT_TRUE(context->getCurrentTransform().isIdentity());
    // A restore or pop with nothing saved must leave the identity transform in place.
    context->restoreGlobalState();  // unbalanced: ignored
    context->popTransform();
    EXPECT_TRUE(context->getCurrentTransform().isIdentity());

    // clearRect honours the clip too.
    context->setClipRect(CRect(0, 0, 30, 30));
    // Clearing makes pixels transparent (alpha 0) inside the clip only; (35, 35) keeps the ink
    // drawn inside 20..60 earlier.
    context->clearRect(CRect(0, 0, 100, 100));
    EXPECT_EQ(at(25, 25).alpha, 0);
    EXPECT_EQ(at(35, 35), kInk);
}

TEST_F(CairoDrawingTest, AShapeReachingIntoAClipSliverShowsThere)
{
    // Clipped to the right quarter of column 40: a shape whose ink reaches into it tints the
    // column, however far its path or its box lies from the clip; one that ends before does not.
    struct Case
    {
        double right;
        bool tints;
    };
    const auto draw = [&](const std::string& shape, double right) {
        Owned<CGraphicsPath> path(context->createGraphicsPath());
        if (shape == "stroke") {
            // A wide line whose centre lies far left of its ink's right edge.
            path->beginSubpath(CPoint(right - 5, 10));
            path->addLine(CPoint(right - 5, 90));
            context->setLineWidth(10);
            context->drawGraphicsPath(path.get(), CDrawContext::kPathStroked);
            return;
        }
        const CRect box(right - 20, 10, right, 90);
        if (shape == "rect") {
            context->drawRect(box, kDrawFilled);
            return;
        }
        path->addRect(box);
        if (shape == "fill") {
            context->drawGraphicsPath(path.get(), CDrawContext::kPathFilled);
            return;
        }
        // Both stops are the ink colour, so any coverage of the sliver shows as non-white.
        Owned<CGradient> ramp(CGradient::create(0, 1, kInk, kInk));
        context->fillLinearGradient(path.get(), *ramp, box.getTopLeft(), box.getBottomRight());
    };
    for (const char* shape : {"fill", "stroke", "rect", "gradient"}) {
        // The clip keeps x from 40.75 to 41 of column 40: ink ending at 40.9 overlaps it, ink
        // ending at 40.6 stops short.
        for (const Case& c : {Case{40.9, true}, Case{40.6, false}}) {
            SCOPED_TRACE(std::string(shape) + " ending at " + std::to_string(c.right));
            SetUp();
            context->setClipRect(CRect(40.75, 0, 41, 100));
            draw(shape, c.right);
            EXPECT_EQ(at(40, 50) != kWhiteCColor, c.tints) << at(40, 50);
        }
    }
}

TEST_F(CairoDrawingTest, PixelsReadBackGoBackWhereTheyCameFrom)
{
    makeCanvas(20, 10, 2.0);
    context->drawRect(CRect(0, 0, 5, 5), kDrawFilled);
    std::vector<std::uint32_t> kept;
    // The area is counted in device pixels: 20 × 20 of the 40 × 20 image, 400 values, taking in
    // the ink of pixels 0..9.
    ASSERT_TRUE(context->readPixels(CRect(0, 0, 20, 20), kept));
    EXPECT_EQ(kept.size(), 400U);
    context->setFillColor(kRedCColor);
    context->drawRect(CRect(0, 0, 20, 10), kDrawFilled);
    // Past the clip, as a pixel copy.
    context->setClipRect(CRect(0, 0, 1, 1));
    // Restores the top-left 20 × 20 pixels despite the 1 × 1 clip; (25, 5) lies outside that area
    // and stays red.
    ASSERT_TRUE(context->writePixels(CRect(0, 0, 20, 20), kept));
    EXPECT_EQ(at(9, 9), kInk);
    EXPECT_EQ(at(10, 10), kWhiteCColor);
    EXPECT_EQ(at(25, 5), kRedCColor);

    std::vector<std::uint32_t> none;
    // Rejected areas: one reaching x = 41 past the 40-pixel width, one with a fractional edge and
    // one with no width.
    for (const CRect& area : {CRect(30, 0, 41, 10), CRect(0.5, 0, 10, 10), CRect(5, 5, 5, 10)}) {
        EXPECT_FALSE(context->readPixels(area, none)) << area;
        EXPECT_FALSE(context->writePixels(area, kept)) << area;
    }
    // 400 values do not fit a 10 × 10 area; no failed write touches the pixels, so (25, 5) is
    // still red.
    EXPECT_FALSE(context->writePixels(CRect(0, 0, 10, 10), kept)) << "pixels of another size";
    EXPECT_EQ(at(25, 5), kRedCColor);
}

TEST_F(CairoDrawingTest, OffscreenBitmapsDrawWithOffsetsAndScale)
{
    // These sizes are refused with a null context rather than an unusable image.
    EXPECT_EQ(COffscreenContext::create(nullptr, 0.5, 10), nullptr);
    EXPECT_EQ(COffscreenContext::create(nullptr, 10, 0), nullptr);
    EXPECT_EQ(COffscreenContext::create(nullptr, 40000, 10), nullptr);

    // A 20 × 10 image at scale 2 holds 40 × 20 pixels: red on the left half, green on the right.
    Owned<COffscreenContext> offscreen(COffscreenContext::create(nullptr, 20, 10, 2.0));
    ASSERT_TRUE(offscreen);
    offscreen->beginDraw();
    offscreen->setFillColor(kRedCColor);
    offscreen->drawRect(CRect(0, 0, 10, 10), kDrawFilled);
    offscreen->setFillColor(kGreenCColor);
    offscreen->drawRect(CRect(10, 0, 20, 10), kDrawFilled);
    offscreen->endDraw();
    CBitmap* image = offscreen->getBitmap();
    // Width and height report canvas units while getPixel addresses the 40 × 20 pixels; (40, 0) is
    // past the right edge and reads transparent.
    EXPECT_EQ(image->getWidth(), 20);
    EXPECT_EQ(image->getHeight(), 10);
    EXPECT_EQ(image->getPixel(39, 19), kGreenCColor);
    EXPECT_EQ(image->getPixel(40, 0), kTransparentCColor);

    // Keep the image beyond its context, then draw its right half only.
    image->remember();
    Owned<CBitmap> kept(image);
    offscreen.reset();
    // Offset (10, 0) starts the source at its green half, so the 10 × 10 target is all green.
    kept->draw(context.get(), CRect(50, 50, 60, 60), CPoint(10, 0));
    EXPECT_EQ(inkBox(bitmap()), CRect(50, 50, 60, 60));
    EXPECT_EQ(at(55, 55), kGreenCColor);
}

TEST_F(CairoDrawingTest, BitmapsRoundTripThroughPNG)
{
    context->drawEllipse(CRect(10, 10, 50, 30), kDrawFilled);
    context->setFillColor(CColor(255, 0, 0, 100));
    context->drawRect(CRect(60, 60, 70, 70), kDrawFilled);
    context->clearRect(CRect(80, 80, 90, 90));
    const std::string file = testing::TempDir() + "kit_roundtrip.png";
    ASSERT_TRUE(bitmap().writePNG(file.c_str()));
    Owned<CairoBitmap> loaded(CairoBitmap::loadPNG(file.c_str()));
    std::remove(file.c_str());
    ASSERT_TRUE(loaded);
    // The points cover solid ink, a white corner of the ellipse's box, translucent red and a
    // cleared transparent square.
    for (const CPoint p : {CPoint(30, 20), CPoint(11, 11), CPoint(65, 65), CPoint(85, 85)})
        EXPECT_EQ(loaded->getPixel(p.x, p.y), at(p.x, p.y)) << p.x << "," << p.y;
    EXPECT_FALSE(bitmap().writePNG("/nonexistent-folder/x.png"));
    EXPECT_EQ(CairoBitmap::loadPNG("/nonexistent-folder/x.png"), nullptr);
}

TEST_F(CairoDrawingTest, NothingDrawsFromNullsOrCollapsedTransforms)
{
    context->drawGraphicsPath(nullptr);
    context->drawBitmap(nullptr, CRect(0, 0, 10, 10));
    context->drawString(nullptr, CRect(0, 0, 100, 100));
    EXPECT_EQ(context->createTextPath(kNormalFont, ""), nullptr);
    Owned<CGraphicsPath> path(context->createGraphicsPath());
    path->addRect(CRect(0, 0, 50, 50));
    // A zero x-scale collapses the path to a line of no area, so neither fill may ink anything.
    const CGraphicsTransform flat = CGraphicsTransform().scale(0, 1);
    context->drawGraphicsPath(path.get(), CDrawContext::kPathFilled, &flat);
    context->fillLinearGradient(path.get(), CGradient(0, 1, kRedCColor, kRedCColor), CPoint(), CPoint(1, 1),
                                false, &flat);
    // The clip lies wholly outside the 100 × 100 canvas, so the filled rect draws nothing.
    context->setClipRect(CRect(200, 200, 300, 300));
    context->drawRect(CRect(0, 0, 100, 100), kDrawFilled);
    EXPECT_TRUE(inkBox(bitmap()).isEmpty());
}

TEST_F(CairoDrawingTest, BadInputSpoilsNoLaterDrawing)
{
    // Cairo stops drawing for good after some errors; each of these must leave the context usable.
    CLineStyle badDashes;
    badDashes.dashLengths = {-1, 2};
    context->setLineStyle(badDashes);
    context->drawLine(CPoint(0, 5), CPoint(100, 5));
    // A style whose dashes are all zero length, another pattern that must not leave the context
    // broken.
    context->setLineStyle(CLineStyle{CLineStyle::kLineCapButt, CLineStyle::kLineJoinMiter, {0, 0}, 0});
    context->drawLine(CPoint(0, 10), CPoint(100, 10));
    context->setLineStyle(kLineSolid);
    context->setLineWidth(std::nan(""));
    context->drawLine(CPoint(0, 15), CPoint(100, 15));
    Owned<CGraphicsPath> path(context->createGraphicsPath());
    path->beginSubpath(CPoint(std::nan(""), 0));
    path->addLine(CPoint(1e300, -1e300));
    path->addBezierCurve(CPoint(std::numeric_limits<double>::infinity(), 0), CPoint(0, 0), CPoint(5, 5));
    context->drawGraphicsPath(path.get(), CDrawContext::kPathFilled);
    context->drawGraphicsPath(path.get(), CDrawContext::kPathStroked);
    Owned<COffscreenContext> other(COffscreenContext::create(nullptr, 10, 10));
    context->drawBitmap(other->getBitmap(), CRect(0, 0, 10, 10), CPoint(), std::nanf(""));
    {
        // Scoped so the huge transform is popped before the checks below draw.
        CDrawContext::Transform huge(*context, CGraphicsTransform(1e300, 0, 0, 1e300, 0, 0));
        context->drawRect(CRect(0, 0, 1, 1), kDrawFilled);
    }

    context->setLineWidth(1);
    // A 1-wide line centred at y = 20.5 covers row 20 exactly, which at(50, 20) checks.
    context->drawLine(CPoint(0, 20.5), CPoint(100, 20.5));
    context->drawRect(CRect(40, 40, 60, 60), kDrawFilled);
    context->setFont(kNormalFontBig);
    context->drawString("X", CRect(0, 70, 100, 100));
    EXPECT_EQ(at(50, 50), kInk);
    EXPECT_EQ(at(50, 20), kInk);
    // kInk fails this predicate on its blue of 200, so only the drawn string can supply dark
    // pixels.
    EXPECT_FALSE(inkBox(bitmap(), [](const CColor& c) {
                     return c.red < 100 && c.green < 100 && c.blue < 100;
                 }).isEmpty());
}

}  // namespace
