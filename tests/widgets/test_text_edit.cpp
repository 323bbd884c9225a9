// KMTextEdit through an offscreen frame: the keystroke filter with typing, pasting and cut texts,
// Return and Escape, silent commits, abandoning, click gating and a rescale while editing.

#include "kit/offscreen/OffscreenFrame.h"
#include "widgets/KMTextEdit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Listener : IControlListener
{
    void valueChanged(CControl* control) override
    {
        heard.push_back(static_cast<CTextEdit*>(control)->getText());
    }
    std::vector<std::string> heard;
};

class Edit : public KMTextEdit
{
public:
    using KMTextEdit::KMTextEdit;
    void afterFinishedEditing() override { ++finished; }
    int finished = 0;
};

struct EditFixture : ::testing::Test
{
    EditFixture()
    {
        // The edit spans 10 to 110 across and 10 to 30 down in the 200 by 100 frame, so the clicks
        // at (50, 20) land on it and those at (150, 80) fall outside it.
        edit = new Edit(CRect(10, 10, 110, 30), &listener, 0, 1, 12);
        f.frame().addView(edit);
    }
    void open(const char* text = "")
    {
        edit->setText(text);
        edit->takeFocus();
        // ASSERT_TRUE in a void helper returns only from the helper, so a field that fails to open
        // marks the test failed while the calling test body still runs on.
        ASSERT_TRUE(edit->isFieldOpen());
    }
    void type(const std::string& text)
    {
        // Each character goes through the frame's key path as its own keystroke, so the filter
        // judges every character on its own.
        for (const char c : text)
            f.keyDown(OffscreenFrame::characterKey(c));
    }
    int32 key(uint8 virt) { return f.keyDown(OffscreenFrame::virtualKey(virt)); }
    // Pasting sets the frame's clipboard first and then sends Control+V, so the pasted text
    // reaches the edit through the same key path as typing.
    void paste(const char* text)
    {
        f.frame().setClipboardText(text);
        f.keyDown(OffscreenFrame::characterKey('v', MODIFIER_CONTROL));
    }

    // The listener outlives the frame, which may commit an open field as it closes.
    Listener listener;
    OffscreenFrame f{200, 100};
    Edit* edit;
};

// Each case configures the one fixture edit anew; open() resets the text to empty, so nothing from
// a previous case is carried into the next.
TEST_F(EditFixture, TheFilterAtEveryChange)
{
    struct FilterCase
    {
        const char* what;
        int maxLength;
        bool endOnMax;
        const char* valid;
        const char* typed;
        const char* pasted;
        const char* field;  // the field's text while open, or the label's after a commit
        bool open;
        int cursor;
    };
    const char* hex = "0123456789abcdefABCDEF";
    const std::string thirtyThree(33, 'a');
    // Two traced cases: with maxLength 5 and endOnMax false, "abcdefg" keeps "abcde" with the
    // caret at 5 and the field open; with maxLength 3 and endOnMax true, the rejected 'x' in "12x"
    // leaves two characters, so the maximum is never reached and nothing commits.
    const FilterCase cases[] = {
        {"three of three commits", 3, true, "", "abc", "", "abc", false, -1},
        {"five of five, field stays", 5, false, "", "abcdefg", "", "abcde", true, 5},
        {"a typed g disappears", 32, true, hex, "1g2", "", "12", true, 2},
        {"the 33rd character is cut", 32, false, hex, thirtyThree.c_str(), "", "", true, 32},
        {"a paste loses every bad character", 32, true, hex, "", "12xy34", "1234", true, 4},
        {"a pasted text cut at the maximum", 4, false, hex, "", "12345678", "1234", true, 4},
        {"a cut paste with bad characters", 4, false, hex, "", "zz123456", "1234", true, 4},
        {"a bad character at the maximum ends nothing", 3, true, "0123456789", "12x", "", "12", true, 2},
        {"no limits", -1, true, "", "any text", "", "any text", true, 8},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared per case so that only the commits of the current case are compared.
        listener.heard.clear();
        edit->maxLength = c.maxLength;
        edit->endOnMaxLength = c.endOnMax;
        edit->setValidChars(c.valid);
        open();
        type(c.typed);
        if (*c.pasted)
            paste(c.pasted);
        // An empty expected text is read as 32 'a's, the text that the 33-character case leaves
        // once its last character is cut.
        const std::string expected = *c.field ? c.field : std::string(32, 'a');
        EXPECT_EQ(edit->isFieldOpen(), c.open);
        if (c.open) {
            EXPECT_EQ(edit->getFieldText(), expected);
            EXPECT_EQ(edit->getFieldCursor(), c.cursor);
            EXPECT_TRUE(listener.heard.empty());
            // The field is closed here before the next case reopens it, and no commit is made.
            edit->abandon();
        } else {
            // A closed field means the maximum ended the edit: the label took the text and the
            // listener heard it exactly once.
            EXPECT_EQ(std::string(edit->getText()), expected);
            EXPECT_EQ(listener.heard, std::vector<std::string>{expected});
        }
    }
}

// Home and two Rights put the caret between '2' and '3'; the rejected 'q' leaves both the text and
// the caret unchanged, so the '9' that follows lands at index 2.
TEST_F(EditFixture, ABadCharacterInTheMiddleLeavesTheCaretWhereItWas)
{
    edit->setValidChars("0123456789");
    open("1234");
    key(VKEY_HOME);
    key(VKEY_RIGHT);
    key(VKEY_RIGHT);
    type("q");
    EXPECT_EQ(edit->getFieldText(), "1234");
    EXPECT_EQ(edit->getFieldCursor(), 2);
    type("9");
    EXPECT_EQ(edit->getFieldText(), "12934");
}

// Return acts on the text as it stands, so that an owner can give a text back for another try.
TEST_F(EditFixture, ReturnCommitsAnyTextAndEscapeAChangedOne)
{
    struct EndCase
    {
        const char* what;
        uint8 key;
        const char* typed;
        std::vector<std::string> heard;
        bool returnPressed;
    };
    // Return and Enter commit even the unchanged "old", Escape commits only a changed text, and
    // only Return and Enter leave wasReturnPressed set.
    const EndCase cases[] = {
        {"Return with a change", VKEY_RETURN, "new", {"new"}, true},
        {"Return without a change", VKEY_RETURN, "", {"old"}, true},
        {"Escape with a change", VKEY_ESCAPE, "new", {"new"}, false},
        {"Escape without a change", VKEY_ESCAPE, "", {}, false},
        {"Enter with a change", VKEY_ENTER, "new", {"new"}, true},
        {"Enter without a change", VKEY_ENTER, "", {"old"}, true},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.what);
        listener.heard.clear();
        edit->finished = 0;
        open("old");
        if (*c.typed)
            type(c.typed);
        EXPECT_EQ(key(c.key), 1);
        EXPECT_FALSE(edit->isFieldOpen());
        EXPECT_EQ(f.frame().getFocusView(), nullptr);
        EXPECT_EQ(listener.heard, c.heard);
        // afterFinishedEditing runs only for the cases whose listener heard a commit, so an Escape
        // with no change finishes nothing.
        EXPECT_EQ(edit->finished, c.heard.empty() ? 0 : 1);
        // Typing "new" into a field opened with "old" leaves "new", so the typed text replaces the
        // opened one.
        EXPECT_STREQ(edit->getText(), *c.typed ? c.typed : "old");
        EXPECT_EQ(edit->wasReturnPressed(), c.returnPressed);
        // Closed, the keys are not the edit's.
        VstKeyCode ret = OffscreenFrame::virtualKey(VKEY_RETURN);
        EXPECT_EQ(edit->onKeyDown(ret), -1);
    }
}

TEST_F(EditFixture, ASilentCommitAndAnAbandonedEditTellNoOne)
{
    edit->suppressNotify = true;
    open("old");
    type("quiet");
    edit->looseFocus();
    // The second looseFocus finds the field already closed, so finished stays at 1 and no second
    // commit is made.
    edit->looseFocus();
    EXPECT_STREQ(edit->getText(), "quiet");
    EXPECT_EQ(edit->finished, 1);
    EXPECT_TRUE(listener.heard.empty());

    edit->suppressNotify = false;
    // The stored value is set before the edit opens, so the check after the abandon shows that
    // abandoning leaves the value untouched.
    edit->storedValue = 0.25f;
    open("kept");
    type("typed");
    edit->abandonRequested = true;
    // The abandon request takes effect only when the frame renders, not when the flag is set.
    f.renderAll();
    EXPECT_FALSE(edit->isFieldOpen());
    EXPECT_STREQ(edit->getText(), "typed");
    EXPECT_EQ(edit->getValue(), 0.25f);
    EXPECT_EQ(edit->finished, 2);
    EXPECT_TRUE(listener.heard.empty());
}

TEST_F(EditFixture, AClickDoesNotOpenTheFieldAndAClickElsewhereCommits)
{
    f.click(CPoint(50, 20));
    EXPECT_FALSE(edit->isFieldOpen());
    // The wheel over the edit is not handled, so it goes on to other views.
    EXPECT_FALSE(f.wheel(CPoint(50, 20), 1));

    open("old");
    type("new");
    f.click(CPoint(150, 80));
    EXPECT_FALSE(edit->isFieldOpen());
    EXPECT_EQ(listener.heard, std::vector<std::string>{"new"});

    // An unchanged text tells no one, also when the edit before ended with Return.
    open("new");
    key(VKEY_RETURN);
    ASSERT_TRUE(edit->wasReturnPressed());
    listener.heard.clear();
    // Taking focus again clears wasReturnPressed, and the later click-away commit of an unchanged
    // text does not set it.
    edit->takeFocus();
    EXPECT_FALSE(edit->wasReturnPressed());
    f.click(CPoint(150, 80));
    EXPECT_FALSE(edit->isFieldOpen());
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_FALSE(edit->wasReturnPressed());
}

// With gating on, two quick clicks are both handled; after 1000 ms of manual clock the next click
// is passed on, and after a further 1000 ms one is handled again.
TEST_F(EditFixture, ClickGatingLeavesTheSecondClickOfTheWaitToOthers)
{
    edit->clickGating = true;
    CPoint where(50, 20);
    EXPECT_EQ(edit->onMouseDown(where, kLButton), kMouseEventHandled);
    EXPECT_EQ(edit->onMouseDown(where, kLButton), kMouseEventHandled);
    f.advance(1000);
    EXPECT_EQ(edit->onMouseDown(where, kLButton), kMouseEventNotHandled);
    f.advance(1000);
    EXPECT_EQ(edit->onMouseDown(where, kLButton), kMouseEventHandled);
}

TEST_F(EditFixture, ARescaleReopensAnOpenFieldAtTheNewSize)
{
    f.renderAll();
    open("old");
    type("new");
    // Doubling the width from 200 to 400 commits the open text once and reopens the field: the
    // rect (10, 10, 110, 30) becomes (20, 20, 220, 60) and the font size becomes 24.
    f.frame().setSize(400, 200);
    f.renderAll();
    EXPECT_TRUE(edit->isFieldOpen());
    EXPECT_STREQ(edit->getText(), "new");
    EXPECT_EQ(listener.heard, std::vector<std::string>{"new"});
    EXPECT_EQ(edit->getViewSize(), CRect(20, 20, 220, 60));
    EXPECT_EQ(edit->KMFontExt::getFont()->getSize(), 24);
}

}  // namespace
