// The gesture switches: the threshold dragged by the pointer, the velocity and which switch it
// fires, the velocity bar's fade on the manual clock, and clicks that fire a switch.

#include "kit/ControlTag.h"
#include "kit/offscreen/OffscreenFrame.h"
#include "views/GestureSwitches.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// 100 pixels high: one pixel of drag is 1/300 of the threshold.
const CRect kRect(20, 10, 80, 110);
const CPoint kMiddle(50, 60);

struct Listener : IControlListener
{
    struct Heard
    {
        float value;
        int lastEvent;
    };
    void valueChanged(CControl* control) override
    {
        heard.push_back({control->getValue(), static_cast<GestureSwitches*>(control)->lastEvent});
    }
    std::vector<Heard> heard;
};

class GestureSwitchesTest : public testing::Test
{
protected:
    GestureSwitchesTest() { f.frame().addView(gesture); }

    // A press at `from`, moves by each of `steps` (pixels down), then a release.
    void drag(CPoint from, std::initializer_list<double> steps, CButtonState modifiers = 0)
    {
        f.mouseMove(from, modifiers);
        f.mouseDown(from, CButtonState(kLButton | modifiers.getModifierState()));
        CPoint at = from;
        for (const double dy : steps) {
            at.y += dy;
            f.mouseMove(at, CButtonState(kLButton | modifiers.getModifierState()));
        }
        f.mouseUp(at);
    }

    OffscreenFrame f{100, 120};
    Listener listener;
    GestureSwitches* gesture = new GestureSwitches(kRect, &listener, makeTag("GSTR"), 1);
};

TEST_F(GestureSwitchesTest, TheVelocityFiresASwitchBeyondTheThresholdEitherWay)
{
    gesture->setValue(0.5f);
    struct Case
    {
        float velocity;
        int fires;
        bool newFade;
    };
    const Case cases[] = {
        {0.6f, 1, true}, {-0.6f, 2, false}, {0.4f, 0, false}, {-0.9f, 2, true}, {0.5f, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.velocity);
        f.idleAndRedraw();
        f.advance(300);
        const double before = gesture->level;
        EXPECT_EQ(gesture->setVelocity(c.velocity), c.fires);
        EXPECT_EQ(gesture->getVelocity(), c.velocity);
        EXPECT_EQ(gesture->level, c.newFade ? 1.0 : before);
    }
}

TEST_F(GestureSwitchesTest, TheVelocityBarWaitsThenFadesOutInAboutHalfASecond)
{
    gesture->setVelocity(0.8f);
    f.idleAndRedraw();
    f.advance(199);
    EXPECT_EQ(gesture->level, 1);
    f.advance(1);
    EXPECT_DOUBLE_EQ(gesture->level, 0.95);
    f.advance(20 * 17);
    EXPECT_GT(gesture->level, 0);
    f.advance(40);
    EXPECT_EQ(gesture->level, 0);
    EXPECT_FALSE(gesture->KMMeterTimer::timer->isRunning());
}

TEST_F(GestureSwitchesTest, DraggingUpRaisesTheThresholdFinerWithShiftAndStaysInRange)
{
    struct Case
    {
        float from;
        double pixels;
        bool shift;
        float to;
    };
    const Case cases[] = {
        {0.5f, -30, false, 0.6f}, {0.5f, 30, false, 0.4f}, {0.5f, -30, true, 0.5f + 0.1f / 6},
        {0.9f, -100, false, 1},   {0.1f, 100, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " by " << c.pixels << (c.shift ? " with Shift" : ""));
        gesture->setValue(c.from);
        listener.heard.clear();
        // In two steps: the threshold follows the whole travel from the press.
        drag(CPoint(50, 60), {c.pixels / 2, c.pixels / 2}, c.shift ? kShift : 0);
        EXPECT_NEAR(gesture->getValue(), c.to, 1e-6);
        EXPECT_NEAR(gesture->getThreshold(), c.to, 1e-6);
        ASSERT_FALSE(listener.heard.empty());
        EXPECT_NEAR(listener.heard.back().value, c.to, 1e-6);
        EXPECT_EQ(listener.heard.back().lastEvent, 0);
        // A drag fires no switch at its release.
        EXPECT_EQ(gesture->getFiredSwitch(), 0);
    }
}

TEST_F(GestureSwitchesTest, ShiftDuringADragReAnchorsItAndTellsTheUnchangedThreshold)
{
    gesture->setValue(0.5f);
    CPoint at = kMiddle;
    f.mouseDown(at);
    at.y -= 30;
    f.mouseMove(at, kLButton);
    ASSERT_NEAR(gesture->getValue(), 0.6f, 1e-6);
    listener.heard.clear();

    f.mouseMove(at, kLButton | kShift);
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_NEAR(listener.heard[0].value, 0.6f, 1e-6);
    EXPECT_EQ(listener.heard[0].lastEvent, 0);

    // From here on 18 pixels are 0.01.
    at.y -= 18;
    f.mouseMove(at, kLButton | kShift);
    EXPECT_NEAR(gesture->getValue(), 0.61f, 1e-6);

    // And releasing Shift re-anchors again.
    f.mouseMove(at, kLButton);
    at.y -= 3;
    f.mouseMove(at, kLButton);
    EXPECT_NEAR(gesture->getValue(), 0.62f, 1e-6);
    f.mouseUp(at);
}

TEST_F(GestureSwitchesTest, AClickFiresTheSwitchItLandsOn)
{
    gesture->setValue(0.5f);
    gesture->setVelocity(0.7f);
    // Each area is 32.5 % of the height at threshold 0.5.
    EXPECT_NEAR(gesture->getTopRect().bottom, 42.5, 1e-5);
    EXPECT_NEAR(gesture->getBottomRect().top, 77.5, 1e-5);

    f.click(CPoint(50, 20));
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].lastEvent, 1);
    EXPECT_EQ(gesture->getFiredSwitch(), 1);
    EXPECT_EQ(gesture->getVelocity(), 0);
    EXPECT_EQ(gesture->level, 1);

    f.click(CPoint(50, 100));
    ASSERT_EQ(listener.heard.size(), 2u);
    EXPECT_EQ(listener.heard[1].lastEvent, 2);
    EXPECT_EQ(gesture->getFiredSwitch(), 2);

    // The next velocity report clears the fired switch.
    gesture->setVelocity(0.1f);
    EXPECT_EQ(gesture->getFiredSwitch(), 0);

    // At threshold 1 the areas are 15 % each and the middle fires nothing.
    gesture->setValue(1);
    listener.heard.clear();
    f.click(kMiddle);
    EXPECT_TRUE(listener.heard.empty());

    // Nor does a disabled control.
    gesture->setEnabled(false);
    f.click(CPoint(50, 12));
    EXPECT_TRUE(listener.heard.empty());
}

TEST_F(GestureSwitchesTest, ADoubleClickSetsTheDefaultThresholdAndKeepsIt)
{
    gesture->setDefaultValue(0.5f);
    gesture->setValue(0.2f);
    gesture->lastEvent = 1;
    // Moves before the press, as a pointer makes them, then the second press of a double click.
    f.mouseMove(CPoint(50, 20));
    f.mouseMove(CPoint(50, 22));
    f.mouseDown(CPoint(50, 22), kLButton | kDoubleClick);
    f.mouseUp(CPoint(50, 22));
    EXPECT_FLOAT_EQ(gesture->getValue(), 0.5f);
    // The reset is a new threshold, whatever was clicked before; its release fires no switch.
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_FLOAT_EQ(listener.heard[0].value, 0.5f);
    EXPECT_EQ(listener.heard[0].lastEvent, 0);
    EXPECT_EQ(gesture->getFiredSwitch(), 0);
}

}  // namespace
