// Composite numeric edits: what their owner hears for each change of a child.

#include "kit/ControlTag.h"
#include "kit/offscreen/OffscreenFrame.h"
#include "widgets/KMCombinationTextEdit.h"
#include "widgets/KMStackedNumericTextEditNoArrows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct Owner : IControlListener
{
    // Keeps every control passed in, in order and with repeats, so a change heard twice shows up
    // as two entries.
    void valueChanged(CControl* control) override { heard.push_back(control); }
    std::vector<CControl*> heard;
};

// The arrows only step the number, and the owner is told about the number (edit), never about the
// arrow. The range is 0..127, so one step is 1/127 of the normalized value.
TEST(CompositeTest, TheStackedEditPassesOnOneChangePerStep)
{
    OffscreenFrame f(200, 100);
    Owner owner;
    auto* composite =
        new KMStackedNumericTextEdit(CRect(0, 0, 120, 60), &owner, makeTag("MIN"), 0, 127, 0, "MIN", 1, 12, 0,
                                     0, kBlackCColor, kBlackCColor, kBlackCColor, nullptr);
    f.frame().addView(composite);
    // 0.5 leaves room to step both ways, so each arrow call below is a real change.
    composite->edit->setValue(0.5f);
    composite->valueChanged(composite->rightArrow);
    ASSERT_EQ(owner.heard, std::vector<CControl*>{composite->edit});
    composite->valueChanged(composite->leftArrow);
    EXPECT_EQ(owner.heard.size(), 2u);
    // At the top the step changes nothing and nobody hears.
    composite->edit->setValue(1);
    // At the normalized top, 1, a right step has nowhere to go, so the owner's count stays at 2.
    composite->valueChanged(composite->rightArrow);
    EXPECT_EQ(owner.heard.size(), 2u);
}

// While unchecked, the off label shows instead of the number. An arrow step first checks the box,
// heard as labelButton with value 1, then steps the number, heard as edit, and leaves the box
// undimmed.
TEST(CompositeTest, AnOffCheckBoxTurnsOnBeforeTheNumberSteps)
{
    OffscreenFrame f(200, 100);
    Owner owner;
    auto* composite =
        new KMCheckBoxNumericTextEdit(CRect(0, 0, 160, 30), &owner, makeTag("TRN"), 0, 127, 0, "Channel", 1,
                                      12, 0, 0, kBlackCColor, kBlackCColor, kBlackCColor);
    f.frame().addView(composite);
    composite->setChecked(false);
    EXPECT_TRUE(composite->offLabel->getCanSee());
    EXPECT_FALSE(composite->edit->getCanSee());
    composite->edit->setValue(0.5f);
    composite->valueChanged(composite->rightArrow);
    EXPECT_EQ(owner.heard, (std::vector<CControl*>{composite->labelButton, composite->edit}));
    EXPECT_EQ(composite->labelButton->getValue(), 1);
    EXPECT_FALSE(composite->checkDimmed);
}

TEST(CompositeTest, WithTheOptionTheNumberIsHeardTwice)
{
    OffscreenFrame f(200, 100);
    Owner owner;
    auto* composite =
        new KMCheckBoxNumericTextEditWithOption(CRect(0, 0, 160, 30), &owner, makeTag("TRN"), 0, 127, 0, "Op",
                                                1, 12, 0, 0, kBlackCColor, kBlackCColor, kBlackCColor);
    f.frame().addView(composite);
    // Checked first, so the change reaches the number. In this option form the owner then hears
    // the edit twice for one change.
    composite->setChecked(true);
    composite->valueChanged(composite->edit);
    EXPECT_EQ(owner.heard, (std::vector<CControl*>{composite->edit, composite->edit}));
}

// Both the caption and the off message hold at most 127 characters: longer text is cut, the
// default message is "off", and a null message becomes an empty string.
TEST(CompositeTest, TheCaptionIsCutToItsBuffer)
{
    const std::string longText(300, 'x');
    KMStackedNumericTextEdit composite(CRect(0, 0, 120, 60), nullptr, 0, 0, 1, 0, longText.c_str(), 1, 12, 0,
                                       0, kBlackCColor, kBlackCColor, kBlackCColor, nullptr);
    EXPECT_EQ(std::strlen(composite.labelText), 127u);
    KMCheckBoxNumericTextEdit box(CRect(0, 0, 120, 60), nullptr, 0, 0, 1, 0, "", 1, 12, 0, 0, kBlackCColor,
                                  kBlackCColor, kBlackCColor);
    EXPECT_STREQ(box.offMessage, "off");
    box.setOffMessage(longText.c_str());
    EXPECT_EQ(std::strlen(box.offMessage), 127u);
    box.setOffMessage(nullptr);
    EXPECT_STREQ(box.offMessage, "");
}

// What a recording view receives from a router.
struct Target : CView
{
    // A 10 × 10 view that takes every press and wheel turn and records the point it was given, so
    // the test can check that the router forwards the point unchanged.
    Target() : CView(CRect(0, 0, 10, 10)) {}
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState&) override
    {
        points.push_back(where);
        return kMouseEventHandled;
    }
    bool onWheel(const CPoint& where, const CMouseWheelAxis&, const float&, const CButtonState&) override
    {
        points.push_back(where);
        return true;
    }
    std::vector<CPoint> points;
};

TEST(CompositeTest, TheRouterForwardsOnlyWhileItsMouseIsEnabled)
{
    KMMouseEventRouter router(CRect(0, 0, 50, 20), 1);
    Target target;
    CPoint where(7, 9);
    // Without a target, a press is still reported as handled while a wheel turn reports false, so
    // it can reach whatever lies behind.
    const CButtonState left = kLButton;
    // Without a target a press is swallowed and a wheel turn falls through.
    EXPECT_EQ(router.onMouseDown(where, left), kMouseEventHandled);
    EXPECT_FALSE(router.onWheel(where, kMouseWheelAxisY, 1, 0));

    router.setTarget(&target);
    EXPECT_EQ(router.onMouseDown(where, left), kMouseEventHandled);
    EXPECT_TRUE(router.onWheel(where, kMouseWheelAxisY, 1, 0));
    EXPECT_EQ(target.points, (std::vector<CPoint>{where, where}));

    // Once the mouse is disabled, presses report not handled and wheel turns false, and the
    // target's list stays at its two earlier points.
    router.setMouseEnabled(false);
    EXPECT_EQ(router.onMouseDown(where, left), kMouseEventNotHandled);
    EXPECT_FALSE(router.onWheel(where, kMouseWheelAxisY, 1, 0));
    EXPECT_EQ(target.points.size(), 2u);
}

// A composite placed away from the frame's corner, so that points in the wrong system miss.
class StackedRouting : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Placed at (20, 10), so frame and local coordinates differ. A point built in the wrong
        // system lands on the wrong child or misses the composite.
        composite =
            new KMStackedNumericTextEdit(CRect(20, 10, 140, 70), &owner, makeTag("MIN"), 0, 127, 0, "MIN", 1,
                                         12, 0, 0, kBlackCColor, kBlackCColor, kBlackCColor, nullptr);
        f.frame().addView(composite);
        composite->edit->setValue(0.5f);
        // Rendered once so the children have their first layout before any point is worked out
        // from their rectangles.
        f.renderAll();
    }

    // The window doubles; the children follow at the next draws.
    void rescale()
    {
        f.frame().setSize(400, 200);
        f.renderAll();
        f.renderAll();
    }

    // The children's rectangles are local to the composite. Adding its top-left, (20, 10) here,
    // gives frame coordinates: local (10, 5) becomes (30, 15).
    CPoint inFrame(CPoint local) const { return local + composite->getViewSize().getTopLeft(); }
    // Under the number, inside the router but on no other child.
    CPoint belowNumber() const
    {
        const CRect number = composite->edit->getViewSize();
        const CRect routed = composite->router->getViewSize();
        // Halfway down between the number's bottom and the router's bottom, which is the router
        // strip under the number.
        return inFrame(CPoint(number.getCenter().x, (number.bottom + routed.bottom) / 2));
    }
    CPoint onCaption() const { return inFrame(composite->labelButton->getViewSize().getCenter()); }
    CPoint onRightArrow() const { return inFrame(composite->rightArrow->getViewSize().getCenter()); }

    OffscreenFrame f{200, 100};
    Owner owner;
    KMStackedNumericTextEdit* composite = nullptr;
};

TEST_F(StackedRouting, TheWheelBelowTheCaptionStepsTheNumberBeforeAndAfterARescale)
{
    // One unit of the 0..127 range as a normalized value. Before and after the rescale, the wheel
    // under the number and the wheel on the right arrow each add one step, so the value rises by
    // two steps and the edit is heard twice.
    const float step = 1.0f / 127;
    for (bool rescaled : {false, true}) {
        SCOPED_TRACE(rescaled ? "rescaled" : "first size");
        if (rescaled)
            rescale();
        const float before = composite->edit->getValue();
        owner.heard.clear();
        ASSERT_TRUE(f.wheel(belowNumber(), 1));
        ASSERT_TRUE(f.wheel(onRightArrow(), 1));
        EXPECT_NEAR(composite->edit->getValue(), before + 2 * step, 1e-6);
        EXPECT_EQ(owner.heard, (std::vector<CControl*>{composite->edit, composite->edit}));
    }
}

TEST_F(StackedRouting, ADragBelowTheNumberDragsItBeforeAndAfterARescale)
{
    for (bool rescaled : {false, true}) {
        SCOPED_TRACE(rescaled ? "rescaled" : "first size");
        if (rescaled)
            rescale();
        const float before = composite->edit->getValue();
        owner.heard.clear();
        const CPoint start = belowNumber();
        f.mouseDown(start);
        // Dragging 40 pixels up from under the number raises it. However many changes the drag
        // makes, every one is heard as the edit.
        f.mouseMove(start + CPoint(0, -40), kLButton);
        f.mouseUp(start + CPoint(0, -40));
        EXPECT_GT(composite->edit->getValue(), before);
        ASSERT_FALSE(owner.heard.empty());
        EXPECT_EQ(owner.heard, std::vector<CControl*>(owner.heard.size(), composite->edit));
    }
}

// The number's mouseable area covers the whole composite until the first rescale gives every
// view its own rectangle back: a press on the caption reaches the number, which only tells the
// listener, and afterwards nothing (the caption takes no presses and the router lies below it).
TEST_F(StackedRouting, ACaptionPressTellsTheOwnerOnlyUntilTheFirstRescale)
{
    const float before = composite->edit->getValue();
    f.click(onCaption());
    EXPECT_EQ(owner.heard, std::vector<CControl*>{composite->edit});
    EXPECT_EQ(composite->edit->getValue(), before);

    rescale();
    owner.heard.clear();
    f.click(onCaption());
    // After the rescale, the same click on the caption reaches nothing that notifies.
    EXPECT_TRUE(owner.heard.empty());
}

// Steps by child, so a composite whose own tag names an arrow still hears each change once.
TEST(CompositeTest, ACompositeTaggedLikeAnArrowPassesOnEachChangeOnce)
{
    for (const char* code : {"rght", "left", "MIN"}) {
        SCOPED_TRACE(code);
        OffscreenFrame f(200, 100);
        Owner owner;
        auto* stacked =
            new KMStackedNumericTextEdit(CRect(0, 0, 120, 60), &owner, makeTag(code), 0, 127, 0, "S", 1, 12,
                                         0, 0, kBlackCColor, kBlackCColor, kBlackCColor, nullptr);
        // The bare form is placed below the stacked one inside the same 200 × 100 frame. Both
        // forms use the same tag code, so each of the three codes is checked against both.
        auto* bare = new KMStackedNumericTextEditNoArrows(CRect(0, 60, 120, 100), &owner, makeTag(code), 0,
                                                          127, 0, "N", 1, 12, 0, 0, kBlackCColor,
                                                          kBlackCColor, kBlackCColor, nullptr, nullptr);
        f.frame().addView(stacked);
        f.frame().addView(bare);
        stacked->edit->setValue(0.5f);
        bare->setValue(0.5f);

        // One increment on each number gives exactly one notification per composite, in that
        // order, and the bare form's meter takes the same value as its edit.
        stacked->edit->increment();
        bare->edit->increment();
        EXPECT_EQ(owner.heard, (std::vector<CControl*>{stacked->edit, bare->edit}));
        EXPECT_NEAR(stacked->edit->getValue(), 0.5f + 1.0f / 127, 1e-6);
        EXPECT_NEAR(bare->edit->getValue(), 0.5f + 1.0f / 127, 1e-6);
        EXPECT_EQ(bare->meter->getValue(), bare->edit->getValue());
    }
}

class NoArrows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Placed at (30, 20), so the inFrame offsets below are not zero.
        composite = new KMStackedNumericTextEditNoArrows(CRect(30, 20, 130, 70), &owner, makeTag("VEL"), 0,
                                                         127, 0, "Velocity", 1, 12, 0, 0, kBlackCColor,
                                                         kBlackCColor, kBlackCColor, nullptr, nullptr);
        f.frame().addView(composite);
        composite->setValue(0.5f);
        f.renderAll();
    }

    CPoint inFrame(CPoint local) const { return local + composite->getViewSize().getTopLeft(); }
    CPoint onCaption() const { return inFrame(composite->label->getViewSize().getCenter()); }
    CPoint onStrip() const { return inFrame(composite->meter->getViewSize().getCenter()); }

    OffscreenFrame f{200, 100};
    Owner owner;
    KMStackedNumericTextEditNoArrows* composite = nullptr;
};

// Unlike the stacked form, the router spans the whole composite, so the rescale changes nothing
// the user can tell: the caption and the strip keep acting as the number.
TEST_F(NoArrows, TheWholeCompositeActsAsTheNumberBeforeAndAfterARescale)
{
    for (bool rescaled : {false, true}) {
        SCOPED_TRACE(rescaled ? "rescaled" : "first size");
        if (rescaled) {
            f.frame().setSize(400, 200);
            f.renderAll();
            f.renderAll();
            // After the rescale the edit's mouseable area is only its own rectangle. The caption
            // and strip therefore keep acting as the number through the router, not through an
            // area that grew.
            ASSERT_EQ(composite->edit->getMouseableArea(), composite->edit->getViewSize());
        }
        const float before = composite->edit->getValue();
        owner.heard.clear();
        f.click(onCaption());
        EXPECT_EQ(owner.heard, std::vector<CControl*>{composite->edit});
        EXPECT_EQ(composite->edit->getValue(), before);

        ASSERT_TRUE(f.wheel(onStrip(), -1));
        ASSERT_TRUE(f.wheel(onCaption(), -1));
        EXPECT_NEAR(composite->edit->getValue(), before - 2.0f / 127, 1e-6);
        // Three calls: the caption click plus the two wheel steps, each heard as the edit.
        EXPECT_EQ(owner.heard.size(), 3u);
    }
}

TEST_F(NoArrows, TheMinimumMessageDimsCaptionAndStripAtZero)
{
    // With the minimum message on, value 0 disables the caption and dims the strip, and any value
    // above zero lifts both.
    composite->edit->setUseMinMsg(true);
    composite->setValue(0);
    EXPECT_FALSE(composite->label->isEnabled());
    EXPECT_TRUE(composite->meter->isDimmed());

    // Stepping up from zero undims both; stepping back dims them again.
    ASSERT_TRUE(f.wheel(onStrip(), 1));
    EXPECT_FALSE(composite->label->isDimmed());
    EXPECT_FALSE(composite->meter->isDimmed());
    EXPECT_EQ(composite->meter->getValue(), composite->edit->getValue());
    ASSERT_TRUE(f.wheel(onStrip(), -1));
    EXPECT_TRUE(composite->label->isDimmed());
    EXPECT_TRUE(composite->meter->isDimmed());
    // Only the two wheel steps are heard. The setValue calls made in the fixture and at the start
    // of this test are not.
    EXPECT_EQ(owner.heard.size(), 2u);

    composite->setValue(0.5f);
    EXPECT_TRUE(composite->label->isEnabled());
    EXPECT_FALSE(composite->meter->isDimmed());
}

TEST_F(NoArrows, DisablingStopsTheNumberAndDimsTheStrip)
{
    // Disabling reaches the children: the caption is disabled, the strip dimmed, and the wheel is
    // no longer taken, so it returns false and nothing is heard.
    composite->setEnabled(false);
    EXPECT_FALSE(composite->label->isEnabled());
    EXPECT_TRUE(composite->meter->isDimmed());
    EXPECT_FALSE(f.wheel(onStrip(), 1));
    EXPECT_TRUE(owner.heard.empty());

    composite->setEnabled(true);
    EXPECT_TRUE(composite->label->isEnabled());
    EXPECT_FALSE(composite->meter->isDimmed());
    EXPECT_TRUE(f.wheel(onStrip(), 1));
}

TEST(CompositeTest, TheCheckBoxFormsPassOnEachChildChange)
{
    OffscreenFrame f(200, 100);
    Owner owner;
    auto* box = new KMCheckBoxNumericTextEdit(CRect(0, 0, 160, 30), &owner, makeTag("TRN"), 0, 127, 0, "Ch",
                                              1, 12, 0, 0, kBlackCColor, kBlackCColor, kBlackCColor);
    auto* option =
        new KMCheckBoxNumericTextEditWithOption(CRect(0, 40, 160, 70), &owner, makeTag("TRN"), 0, 127, 0,
                                                "Op", 1, 12, 0, 0, kBlackCColor, kBlackCColor, kBlackCColor);
    f.frame().addView(box);
    f.frame().addView(option);
    // Both boxes are checked and both numbers set to 0.5, so every child change below is a real
    // change that can be passed on.
    box->setChecked(true);
    option->setChecked(true);
    box->edit->setValue(0.5f);
    option->edit->setValue(0.5f);

    struct Case
    {
        const char* what;
        KMCheckBoxNumericTextEdit* composite;
        CControl* child;
        std::vector<CControl*> heard;
    };
    // Each row sends one child change straight to its composite and lists what the owner hears:
    // the plain form passes on one entry per change, while the option form doubles both the number
    // and the option switch.
    const Case cases[] = {
        {"check button", box, box->labelButton, {box->labelButton}},
        {"number", box, box->edit, {box->edit}},
        {"right arrow", box, box->rightArrow, {box->edit}},
        {"option check button", option, option->labelButton, {option->labelButton}},
        // The arrow steps the number, heard twice, and is itself passed on once more.
        {"option arrow", option, option->leftArrow, {option->edit, option->edit, option->leftArrow}},
        {"option switch", option, option->optionSwitch, {option->optionSwitch, option->optionSwitch}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared per row, so each row's list holds only what that one call produced.
        owner.heard.clear();
        c.composite->valueChanged(c.child);
        EXPECT_EQ(owner.heard, c.heard);
    }
}

}  // namespace
