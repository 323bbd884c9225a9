#pragma once
// The editing state of an open text field: its text, the caret and the selection.
//
// Positions count characters (Unicode code points), not bytes; the text goes in and out as UTF-8.
// The selection runs between the anchor and the caret; it is empty when they are equal. Typing or
// pasting replaces the selection. The text never holds more than kMaxLength characters, nor line
// breaks or other control characters: this is a single-line field.

#include <cstddef>
#include <string>

class TextEditBuffer
{
public:
    static constexpr std::size_t kMaxLength = 1024;

    const std::u32string& characters() const { return text_; }
    std::string text() const;
    // Replaces the whole text; the caret goes to its end and nothing is selected.
    void setText(const std::string& utf8);

    std::size_t length() const { return text_.size(); }
    std::size_t caret() const { return caret_; }
    std::size_t anchor() const { return anchor_; }
    std::size_t selectionStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
    std::size_t selectionEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
    bool hasSelection() const { return caret_ != anchor_; }

    // Places the caret (clamped to the text) and drops the selection.
    void setCaret(std::size_t position);
    // Places the caret (clamped); with `extend` the anchor stays, so the selection runs to it.
    void placeCaret(std::size_t position, bool extend);
    void selectAll();

    // Each returns true when the text changed.
    bool insert(const std::string& utf8);
    bool insert(char32_t character);
    bool backspace();
    bool deleteForward();

    // Caret moves; with `extend` the selection grows or shrinks, without it a selection collapses
    // towards the direction of the move.
    void moveLeft(bool extend);
    void moveRight(bool extend);
    void moveHome(bool extend);
    void moveEnd(bool extend);

    // UTF-8 byte offset of a character position, for the text layout.
    std::size_t byteOffset(std::size_t position) const;

private:
    bool eraseSelection();

    std::u32string text_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;
};
