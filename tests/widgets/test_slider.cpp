// The vertical slider driven by the mouse: the step rule per precision, fine mode, pinning, the
// double-click reset, the help hand-off and the drawing's geometry.

#include "kit/ControlTag.h"
#include "kit/offscreen/OffscreenFrame.h"
#include "tests/support/RecordingDrawContext.h"
#include "tests/support/RecordingHelpView.h"
#include "widgets/KMVertSlider.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using qxtest::RecordingDrawContext;

struct Listener : IControlListener
{
    // Records every value heard, in order.
    void valueChanged(CControl* control) override { values.push_back(control->getValue()); }
    std::vector<float> values;
};

class SliderTest : public testing::Test
{
protected:
    // Sets the precision before adding the slider; the default rect is 200 units high, so one unit
    // of travel is 0.005.
    KMVertSlider* add(int bits, float value = 0.5f, CRect rect = CRect(10, 10, 30, 210))
    {
        auto* slider =
            new KMVertSlider(rect, &listener, makeTag("TRIP"), 4, false, value, nullptr, "Trip", 1, nullptr);
        slider->precisionBits = bits;
        f.frame().addView(slider);
        return slider;
    }

    // 250 high, room for the 10..210 slider.
    OffscreenFrame f{100, 250};
    Listener listener;
};

// A press at y 110, moves to each y in turn, with Shift or not, then the release.
struct StepCase
{
    const char* what;
    int bits;
    std::vector<CCoord> moves;
    bool shift;
    // The committed value, the one getValue returns and the listener hears.
    float value;
    // Where the pointer has dragged the value to, committed or not.
    float dragValue;
    // How many notifications the moves must have caused.
    std::size_t heard;
};

TEST_F(SliderTest, TheValueFollowsTheStepsOfItsPrecision)
{
    // At 7 bits one unit up (0.005) stays uncommitted while two units (0.01) commit 0.51; at 10
    // bits one unit already commits. Shift moves 1/1200 per unit, so 2 units add only 0.00167 and
    // stay uncommitted, while 15 units (110 to 95) add 0.0125 and commit. At 0 bits the repeat at
    // 108 brings no change and no third notification. Pinned drags notify once, at the end they
    // pin to.
    const StepCase cases[] = {
        {"two units up at 7 bits crosses a step", 7, {108}, false, 0.51f, 0.51f, 1},
        {"with Shift the same travel stays within a step", 7, {108}, true, 0.5f, 0.5f + 2.0f / 1200, 0},
        {"with Shift a longer travel crosses", 7, {95}, true, 0.5125f, 0.5125f, 1},
        {"one unit at 7 bits is within a step", 7, {109}, false, 0.5f, 0.505f, 0},
        {"one unit at 10 bits crosses", 10, {109}, false, 0.505f, 0.505f, 1},
        {"with 0 bits every move counts", 0, {109, 108, 108}, false, 0.51f, 0.51f, 2},
        {"pinned at the top", 7, {-200, -300}, false, 1, 1, 1},
        {"pinned at the bottom", 7, {400}, false, 0, 0, 1},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.what);
        listener.values.clear();
        KMVertSlider* slider = add(c.bits);
        const CButtonState mods = c.shift ? kShift : 0;
        f.mouseDown(CPoint(20, 110), kLButton | mods);
        EXPECT_TRUE(slider->isDragging());
        for (CCoord y : c.moves)
            f.mouseMove(CPoint(20, y), kLButton | mods);
        EXPECT_NEAR(slider->getValue(), c.value, 1e-6);
        EXPECT_NEAR(slider->getDragValue(), c.dragValue, 1e-6);
        EXPECT_EQ(listener.values.size(), c.heard);
        f.mouseUp(CPoint(20, c.moves.back()), kLButton | mods);
        EXPECT_FALSE(slider->isDragging());
        // Removed, so the next case's slider is the only one under the pointer.
        f.frame().removeView(slider);
    }
}

TEST_F(SliderTest, ShiftMidDragRestartsTheSegmentAtTheDragValue)
{
    KMVertSlider* slider = add(7);
    f.mouseDown(CPoint(20, 110));
    // One unit: the drag value reaches 0.505 but nothing is committed yet.
    f.mouseMove(CPoint(20, 109), kLButton);
    ASSERT_TRUE(listener.values.empty());
    // Pressing Shift commits the drag value of 0.505 and switches to fine mode; the 41-unit jump
    // to 150 adds nothing.
    f.mouseMove(CPoint(20, 150), kLButton | kShift);
    ASSERT_EQ(listener.values.size(), 1u);
    EXPECT_FLOAT_EQ(listener.values[0], 0.505f);
    EXPECT_TRUE(slider->isFine());
    // The new segment starts at the pointer where Shift went down.
    f.mouseMove(CPoint(20, 138), kLButton | kShift);
    // 12 units up from 150 at 1/1200 per unit: 0.505 + 0.01.
    EXPECT_NEAR(slider->getDragValue(), 0.505f + 12.0f / 1200, 1e-6);
    f.mouseUp(CPoint(20, 138), kLButton | kShift);
}

TEST_F(SliderTest, EveryDragStartsFromThePress)
{
    KMVertSlider* slider = add(7);
    f.mouseDown(CPoint(20, 110));
    f.mouseMove(CPoint(20, 60), kLButton);
    f.mouseUp(CPoint(20, 60));
    // 50 units up from 0.5: 0.5 + 50/200 = 0.75.
    ASSERT_FLOAT_EQ(slider->getValue(), 0.75f);
    slider->setValue(0.2f);
    listener.values.clear();
    // Shift at once in the next press must not bring back the last drag's value.
    f.mouseDown(CPoint(20, 110));
    f.mouseMove(CPoint(20, 110), kLButton | kShift);
    ASSERT_EQ(listener.values.size(), 1u);
    // The first Shift move commits the slider's current 0.2, not the 0.75 from the earlier drag.
    EXPECT_FLOAT_EQ(listener.values[0], 0.2f);
    f.mouseUp(CPoint(20, 110), kLButton | kShift);
}

TEST_F(SliderTest, ADoubleClickResetsTheDefaultAndDragsOnFromIt)
{
    KMVertSlider* slider = add(7, 0.3f);
    slider->setValue(0.9f);
    // The double-click restores the default of 0.3 with one notification and leaves the press
    // dragging.
    f.mouseDown(CPoint(20, 110), kLButton | kDoubleClick);
    EXPECT_FLOAT_EQ(slider->getValue(), 0.3f);
    ASSERT_EQ(listener.values.size(), 1u);
    f.mouseMove(CPoint(20, 90), kLButton);
    // 20 units up from the restored value: 0.3 + 20/200 = 0.4.
    EXPECT_FLOAT_EQ(slider->getValue(), 0.4f);
    f.mouseUp(CPoint(20, 90));
}

TEST_F(SliderTest, ARightClickHandsTheSliderToHelpAndEndsThePress)
{
    qxtest::RecordingHelpView help;
    f.frame().setHelpView(&help);
    KMVertSlider* slider = add(7);
    f.mouseDown(CPoint(20, 110), kRButton);
    f.mouseUp(CPoint(20, 110), kRButton);
    ASSERT_EQ(help.calls.size(), 1u);
    // The help view gets the slider itself and the press point.
    EXPECT_EQ(help.calls[0].sender, static_cast<KMExt*>(slider));
    EXPECT_EQ(help.calls[0].where, CPoint(20, 110));
    EXPECT_FALSE(slider->isDragging());
    // Hovering afterwards moves nothing.
    f.mouseMove(CPoint(20, 60));
    f.mouseMove(CPoint(20, 20));
    EXPECT_FLOAT_EQ(slider->getValue(), 0.5f);
    EXPECT_TRUE(listener.values.empty());

    // A right click that moved before its release is a plain release.
    f.mouseDown(CPoint(20, 110), kRButton);
    // One unit of movement is enough to cancel the help hand-off.
    f.mouseMove(CPoint(20, 111), kRButton);
    f.mouseUp(CPoint(20, 111), kRButton);
    EXPECT_EQ(help.calls.size(), 1u);
    // Detaches the stack-owned help view before it goes out of scope.
    f.frame().setHelpView(nullptr);
}

TEST_F(SliderTest, APressClearsTheCalibrationMark)
{
    KMVertSlider* slider = add(7);
    // Setting a calibration mark turns calibrating on.
    slider->setCalibrate(0.6f);
    EXPECT_TRUE(slider->isCalibrating());
    f.click(CPoint(20, 110));
    EXPECT_FALSE(slider->isCalibrating());
}

TEST_F(SliderTest, TheGridAndTheHandleSitOnTheTravel)
{
    // 100 high with value 0, so the handle sits at the bottom.
    KMVertSlider slider(CRect(0, 0, 40, 100), nullptr, 0, 2, false, 0, nullptr, "Trip", 1, nullptr);
    slider.setDrawGrid(true);
    slider.setDrawValue(true);
    // A transparent back colour, yet three rectangles are still drawn.
    slider.setBackColor(kTransparentCColor);
    RecordingDrawContext context;
    slider.drawImage(&context);
    const auto grid = context.callsOf("drawGraphicsPath");
    ASSERT_EQ(grid.size(), 1u);
    // 61 ticks on each side, the first one unit above the bottom edge, long every tenth.
    ASSERT_EQ(grid[0].path.size(), 61u * 4);
    // Each tick is a pair of paths, one per side, at x 0 and x 10 here.
    EXPECT_EQ(grid[0].path[0].points[0], CPoint(0, 99));
    EXPECT_EQ(grid[0].path[1].points[0], CPoint(10, 99));
    EXPECT_EQ(grid[0].path[5].points[0].x, 2.5);
    // Ticks are spaced 98/60 apart between y 99 and y 1, so the 61st tick lands at y 1.
    EXPECT_NEAR(grid[0].path[5].points[0].y, 99 - 98.0 / 60, 1e-9);
    EXPECT_EQ(grid[0].path.back().points[0].x, 30);
    EXPECT_NEAR(grid[0].path.back().points[0].y, 1, 1e-9);
    const auto texts = context.callsOf("drawString");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "1.0");
    // The handle at the bottom: 2 units high, three quarters of the width.
    const auto rects = context.callsOf("drawRect");
    ASSERT_EQ(rects.size(), 3u);
    // The second rectangle covers the slider's whole bounds.
    EXPECT_EQ(rects[1].rect, CRect(0, 0, 40, 100));
    EXPECT_EQ(rects[2].rect, CRect(5, 98, 35, 100));
    // The handle is drawn in grey with an alpha of 153.
    EXPECT_EQ(rects[2].fillColor, CColor(127, 127, 127, 153));
}

}  // namespace
