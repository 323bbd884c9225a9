// The two-handle ranges driven by the mouse: which handle the pointer picks, how a drag moves it,
// what each listener reads, the wheel, the hidden and disabled states, and the drawing.

#include "kit/ControlTag.h"
#include "kit/offscreen/OffscreenFrame.h"
#include "tests/support/RecordingDrawContext.h"
#include "widgets/KMRangeControl.h"
#include "widgets/KMVertRangeControl.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using qxtest::RecordingDrawContext;

// What the listener read at each change: the value (which handle) and that handle.
struct Reading
{
    float value;
    float handle;
    bool operator==(const Reading&) const = default;
};

// Lets gtest print a Reading when a comparison of Readings fails, such as the vector comparison in
// the wheel test.
std::ostream& operator<<(std::ostream& out, const Reading& r)
{
    return out << "{" << r.value << ", " << r.handle << "}";
}

// Reads like the editor: the horizontal upper handle above 0.5, the vertical one only at 1.
template <class Range> struct Listener : IControlListener
{
    // Records one Reading per notification, in order, so a drag's whole history can be checked
    // against a case.
    void valueChanged(CControl* control) override
    {
        auto* range = static_cast<Range*>(control);
        const float v = control->getValue();
        // Only a value of exactly 1 reads the upper handle; every other value, 0 included, reads
        // the lower one.
        readings.push_back({v, v == 1 ? range->getRangeMax() : range->getRangeMin()});
    }
    std::vector<Reading> readings;
};

// A gesture along the range, positions as fractions of its length: hover at `hover`, press at
// `press`, drag through `moves`, release.
struct DragCase
{
    // Shown by SCOPED_TRACE, so a failure names its case.
    const char* what;
    float hover;
    float press;
    std::vector<float> moves;
    // Added to every event of the gesture; kLButton is added on top for the press, the moves and
    // the release.
    CButtonState modifiers;
    // Where the lower handle must sit after the release.
    float lower;
    // Where the upper handle must sit after the release.
    float upper;
    // Every reading the listener must have heard, in order; an extra or missing notification fails
    // the case.
    std::vector<Reading> readings;
};

const std::vector<DragCase>& dragCases()
{
    // The handles start at 0.25 and 0.75, and the handle nearer the hover is picked. In the first
    // case the hover at 0.25 picks the lower handle and the press at 0.15 sits 0.1 below it, so a
    // drag to 0.45 leaves it at 0.55. The midway case hovers at 0.5, equally far from both
    // handles, and gets the upper one: 0.75 + (0.6 - 0.5) = 0.85. In the pinned case each move
    // past an end still notifies, at 1, 1 and then 0.
    static const std::vector<DragCase> cases = {
        {"lower handle keeps its distance from the pointer",
         0.25f,
         0.15f,
         {0.45f},
         0,
         0.55f,
         0.75f,
         {{0, 0.55f}}},
        {"upper handle", 0.8f, 0.8f, {0.9f}, 0, 0.25f, 0.85f, {{1, 0.85f}}},
        {"midway picks the upper handle", 0.5f, 0.5f, {0.6f}, 0, 0.25f, 0.85f, {{1, 0.85f}}},
        {"the lower handle crosses the upper one",
         0.2f,
         0.25f,
         {0.6f, 0.9f},
         0,
         0.9f,
         0.75f,
         {{0, 0.6f}, {0, 0.9f}}},
        {"pinned at the ends while the listener keeps hearing",
         0.7f,
         0.75f,
         {1.1f, 1.3f, -0.5f},
         0,
         0.25f,
         0,
         {{1, 1}, {1, 1}, {1, 0}}},
        {"shift changes nothing", 0.3f, 0.25f, {0.35f}, kShift, 0.35f, 0.75f, {{0, 0.35f}}},
    };
    return cases;
}

// Plays the case with `at` placing a fraction along the range and checks where the handles end
// and what the listener read at every step.
template <class Range, class At>
void expectDrag(OffscreenFrame& f, const Range& range, const Listener<Range>& listener, const DragCase& c,
                At at, double tolerance)
{
    // The hover, with no button held, picks the handle before the press.
    f.mouseMove(at(c.hover), c.modifiers);
    f.mouseDown(at(c.press), kLButton | c.modifiers);
    for (float m : c.moves)
        f.mouseMove(at(m), kLButton | c.modifiers);
    // The release reuses the last move's point, so every case needs at least one move.
    f.mouseUp(at(c.moves.back()), kLButton | c.modifiers);
    EXPECT_FLOAT_EQ(range.getRangeMin(), c.lower);
    EXPECT_FLOAT_EQ(range.getRangeMax(), c.upper);
    // ASSERT rather than EXPECT, so that the loop below never indexes past the shorter vector.
    ASSERT_EQ(listener.readings.size(), c.readings.size());
    for (std::size_t i = 0; i < c.readings.size(); ++i) {
        EXPECT_EQ(listener.readings[i].value, c.readings[i].value) << i;
        // Handle positions come back from pointer coordinates, so the caller supplies a tolerance
        // for its axis.
        EXPECT_NEAR(listener.readings[i].handle, c.readings[i].handle, tolerance) << i;
    }
    // The release must end the drag whatever the case did.
    EXPECT_FALSE(range.isDragging());
}

TEST(RangeControlTest, DragTable)
{
    for (const DragCase& c : dragCases()) {
        SCOPED_TRACE(c.what);
        // A fresh frame and control per case, so no handle position or selection leaks between
        // cases.
        OffscreenFrame f(220, 40);
        Listener<KMRangeControl> listener;
        auto* range = new KMRangeControl(CRect(10, 10, 210, 30), &listener, makeTag("cal2"), 1, kWhiteCColor,
                                         nullptr, nullptr);
        f.frame().addView(range);
        // Fraction to pointer: x = 10 + 200a on the control's centre line, so 0.25 lands at 60 and
        // 1.1 at 230, outside the control.
        const auto at = [](float a) { return CPoint(10 + 200 * a, 20); };
        // Stops this test if a fatal ASSERT inside expectDrag fails, instead of carrying on with
        // the next case.
        ASSERT_NO_FATAL_FAILURE(expectDrag(f, *range, listener, c, at, 1e-6));
    }
}

TEST(VertRangeControlTest, DragTable)
{
    for (const DragCase& c : dragCases()) {
        SCOPED_TRACE(c.what);
        OffscreenFrame f(40, 220);
        Listener<KMVertRangeControl> listener;
        auto* range = new KMVertRangeControl(CRect(10, 10, 30, 210), &listener, makeTag("hht"), 1,
                                             kWhiteCColor, nullptr, "Threshold", "Peek", nullptr);
        f.frame().addView(range);
        // 0 at the bottom edge.
        const auto at = [](float a) { return CPoint(20, 210 - 200 * a); };
        // A looser tolerance than the horizontal table.
        ASSERT_NO_FATAL_FAILURE(expectDrag(f, *range, listener, c, at, 1e-5));
    }
}

TEST(RangeControlTest, TheLowerHandleStaysSelectedAfterCrossingUntilThePointerHovers)
{
    OffscreenFrame f(220, 40);
    auto* range = new KMRangeControl(CRect(10, 10, 210, 30), nullptr, 0, 1, kWhiteCColor, nullptr, nullptr);
    f.frame().addView(range);
    // x 60 is 0.25, right on the lower handle, so the lower handle is taken with no offset.
    f.mouseDown(CPoint(60, 20));
    // The drag carries the lower handle to 0.95, past the upper handle at 0.75.
    f.mouseMove(CPoint(200, 20), kLButton);
    EXPECT_TRUE(range->isOverMin());
    f.mouseUp(CPoint(200, 20));
    EXPECT_TRUE(range->isOverMin());
    f.mouseMove(CPoint(201, 20));
    EXPECT_TRUE(range->isOverMin()) << "still nearer to the lower handle at 0.95";
    // x 160 is 0.75, on the upper handle and 0.2 from the lower one, so hovering here finally
    // switches the selection.
    f.mouseMove(CPoint(160, 20));
    EXPECT_TRUE(range->isOverMax());
}

TEST(RangeControlTest, HidingOrDisablingEndsTheDrag)
{
    // Hiding and disabling are each tried on a fresh control.
    const std::function<void(KMRangeControl*)> interruptions[] = {
        [](KMRangeControl* r) { r->setCanSee(false); },
        [](KMRangeControl* r) { r->setEnabled(false); },
    };
    for (const auto& interrupt : interruptions) {
        OffscreenFrame f(220, 40);
        Listener<KMRangeControl> listener;
        auto* range =
            new KMRangeControl(CRect(10, 10, 210, 30), &listener, 0, 1, kWhiteCColor, nullptr, nullptr);
        f.frame().addView(range);
        f.mouseDown(CPoint(60, 20));
        // Moving from 60 to 70 takes the lower handle from 0.25 to 0.3, which is the one
        // notification expected.
        f.mouseMove(CPoint(70, 20), kLButton);
        ASSERT_EQ(listener.readings.size(), 1u);
        interrupt(range);
        f.mouseMove(CPoint(90, 20), kLButton);
        f.mouseUp(CPoint(90, 20));
        EXPECT_FALSE(range->isDragging());
        // Shown and enabled again, so that the hover below is tested on a live control.
        range->setCanSee(true);
        range->setEnabled(true);
        // Plain hovering afterwards moves nothing.
        f.mouseMove(CPoint(100, 20));
        f.mouseMove(CPoint(120, 20));
        EXPECT_EQ(listener.readings.size(), 1u);
        // Still 0.3: the move to 90 after the interruption did not carry on the drag.
        EXPECT_FLOAT_EQ(range->getRangeMin(), 0.3f);
    }
}

TEST(VertRangeControlTest, HidingOrDisablingEndsTheDrag)
{
    for (int interruption = 0; interruption < 2; ++interruption) {
        OffscreenFrame f(40, 220);
        Listener<KMVertRangeControl> listener;
        auto* range = new KMVertRangeControl(CRect(10, 10, 30, 210), &listener, 0, 1, kWhiteCColor, nullptr,
                                             "", "", "");
        f.frame().addView(range);
        // y 160 is (210 - 160) / 200 = 0.25, the lower handle; the move to 150 takes it to 0.3.
        f.mouseMove(CPoint(20, 160));
        f.mouseDown(CPoint(20, 160));
        f.mouseMove(CPoint(20, 150), kLButton);
        ASSERT_EQ(listener.readings.size(), 1u);
        if (interruption == 0)
            range->setCanSee(false);
        else
            range->setEnabled(false);
        f.mouseMove(CPoint(20, 140), kLButton);
        // The move after the interruption adds no reading.
        EXPECT_EQ(listener.readings.size(), 1u);
        EXPECT_FALSE(range->isDragging());
    }
}

TEST(RangeControlTest, AHiddenRangeIgnoresTheMouse)
{
    Listener<KMRangeControl> listener;
    // Built on the stack and never added to a frame; the handlers are called directly.
    KMRangeControl range(CRect(0, 0, 200, 20), &listener, 0, 1, kWhiteCColor, nullptr, nullptr);
    range.setCanSee(false);
    CPoint p(40, 10);
    EXPECT_EQ(range.onMouseDown(p, kLButton), kMouseEventNotHandled);
    EXPECT_EQ(range.onMouseMoved(p, kLButton), kMouseEventNotHandled);
    EXPECT_EQ(range.onMouseExited(p, 0), kMouseEventNotHandled);
    EXPECT_FALSE(range.isDragging());
}

TEST(RangeControlTest, TheWheelStepsByOneOverTwoToTheBits)
{
    Listener<KMRangeControl> listener;
    KMRangeControl range(CRect(0, 0, 200, 20), &listener, 0, 1, kWhiteCColor, nullptr, nullptr);
    // With precisionBits at 0 the wheel is not consumed.
    EXPECT_FALSE(range.onWheel(CPoint(), kMouseWheelAxisY, 1, 0)) << "0 bits: not consumed";
    range.precisionBits = 10;
    // Nothing has picked a handle yet, and the wheel moves the upper one.
    EXPECT_TRUE(range.onWheel(CPoint(), kMouseWheelAxisY, 1, 0));
    EXPECT_FLOAT_EQ(range.getRangeMax(), 0.75f + 1.0f / 1024);
    range.setOverMin(true);
    // A distance of -2 still moves the handle by one step only: 0.25 becomes 0.25 - 1/1024, not
    // 0.25 - 2/1024.
    EXPECT_TRUE(range.onWheel(CPoint(), kMouseWheelAxisY, -2, 0));
    EXPECT_FLOAT_EQ(range.getRangeMin(), 0.25f - 1.0f / 1024);
    EXPECT_EQ(listener.readings, (std::vector<Reading>{{1, 0.75f + 1.0f / 1024}, {0, 0.25f - 1.0f / 1024}}));
    // A dimmed range leaves the wheel unconsumed.
    range.setDimmed(true);
    EXPECT_FALSE(range.onWheel(CPoint(), kMouseWheelAxisY, 1, 0));
}

TEST(RangeControlTest, SettersClampOrStoreAsTold)
{
    KMRangeControl range(CRect(0, 0, 200, 20), nullptr, 0, 1, kWhiteCColor, nullptr, nullptr);
    // Out-of-range values are clamped into 0..1, and the change marks the control for
    // invalidation.
    range.setRangeMin(-1);
    range.setRangeMax(2);
    EXPECT_EQ(range.getRangeMin(), 0);
    EXPECT_EQ(range.getRangeMax(), 1);
    EXPECT_TRUE(range.invalidatePending);
    // setMin stores 1.5 as given, with no clamping.
    range.setMin(1.5f);
    EXPECT_EQ(range.getRangeMin(), 1.5f);
    range.setOverMax(true);
    // The later selection wins: after selecting the lower handle the upper one is no longer
    // selected.
    range.setOverMin(true);
    EXPECT_FALSE(range.isOverMax());
    EXPECT_TRUE(range.isOverMin());
}

TEST(RangeControlTest, DrawsTheRangeTheMarkerAndTheReadout)
{
    OffscreenFrame f(220, 40);
    auto* range =
        new KMRangeControl(CRect(10, 10, 210, 30), nullptr, 0, 1, CColor(0, 255, 0, 255), nullptr, nullptr);
    f.frame().addView(range);
    // At 0.5 the marker sits at x 10 + 200 × 0.5 = 110, and the readout box spans 100..120 around
    // it.
    range->setPos(0.5f);
    RecordingDrawContext context;
    range->drawImage(&context);
    const auto texts = context.callsOf("drawString");
    ASSERT_EQ(texts.size(), 1u);
    // The readout scales the position by 3.30 per unit: 0.5 reads 1.65V and 1 reads 3.30V.
    EXPECT_EQ(texts[0].text, "1.65V");
    EXPECT_EQ(texts[0].rect, CRect(100, 10, 120, 30));
    const auto lines = context.callsOf("drawLine");
    ASSERT_EQ(lines.size(), 1u);
    // The marker line is red, even though the control was built in green.
    EXPECT_EQ(lines[0].frameColor, kRedCColor);

    range->setPos(1.2f);
    RecordingDrawContext end;
    range->drawImage(&end);
    // A position of 1.2 is pinned to 1.
    EXPECT_EQ(range->getPos(), 1);
    EXPECT_EQ(end.callsOf("drawString")[0].text, "3.30V");

    // A handle outside 0..1: the frame only.
    range->setMin(1.5f);
    RecordingDrawContext frameOnly;
    range->drawImage(&frameOnly);
    EXPECT_TRUE(frameOnly.callsOf("drawString").empty());
    EXPECT_TRUE(frameOnly.callsOf("drawLine").empty());
}

TEST(VertRangeControlTest, DrawsBarsFromBothEnds)
{
    // 200 units high, so a fraction a sits at y = 200 - 200a; the lower handle's 0.25 is y 150.
    KMVertRangeControl range(CRect(0, 0, 20, 200), nullptr, 0, 2, kWhiteCColor, nullptr, "", "", "");
    // Selecting the lower handle gives its bar the alpha of 102; the unselected bar keeps 51.
    range.setOverMin(true);
    RecordingDrawContext context;
    range.drawImage(&context);
    const auto paths = context.callsOf("drawGraphicsPath");
    ASSERT_EQ(paths.size(), 5u);
    // The lower bar up to 0.25 at the brighter selected alpha, the upper bar down to 0.75.
    EXPECT_EQ(paths[0].path[0].points[0], CPoint(0, 150));
    EXPECT_EQ(paths[0].fillColor.alpha, 102);
    EXPECT_EQ(paths[1].path[0].points[0], CPoint(0, 0));
    EXPECT_EQ(paths[1].fillColor.alpha, 51);
    EXPECT_EQ(paths[3].lineWidth, 4);
    EXPECT_EQ(paths[4].lineWidth, 2);
    // The last path, 2 units wide, starts at the lower handle's height of 150.
    EXPECT_EQ(paths[4].path[0].points[0], CPoint(0, 150));
}

}  // namespace
