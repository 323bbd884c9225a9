// The window's geometry for the design size of 500 × 300 points.

#include "editor/QXCLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

constexpr CColor kGrey{127, 127, 127, 255};
constexpr double kLower = 300 * 0.83712;  // the page bar's and the controls area's height

class LayoutTest : public ::testing::Test
{
protected:
    // Each test gets a fresh layout for a 500 × 300 window at scale 1.0 and calls calcDisplay once
    // up front, so every getter below reads geometry that has already been computed.
    LayoutTest() : layout(new QXCLayout(CRect(0, 0, 500, 300), 1.0f, kGrey)) { layout->calcDisplay(); }
    // The layout is created with new and released through forget rather than delete.
    ~LayoutTest() override { layout->forget(); }

    QXCLayout* layout;
};

// The 1e-6 tolerance on each edge absorbs floating-point error in the fractional products, and
// SCOPED_TRACE tags any failing edge with the case's label.
void expectRect(const CRect& actual, const CRect& expected, const char* what)
{
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.left, expected.left, 1e-6);
    EXPECT_NEAR(actual.top, expected.top, 1e-6);
    EXPECT_NEAR(actual.right, expected.right, 1e-6);
    EXPECT_NEAR(actual.bottom, expected.bottom, 1e-6);
}

TEST_F(LayoutTest, DividesTheWindowOnceIntoDeviceAreaPageBarAndControls)
{
    struct Case
    {
        const char* what;
        // The getter is held as a lambda so that it runs inside the loop, against the fixture's
        // layout.
        std::function<CRect()> get;
        CRect expected;
    };
    // The lower band starts at 300 − 251.136 = 48.864.
    const double top = 300 - kLower;
    // One tenth of the lower band is 25.1136, which is the height of both the selector row and the
    // mode bar.
    const double modeBarTop = kLower * 0.1;
    // The display, selector, mode bar, pedal and +/- rectangles are relative to the controls area,
    // so they start at x = 0 with width 465. For example, reset starts at 465 × 0.825 = 383.625,
    // and set 1's +/- spans 232.5 − 3 − 19.995 = 209.505 to 229.5. The small control is 35 × 21
    // around (100, 100).
    const Case cases[] = {
        {"page bar: 35 × 251.136 at the bottom-left", [&] { return layout->getPageBarRect(); },
         CRect(0, top, 35, 300)},
        {"raw controls: 465 × 251.136 at the bottom-right", [&] { return layout->getRawControlsSpace(); },
         CRect(35, top, 500, 300)},
        {"controls follow the raw area until a container is set", [&] { return layout->getControlsSpace(); },
         CRect(35, top, 500, 300)},
        {"firmware view: the whole lower band", [&] { return layout->getFirmwareView(); },
         CRect(0, top, 500, 300)},
        {"display: the lower 80 % of the controls area", [&] { return layout->getDisplayRect(); },
         CRect(0, 0.2 * kLower, 465, kLower)},
        {"selector row: the top tenth", [&] { return layout->getPresetSelector(); },
         CRect(0, 0, 465, modeBarTop)},
        {"reset: the right 17.5 % of the selector row", [&] { return layout->getResetRect(); },
         CRect(465 * 0.825, 0, 465, modeBarTop)},
        {"sense: the left 17.5 % of the selector row", [&] { return layout->getSenseRect(); },
         CRect(0, 0, 465 * 0.175, modeBarTop)},
        {"mode bar: the next tenth", [&] { return layout->getModeBar(); },
         CRect(0, modeBarTop, 465, 2 * modeBarTop)},
        {"sustain pedal display: curve and pedal areas", [&] { return layout->getPedalDisplay(1); },
         CRect(0, 0.2 * kLower + 0.005 * 0.8 * kLower, 465, 0.2 * kLower + 0.875 * 0.8 * kLower)},
        {"hi-hat pedal display: the pedal area only", [&] { return layout->getPedalDisplay(2); },
         CRect(232.5, 0.2 * kLower + 0.005 * 0.8 * kLower, 465, 0.2 * kLower + 0.875 * 0.8 * kLower)},
        {"footswitch set 1 +/-: a tenth of the first set's mode, 3 clear of its right end",
         [&] { return layout->getIncDecRect(3, 0); },
         CRect(232.5 - 3 - 0.1 * 0.86 * 232.5, modeBarTop, 232.5 - 3, 2 * modeBarTop)},
        {"footswitch set 2 +/-: a tenth of the second set's mode, 3 clear of its right end",
         [&] { return layout->getIncDecRect(3, 1); },
         CRect(465 - 3 - 0.1 * 0.86 * 232.5, modeBarTop, 465 - 3, 2 * modeBarTop)},
        {"control unit 50 × 30 centred",
         [&] { return layout->getNormalMIDIControlSize(true, CPoint(100, 100)); }, CRect(75, 85, 125, 115)},
        {"small control: 70 % of it, same centre",
         [&] { return layout->getSmallMIDIControlSize(true, CPoint(100, 100)); },
         CRect(82.5, 89.5, 117.5, 110.5)},
        {"curve rectangle unplaced", [&] { return layout->getCurve(false); }, CRect(0, 0, 1, 1)},
    };
    // Every case is checked edge by edge, and a failure names the case.
    for (const Case& c : cases)
        expectRect(c.get(), c.expected, c.what);
}

TEST_F(LayoutTest, CurveIsASquareAtTheLeftOfTheCurveArea)
{
    const CRect back = layout->getCurveBack();
    const CRect curve = layout->getCurve(true);
    // The curve's side is 0.94 of the back's height, and its centre lies half a back height to the
    // right of the back's left edge.
    EXPECT_NEAR(curve.getWidth(), curve.getHeight(), 1e-9);
    EXPECT_NEAR(curve.getWidth(), 0.94 * back.getHeight(), 1e-9);
    EXPECT_NEAR(curve.getCenter().x, back.left + back.getHeight() / 2, 1e-9);
}

TEST_F(LayoutTest, KeyboardIconWithFifteenKeysMovesHalfAWidthToEitherSide)
{
    const CRect plain = layout->getKeyboardIcon(1, 3, 0, false);
    const CRect right = layout->getKeyboardIcon(1, 3, 15, true);
    const CRect left = layout->getKeyboardIcon(1, 3, 15, false);
    // The 1.0 tolerance allows for the whole-point rounding of the edges that the loop below
    // checks.
    EXPECT_NEAR(right.left - plain.left, 0.52 * plain.getWidth(), 1.0);
    EXPECT_NEAR(plain.left - left.left, 0.52 * plain.getWidth(), 1.0);
    for (const CRect& r : {plain, right, left}) {
        EXPECT_EQ(r.left, std::round(r.left));
        EXPECT_EQ(r.bottom, std::round(r.bottom));
    }
    // Three-set pedal kinds use thirds: column 1 lies further left than with halves.
    EXPECT_LT(layout->getKeyboardIcon(1, 6, 0, false).left, plain.left);
}

TEST_F(LayoutTest, ThreeSetPanelsSplitTheCurveAndPedalAreas)
{
    const CRect first = layout->getFS_MM1();
    const CRect third = layout->getFS_MM3();
    EXPECT_NEAR(first.left, 0, 1e-9);
    // With the controls area 465 wide, the third panel's right edge is expected at 464.
    EXPECT_NEAR(third.right, 465 - 1, 1e-9);  // narrowed by the scale at the right
    EXPECT_NEAR(layout->getMM1(6, false).left, first.left, 1e-9);
}

TEST_F(LayoutTest, DisplayFollowsTheControlsArea)
{
    // Doubling the view to 1000 × 600 and calling calcDisplay again recomputes the geometry.
    layout->setViewSize(CRect(0, 0, 1000, 600), false, true);
    layout->calcDisplay();
    // The page bar should become 70 wide, with the lower band 2 × 251.136 = 502.272 high.
    expectRect(layout->getPageBarRect(), CRect(0, 600 - 2 * kLower, 70, 600), "page bar at twice the size");
    // The display width should be 1000 − 70 = 930.
    EXPECT_NEAR(layout->getDisplayRect().getWidth(), 930, 1e-9);
}

}  // namespace
