// KMNumericTextEdit with its arrows, label and colours, and KMControlArrow handing the wheel to
// its number, through an offscreen frame.

#include "kit/offscreen/OffscreenFrame.h"
#include "widgets/KMBasicNumbericTextEdit.h"
#include "widgets/KMControlArrow.h"
#include "widgets/KMNumericTextEdit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Listener : IControlListener
{
    void valueChanged(CControl* control) override { heard.push_back(control->getValue()); }
    std::vector<float> heard;
};

const CRect kRect(10, 10, 210, 30);
const CColor kText(100, 100, 100, 255);

struct ArrowsFixture : ::testing::Test
{
    KMNumericTextEdit* make(float low, float high)
    {
        edit = new KMNumericTextEdit(kRect, &listener, 0, low, high, 0, "Input Channel", 1, 12, 30, 5,
                                     kWhiteCColor, kBlackCColor, kText);
        f.frame().addView(edit);
        f.renderAll();
        return edit;
    }
    void type(const char* text)
    {
        f.mouseMove(panelPoint());
        f.mouseDown(panelPoint(), kLButton | kDoubleClick);
        f.mouseUp(panelPoint());
        ASSERT_TRUE(edit->isFieldOpen());
        for (const char* c = text; *c; ++c)
            f.keyDown(OffscreenFrame::characterKey(*c));
        if (edit->isFieldOpen())
            f.keyDown(OffscreenFrame::virtualKey(VKEY_RETURN));
    }
    CPoint panelPoint() const { return edit->getPanelRect().getCenter(); }
    CPoint upPoint() const { return edit->upArrowRect.getCenter(); }
    void clickUp(int times)
    {
        f.mouseMove(upPoint());
        for (int i = 0; i < times; ++i)
            f.click(upPoint());
    }
    std::string shown() const { return edit->getText(); }

    Listener listener;
    OffscreenFrame f{300, 100};
    KMNumericTextEdit* edit = nullptr;
};

TEST_F(ArrowsFixture, ChannelRangeShowsStepsAndTypes)
{
    make(1, 16);
    EXPECT_EQ(shown(), "1");
    clickUp(1);
    EXPECT_FLOAT_EQ(edit->getValue(), 1 / 15.0f);
    EXPECT_EQ(shown(), "2");
    clickUp(16);
    EXPECT_EQ(edit->getValue(), 1);
    EXPECT_EQ(shown(), "16");
    // Clicks at the top still tell the listener.
    EXPECT_EQ(listener.heard.size(), 17u);
    type("7");
    EXPECT_FLOAT_EQ(edit->getValue(), 6 / 15.0f);
    type("abc");
    EXPECT_FLOAT_EQ(edit->getValue(), 6 / 15.0f) << "letters alone keep the value";
    EXPECT_EQ(shown(), "7");
}

// Digits typed are no entry until Return: a rescale of the window keeps them open with their caret.
TEST_F(ArrowsFixture, ARescaleKeepsTheDigitsTypedOpenAndSendsNothing)
{
    make(1, 16);
    f.mouseMove(panelPoint());
    f.mouseDown(panelPoint(), kLButton | kDoubleClick);
    f.mouseUp(panelPoint());
    f.keyDown(OffscreenFrame::characterKey('2'));
    f.keyDown(OffscreenFrame::virtualKey(VKEY_LEFT));
    f.frame().setSize(600, 200);
    f.renderAll();
    ASSERT_TRUE(edit->isFieldOpen());
    EXPECT_EQ(edit->getFieldText(), "2");
    EXPECT_EQ(edit->getFieldCursor(), 0);
    EXPECT_TRUE(listener.heard.empty());
    f.keyDown(OffscreenFrame::characterKey('1'));
    f.keyDown(OffscreenFrame::virtualKey(VKEY_RETURN));
    EXPECT_EQ(listener.heard, std::vector<float>{11 / 15.0f});
    EXPECT_EQ(shown(), "12");
}

TEST_F(ArrowsFixture, AllAndAnyAtTheEndsHoweverTheStepsRounded)
{
    make(1, 16);
    edit->useAll = true;
    edit->useAny = true;
    edit->setValue(0);
    EXPECT_EQ(shown(), "ANY");
    clickUp(15);
    EXPECT_EQ(shown(), "ALL");
    f.mouseMove(edit->downArrowRect.getCenter());
    for (int i = 0; i < 15; ++i)
        f.click(edit->downArrowRect.getCenter());
    EXPECT_EQ(shown(), "ANY");
    type("all");
    EXPECT_EQ(edit->getValue(), 1);
}

TEST_F(ArrowsFixture, AnUnreadableNoteNameKeepsTheValue)
{
    make(0, 127);
    edit->useNotes = true;
    edit->maxLength = -1;
    edit->setValue(60 / 127.0f);
    EXPECT_EQ(shown(), "C 3");
    type("H3");
    EXPECT_EQ(edit->getValue(), 60 / 127.0f);
    EXPECT_EQ(shown(), "C 3");
    edit->octaveNaming = 0;
    type("C5");
    EXPECT_EQ(edit->getValue(), 60 / 127.0f);
    type("D#5");
    EXPECT_EQ(edit->getValue(), 63 / 127.0f);
    EXPECT_EQ(shown(), "D#5");
}

TEST_F(ArrowsFixture, PanelPlaceByLayout)
{
    make(1, 16);
    const double arrowWidth = 1.75 * 0.45 * kRect.getHeight();
    const CRect right = edit->getPanelRect();
    EXPECT_DOUBLE_EQ(right.left, kRect.right - (30 + 5) - arrowWidth);
    EXPECT_DOUBLE_EQ(right.getWidth(), 30);
    EXPECT_EQ(edit->upArrowRect, CRect(kRect.right - arrowWidth, kRect.top, kRect.right, kRect.top + 9));
    ASSERT_GT(edit->labelWidth, 0);
    edit->layoutMode = 4;
    const CRect afterLabel = edit->getPanelRect();
    EXPECT_DOUBLE_EQ(afterLabel.left, kRect.left + edit->labelWidth + 5);
    EXPECT_DOUBLE_EQ(afterLabel.bottom, kRect.bottom - 2);
}

TEST_F(ArrowsFixture, TextColoursFollowHoverDragAndDisabling)
{
    make(1, 16);
    f.renderAll();
    EXPECT_EQ(edit->getFontColor(), kText);
    f.mouseMove(panelPoint());
    f.renderAll();
    const CColor hover = KMDrawTools::cb(kText, kWhiteCColor, 0.3);
    EXPECT_EQ(edit->getFontColor(), hover);
    f.mouseDown(panelPoint());
    f.renderAll();
    EXPECT_EQ(edit->getFontColor(), KMDrawTools::cb(hover, kWhiteCColor, 0.5));
    f.mouseUp(panelPoint());
    edit->setEnabled(0.0f);
    EXPECT_FALSE(edit->getMouseEnabled());
    f.renderAll();
    EXPECT_EQ(edit->getFontColor(), KMDrawTools::cb(hover, kBlackCColor, 0.3));
}

TEST_F(ArrowsFixture, ADragSweepsTheChannelRangeIn140Pixels)
{
    make(1, 16);
    edit->setCalibrate(1);
    f.mouseDown(panelPoint());
    f.mouseMove(panelPoint() + CPoint(0, -70), kLButton);
    EXPECT_FALSE(edit->calibrating);
    EXPECT_NEAR(edit->getValue(), 0.5f, 1e-5);
    f.mouseMove(panelPoint() + CPoint(0, -70), kLButton | kShift);
    f.mouseMove(panelPoint() + CPoint(0, -98), kLButton | kShift);
    EXPECT_NEAR(edit->getValue(), 0.55f, 1e-5);
    f.mouseUp(panelPoint());
    EXPECT_EQ(listener.heard.size(), 3u);
}

TEST(ControlArrow, TheWheelGoesToItsTarget)
{
    OffscreenFrame f(300, 100);
    Listener listener;
    auto* number = new KMBasicNumbericTextEdit(CRect(100, 10, 140, 30), &listener, 0, 0, 16, 0, nullptr, 1,
                                               12, 30, 5, kBlackCColor, kWhiteCColor, nullptr, nullptr);
    auto* arrow = new KMControlArrow(CRect(80, 10, 95, 30), &listener, 0, 1, -1, kWhiteCColor);
    f.frame().addView(number);
    f.frame().addView(arrow);
    EXPECT_FALSE(f.wheel(CPoint(88, 20), 1));
    arrow->target = number;
    EXPECT_TRUE(f.wheel(CPoint(88, 20), 1));
    EXPECT_FLOAT_EQ(number->getValue(), 1 / 16.0f);
    EXPECT_TRUE(f.wheel(CPoint(120, 20), 1));
    EXPECT_FLOAT_EQ(number->getValue(), 2 / 16.0f);
    EXPECT_TRUE(f.wheel(CPoint(88, 20), -1));
    EXPECT_FLOAT_EQ(number->getValue(), 1 / 16.0f);
    // A click is the button's own action, heard by its listener.
    listener.heard.clear();
    f.click(CPoint(88, 20));
    EXPECT_EQ(listener.heard.size(), 1u);
    arrow->style = 1;
    f.renderAll();
    ASSERT_TRUE(f.writePNG("control_arrow_minus.png"));
}

}  // namespace
