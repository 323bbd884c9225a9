// The SVG path-data reader: what each command appends, where and why it refuses text, the arc
// conversion, and librsvg rendering the same texts.

#include "artwork/KMPathContainer.h"
#include "kit/cairo/CairoOffscreenContext.h"
#include "tests/artwork/PathElements.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/RsvgOracle.h"
#include "tests/support/SvgExport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace qxtest;

namespace {

// Parses the text into a fresh path and returns its elements, handing back the parse result when
// asked. Elements appended before a refusal stay in the path.
Elements read(const std::string& text, PathDataResult* result = nullptr)
{
    CGraphicsPath path;
    const PathDataResult r = KMPathContainer::addSVGPath(&path, text);
    if (result != nullptr)
        *result = r;
    return path.getElements();
}

// A text and the elements it must append.
struct ScanCase
{
    const char* text;
    Elements expected;
};

TEST(PathDataTest, EveryCommandAppendsItsGeometry)
{
    // Relative coordinates add to the pen position. "m 10 20 30 40" moves to (10, 20), and the
    // extra pair draws a line by (30, 40) to (40, 60). After z the pen returns to the subpath's
    // start, so "m 2 3" from (1, 1) lands on (3, 4), and a drawing command after z opens a subpath
    // there with a move. Q becomes a cubic whose controls lie two thirds of the way to the
    // quadratic control: from (0, 0) through (3, 3) to (6, 0) this gives (2, 2) and (4, 2).
    const ScanCase cases[] = {
        {"", {}},
        {"  ", {}},
        {"M 10 20 30 40", {M(10, 20), L(30, 40)}},
        {"m 10 20 30 40", {M(10, 20), L(40, 60)}},
        {"M 1 1 z m 2 3 l 1 0", {M(1, 1), Z(), M(3, 4), L(4, 4)}},
        {"M 10 10 z L 20 20", {M(10, 10), Z(), M(10, 10), L(20, 20)}},
        {"M 1 1 Z Z", {M(1, 1), Z()}},
        {"M 0 0 H 5 V 6 h -1 v -2", {M(0, 0), L(5, 0), L(5, 6), L(4, 6), L(4, 4)}},
        {"M 0 0 L 1 2 3 4", {M(0, 0), L(1, 2), L(3, 4)}},
        // Separators: commas, tabs, line ends, none at all where a sign or point starts a number.
        {"M1,2L3,4", {M(1, 2), L(3, 4)}},
        {"M 1,\t2\r\nL\n3 , 4", {M(1, 2), L(3, 4)}},
        {"M-1.5-2", {M(-1.5, -2)}},
        {"M.5.5", {M(0.5, 0.5)}},
        {"M1e1 2E-1L+3-.5e+1", {M(10, 0.2), L(3, -5)}},
        {"M 1e1.5 0 1", {M(10, 0.5), L(0, 1)}},
        {"M 0 0 C 1 1 2 2 3 3 4 4 5 5 6 6", {M(0, 0), C(1, 1, 2, 2, 3, 3), C(4, 4, 5, 5, 6, 6)}},
        {"M 1 1 c 1 1 2 2 3 3 1 1 2 2 3 3", {M(1, 1), C(2, 2, 3, 3, 4, 4), C(5, 5, 6, 6, 7, 7)}},
        // S and T mirror the previous control point only after a curve of their own kind.
        {"M 0 0 C 0 1 2 3 4 4 S 8 6 8 8", {M(0, 0), C(0, 1, 2, 3, 4, 4), C(6, 5, 8, 6, 8, 8)}},
        {"M 0 0 C 0 1 2 3 4 4 s 4 2 4 4", {M(0, 0), C(0, 1, 2, 3, 4, 4), C(6, 5, 8, 6, 8, 8)}},
        {"M 0 0 L 4 4 S 8 6 8 8", {M(0, 0), L(4, 4), C(4, 4, 8, 6, 8, 8)}},
        {"M 0 0 Q 3 3 6 0 S 8 6 8 8", {M(0, 0), C(2, 2, 4, 2, 6, 0), C(6, 0, 8, 6, 8, 8)}},
        {"M 0 0 Q 3 3 6 0", {M(0, 0), C(2, 2, 4, 2, 6, 0)}},
        {"M 0 0 Q 3 3 6 0 T 12 0", {M(0, 0), C(2, 2, 4, 2, 6, 0), C(8, -2, 10, -2, 12, 0)}},
        {"M 0 0 q 3 3 6 0 t 6 0 t 6 0",
         {M(0, 0), C(2, 2, 4, 2, 6, 0), C(8, -2, 10, -2, 12, 0), C(14, 2, 16, 2, 18, 0)}},
        {"M 0 0 t 6 0", {M(0, 0), C(0, 0, 2, 0, 6, 0)}},
        {"M 0 0 C 0 1 2 3 4 4 T 8 8", {M(0, 0), C(0, 1, 2, 3, 4, 4), C(4, 4, 16.0 / 3, 16.0 / 3, 8, 8)}},
        {"M 0 0 A 0 5 0 0 1 10 0", {M(0, 0), L(10, 0)}},
        // An arc to where it starts appends nothing but still moves the pen there.
        {"M 5 5 A 3 3 0 0 1 5 5 l 1 0", {M(5, 5), L(6, 5)}},
        {"M 0 0 a 0 0 0 1 1 3 4 l 1 0", {M(0, 0), L(3, 4), L(4, 4)}},
    };
    // Each text must both append exactly its elements and parse without a fault.
    for (const ScanCase& c : cases) {
        PathDataResult result;
        EXPECT_TRUE(sameElements(read(c.text, &result), c.expected)) << '"' << c.text << '"';
        // The result converts to true only when no fault was found; why() and offset describe any
        // fault.
        EXPECT_TRUE(result) << '"' << c.text << "\": " << result.why() << " at " << result.offset;
    }
}

// A text the reader refuses, the fault and byte offset it must report, and the elements appended
// before the refusal.
struct RefusalCase
{
    const char* text;
    PathDataResult::Fault fault;
    std::size_t offset;
    Elements kept;
};

TEST(PathDataTest, RefusalSaysWhereAndWhyAndKeepsWhatWasRead)
{
    // The offset is where the bad byte or the missing number is: "M 1 2 L 3" reports 9, the end of
    // the text, because the second number never came. A command's points are appended only once
    // all its numbers are read, so the half-read L adds nothing while "M 1 2 L 3 4," keeps L(3,
    // 4). "M 1e308 0 l 1e308 0" overflows the pen when the relative line is added, and this is
    // reported at 12, where that number starts.
    const RefusalCase cases[] = {
        {"L 1 2", PathDataResult::kNoMoveFirst, 0, {}},
        {"  x", PathDataResult::kNoMoveFirst, 2, {}},
        {"M 1 2 L 3", PathDataResult::kNumberExpected, 9, {M(1, 2)}},
        {"M 1 2 C 1 2 3 4 5", PathDataResult::kNumberExpected, 17, {M(1, 2)}},
        {"M 1 2 X 3 4", PathDataResult::kUnexpectedCharacter, 6, {M(1, 2)}},
        {"M 1 2 L 3 4,", PathDataResult::kNumberExpected, 12, {M(1, 2), L(3, 4)}},
        {"M 1 2 L ,3 4", PathDataResult::kNumberExpected, 8, {M(1, 2)}},
        {"M 1 2 L 3,,4", PathDataResult::kNumberExpected, 10, {M(1, 2)}},
        {"M 1 2 z 3 4", PathDataResult::kUnexpectedCharacter, 8, {M(1, 2), Z()}},
        {"M 1 2 L 3 4e", PathDataResult::kUnexpectedCharacter, 11, {M(1, 2), L(3, 4)}},
        {"M 1 2 L - 4", PathDataResult::kNumberExpected, 8, {M(1, 2)}},
        {"M 1 2 L . 4", PathDataResult::kNumberExpected, 8, {M(1, 2)}},
        {"M 0 0 A 1 1 0 2 0 3 3", PathDataResult::kBadArcFlag, 14, {M(0, 0)}},
        {"M 0 0 A 1 1 0 1 -1 3 3", PathDataResult::kBadArcFlag, 16, {M(0, 0)}},
        {"M 1e999 0", PathDataResult::kNumberOutOfRange, 2, {}},
        {"M nan 0", PathDataResult::kNumberExpected, 2, {}},
        {"M inf 0", PathDataResult::kNumberExpected, 2, {}},
        {"M 1e308 0 l 1e308 0", PathDataResult::kCoordinateOutOfRange, 12, {M(1e308, 0)}},
        {"M 1 1 L 2 2\0 L 3 3", PathDataResult::kNone, 0, {M(1, 1), L(2, 2)}},
    };
    for (const RefusalCase& c : cases) {
        PathDataResult result;
        const Elements elements = read(c.text, &result);
        EXPECT_EQ(result.fault, c.fault) << '"' << c.text << "\": " << result.why();
        EXPECT_EQ(result.offset, c.offset) << '"' << c.text << '"';
        EXPECT_TRUE(sameElements(elements, c.kept)) << '"' << c.text << '"';
    }
    // In the table, the literal ends at its NUL as a C string and so parses whole. With the length
    // given here, the NUL at byte 11 is read and refused.
    const std::string withNul("M 1 1 L 2 2\0 L 3 3", 18);
    PathDataResult result;
    read(withNul, &result);
    EXPECT_EQ(result.fault, PathDataResult::kUnexpectedCharacter);
    EXPECT_EQ(result.offset, 11u);
}

TEST(PathDataTest, NumbersReadTheSameInEveryLocale)
{
    // A locale with a decimal comma, where the C library's conversions stop at the point.
    const std::string old = std::setlocale(LC_NUMERIC, nullptr);
    // Tries two locales with a decimal comma and skips the test when neither is installed.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr &&
        std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma";
    const Elements elements = read("M 1.5 2.25 L 3.75e1 -0.5");
    // Restored right after the read, so only the parse itself runs under the comma locale.
    std::setlocale(LC_NUMERIC, old.c_str());
    // Reading 3.75e1 as 37.5 shows that the locale cut off neither the point nor the exponent.
    EXPECT_TRUE(sameElements(elements, {M(1.5, 2.25), L(37.5, -0.5)}));
}

// An arc text, the number of cubic curves it must become, and the side of its start it bulges to.
struct ArcCase
{
    const char* text;
    int curves;
    // The sign of the arc's bulge in y: -1 above the chord, +1 below.
    int side;
};

TEST(PathDataTest, ArcsBecomeCurvesOfAtMostAQuarterTurn)
{
    // Curve counts by turn: the quarter circle gives 2 curves, half turns give 3, 60 degrees gives
    // 1, and 270 or 300 degrees give 4. Negative radii read as their magnitudes, so "A -5 -5"
    // matches "A 5 5". In "a 5 10 90", the quarter-turn rotation makes the horizontal half-axis
    // 10, half of the 20-long chord, so that arc is also a half turn.
    const ArcCase cases[] = {
        {"M 10 0 A 10 10 0 0 1 0 10", 2, +1},
        {"M 0 0 A 5 5 0 0 1 10 0", 3, -1},
        {"M 10 0 A 10 10 0 1 1 0 10", 4, +1},
        // Radii too small for the chord grow to reach it: a half turn.
        {"M 0 0 A 1 1 0 0 1 10 0", 3, -1},
        {"M 0 0 A 1 1 0 0 0 10 0", 3, +1},
        // The four flag pairs on a chord as long as the radius: 60 or 300 degrees, either side.
        {"M 0 0 A 10 10 0 0 1 10 0", 1, -1},
        {"M 0 0 A 10 10 0 0 0 10 0", 1, +1},
        {"M 0 0 A 10 10 0 1 1 10 0", 4, -1},
        {"M 0 0 A 10 10 0 1 0 10 0", 4, +1},
        {"M 0 0 A -5 -5 0 0 1 10 0", 3, -1},
        {"M 0 0 a 5 10 90 0 1 20 0", 3, -1},
        // A half turn in decimals that put the chord within rounding of the diameter.
        {"M 0.1 0.7 A 0.3 0.3 0 0 1 0.7 0.7", 3, -1},
        {"M 12.3 45.6 A 7.85 7.85 0 0 0 28 45.6", 3, +1},
    };
    for (const ArcCase& c : cases) {
        PathDataResult result;
        const Elements elements = read(c.text, &result);
        ASSERT_TRUE(result) << c.text;
        // One move plus the curves, so any line or extra segment shows up in the count.
        ASSERT_EQ(elements.size(), static_cast<std::size_t>(c.curves) + 1)
            << c.text << ": " << describe(elements);
        // Sums the height of every control point and end point relative to the start point. The
        // sign of the sum gives the side the arc bulges to.
        double bulge = 0;
        for (std::size_t i = 1; i < elements.size(); ++i) {
            ASSERT_EQ(elements[i].type, Element::kBezierCurve) << c.text;
            for (const CPoint& p : elements[i].points) {
                ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << c.text;
                bulge += p.y - elements[0].points[0].y;
            }
        }
        EXPECT_EQ(bulge > 0 ? 1 : -1, c.side) << c.text;
        // The last curve ends exactly where the arc was asked to.
        CGraphicsPath probe;
        // The same arc followed by a line back to the origin. The line coming out last shows that
        // the arc text parses whole and leaves the pen ready for the next command.
        KMPathContainer::addSVGPath(&probe, std::string(c.text) + " L 0 0");
        const CPoint end = elements.back().points[2];
        EXPECT_EQ(probe.getElements().back().points[0], CPoint(0, 0));
        // The arc's end point is the same whether or not more text follows it.
        EXPECT_EQ(end, probe.getElements()[elements.size() - 1].points[2]);
    }
    // A quarter circle about (0, 0): its segment ends lie on it.
    const Elements quarter = read("M 10 0 A 10 10 0 0 1 0 10");
    for (std::size_t i = 1; i < quarter.size(); ++i) {
        const CPoint p = quarter[i].points[2];
        EXPECT_NEAR(std::hypot(p.x, p.y), 10, 1e-9);
    }
}

TEST(PathDataTest, VectorAnglesRunFromZeroToAFullTurn)
{
    // The angle is measured from the first vector to the second and ranges from 0 up to a full
    // turn. A quarter turn one way is therefore a full turn less a quarter the other way.
    EXPECT_NEAR(KMPathContainer::CalculateVectorAngle(1, 0, 0, 1), std::numbers::pi / 2, 1e-12);
    EXPECT_NEAR(KMPathContainer::CalculateVectorAngle(0, 1, 1, 0), 6.28318530718 - std::numbers::pi / 2,
                1e-12);
    // Parallel vectors of different lengths give exactly 0, and opposite vectors give pi.
    EXPECT_EQ(KMPathContainer::CalculateVectorAngle(1, 1, 2, 2), 0);
    EXPECT_NEAR(KMPathContainer::CalculateVectorAngle(1, 0, -1, 0), std::numbers::pi, 1e-12);
}

TEST(PathDataTest, EllipsesFillTheirBoundingRectangle)
{
    CGraphicsPath path;
    // A circle of radius 8.72 about (19.93, 21.36), the same circle as the SENSE icon.
    KMPathContainer::addSVGEllipse(&path, 19.93, 21.36, 8.72, 8.72);
    const CRect box = path.getBoundingBox();
    // Each edge is the centre plus or minus the radius: 19.93 - 8.72 = 11.21, 21.36 - 8.72 =
    // 12.64, 19.93 + 8.72 = 28.65 and 21.36 + 8.72 = 30.08.
    EXPECT_NEAR(box.left, 11.21, 1e-9);
    EXPECT_NEAR(box.top, 12.64, 1e-9);
    EXPECT_NEAR(box.right, 28.65, 1e-9);
    EXPECT_NEAR(box.bottom, 30.08, 1e-9);
    // A null path must be accepted; the test passes if this call returns.
    KMPathContainer::addSVGEllipse(nullptr, 0, 0, 1, 1);
}

// Each text filled by us and by librsvg in a 100 × 100 canvas, scaled by 1.
TEST(PathDataTest, LibrsvgDrawsTheSameShapes)
{
    // Covers straight lines, relative and absolute commands, smooth curves, exponents, arcs with
    // every flag pair, undersized radii, a rotated ellipse, and a square enclosing a circle.
    const char* texts[] = {
        "M 10 10 h 60 v 40 h -60 z",
        "m 10 10 30 0 0 30 z m 40 0 l 20 0 l 0 20 z",
        "M10,10C20-10,60,0,70,20S60,70,40,60Q20,50,10,30T10,10Z",
        "M 10 50 q 20 -60 40 0 t 40 0 z",
        "M 1.5e1 2e1 L 8.5E1 20 L 50 80 Z",
        "M 20 90 L 20 60 C 20 30 50 30 60 50 s 30 40 30 10 V 90 z",
        "M 10 50 A 40 40 0 0 1 90 50 Z",
        "M 50 10 A 40 40 0 0 1 90 50 L 50 50 Z",
        "M 50 10 A 40 40 0 1 1 10 50 L 50 50 Z",
        "M 30 50 A 20 20 0 0 0 70 50 Z M 30 50 A 20 20 0 1 0 70 50 Z",
        "M 30 50 A 20 20 0 0 1 70 50 Z M 30 60 A 20 20 0 1 1 70 60 Z",
        "M 20 50 A 3 3 0 0 1 80 50 Z",
        "M 20 50 A 30 15 30 1 0 80 50 Z",
        "M 10 10 H 90 V 90 H 10 Z M 30 50 A 20 20 0 0 0 70 50 A 20 20 0 0 0 30 50 Z",
    };
    Owned<CairoOffscreenContext> ours(CairoOffscreenContext::create(100, 100));
    // Without a canvas, no comparison can be made.
    ASSERT_TRUE(ours);
    int index = 0;
    for (const char* text : texts) {
        // The mode and white ground are set again for each text, so each text starts from a blank
        // canvas.
        ours->setDrawMode(kAntiAliasing | kNonIntegralMode);
        ours->setFillColor(kWhiteCColor);
        ours->drawRect(CRect(0, 0, 100, 100), kDrawFilled);
        CGraphicsPath* path = ours->createGraphicsPath();
        ASSERT_TRUE(KMPathContainer::addSVGPath(path, text)) << text;
        ours->setFillColor(kBlackCColor);
        ours->drawGraphicsPath(path, CDrawContext::kPathFilled);
        // The path is released once drawn, and a new one is made for each text.
        path->forget();
        ours->flush();

        // An SVG of the same size with a white rectangle, and the path filled in SVG's default
        // black.
        const std::string svg = std::string(
                                    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
                                    "<rect width=\"100\" height=\"100\" fill=\"white\"/><path d=\"") +
                                text + "\"/></svg>\n";
        const std::string base = testing::TempDir() + "path_oracle_" + std::to_string(index++);
        Owned<CairoBitmap> theirs = renderWithRsvg(svg, base);
        // Renders through the rsvg-convert program; if it is missing, the comparison cannot run.
        ASSERT_TRUE(theirs) << "rsvg-convert (librsvg2-bin) is needed";
        const ImageDifference d = compareImages(*ours->getBitmap(), *theirs);
        // Every pixel of both images was compared, so the two are the same 100 by 100 size.
        ASSERT_EQ(d.pixels, 100 * 100);
        // librsvg cuts arcs at other angles: a hair apart on a few edge pixels.
        EXPECT_LE(d.offByMore, 200) << text << ", worst " << d.worst << ", see " << base << ".png";
        EXPECT_LE(d.worst, 40) << text;
        // The files are kept for inspection only when some check failed.
        if (!HasFailure()) {
            std::remove((base + ".svg").c_str());
            std::remove((base + ".png").c_str());
        }
    }
}

}  // namespace
