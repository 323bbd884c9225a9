/*
 * Text helpers for the numeric fields: they parse plain decimals and whole integers, trim and
 * upper-case, format fixed-point numbers, and convert between note numbers 0..127 and names such
 * as "C#3". Both note directions place C of octave middleCOctave at note 60; with middleCOctave 3,
 * "C3" is 60. A failed note parse carries the offset where reading stopped, and why() describes
 * it.
 */
#include "widgets/KMNumericText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

namespace KMNumericText {

namespace {

constexpr int kLowestNote = 0;
constexpr int kHighestNote = 127;
constexpr int kMaxDecimals = 9;
constexpr int kSemitonesPerOctave = 12;
// The octave of middle C under naming N is N; note 0 lies five octaves below it.
constexpr int kOctavesBelowMiddleC = 5;

bool isBlank(char c)
{
    // The same six characters as the C locale's whitespace, tested without any locale.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The count of digits from `from`; 0 when `from` is at or past the end.
std::size_t digitRun(std::string_view text, std::size_t from)
{
    std::size_t end = from;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    return end - from;
}

// Semitone above C of a note letter, or -1.
int semitoneOf(char letter)
{
    switch (letter) {
    case 'C':
    case 'c':
        return 0;
    case 'D':
    case 'd':
        return 2;
    case 'E':
    case 'e':
        return 4;
    case 'F':
    case 'f':
        return 5;
    case 'G':
    case 'g':
        return 7;
    case 'A':
    case 'a':
        return 9;
    case 'B':
    case 'b':
        return 11;
    default:
        return -1;
    }
}

NoteNameResult fault(NoteNameResult::Fault why, std::size_t offset)
{
    NoteNameResult result;
    result.fault = why;
    result.offset = offset;
    return result;
}

NoteNameResult noteResult(int note, std::size_t end)
{
    if (note < kLowestNote || note > kHighestNote)
        return fault(NoteNameResult::kOutOfRange, end);
    NoteNameResult result;
    result.note = note;
    return result;
}

}  // namespace

std::optional<double> parseDecimal(std::string_view text)
{
    // A leading '+' is removed here because from_chars never accepts one. After it may come '-',
    // then digits with an optional fraction: " .5 " gives 0.5 and "5." gives 5.
    text = trimmed(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const std::size_t signLength = !text.empty() && text.front() == '-' ? 1 : 0;
    const std::size_t whole = digitRun(text, signLength);
    std::size_t end = signLength + whole;
    std::size_t fraction = 0;
    if (end < text.size() && text[end] == '.') {
        fraction = digitRun(text, end + 1);
        end += 1 + fraction;
    }
    // Anything left over, such as an exponent in "1e3", is refused, and so is "." with no digits.
    if (end != text.size() || whole + fraction == 0)
        return std::nullopt;
    double value = 0;
    const auto [stop, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // A value too large to hold is refused along with parse errors.
    if (error != std::errc() || stop != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool isWholeInteger(std::string_view text)
{
    // Empty text counts as an integer. Leading blanks and one sign are skipped, but trailing
    // blanks are not, so "12 " is false.
    if (text.empty())
        return true;
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
        text.remove_prefix(1);
    return !text.empty() && digitRun(text, 0) == text.size();
}

std::string upperTrimmed(std::string_view text)
{
    std::string upper;
    for (const char c : text)
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Only spaces are trimmed here, not tabs.
    const auto first = upper.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return upper.substr(first, upper.find_last_not_of(' ') - first + 1);
}

std::string formatFixed(double value, int decimals, std::size_t maxLength)
{
    // NaN and infinities are printed as 0.
    if (!std::isfinite(value))
        value = 0;
    // Enough for every finite double in fixed notation with the most decimals.
    std::array<char, 320 + kMaxDecimals> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::fixed, std::clamp(decimals, 0, kMaxDecimals));
    // A conversion error gives "0".
    if (error != std::errc())
        return "0";
    std::string text(buffer.data(), end);
    // Rounding may leave "-0": the field shows 0.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    // Longer text is cut from the end, which can drop digits.
    text.resize(std::min(text.size(), maxLength));
    return text;
}

const char* NoteNameResult::why() const
{
    switch (fault) {
    case kNone:
        return "a note name";
    case kNotALetter:
        return "no note letter A to G";
    case kBadOctave:
        return "no octave where one must stand";
    case kOutOfRange:
        return "a note outside 0 to 127";
    }
    // "?" for a value outside the enumeration.
    return "?";
}

NoteNameResult parseNoteName(std::string_view text, int middleCOctave)
{
    std::size_t at = 0;
    while (at < text.size() && isBlank(text[at]))
        ++at;
    const int semitone = at < text.size() ? semitoneOf(text[at]) : -1;
    if (semitone < 0)
        return fault(NoteNameResult::kNotALetter, at);
    ++at;
    int note = semitone;
    // A '#' raises the note a semitone and a 'b' or 'B' lowers it, so "Bb" is A#.
    if (at < text.size() && text[at] == '#') {
        ++note;
        ++at;
    } else if (at < text.size() && (text[at] == 'b' || text[at] == 'B')) {
        --note;
        ++at;
    }
    if (at < text.size() && text[at] == ' ')
        ++at;
    // Without an octave the note is the semitone alone, so "A" gives 9 and "Cb" gives −1, which is
    // out of range.
    if (trimmed(text.substr(at)).empty())
        return noteResult(note, at);
    const bool negative = text[at] == '-';
    const std::size_t digitsAt = negative ? at + 1 : at;
    const std::size_t digits = digitRun(text, digitsAt);
    // A lone '-' is read as no octave: "C-" gives 0.
    if (negative && trimmed(text.substr(digitsAt)).empty())
        return noteResult(note, digitsAt);
    // An octave has one or two digits; with three or more, the offset points past the second
    // digit.
    if (digits == 0 || digits > 2)
        return fault(NoteNameResult::kBadOctave, digitsAt + std::min<std::size_t>(digits, 2));
    int octave = 0;
    std::from_chars(text.data() + digitsAt, text.data() + digitsAt + digits, octave);
    // "-0" is refused.
    if (negative && octave == 0)
        return fault(NoteNameResult::kBadOctave, digitsAt);
    if (negative)
        octave = -octave;
    // Example with middleCOctave 3: "C#4" gives 1 + 12 × (4 − 3 + 5) = 73, and "A-2" gives 9 + 12
    // × 0 = 9.
    note += kSemitonesPerOctave * (octave - middleCOctave + kOctavesBelowMiddleC);
    return noteResult(note, digitsAt + digits);
}

std::string noteName(int note, int middleCOctave)
{
    static constexpr std::array<const char*, kSemitonesPerOctave> names = {
        "C ", "C#", "D ", "D#", "E ", "F ", "F#", "G ", "G#", "A ", "A#", "B "};
    note = std::clamp(note, kLowestNote, kHighestNote);
    // Example with middleCOctave 3: note 0 lies in octave −2, so it is named "C -2", which
    // parseNoteName() reads back as 0.
    const int octave = note / kSemitonesPerOctave + middleCOctave - kOctavesBelowMiddleC;
    std::array<char, 8> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), octave).ptr;
    // Every name has two characters, so "C 3" and "C#3" are the same length, and the space is the
    // one parseNoteName() skips.
    return names[static_cast<std::size_t>(note % kSemitonesPerOctave)] + std::string(digits.data(), end);
}

}  // namespace KMNumericText
