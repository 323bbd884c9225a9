// The response-curve editor driven by the pointer: what a press grabs, drags with their snapping
// and 7-bit notification, the on/off toggle, double-click resets, the labels, the flat-span guard;
// and the input history behind it: which samples it keeps and how a jump is drawn.

#include "kit/ControlTag.h"
#include "kit/offscreen/OffscreenFrame.h"
#include "tests/support/RecordingDrawContext.h"
#include "tests/support/RecordingHelpView.h"
#include "views/CubicCurveWithWaveform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using qxtest::RecordingDrawContext;
using Part = CubicCurve::Part;

// The handles' reach leaves a curve area of exactly 100 × 100 pixels from (7.5, 7.5).
const CRect kRect(0, 0, 115, 115);

// The pixel at fractions (x, y-up) of the curve area.
CPoint at(double x, double y)
{
    // y counts up from the bottom, so y = 1 is pixel row 7.5 and y = 0 is row 107.5; at(0.3,
    // 0.515), for example, is (37.5, 56).
    return CPoint(7.5 + 100 * x, 7.5 + 100 * (1 - y));
}

// Records each notification as a 7-bit code (value × 127, rounded half up) and tracks whether
// every level and handle coordinate stayed finite across all notifications.
struct Listener : IControlListener
{
    void valueChanged(CControl* control) override
    {
        const auto* curve = static_cast<CubicCurve*>(control);
        // The tests read these codes as the part that changed: 1 for the minimum, 2 for the
        // maximum, 4 for the second point, 8 for the first and 16 for on/off.
        codes.push_back(static_cast<int>(control->getValue() * 127 + 0.5f));
        for (const float v : {curve->minimum, curve->maximum, curve->first.x, curve->first.y, curve->second.x,
                              curve->second.y})
            allFinite = allFinite && std::isfinite(v);
    }
    std::vector<int> codes;
    bool allFinite = true;
};

// The curve is 115 × 115 in a 200 × 200 frame and is switched on; the destructor puts the
// class-wide usePercent flag back, because the label tests change it and it outlives a single
// test.
class CurveTest : public testing::Test
{
protected:
    CurveTest()
    {
        f.frame().addView(help);
        f.frame().setHelpView(help);
        f.frame().addView(curve);
        curve->setCurveOn(true);
    }
    ~CurveTest() override { CubicCurve::usePercent = false; }

    // A press at `from`, moves to each point, then a release there.
    void drag(CPoint from, std::initializer_list<CPoint> path, CButtonState modifiers = 0)
    {
        // The held state is the left button plus any modifiers; the first move carries the
        // modifiers alone, so the pointer is over the part before the press.
        const int32 held = kLButton | modifiers.getModifierState();
        f.mouseMove(from, modifiers);
        f.mouseDown(from, held);
        CPoint last = from;
        for (const CPoint& p : path) {
            f.mouseMove(p, held);
            last = p;
        }
        // The release happens at the last point of the path, or at the start if the path is empty.
        f.mouseUp(last);
    }

    OffscreenFrame f{200, 200};
    Listener listener;
    CubicCurveWithWaveform* curve = new CubicCurveWithWaveform(kRect, &listener, makeTag("curv"), 1);
    qxtest::RecordingHelpView* help = new qxtest::RecordingHelpView;
};

TEST_F(CurveTest, TheMaximumSnapsToAHalfOnlyWithinAHundredthOfIt)
{
    // 0.495 and 0.509 lie within 0.01 of 0.5 and snap to it; 0.515 and 0.489 lie outside and are
    // stored as dragged.
    const struct
    {
        double to;
        float stored;
    } cases[] = {{0.495, 0.5f}, {0.509, 0.5f}, {0.515, 0.515f}, {0.489, 0.489f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        // Each case starts from the full range 0..1 and drags the top level down by way of 0.8, so
        // the last code heard is the maximum's.
        curve->setValue(0, 0.3f, 0.3f, 0.7f, 0.7f, 1);
        listener.codes.clear();
        drag(at(0.5, 1), {at(0.5, 0.8), at(0.5, c.to)});
        EXPECT_NEAR(curve->maximum, c.stored, 1e-6);
        EXPECT_EQ(listener.codes.back(), Part::kMaximum);
    }
}

TEST_F(CurveTest, AHandleIsPreferredToALevelAndTheMinimumToTheMaximum)
{
    // Both levels near the middle; the first handle sits between them.
    curve->setValue(0.5f, 0.3f, 0.3f, 0.7f, 0.7f, 0.55f);
    const struct
    {
        CPoint where;
        Part part;
    } cases[] = {
        {at(0.3, 0.515), Part::kFirstPoint}, {at(0.7, 0.535), Part::kSecondPoint},
        {at(0.5, 0.52), Part::kMinimum},     {at(0.5, 0.62), Part::kMaximum},
        {at(0.5, 0.9), Part::kNone},
    };
    for (const auto& c : cases) {
        f.mouseMove(c.where);
        EXPECT_EQ(curve->getHoveredPart(), c.part) << c.where.x << ", " << c.where.y;
    }
}

TEST_F(CurveTest, APressOnTheEmptyPanelTogglesTheCurveAndAPartOnlyTurnsItOn)
{
    // The middle of the area is treated as empty panel, on no part.
    const CPoint empty = at(0.5, 0.5);
    f.click(empty);
    EXPECT_FALSE(curve->curveOn);
    f.click(empty);
    EXPECT_TRUE(curve->curveOn);
    // Each toggle is heard as code 16 and sets the flash going.
    EXPECT_EQ(listener.codes, (std::vector<int>{16, 16}));
    EXPECT_GT(curve->flash.level, 0);

    // A part grabbed while the curve is on leaves it on; while off it turns it on.
    listener.codes.clear();
    // Pressing the top level while the curve is on sends nothing; after it is toggled off, the
    // same press turns it back on, so two 16s are heard.
    f.click(at(0.5, 1));
    EXPECT_TRUE(listener.codes.empty());
    f.click(empty);
    f.click(at(0.5, 1));
    EXPECT_TRUE(curve->curveOn);
    EXPECT_EQ(listener.codes, (std::vector<int>{16, 16}));

    // The flash rises, holds and falls back to nothing on the clock.
    f.advance(1000);
    EXPECT_EQ(curve->flash.level, 0);
}

TEST_F(CurveTest, TheDeviceTurningTheCurveOnOrOffEnablesADisabledCurve)
{
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        // Each pass starts in the opposite state and disabled, so the first click on the empty
        // panel is ignored.
        curve->setCurveOn(!on);
        curve->setEnabled(false);
        f.click(at(0.5, 0.5));
        EXPECT_TRUE(listener.codes.empty()) << "a disabled curve ignores the mouse";
        // Changing curveOn through setCurveOn enables the view again, so the next click toggles it
        // and is heard as 16.
        curve->setCurveOn(on);
        f.click(at(0.5, 0.5));
        EXPECT_EQ(listener.codes, std::vector<int>{16});
        listener.codes.clear();
    }
}

TEST_F(CurveTest, ADoubleClickResetsThePartUnderThePointer)
{
    const struct
    {
        CPoint where;
        int code;
    } cases[] = {{at(0.2, 0.6), 8}, {at(0.6, 0.4), 4}, {at(0.5, 0.9), 2}, {at(0.5, 0.1), 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The first point at (0.2, 0.6) and the second at (0.6, 0.4) of a curve from 0.1 to 0.9.
        curve->setValue(0.1f, 0.2f, 0.625f, 0.6f, 0.375f, 0.9f);
        listener.codes.clear();
        f.mouseMove(c.where);
        f.mouseDown(c.where, kLButton | kDoubleClick);
        f.mouseUp(c.where);
        EXPECT_EQ(listener.codes, (std::vector<int>{c.code}));
        // Only the grabbed part returns to its reset value, (0.3, 0.3), (0.7, 0.7), 1 or 0, and
        // every other part stays as it was set.
        const bool first = c.code == 8;
        const bool second = c.code == 4;
        EXPECT_EQ(curve->first.x, first ? 0.3f : 0.2f);
        EXPECT_EQ(curve->first.y, first ? 0.3f : 0.625f);
        EXPECT_EQ(curve->second.x, second ? 0.7f : 0.6f);
        EXPECT_EQ(curve->second.y, second ? 0.7f : 0.375f);
        EXPECT_EQ(curve->maximum, c.code == 2 ? 1.0f : 0.9f);
        EXPECT_EQ(curve->minimum, c.code == 1 ? 0.0f : 0.1f);
    }
}

TEST_F(CurveTest, TheLevelsAreToldOnlyWhenTheirSevenBitValueChanges)
{
    curve->setValue(0, 0.3f, 0.3f, 0.7f, 0.7f, 1);
    // 0.3 pixel steps: 0.997 is still 127, 0.994 is 126, 0.991 and 0.988 are 126 and 125.
    drag(at(0.5, 1), {at(0.5, 0.997), at(0.5, 0.994), at(0.5, 0.991), at(0.5, 0.988)});
    // Starting at 127, the moves give 127, 126, 126 and 125, so only two changes are heard, each
    // with code 2, while maximum follows every move.
    EXPECT_EQ(listener.codes, (std::vector<int>{2, 2}));
    EXPECT_NEAR(curve->maximum, 0.988f, 1e-6);
}

TEST_F(CurveTest, AControlPointFollowsThePointerWithinTheSpanFinerWithShift)
{
    curve->setValue(0.2f, 0.3f, 0.3f, 0.7f, 0.7f, 0.7f);
    // The span is half the height: 10 pixels up move y by 0.2.
    drag(at(0.3, 0.35), {at(0.4, 0.45)});
    // x moves freely from 0.3 to 0.4; y is scaled by the span of 0.5, so it goes from 0.3 to 0.3 +
    // 0.1 / 0.5 = 0.5.
    EXPECT_NEAR(curve->first.x, 0.4f, 1e-6);
    EXPECT_NEAR(curve->first.y, 0.5f, 1e-6);
    EXPECT_EQ(listener.codes, (std::vector<int>{8}));

    // With Shift a fifth as far; and out of range it stops at the edges.
    drag(at(0.4, 0.45), {at(0.5, 0.55)}, kShift);
    // With Shift, 0.1 across gives 0.02, reaching 0.42, and 0.1 up gives 0.2 / 5 = 0.04 in span
    // units, reaching 0.54.
    EXPECT_NEAR(curve->first.x, 0.42f, 1e-6);
    EXPECT_NEAR(curve->first.y, 0.54f, 1e-6);
    // The grab point is where the handle now sits: y = 0.2 + 0.5 × 0.54 = 0.47; the far drag is
    // clamped to 1 in both coordinates.
    drag(at(0.42, 0.47), {at(1.8, 1.2)});
    EXPECT_EQ(curve->first.x, 1);
    EXPECT_EQ(curve->first.y, 1);
}

TEST_F(CurveTest, ShiftDuringADragStartsItAfreshWhereThePointerIs)
{
    curve->setValue(0, 0.3f, 0.3f, 0.7f, 0.7f, 1);
    f.mouseMove(at(0.7, 0.7));
    f.mouseDown(at(0.7, 0.7));
    // An unshifted move of 0.1 takes x to 0.8.
    f.mouseMove(at(0.8, 0.7), kLButton);
    EXPECT_NEAR(curve->second.x, 0.8f, 1e-6);
    // Pressing Shift without moving restarts the drag from 0.8, so the next 0.1 adds only 0.02,
    // reaching 0.82.
    f.mouseMove(at(0.8, 0.7), kLButton | kShift);
    f.mouseMove(at(0.9, 0.7), kLButton | kShift);
    EXPECT_NEAR(curve->second.x, 0.82f, 1e-6);
    // Releasing Shift restarts it again at 0.9, and the full-speed 0.05 then gives 0.87.
    f.mouseMove(at(0.9, 0.7), kLButton);
    f.mouseMove(at(0.95, 0.7), kLButton);
    EXPECT_NEAR(curve->second.x, 0.87f, 1e-6);
    f.mouseUp(at(0.95, 0.7));
}

TEST_F(CurveTest, WithNoSpanAControlPointMovesAcrossButKeepsItsHeight)
{
    curve->setValue(0.5f, 0.3f, 0.3f, 0.7f, 0.7f, 0.5f);
    // Both handles sit on the flat line; the first is grabbed at (0.3, 0.5).
    drag(at(0.3, 0.5), {at(0.35, 0.8), at(0.4, 0.1)});
    // x follows the pointer to 0.4 while y stays at 0.3, since with min equal to max there is no
    // span to divide a vertical move by; each move still notifies code 8, and every value stays
    // finite.
    EXPECT_NEAR(curve->first.x, 0.4f, 1e-6);
    EXPECT_EQ(curve->first.y, 0.3f);
    EXPECT_EQ(listener.codes, (std::vector<int>{8, 8}));
    EXPECT_TRUE(listener.allFinite);
}

TEST_F(CurveTest, TheLabelsShowTheOutputRangeOrPercent)
{
    // Without percent, a level maps onto displayMin..displayMax and is rounded: 1 + 15 × 0.2 = 4,
    // 1 + 15 × 0.5 = 8.5 → 9, 16383 × 0.5 = 8191.5 → 8192. With percent, value × 100 is printed
    // with one decimal, except that a maximum of 1 prints 100 % while a minimum of 1 keeps 100.0
    // %.
    const struct
    {
        bool percent;
        float displayMin;
        float displayMax;
        float min;
        float max;
        const char* minText;
        const char* maxText;
    } cases[] = {
        {false, 0, 127, 0, 1, "Min: 0", "Max: 127"},
        {false, 1, 16, 0.2f, 0.5f, "Min: 4", "Max: 9"},
        {false, 0, 16383, 0, 0.5f, "Min: 0", "Max: 8192"},
        {true, 0, 127, 0, 1, "Min: 0.0 %", "Max: 100 %"},
        {true, 0, 127, 0.25f, 0.55f, "Min: 25.0 %", "Max: 55.0 %"},
        {true, 0, 127, 1, 0.999f, "Min: 100.0 %", "Max: 99.9 %"},
    };
    for (const auto& c : cases) {
        CubicCurve::usePercent = c.percent;
        curve->setMin(c.displayMin);
        curve->setMax(c.displayMax);
        curve->setValue(c.min, 0.3f, 0.3f, 0.7f, 0.7f, c.max);
        EXPECT_EQ(curve->getLabelText(Part::kMinimum), c.minText);
        EXPECT_EQ(curve->getLabelText(Part::kMaximum), c.maxText);
    }
}

TEST_F(CurveTest, ARightClickOnALabelSwitchesToPercentWhileTheCurveIsOnElseItAsksForHelp)
{
    curve->setValue(0, 0.3f, 0.3f, 0.7f, 0.7f, 0.8f);
    // The maximum's label box is taken from the curve itself, so the click lands on it whatever
    // the layout.
    const CPoint label = curve->getLabelBox(kRect, Part::kMaximum).getCenter();
    // While the curve is on, each right click on the label flips usePercent and asks for no help.
    f.click(label, kRButton);
    EXPECT_TRUE(CubicCurve::usePercent);
    EXPECT_TRUE(help->calls.empty());
    f.click(label, kRButton);
    EXPECT_FALSE(CubicCurve::usePercent);

    // With the curve off, the same click leaves usePercent alone and opens help with the curve as
    // sender; throughout, nothing is notified.
    curve->setCurveOn(false);
    f.click(label, kRButton);
    EXPECT_FALSE(CubicCurve::usePercent);
    ASSERT_EQ(help->calls.size(), 1u);
    EXPECT_EQ(help->calls[0].sender, curve);
    EXPECT_TRUE(listener.codes.empty());
}

TEST_F(CurveTest, TheCurveIsDrawnBrightWhenOnAndNotAtAllWhenHidden)
{
    // Keeps the stroked paths in the curve's colour (red 255, green 184) and counts the drawn
    // strings, which are the two labels.
    auto strokedCurves = [&](CubicCurve& view) {
        RecordingDrawContext context;
        view.drawView(&context, kRect);
        std::vector<RecordingDrawContext::Call> curves;
        for (const auto& call : context.callsOf("drawGraphicsPath")) {
            if (call.frameColor.red == 255 && call.frameColor.green == 184 &&
                call.style == CDrawContext::kPathStroked)
                curves.push_back(call);
        }
        return std::make_pair(curves, context.callsOf("drawString").size());
    };
    auto [on, onTexts] = strokedCurves(*curve);
    ASSERT_EQ(on.size(), 1u);
    // When on, the curve is stroked fully opaque; when off, with the flash zeroed so it cannot
    // brighten the curve, at alpha 102.
    EXPECT_EQ(on[0].frameColor.alpha, 255);
    EXPECT_EQ(onTexts, 2u);

    curve->setCurveOn(false);
    curve->flash.level = 0;
    auto [off, offTexts] = strokedCurves(*curve);
    ASSERT_EQ(off.size(), 1u);
    EXPECT_EQ(off[0].frameColor.alpha, 102);

    // Once hidden with setShowCurve(false), neither the curve nor its labels are drawn.
    curve->setShowCurve(false);
    auto [hidden, hiddenTexts] = strokedCurves(*curve);
    EXPECT_TRUE(hidden.empty());
    EXPECT_EQ(hiddenTexts, 0u);
}

TEST(Bezier, TheUnitCurveIsTheIdentityForPointsOnTheDiagonal)
{
    for (int i = 0; i <= 10; ++i) {
        const double x = i / 10.0;
        // Control points on the diagonal at thirds give exactly the straight line, and at 0.3 and
        // 0.7 the result stays within 1e-6 of it.
        EXPECT_NEAR(KMBezier::cubicBezier(x, 1 / 3.0, 1 / 3.0, 2 / 3.0, 2 / 3.0), x, 1e-9);
        EXPECT_NEAR(KMBezier::cubicBezier(x, 0.3, 0.3, 0.7, 0.7), x, 1e-6);
    }
    // Both points at (0, 1): x = t³ and y = 1 − (1 − t)³.
    for (const double x : {0.5, 0.8}) {
        // x = t³ is undone with a cube root: x = 0.5 gives t ≈ 0.794 and y = 1 − 0.206³ ≈ 0.991.
        const double t = std::cbrt(x);
        EXPECT_NEAR(KMBezier::cubicBezier(x, 0, 1, 0, 1), 1 - std::pow(1 - t, 3), 1e-4) << x;
    }
}

// ---- The input history ----

class HistoryTest : public CurveTest
{
protected:
    void feed(std::initializer_list<float> samples)
    {
        // Every sample is appended with the second and third arguments fixed at 0xFF and 0.
        for (const float v : samples)
            curve->append(v, 0xFF, 0);
    }
};

TEST_F(HistoryTest, ZerosAreKeptOnlyForTenSamplesAfterTheLastPositiveOne)
{
    // Zeros that come before any positive sample are not stored.
    feed({0, 0});
    EXPECT_EQ(curve->getCount(), 0);
    feed({0.4f, 0.2f});
    for (int i = 0; i < 15; ++i)
        feed({0});
    // After 0.4 and 0.2, ten of the fifteen zeros are kept: 2 + 10 = 12, and the 0.2 is sample 10
    // counting back from the newest.
    EXPECT_EQ(curve->getCount(), 12);
    EXPECT_EQ(curve->getSample(10), 0.2f);
    // A new positive 0.1 and the zero after it are both kept, making 14.
    feed({0.1f, 0});
    EXPECT_EQ(curve->getCount(), 14);
}

TEST_F(HistoryTest, TheHistoryKeepsTheLastThousandSamples)
{
    for (int i = 1; i <= 1005; ++i)
        curve->append(static_cast<float>(i) / 1005, 0xFF, 0);
    // 1005 samples leave 1000: index 0 is the newest, 1005/1005 = 1; index 999 is the sixth sample
    // appended; index 1000 is past the end and reads 0.
    EXPECT_EQ(curve->getCount(), 1000);
    EXPECT_EQ(curve->getSample(0), 1.0f);
    EXPECT_EQ(curve->getSample(999), 6.0f / 1005);
    EXPECT_EQ(curve->getSample(1000), 0);
}

TEST_F(HistoryTest, AHeldValueRepeatsUntilTheHoldEnds)
{
    feed({0.3f});
    curve->append(0.8f, ScrollingViewExt::kHoldBit, 0);
    curve->append(0.9f, ScrollingViewExt::kHoldBit, 0);
    curve->append(0.6f, 0, 0);
    // Both held samples record the value from before the hold, 0.3, instead of 0.8 and 0.9, while
    // the unheld 0.6 is stored as sent.
    EXPECT_EQ(curve->getSample(2), 0.3f);
    EXPECT_EQ(curve->getSample(1), 0.3f);
    EXPECT_EQ(curve->getSample(0), 0.6f);
}

TEST_F(HistoryTest, AHiddenCurveTakesNoSamples)
{
    // Samples sent while hidden are dropped rather than queued, so after showing again only the
    // next sample counts.
    curve->setCanSee(false);
    feed({0.5f, 0.6f});
    EXPECT_EQ(curve->getCount(), 0);
    curve->setCanSee(true);
    feed({0.5f});
    EXPECT_EQ(curve->getCount(), 1);
}

TEST_F(HistoryTest, AJumpFromZeroToOneIsDrawnAsTwentyPiecesOfRisingBrightness)
{
    feed({0.01f, 0, 1});
    RecordingDrawContext context;
    curve->drawWaveform(&context, CRect(0, 0, 100, 100));
    const auto lines = context.callsOf("drawLine");
    // The newest segment first, from the 0 up to the 1, then the step down from 0.01 in one piece.
    ASSERT_EQ(lines.size(), 21u);
    for (std::size_t i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        // Each of the twenty pieces rises 5 pixels (100 pixels over 20) and moves 1/20 pixel
        // across, from x 99 to 100, and alpha grows toward the newest end.
        EXPECT_NEAR(lines[i].points[0].y - lines[i].points[1].y, 5, 1e-9);
        EXPECT_NEAR(lines[i].points[1].x, 99 + (i + 1) / 20.0, 1e-9);
        if (i > 0) {
            EXPECT_GT(lines[i].frameColor.alpha, lines[i - 1].frameColor.alpha);
        }
    }
    EXPECT_EQ(lines[19].points[1], CPoint(100, 0));
    // The last line starts at x 98 and y 99, that is, the 0.01 sample one pixel above the bottom
    // of the 100-pixel area.
    EXPECT_EQ(lines[20].points[0].x, 98);
    EXPECT_NEAR(lines[20].points[0].y, 99, 1e-6);
}

TEST_F(HistoryTest, TheHistoryIsDrawnOnlyWhileEnabled)
{
    feed({0.2f, 0.5f});
    auto lines = [&] {
        RecordingDrawContext context;
        curve->drawView(&context, kRect);
        return context.callsOf("drawLine").size();
    };
    const std::size_t with = lines();
    curve->setWaveformEnabled(false);
    // Only the count is compared, since the view draws other lines besides the history.
    EXPECT_LT(lines(), with);
}

}  // namespace
