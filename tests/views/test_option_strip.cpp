// The option strip's places for the input page's buttons, by pedal kind, and the two panels' looks.

#include "kit/ControlTag.h"
#include "tests/support/ExpectRect.h"
#include "tests/support/RecordingDrawContext.h"
#include "views/KMOpttionButtons.h"
#include "views/KMSmoothingBackPanel.h"

#include <gtest/gtest.h>

namespace {

using qxtest::expectRect;
using qxtest::RecordingDrawContext;

// 400 x 40 at (0, 100): the band is the centred 398 x 36.
const CRect kStrip(0, 100, 400, 140);
// Tests the places KMOpttionButtons reports for the input page's buttons and the drawing of the
// strip and of KMSmoothingBackPanel. Expected rects are built from the constants of the strip's
// inner band: `band` spans its height between two x values, and `inset` shrinks a place by the
// line width. Switch places come from getPortion for a pedal kind, and each place is split at its
// middle into the invert and toggle places. Drawing is checked through the calls a
// RecordingDrawContext records.
constexpr double kBandLeft = 1;
constexpr double kBandTop = 102;
constexpr double kBandRight = 399;
constexpr double kBandBottom = 138;
// 399 - 1 = 398 pixels.
constexpr double kBandWidth = kBandRight - kBandLeft;

CRect band(double left, double right)
{
    return CRect(left, kBandTop, right, kBandBottom);
}

// Buttons sit 1 pixel inside their place on every side (2 x line width, centred).
CRect inset(CRect r)
{
    return r.inset(1, 1);
}

TEST(OptionStripTest, EachSwitchHasItsPortionOfTheBandByPedalKind)
{
    const KMOpttionButtons strip(kStrip, nullptr, makeTag("oo"), 1);
    const double third = kBandWidth / 3;
    // One third of 398 is about 132.67 and the narrow portion about 119.4.
    const double narrow = 0.9 * third;
    struct Case
    {
        QX_PedalType kind;
        int switchIndex;
        CRect portion;
    };
    // The expression pedal's places are 0.4 of the band at either end, 0.4 * 398 = 159.2 wide, so
    // switch 0 covers x 1 to 160.2. The triple switch's middle place is centred at 1 + 199 = 200.
    const Case cases[] = {
        {QX_ExpressionPedal, 0, band(kBandLeft, kBandLeft + 0.4 * kBandWidth)},
        {QX_ExpressionPedal, 1, band(kBandRight - 0.4 * kBandWidth, kBandRight)},
        {QX_Footswitch, 2, band(kBandRight - 0.4 * kBandWidth, kBandRight)},
        {QX_TripleFootswitch, 0, band(kBandLeft, kBandLeft + narrow)},
        {QX_TripleFootswitch, 1,
         band(kBandLeft + 1.5 * third - narrow / 2, kBandLeft + 1.5 * third + narrow / 2)},
        {QX_PianoPedals, 2, band(kBandRight - narrow, kBandRight)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " switch " << c.switchIndex);
        expectRect(strip.getPortion(c.kind, c.switchIndex), c.portion);
        // Invert on the left half, toggle on the right: they meet at the portion's middle.
        const double middle = c.portion.getCenter().x;
        expectRect(strip.getInvRect(c.switchIndex, c.kind), inset(band(c.portion.left, middle)));
        expectRect(strip.getToggleRect(c.switchIndex, c.kind), inset(band(middle, c.portion.right)));
    }
}

TEST(OptionStripTest, TheOtherPlacesFollowTheStripsOwnKind)
{
    KMOpttionButtons strip(kStrip, nullptr, makeTag("oo"), 1);
    // The calibration place is the band's right fifth, from 399 - 79.6 = 319.4.
    expectRect(strip.getCalRect(), inset(band(kBandRight - 0.2 * kBandWidth, kBandRight)));
    // The smoothing place is fixed at 80 to 160 pixels into the band rather than a share of its
    // width.
    expectRect(strip.getSmoothRect(), inset(band(kBandLeft + 80, kBandLeft + 160)));
    // The hide place uses the strip's full height, not the band, and is inset by 1.5.
    expectRect(strip.getHideRect(), CRect(160, 100, 240, 140).inset(1.5, 1.5));
    expectRect(strip.getCalRangeRect(),
               inset(band(kBandLeft + 0.2 * kBandWidth, kBandRight - 0.2 * kBandWidth)));
    // Without a kind, getInvRect uses the strip's own kind, which is initially the expression
    // pedal.
    expectRect(strip.getInvRect(1), strip.getInvRect(1, QX_ExpressionPedal));

    // The piano pedals calibrate in the third switch's toggle place.
    strip.pedalKind = QX_PianoPedals;
    // A kind of -1 also means the strip's own kind, so these toggle places follow pedalKind.
    expectRect(strip.getCalRect(), strip.getToggleRect(2, -1));
    expectRect(strip.getToggleRect(2, -1), strip.getToggleRect(2, QX_PianoPedals));

    // The insets follow the line width and the scale.
    strip.lineWidth = 2;
    // A line width of 2 doubles the inset from 1 to 2 on every side.
    expectRect(strip.getSmoothRect(), band(kBandLeft + 80, kBandLeft + 160).inset(2, 2));
}

TEST(OptionStripTest, TheStripIsFlatGreyAndTheSmoothingPanelRoundedWithGuideLines)
{
    KMOpttionButtons strip(kStrip, nullptr, makeTag("oo"), 1);
    RecordingDrawContext stripDrawing;
    strip.drawImage(&stripDrawing);
    const auto fills = stripDrawing.callsOf("drawRect");
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].rect, kStrip);
    // The strip is a single rect fill in opaque grey 153.
    EXPECT_EQ(fills[0].fillColor, CColor(153, 153, 153, 255));

    const CRect back(20, 20, 120, 60);
    const CColor colour(255, 255, 255, 28);
    KMSmoothingBackPanel panel(back, colour, 2);
    for (const bool guides : {true, false}) {
        SCOPED_TRACE(guides);
        panel.guideLines = guides;
        RecordingDrawContext context;
        panel.drawImage(&context);
        const auto paths = context.callsOf("drawGraphicsPath");
        // The panel fills one path over its whole rect in the given colour, with or without
        // guides.
        ASSERT_EQ(paths.size(), 1u);
        EXPECT_EQ(paths[0].fillColor, colour);
        EXPECT_EQ(paths[0].rect, back);
        const auto lines = context.callsOf("drawLine");
        ASSERT_EQ(lines.size(), guides ? 3u : 0u);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // The three guides are 5 pixels in from each side and run at y 30, 40 and 50, a
            // quarter of the 40-pixel height apart.
            EXPECT_EQ(lines[i].points[0], CPoint(25, 30 + 10 * i));
            EXPECT_EQ(lines[i].points[1], CPoint(115, 30 + 10 * i));
            EXPECT_EQ(lines[i].frameColor, CColor(0, 0, 0, 178));
            EXPECT_EQ(lines[i].lineWidth, 1);
        }
    }
}

}  // namespace
