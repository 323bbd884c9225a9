// KMControl stepping and the wheel, and KMContainer's children, rebuilds, dimming and animation.

#include "kit/ControlTag.h"
#include "kit/ObjectRef.h"
#include "kit/offscreen/OffscreenFrame.h"
#include "widgets/KMContainer.h"
#include "widgets/KMControl.h"
#include "widgets/KMView.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Keeps every value the control reports, in order, so the cases can count the notifications and
// read what each one carried.
class Listener : public IControlListener
{
public:
    void valueChanged(CControl* control) override { values.push_back(control->getValue()); }
    std::vector<float> values;
};

// One wheel scenario: the precision bits to set, the starting value, the wheel distance, whether
// onWheel must answer handled, and the value expected afterwards.
struct WheelCase
{
    const char* what;
    int32 bits;
    float start;
    float distance;
    bool handled;
    float value;
};

TEST(ControlTest, TheWheelStepsByThePrecision)
{
    // The expected values step by 1/(2^bits − 1): 1/127 for 7 bits, 1/1023 for 10. Only the sign
    // of the distance counts, so −3 is one step down and 0 is also taken as down. Zero bits leaves
    // the wheel unhandled. Results clamp to 0..1, so 1.0 + 1/127 stays 1.0 and 0.001 − 1/127
    // becomes 0.
    const WheelCase cases[] = {
        {"no precision", 0, 0.5f, 1, false, 0.5f},
        {"one step up", 7, 0.5f, 1, true, static_cast<float>(0.5 + 1.0 / 127)},
        {"one step down", 7, 0.5f, -3, true, static_cast<float>(0.5 - 1.0 / 127)},
        {"zero is down", 10, 0.5f, 0, true, static_cast<float>(0.5 - 1.0 / 1023)},
        {"clamped at the top", 7, 1.0f, 1, true, 1.0f},
        {"clamped at the bottom", 7, 0.001f, -1, true, 0.0f},
    };
    for (const WheelCase& c : cases) {
        SCOPED_TRACE(c.what);
        Listener listener;
        KMControl control(CRect(0, 0, 10, 10), &listener, makeTag("test"), 1);
        control.precisionBits = c.bits;
        control.setValue(c.start);
        // Clears the flag that setValue raised, so the dirty check below reflects only the wheel
        // step.
        control.setDirty(false);
        EXPECT_EQ(control.onWheel(CPoint(), kMouseWheelAxisY, c.distance, 0), c.handled);
        EXPECT_FLOAT_EQ(control.getValue(), c.value);
        // The listener hears of steps that changed the value, and only of those.
        const bool changed = c.value != c.start;
        // At the top clamp the value is unchanged, so that case expects no notification and a
        // clean control, even though the wheel was handled.
        EXPECT_EQ(listener.values.size(), changed ? 1u : 0u);
        EXPECT_EQ(control.isDirty(), changed);
    }
}

TEST(ControlTest, AHiddenDisabledOrDimmedControlIgnoresTheWheel)
{
    OffscreenFrame f(100, 100);
    Listener listener;
    auto* control = new KMControl(CRect(0, 0, 50, 50), &listener, makeTag("test"), 1);
    control->precisionBits = 7;
    f.frame().addView(control);
    EXPECT_EQ(control->tag, makeTag("test"));
    // The extension's view pointer refers back to the control itself.
    EXPECT_EQ(control->KMViewExt::view, control);

    // Goes through the frame's own wheel routing at a point inside the control, and must produce
    // exactly one notification before the blocked states are tried.
    EXPECT_TRUE(f.wheel(CPoint(10, 10), 1));
    ASSERT_EQ(listener.values.size(), 1u);
    // Each blocking state is set alone and undone before the next, so each false answer is caused
    // by that one state.
    control->setDimmed(true);
    EXPECT_FALSE(control->onWheel(CPoint(10, 10), kMouseWheelAxisY, 1, 0));
    control->setDimmed(false);
    control->setEnabled(false);
    EXPECT_FALSE(control->onWheel(CPoint(10, 10), kMouseWheelAxisY, 1, 0));
    control->setEnabled(true);
    control->setCanSee(false);
    EXPECT_FALSE(control->onWheel(CPoint(10, 10), kMouseWheelAxisY, 1, 0));
    EXPECT_EQ(listener.values.size(), 1u);
}

// Builds one child per build and counts its hooks.
class Panel : public KMContainer
{
public:
    Panel(const CRect& rect, float scale) : KMContainer(rect, scale, nullptr, nullptr) {}

    // Each build counts itself and makes a child inset 10 pixels on every side of the current
    // size, at the current effective scale, so a 200 × 100 panel gets a child at (10, 10, 190,
    // 90).
    void addChildren() override
    {
        ++builds;
        child =
            new KMView(CRect(10, 10, getWidth() - 10, getHeight() - 10), static_cast<float>(effectiveScale));
        addView(child);
    }
    // Counted once per rebuild, and drops the child pointer.
    void zeroPointers() override
    {
        ++zeroes;
        child = nullptr;
    }
    // Dereferences child, so it relies on addChildren having run first; the attach case checks the
    // page is 7.
    void setupManualPages() override { child->manualPage = 7; }

    using KMContainer::childrenBuilt;

    KMView* child = nullptr;
    int builds = 0;
    int zeroes = 0;
};

class ContainerTest : public testing::Test
{
protected:
    Panel* addPanel(const CRect& rect)
    {
        auto* panel = new Panel(rect, 1);
        f.frame().addView(panel);
        return panel;
    }
    // Invalidates the whole frame so idleAndRedraw repaints every view, not only dirty ones.
    void redraw()
    {
        f.frame().invalid();
        f.idleAndRedraw();
    }

    OffscreenFrame f{500, 300};
};

TEST_F(ContainerTest, ChildrenAreBuiltWhenAttachedAndRebuiltOnAnExplicitResize)
{
    auto* panel = new Panel(CRect(0, 0, 100, 100), 1);
    EXPECT_EQ(panel->builds, 0);
    f.frame().addView(panel);
    EXPECT_EQ(panel->builds, 1);
    EXPECT_TRUE(panel->childrenBuilt);
    EXPECT_EQ(panel->child->manualPage, 7);
    // Kit containers paint opaque black unless told otherwise.
    EXPECT_EQ(panel->getBackgroundColor(), kBlackCColor);

    // An explicit resize to the same size does not rebuild; a real change rebuilds once, zeroes
    // once, and leaves one child sized to the new width.
    panel->setViewSize(CRect(0, 0, 100, 100), true, true);
    EXPECT_EQ(panel->builds, 1);
    panel->setViewSize(CRect(0, 0, 200, 100), true, true);
    EXPECT_EQ(panel->builds, 2);
    EXPECT_EQ(panel->zeroes, 1);
    EXPECT_EQ(panel->getNbViews(), 1u);
    EXPECT_EQ(panel->child->getViewSize(), CRect(10, 10, 190, 90));

    // Taken out and put back, it keeps its children.
    f.frame().removeView(panel, false);
    // Reattaching does not run addChildren again, so the build count and child count stay as they
    // were.
    f.frame().addView(panel);
    EXPECT_EQ(panel->builds, 2);
    EXPECT_EQ(panel->getNbViews(), 1u);
}

TEST_F(ContainerTest, AWindowRescaleMovesTheChildrenWithoutRebuildingThem)
{
    Panel* panel = addPanel(CRect(20, 20, 120, 120));
    KMView* child = panel->child;
    redraw();
    // Doubling the window from 500 × 300 takes the panel from (20, 20, 120, 120) to (40, 40, 240,
    // 240) and its child from (10, 10, 90, 90) to (20, 20, 180, 180), keeping the same child
    // object.
    f.frame().setSize(1000, 600);
    redraw();
    EXPECT_EQ(panel->builds, 1);
    EXPECT_EQ(panel->child, child);
    EXPECT_EQ(panel->getViewSize(), CRect(40, 40, 240, 240));
    EXPECT_EQ(child->getViewSize(), CRect(20, 20, 180, 180));
    EXPECT_EQ(child->getEffectiveScale(), 2);
}

TEST_F(ContainerTest, AResizeRebuildsOnlyWhatTheContainerBuilt)
{
    Panel* panel = addPanel(CRect(0, 0, 100, 100));
    // Added and held by another, as the editor fills its controls container.
    auto* held = new KMView(CRect(5, 5, 25, 25), 1);
    panel->addView(held);
    // A second reference, so the reference count checked below can be 2.
    const ObjectRef<CView> holder(held);
    KMView* built = panel->child;
    panel->removeView(built);  // a child the subclass took away itself is not touched again

    panel->setTargetSize(CRect(10, 10, 60, 60));
    panel->startTimer();
    f.advance(100);
    ASSERT_TRUE(panel->animationDone);
    EXPECT_TRUE(panel->isChild(held));
    EXPECT_EQ(held->getViewSize(), CRect(5, 5, 25, 25)) << "it moves with the container";
    EXPECT_EQ(held->getNbReference(), 2) << "the container's and the holder's";
    // One initial build plus ten during the animation, as the ten-tick case also shows.
    EXPECT_EQ(panel->builds, 11);
    EXPECT_EQ(panel->getNbViews(), 2u) << "the held view and one built child";
    // After the rebuilds the held view remains, and there is exactly one child made by
    // addChildren.
    EXPECT_TRUE(panel->isChild(panel->child));
}

TEST_F(ContainerTest, DimmingSetsTheChildrensAlpha)
{
    Panel* panel = addPanel(CRect(0, 0, 100, 100));
    panel->setDimmed(false);
    EXPECT_EQ(panel->child->getAlphaValue(), 1.0f);
    panel->setDimmed(true);
    EXPECT_EQ(panel->child->getAlphaValue(), 1.0f);
    panel->setDimmed(false);
    EXPECT_EQ(panel->child->getAlphaValue(), 0.00001f);
    panel->child->setAlphaValue(0.5f);
    panel->setDimmed(false);
    EXPECT_EQ(panel->child->getAlphaValue(), 0.5f);
}

// Each 10 units of advance is one tick and one rebuild. After 90 units, nine tenths of the way
// from (0, 0, 100, 100) to (10, 10, 60, 60) is 9 for the top left and 100 − 0.9 × 40 = 64 for the
// bottom right.
TEST_F(ContainerTest, TheAnimatedResizeTakesTenTicks)
{
    Panel* panel = addPanel(CRect(0, 0, 100, 100));
    panel->setTargetSize(CRect(10, 10, 60, 60));
    panel->startTimer();
    f.advance(90);
    EXPECT_EQ(panel->builds, 10);
    EXPECT_FALSE(panel->animationDone);
    EXPECT_EQ(panel->getViewSize(), CRect(9, 9, 64, 64));
    f.advance(10);
    EXPECT_TRUE(panel->animationDone);
    EXPECT_EQ(panel->builds, 11);
    EXPECT_EQ(panel->getViewSize(), CRect(10, 10, 60, 60));
    EXPECT_EQ(panel->getUnscaledRect(), CRect(10, 10, 60, 60));
    // Once the animation is done, further time causes no rebuilds.
    f.advance(100);
    EXPECT_EQ(panel->builds, 11);
}

}  // namespace
