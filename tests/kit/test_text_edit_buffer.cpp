/*
 * Tests of the text buffer. Lengths and the caret count characters, not UTF-8 bytes. Control
 * characters and broken sequences are dropped on the way in. Positions past the end stop at the
 * end. The length stays within kMaxLength unless a selection is being replaced.
 */
#include "kit/TextEditBuffer.h"

#include <gtest/gtest.h>

namespace {

TEST(TextEditBuffer, KeepsUtf8CharactersWhole)
{
    TextEditBuffer b;
    b.setText("gr\xc3\xbc\xc3\x9f");
    EXPECT_EQ(b.length(), 4u);
    // Character 3 starts at byte 4 because each of the last two characters takes two bytes.
    EXPECT_EQ(b.byteOffset(3), 4u);
    EXPECT_TRUE(b.backspace());
    EXPECT_EQ(b.text(), "gr\xc3\xbc");
    b.moveLeft(false);
    EXPECT_TRUE(b.insert(U'\u20ac'));
    EXPECT_EQ(b.text(), "gr\xe2\x82\xac\xc3\xbc");
    EXPECT_EQ(b.caret(), 3u);
}

TEST(TextEditBuffer, DropsControlCharactersAndBrokenSequences)
{
    TextEditBuffer b;
    b.setText("a\nb\tc\xc3");
    EXPECT_EQ(b.text(), "abc");
    EXPECT_FALSE(b.insert(U'\r'));
    EXPECT_TRUE(b.insert("x\x80y"));
    EXPECT_EQ(b.text(), "abcxy");
}

TEST(TextEditBuffer, PositionsPastTheEndStopAtIt)
{
    TextEditBuffer b;
    b.setText("abc");
    b.placeCaret(100, false);
    EXPECT_EQ(b.caret(), 3u);
    EXPECT_FALSE(b.hasSelection());
    EXPECT_EQ(b.selectionEnd(), 3u);
    b.placeCaret(1, false);
    b.placeCaret(100, true);
    EXPECT_EQ(b.selectionStart(), 1u);
    EXPECT_EQ(b.selectionEnd(), 3u);
}

TEST(TextEditBuffer, StaysWithinItsLimit)
{
    TextEditBuffer b;
    b.setText(std::string(TextEditBuffer::kMaxLength + 10, 'a'));
    EXPECT_EQ(b.length(), TextEditBuffer::kMaxLength);
    EXPECT_FALSE(b.insert("b"));
    b.selectAll();
    // With everything selected, the insert replaces the selection, so the length drops to one and
    // the limit no longer blocks it.
    EXPECT_TRUE(b.insert("b"));
    EXPECT_EQ(b.text(), "b");
}

}  // namespace
