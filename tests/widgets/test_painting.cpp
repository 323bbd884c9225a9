// The colour operations and painting recipes of KMDrawTools: recipes through the recording
// context, the gloss and the bevel ring also by their pixels.

#include "kit/COffscreenContext.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/RecordingDrawContext.h"
#include "widgets/KMDrawTools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

using KM = KMDrawTools;
using qxtest::colorNear;
using qxtest::Owned;
using qxtest::RecordingDrawContext;
using Call = RecordingDrawContext::Call;

// White with zero alpha: the recipes below treat a frame or fill in this colour as one that draws
// nothing.
const CColor kGlassWhite(255, 255, 255, 0);

// Compares coordinates with a tolerance, since the recipes compute them in floating point.
void expectNear(const CPoint& actual, const CPoint& expected, double tolerance = 1e-3)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// The rect version uses a tight 1e-9 bound and prints the whole actual rect on any mismatch.
void expectNear(const CRect& actual, const CRect& expected)
{
    EXPECT_NEAR(actual.left, expected.left, 1e-9) << actual;
    EXPECT_NEAR(actual.top, expected.top, 1e-9) << actual;
    EXPECT_NEAR(actual.right, expected.right, 1e-9) << actual;
    EXPECT_NEAR(actual.bottom, expected.bottom, 1e-9) << actual;
}

// The colours of a two-stop gradient call.
std::pair<CColor, CColor> stops(const Call& call)
{
    // Expects exactly two stops and returns the first and last stop colours as a pair.
    EXPECT_EQ(call.stops.size(), 2u);
    return {call.stops.front().color, call.stops.back().color};
}

TEST(PaintingTest, ColourOperations)
{
    // alpha multiplies the alpha channel by a factor clamped to 0..1. Here 200 × 0.5 = 100, a
    // factor of 1.5 leaves it at 200, and -1 clears it.
    const CColor blue(0, 0, 255, 200);
    EXPECT_EQ(KM::alpha(blue, 1.5), blue);
    EXPECT_EQ(KM::alpha(blue, -1), CColor(0, 0, 255, 0));
    EXPECT_EQ(KM::alpha(blue, 0.5), CColor(0, 0, 255, 100));

    const CColor red(255, 0, 0, 255);
    const CColor black(0, 0, 0, 255);
    // cb moves from the first colour toward the second by the factor: 255 - 0.1 × 255 = 229.5 ends
    // as 230. Factors below 0, or NaN, give the first colour unchanged.
    EXPECT_EQ(KM::cb(red, black, 0.1), CColor(230, 0, 0, 255));
    EXPECT_EQ(KM::cb(red, black, 0), red);
    EXPECT_EQ(KM::cb(red, black, 1), black);
    EXPECT_EQ(KM::cb(red, black, -3), red);
    EXPECT_EQ(KM::cb(red, black, std::nan("")), red);
    // Every channel blends, alpha too, each truncated toward the first colour.
    EXPECT_EQ(KM::cb(CColor(0, 100, 200, 0), CColor(255, 0, 100, 255), 0.5), CColor(127, 50, 150, 127));

    // getRGBA reads the word as red, green, blue and alpha from the high byte down.
    EXPECT_EQ(KM::getRGBA(0xd5c199ff), CColor(213, 193, 153, 255));
}

TEST(PaintingTest, VersionStringsAndNumbers)
{
    char text[64];
    // The boolean picks the build form or the four-part dotted form. The packed overload takes one
    // byte per part, high byte first.
    KM::makeVersionString("Version", text, sizeof text, 1, 2, 3, 4, true);
    EXPECT_STREQ(text, "Version 1.2.3 build 4");
    KM::makeVersionString("Version", text, sizeof text, 1, 2, 3, 4, false);
    EXPECT_STREQ(text, "Version 1.2.3.4");
    KM::makeVersionString("Firmware", text, sizeof text, 0x01020304u, false);
    EXPECT_STREQ(text, "Firmware 1.2.3.4");
    // A buffer too small for the full text keeps only the prefix word: 8 bytes hold Version and
    // its terminator.
    char small[8];
    KM::makeVersionString("Version", small, sizeof small, 1, 2, 3, 4, true);
    EXPECT_STREQ(small, "Version");

    RecordingDrawContext context;
    const CRect r(0, 0, 100, 20);
    // Each call draws one string centred in the given rect. A zero value is written plain, and 1.5
    // with argument 1 gives 1.50 while with 0 it rounds to 2. A null label leaves the number
    // alone, and a label holding format characters is written literally.
    KM::drawFloat(&context, 0, r, "Gain", 1);
    KM::drawFloat(&context, 1.5f, r, "Gain", 1);
    KM::drawFloat(&context, 1.5f, r, nullptr, 0);
    KM::drawInt(&context, 0, r, "%s%n");
    KM::drawInt(&context, -12, r, nullptr);
    std::vector<std::string> texts;
    for (const Call& call : context.callsOf("drawString")) {
        texts.push_back(call.text);
        expectNear(call.rect, r);
        EXPECT_EQ(call.align, kCenterText);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Gain 0", "Gain 1.50", "2", "%s%n 0", "-12"}));
}

TEST(PaintingTest, TheBevelRingShadesAcrossItsLowerLeftCorner)
{
    RecordingDrawContext context;
    const CColor light(255, 255, 255, 51);
    const CColor dark(0, 0, 0, 51);
    // With radius 8 and width 2, the single gradient fill runs across the lower-left corner from
    // (2, 30) to (10, 38). That is from (width, bottom - radius - width) to (radius + width,
    // bottom - width).
    KM::drawShading(&context, CRect(0, 0, 40, 40), light, dark, 8, 2);
    const auto fills = context.callsOf("fillLinearGradient");
    ASSERT_EQ(fills.size(), 1u);
    const Call& ring = fills[0];
    expectNear(ring.points[0], CPoint(2, 30));
    expectNear(ring.points[1], CPoint(10, 38));
    // Even-odd filling leaves the inside of the ring empty, and the path is shifted half a pixel
    // up and left.
    EXPECT_TRUE(ring.evenOdd);
    EXPECT_EQ(ring.pathTransform, CGraphicsTransform().translate(-0.5, -0.5));
    EXPECT_EQ(stops(ring), std::make_pair(light, dark));
    expectNear(ring.rect, CRect(0, 0, 40, 40));
}

TEST(PaintingTest, GlassIsAVerticalGloss)
{
    RecordingDrawContext context;
    const CRect r(10, 20, 110, 70);
    // The five fills are a plain call with radius 0, a call with the last flag set, and three
    // cached calls. With levels 0.3 and -1, both stops of the first fill get alpha 76, which is
    // 76.5 truncated.
    KM::drawGlass(&context, r, 0, 0.3, -1, false, false);
    KM::drawGlass(&context, r, 5, 1.5, -0.2, false, true);
    CGraphicsPath* path = nullptr;
    CGradient* gradient = nullptr;
    // drawGlassCached builds the path and gradient into the caller's pointers when the path is
    // null and reuses them otherwise. The caller forgets them at the end.
    KM::drawGlassCached(&context, r, path, gradient, 5, 0.1, 0.2, false, false);
    CGraphicsPath* const firstPath = path;
    CGradient* const firstGradient = gradient;
    // Reusing the cached gradient keeps its first colours: these 0.9 levels are ignored, and the
    // stops stay those of the 0.1 and 0.2 call.
    KM::drawGlassCached(&context, r, path, gradient, 5, 0.9, 0.9, false, false);
    EXPECT_EQ(path, firstPath);
    EXPECT_EQ(gradient, firstGradient);
    // A new outline brings a new gradient.
    path->forget();
    path = nullptr;
    KM::drawGlassCached(&context, r, path, gradient, 5, 0.9, 0.9, false, false);
    path->forget();
    gradient->forget();

    const auto fills = context.callsOf("fillLinearGradient");
    ASSERT_EQ(fills.size(), 5u);
    for (const Call& fill : fills) {
        EXPECT_EQ(fill.points, (std::vector<CPoint>{{10, 20}, {10, 70}}));
        EXPECT_FALSE(fill.evenOdd);
        EXPECT_FALSE(fill.pathTransform.has_value());
    }
    // Radius 0 is the plain rectangle.
    EXPECT_EQ(fills[0].path.size(), 5u);
    EXPECT_EQ(stops(fills[0]), std::make_pair(CColor(255, 255, 255, 76), CColor(0, 0, 0, 76)));
    // With the last flag set, the first stop is black at alpha 0 and the second white at 255. The
    // radius-5 outline needs more than the five elements of the plain rectangle.
    EXPECT_EQ(stops(fills[1]), std::make_pair(CColor(0, 0, 0, 0), CColor(255, 255, 255, 255)));
    EXPECT_GT(fills[1].path.size(), 5u);
    EXPECT_EQ(stops(fills[2]), std::make_pair(CColor(255, 255, 255, 25), CColor(0, 0, 0, 51)));
    EXPECT_EQ(stops(fills[3]), stops(fills[2]));
    // The rebuilt gradient takes the new 0.9 levels: 229.5 truncated to 229.
    EXPECT_EQ(stops(fills[4]), std::make_pair(CColor(255, 255, 255, 229), CColor(0, 0, 0, 229)));
}

TEST(PaintingTest, TheFlushButtonsRings)
{
    const CRect r(0, 0, 100, 50);
    const CColor green(0, 200, 0, 255);
    RecordingDrawContext context;
    // With width 2 each layer steps in by 2, so the returned content rect is inset by 6. The calls
    // are the outer gradient over r, an even-odd dark ring inset 2, the fill inset 4, a faint
    // gradient, and a 2-wide stroked gradient ring inset 4.
    EXPECT_EQ(KM::makeFlushButton(&context, r, 2, 8, green, false), CRect(6, 6, 94, 44));
    ASSERT_EQ(context.calls.size(), 5u);
    const auto& c = context.calls;
    EXPECT_EQ(c[0].op, "fillLinearGradient");
    expectNear(c[0].rect, r);
    EXPECT_EQ(stops(c[0]), std::make_pair(CColor(0, 0, 0, 51), CColor(255, 255, 255, 38)));
    EXPECT_EQ(c[1].op, "drawGraphicsPath");
    EXPECT_EQ(c[1].style, CDrawContext::kPathFilledEvenOdd);
    expectNear(c[1].rect, CRect(2, 2, 98, 48));
    EXPECT_EQ(c[1].fillColor, CColor(0, 0, 0, 204));
    expectNear(c[2].rect, CRect(4, 4, 96, 46));
    EXPECT_EQ(c[2].fillColor, green);
    EXPECT_EQ(c[3].op, "fillLinearGradient");
    EXPECT_EQ(stops(c[3]), std::make_pair(CColor(255, 255, 255, 12), CColor(0, 0, 0, 12)));
    expectNear(c[4].rect, CRect(4, 4, 96, 46));
    EXPECT_EQ(stops(c[4]), std::make_pair(CColor(255, 255, 255, 51), CColor(0, 0, 0, 63)));
    EXPECT_EQ(c[4].lineWidth, 2);

    // Transparent and pressed: the dark line ring alone.
    RecordingDrawContext bare;
    // A transparent fill colour with the pressed flag drops every layer but the dark even-odd
    // ring. The returned content rect is unchanged.
    EXPECT_EQ(KM::makeFlushButton(&bare, r, 2, -1, kGlassWhite, true), CRect(6, 6, 94, 44));
    ASSERT_EQ(bare.calls.size(), 1u);
    EXPECT_EQ(bare.calls[0].style, CDrawContext::kPathFilledEvenOdd);
}

TEST(PaintingTest, TheHoverFrame)
{
    const CRect r(0, 0, 100, 50);
    struct Case
    {
        double level;
        uint8 light;
        uint8 dark;
    };
    // The level scales the fill alpha and the outer ring's stops. 51 and 63 times 0.5 give 25 and
    // 31, while 4.5 gives 229 and a dark alpha clamped to 255.
    for (const Case& c : {Case{0.5, 25, 31}, Case{4.5, 229, 255}}) {
        SCOPED_TRACE(c.level);
        RecordingDrawContext context;
        EXPECT_EQ(KM::makeHoverButton(&context, r, 2, 4, CColor(200, 0, 0, 200), c.level, 1, true, false),
                  CRect(3, 3, 96, 47));
        ASSERT_EQ(context.calls.size(), 4u);
        expectNear(context.calls[0].rect, CRect(1, 1, 98, 48));
        EXPECT_EQ(context.calls[0].fillColor, KM::alpha(CColor(200, 0, 0, 200), c.level));
        expectNear(context.calls[1].rect, CRect(2, 2, 97, 48));
        EXPECT_EQ(context.calls[1].style, CDrawContext::kPathStroked);
        EXPECT_EQ(context.calls[1].frameColor, CColor(0, 0, 0, 178));
        EXPECT_EQ(stops(context.calls[2]), std::make_pair(CColor(255, 255, 255, 25), CColor(0, 0, 0, 25)));
        expectNear(context.calls[3].rect, CRect(1, 1, 98, 49));
        EXPECT_EQ(stops(context.calls[3]),
                  std::make_pair(CColor(255, 255, 255, c.light), CColor(0, 0, 0, c.dark)));
    }
    RecordingDrawContext flat;
    // With the flags swapped and no radius, it draws one plain fill in the given colour.
    KM::makeHoverButton(&flat, r, 2, -1, kWhiteCColor, 1, 1, false, true);
    ASSERT_EQ(flat.calls.size(), 1u);
    EXPECT_EQ(flat.calls[0].fillColor, kWhiteCColor);
}

TEST(PaintingTest, TheBasicPanel)
{
    const CRect r(0, 0, 100, 60);
    const CColor fill(40, 60, 80, 255);

    RecordingDrawContext fillOnly;
    // A transparent frame colour leaves only the fill over the whole rect.
    KM::drawBasicPanel(&fillOnly, r, 0, 4, 1, kGlassWhite, fill, false, false);
    ASSERT_EQ(fillOnly.calls.size(), 1u);
    expectNear(fillOnly.calls[0].rect, r);
    EXPECT_EQ(fillOnly.calls[0].fillColor, fill);

    RecordingDrawContext sameRect;
    // Frame width 0 with a visible frame colour still paints the frame colour first, then the fill
    // over the same rect.
    KM::drawBasicPanel(&sameRect, r, 0, 4, 1, kWhiteCColor, fill, false, false);
    ASSERT_EQ(sameRect.calls.size(), 2u);
    EXPECT_EQ(sameRect.calls[0].fillColor, kWhiteCColor);
    expectNear(sameRect.calls[1].rect, r);

    // A 2-wide frame at scale 1.5 is a band 1.5 wide, both colours darkened by a tenth.
    RecordingDrawContext framed;
    KM::drawBasicPanel(&framed, r, 2, 4, 1.5, kWhiteCColor, fill, false, true);
    ASSERT_EQ(framed.calls.size(), 3u);
    // Dimming darkens with cb by 0.1: 255 becomes 230, since 229.5 is truncated toward the first
    // colour.
    EXPECT_EQ(framed.calls[0].fillColor, CColor(230, 230, 230, 255));
    expectNear(framed.calls[1].rect, CRect(1.5, 1.5, 98.5, 58.5));
    EXPECT_EQ(framed.calls[1].fillColor, KM::cb(fill, kBlackCColor, 0.1));
    EXPECT_EQ(framed.calls[2].op, "fillLinearGradient");
    expectNear(framed.calls[2].rect, CRect(1.5, 1.5, 98.5, 58.5));

    RecordingDrawContext noFrame;
    // With the no-frame flag the fill covers the whole rect despite the frame width of 2.
    KM::drawBasicPanel(&noFrame, r, 2, 4, 1.5, kWhiteCColor, fill, true, false);
    ASSERT_EQ(noFrame.calls.size(), 1u);
    expectNear(noFrame.calls[0].rect, r);
}

TEST(PaintingTest, TheSunkenPanelAndBorders)
{
    const CRect r(0, 0, 40, 40);
    RecordingDrawContext context;
    // The strokes below use this line width, set on the context beforehand.
    context.setLineWidth(1.5);
    KM::drawPanel(&context, r, kGreyCColor, 4, 2, false);
    ASSERT_EQ(context.calls.size(), 3u);
    // The fill is inset by 1 and drawn with anti-aliasing and non-integral mode.
    expectNear(context.calls[0].rect, CRect(1, 1, 39, 39));
    EXPECT_EQ(context.calls[0].drawMode, kAntiAliasing | kNonIntegralMode);
    EXPECT_EQ(context.calls[1].frameColor, CColor(0, 0, 0, 48));
    EXPECT_EQ(context.calls[1].lineWidth, 1.5);
    EXPECT_FALSE(context.calls[1].pathTransform.has_value());
    EXPECT_EQ(context.calls[2].frameColor, CColor(255, 255, 255, 32));
    // The light edge reuses the dark edge's path turned 180° about the rect centre (20, 20), so
    // one half-outline shades both opposite sides.
    EXPECT_EQ(context.calls[2].pathTransform, CGraphicsTransform().rotate(180, CPoint(20, 20)));
    EXPECT_EQ(context.calls[2].path, context.calls[1].path);

    RecordingDrawContext flat;
    KM::drawPanel(&flat, r, kGreyCColor, 4, 2, true);
    // The flat flag leaves a single call.
    EXPECT_EQ(flat.calls.size(), 1u);

    RecordingDrawContext borders;
    KM::drawBorders(&borders, CRect(0, 0, 100, 20), 3, kRedCColor, 0);
    ASSERT_EQ(borders.calls.size(), 1u);
    // The borders are one fill of a ten-element path spanning the whole rect.
    EXPECT_EQ(borders.calls[0].path.size(), 10u);
    expectNear(borders.calls[0].rect, CRect(0, 0, 100, 20));
    EXPECT_EQ(borders.calls[0].fillColor, kRedCColor);
}

TEST(PaintingTest, ShadingPathsFollowTheRoundedOutline)
{
    RecordingDrawContext context;
    const CRect r(0, 0, 40, 40);
    Owned<CGraphicsPath> top(KM::createShadingPathTop(&context, r, 8, 2));
    Owned<CGraphicsPath> bottom(KM::createShadingPathBottom(&context, r, 8, 2));
    // d is the 45° offset on a corner arc of radius 8. The arc centres sit at 9 and 31, radius
    // plus half the width in from each edge, so the paths start and end at (9 - d, 31 + d) and (31
    // + d, 9 - d).
    const double d = 8 * std::sqrt(0.5);
    // From the middle of the lower-left corner to the middle of the upper-right one, and back.
    expectNear(top->getElements().front().points[0], CPoint(9 - d, 31 + d));
    expectNear(top->getElements().back().points[2], CPoint(31 + d, 9 - d));
    expectNear(bottom->getElements().front().points[0], CPoint(31 + d, 9 - d));
    expectNear(bottom->getElements().back().points[2], CPoint(9 - d, 31 + d));

    Owned<CGraphicsPath> band(new CGraphicsPath);
    // The rect is given with its top below its bottom. The path starts at the stated corner (0,
    // 10), while the bounding box comes out ordered.
    KM::addRoundRectTop(band.get(), CRect(0, 10, 40, 0), 8, 2);
    EXPECT_EQ(band->getElements().front().points[0], CPoint(0, 10));
    expectNear(band->getBoundingBox(), CRect(0, 0, 40, 10));
    Owned<CGraphicsPath> plain(new CGraphicsPath);
    // Radius 0 gives the five elements of a path without corner arcs.
    KM::addRoundRectBottom(plain.get(), CRect(0, 0, 40, 10), 0, 2);
    EXPECT_EQ(plain->getElements().size(), 5u);

    // The banded bevel: gradients along both bands, plain sides in the two colours.
    RecordingDrawContext two;
    KM::drawShading_two(&two, CRect(0, 0, 60, 40), kWhiteCColor, kBlackCColor, 8, 2);
    const auto gradients = two.callsOf("fillLinearGradient");
    ASSERT_EQ(gradients.size(), 2u);
    // On a 60 × 40 rect, the upper-right gradient runs from (60 - 8 - 0.5, 1.5) to (60 - 2 - 0.5,
    // 7.5), which is half a pixel up and left. The lower-left one runs from (2, 40 - 8) to (8, 40
    // - 2).
    EXPECT_EQ(gradients[0].points, (std::vector<CPoint>{{51.5, 1.5}, {57.5, 7.5}}));
    EXPECT_EQ(gradients[1].points, (std::vector<CPoint>{{2, 32}, {8, 38}}));
    const auto sides = two.callsOf("drawRect");
    ASSERT_EQ(sides.size(), 2u);
    // The straight sides fill between the corners, from 8 to 32 at width 2: the left in the first
    // colour, the right in the second.
    expectNear(sides[0].rect, CRect(0, 8, 2, 32));
    EXPECT_EQ(sides[0].fillColor, kWhiteCColor);
    expectNear(sides[1].rect, CRect(58, 8, 60, 32));
    EXPECT_EQ(sides[1].fillColor, kBlackCColor);
}

// Draws onto a grey image and writes it out.
Owned<COffscreenContext> paint(const char* png, const std::function<void(CDrawContext*)>& painter)
{
    // Creates a 60 × 60 image, fills it grey and turns on anti-aliasing before the painter runs.
    // The PNG goes to the given name, and the returned image keeps the bitmap alive for the pixel
    // checks.
    Owned<COffscreenContext> image(COffscreenContext::create(nullptr, 60, 60));
    image->beginDraw();
    image->setFillColor(kGreyCColor);
    image->drawRect(CRect(0, 0, 60, 60), kDrawFilled);
    image->setDrawMode(kAntiAliasing | kNonIntegralMode);
    painter(image.get());
    image->endDraw();
    EXPECT_TRUE(image->getBitmap()->writePNG(png));
    return image;
}

TEST(PaintingTest, GlassAndShadingByTheirPixels)
{
    const auto glass = paint("widgets_glass.png", [](CDrawContext* c) {
        KM::drawGlass(c, CRect(10, 10, 50, 50), 4, 1.0, -1, false, false);
    });
    const CBitmap& g = *glass->getBitmap();
    // At full level the top comes out near white and the bottom near black. Rows outside the rect
    // keep the grey background exactly.
    EXPECT_GT(g.getPixel(30, 11).red, 220);
    EXPECT_LT(g.getPixel(30, 48).red, 40);
    EXPECT_EQ(g.getPixel(30, 5), kGreyCColor);
    EXPECT_EQ(g.getPixel(30, 55), kGreyCColor);

    // Black is passed as the first colour and white as the second, with radius 8 and width 4.
    const auto ring = paint("widgets_shading.png", [](CDrawContext* c) {
        KM::drawShading(c, CRect(10, 10, 50, 50), kBlackCColor, kWhiteCColor, 8, 4);
    });
    const CBitmap& s = *ring->getBitmap();
    // Dark along the top and left, light along the bottom and right, the inside untouched.
    EXPECT_TRUE(colorNear(s.getPixel(30, 11), kBlackCColor, 10)) << s.getPixel(30, 11);
    EXPECT_TRUE(colorNear(s.getPixel(11, 20), kBlackCColor, 10)) << s.getPixel(11, 20);
    EXPECT_TRUE(colorNear(s.getPixel(30, 48), kWhiteCColor, 10)) << s.getPixel(30, 48);
    EXPECT_TRUE(colorNear(s.getPixel(48, 30), kWhiteCColor, 10)) << s.getPixel(48, 30);
    EXPECT_EQ(s.getPixel(30, 30), kGreyCColor);
}

}  // namespace
