// KMBasicNumbericTextEdit through an offscreen frame: what it shows, what typing sets (in a
// decimal-comma locale too), steps, the wheel, drags with and without Shift, the edit brackets,
// invalid input and the note display toggle.

#include "device/settings/KM_Config.h"
#include "kit/offscreen/OffscreenFrame.h"
#include "tests/support/RecordingHelpView.h"
#include "widgets/KMBasicNumbericTextEdit.h"
#include "widgets/KMTipMan.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// The parser has a name of its own: the kit's setText, which every commit calls, stays the kit's.
static_assert(std::is_same_v<decltype(&KMBasicNumbericTextEdit::setText), void (CTextLabel::*)(const char*)>);

struct Listener : IControlListener
{
    // Records the displayToggled flag with each value, so a test can see whether a change came
    // from a right-click toggle.
    void valueChanged(CControl* control) override
    {
        heard.push_back(control->getValue());
        // Every control reporting to this listener in this file is an Edit, so the cast holds.
        toggled.push_back(static_cast<KMBasicNumbericTextEdit*>(control)->displayToggled);
    }
    // Begin and end edits are counted separately so that tests can require each press to close its
    // bracket.
    void controlBeginEdit(CControl*) override { ++begun; }
    void controlEndEdit(CControl*) override { ++ended; }
    std::vector<float> heard;
    std::vector<int> toggled;
    int begun = 0;
    int ended = 0;
};

// Counts the values applied, so that a commit that parsed twice would show.
class Edit : public KMBasicNumbericTextEdit
{
public:
    using KMBasicNumbericTextEdit::KMBasicNumbericTextEdit;
    // Counts every applied value; typedEntries requires exactly one per commit.
    void setValue(float v) override
    {
        ++applied;
        KMBasicNumbericTextEdit::setValue(v);
    }
    int applied = 0;
};

// A field 60 wide and 20 high; kInside is its centre.
const CRect kEditRect(50, 420, 110, 440);
const CPoint kInside(80, 430);

// The brace lists in the cases fill these fields in order: range, decimals, the two message flags,
// curve power, maxLength, notes.
struct Field
{
    float minVal = 0;
    float maxVal = 16;
    int decimals = 0;
    bool useMaxMsg = false;
    bool useMinMsg = false;
    float curve = 0;  // 0: no curve
    int maxLength = 3;
    bool useNotes = false;
};

struct EditFixture : ::testing::Test
{
    // tips must be set before make, because it is handed to the constructor. A curve is enabled
    // only for a power above 0.
    Edit* make(const Field& field)
    {
        edit = new Edit(kEditRect, &listener, 0, field.minVal, field.maxVal, field.decimals, "Label", 1, 12,
                        30, 5, kBlackCColor, kWhiteCColor, tips, nullptr);
        edit->setUseMaxMsg(field.useMaxMsg);
        edit->setMaxVal(field.maxVal);
        edit->setUseMinMsg(field.useMinMsg);
        if (field.curve > 0) {
            edit->setUseCurve(true);
            edit->setCurvePower(field.curve);
        }
        edit->maxLength = field.maxLength;
        edit->setUseNotes(field.useNotes);
        // With focusOnClick off, a press drags without first having to take the focus;
        // EveryPressClosesItsBrackets covers the other case.
        edit->focusOnClick = false;
        f.frame().addView(edit);
        return edit;
    }
    std::string shown() const { return edit->getText(); }
    void type(const char* text)
    {
        f.mouseDown(kInside, kLButton | kDoubleClick);
        f.mouseUp(kInside);
        ASSERT_TRUE(edit->isFieldOpen());
        for (const char* c = text; *c; ++c)
            f.keyDown(OffscreenFrame::characterKey(*c));
        if (edit->isFieldOpen())
            f.keyDown(OffscreenFrame::virtualKey(VKEY_RETURN));
    }
    // Clears the records so that each case counts only its own notifications and applied values.
    void reset()
    {
        listener.heard.clear();
        listener.toggled.clear();
        edit->applied = 0;
    }

    Listener listener;
    OffscreenFrame f{400, 500};
    // Stays null unless a test adds a KMTipMan before make.
    KMTipMan* tips = nullptr;
    Edit* edit = nullptr;
};

TEST_F(EditFixture, WhatTheFieldShows)
{
    struct Case
    {
        const char* what;
        Field field;
        float v;
        const char* text;
    };
    // Worked values: 0 to 100 at 0.1234 is 12.34, and a point allows one more character, so
    // "12.3". 0 to 1000 gives 123.4, cut to "123". -20 to 20 at 0.1875 is -12.5, shown "-12".
    const Case cases[] = {
        {"the maximum message's own step", {0, 16, 0, true}, 1, "ALL"},
        {"the step below it is a number", {0, 16, 0, true}, 16.0f / 17, "16"},
        {"the minimum message at 0", {0, 16, 0, false, true}, 0, "off"},
        {"numbers shift down by one", {0, 16, 0, false, true}, 1.0f / 16, "0"},
        {"the top of a shifted range", {0, 16, 0, false, true}, 1, "15"},
        {"a curve above 100 loses a digit", {1, 800, 1, false, false, 3}, 0.5f, "101"},
        {"a curve below 10 gains one", {1, 800, 1, false, false, 3}, 0.2f, "7.39"},
        {"a point keeps one more character", {0, 100, 2}, 0.1234f, "12.3"},
        {"no point, three characters", {0, 1000, 1}, 0.1234f, "123"},
        {"negative numbers are cut, not rounded", {-20, 20, 1}, 0.1875f, "-12"},
        {"no width limit", {0, 1000, 1, false, false, 0, -1}, 0.1234f, "123.4"},
        {"a range of zero width", {5, 5, 0}, 0.5f, "5"},
        {"a curve on whole numbers shows them linearly", {0, 10, 0, false, false, 3}, 0.5f, "5.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        make(c.field)->setValue(c.v);
        EXPECT_EQ(shown(), c.text);
        // Each case removes its field, so the next make starts with a single view.
        f.frame().removeView(edit);
    }
}

// Typed entries, each committed with Return through the open field.
void typedEntries(EditFixture& t)
{
    struct Case
    {
        const char* what;
        Field field;
        const char* typed;
        float value;
        const char* text;
    };
    // With the minimum message, shown numbers sit one below the value's step: typing "50" sets
    // 51/100, and a value of 1 shows "99".
    Field minMsg{0, 100, 0, false, true};
    minMsg.maxLength = -1;
    Field plain{1, 16, 0};
    plain.maxLength = -1;
    Field maxMsg{0, 16, 0, true};
    Field curve{1, 800, 1, false, false, 3};
    Field tenths{0, 10, 1};
    tenths.maxLength = -1;
    const Case cases[] = {
        {"a typed number shows as typed", minMsg, "50", 51.0f / 100, "50"},
        {"the minimum message's word", minMsg, "Off", 0, "off"},
        {"the top number of a shifted range", minMsg, "99", 1, "99"},
        {"above it clamps", minMsg, "100", 1, "99"},
        {"the maximum message's word", maxMsg, "all", 1, "ALL"},
        {"a plain number", plain, "7", 6.0f / 15, "7"},
        {"a decimal point", tenths, "1.5", 0.15f, "1.5"},
        {"below the range clamps", plain, "-5", 0, "1"},
        {"the curve's inverse", curve, "101", 0.5002f, "101"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t.make(c.field);
        t.reset();
        t.type(c.typed);
        EXPECT_NEAR(t.edit->getValue(), c.value, 1e-4);
        EXPECT_EQ(t.shown(), c.text);
        // Each commit must reach the listener exactly once.
        EXPECT_EQ(t.listener.heard.size(), 1u);
        EXPECT_EQ(t.edit->applied, 1) << "one commit, one parse";
        t.f.frame().removeView(t.edit);
    }
}

TEST_F(EditFixture, TypedEntries)
{
    typedEntries(*this);
}

TEST_F(EditFixture, TypedEntriesUnderADecimalCommaLocale)
{
    // Copied into a string, because the pointer setlocale returns may be overwritten by the next
    // setlocale call.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "the de_DE.UTF-8 locale is missing (tools/setup generates it)";
    typedEntries(*this);
    // Restored so that later tests parse under the previous locale.
    std::setlocale(LC_NUMERIC, previous.c_str());
}

TEST_F(EditFixture, TextThatIsNoNumberKeepsTheValueAndSaysSo)
{
    tips = new KMTipMan(CRect(0, 0, 1, 1), 1);
    f.frame().addView(tips);
    Field plain{1, 16, 0};
    plain.maxLength = -1;
    Field tenths{0, 10, 1};
    tenths.maxLength = -1;
    const struct
    {
        const char* typed;
        Field field;
        const char* text;
    } cases[] = {{"abc", plain, "7"},  {"nan", plain, "7"}, {"inf", plain, "7"},
                 {"0x1F", plain, "7"}, {"x", plain, "7"},   {"1,5", tenths, "4.0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // 0.4 shows "7" on 1 to 16 (1 + 6) and "4.0" on 0 to 10 with one decimal. Text like "nan",
        // "inf", hex or "1,5" is rejected, the value stays, and the tip title is set.
        make(c.field)->setValue(0.4f);
        reset();
        type(c.typed);
        EXPECT_EQ(edit->getValue(), 0.4f);
        EXPECT_EQ(shown(), c.text);
        EXPECT_TRUE(listener.heard.empty());
        EXPECT_STREQ(tips->getTitle(), "Invalid Input");
        f.frame().removeView(edit);
        // The frame's clock moves on between cases, before the next field is made.
        f.advance(2000);
    }
}

TEST_F(EditFixture, TheInvalidInputTipSitsOnTheFieldsCentre)
{
    tips = new KMTipMan(CRect(0, 0, 1, 1), 1);
    tips->setMargin(5);
    f.frame().addView(tips);
    make({0, 16, 0});
    type("abc");
    // Several idle passes and tip updates run before the tip's place is read.
    for (int pass = 0; pass < 6; ++pass) {
        f.idleAndRedraw();
        tips->update();
    }
    ASSERT_STREQ(tips->getTitle(), "Invalid Input");
    // The tip's centre must be within one point of the field's centre, (80, 430).
    EXPECT_NEAR(tips->getViewSize().getCenter().x, kEditRect.getCenter().x, 1);
    EXPECT_NEAR(tips->getViewSize().getCenter().y, kEditRect.getCenter().y, 1);
}

TEST_F(EditFixture, AValueFromOutsideShowsHoweverTheFieldCloses)
{
    const struct
    {
        const char* how;
        std::function<void(EditFixture&)> close;
    } closings[] = {
        {"Return", [](EditFixture& t) { t.f.keyDown(OffscreenFrame::virtualKey(VKEY_RETURN)); }},
        {"Escape", [](EditFixture& t) { t.f.keyDown(OffscreenFrame::virtualKey(VKEY_ESCAPE)); }},
        {"a click elsewhere", [](EditFixture& t) { t.f.click(CPoint(5, 5)); }},
        {"a rescale",
         [](EditFixture& t) {
             t.f.frame().setSize(800, 1000);
             t.f.renderAll();
         }},
    };
    for (const auto& closing : closings) {
        SCOPED_TRACE(closing.how);
        // 0.5 on a 0 to 16 range; the outside value 0.25 later shows as "4".
        make({0, 16, 0})->setValue(0.5f);
        f.renderAll();
        reset();
        f.mouseDown(kInside, kLButton | kDoubleClick);
        f.mouseUp(kInside);
        ASSERT_TRUE(edit->isFieldOpen());
        edit->setValue(0.25f);
        EXPECT_EQ(edit->getValue(), 0.5f) << "waits while the field is open";
        closing.close(*this);
        // A rescale opens the field again at the new size, after showing the value.
        EXPECT_EQ(edit->isFieldOpen(), std::string(closing.how) == "a rescale");
        EXPECT_EQ(edit->getValue(), 0.25f);
        EXPECT_EQ(shown(), "4");
        // A value set from outside is never reported to the listener.
        EXPECT_TRUE(listener.heard.empty());
        f.frame().removeView(edit);
        // The frame returns to its starting size for the next case, undoing the rescale.
        f.frame().setSize(400, 500);
        f.renderAll();
    }
    // What the user typed wins over a value from outside.
    make({0, 16, 0})->setValue(0.5f);
    f.mouseDown(kInside, kLButton | kDoubleClick);
    f.mouseUp(kInside);
    edit->setValue(0.25f);
    f.keyDown(OffscreenFrame::characterKey('2'));
    f.keyDown(OffscreenFrame::virtualKey(VKEY_RETURN));
    EXPECT_EQ(edit->getValue(), 2.0f / 16);
}

TEST_F(EditFixture, TheMessagesKeywordsFollowTheMessages)
{
    // Both messages are on, so the bottom shows the minimum message and the top the maximum.
    make({0, 16, 0, true, true});
    edit->setMaxMsg("MAX");
    edit->setMinMsg("none");
    edit->setValue(1);
    EXPECT_EQ(shown(), "MAX");
    edit->setValue(0.5f);
    // "max" matches the message "MAX" regardless of case.
    type("max");
    EXPECT_EQ(edit->getValue(), 1);
    type("non");
    EXPECT_EQ(edit->getValue(), 0);
    // Field's default maxLength of 3 cuts the minimum message "none" to "non".
    EXPECT_EQ(shown(), "non");
}

TEST_F(EditFixture, NoteNamesTypedAndShownUnderEveryNaming)
{
    struct Case
    {
        int naming;
        const char* typed;
        int note;
        const char* text;
    };
    // Under naming 3 a note is 12 × (octave + 2) + its semitone: C-2 is 0 and C3 is 60. The other
    // namings move the octave number, so G7 is 127 under naming 2 and C#1 is 25 under naming 4.
    const Case cases[] = {
        {3, "c3", 60, "C 3"},  {3, "Db3", 61, "C#3"}, {3, "C 4", 72, "C 4"},  {2, "G7", 127, "G 7"},
        {4, "C#1", 25, "C#1"}, {5, "C#0", 1, "C#0"},  {3, "C#-2", 1, "C#-2"}, {3, "C-2", 0, "C -2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        KM_Config::get()->setNoteNaming(c.naming);
        Field notes;
        notes.useNotes = true;
        notes.maxLength = -1;
        // The value is read as a note number over 0 to 127: c.note / 127.
        make(notes);
        reset();
        type(c.typed);
        EXPECT_EQ(edit->getValue(), c.note / 127.0f);
        EXPECT_EQ(shown(), c.text);
        EXPECT_EQ(listener.heard.size(), 1u);
        // What the field shows, typed back in, is the same note.
        type(shown().c_str());
        EXPECT_EQ(edit->getValue(), c.note / 127.0f);
        f.frame().removeView(edit);
    }
    // KM_Config::get() is shared by every test, so the default naming is put back.
    KM_Config::get()->setNoteNaming(KM_Config::defaultNoteNaming);
}

TEST_F(EditFixture, AnUnreadableNameShowsItsTipAndSendsNothing)
{
    tips = new KMTipMan(CRect(0, 0, 1, 1), 1);
    f.frame().addView(tips);
    Field notes;
    notes.useNotes = true;
    notes.maxLength = -1;
    make(notes);
    edit->setValue(60 / 127.0f);
    // Not a note name, not a note in range, or not a whole number, each rejected with the "---"
    // tip text.
    for (const char* bad : {"H3", "G9", "C#X", "12.5"}) {
        SCOPED_TRACE(bad);
        reset();
        type(bad);
        EXPECT_EQ(edit->getValue(), 60 / 127.0f);
        EXPECT_EQ(shown(), "C 3");
        EXPECT_TRUE(listener.heard.empty());
        EXPECT_STREQ(tips->getTitle(), "Invalid Input");
        EXPECT_STREQ(tips->getText(), "---");
    }
    // A whole number is read as a number of the range, here clamped to its top.
    type("64");
    EXPECT_EQ(edit->getValue(), 1);
    EXPECT_EQ(shown(), "G 8");
}

TEST_F(EditFixture, StepsMoveByOneStepOfTheRange)
{
    struct Case
    {
        const char* what;
        Field field;
        float start;
        int ups;  // negative: downs
        float value;
        size_t heard;
        const char* text;
    };
    // The maximum message adds a step, so 0 to 16 has 17 steps. One decimal on 1 to 16 means 30
    // half-unit steps, so one step is 1/30, shown as "1.5".
    const Case cases[] = {
        {"an extra step for the maximum message", {0, 16, 0, true}, 0, 1, 1.0f / 17, 1, "1"},
        {"seventeen steps reach the message", {0, 16, 0, true}, 0, 17, 1, 17, "ALL"},
        {"one decimal: half a unit", {1, 16, 1}, 0, 1, 1.0f / 30, 1, "1.5"},
        {"nothing above the top", {0, 16, 0}, 1, 3, 1, 0, "16"},
        {"nothing below the bottom", {0, 16, 0}, 0, -2, 0, 0, "0"},
        {"a range of zero width never steps", {5, 5, 0}, 0, 4, 0, 0, "5"},
        {"sixteen steps down to the minimum message", {0, 16, 0, false, true}, 1, -16, 0, 16, "off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        make(c.field)->setValue(c.start);
        reset();
        for (int i = 0; i < std::abs(c.ups); ++i)
            c.ups > 0 ? edit->increment() : edit->decrement();
        EXPECT_NEAR(edit->getValue(), c.value, 1e-6);
        // A step that cannot move the value sends nothing.
        EXPECT_EQ(listener.heard.size(), c.heard);
        EXPECT_EQ(shown(), c.text);
        f.frame().removeView(edit);
    }
}

TEST_F(EditFixture, TheWheelStepsOncePerEvent)
{
    make({0, 16, 0});
    edit->setValue(0.5f);
    EXPECT_TRUE(f.wheel(kInside, 1));
    EXPECT_FLOAT_EQ(edit->getValue(), 9 / 16.0f);
    // One step per event, whatever the distance or axis: -3 on the X axis moves down exactly one
    // sixteenth.
    EXPECT_TRUE(f.wheel(kInside, -3, kMouseWheelAxisX));
    EXPECT_FLOAT_EQ(edit->getValue(), 8 / 16.0f);
    // The frame drops a distance of 0; the view itself reads it as down.
    EXPECT_FALSE(f.wheel(kInside, 0));
    // Called directly with a distance of 0, the view steps down, from 8/16 to 7/16.
    EXPECT_TRUE(edit->onWheel(kInside, kMouseWheelAxisY, 0.0f, 0));
    EXPECT_FLOAT_EQ(edit->getValue(), 7 / 16.0f);
    edit->setEnabled(0.0f);
    // A disabled field leaves the wheel event unhandled and its value unchanged.
    EXPECT_FALSE(edit->onWheel(kInside, kMouseWheelAxisY, 1.0f, 0));
    EXPECT_FLOAT_EQ(edit->getValue(), 7 / 16.0f);
}

TEST_F(EditFixture, Drags)
{
    struct Move
    {
        double dy;  // from the press, up is negative
        bool shift;
    };
    struct Case
    {
        const char* what;
        Field field;
        bool scaled;
        int precision;
        float start;
        std::vector<Move> moves;
        float value;
        size_t heard;
    };
    // Without Shift, 380 pixels cover the range. Shift makes it four times as many, so 95 pixels
    // give 1/16. For the scaled case, 4 × 127 + 80 = 588 pixels cover 0 to 127, so 294 give half.
    const Case cases[] = {
        {"380 pixels sweep the range", {0, 16, 0}, false, 0, 0, {{-190, false}, {-380, false}}, 1, 2},
        {"past the end clamps", {0, 16, 0}, false, 0, 0.5f, {{-500, false}}, 1, 1},
        {"down lowers", {0, 16, 0}, false, 0, 0.5f, {{95, false}}, 0.25f, 1},
        {"Shift: the first move anchors, 95 pixels a sixteenth",
         {0, 16, 0},
         false,
         0,
         0,
         {{-1, true}, {-96, true}},
         0.0625f,
         2},
        {"scaled: 4R + 80 pixels for 'cc' 0 to 127", {0, 127, 0}, true, 0, 0, {{-294, false}}, 0.5f, 1},
        {"Shift mid-drag keeps the value, then a quarter of the speed",
         {0, 16, 0},
         false,
         0,
         0,
         {{-95, false}, {-95, true}, {-190, true}},
         0.3125f,
         3},
        {"inside one 1/128 step nothing is sent",
         {0, 16, 0},
         false,
         7,
         0.5f,
         {{-1, false}, {-2, false}, {-3, false}},
         0.5f + 2 * 0.25f / 0.95f / 100,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        make(c.field);
        edit->setScaledDrag(c.scaled);
        edit->setPrecision(c.precision);
        edit->setValue(c.start);
        reset();
        f.mouseDown(kInside);
        for (const Move& m : c.moves)
            f.mouseMove(kInside + CPoint(0, m.dy), kLButton | (m.shift ? kShift : 0));
        f.mouseUp(kInside + CPoint(0, c.moves.back().dy));
        EXPECT_NEAR(edit->getValue(), c.value, 1e-5);
        EXPECT_EQ(listener.heard.size(), c.heard);
        // However a drag ends, every begin edit is matched by an end edit.
        EXPECT_EQ(listener.begun, listener.ended);
        f.frame().removeView(edit);
    }
}

TEST_F(EditFixture, ADoubleClickOpensTypingAndArmsNoDrag)
{
    make({0, 16, 0});
    edit->setScaledDrag(false);
    edit->setValue(0.5f);
    f.mouseDown(kInside, kLButton | kDoubleClick);
    f.mouseMove(kInside + CPoint(0, -1), kLButton);
    f.mouseMove(kInside + CPoint(0, -40), kLButton);
    f.mouseUp(kInside + CPoint(0, -40));
    // A double-click opens the field and does not start a drag, so the following moves leave the
    // value alone.
    EXPECT_TRUE(edit->isFieldOpen());
    EXPECT_EQ(edit->getValue(), 0.5f);
    EXPECT_TRUE(listener.heard.empty());
    // A drag ends the typing with a commit and takes the focus along; it goes on from the value
    // at its press.
    f.keyDown(OffscreenFrame::characterKey('4'));
    f.mouseDown(kInside);
    f.mouseMove(kInside + CPoint(0, -19), kLButton);
    f.mouseUp(kInside + CPoint(0, -19));
    EXPECT_FALSE(edit->isFieldOpen());
    EXPECT_EQ(f.frame().getFocusView(), nullptr);
    EXPECT_NEAR(edit->getValue(), 0.5f + 19 * 0.25f / 0.95f / 100, 1e-5);
    EXPECT_EQ(listener.heard.size(), 2u);
    EXPECT_EQ(listener.begun, listener.ended);
}

TEST_F(EditFixture, EscapeKeepsTheValueAndAValueFromOutsideWaits)
{
    make({0, 16, 0});
    edit->setValue(0.5f);
    f.mouseDown(kInside, kLButton | kDoubleClick);
    f.mouseUp(kInside);
    f.keyDown(OffscreenFrame::characterKey('2'));
    // An outside value set while the field is open waits, leaving 0.5 in place.
    edit->setValue(0.25f);
    EXPECT_EQ(edit->getValue(), 0.5f);
    f.keyDown(OffscreenFrame::virtualKey(VKEY_ESCAPE));
    EXPECT_FALSE(edit->isFieldOpen());
    // Escape closes the field without a commit, and the waiting 0.25 then shows, as "4".
    EXPECT_FALSE(edit->wasReturnPressed());
    EXPECT_EQ(edit->getValue(), 0.25f);
    EXPECT_EQ(shown(), "4");
    EXPECT_TRUE(listener.heard.empty());
}

TEST_F(EditFixture, EveryPressClosesItsBrackets)
{
    auto* help = new qxtest::RecordingHelpView();
    f.frame().addView(help);
    f.frame().setHelpView(help);
    Field field;
    make(field);
    // A right click at the press point goes to help.
    f.mouseDown(kInside, kRButton);
    f.mouseUp(kInside, kRButton);
    // One help call, and the press still opens and closes its edit bracket.
    EXPECT_EQ(help->calls.size(), 1u);
    EXPECT_EQ(listener.begun, 1);
    EXPECT_EQ(listener.ended, 1);
    // With focusOnClick a press on a field without the focus does nothing more.
    edit->focusOnClick = true;
    // No view has the focus and the field refuses it, so the press cannot take the focus and no
    // drag follows.
    f.frame().setFocusView(nullptr);
    edit->setWantsFocus(false);
    f.mouseDown(kInside);
    f.mouseMove(kInside + CPoint(0, -50), kLButton);
    f.mouseUp(kInside + CPoint(0, -50));
    EXPECT_EQ(listener.begun, 2);
    EXPECT_EQ(listener.ended, 2);
    EXPECT_TRUE(listener.heard.empty());
    // A click makes the field the focus view, and then it drags.
    edit->setWantsFocus(true);
    f.mouseDown(kInside);
    f.mouseMove(kInside + CPoint(0, -50), kLButton);
    f.mouseUp(kInside + CPoint(0, -50));
    // Once the field can take the focus, the same press and move drag it, and one value is sent.
    EXPECT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.begun, listener.ended);
}

TEST_F(EditFixture, ARightClickTogglesNamesAndNumbers)
{
    Field notes{0, 127, 0};
    notes.useNotes = true;
    make(notes);
    edit->setValue(60 / 127.0f);
    EXPECT_EQ(shown(), "C 3");
    // A right click switches a note name to its number: note 60 shows "60", and the listener hears
    // the change with the flag set.
    f.click(kInside, kRButton);
    EXPECT_EQ(shown(), "60");
    EXPECT_EQ(listener.toggled, std::vector<int>{1});
    f.click(kInside, kRButton);
    EXPECT_EQ(shown(), "C 3");
    // A drag tells the listener with the flag cleared.
    f.mouseDown(kInside);
    f.mouseMove(kInside + CPoint(0, -30), kLButton);
    f.mouseUp(kInside + CPoint(0, -30));
    EXPECT_EQ(listener.toggled.back(), 0);
}

TEST_F(EditFixture, APressOnADisabledFieldOnlyRecordsThePoint)
{
    make({0, 16, 0});
    edit->setEnabled(0.0f);
    EXPECT_FALSE(edit->getMouseEnabled());
    CPoint where = kInside;
    // The press is reported as handled, but no edit begins and the field keeps its disabled
    // colour.
    EXPECT_EQ(edit->onMouseDown(where, kLButton), kMouseEventHandled);
    EXPECT_EQ(listener.begun, 0);
    EXPECT_EQ(edit->getFontColor(), edit->disabledColor);
}

}  // namespace
