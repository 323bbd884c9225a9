// Composite numeric edits: what their owner hears for each change of a child.

#include "kit/ControlTag.h"
#include "kit/offscreen/OffscreenFrame.h"
#include "widgets/KMCombinationTextEdit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Records each control passed to valueChanged in order, so a test compares the exact sequence its
// owner heard.
struct Owner : IControlListener
{
    void valueChanged(CControl* control) override { heard.push_back(control); }
    std::vector<CControl*> heard;
};

// An arrow step reaches the owner as a change of the inner edit, never as one of the arrow itself.
TEST(CompositeTest, TheStackedEditPassesOnOneChangePerStep)
{
    OffscreenFrame f(200, 100);
    Owner owner;
    auto* composite =
        new KMStackedNumericTextEdit(CRect(0, 0, 120, 60), &owner, makeTag("MIN"), 0, 127, 0, "MIN", 1, 12, 0,
                                     0, kBlackCColor, kBlackCColor, kBlackCColor, nullptr);
    // The composite joins the frame before use, so its child views have a parent when the arrows
    // act on them.
    f.frame().addView(composite);
    composite->edit->setValue(0.5f);
    // Calling valueChanged with an arrow acts as its press without any mouse events.
    composite->valueChanged(composite->rightArrow);
    ASSERT_EQ(owner.heard, std::vector<CControl*>{composite->edit});
    composite->valueChanged(composite->leftArrow);
    EXPECT_EQ(owner.heard.size(), 2u);
    // At the top the step changes nothing and nobody hears.
    composite->edit->setValue(1);
    composite->valueChanged(composite->rightArrow);
    EXPECT_EQ(owner.heard.size(), 2u);
}

// With the box off, the first step turns it on: the owner hears the label button, then the edit.
TEST(CompositeTest, AnOffCheckBoxTurnsOnBeforeTheNumberSteps)
{
    OffscreenFrame f(200, 100);
    Owner owner;
    auto* composite =
        new KMCheckBoxNumericTextEdit(CRect(0, 0, 160, 30), &owner, makeTag("TRN"), 0, 127, 0, "Channel", 1,
                                      12, 0, 0, kBlackCColor, kBlackCColor, kBlackCColor);
    f.frame().addView(composite);
    // Unchecked, the off label shows and the edit is hidden.
    composite->setChecked(false);
    EXPECT_TRUE(composite->offLabel->getCanSee());
    EXPECT_FALSE(composite->edit->getCanSee());
    composite->edit->setValue(0.5f);
    composite->valueChanged(composite->rightArrow);
    EXPECT_EQ(owner.heard, (std::vector<CControl*>{composite->labelButton, composite->edit}));
    EXPECT_EQ(composite->labelButton->getValue(), 1);
    // Turning the box on through the step also clears the dimmed look.
    EXPECT_FALSE(composite->checkDimmed);
}

// One change of the edit reaches the owner twice in the option variant.
TEST(CompositeTest, WithTheOptionTheNumberIsHeardTwice)
{
    OffscreenFrame f(200, 100);
    Owner owner;
    auto* composite =
        new KMCheckBoxNumericTextEditWithOption(CRect(0, 0, 160, 30), &owner, makeTag("TRN"), 0, 127, 0, "Op",
                                                1, 12, 0, 0, kBlackCColor, kBlackCColor, kBlackCColor);
    f.frame().addView(composite);
    composite->setChecked(true);
    composite->valueChanged(composite->edit);
    EXPECT_EQ(owner.heard, (std::vector<CControl*>{composite->edit, composite->edit}));
}

// Captions are cut to 127 characters; the default off message is "off", and a null message leaves
// it empty.
TEST(CompositeTest, TheCaptionIsCutToItsBuffer)
{
    const std::string longText(300, 'x');
    // Built on the stack with no owner or frame, so only the constructor's text handling is
    // exercised.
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

}  // namespace
