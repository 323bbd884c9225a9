// Drawing a built drawing into a rectangle: the fit, the colour modes and dimming, gradients,
// single layers, and librsvg drawing the exported document the same.

#include "artwork/KMPathContainer.h"
#include "kit/cairo/CairoOffscreenContext.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/RecordingDrawContext.h"
#include "tests/support/RsvgOracle.h"
#include "tests/support/SvgExport.h"
#include "tests/support/TableDrawing.h"

#include <gtest/gtest.h>

using namespace qxtest;

namespace {

using Call = RecordingDrawContext::Call;

// One fit to check: the source box, the destination rectangle, the alignment code and the angle in
// degrees passed to createTransform, and the scale it should return.
struct FitCase
{
    CRect src;
    CRect dst;
    int align;
    float angle;
    float scale;
    // Where the source's top-left and bottom-right corners land.
    CPoint topLeft;
    CPoint bottomRight;
};

TEST(DrawingTest, CreateTransformFitsKeepingProportions)
{
    const CRect wide(0, 0, 100, 50);
    const CRect offset(10, 20, 110, 70);
    // Worked cases. A 100 × 50 box in 200 × 200 scales by min(2, 4) = 2 to 200 × 100: codes 3 and
    // 4 put its top at 50, code 10 at 100. The offset box in 300 × 50 scales by 1: codes 3 and 10
    // put it at x 100 to 200, code 4 at 0. In 30 × 15 it scales by 0.3. A source without width, or
    // a destination without height, returns 0 and leaves the corners where they started.
    const FitCase cases[] = {
        {wide, CRect(0, 0, 200, 200), 3, 0, 2, CPoint(0, 50), CPoint(200, 150)},
        {wide, CRect(0, 0, 200, 200), 4, 0, 2, CPoint(0, 50), CPoint(200, 150)},
        {wide, CRect(0, 0, 200, 200), 10, 0, 2, CPoint(0, 100), CPoint(200, 200)},
        {offset, CRect(0, 0, 300, 50), 3, 0, 1, CPoint(100, 0), CPoint(200, 50)},
        {offset, CRect(0, 0, 300, 50), 4, 0, 1, CPoint(0, 0), CPoint(100, 50)},
        {offset, CRect(0, 0, 300, 50), 10, 0, 1, CPoint(100, 0), CPoint(200, 50)},
        {offset, CRect(5, 5, 35, 20), 3, 0, 0.3f, CPoint(5, 5), CPoint(35, 20)},
        // A quarter turn clockwise about the destination's centre.
        {wide, CRect(0, 0, 200, 200), 3, 90, 2, CPoint(150, 0), CPoint(50, 200)},
        {CRect(0, 0, 0, 50), CRect(0, 0, 200, 200), 3, 0, 0, CPoint(0, 0), CPoint(0, 50)},
        {wide, CRect(0, 0, 200, 0), 3, 0, 0, CPoint(0, 0), CPoint(100, 50)},
    };
    for (const FitCase& c : cases) {
        // Filling t with 9s first shows that createTransform replaces every coefficient, even when
        // it returns 0, instead of combining with what t held.
        CGraphicsTransform t(9, 9, 9, 9, 9, 9);
        const float s =
            KMPathContainer::createTransform(&t, c.src, c.dst, 0, 0, c.align, c.angle, c.dst.getCenter());
        // The returned scale is compared with EXPECT_FLOAT_EQ, which allows a few units in the
        // last place.
        EXPECT_FLOAT_EQ(s, c.scale) << c.src << " in " << c.dst << " align " << c.align;
        const CPoint a = t.transformed(c.src.getTopLeft());
        const CPoint b = t.transformed(c.src.getBottomRight());
        // In the quarter-turn case the 200 × 100 result, at (0, 50) to (200, 150), turns clockwise
        // about (100, 100). Top-left (0, 50) goes to (150, 0) and bottom-right (200, 150) goes to
        // (50, 200).
        EXPECT_NEAR(a.x, c.topLeft.x, 1e-4) << c.src << " in " << c.dst << " align " << c.align;
        EXPECT_NEAR(a.y, c.topLeft.y, 1e-4) << c.src << " in " << c.dst << " align " << c.align;
        EXPECT_NEAR(b.x, c.bottomRight.x, 1e-4) << c.src << " in " << c.dst << " align " << c.align;
        EXPECT_NEAR(b.y, c.bottomRight.y, 1e-4) << c.src << " in " << c.dst << " align " << c.align;
    }
    CGraphicsTransform moved;
    // The two offsets are added after the fit. The box lands centred at (0, 50) with scale 2, and
    // 7 and −3 move its origin to (7, 47).
    KMPathContainer::createTransform(&moved, wide, CRect(0, 0, 200, 200), 7, -3, 3, 0, CPoint());
    EXPECT_EQ(moved.transformed(CPoint(0, 0)), CPoint(7, 47));
}

// Two plain layers, a gradient layer and a layer whose gradient does not exist.
TableDrawing layeredDrawing()
{
    // The rows' extra fields put "shade" on the third rectangle. The gradient entry runs from (0,
    // 0) to (100, 50), which the gradient test confirms by fitting those points to (0, 100) and
    // (200, 200).
    return TableDrawing(
        {
            {DrawingRow::kRect, 0x336699ff, "", CRect(0, 0, 100, 50)},
            {DrawingRow::kRect, 0x808080c0, "", CRect(10, 10, 20, 20)},
            {DrawingRow::kRect, 0x00ff00ff, "", CRect(30, 10, 40, 20), "", "", "shade"},
            {DrawingRow::kRect, 0x00ff00ff, "", CRect(50, 10, 60, 20), "", "", "missing"},
        },
        {{"shade", CColor(200, 40, 40, 255), CColor(40, 40, 200, 128), 0, 100, 0, 50}});
}

// One drawing of layeredDrawing: the colour mode, the colour and the dim passed to draw, and the
// fills expected for its two plain layers.
struct ColourCase
{
    int mode;
    CColor colour;
    float dim;
    CColor first;
    CColor second;
};

TEST(DrawingTest, ColourModesRecolourAndDimPlainLayers)
{
    const CColor red(255, 0, 0, 255);
    const CColor blue(0, 0, 255, 255);
    const CColor faintBlue(0, 0, 255, 100);
    const CColor own0(0x33, 0x66, 0x99, 255);
    const CColor own1(0x80, 0x80, 0x80, 0xc0);
    auto alpha = [](CColor c, uint8 a) { return c.alpha = a, c; };
    auto tint = [](CColor own, CColor colour) { return KMPathContainer::convert(own, colour); };
    // Worked results. Dim 1 halves alpha, 255 to 127 and 0xc0 to 96; dim 2 clears it; dim 0 and −1
    // leave it. In mode 0 red replaces only the first layer's fill, and the translucent second
    // layer keeps its own. Mode 2 gives both layers the colour, and dim 1 halves its 200 to 100.
    // Mode 1 tints through convert, and dim 1 halves the tint's alpha of 100 to 50.
    const ColourCase cases[] = {
        {0, kTransparentCColor, 0, own0, own1},
        {0, red, 0, red, own1},
        {0, red, 1, red, alpha(own1, 96)},
        {0, kTransparentCColor, 1, alpha(own0, 127), alpha(own1, 96)},
        {0, kTransparentCColor, 2, alpha(own0, 0), alpha(own1, 0)},
        {0, kTransparentCColor, -1, own0, own1},
        {2, CColor(0, 255, 0, 200), 1, CColor(0, 255, 0, 100), CColor(0, 255, 0, 100)},
        {2, CColor(0, 255, 0, 200), 0, CColor(0, 255, 0, 200), CColor(0, 255, 0, 200)},
        {1, blue, 0, tint(own0, blue), tint(own1, blue)},
        {1, faintBlue, 0, tint(own0, faintBlue), tint(own1, faintBlue)},
        {1, faintBlue, 1, alpha(tint(own0, faintBlue), 50), alpha(tint(own1, faintBlue), 50)},
    };
    for (const ColourCase& c : cases) {
        RecordingDrawContext context;
        TableDrawing drawing = layeredDrawing();
        drawing.build(&context);
        // The arguments are the destination, alignment 3, colour, no stroke, mode, an empty source
        // box, angle 0, the default centre point and the dim.
        EXPECT_TRUE(drawing.draw(&context, CRect(0, 0, 100, 50), 3, c.colour, false, c.mode, CRect(), 0,
                                 CPoint(), c.dim));
        const auto fills = context.callsOf("drawGraphicsPath");
        // The third layer is filled through fillLinearGradient, and the fourth names a gradient
        // that does not exist and draws nothing. Only the two plain layers reach drawGraphicsPath.
        ASSERT_EQ(fills.size(), 2u) << "gradient layers take no plain fill";
        EXPECT_EQ(fills[0].fillColor, c.first)
            << "mode " << c.mode << " dim " << c.dim << " colour " << c.colour;
        EXPECT_EQ(fills[1].fillColor, c.second)
            << "mode " << c.mode << " dim " << c.dim << " colour " << c.colour;
    }
    // The tint keeps own alpha only under an opaque colour.
    EXPECT_EQ(KMPathContainer::convert(own1, blue).alpha, 0xc0);
    EXPECT_EQ(KMPathContainer::convert(own1, faintBlue).alpha, 100);
}

TEST(DrawingTest, TintTakesTheHueAndKeepsGreysGrey)
{
    // The colour's channels average (51 + 102 + 255) / 3 = 136, or 0.533 of 255. With 0.2 · 0.033
    // added to 100/255, the result is about 101.7, rounded to 102.
    const CColor grey = KMPathContainer::convert(CColor(100, 100, 100, 255), CColor(51, 102, 255, 255));
    EXPECT_EQ(grey.red, grey.green);
    EXPECT_EQ(grey.green, grey.blue);
    // Lightness shifted by 0.2 · (mean of the colour's channels − 0.5): 0.392 + 0.0067.
    EXPECT_EQ(grey.red, 102);
    // Tinting a reddish colour with pure blue makes blue its strongest channel, with red and green
    // equal.
    const CColor blued = KMPathContainer::convert(CColor(200, 50, 50, 255), CColor(0, 0, 255, 255));
    EXPECT_GT(blued.blue, blued.red);
    EXPECT_EQ(blued.red, blued.green);
}

TEST(DrawingTest, StrokesFollowTheModeAndSkipGradientLayers)
{
    RecordingDrawContext context;
    TableDrawing drawing = layeredDrawing();
    drawing.build(&context);
    drawing.draw(&context, CRect(0, 0, 100, 50), 3, kTransparentCColor, true);
    const auto calls = context.callsOf("drawGraphicsPath");
    // With stroking on, each of the two plain layers issues a fill followed by a stroke, giving
    // four calls. The gradient layers add neither.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].style, CDrawContext::kPathFilled);
    EXPECT_EQ(calls[1].style, CDrawContext::kPathStroked);
    // In the own-colours mode each stroke uses its layer's own colour, including the second
    // layer's 0xc0 alpha.
    EXPECT_EQ(calls[1].frameColor, CColor(0x33, 0x66, 0x99, 255));
    EXPECT_EQ(calls[3].frameColor, CColor(0x80, 0x80, 0x80, 0xc0));

    RecordingDrawContext flat;
    // In mode 2 the stroke takes the passed colour instead.
    drawing.draw(&flat, CRect(0, 0, 100, 50), 3, kRedCColor, true, 2);
    EXPECT_EQ(flat.callsOf("drawGraphicsPath")[3].frameColor, kRedCColor);
}

TEST(DrawingTest, GradientPointsFollowTheFitButNotTheTurn)
{
    for (float angle : {0.0f, 90.0f}) {
        RecordingDrawContext context;
        TableDrawing drawing = layeredDrawing();
        drawing.build(&context);
        CRect drawn;
        ASSERT_TRUE(drawing.draw(&context, CRect(0, 0, 200, 200), 10, kTransparentCColor, false, 0, CRect(),
                                 angle, CPoint(), 1, &drawn));
        // The drawn rectangle is the same for 0° and 90°: the 200 × 100 fit placed on the bottom
        // edge by code 10, unturned.
        EXPECT_EQ(drawn, CRect(0, 100, 200, 200)) << "unturned, on the bottom edge";
        const auto fills = context.callsOf("fillLinearGradient");
        ASSERT_EQ(fills.size(), 1u) << "the layer with a missing gradient draws nothing";
        // The gradient's ends, (0, 0) and (100, 50), are fitted by scale 2 onto the bottom-aligned
        // box for both angles. The turn reaches only the path transform, which must equal
        // createTransform about the centre (100, 100).
        EXPECT_EQ(fills[0].points, (std::vector<CPoint>{CPoint(0, 100), CPoint(200, 200)}));
        // The stops match the gradient's own, although dim 1 was passed to draw.
        EXPECT_EQ(fills[0].stops, drawing.getKMGradient("shade")->gradient->getColorStops())
            << "never dimmed";
        CGraphicsTransform expected;
        KMPathContainer::createTransform(&expected, CRect(0, 0, 100, 50), CRect(0, 0, 200, 200), 0, 0, 10,
                                         angle, CPoint(100, 100));
        EXPECT_EQ(*fills[0].pathTransform, expected);
    }

    RecordingDrawContext context;
    TableDrawing drawing = layeredDrawing();
    drawing.build(&context);
    const CColor colour(0, 0, 255, 255);
    // In mode 1 each gradient stop is tinted through convert with the passed colour, like a plain
    // fill.
    drawing.draw(&context, CRect(0, 0, 100, 50), 3, colour, false, 1);
    const auto tinted = context.callsOf("fillLinearGradient");
    ASSERT_EQ(tinted.size(), 1u);
    ASSERT_EQ(tinted[0].stops.size(), 2u);
    EXPECT_EQ(tinted[0].stops[0].color, KMPathContainer::convert(CColor(200, 40, 40, 255), colour));
    EXPECT_EQ(tinted[0].stops[1].color, KMPathContainer::convert(CColor(40, 40, 200, 128), colour));
}

TEST(DrawingTest, DrawLayerFillsEveryLayerOfTheIdWhereTheWholeDrawingPutsIt)
{
    RecordingDrawContext context;
    TableDrawing drawing = sampleDrawing();
    // drawLayer builds the drawing itself, exactly once. It fills every layer whose id is "dot",
    // with alpha scaled by 0.5.
    drawing.drawLayer(&context, CRect(0, 0, 400, 400), "dot", 3, kTransparentCColor, 0.5f);
    EXPECT_EQ(drawing.builds(), 1);
    auto fills = context.callsOf("drawGraphicsPath");
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].fillColor, CColor(0xd4, 0x3f, 0x2a, 128)) << "255 · 0.5 rounded half up";
    EXPECT_EQ(fills[1].fillColor, CColor(0xd4, 0x3f, 0x2a, 64));
    // The layer gets the transform that fits the drawing's whole 200 × 100 box into 400 × 400. It
    // sits where it would in the full drawing, not fitted on its own.
    CGraphicsTransform whole;
    KMPathContainer::createTransform(&whole, CRect(0, 0, 200, 100), CRect(0, 0, 400, 400), 0, 0, 3, 0,
                                     CPoint());
    EXPECT_EQ(*fills[0].pathTransform, whole);

    context.calls.clear();
    // The colour's alpha of 200 times 3 is 600, which ends up at 255.
    drawing.drawLayer(&context, CRect(0, 0, 400, 400), "dot", 3, CColor(1, 2, 3, 200), 3.0f);
    fills = context.callsOf("drawGraphicsPath");
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].fillColor, CColor(1, 2, 3, 255)) << "kept within a byte";
    context.calls.clear();
    // An id with no layers, and a destination without height, both record no calls at all.
    drawing.drawLayer(&context, CRect(0, 0, 400, 400), "none");
    drawing.drawLayer(&context, CRect(0, 0, 400, 0), "dot");
    EXPECT_TRUE(context.calls.empty());
}

TEST(DrawingTest, NothingWithoutExtentOrPathIsDrawn)
{
    RecordingDrawContext context;
    TableDrawing drawing = layeredDrawing();
    drawing.build(&context);
    CRect drawn(1, 2, 3, 4);
    // A destination without height, a source box without height and a null context each make draw
    // return false. Nothing is recorded, and drawn keeps the value it had.
    EXPECT_FALSE(drawing.draw(&context, CRect(0, 0, 100, 0), 3, kTransparentCColor, false, 0, CRect(), 0,
                              CPoint(), 0, &drawn));
    EXPECT_FALSE(
        drawing.draw(&context, CRect(0, 0, 100, 100), 3, kTransparentCColor, false, 0, CRect(0, 0, 10, 0)));
    EXPECT_FALSE(drawing.draw(nullptr, CRect(0, 0, 100, 100)));
    EXPECT_TRUE(context.calls.empty());
    EXPECT_EQ(drawn, CRect(1, 2, 3, 4));

    // A layer handed no path is passed over by bounds and drawing alike.
    TableDrawing holes({{DrawingRow::kRect, 0x000000ff, "", CRect(10, 10, 20, 30), "hole"}});
    holes.build(&context);
    // The path-less layer shares the id "hole" with the rectangle. getBounds ignores it, and draw
    // and drawLayer each fill only the rectangle, giving the two calls counted below.
    holes.addPath(nullptr, kBlackCColor, "hole");
    EXPECT_EQ(holes.getBounds(&context), CRect(10, 10, 20, 30));
    EXPECT_TRUE(holes.draw(&context, CRect(0, 0, 100, 100)));
    holes.drawLayer(&context, CRect(0, 0, 100, 100), "hole");
    EXPECT_EQ(context.callsOf("drawGraphicsPath").size(), 2u);
}

// Our drawing of the sample, straight and turned, next to librsvg's rendering of its export.
TEST(DrawingTest, LibrsvgDrawsTheExportedDrawingTheSame)
{
    const int width = 240;
    const int height = 160;
    const CRect dest(20, 10, 220, 150);
    for (float angle : {0.0f, 30.0f}) {
        Owned<CairoOffscreenContext> ours(CairoOffscreenContext::create(width, height));
        ASSERT_TRUE(ours);
        // Anti-aliasing and non-integral coordinates are set so our rendering can match librsvg's
        // anti-aliased output.
        ours->setDrawMode(kAntiAliasing | kNonIntegralMode);
        ours->setFillColor(kWhiteCColor);
        ours->drawRect(CRect(0, 0, width, height), kDrawFilled);
        TableDrawing drawing = sampleDrawing();
        // getBounds builds the drawing. Each path's parse result is then checked, reporting why it
        // failed and at which offset.
        const CRect bounds = drawing.getBounds(ours.get());
        for (const PathDataResult& r : drawing.results())
            ASSERT_TRUE(r) << r.why() << " at " << r.offset;
        ASSERT_TRUE(drawing.draw(ours.get(), dest, 3, kTransparentCColor, false, 0, CRect(), angle));
        ours->flush();
        // Scale 1, the 200 × 100 box centred: the ring's corner (10, 10) lands on (30, 40).
        const CRect ink = inkBox(*ours->getBitmap());
        ASSERT_FALSE(ink.isEmpty());
        if (angle == 0) {
            EXPECT_EQ(ink.getTopLeft(), CPoint(30, 40));
        }

        // One set of files per angle in the test's temporary directory. The export takes the same
        // destination, alignment, angle and centre as our draw.
        const std::string base = testing::TempDir() + "drawing_oracle_" + std::to_string(int(angle));
        ours->getBitmap()->writePNG((base + "_ours.png").c_str());
        Owned<CairoBitmap> theirs = renderWithRsvg(
            exportSvg(drawing, bounds, dest, width, height, 3, angle, CPoint(), drawing.sourceTexts()), base);
        ASSERT_TRUE(theirs) << "rsvg-convert (librsvg2-bin) is needed";
        const ImageDifference d = compareImages(*ours->getBitmap(), *theirs);
        // Every pixel must be compared. At most 1% of them may differ by more than compareImages
        // allows, and the worst difference may be at most 40.
        ASSERT_EQ(d.pixels, width * height);
        EXPECT_LE(d.offByMore, width * height / 100)
            << "angle " << angle << ", worst " << d.worst << ", see " << base;
        EXPECT_LE(d.worst, 40) << "angle " << angle;
        // Only after a passing angle are base.svg and base.png removed, so a failure leaves the
        // files to inspect.
        if (!HasFailure()) {
            for (const char* suffix : {".svg", ".png"})
                std::remove((base + suffix).c_str());
        }
    }
}

}  // namespace
