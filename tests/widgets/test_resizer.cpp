// The resize grip: the frame's size through a drag, its limits, a refused resize, the live-resize
// flag, the reactive corner and the grip's drawing.

#include "kit/ControlTag.h"
#include "kit/offscreen/OffscreenFrame.h"
#include "tests/support/RecordingDrawContext.h"
#include "widgets/KMResizer.h"

#include <gtest/gtest.h>

namespace {

struct Counter : IControlListener
{
    // Counts every notification, whatever the value.
    void valueChanged(CControl*) override { ++count; }
    int count = 0;
};

struct ResizeCase
{
    const char* what;
    // The frame's zoom; the pointer coordinates below are multiplied by it.
    double zoom;
    // Horizontal drag in view units; the height follows from the 5:3 aspect, not from the pointer.
    CCoord dx;
    // Makes the platform refuse the resize.
    bool refused;
    // Expected frame size after the move, in window pixels.
    CPoint size;
    // Notifications expected from the one move.
    int heard;
};

TEST(ResizerTest, ADragResizesTheFrameKeepingItsAspect)
{
    // From 500x300: +100 gives 600x360. -50.7 is truncated to -50, giving 450x270. Any shrink
    // below half stops at 250x150. At zoom 2 the frame is 1000x600 in window pixels, so +100 units
    // gives 1200x720 and the floor is 500x300. A refused resize keeps the size and notifies no
    // one.
    const ResizeCase cases[] = {
        {"100 to the right", 1, 100, false, CPoint(600, 360), 1},
        {"to the left, truncated toward zero", 1, -50.7, false, CPoint(450, 270), 1},
        {"past zero width stops at the minimum", 1, -700, false, CPoint(250, 150), 1},
        {"on a scaled display in window pixels", 2, 100, false, CPoint(1200, 720), 1},
        {"past zero width on a scaled display", 2, -900, false, CPoint(500, 300), 1},
        {"refused by the host", 1, 100, true, CPoint(500, 300), 0},
    };
    for (const ResizeCase& c : cases) {
        SCOPED_TRACE(c.what);
        OffscreenFrame f(500, 300);
        f.frame().setZoom(c.zoom);
        Counter listener;
        auto* grip = new KMResizer(CRect(0, 0, 500, 300), &listener, makeTag("SCL"), 12, 1);
        f.frame().addView(grip);
        f.platform().setRefuseResize(c.refused);
        // Converts view units to window pixels, so that each case drags the same distance in view
        // units at any zoom.
        const auto px = [&](CCoord x, CCoord y) { return CPoint(x * c.zoom, y * c.zoom); };
        f.mouseDown(px(490, 295));
        // The press alone starts the live resize; the release must end it whether or not the host
        // refused.
        EXPECT_TRUE(f.frame().isInLiveResize());
        f.mouseMove(px(490 + c.dx, 295), kLButton);
        EXPECT_NEAR(f.frame().getViewSize().getWidth(), c.size.x, 1e-3);
        EXPECT_NEAR(f.frame().getViewSize().getHeight(), c.size.y, 1e-3);
        EXPECT_EQ(listener.count, c.heard);
        f.mouseUp(px(490 + c.dx, 295));
        EXPECT_FALSE(f.frame().isInLiveResize());
        EXPECT_FALSE(grip->isDragging());
    }
}

TEST(ResizerTest, EveryStepCountsFromThePressAndTheCornerFollowsTheRescale)
{
    OffscreenFrame f(500, 300);
    Counter listener;
    auto* grip = new KMResizer(CRect(0, 0, 500, 300), &listener, makeTag("SCL"), 12, 1);
    f.frame().addView(grip);
    // The reactive corner is 25x15 at the frame's bottom-right.
    EXPECT_EQ(grip->getMouseableArea(), CRect(475, 285, 500, 300));
    f.renderAll();
    // Only the corner reacts.
    f.mouseDown(CPoint(400, 200));
    EXPECT_FALSE(f.frame().isInLiveResize());
    f.mouseUp(CPoint(400, 200));

    f.mouseDown(CPoint(490, 295));
    // 50 across from the press; the second move's 100 across is measured from the press too, not
    // from this move.
    f.mouseMove(CPoint(540, 260), kLButton);
    f.mouseMove(CPoint(590, 400), kLButton);
    // The pointer went down 105, yet the height follows the width: 600 × 3/5 = 360.
    EXPECT_EQ(f.frame().getViewSize(), CRect(0, 0, 600, 360));
    // Two notifications, one for each move.
    EXPECT_EQ(listener.count, 2);
    f.mouseUp(CPoint(590, 400));

    // The next draw rescales the grip: the listener hears once more and the corner moves.
    f.idleAndRedraw();
    // The rescale notifies a third time.
    EXPECT_EQ(listener.count, 3);
    EXPECT_EQ(grip->getViewSize(), CRect(0, 0, 600, 360));
    // The corner scales with the frame by 600/500 = 1.2: 25x15 becomes 30x18.
    EXPECT_EQ(grip->getMouseableArea(), CRect(570, 342, 600, 360));
}

TEST(ResizerTest, TheGripDarkensUnderThePointer)
{
    OffscreenFrame f(500, 300);
    auto* grip = new KMResizer(CRect(0, 0, 500, 300), nullptr, makeTag("SCL"), 12, 2);
    f.frame().addView(grip);
    // Hovers at `at`, draws the grip, and returns the alpha of its one stroke.
    const auto strokeAlpha = [&](CPoint at) {
        f.mouseMove(at);
        qxtest::RecordingDrawContext context;
        grip->drawImage(&context);
        const auto strokes = context.callsOf("drawGraphicsPath");
        EXPECT_EQ(strokes.size(), 1u);
        EXPECT_EQ(strokes[0].lineWidth, 2);
        // Three strokes in the 24-unit square at the corner.
        EXPECT_EQ(strokes[0].path.front().points[0], CPoint(476, 300));
        return strokes[0].frameColor.alpha;
    };
    EXPECT_EQ(strokeAlpha(CPoint(480, 290)), 255);
    // x 475.5 is inside the reactive corner, which starts at 475, but outside the square that
    // starts at 476.
    EXPECT_EQ(strokeAlpha(CPoint(475.5, 290)), 178) << "in the reactive corner, outside the grip";
}

}  // namespace
