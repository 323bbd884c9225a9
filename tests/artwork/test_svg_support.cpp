// The logo's reduced path reader and its centring transform.

#include "artwork/SVGSupport.h"
#include "tests/artwork/PathElements.h"

#include <gtest/gtest.h>

#include <string>

using namespace qxtest;

namespace {

struct ReducedCase
{
    const char* text;
    Elements expected;
};

// Each text is read into a fresh path and its elements are compared with the list. The last number
// must be followed by a space or comma, so "M 1,2 L 3,4" keeps only M(1, 2), while the same text
// ending in z keeps the line and the close. After z, the relative m 1,1 starts from the subpath
// start (1, 1), giving M(2, 2).
TEST(SVGSupportTest, ReducedTextsGiveTheirSubpaths)
{
    const ReducedCase cases[] = {
        {"", {}},
        {"M 1,2 L 3,4", {M(1, 2)}},
        {"M 1,2 L 3,4 z", {M(1, 2), L(3, 4), Z()}},
        {"m 1,1 2,0 0,2 z m 1,1 l 1,0 ", {M(1, 1), L(3, 1), L(3, 3), Z(), M(2, 2), L(3, 2)}},
        {"M 1e-1,-2.5e1 ", {M(0.1, -25)}},
        {"M 1E1,2 ", {M(11, 2)}},
        {"M +3,4 ", {M(3, 4)}},
        {"5,5 6,6 M 1,1 ", {M(1, 1)}},
        {"M 1,1 h 2,0 v 3,0 H 0,9 V 0,9 ", {M(1, 1), L(3, 1), L(3, 4), L(0, 4), L(0, 0)}},
        {"M 1,1 c 1,0 2,1 2,2 1,1 1,2 0,3 9,9 ", {M(1, 1), C(2, 1, 3, 2, 3, 3), C(4, 4, 4, 5, 3, 6)}},
        {"M 1,1 C 1,0 2,1 2,2 ", {M(1, 1), C(1, 0, 2, 1, 2, 2)}},
        // A number not ended as the layout wants runs into the next one.
        {"M 1 2,3 ", {M(12, 3)}},
        {"M 1,2 z 5,5 ", {M(1, 2), Z()}},
        {"M 1,2 Q 5,5 ", {M(1, 2), L(5, 5)}},
    };
    for (const ReducedCase& c : cases) {
        CGraphicsPath path;
        SVGSupport::addToPath(&path, c.text);
        EXPECT_TRUE(sameElements(path.getElements(), c.expected)) << '"' << c.text << '"';
    }
}

TEST(SVGSupportTest, LongTextsAndNumbersStayWithinTheirStorage)
{
    // Twice kMaxEntries line pairs, so the element count must stop at kMaxEntries.
    std::string text = "M 0,0 l";
    for (int i = 0; i < 2 * SVGSupport::kMaxEntries; ++i)
        text += " 1,0";
    text += " ";
    CGraphicsPath path;
    SVGSupport::addToPath(&path, text.c_str());
    EXPECT_EQ(path.getElements().size(), static_cast<std::size_t>(SVGSupport::kMaxEntries));

    CGraphicsPath longNumber;
    SVGSupport::addToPath(&longNumber, ("M " + std::string(40, '1') + ",2 ").c_str());
    ASSERT_EQ(longNumber.getElements().size(), 1u);
    EXPECT_DOUBLE_EQ(longNumber.getElements()[0].points[0].x, 1111111111111111111111111111111.0);

    CGraphicsPath huge;
    // 1e308 + 1e308 overflows, so only the first move is kept.
    SVGSupport::addToPath(&huge, "M 1e308,0 l 1e308,0 l 1,1 ");
    EXPECT_EQ(huge.getElements().size(), 1u) << "the path ends before a point out of range";
    // A null path and a null text only have to return without failing the test.
    SVGSupport::addToPath(nullptr, "M 1,1 ");
    SVGSupport::addToPath(&huge, nullptr);
}

TEST(SVGSupportTest, CentringFitsBySmallerRatioAndMoves)
{
    CGraphicsTransform t;
    // The scale is the smaller of 100/200 and 100/100, which is 0.5. The path becomes 100 by 50,
    // moved 10 in x and centred in y by (100 - 50) / 2 = 25.
    EXPECT_FLOAT_EQ(SVGSupport::centerPathTransform(&t, CRect(0, 0, 200, 100), CRect(0, 0, 100, 100), 10, 0),
                    0.5f);
    EXPECT_EQ(t.transformed(CPoint(0, 0)), CPoint(10, 25));
    EXPECT_EQ(t.transformed(CPoint(200, 100)), CPoint(110, 75));

    // Composed after what the transform already does.
    CGraphicsTransform doubled = CGraphicsTransform().scale(2, 2);
    SVGSupport::centerPathTransform(&doubled, CRect(10, 10, 20, 20), CRect(0, 0, 100, 50), 0, 0);
    EXPECT_EQ(doubled.transformed(CPoint(5, 5)), CPoint(25, 0));

    CGraphicsTransform untouched(1, 2, 3, 4, 5, 6);
    // A path with zero width returns 0 and leaves the transform as it was.
    EXPECT_EQ(SVGSupport::centerPathTransform(&untouched, CRect(0, 0, 0, 10), CRect(0, 0, 10, 10), 0, 0), 0);
    EXPECT_EQ(untouched, CGraphicsTransform(1, 2, 3, 4, 5, 6));
}

}  // namespace
