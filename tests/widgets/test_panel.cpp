// Panels: the rounded panel's styles, the window drag of tile bars and movable panels as the
// platform frame sees it, the inset panel's own rescale and the slide-in container on the manual
// clock.

#include "kit/offscreen/OffscreenFrame.h"
#include "tests/support/RecordingDrawContext.h"
#include "widgets/KMPanel.h"
#include "widgets/KMRoundPanel.h"
#include "widgets/KMSlideInContainer.h"
#include "widgets/KMTileBar.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using qxtest::RecordingDrawContext;

// In the recorded window requests, 1 begins a drag, 0 is a move and 2 ends it, as the drag scripts
// below show. kMaximize is the extra request that a tile bar's double click adds.
constexpr int kMaximize = OffscreenPlatformFrame::kMaximizeRequest;
const CColor kFrameColour(200, 200, 200, 255);
const CColor kBackColour(40, 80, 120, 255);

// The panel with its resizing state in the test's hands.
class Panel : public KMRoundPanel
{
public:
    // Frame width 2, corner 4 and scale 1.5 match the recipes that the style test expects.
    Panel() : KMRoundPanel(CRect(0, 0, 100, 40), kFrameColour, kBackColour, 2, 4, 1.5f) {}
    // Sets the protected resizing flag, under which the styles drop the frame and the glass.
    void setResizing(bool r) { resizing = r; }
};

// Runs a painter on a fresh recording context and returns the calls it made.
std::vector<RecordingDrawContext::Call> record(const std::function<void(CDrawContext*)>& paint)
{
    RecordingDrawContext context;
    paint(&context);
    return context.calls;
}

// Compares op, colours, path and stops call by call, but not rects or line widths.
void expectSameDrawing(const std::vector<RecordingDrawContext::Call>& actual,
                       const std::vector<RecordingDrawContext::Call>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual[i].op, expected[i].op);
        EXPECT_EQ(actual[i].fillColor, expected[i].fillColor);
        EXPECT_EQ(actual[i].frameColor, expected[i].frameColor);
        EXPECT_EQ(actual[i].path, expected[i].path);
        EXPECT_EQ(actual[i].stops, expected[i].stops);
    }
}

TEST(RoundPanelTest, EachStyleDrawsItsRecipe)
{
    const CRect r(0, 0, 100, 40);
    const double s = 1.5;
    struct Case
    {
        const char* what;
        int style;
        bool dim;
        bool resizing;
        bool glass;
        std::function<void(CDrawContext*)> expected;
    };
    // Each factory returns the painter the panel should match. These are the standard panel, a
    // flat round rect with corner 4 × s at a given opacity, or the hover recipe in the back colour
    // darkened by a factor.
    const auto basic = [&](bool noFrame, bool dim) {
        return [=](CDrawContext* c) {
            KMDrawTools::drawBasicPanel(c, r, 2, 4, s, kFrameColour, kBackColour, noFrame, dim);
        };
    };
    const auto flat = [&](double a) {
        return [=](CDrawContext* c) {
            auto* path = c->createGraphicsPath();
            path->addRoundRect(r, 4 * s);
            c->setFillColor(KMDrawTools::alpha(kBackColour, a));
            c->drawGraphicsPath(path, CDrawContext::kPathFilled);
            path->forget();
        };
    };
    const auto hover = [&](double darken) {
        return [=](CDrawContext* c) {
            KMDrawTools::makeHoverButton(c, r, s, 4 * s, KMDrawTools::cb(kBackColour, kBlackCColor, darken),
                                         1.0, 0, false, false);
        };
    };
    // Style 7 draws the standard recipe too. Resizing turns the standard, hover and glass looks
    // into the frameless standard fill. The glass is a gloss of radius 2 × 4 × s = 12 at level
    // 0.05 over the standard panel.
    const Case cases[] = {
        {"standard", 0, false, false, false, basic(false, false)},
        {"standard dimmed", 7, true, false, false, basic(false, true)},
        {"standard while resizing has no frame", 0, false, true, false, basic(true, false)},
        {"hover look", 1, false, false, false, hover(0)},
        {"hover look dimmed", 1, true, false, false, hover(0.1)},
        {"hover look while resizing is the standard fill without frame", 1, false, true, false,
         basic(true, false)},
        {"flat", 3, false, false, false, flat(1.0)},
        {"flat dimmed is 20 % opaque", 3, true, false, false, flat(0.2)},
        {"glass while resizing is left out", 0, false, true, true, basic(true, false)},
        {"glass over the standard panel", 0, false, false, true,
         [&](CDrawContext* c) {
             basic(false, false)(c);
             KMDrawTools::drawGlass(c, r, 2 * 4 * s, 0.05, -1, false, false);
         }},
    };
    // Each case builds a fresh panel, so no setting carries over from an earlier case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Panel panel;
        panel.setStyle(c.style);
        panel.setDim(c.dim);
        panel.setResizing(c.resizing);
        panel.glass = c.glass;
        expectSameDrawing(record([&](CDrawContext* ctx) { panel.drawView(ctx, r); }), record(c.expected));
    }
}

TEST(RoundPanelTest, TheMarkerIsARedBarAtTheBottomCentre)
{
    Panel panel;
    panel.marker = true;
    RecordingDrawContext context;
    // With the marker set, drawMore draws one red bar spanning 10 to 90 of the 100 width and the
    // bottom 1.2 of the 40 height.
    panel.drawMore(&context, CRect(0, 0, 100, 40));
    ASSERT_EQ(context.calls.size(), 1u);
    EXPECT_EQ(context.calls[0].fillColor, kRedCColor);
    EXPECT_EQ(context.calls[0].rect, CRect(10, 38.8, 90, 40));
}

TEST(RoundPanelTest, SettersRedrawAsTheyShould)
{
    OffscreenFrame f(200, 100);
    auto* panel = new Panel;
    f.frame().addView(panel);
    // After a redraw, setting dim and style to their current values leaves the panel clean.
    // setBackColor dirties it even with the same colour.
    f.idleAndRedraw();
    panel->setDim(false);
    panel->setStyle(0);
    EXPECT_FALSE(panel->isDirty());
    panel->setBackColor(kBackColour);
    EXPECT_TRUE(panel->isDirty());
    f.idleAndRedraw();
    panel->setDim(true);
    EXPECT_TRUE(panel->isDirty());
    EXPECT_TRUE(panel->getDim());
}

// A script of mouse actions on a panel, and the window requests the platform frame receives.
struct DragCase
{
    const char* what;
    bool tileBar;
    std::function<void(OffscreenFrame&)> script;
    std::vector<int> requests;
};

TEST(WindowDragTest, ThePhasesReachThePlatformFrame)
{
    // Each script works at (20, 10), inside the 30-high bar placed at the top of the frame.
    const CPoint at(20, 10);
    const auto press = [at](OffscreenFrame& f) { f.mouseDown(at); };
    const auto drag = [at](OffscreenFrame& f) {
        f.mouseDown(at);
        f.mouseMove(CPoint(30, 12), kLButton);
        f.mouseMove(CPoint(45, 20), kLButton);
        f.mouseUp(CPoint(45, 20));
    };
    const auto doubleClick = [at](OffscreenFrame& f) {
        f.click(at);
        f.mouseDown(at, kLButton | kDoubleClick);
        f.mouseUp(at);
    };
    // A tile bar's double-click press sends an end before the maximise request, after its
    // preceding click already started and ended a drag. A movable panel treats the double-click
    // press as a new start.
    const DragCase cases[] = {
        {"tile bar drag", true, drag, {1, 0, 0, 2}},
        {"movable panel drag", false, drag, {1, 0, 0, 2}},
        {"tile bar double click ends the drag and maximises", true, doubleClick, {1, 2, 2, kMaximize, 2}},
        {"movable panel double click only drags", false, doubleClick, {1, 2, 1, 2}},
        {"hovering moves nothing", true, [](OffscreenFrame& f) { f.mouseMove(CPoint(30, 12)); }, {}},
        {"a press alone starts", false, press, {1}},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case makes a fresh frame, so its request list starts empty.
        OffscreenFrame f(200, 100);
        const CRect bar(0, 0, 200, 30);
        if (c.tileBar)
            f.frame().addView(new KMTileBar(bar, kFrameColour, kBackColour, 1, 4, 1.0));
        else
            f.frame().addView(new KMMovablePanel(bar, kFrameColour, kBackColour, 1, 4, 1.0f));
        c.script(f);
        EXPECT_EQ(f.platform().getWindowRequests(), c.requests);
    }
}

TEST(WindowDragTest, AReleaseWithoutAPressEndsOnlyATileBarsMove)
{
    OffscreenFrame f(200, 100);
    auto* tileBar = new KMTileBar(CRect(0, 0, 200, 30), kFrameColour, kBackColour, 1, 4, 1.0);
    auto* movable = new KMMovablePanel(CRect(0, 40, 200, 70), kFrameColour, kBackColour, 1, 4, 1.0f);
    f.frame().addView(tileBar);
    f.frame().addView(movable);
    CPoint where(10, 50);
    // Without a prior press, the movable panel sends nothing on release, but the tile bar sends an
    // end request; both report the event handled.
    EXPECT_EQ(movable->onMouseUp(where, kLButton), kMouseEventHandled);
    EXPECT_TRUE(f.platform().getWindowRequests().empty());
    where = CPoint(10, 10);
    EXPECT_EQ(tileBar->onMouseUp(where, kLButton), kMouseEventHandled);
    EXPECT_EQ(f.platform().getWindowRequests(), std::vector<int>{2});
}

TEST(WindowDragTest, APanelOutsideAFrameAsksNothing)
{
    KMTileBar bar(CRect(0, 0, 200, 30), kFrameColour, kBackColour, 1, 4, 1.0);
    CPoint where(10, 10);
    // Without a frame, a double click is still handled, yet no drag starts.
    EXPECT_EQ(bar.onMouseDown(where, kLButton | kDoubleClick), kMouseEventHandled);
    EXPECT_FALSE(bar.isDragging());
}

TEST(InsidePanelTest, FollowsTheWindowInWholeUnitsKeepingItsScale)
{
    OffscreenFrame f(200, 100);
    auto* panel = new KMInsidePanel(CRect(11, 7, 61, 37), 2, kBackColour, 3, 0);
    // The reference width is the initial rect's width, 61 - 11 = 50.
    EXPECT_EQ(panel->getReferenceWidth(), 50);
    f.frame().addView(panel);
    f.renderAll();
    EXPECT_EQ(panel->getViewSize(), CRect(11, 7, 61, 37));
    // Widening from 200 to 300 scales by 1.5: 11, 7, 61 and 37 become 16.5, 10.5, 91.5 and 55.5,
    // truncated to 16, 10, 91 and 55.
    f.frame().setSize(300, 150);
    f.renderAll();
    // × 1.5, each coordinate truncated; the inset and corner stay at the base scale.
    EXPECT_EQ(panel->getViewSize(), CRect(16, 10, 91, 55));
    EXPECT_EQ(panel->getMouseableArea(), CRect(16, 10, 91, 55));
    EXPECT_EQ(panel->getEffectiveScale(), 2);
    RecordingDrawContext context;
    panel->drawPanel(&context);
    ASSERT_EQ(context.calls.size(), 1u);
    EXPECT_EQ(context.calls[0].fillColor, kBackColour);
    CGraphicsPath expected;
    // The drawn outline is the view rect inset by 1, with corner 6: the 3 given times the
    // effective scale 2.
    expected.addRoundRect(CRect(17, 11, 90, 54), 6);
    EXPECT_EQ(context.calls[0].path, expected.getElements());
}

class SlideInTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A 200-wide container with direction 1 and null in both last arguments; adding it to the
        // frame attaches it and starts the slide.
        slide = new KMSlideInContainer(CRect(0, 0, 200, 300), 1, nullptr, nullptr);
        f.frame().addView(slide);
    }
    // One timer period and the owner's idle pass.
    void tick(std::uint64_t ms = 10)
    {
        // Advances the manual clock so the timer can fire, then runs doReize, which applies any
        // pending step.
        f.advance(ms);
        slide->doReize();
    }
    CCoord left() const { return slide->getViewSize().left; }

    OffscreenFrame f{500, 300};
    KMSlideInContainer* slide = nullptr;
};

TEST_F(SlideInTest, SlidesInAndOutInEighths)
{
    // Attached: moved out of view, then at once an eighth back in.
    EXPECT_EQ(slide->getHome(), CRect(0, 0, 200, 300));
    // Each step is an eighth of the 200 width, 25. Attaching puts the container at -200 and at
    // once steps it to -175.
    EXPECT_EQ(left(), -175);
    EXPECT_EQ(slide->getDirection(), 1);
    std::vector<CCoord> lefts;
    for (int i = 0; i < 8; ++i) {
        tick();
        lefts.push_back(left());
    }
    // Seven ticks reach home at 0. The eighth finds nothing to do, the direction returns to 0 and
    // the timer stops.
    EXPECT_EQ(lefts, (std::vector<CCoord>{-150, -125, -100, -75, -50, -25, 0, 0}));
    EXPECT_EQ(slide->getDirection(), 0);
    EXPECT_FALSE(slide->getTimer()->isRunning());

    slide->slideIn(false);
    EXPECT_EQ(slide->getDirection(), -1);
    lefts.clear();
    for (int i = 0; i < 9; ++i) {
        tick();
        lefts.push_back(left());
    }
    // Sliding out takes eight steps to -200, the full width, and the ninth tick leaves it there.
    EXPECT_EQ(lefts, (std::vector<CCoord>{-25, -50, -75, -100, -125, -150, -175, -200, -200}));
    EXPECT_EQ(slide->getDirection(), 0);
    EXPECT_FALSE(slide->getTimer()->isRunning());

    // Out of view already: nothing.
    slide->slideIn(false);
    EXPECT_EQ(slide->getDirection(), 0);
    EXPECT_FALSE(slide->getTimer()->isRunning());
}

TEST_F(SlideInTest, ADelayedSlideInWaitsHalfASecondOnce)
{
    for (int i = 0; i < 8; ++i)
        tick();
    ASSERT_EQ(left(), 0);
    slide->slideIn(true);
    // The delayed slide waits 500 ms: after 490 ms it has not moved, and the next 10 ms bring the
    // first step. The timer then returns to its 10 ms period.
    tick(490);
    EXPECT_EQ(left(), 0);
    tick();
    EXPECT_EQ(left(), -25);
    EXPECT_EQ(slide->getTimer()->getFireTime(), 10u);
    tick();
    EXPECT_EQ(left(), -50);
}

TEST_F(SlideInTest, NothingPendingMovesNothing)
{
    tick();
    // Calling doReize again without the timer firing in between repeats no step, so the left edge
    // stays at -150.
    slide->doReize();
    EXPECT_EQ(left(), -150);
    slide->doReize();
    EXPECT_EQ(left(), -150);
}

TEST(SlideInStartTest, ADelayedSlideInBeforeTheTimerExistsStartsAfterTenMilliseconds)
{
    OffscreenFrame f(500, 300);
    // Never added to a frame, so no attach slide runs first.
    KMSlideInContainer slide(CRect(0, 0, 200, 300), 1, nullptr, nullptr);
    slide.slideIn(true);
    ASSERT_NE(slide.getTimer(), nullptr);
    // A delayed slide-in with no timer yet creates one at the 10 ms period rather than the 500 ms
    // wait, and sets the direction to -1.
    EXPECT_EQ(slide.getTimer()->getFireTime(), 10u);
    EXPECT_EQ(slide.getDirection(), -1);
    // The timer is stopped before the container goes out of scope.
    slide.getTimer()->stop();
}

}  // namespace
