/*
 * Formats and draws the hex entry field for a SysEx message. After each change,
 * extraAfterTextChanged passes the text through formatPairs. That rewrites it as upper-case
 * two-digit groups split by single spaces, capped at kMaxBytes bytes, and moves the caret to the
 * same digit; wasCut records whether digits were dropped. drawExtra then draws red underlines
 * beneath the centred text: one for any range that drawUnderline, underlineStart and underlineEnd
 * ask for, and one under each group that badPair rejects. A left click on the closed field takes
 * focus and puts the caret after the text.
 */
#include "panels/sysex/QX_SysEx_TextEdit.h"

#include "kit/CDrawContext.h"
#include "kit/ControlTag.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

constexpr float kFontSize = 10;
constexpr CColor kUnderline{255, 0, 0, 255};
constexpr CColor kText{255, 255, 255, 255};

bool isHex(char c)
{
    // The cast matters because passing a negative char to isxdigit is undefined behaviour.
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// Whether a shown pair is wrong: not two hex digits, or a status byte where none may be.
bool badPair(std::string_view pair, bool first, bool last)
{
    // A lone trailing digit, such as "7" at the end of "F0 7", fails here and is underlined.
    if (pair.size() != 2 || !isHex(pair[0]) || !isHex(pair[1]))
        return true;
    // Two hex digits always parse to a value from 0 to 255, so stoi cannot throw here.
    const int byte = std::stoi(std::string(pair), nullptr, 16);
    if (byte < 0x80)
        return false;
    // Bytes with bit 7 set pass only as the first group F0 or the last group F7. So "F0" first
    // passes, "F7" in the middle fails, and "80" anywhere fails.
    return !(first && byte == 0xF0) && !(last && byte == 0xF7);
}

}  // namespace

QX_SysEx_TextEdit::QX_SysEx_TextEdit(const CRect& rect, IControlListener* listener, float scale)
    : KMTextEdit(rect, listener, makeTag("sxe"), scale, kFontSize)
{
    setFontName("Courier New");
    setValidChars("0123456789abcdefABCDEF");
    setPlaceholderString("Enter Hex String");
    setFontColor(kText);
    setHoriAlign(kCenterText);
}

CMouseEventResult QX_SysEx_TextEdit::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (isFieldOpen() || !buttons.isLeftButton())
        return KMTextEdit::onMouseDown(where, buttons);
    // Until the open field is drawn no caret place is known: typing goes on after the text.
    takeFocus();
    setFieldCursor(-1);
    return kMouseEventHandled;
}

std::string QX_SysEx_TextEdit::formatPairs(std::string_view text, int& caret, bool& cut)
{
    std::string out;
    int digitsBeforeCaret = 0;
    int digits = 0;
    cut = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!isHex(c))
            continue;
        // The check runs before the digit is appended. The first digit past 2 * kMaxBytes sets cut
        // and drops the rest, including any digits after the caret.
        if (digits == static_cast<int>(2 * kMaxBytes)) {
            cut = true;
            break;
        }
        // A space goes before every digit that starts a new pair, so "a1b" becomes "A1 B".
        if (digits > 0 && digits % 2 == 0)
            out += ' ';
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        ++digits;
        // Only hex digits before the caret are counted, so junk characters before the caret do not
        // shift it.
        if (static_cast<int>(i) < caret)
            ++digitsBeforeCaret;
    }
    // The spaced index of n digits is n plus one space for each pair completed before the nth
    // digit. For n=3 that is 4, just after "A1 B" in "A1 B2". For n=2 it is 2, just after "A1" and
    // before the space.
    caret = digitsBeforeCaret == 0 ? 0 : digitsBeforeCaret + (digitsBeforeCaret - 1) / 2;
    return out;
}

int QX_SysEx_TextEdit::spacedPosition(std::string_view shown, int position)
{
    // Counts non-space characters. In "A1 B2", position 2 gives index 3; a position past the last
    // digit gives the text length.
    int seen = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] == ' ')
            continue;
        if (seen == position)
            return static_cast<int>(i);
        ++seen;
    }
    return static_cast<int>(shown.size());
}

void QX_SysEx_TextEdit::extraAfterTextChanged(CTextEdit* edit, std::string& text, bool& changed, int& cursor)
{
    // An explicit cursor wins, then the open field's caret; with neither, the caret is taken to be
    // at the end.
    int caret = cursor >= 0 ? cursor : (edit ? edit->getFieldCursor() : -1);
    if (caret < 0)
        caret = static_cast<int>(text.size());
    std::string formatted = formatPairs(text, caret, wasCut);
    // wasCut has already been updated even when the text is left alone.
    if (formatted == text && !changed)
        return;
    text = std::move(formatted);
    changed = true;
    cursor = caret;
}

void QX_SysEx_TextEdit::drawExtra(CDrawContext* context)
{
    const std::string shown = getText();
    if (!context || shown.empty())
        return;
    context->saveGlobalState();
    context->setFont(CTextLabel::getFont());
    CRect area = getViewSize();
    area.inset(getTextInset().x, getTextInset().y);
    // The left edge matches the centred alignment set in the constructor.
    const CCoord left = area.getCenter().x - context->getStringWidth(shown.c_str()) / 2;
    // Under the text, but inside the field, which draws nothing beyond its edges.
    const CCoord below = area.getCenter().y + CTextLabel::getFont()->getSize() * 0.6;
    // Adding 0.5 to a floored coordinate puts a one-pixel line on a pixel centre instead of
    // blurring it across two rows.
    const CCoord y = std::floor(std::min(below, getViewSize().bottom - 1)) + 0.5;
    context->setFrameColor(kUnderline);
    context->setLineWidth(static_cast<CCoord>(effectiveScale));
    // Each x comes from the width of the text prefix, so a line spans exactly the characters from
    // index from up to index to.
    auto underline = [&](std::size_t from, std::size_t to) {
        const CCoord x0 = left + context->getStringWidth(shown.substr(0, from).c_str());
        const CCoord x1 = left + context->getStringWidth(shown.substr(0, to).c_str());
        context->drawLine(CPoint(x0, y), CPoint(x1, y));
    };
    // The range end is clipped to the text length; a start at or past the end draws nothing
    // useful, because the prefix width stops growing.
    if (drawUnderline && underlineStart >= 0 && underlineStart < underlineEnd)
        underline(static_cast<std::size_t>(underlineStart),
                  std::min(shown.size(), static_cast<std::size_t>(underlineEnd)));
    std::size_t start = 0;
    bool first = true;
    // Splits the text at spaces. Doubled spaces give empty groups, which are skipped.
    while (start < shown.size()) {
        std::size_t end = shown.find(' ', start);
        if (end == std::string::npos)
            end = shown.size();
        // A group is last when only spaces follow it.
        const bool last = shown.find_first_not_of(' ', end) == std::string::npos;
        if (end > start && badPair(std::string_view(shown).substr(start, end - start), first, last))
            underline(start, end);
        // first clears only after a real group, so leading spaces do not stop the first group from
        // being allowed F0.
        if (end > start)
            first = false;
        start = end + 1;
    }
    context->restoreGlobalState();
}
