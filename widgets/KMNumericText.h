#pragma once
// Reading and writing the texts of the numeric fields: typed numbers and note names are outside
// input, read here once into typed values; numbers are written the same whatever the process's
// locale (a plug-in host may use a decimal comma).
//
// Numbers. A number is an optional sign, digits, and an optional '.' with more digits, with
// blanks allowed around it; at least one digit. Exponents, hex, "inf", "nan" and a decimal comma
// are no numbers.
//
// Note names. A name is a letter A to G (either case), then '#' for a sharp or 'b' for a flat,
// then an optional blank, then the octave: an optional '-' and one or two digits. The octave
// number of middle C (note 60) is the naming setting N (2 to 5), so note = semitone + 12 ×
// (octave − N + 5). Without an octave a name means the lowest octave's note ("C" is note 0,
// "C#" note 1), as does a lone '-' after the letter. Whatever follows a whole octave is ignored.
// The result must lie in 0 to 127. Every name written by noteName() reads back as its note.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace KMNumericText {

// The finite value of a number, or nothing for text that is no number.
std::optional<double> parseDecimal(std::string_view text);

// Blanks, an optional sign and digits and nothing else, or the empty text: what a field without
// note names takes as a number even with note names allowed.
bool isWholeInteger(std::string_view text);

// `text` in capitals without the spaces around it: how typed words are matched to a field's
// special words.
std::string upperTrimmed(std::string_view text);

// `value` with `decimals` digits after the point (0 to 9), rounded; at most `maxLength`
// characters, cut from the right. Non-finite values are written as 0.
std::string formatFixed(double value, int decimals, std::size_t maxLength = 29);

struct NoteNameResult
{
    enum Fault {
        kNone,
        // The first byte is not a note letter.
        kNotALetter,
        // The byte after the letter, its accidental or blank starts no octave.
        kBadOctave,
        // A well-formed name of a note outside 0 to 127.
        kOutOfRange,
    };

    Fault fault = kNone;
    // The byte that failed its check.
    std::size_t offset = 0;
    int note = 0;

    explicit operator bool() const { return fault == kNone; }
    const char* why() const;
};

NoteNameResult parseNoteName(std::string_view text, int middleCOctave);

// The name of `note` (clamped to 0 to 127): the letter, '#' or a blank, and the octave ("C 3",
// "C#-2", "G 10").
std::string noteName(int note, int middleCOctave);

}  // namespace KMNumericText
