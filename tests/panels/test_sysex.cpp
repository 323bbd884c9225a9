// The SysEx messages: the message record and its hex text, the buttons, the editor's loading,
// typing and saving, and the field's live formatting, driven by keys in an offscreen frame.

#include "kit/ControlTag.h"
#include "kit/offscreen/OffscreenFrame.h"
#include "panels/sysex/QX_SysEx_Editor.h"
#include "panels/sysex/QX_SysEx_Ext.h"
#include "panels/sysex/QX_SysEx_TextEdit.h"
#include "panels/sysex/QX_SysEx_View.h"
#include "tests/support/PixelProbe.h"
#include "widgets/KMTextLabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace qxtest {
namespace {

using Bytes = std::vector<unsigned char>;

// Copies exactly sysExLength bytes from sysExData into a vector, so gtest can compare the stored
// message by value and print it when an expectation fails.
Bytes bytesOf(const QX_SysEx_Ext& m)
{
    return Bytes(m.sysExData, m.sysExData + m.sysExLength);
}

// The editor window: what reaches it from the SysEx editor.
struct Window : IControlListener
{
    // Records the tag of every control that reports a change, in order, so a test can check that a
    // save reached the window exactly once, or not at all.
    void valueChanged(CControl* control) override { tags.push_back(control->getTag()); }
    std::vector<int32> tags;
};

// Each case goes through the button first, and the button's stored bytes are then handed to one
// shared editor. The editor is therefore checked against what the button kept, not against the raw
// input.
TEST(SysExMessage, BytesGiveTheButtonCaptionTheEditorTextAndTheBytesLeft)
{
    struct Case
    {
        const char* what;
        Bytes bytes;
        const char* caption;
        const char* field;
        const char* remaining;
    };
    const Bytes eleven = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    // The remaining count includes the framing. Three bytes 12 34 56 show as five, so 11 - 5 = 6
    // remain. F0 01 F7 uses three, leaving 8. Nine bytes plus F0 and F7 make exactly 11. Eleven
    // bytes are already at the limit, so they are shown unframed.
    const Case cases[] = {
        {"three bytes are framed",
         {0x12, 0x34, 0x56},
         "F0123456F7",
         "F0 12 34 56 F7",
         "6 of 11 bytes remaining"},
        {"a framed message keeps its framing",
         {0xF0, 0x01, 0xF7},
         "F001F7",
         "F0 01 F7",
         "8 of 11 bytes remaining"},
        {"nine bytes still take the framing",
         {1, 2, 3, 4, 5, 6, 7, 8, 9},
         "F0010203040506070809F7",
         "F0 01 02 03 04 05 06 07 08 09 F7",
         "0 of 11 bytes remaining"},
        {"eleven bytes show without framing", eleven, "0102030405060708090A0B",
         "01 02 03 04 05 06 07 08 09 0A 0B", "0 of 11 bytes remaining"},
        {"an empty message", {}, "Click to edit", "", "11 of 11 bytes remaining"},
    };
    Window window;
    OffscreenFrame f(400, 200);
    // The editor is created with new and never deleted here; after addView it lives in the frame's
    // view list. One editor serves every case, so each setSysEx must fully replace the text of the
    // previous case.
    auto* editor = new QX_SysEx_Editor(CRect(0, 0, 400, 200), 1, &window, nullptr, nullptr);
    f.frame().addView(editor);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new stack-built button per case means each case starts from an empty message rather
        // than from the last one.
        QX_SysEx_View view(CRect(0, 0, 100, 20), &window, makeTag("sysx"), 1);
        view.setSysEx(c.bytes.data(), static_cast<int>(c.bytes.size()));
        EXPECT_STREQ(view.getText(), c.caption);
        EXPECT_EQ(bytesOf(view), c.bytes);

        editor->setSysEx(view.getData(), static_cast<std::size_t>(view.getLength()));
        EXPECT_EQ(editor->getField()->getText(), std::string(c.field));
        EXPECT_EQ(editor->getBytesText(), c.remaining);
        // Loading a message through setSysEx is not an edit, so changed stays false; the field
        // tests show that typing is what sets it.
        EXPECT_FALSE(editor->changed);
    }
    // Scans only the editor's direct children for text labels and expects one of them to carry the
    // input hint. getView is qualified with CViewContainer to reach the container's indexed
    // lookup.
    std::vector<std::string> texts;
    for (uint32 i = 0; i < editor->getNbViews(); ++i)
        if (const auto* label = dynamic_cast<const CTextLabel*>(editor->CViewContainer::getView(i)))
            texts.emplace_back(label->getText());
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        "Enter hexadecimal values with or without a leading F0 and trailing F7"),
              texts.end());
}

TEST(SysExMessage, MoreThanElevenBytesAreRefusedUnlessTheFramingMakesThemFit)
{
    const Bytes twelve = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    QX_SysEx_View view(CRect(0, 0, 100, 20), nullptr, makeTag("sysy"), 1);
    const Bytes kept = {0x40};
    // A one-byte message is stored first, so the refused twelve-byte call can be seen to leave it
    // untouched.
    view.setSysEx(kept.data(), 1);
    view.setSysEx(twelve.data(), 12);
    EXPECT_EQ(bytesOf(view), kept);
    EXPECT_STREQ(view.getText(), "F040F7");

    // The editor drops the framing of a longer message to make it fit.
    Bytes framed = {0xF0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0xF7};
    // The third argument lets a message fit only after losing its framing. F0, eleven bytes and F7
    // make 13. With false the message is refused; with true F0 and F7 are stripped, leaving the 11
    // inner bytes.
    QX_SysEx_Ext message;
    EXPECT_FALSE(message.setSysEx(framed.data(), framed.size(), false));
    EXPECT_TRUE(message.setSysEx(framed.data(), framed.size(), true));
    EXPECT_EQ(bytesOf(message), Bytes(framed.begin() + 1, framed.end() - 1));
    EXPECT_STREQ(message.hexText, "0102030405060708090A0B");
    // Twelve bytes have no framing to drop, so they fail even when stripping is allowed.
    EXPECT_FALSE(message.setSysEx(twelve.data(), twelve.size(), true));
}

TEST(SysExMessage, SavingReadsTheFieldOrSaysWhatIsWrong)
{
    struct Case
    {
        const char* typed;
        const char* error;  // empty: saved and passed on
        Bytes saved;
    };
    // The cases cover the following. F0 and F7 are accepted only at the ends, and a misplaced F7
    // or F0 is invalid. A data byte of 0x80 is invalid. An odd digit count has its own message.
    // 'G' is reported at index 1 of the typed text.
    const Case cases[] = {
        {"F0 12 34 F7", "", {0xF0, 0x12, 0x34, 0xF7}},
        {"12 34", "", {0x12, 0x34}},
        {"", "", {}},
        {"12 3", "Error: Number of characters must be even", {}},
        {"12 80 34", "Error: Invalid hexadecimal", {}},
        {"F7 12", "Error: Invalid hexadecimal", {}},
        {"12 F0", "Error: Invalid hexadecimal", {}},
        {"1G 34", "Error at position 1: Invalid character", {}},
        {"01 02 03 04 05 06 07 08 09 0A 0B 0C", "Error: At most 11 bytes", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Window window;
        OffscreenFrame f(400, 200);
        // A fresh window and editor per case keep a tag from one case's save out of the next
        // case's check.
        auto* editor = new QX_SysEx_Editor(CRect(0, 0, 400, 200), 1, &window, nullptr, nullptr);
        f.frame().addView(editor);
        const Bytes before = {0x55};
        // A one-byte message is loaded first, so the empty-text case proves that the save replaced
        // it with an empty message.
        editor->setSysEx(before.data(), before.size());
        // The editor leaves the field open for typing; the text stands in the open field.
        ASSERT_TRUE(editor->getField()->isFieldOpen());
        editor->getField()->setFieldText(c.typed);
        editor->save();
        EXPECT_EQ(editor->getErrorText(), c.error);
        // After a save, exactly one of the two lines is visible: the error line on failure, or the
        // bytes-remaining line on success.
        EXPECT_EQ(editor->getErrorLine()->getCanSee(), *c.error != 0);
        EXPECT_EQ(editor->getBytesLine()->getCanSee(), *c.error == 0);
        if (*c.error) {
            EXPECT_TRUE(window.tags.empty());
            // The typed text stays for the user to correct.
            EXPECT_EQ(editor->getField()->getFieldText(), std::string(c.typed));
            continue;
        }
        // A good save reports once to the window, through the control tagged "sxe".
        EXPECT_EQ(window.tags, std::vector<int32>{makeTag("sxe")});
        EXPECT_EQ(Bytes(editor->getMessage(), editor->getMessage() + editor->getMessageLength()), c.saved);
    }
}

TEST(SysExMessage, AnEmptySaveLeavesTheButtonAskingForAMessage)
{
    QX_SysEx_View view(CRect(0, 0, 100, 20), nullptr, makeTag("sysz"), 1);
    const Bytes some = {0x12};
    view.setSysEx(some.data(), 1);
    QX_SysEx_Ext saved;
    // Empty text parses to an empty message, and the button, handed zero bytes, falls back to its
    // prompt caption.
    ASSERT_TRUE(saved.readFieldText(""));
    view.setSysEx(saved.sysExData, static_cast<int>(saved.sysExLength));
    EXPECT_STREQ(view.getText(), "Click to edit");
    EXPECT_EQ(view.getLength(), 0);
}

TEST(SysExMessage, TheHexCheckersFindTheFirstFault)
{
    int position = -1;
    // For "123" the odd length is reported at position 3, the text's length. For "12x4" the
    // position is the index of 'x'. A clean check resets the position to 0, and mixed case is
    // accepted.
    EXPECT_TRUE(QX_SysEx_Ext::errorInHex("123", position));
    EXPECT_EQ(position, 3);
    EXPECT_TRUE(QX_SysEx_Ext::errorInHex("12x4", position));
    EXPECT_EQ(position, 2);
    EXPECT_FALSE(QX_SysEx_Ext::errorInHex("aBcD", position));
    EXPECT_EQ(position, 0);

    unsigned char out[4] = {};
    // Pairs are read until the first one that is not hex: "0a" and "FF" convert, "z1" stops the
    // scan, and the count returned is 2.
    EXPECT_EQ(QX_SysEx_Ext::convert_hex(out, 4, "0aFFz1"), 2u);
    EXPECT_EQ(out[1], 0xFF);
    // Never more than asked for.
    EXPECT_EQ(QX_SysEx_Ext::convert_hex(out, 1, "0102"), 1u);
    EXPECT_EQ(out[1], 0xFF);

    QX_SysEx_Ext message;
    const Bytes inner = {0x01, 0x90, 0x02};
    // The inner bytes are stored without framing checks; errorInSysEx then reports 0x90 at index 1
    // of the stored bytes.
    message.setSysEx(inner.data(), inner.size(), false);
    EXPECT_TRUE(message.errorInSysEx(position));
    EXPECT_EQ(position, 1);
}

class SysExField : public ::testing::Test
{
protected:
    SysExField()
    {
        // The editor keeps the window's address. Because window is declared before f, it is
        // destroyed after the frame that owns the editor.
        editor = new QX_SysEx_Editor(CRect(0, 0, 400, 200), 1, &window, nullptr, nullptr);
        f.frame().addView(editor);
        field = editor->getField();
    }
    void open(const char* text)
    {
        // Focus is dropped first so setText writes the closed field. takeFocus then opens the
        // field, and End puts the caret after the text so typed keys append.
        field->looseFocus();
        field->setText(text);
        field->takeFocus();
        ASSERT_TRUE(field->isFieldOpen());
        f.keyDown(OffscreenFrame::virtualKey(VKEY_END));
    }
    void type(const std::string& text)
    {
        // Each character goes through the frame as a key event, taking the same path as a user
        // keystroke, including the field's live formatting.
        for (const char c : text)
            f.keyDown(OffscreenFrame::characterKey(c));
    }

    Window window;
    OffscreenFrame f{400, 200};
    QX_SysEx_Editor* editor;
    QX_SysEx_TextEdit* field;
};

TEST_F(SysExField, TypingFormsUpperCasePairsAndKeepsTheCaret)
{
    open("");
    // "f0a" becomes "F0 A": digits are upper-cased and a space follows each complete pair. The
    // caret ends at 4, after the A. The half pair already counts as a byte, so 11 - 2 = 9 remain.
    type("f0a");
    EXPECT_EQ(field->getFieldText(), "F0 A");
    EXPECT_EQ(field->getFieldCursor(), 4);
    EXPECT_TRUE(editor->changed);
    EXPECT_EQ(editor->getBytesText(), "9 of 11 bytes remaining");

    // Typing inside the text moves the later pairs on; the caret stays after the new digit.
    open("F0 12");
    f.keyDown(OffscreenFrame::virtualKey(VKEY_HOME));
    f.keyDown(OffscreenFrame::virtualKey(VKEY_RIGHT));
    // In "F0 12", Home and two Rights put the caret at index 2, after "F0". Typing b gives the
    // digits F0B12, regrouped as "F0 B1 2", with the caret after B at index 4.
    f.keyDown(OffscreenFrame::virtualKey(VKEY_RIGHT));
    type("b");
    EXPECT_EQ(field->getFieldText(), "F0 B1 2");
    EXPECT_EQ(field->getFieldCursor(), 4);
    // Other characters are refused.
    type("x ");
    EXPECT_EQ(field->getFieldText(), "F0 B1 2");
}

TEST_F(SysExField, APasteOfFortyPairsKeepsElevenAndSaysSo)
{
    std::string forty;
    // Builds "01 7E 01 7E ..." of forty pairs, alternating 01 and 7E.
    for (int i = 0; i < 40; ++i)
        forty.append(i ? " " : "").append(i % 2 ? "7E" : "01");
    open("");
    f.frame().setClipboardText(forty.c_str());
    // A Ctrl+V paste keeps only the first eleven pairs, and the error line reports the cut.
    f.keyDown(OffscreenFrame::characterKey('v', MODIFIER_CONTROL));
    EXPECT_EQ(field->getFieldText(), "01 7E 01 7E 01 7E 01 7E 01 7E 01");
    EXPECT_EQ(editor->getErrorText(), "Error: At most 11 bytes");
    EXPECT_EQ(editor->getBytesText(), "0 of 11 bytes remaining");
    // Typing on without a cut clears the error line.
    f.keyDown(OffscreenFrame::virtualKey(VKEY_BACK));
    EXPECT_EQ(editor->getErrorText(), "");
}

TEST_F(SysExField, ReturnSavesButLeavingTheFieldDoesNot)
{
    open("");
    // "123" has an odd digit count, yet losing focus neither saves nor shows an error.
    type("123");
    field->looseFocus();
    EXPECT_TRUE(window.tags.empty());
    EXPECT_EQ(editor->getErrorText(), "");

    open("12 3");
    type("4");
    // Return saves "12 34" as two bytes and reports once under the tag "sxe".
    f.keyDown(OffscreenFrame::virtualKey(VKEY_RETURN));
    EXPECT_EQ(window.tags, std::vector<int32>{makeTag("sxe")});
    EXPECT_EQ(editor->getMessageLength(), 2u);
}

bool isRed(const CColor& c)
{
    // A pixel counts as red only when red is high while green and blue are both low, so grey or
    // black text never passes.
    return c.red > 150 && c.green < 60 && c.blue < 60;
}

TEST_F(SysExField, BadPairsAreUnderlinedInRed)
{
    editor->setSysEx(nullptr, 0);
    // The marks are drawn on the closed field.
    field->looseFocus();
    // The invalid pair 80 is the second of four groups. Its red mark must start within the quarter
    // of the width left of centre, reach past the centre, and sit in the lower half as an
    // underline.
    field->setText("12 80 34 5");
    f.renderAll();
    f.writePNG((testing::TempDir() + "sysex_underline.png").c_str());
    const CRect field_ = field->getViewSize();
    const CRect red = inkBox(*f.image(), isRed);
    ASSERT_FALSE(red.isEmpty());
    EXPECT_GT(red.left, field_.getCenter().x - field_.getWidth() / 4);
    EXPECT_LT(red.left, field_.getCenter().x);
    EXPECT_GT(red.right, field_.getCenter().x);
    EXPECT_GE(red.top, field_.getCenter().y);

    // A valid framed message draws no red at all.
    field->setText("F0 12 F7");
    f.renderAll();
    EXPECT_TRUE(inkBox(*f.image(), isRed).isEmpty());
}

}  // namespace
}  // namespace qxtest
