// KMNumericTextEdit with its arrows, label and colours, and KMControlArrow handing the wheel to
// its number, through an offscreen frame.

#include "kit/offscreen/OffscreenFrame.h"
#include "tests/support/ExpectRect.h"
#include "tests/support/NumberPanelInk.h"
#include "widgets/KMBasicNumbericTextEdit.h"
#include "widgets/KMControlArrow.h"
#include "widgets/KMNumericTextEdit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps every value a control reports, in order, so a test can count the notifications and compare
// the values sent.
struct Listener : IControlListener
{
    void valueChanged(CControl* control) override { heard.push_back(control->getValue()); }
    std::vector<float> heard;
};

// A field 200 wide and 20 high; PanelPlaceByLayout derives the arrow width and the panel's place
// from these numbers.
const CRect kRect(10, 10, 210, 30);
const CColor kText(100, 100, 100, 255);

struct ArrowsFixture : ::testing::Test
{
    // The panel is 30 wide with a gap of 5 before the arrows, as PanelPlaceByLayout checks. The
    // first render lets the caption be measured before a test reads the panel's place or
    // labelWidth.
    KMNumericTextEdit* make(float low, float high)
    {
        edit = new KMNumericTextEdit(kRect, &listener, 0, low, high, 0, "Input Channel", 1, 12, 30, 5,
                                     kWhiteCColor, kBlackCColor, kText);
        f.frame().addView(edit);
        f.renderAll();
        return edit;
    }
    // A double-click on the panel opens the field, and each character is sent as a key. Return is
    // pressed only while the field is still open, so no stray Return reaches the frame after it
    // has closed.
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
    // Frame coordinates, valid only after make, because the panel's place depends on the measured
    // caption.
    CPoint panelPoint() const { return edit->getPanelRect().getCenter(); }
    CPoint upPoint() const { return edit->upArrowRect.getCenter(); }
    // The pointer enters once, then every click lands on the centre of the up arrow.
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

// The range 1 to 16 has 15 steps, so a value v shows as 1 + 15v: one click from 1 gives 1/15,
// shown as "2".
TEST_F(ArrowsFixture, ChannelRangeShowsStepsAndTypes)
{
    make(1, 16);
    EXPECT_EQ(shown(), "1");
    clickUp(1);
    EXPECT_FLOAT_EQ(edit->getValue(), 1 / 15.0f);
    EXPECT_EQ(shown(), "2");
    // Fifteen of these 16 clicks reach 16; the last one is held at the top.
    clickUp(16);
    EXPECT_EQ(edit->getValue(), 1);
    EXPECT_EQ(shown(), "16");
    // Clicks at the top still tell the listener.
    EXPECT_EQ(listener.heard.size(), 17u);
    type("7");
    // "7" is 6 steps above 1, so the value is 6/15.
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
    // The caret sits after "2", and Left moves it to 0 before the rescale.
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
    // '1' goes in at caret 0, so the field reads "12", and Return sends (12 - 1)/15 once.
    EXPECT_EQ(listener.heard, std::vector<float>{11 / 15.0f});
    EXPECT_EQ(shown(), "12");
}

TEST_F(ArrowsFixture, AllAndAnyAtTheEndsHoweverTheStepsRounded)
{
    make(1, 16);
    // With both flags on, the range ends show words instead of 1 and 16.
    edit->useAll = true;
    edit->useAny = true;
    edit->setValue(0);
    EXPECT_EQ(shown(), "ANY");
    // Fifteen steps carry the value from 0 to 1, and the top shows "ALL".
    clickUp(15);
    EXPECT_EQ(shown(), "ALL");
    f.mouseMove(edit->downArrowRect.getCenter());
    for (int i = 0; i < 15; ++i)
        f.click(edit->downArrowRect.getCenter());
    EXPECT_EQ(shown(), "ANY");
    type("all");
    // Typing the word sets the value to the top of the range.
    EXPECT_EQ(edit->getValue(), 1);
}

TEST_F(ArrowsFixture, AnUnreadableNoteNameKeepsTheValue)
{
    make(0, 127);
    // maxLength -1 lifts the width limit so a note name fits.
    edit->useNotes = true;
    edit->maxLength = -1;
    edit->setValue(60 / 127.0f);
    EXPECT_EQ(shown(), "C 3");
    // "H3" is no note name here, so the value and the text stay.
    type("H3");
    EXPECT_EQ(edit->getValue(), 60 / 127.0f);
    EXPECT_EQ(shown(), "C 3");
    // Under octaveNaming 0, note 60 is written "C5", so typing it leaves the value unchanged.
    // "D#5" is three semitones above it, which gives 63.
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
    // 1.75 × 0.45 × 20 = 15.75, so the panel starts at 210 - 35 - 15.75 = 159.25. The up arrow
    // spans x 194.25 to 210 and y 10 to 19.
    const double arrowWidth = 1.75 * 0.45 * kRect.getHeight();
    const CRect right = edit->getPanelRect();
    EXPECT_DOUBLE_EQ(right.left, kRect.right - (30 + 5) - arrowWidth);
    EXPECT_DOUBLE_EQ(right.getWidth(), 30);
    EXPECT_EQ(edit->upArrowRect, CRect(kRect.right - arrowWidth, kRect.top, kRect.right, kRect.top + 9));
    ASSERT_GT(edit->labelWidth, 0);
    // In layout 4 the panel follows the caption: left = 10 + labelWidth + 5, and its bottom is 2
    // above the field's, at 28.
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
    // Each expected colour is built with KMDrawTools::cb from the colour before it, blended with
    // white or black at the factor shown.
    const CColor hover = KMDrawTools::cb(kText, kWhiteCColor, 0.3);
    EXPECT_EQ(edit->getFontColor(), hover);
    f.mouseDown(panelPoint());
    f.renderAll();
    EXPECT_EQ(edit->getFontColor(), KMDrawTools::cb(hover, kWhiteCColor, 0.5));
    f.mouseUp(panelPoint());
    // Disabling also turns off mouse input, and the text takes a colour blended toward black.
    edit->setEnabled(0.0f);
    EXPECT_FALSE(edit->getMouseEnabled());
    f.renderAll();
    EXPECT_EQ(edit->getFontColor(), KMDrawTools::cb(hover, kBlackCColor, 0.3));
}

TEST_F(ArrowsFixture, ADragSweepsTheChannelRangeIn140Pixels)
{
    make(1, 16);
    // The first drag move leaves calibrate mode, as the check on calibrating shows.
    edit->setCalibrate(1);
    f.mouseDown(panelPoint());
    f.mouseMove(panelPoint() + CPoint(0, -70), kLButton);
    EXPECT_FALSE(edit->calibrating);
    // 70 pixels up gives half the range, so the full 1 to 16 range takes 140 pixels.
    EXPECT_NEAR(edit->getValue(), 0.5f, 1e-5);
    // The first Shift move stays on the same point, so the value holds. The next 28 pixels add
    // 0.05, a quarter of the 0.2 they would add without Shift.
    f.mouseMove(panelPoint() + CPoint(0, -70), kLButton | kShift);
    f.mouseMove(panelPoint() + CPoint(0, -98), kLButton | kShift);
    EXPECT_NEAR(edit->getValue(), 0.55f, 1e-5);
    f.mouseUp(panelPoint());
    // Three notifications in all over the press, moves and release.
    EXPECT_EQ(listener.heard.size(), 3u);
}

// The digits typed show on the panel where the entered number shows, in either layout, at the
// plug-in's scale and at a display zoom; the caption and the arrows beside the panel stay as they were.
TEST(NumericArrowsTyping, TheFieldLiesOnThePanelInEitherLayoutAtAnyScaleAndZoom)
{
    // The layoutMode codes for the two placements checked here.
    constexpr int32 kCaptionLeft = 5;
    constexpr int32 kPanelAfterCaption = 4;
    const struct
    {
        const char* name;
        int32 layout;
        float scale;
        double zoom;
    } cases[] = {
        {"caption left, panel right", kCaptionLeft, 1, 1},
        {"panel after the caption", kPanelAfterCaption, 1, 1},
        {"caption left at the plug-in's scale", kCaptionLeft, 1.52f, 1},
        {"panel after the caption at the plug-in's scale, zoomed", kPanelAfterCaption, 1.52f, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The frame and the field grow with the scale; the zoom then maps frame points to image
        // pixels.
        OffscreenFrame f(300 * c.scale, 40 * c.scale);
        ASSERT_TRUE(f.frame().setZoom(c.zoom));
        Listener listener;
        const CRect rect(kRect.left * c.scale, kRect.top * c.scale, kRect.right * c.scale,
                         kRect.bottom * c.scale);
        auto* edit = new KMNumericTextEdit(rect, &listener, 0, 1, 16, 0, "Input Channel", c.scale, 12, 30, 5,
                                           kWhiteCColor, kBlackCColor, kText);
        edit->layoutMode = c.layout;
        f.frame().addView(edit);
        // The panel's place follows the caption, measured as it is first drawn.
        f.renderAll();
        const CPoint number = edit->getPanelRect().getCenter();
        // Mouse events come in zoomed pixels, so the panel's centre in frame coordinates is
        // multiplied by the zoom.
        const CPoint pressed(number.x * c.zoom, number.y * c.zoom);
        f.mouseMove(pressed);
        f.renderAll();
        // Element 0 covers the caption and element 1 the arrows, as the failure messages below
        // name them.
        const auto before = qxtest::pixelsBesideThePanel(*f.image(), *edit);

        f.mouseDown(pressed, kLButton | kDoubleClick);
        f.mouseUp(pressed);
        f.keyDown(OffscreenFrame::characterKey('7'));
        f.renderAll();
        ASSERT_EQ(edit->getFieldText(), "7");
        // The flag is true while the field is open and false once Return has committed the digit.
        const CRect typed = qxtest::inkOnThePanel(*f.image(), *edit, true);
        const auto typing = qxtest::pixelsBesideThePanel(*f.image(), *edit);
        EXPECT_EQ(qxtest::largestDifference(typing[0], before[0]), 0) << "the caption changed";
        EXPECT_EQ(qxtest::largestDifference(typing[1], before[1]), 0) << "the arrows changed";

        f.keyDown(OffscreenFrame::virtualKey(VKEY_RETURN));
        f.renderAll();
        ASSERT_EQ(edit->getText(), std::string("7"));
        const CRect entered = qxtest::inkOnThePanel(*f.image(), *edit, false);
        ASSERT_FALSE(entered.isEmpty());
        EXPECT_FALSE(typed.isEmpty()) << "the digit typed shows no ink on the panel";
        // Within a point: the entered number is drawn a point above the middle the field centres on.
        qxtest::expectRect(typed, entered, c.zoom);
    }
}

TEST(ControlArrow, TheWheelGoesToItsTarget)
{
    OffscreenFrame f(300, 100);
    Listener listener;
    // Range 0 to 16, so each step is 1/16.
    auto* number = new KMBasicNumbericTextEdit(CRect(100, 10, 140, 30), &listener, 0, 0, 16, 0, nullptr, 1,
                                               12, 30, 5, kBlackCColor, kWhiteCColor, nullptr, nullptr);
    auto* arrow = new KMControlArrow(CRect(80, 10, 95, 30), &listener, 0, 1, -1, kWhiteCColor);
    f.frame().addView(number);
    f.frame().addView(arrow);
    // Without a target, the wheel over the arrow is not handled.
    EXPECT_FALSE(f.wheel(CPoint(88, 20), 1));
    arrow->target = number;
    EXPECT_TRUE(f.wheel(CPoint(88, 20), 1));
    EXPECT_FLOAT_EQ(number->getValue(), 1 / 16.0f);
    // The wheel over the number itself steps it as well.
    EXPECT_TRUE(f.wheel(CPoint(120, 20), 1));
    EXPECT_FLOAT_EQ(number->getValue(), 2 / 16.0f);
    // A negative distance steps back down.
    EXPECT_TRUE(f.wheel(CPoint(88, 20), -1));
    EXPECT_FLOAT_EQ(number->getValue(), 1 / 16.0f);
    // A click is the button's own action, heard by its listener.
    listener.heard.clear();
    f.click(CPoint(88, 20));
    EXPECT_EQ(listener.heard.size(), 1u);
    arrow->style = 1;
    // The PNG is written after a render in style 1; the test fails if it cannot be saved.
    f.renderAll();
    ASSERT_TRUE(f.writePNG("control_arrow_minus.png"));
}

}  // namespace
