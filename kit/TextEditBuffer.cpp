/*
 * Keeps a single-line field's text as code points and edits it at the caret. Incoming UTF-8 is
 * decoded, filtered through the accepted-character test and capped at kMaxLength, so text_ only
 * holds characters the field allows; text() encodes it back to UTF-8. Typing and deleting first
 * remove any selection through eraseSelection, and every caret move clamps caret_ and anchor_ to
 * 0..length().
 */
#include "kit/TextEditBuffer.h"

#include <algorithm>

namespace {

// Rejects C0 and C1 control characters, DEL, the UTF-16 surrogate range and anything past
// U+10FFFF, so tabs and line breaks never enter the field.
bool isAccepted(char32_t c)
{
    return c >= 0x20 && c != 0x7f && !(c >= 0x80 && c < 0xa0) && c <= 0x10ffff &&
           !(c >= 0xd800 && c < 0xe000);
}

// Decodes UTF-8 leniently. A stray continuation byte, or a lead whose following bytes are not
// continuations, is skipped one byte at a time, and an incomplete sequence at the end stops
// decoding. The code points that come out are checked later by isAccepted.
std::u32string decode(const std::string& utf8)
{
    std::u32string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int extra = 0;
        char32_t c = lead;
        if (lead >= 0xf0 && lead < 0xf8) {
            extra = 3;
            c = lead & 0x07;
        } else if (lead >= 0xe0) {
            extra = 2;
            c = lead & 0x0f;
        } else if (lead >= 0xc0) {
            extra = 1;
            c = lead & 0x1f;
        } else if (lead >= 0x80) {
            ++i;  // a stray continuation byte is dropped
            continue;
        }
        // A sequence with `extra` continuation bytes needs bytes up to index i + extra; e.g. a
        // three-byte lead at i = 4 in a 6-byte string needs index 6, which is past the end.
        if (i + static_cast<std::size_t>(extra) >= utf8.size())
            break;  // a sequence cut short at the end
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            if ((next & 0xc0) != 0x80) {
                valid = false;
                break;
            }
            c = (c << 6) | (next & 0x3f);
        }
        // An invalid sequence advances only past its lead, so the byte that broke it is read again
        // as a possible lead.
        i += valid ? static_cast<std::size_t>(extra) + 1 : 1;
        if (valid)
            out.push_back(c);
    }
    return out;
}

// Writes one code point as UTF-8; e.g. U+00E9 becomes 0xC3 0xA9.
void encode(char32_t c, std::string& out)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xc0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xe0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    } else {
        out.push_back(static_cast<char>(0xf0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    }
}

// The byte count encode() would write, without building the string.
std::size_t encodedSize(char32_t c)
{
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

}  // namespace

std::string TextEditBuffer::text() const
{
    std::string out;
    out.reserve(text_.size());
    for (char32_t c : text_)
        encode(c, out);
    return out;
}

// Characters are filtered before they are counted, so a rejected character does not use up the
// kMaxLength limit.
void TextEditBuffer::setText(const std::string& utf8)
{
    text_.clear();
    for (char32_t c : decode(utf8)) {
        if (text_.size() == kMaxLength)
            break;
        if (isAccepted(c))
            text_.push_back(c);
    }
    caret_ = anchor_ = text_.size();
}

void TextEditBuffer::setCaret(std::size_t position)
{
    caret_ = anchor_ = std::min(position, text_.size());
}

void TextEditBuffer::selectAll()
{
    anchor_ = 0;
    caret_ = text_.size();
}

// Replaces the selection with the accepted characters of utf8. The room is measured after the
// selection is erased, so a paste over a selection can use the space it frees, and characters
// beyond kMaxLength are dropped from the end. Example: "abc" with anchor 1 and caret 3,
// insert("x") erases "bc" and leaves "ax" with the caret at 2.
bool TextEditBuffer::insert(const std::string& utf8)
{
    std::u32string accepted;
    for (char32_t c : decode(utf8)) {
        if (isAccepted(c))
            accepted.push_back(c);
    }
    const bool erased = eraseSelection();
    const std::size_t room = kMaxLength - text_.size();
    if (accepted.size() > room)
        accepted.resize(room);
    // Nothing to insert: the text changed only if a selection was erased.
    if (accepted.empty())
        return erased;
    text_.insert(caret_, accepted);
    caret_ = anchor_ = caret_ + accepted.size();
    return true;
}

// Filters first so that a rejected character never erases the selection, then goes through the
// string overload for the same cap and selection handling.
bool TextEditBuffer::insert(char32_t character)
{
    if (!isAccepted(character))
        return false;
    std::string utf8;
    encode(character, utf8);
    return insert(utf8);
}

bool TextEditBuffer::backspace()
{
    if (eraseSelection())
        return true;
    if (caret_ == 0)
        return false;
    text_.erase(caret_ - 1, 1);
    caret_ = anchor_ = caret_ - 1;
    return true;
}

bool TextEditBuffer::deleteForward()
{
    if (eraseSelection())
        return true;
    if (caret_ == text_.size())
        return false;
    // The caret stays, since the character after it has moved into its place.
    text_.erase(caret_, 1);
    return true;
}

// Without extend, a selection collapses to its start instead of the caret moving one more
// character.
void TextEditBuffer::moveLeft(bool extend)
{
    if (hasSelection() && !extend) {
        setCaret(selectionStart());
        return;
    }
    placeCaret(caret_ == 0 ? 0 : caret_ - 1, extend);
}

void TextEditBuffer::moveRight(bool extend)
{
    if (hasSelection() && !extend) {
        setCaret(selectionEnd());
        return;
    }
    placeCaret(std::min(caret_ + 1, text_.size()), extend);
}

void TextEditBuffer::moveHome(bool extend)
{
    placeCaret(0, extend);
}

void TextEditBuffer::moveEnd(bool extend)
{
    placeCaret(text_.size(), extend);
}

// Sums the encoded sizes of the characters before position; e.g. in "aé" position 2 maps to byte
// 3. A position past the end counts the whole text.
std::size_t TextEditBuffer::byteOffset(std::size_t position) const
{
    std::size_t bytes = 0;
    const std::size_t end = std::min(position, text_.size());
    for (std::size_t i = 0; i < end; ++i)
        bytes += encodedSize(text_[i]);
    return bytes;
}

bool TextEditBuffer::eraseSelection()
{
    if (!hasSelection())
        return false;
    const std::size_t start = selectionStart();
    text_.erase(start, selectionEnd() - start);
    caret_ = anchor_ = start;
    return true;
}

// The clamp keeps the caret within the text; with extend the anchor stays where the selection
// began.
void TextEditBuffer::placeCaret(std::size_t position, bool extend)
{
    caret_ = std::min(position, text_.size());
    if (!extend)
        anchor_ = caret_;
}
