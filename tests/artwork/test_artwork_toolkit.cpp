// The toolkit's path text as the artwork's reader takes it: read whole, landing on the same
// points and box as authored, holes wound against their outlines, copies and fits that move
// every point, and colour ramps that end where they are told.

#include "artwork/KMArtwork.h"
#include "artwork/KMLettering.h"
#include "artwork/KMPathBuilder.h"
#include "artwork/KMPathContainer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

namespace {

// Keeps the parsed path together with the reader's verdict, which can report why parsing failed
// and at which offset.
struct Parsed
{
    CGraphicsPath path;
    PathDataResult result;
};

void parse(const KMPathBuilder& builder, Parsed& out)
{
    out.result = KMPathContainer::addSVGPath(&out.path, builder.text());
}

// Single spaces after every token; tokens are command letters or plain decimals, no exponents.
bool scannerSafe(const std::string& text)
{
    // The text must be non-empty, end in a space, and hold no double space. "m 0 0 " passes, while
    // "m 0 0" and "m  0 0 " fail.
    if (text.empty() || text.back() != ' ' || text.find("  ") != std::string::npos) {
        return false;
    }
    std::istringstream tokens(text);
    std::string token;
    while (tokens >> token) {
        // Only the lowercase letters m, l, c, a and z count as commands, so any uppercase or other
        // command letter fails the check.
        const bool letter = token.size() == 1 && std::string("mlcaz").find(token[0]) != std::string::npos;
        // A number may hold only digits, dots and a leading minus, and may not end in a dot.
        // "-12.5" passes, while "1e4", "3-4" and "5." fail.
        const bool number = token.find_first_not_of("-.0123456789") == std::string::npos &&
                            token.find('-', 1) == std::string::npos && token.back() != '.';
        if (!letter && !number) {
            return false;
        }
    }
    return true;
}

void expectSameBox(const CRect& a, const CRect& b, double tolerance = 1e-6)
{
    EXPECT_NEAR(a.left, b.left, tolerance);
    EXPECT_NEAR(a.top, b.top, tolerance);
    EXPECT_NEAR(a.right, b.right, tolerance);
    EXPECT_NEAR(a.bottom, b.bottom, tolerance);
}

// Twice the signed area of a closed polygon through the subpath's end points; positive runs
// clockwise on the screen.
double signedArea(const CGraphicsPath::ElementList& elements, size_t& index)
{
    // Runs the shoelace sum over the subpath's end points and leaves index at the next subpath
    // start or at the end of the list, so callers can walk a path subpath by subpath. For the
    // square (0,0), (10,0), (10,10), (0,10) with a close, the terms are 0, 100, 100 and 0, giving
    // 200: twice the area, and positive for that screen-clockwise order.
    double area = 0;
    // The element at index is taken to start the subpath. Its first point opens the polygon and is
    // the target of the close element.
    CPoint first = elements[index].points[0];
    CPoint last = first;
    for (++index; index < elements.size(); ++index) {
        const auto& e = elements[index];
        if (e.type == CGraphicsPath::Element::kBeginSubpath) {
            break;
        }
        // A curve counts only by its end point, points[2], so the control points do not enter the
        // area.
        const CPoint p = e.type == CGraphicsPath::Element::kBezierCurve    ? e.points[2]
                         : e.type == CGraphicsPath::Element::kCloseSubpath ? first
                                                                           : e.points[0];
        area += last.x * p.y - p.x * last.y;
        last = p;
    }
    return area;
}

TEST(PathBuilder, WritesTextTheReaderTakesWholeWithTheAuthoredBox)
{
    const CPoint star[] = {{50, 0},  {61, 35}, {98, 35}, {68, 57}, {79, 91},
                           {50, 70}, {21, 91}, {32, 57}, {2, 35},  {39, 35}};
    // The shapes mix fractional, negative and very large coordinates, including a line whose ends
    // differ in x by only 0.00005, so that the writer's rounding is exercised.
    const KMPathBuilder shapes[] = {
        KMPathBuilder().rect({0.5, -7.25, 100.125, 30.0001}),
        KMPathBuilder().roundRect({10, 20, 310, 120}, 12),
        KMPathBuilder().ellipse({-40.3333, 12}, 20, 7),
        KMPathBuilder().ring({1000, 1000}, 40, 25),
        KMPathBuilder().polygon(star),
        KMPathBuilder().roundedPolygon(star, 4),
        KMPathBuilder().smoothThrough(star, true),
        KMPathBuilder().moveTo({0, 0}).arc({0, 0}, 30, 10, 200, -45),
        KMPathBuilder().moveTo({5, 5}).arcTo(20, 10, 30, true, false, {40, 12}).close(),
        KMPathBuilder().thickLine({1e4, -1e4}, {1e4 + 0.00005, -2e4}, 3),
    };
    for (const KMPathBuilder& shape : shapes) {
        const std::string text = shape.text();
        SCOPED_TRACE(text.substr(0, 80));
        EXPECT_TRUE(scannerSafe(text));
        Parsed parsed;
        parse(shape, parsed);
        EXPECT_TRUE(parsed.result) << parsed.result.why() << " at " << parsed.result.offset;
        // Numbers contain no letters, so any 'a' in the text is an arc command. Texts with arcs
        // are checked only for a whole parse, not for the box.
        if (text.find('a') == std::string::npos) {
            expectSameBox(parsed.path.getBoundingBox(), shape.bounds());
        }
    }
}

TEST(PathBuilder, NumbersAreWrittenOnTheGridWithoutTrailingZeros)
{
    // The cases pin the grid at 0.0001. 0.0001 survives, 0.00004 becomes 0 with no "-0",
    // 2000.00004 becomes "2000", and large values are written without an exponent.
    const std::pair<CPoint, const char*> cases[] = {
        {{-12.5, 3.0405}, "-12.5 3.0405 "},
        {{100, -0.0001}, "100 -0.0001 "},
        {{0, 10.1}, "0 10.1 "},
        {{-7, 2000.00004}, "-7 2000 "},
        {{-0.00004, 1234567.891}, "0 1234567.891 "},
    };
    for (const auto& [point, written] : cases) {
        const std::string text = KMPathBuilder().moveTo(point).text();
        // Searches for a substring, because the text begins with the move command before the
        // numbers.
        EXPECT_NE(text.find(written), std::string::npos) << text << " lacks " << written;
    }
}

TEST(PathBuilder, LongRelativePathsLandOnTheGridWithoutDrift)
{
    KMPathBuilder zigzag;
    // The start at 0.00004 lies below the grid step, so the path effectively begins at 0.
    zigzag.moveTo({0.00004, 0});
    for (int i = 1; i <= 5000; ++i) {
        // x grows by 0.33333 each step and y alternates between 0.77777 and 0. After 5000 steps,
        // an even count, the exact end is (1666.65, 0); rounding each relative step on its own
        // would let the error build up.
        zigzag.lineTo({i * 0.33333, (i % 2) * 0.77777});
    }
    Parsed parsed;
    parse(zigzag, parsed);
    ASSERT_TRUE(parsed.result);
    const CPoint end = parsed.path.getCurrentPosition().value();
    EXPECT_NEAR(end.x, 5000 * 0.33333, 1e-6);
    EXPECT_NEAR(end.y, 0, 1e-6);
}

TEST(PathBuilder, HolesRunAgainstTheirOutline)
{
    Parsed ring;
    // Outer radius 40 and inner radius 20. In the punched case, the false passed to rect is what
    // must make the inner square wind against the round rect.
    parse(KMPathBuilder().ring({50, 50}, 40, 20), ring);
    Parsed punched;
    parse(KMPathBuilder().roundRect({0, 0, 100, 60}, 8).rect({20, 20, 40, 40}, false), punched);
    for (const Parsed* p : {&ring, &punched}) {
        const auto& elements = p->path.getElements();
        size_t index = 0;
        const double outline = signedArea(elements, index);
        // Ensures a second subpath exists before its area is read.
        ASSERT_LT(index, elements.size());
        const double hole = signedArea(elements, index);
        EXPECT_GT(outline, 0);
        EXPECT_LT(hole, 0);
    }
}

// Lettering's strokes wind with the solid, cut lettering's against it, so that cut letters open
// holes in a solid drawn before them; a ring's counter winds the other way in both.
TEST(Lettering, CutLetteringWindsAgainstTheSolidItCuts)
{
    for (const bool cut : {false, true}) {
        const KMLettering pen({.capHeight = 10, .weight = 0.14, .slant = 0.2, .tracking = 0.12, .cut = cut});
        for (const char c : {'C', 'l', 'i', 'V'}) {
            Parsed glyph;
            parse(pen.glyph(c, {0, 0}), glyph);
            const auto& elements = glyph.path.getElements();
            // The index is advanced only inside signedArea, which consumes one subpath per call,
            // so every stroke of each glyph is checked.
            for (size_t index = 0; index < elements.size();) {
                const double area = signedArea(elements, index);
                EXPECT_EQ(area > 0, !cut) << c << (cut ? " cut" : "");
            }
        }
        Parsed ring;
        parse(pen.glyph('O', {0, 0}), ring);
        size_t index = 0;
        // The first subpath of 'O' is its outline; the index carried over to the next call then
        // points at the counter.
        EXPECT_EQ(signedArea(ring.path.getElements(), index) > 0, !cut);
        EXPECT_EQ(signedArea(ring.path.getElements(), index) > 0, cut) << "the counter";
    }
}

TEST(PathBuilder, TransformsMoveEveryPointAndKeepArcsOnTheirEllipse)
{
    // The same transform is applied to the path and to the expected points, so its order of
    // composition does not matter to the check.
    const CGraphicsTransform turn = CGraphicsTransform().scale(2, 2).rotate(30, CPoint(10, 10));
    const KMPathBuilder authored = KMPathBuilder().roundRect({0, 0, 40, 20}, 5);
    Parsed moved;
    parse(authored.transformed(turn), moved);
    Parsed original;
    parse(authored, original);
    // Equal element counts and matching types show that transforming moves the existing points
    // rather than rebuilding the path.
    ASSERT_EQ(moved.path.getElements().size(), original.path.getElements().size());
    for (size_t i = 0; i < moved.path.getElements().size(); ++i) {
        const auto& from = original.path.getElements()[i];
        const auto& to = moved.path.getElements()[i];
        ASSERT_EQ(from.type, to.type);
        // The number of points each element holds: 3 for a curve, none for a close, and 1 for the
        // rest.
        const int points = from.type == CGraphicsPath::Element::kBezierCurve    ? 3
                           : from.type == CGraphicsPath::Element::kCloseSubpath ? 0
                                                                                : 1;
        for (int k = 0; k < points; ++k) {
            const CPoint a = turn.transformed(from.points[k]);
            // The 2e-4 tolerance covers rounding to the 0.0001 grid in both written texts.
            EXPECT_NEAR(a.x, to.points[k].x, 2e-4);
            EXPECT_NEAR(a.y, to.points[k].y, 2e-4);
        }
    }

    // A half circle as an arc, squashed and mirrored: every point it passes through must lie on
    // the mapped ellipse, x²/30² + y²/5² = 1, below the axis.
    const CGraphicsTransform squash(3, 0, 0, -0.5, 0, 0);
    Parsed arc;
    // A half circle of radius 10 runs from (-10, 0) to (10, 0). Scaling x by 3 and y by -0.5 gives
    // radii 30 and 5, so the end (10, 0) maps to (30, 0), and 900/900 + 0 = 1.
    parse(KMPathBuilder().moveTo({-10, 0}).arcTo(10, 10, 0, false, true, {10, 0}).transformed(squash), arc);
    ASSERT_TRUE(arc.result);
    int ends = 0;
    for (const auto& e : arc.path.getElements()) {
        if (e.type == CGraphicsPath::Element::kBezierCurve) {
            const CPoint p = e.points[2];
            EXPECT_NEAR(p.x * p.x / 900 + p.y * p.y / 25, 1, 1e-6);
            EXPECT_GE(p.y, -1e-9);
            ++ends;
        }
    }
    // The half circle must come back as at least two curve segments, so more than one end point is
    // tested.
    EXPECT_GE(ends, 2);
}

TEST(Artwork, FitsPathsToABoxAndCopiesLayers)
{
    KMArtwork art;
    art.addFrame(0x00000000, {0, 0, 500, 500})
        .add(0x112233ff, KMPathBuilder().circle({100, 100}, 50), "A")
        .add(0x445566ff, KMPathBuilder().rect({120, 80, 300, 130}));
    // Only the path layers are fitted. The frame keeps the whole artwork's bounds at 0..500, as
    // the next two checks show.
    art.fitPathsTo({10.05, 20.25, 210.5, 70.75});
    expectSameBox(art.pathBounds(), {10.05, 20.25, 210.5, 70.75}, 1e-4);
    expectSameBox(art.bounds(), {0, 0, 500, 500});

    KMArtwork copy;
    // Copies layers 1 and 2, the circle with id "A" and the rectangle, and leaves out the frame.
    // The copy's bounds are therefore the fitted box shifted 5 right: 10.05 + 5 = 15.05 and 210.5
    // + 5 = 215.5.
    copy.copyLayers(art, 1, 3, CGraphicsTransform().translate(5, 0));
    ASSERT_EQ(copy.size(), 2u);
    EXPECT_EQ(copy.layers()[0].id, "A");
    EXPECT_EQ(copy.layers()[1].colour, 0x445566ffu);
    expectSameBox(copy.bounds(), {15.05, 20.25, 215.5, 70.75}, 1e-4);
}

TEST(ColourRamp, RunsFromFirstToLastByteByByte)
{
    // The top byte rises from 0x5f to 0xfe and the low byte falls from 0xff to 0x80. The loop
    // checks that each step moves monotonically between the given ends.
    const auto ramp = colourRamp(0x5f5c5cff, 0xfefefd80, 42);
    ASSERT_EQ(ramp.size(), 42u);
    EXPECT_EQ(ramp.front(), 0x5f5c5cffu);
    EXPECT_EQ(ramp.back(), 0xfefefd80u);
    for (size_t i = 1; i < ramp.size(); ++i) {
        EXPECT_GE(ramp[i] >> 24, ramp[i - 1] >> 24);
        EXPECT_LE(ramp[i] & 0xff, ramp[i - 1] & 0xff);
    }
    // A count of 1 yields only the first colour, and a count of 0 yields an empty ramp.
    EXPECT_EQ(colourRamp(0x10203040, 0xffffffff, 1), std::vector<uint32>{0x10203040});
    EXPECT_TRUE(colourRamp(0, 1, 0).empty());
}

}  // namespace
