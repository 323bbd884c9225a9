// The texts of the numeric fields: note names both ways under every naming setting, the strict
// number reader and the locale-free writer, under a decimal-comma locale too.

#include "device/settings/KM_Config.h"
#include "widgets/KMNumericText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>

namespace {

using namespace KMNumericText;

// Each row lists one note's name under N = 2 to 5. The octave number is note / 12 + N - 5, so note
// 60 reads C 2 under N 2 and C 5 under N 5, and note 127 reads G 7 to G 10. Naturals keep a space
// after the letter; sharps do not.
TEST(NoteNames, EveryNoteReadsBackUnderEveryNaming)
{
    struct Row
    {
        int note;
        const char* names[4];  // N = 2, 3, 4, 5
    };
    const Row table[] = {
        {0, {"C -3", "C -2", "C -1", "C 0"}}, {1, {"C#-3", "C#-2", "C#-1", "C#0"}},
        {59, {"B 1", "B 2", "B 3", "B 4"}},   {60, {"C 2", "C 3", "C 4", "C 5"}},
        {120, {"C 7", "C 8", "C 9", "C 10"}}, {121, {"C#7", "C#8", "C#9", "C#10"}},
        {127, {"G 7", "G 8", "G 9", "G 10"}},
    };
    // For each naming setting the fixed names are checked first. Then all 128 notes must survive a
    // write and a read back, and the ASSERT ends the test at the first name that fails to parse.
    for (int naming = KM_Config::lowestNoteNaming; naming <= KM_Config::highestNoteNaming; ++naming) {
        for (const Row& row : table)
            EXPECT_EQ(noteName(row.note, naming), row.names[naming - 2])
                << "note " << row.note << " N " << naming;
        for (int note = 0; note <= 127; ++note) {
            const std::string shown = noteName(note, naming);
            const NoteNameResult read = parseNoteName(shown, naming);
            ASSERT_TRUE(read) << shown << " under N " << naming << ": " << read.why();
            EXPECT_EQ(read.note, note) << shown << " under N " << naming;
        }
    }
}

TEST(NoteNames, TypedNames)
{
    struct Case
    {
        const char* typed;
        int naming;
        int note;  // -1: rejected
        NoteNameResult::Fault fault;
        // Checked only for rejected input: the position in the text at which the fault was found.
        std::size_t offset;
    };
    // Letters are read in any case, and an absent octave means the lowest one, so Cb falls below
    // note 0. One space after the letter is allowed, and text after the octave is ignored. E#3 and
    // B#3 step into the next note, 65 and 72. Out-of-range faults point just past the octave;
    // bad-octave faults point at the offending character, such as the 0 of "C -0" or the third
    // digit of "C100".
    const Case cases[] = {
        {"c3", 3, 60, NoteNameResult::kNone, 0},        {"C#3", 3, 61, NoteNameResult::kNone, 0},
        {"Db3", 3, 61, NoteNameResult::kNone, 0},       {"DB3", 3, 61, NoteNameResult::kNone, 0},
        {"C 3", 3, 60, NoteNameResult::kNone, 0},       {"C#-2", 3, 1, NoteNameResult::kNone, 0},
        {"C-2", 3, 0, NoteNameResult::kNone, 0},        {"G8", 3, 127, NoteNameResult::kNone, 0},
        {"C", 3, 0, NoteNameResult::kNone, 0},          {"C#", 3, 1, NoteNameResult::kNone, 0},
        {"E#3", 3, 65, NoteNameResult::kNone, 0},       {"B#3", 3, 72, NoteNameResult::kNone, 0},
        {"C3xy", 3, 60, NoteNameResult::kNone, 0},      {"C4", 4, 60, NoteNameResult::kNone, 0},
        {"C#1", 4, 25, NoteNameResult::kNone, 0},       {"G10", 5, 127, NoteNameResult::kNone, 0},
        {"C-3", 2, 0, NoteNameResult::kNone, 0},        {"G7", 2, 127, NoteNameResult::kNone, 0},
        {"H3", 3, -1, NoteNameResult::kNotALetter, 0},  {"", 3, -1, NoteNameResult::kNotALetter, 0},
        {"3C", 3, -1, NoteNameResult::kNotALetter, 0},  {"G9", 3, -1, NoteNameResult::kOutOfRange, 2},
        {"C10", 3, -1, NoteNameResult::kOutOfRange, 3}, {"C-2", 4, -1, NoteNameResult::kOutOfRange, 3},
        {"C-1", 5, -1, NoteNameResult::kOutOfRange, 3}, {"Cb", 3, -1, NoteNameResult::kOutOfRange, 2},
        {"CX3", 3, -1, NoteNameResult::kBadOctave, 1},  {"C -0", 3, -1, NoteNameResult::kBadOctave, 3},
        {"C100", 3, -1, NoteNameResult::kBadOctave, 3}, {"C  3", 3, -1, NoteNameResult::kBadOctave, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const NoteNameResult read = parseNoteName(c.typed, c.naming);
        EXPECT_EQ(read.fault, c.fault) << read.why();
        // Accepted cases compare the note and rejected ones the fault offset.
        if (c.note >= 0)
            EXPECT_EQ(read.note, c.note);
        else
            EXPECT_EQ(read.offset, c.offset);
    }
}

// Sets a decimal-comma locale for the scope, or skips.
class CommaLocale : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The query result is copied into a string because later setlocale calls may overwrite the
        // text it points to; TearDown restores this name.
        previous = std::setlocale(LC_ALL, nullptr);
        if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
            GTEST_SKIP() << "the de_DE.UTF-8 locale is missing (tools/setup generates it)";
    }
    void TearDown() override { std::setlocale(LC_ALL, previous.c_str()); }
    std::string previous;
};

// Under a locale whose decimal mark is a comma, parseDecimal still takes only a point. It allows
// surrounding spaces, one sign and a point at either end. Commas, nan, inf, hex, exponents, a lone
// sign or point and any leftover text all yield nullopt.
TEST_F(CommaLocale, NumbersReadStrictlyAndWriteWithAPoint)
{
    struct Case
    {
        const char* typed;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"1.5", 1.5},
        {" -12.25 ", -12.25},
        {"+7", 7.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"0", 0.0},
        {"1,5", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"-inf", std::nullopt},
        {"0x1F", std::nullopt},
        {"1e3", std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"12abc", std::nullopt},
        {"1 2", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(parseDecimal(c.typed), c.value);
    }
    // formatFixed writes a point whatever the locale. 1.25 at one place gives 1.2, so this tie is
    // not rounded up, and -0.01 loses its minus sign.
    EXPECT_EQ(formatFixed(1.25, 1), "1.2");
    EXPECT_EQ(formatFixed(7.392, 2), "7.39");
    EXPECT_EQ(formatFixed(-0.01, 1), "0.0");
    // Even 1e300 yields only 29 characters, and NaN is written as 0.0.
    EXPECT_EQ(formatFixed(1e300, 2).size(), 29u);
    EXPECT_EQ(formatFixed(0.0 / 0.0, 1), "0.0");
}

TEST(Numbers, WholeIntegers)
{
    // The empty text and a leading run of spaces count as whole. A trailing space, a lone sign or
    // a lone space do not.
    for (const char* whole : {"", "12", "-3", "+4", "  5"})
        EXPECT_TRUE(isWholeInteger(whole)) << whole;
    for (const char* other : {"12.5", "5 ", "0x1F", "C3", "-", " "})
        EXPECT_FALSE(isWholeInteger(other)) << other;
}

}  // namespace
