// The in-place text field: key sequences, listeners, focus and drawing, through an offscreen frame.

#include "kit/CTextEdit.h"
#include "kit/offscreen/OffscreenFrame.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/RecordingDrawContext.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using qxtest::colorNear;

// Logs what the edit tells its control listener and its text-edit listeners.
struct Log : IControlListener, ITextEditListener
{
    // The static_cast holds only because Log listens to CTextEdit controls alone in this file. It
    // records the committed text.
    void valueChanged(CControl* control) override
    {
        events.push_back(std::string("value:") + static_cast<CTextEdit*>(control)->getText());
    }
    void controlBeginEdit(CControl*) override { events.push_back("begin"); }
    void controlEndEdit(CControl*) override { events.push_back("end"); }
    void onTextEditPlatformControlTookFocus(CTextEdit*) override { events.push_back("took"); }
    void onTextEditPlatformControlLostFocus(CTextEdit*) override { events.push_back("lost"); }
    void onTextEditPlatformControlTextChanged(CTextEdit* edit) override
    {
        // Records the open field's text, which differs from getText until a commit. After Escape
        // the committed text is still the old one.
        events.push_back("changed:" + edit->getFieldText());
    }
    // Joins events with single spaces. An event ending in a space, such as "changed:ab ",
    // therefore shows up as a double space.
    std::string joined() const
    {
        std::string out;
        for (const std::string& e : events)
            out += (out.empty() ? "" : " ") + e;
        return out;
    }
    std::vector<std::string> events;
};

// Keys written as text: plain characters, and <NAME> for named keys and shortcuts.
std::vector<VstKeyCode> keys(const std::string& script)
{
    struct Named
    {
        const char* name;
        VstKeyCode key;
    };
    // Each script name is paired with the key code it produces. <SPACE> is built by hand with both
    // the character and the virtual key set.
    const Named named[] = {
        {"<BS>", OffscreenFrame::virtualKey(VKEY_BACK)},
        {"<DEL>", OffscreenFrame::virtualKey(VKEY_DELETE)},
        {"<L>", OffscreenFrame::virtualKey(VKEY_LEFT)},
        {"<R>", OffscreenFrame::virtualKey(VKEY_RIGHT)},
        {"<S-L>", OffscreenFrame::virtualKey(VKEY_LEFT, MODIFIER_SHIFT)},
        {"<S-R>", OffscreenFrame::virtualKey(VKEY_RIGHT, MODIFIER_SHIFT)},
        {"<HOME>", OffscreenFrame::virtualKey(VKEY_HOME)},
        {"<END>", OffscreenFrame::virtualKey(VKEY_END)},
        {"<S-HOME>", OffscreenFrame::virtualKey(VKEY_HOME, MODIFIER_SHIFT)},
        {"<RET>", OffscreenFrame::virtualKey(VKEY_RETURN)},
        {"<ESC>", OffscreenFrame::virtualKey(VKEY_ESCAPE)},
        {"<TAB>", OffscreenFrame::virtualKey(VKEY_TAB)},
        {"<SPACE>", VstKeyCode{' ', VKEY_SPACE, 0}},
        {"<C-A>", OffscreenFrame::characterKey('a', MODIFIER_CONTROL)},
        {"<C-C>", OffscreenFrame::characterKey('c', MODIFIER_CONTROL)},
        {"<C-V>", OffscreenFrame::characterKey('v', MODIFIER_CONTROL)},
        {"<C-X>", OffscreenFrame::characterKey('x', MODIFIER_CONTROL)},
    };
    std::vector<VstKeyCode> out;
    // At each position the named keys are tried first. Anything else, including a lone '<',
    // becomes one character key.
    for (std::size_t i = 0; i < script.size();) {
        bool found = false;
        for (const Named& n : named) {
            // compare stops at the script's end, so a name cut off at the end never matches.
            if (script.compare(i, std::strlen(n.name), n.name) == 0) {
                out.push_back(n.key);
                i += std::strlen(n.name);
                found = true;
                break;
            }
        }
        if (!found)
            out.push_back(OffscreenFrame::characterKey(static_cast<unsigned char>(script[i++])));
    }
    return out;
}

struct Fixture
{
    explicit Fixture(const char* text = "") : f(200, 60)
    {
        // The control listener is the log, and the tag is 7, which CopyIsClosedAndUnheard checks.
        // Construction events are cleared below so that tests see only their own.
        edit = new CTextEdit(CRect(10, 10, 190, 40), &log, 7, text);
        edit->registerTextEditListener(&log);
        f.frame().addView(edit);
        log.events.clear();
    }
    // Each key through the frame, as the window delivers it; the answers in order.
    std::string type(const std::string& script)
    {
        std::string answers;
        for (const VstKeyCode& key : keys(script))
            answers += f.keyDown(key) == 1 ? "1" : "-";
        return answers;
    }
    // The field as text with the caret as | and the selection in [ ].
    std::string field() const
    {
        // A closed field shows the committed text, prefixed so it cannot be mistaken for an open
        // one.
        if (!edit->isFieldOpen())
            return "closed:" + std::string(edit->getText());
        std::string text = edit->getFieldText();
        const auto start = static_cast<std::size_t>(edit->getFieldSelectionStart());
        const auto end = static_cast<std::size_t>(edit->getFieldSelectionEnd());
        // A selection is shown instead of the caret. For example, "abcd" with selection 1..2 gives
        // "a[b]cd".
        if (start != end)
            return text.substr(0, start) + "[" + text.substr(start, end - start) + "]" + text.substr(end);
        const auto caret = static_cast<std::size_t>(edit->getFieldCursor());
        return text.substr(0, caret) + "|" + text.substr(caret);
    }

    Log log;
    OffscreenFrame f;
    CTextEdit* edit;
};

struct KeyCase
{
    const char* label;
    const char* script;
    const char* field;
    const char* events;
};

TEST(TextEdit, KeySequences)
{
    // takeFocus opens the field with everything selected. Typing replaces the selection, and
    // <L>/<R> collapse it to its start or end. <TAB> and control characters leave the field alone.
    // Return after a change reports lost, begin, value and end. Return without a change reports
    // only lost. Escape discards the typed text.
    const KeyCase cases[] = {
        {"abc", "", "[abc]", ""},
        {"abc", "x", "x|", "changed:x"},
        {"abc", "<END>de", "abcde|", "changed:abcd changed:abcde"},
        {"abc", "<HOME><DEL>", "|bc", "changed:bc"},
        {"abc", "<R><BS><BS>", "a|", "changed:ab changed:a"},
        {"abc", "<L>", "|abc", ""},
        {"abc", "<L><BS><R><R><R><R><DEL>", "abc|", ""},
        {"abcd", "<END><L><L><S-L>", "a[b]cd", ""},
        {"abcd", "<END><S-HOME>Z", "Z|", "changed:Z"},
        {"abcd", "<HOME><S-R><S-R><BS>", "|cd", "changed:cd"},
        {"abcd", "<HOME><S-R><S-R><R>", "ab|cd", ""},
        {"abcd", "<END><S-L><S-L><L>", "ab|cd", ""},
        {"ab", "<END><C-A>", "[ab]", ""},
        {"ab", "<END><SPACE>c", "ab c|", "changed:ab  changed:ab c"},
        {"ab", "<TAB>", "[ab]", ""},
        {"", "\x7f", "|", ""},  // a control character is not text
        {"abc", "x<RET>", "closed:x", "changed:x lost begin value:x end"},
        {"abc", "<RET>", "closed:abc", "lost"},
        {"abc", "xy<ESC>", "closed:abc", "changed:x changed:xy lost"},
    };
    for (const KeyCase& c : cases) {
        Fixture fx(c.label);
        fx.edit->takeFocus();
        // Drops the "took" event from takeFocus so only the script's events are compared.
        fx.log.events.clear();
        fx.type(c.script);
        EXPECT_EQ(fx.field(), c.field) << c.label << " + " << c.script;
        EXPECT_EQ(fx.log.joined(), c.events) << c.label << " + " << c.script;
    }
}

TEST(TextEdit, OpensOnTakeFocusOnlyAndEndsOnReturnEscapeOrAClickElsewhere)
{
    Fixture fx("name");
    // Before takeFocus there is no field, and the key is not taken.
    EXPECT_EQ(fx.type("x"), "-");  // no field yet: keys are not taken
    fx.f.click(CPoint(50, 20));
    EXPECT_FALSE(fx.edit->isFieldOpen()) << "a click alone opens nothing";
    EXPECT_EQ(fx.f.frame().getFocusView(), nullptr);

    fx.edit->takeFocus();
    EXPECT_TRUE(fx.edit->isFieldOpen());
    EXPECT_EQ(fx.f.frame().getFocusView(), fx.edit);
    EXPECT_EQ(fx.field(), "[name]");
    EXPECT_EQ(fx.log.joined(), "took");

    fx.type("new");
    fx.f.click(CPoint(50, 20));  // inside the field: it stays open
    EXPECT_TRUE(fx.edit->isFieldOpen());
    // A click outside the field closes it without committing, so the text stays "name".
    fx.f.click(CPoint(195, 55));  // elsewhere: the focus goes and the field closes without a commit
    EXPECT_FALSE(fx.edit->isFieldOpen());
    EXPECT_STREQ(fx.edit->getText(), "name");
    EXPECT_EQ(fx.log.joined(), "took changed:n changed:ne changed:new lost");

    fx.edit->takeFocus();
    fx.type("<RET>");
    // Return sets wasReturnPressed and clears the frame's focus. The Escape below leaves the flag
    // false.
    EXPECT_TRUE(fx.edit->wasReturnPressed());
    EXPECT_EQ(fx.f.frame().getFocusView(), nullptr);
    fx.edit->takeFocus();
    fx.type("<ESC>");
    EXPECT_FALSE(fx.edit->wasReturnPressed());
}

TEST(TextEdit, CopyIsClosedAndUnheard)
{
    Fixture fx("label");
    fx.edit->setFontColor(CColor(1, 2, 3, 255));
    fx.edit->takeFocus();
    fx.type("typed");
    // The copy is expected to carry the committed text, the font colour and tag 7. It is not
    // expected to carry the open field or the text-edit listener registrations.
    auto* copy = static_cast<CTextEdit*>(fx.edit->newCopy());
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->isFieldOpen());
    EXPECT_STREQ(copy->getText(), "label");
    EXPECT_EQ(copy->getFontColor(), CColor(1, 2, 3, 255));
    EXPECT_EQ(copy->getTag(), 7);
    fx.f.frame().addView(copy);
    fx.log.events.clear();
    copy->takeFocus();
    fx.type("x<RET>");
    EXPECT_STREQ(copy->getText(), "x");
    // "lost" comes from the original's field closing when the copy takes focus. The copy's commit
    // then reaches the log only as control listener.
    EXPECT_EQ(fx.log.joined(), "lost begin value:x end")
        << "the original's field closed; the copy tells only the control listener";
}

TEST(TextEdit, ClicksInAnOpenFieldPlaceTheCaretAndDragsSelect)
{
    Fixture fx("abcdef");
    fx.edit->setHoriAlign(kLeftText);
    fx.edit->takeFocus();
    fx.f.renderAll();
    // With left alignment, x 11 lies just inside the field's left edge at 10, which puts the caret
    // at 0.
    fx.f.click(CPoint(11, 25));  // the left edge of the text
    EXPECT_EQ(fx.field(), "|abcdef");
    // A shift-click past the text extends the selection from the caret to the end.
    fx.f.click(CPoint(185, 25), kLButton | kShift);  // far right of the text, extending
    EXPECT_EQ(fx.field(), "[abcdef]");
    fx.f.mouseDown(CPoint(185, 25));
    fx.f.mouseMove(CPoint(11, 25), kLButton);
    fx.f.mouseUp(CPoint(11, 25));
    // Dragging from the right end back to the start selects everything, leaving the caret at the
    // drag's end.
    EXPECT_EQ(fx.field(), "[abcdef]");
    EXPECT_EQ(fx.edit->getFieldCursor(), 0) << "the caret follows the drag";
    EXPECT_TRUE(fx.log.events.size() == 1 && fx.log.events[0] == "took") << fx.log.joined();
}

TEST(TextEdit, ClosingSilentlyTellsNoOne)
{
    Fixture fx("keep");
    fx.edit->takeFocus();
    fx.type("typed");
    fx.log.events.clear();
    // false closes without committing. The test expects no listener calls and an empty focus.
    fx.edit->closeField(false);
    EXPECT_FALSE(fx.edit->isFieldOpen());
    EXPECT_EQ(fx.f.frame().getFocusView(), nullptr);
    EXPECT_STREQ(fx.edit->getText(), "keep");
    EXPECT_TRUE(fx.log.events.empty()) << fx.log.joined();
}

// A listener registered first that keeps hex digits only and ends the edit at a maximum length,
// as the toolkit's fields do.
struct HexFilter : ITextEditListener
{
    // Treats the character left of the caret as the one just typed. A non-hex one is erased and
    // the caret steps back. When the text reaches maxLength, it is cut to that length and the edit
    // ends.
    void onTextEditPlatformControlTextChanged(CTextEdit* edit) override
    {
        std::string text = edit->getFieldText();
        int32 cursor = edit->getFieldCursor();
        // When the caret is at 0, typed is -1 and the hex check is skipped.
        const int32 typed = cursor - 1;
        bool changed = false;
        if (typed >= 0 && !std::isxdigit(static_cast<unsigned char>(text[static_cast<std::size_t>(typed)]))) {
            text.erase(static_cast<std::size_t>(typed), 1);
            cursor = typed;
            changed = true;
        }
        // Reaching exactly maxLength also counts as changed, so the edit ends even though resize
        // cuts nothing.
        if (text.size() >= maxLength) {
            text.resize(maxLength);
            changed = true;
            endNow = true;
        }
        if (!changed)
            return;
        edit->setFieldText(text.c_str());
        // Ending the edit is chosen instead of restoring the caret.
        if (endNow)
            edit->looseFocus();
        else
            edit->setFieldCursor(cursor);
    }
    std::size_t maxLength = 4;
    bool endNow = false;
};

TEST(TextEdit, LaterListenersSeeWhatAFilterMade)
{
    Fixture fx("");
    HexFilter filter;
    fx.edit->unregisterTextEditListener(&fx.log);
    fx.edit->registerTextEditListener(&filter);
    fx.edit->registerTextEditListener(&fx.log);
    fx.edit->takeFocus();
    fx.log.events.clear();

    // Trace: '1' gives "1". 'g' gives "1g", which the filter cuts back to "1". '2' gives "12". <L>
    // puts the caret at 1. 'z' gives "1z2", which is filtered back to "12" with the caret at 1.
    // The log, registered after the filter, sees every filtered text.
    fx.type("1g2<L>z");
    EXPECT_EQ(fx.field(), "1|2");
    EXPECT_EQ(fx.log.joined(), "changed:1 changed:1 changed:12 changed:12");

    // 'a' gives "1a2", three characters. 'b' gives "1ab2", which reaches 4, so the filter ends the
    // edit. The log then sees no change for it, only "lost".
    fx.type("ab");  // the fourth character reaches the maximum: the filter ends the edit
    EXPECT_FALSE(fx.edit->isFieldOpen());
    EXPECT_EQ(fx.log.joined(), "changed:1 changed:1 changed:12 changed:12 changed:1a2 lost");
}

TEST(TextEdit, PasteTakesTheFirstLineOfTheClipboardAndCopyGivesTheSelection)
{
    Fixture fx("abcd");
    fx.f.frame().setClipboardText("xy\nsecond line");
    fx.edit->takeFocus();
    fx.log.events.clear();
    fx.type("<END><L><C-V>");
    // Only "xy", the part before the newline, is inserted at the caret between c and d.
    EXPECT_EQ(fx.field(), "abcxy|d");
    EXPECT_EQ(fx.log.joined(), "changed:abcxyd");

    // Selects "ab", copies it, and pastes it at the end.
    fx.type("<HOME><S-R><S-R><C-C><END><C-V>");
    EXPECT_EQ(fx.f.frame().getClipboardText(), "ab");
    EXPECT_EQ(fx.field(), "abcxydab|");

    fx.f.frame().setClipboardText("");
    fx.log.events.clear();
    // With an empty clipboard, the paste inserts nothing. With no selection, the cut removes
    // nothing.
    fx.type("<C-V><C-X>");
    EXPECT_EQ(fx.field(), "abcxydab|");
    EXPECT_TRUE(fx.log.events.empty()) << "an empty paste changes nothing";
}

// A subclass that takes Return for itself, as the toolkit's fields do, and passes the rest on.
class OwnReturn : public CTextEdit
{
public:
    using CTextEdit::CTextEdit;
    int32 onKeyDown(VstKeyCode& key) override
    {
        // Takes Return only while the field is open. With the field closed, the key goes to the
        // base class.
        if (key.virt == VKEY_RETURN && isFieldOpen()) {
            ++returns;
            setReturnPressed(true);
            // Clearing the frame's focus closes the field without going through CTextEdit's
            // commit, so the text stays "old".
            getFrame()->setFocusView(nullptr);
            return 1;
        }
        return CTextEdit::onKeyDown(key);
    }
    int returns = 0;
};

TEST(TextEdit, ReturnIsOfferedToTheControlFirst)
{
    OffscreenFrame f(200, 60);
    auto* edit = new OwnReturn(CRect(10, 10, 190, 40), nullptr, 1, "old");
    f.frame().addView(edit);
    edit->takeFocus();
    f.keyDown(OffscreenFrame::characterKey('n'));
    f.keyDown(OffscreenFrame::virtualKey(VKEY_RETURN));
    // One count proves the subclass saw Return before CTextEdit's own handling could.
    EXPECT_EQ(edit->returns, 1);
    EXPECT_TRUE(edit->wasReturnPressed());
    EXPECT_FALSE(edit->isFieldOpen());
    EXPECT_STREQ(edit->getText(), "old") << "the subclass decides what a commit is";
}

TEST(TextEdit, ListenerMayRemoveTheEditWhileItIsTold)
{
    struct Remover : ITextEditListener
    {
        void onTextEditPlatformControlTextChanged(CTextEdit* edit) override
        {
            // Unregisters itself before removing the edit so that it is not told again during the
            // removal.
            edit->unregisterTextEditListener(this);
            frame->removeView(edit);
        }
        CFrame* frame = nullptr;
    };
    OffscreenFrame f(200, 60);
    auto* edit = new CTextEdit(CRect(10, 10, 190, 40), nullptr, 1, "x");
    Remover remover;
    remover.frame = &f.frame();
    edit->registerTextEditListener(&remover);
    f.frame().addView(edit);
    edit->takeFocus();
    // The key is still reported as taken even though the edit is gone by the time the call
    // returns.
    EXPECT_EQ(f.keyDown(OffscreenFrame::characterKey('y')), 1);
    EXPECT_EQ(f.frame().getNbViews(), 0);
    EXPECT_EQ(f.frame().getFocusView(), nullptr);
}

TEST(TextEdit, ThePlaceholderStandsInForAnEmptyTextDimmed)
{
    Fixture t;
    t.edit->setFontColor(CColor(0, 0, 0, 200));
    // The placeholder is drawn while the text is empty, at alpha 100 against the font's 200, as
    // the checks below expect.
    t.edit->setPlaceholderString("Enter Hex String");
    // The texts (not empty ones, which show nothing) a full redraw draws, each with its alpha.
    const auto drawn = [&] {
        qxtest::RecordingDrawContext context(CRect(0, 0, 200, 60));
        // Invalidates the whole frame so that each call records a full redraw.
        t.f.frame().invalid();
        t.f.idleAndRedraw(&context);
        std::vector<std::string> out;
        for (const auto& call : context.callsOf("drawString")) {
            if (!call.text.empty())
                out.push_back(call.text + "@" + std::to_string(call.fontColor.alpha));
        }
        return out;
    };
    EXPECT_EQ(drawn(), (std::vector<std::string>{"Enter Hex String@100"}));
    t.edit->takeFocus();
    EXPECT_EQ(drawn(), (std::vector<std::string>{"Enter Hex String@100"})) << "the open field while empty";
    t.type("A");
    EXPECT_EQ(drawn(), (std::vector<std::string>{"A@200"}));
    t.type("<RET>");
    // After the commit the closed field draws the committed "A" at the font's own alpha.
    EXPECT_EQ(drawn(), (std::vector<std::string>{"A@200"}));
}

TEST(TextEdit, DrawsSelectionCaretAndScrollsToTheCaret)
{
    OffscreenFrame f(120, 40);
    f.frame().setBackgroundColor(kWhiteCColor);
    auto* edit = new CTextEdit(CRect(0, 0, 120, 40), nullptr, 1, "WWW");
    edit->setBackColor(kWhiteCColor);
    edit->setFrameColor(kWhiteCColor);
    edit->setFontColor(kBlackCColor);
    edit->setHoriAlign(kLeftText);
    edit->setSelectionColor(CColor(0, 0, 255, 255));
    f.frame().addView(edit);

    const auto count = [&](const std::function<bool(const CColor&)>& match) {
        int n = 0;
        for (int32 y = 0; y < 40; ++y)
            for (int32 x = 0; x < 120; ++x)
                n += match(f.image()->getPixel(x, y)) ? 1 : 0;
        return n;
    };
    // A tolerance of 8 absorbs antialiasing at the edges of the selection fill.
    const auto isSelection = [](const CColor& c) { return colorNear(c, CColor(0, 0, 255, 255), 8); };

    edit->takeFocus();
    f.renderAll();
    const CRect selected = qxtest::inkBox(*f.image(), isSelection);
    EXPECT_FALSE(selected.isEmpty()) << "opened with everything selected";
    // With left alignment and the field at x 0, the selection starts at the left edge.
    EXPECT_EQ(selected.left, 0);

    f.keyDown(OffscreenFrame::virtualKey(VKEY_END));
    f.renderAll();
    EXPECT_EQ(count(isSelection), 0);
    // The caret: a black column right of the text, as tall as the selection was.
    const int32 caretX = static_cast<int32>(selected.right);
    int dark = 0;
    for (int32 x = caretX - 1; x <= caretX + 1; ++x)
        dark +=
            colorNear(f.image()->getPixel(x, static_cast<int32>(selected.top) + 1), kBlackCColor, 40) ? 1 : 0;
    EXPECT_GE(dark, 1) << "caret near x = " << caretX;

    // Typing past the right edge scrolls: the caret stays inside the field.
    for (int i = 0; i < 20; ++i)
        f.keyDown(OffscreenFrame::characterKey('W'));
    f.renderAll();
    // The bounding box of every pixel more than 60 away from white. A right edge between 110 and
    // 120 means the text scrolled left to keep the caret inside the field.
    const CRect ink = qxtest::inkBox(*f.image(), kWhiteCColor, 60);
    EXPECT_LE(ink.right, 120);
    EXPECT_GE(ink.right, 110) << "text and caret reach the right edge";
}

}  // namespace
