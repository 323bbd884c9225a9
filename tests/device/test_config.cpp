/*
 * Tests the settings text file: lines of key;value read into the shared qxuf state and KM_Config's
 * note naming, and written back in a fixed order. readText and writtenText run readConfigFrom and
 * writeConfigTo over in-memory FILE streams, so the parser's rules are checked without disk;
 * ConfigFile then checks the real file under a temporary HOME. Each parameterised read starts from
 * presetFields, so a line that should be ignored leaves a value that differs from the reset
 * defaults. It then resets the shared state for the tests that follow.
 */
#include "device/model/SharedState.h"
#include "device/settings/KM_Config.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <clocale>
#include <cstdio>
#include <functional>
#include <string>

using qxtest::readFile;
using qxtest::ScopedEnv;
using qxtest::TempFolder;
using qxtest::writeFile;

namespace {

// Values unlike every initial one, so a line that changes nothing shows.
void presetFields()
{
    resetSharedState();
    qxuf.lastx = 640;
    qxuf.lasty = 406;
    qxuf.lastXPos = 11;
    qxuf.lastYPos = 22;
    qxuf.topMost = true;
    qxuf.follow = false;
    qxuf.useNoteNumbers = true;
    qxuf.autoSave = false;
    qxuf.showToolTips = false;
    qxuf.filterMIDI = false;
    qxuf.curDevice = 1;
    qxuf.curJack = 1;
    qxuf.sortBy = 0;
    // 4 lies inside the range the reader keeps, 2 to 5 in the cases below, so an out-of-range line
    // visibly leaves 4.
    KM_Config::get()->setNoteNaming(4);
}

void readText(const std::string& text)
{
    // Passing text.size() instead of stopping at a NUL keeps embedded NUL bytes, which the binary
    // case needs.
    std::FILE* file = fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
    // An ASSERT in a void helper returns only from readText, so the calling test continues to its
    // own checks.
    ASSERT_NE(file, nullptr);
    readConfigFrom(file);
    std::fclose(file);
}

std::string writtenText()
{
    char* buffer = nullptr;
    size_t size = 0;
    // open_memstream grows buffer as writeConfigTo writes. buffer and size are final only after
    // fclose, and the caller must free buffer.
    std::FILE* file = open_memstream(&buffer, &size);
    writeConfigTo(file);
    std::fclose(file);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

// One case: a label, the file text, a getter for the field the text should affect, and the value
// expected after reading it over presetFields.
struct ReadCase
{
    const char* what;
    std::string text;
    std::function<int()> field;
    int expected;
};

// Lets gtest name a case by its label, not by its bytes.
std::ostream& operator<<(std::ostream& out, const ReadCase& c)
{
    return out << c.what;
}

class ReadConfig : public testing::TestWithParam<ReadCase>
{};

TEST_P(ReadConfig, StoresByTheRuleOfItsKey)
{
    presetFields();
    readText(GetParam().text);
    // The text is printed on failure so the failing input shows.
    EXPECT_EQ(GetParam().field(), GetParam().expected) << GetParam().text;
    resetSharedState();
}

// Each getter reads its field when the check runs. Atomic fields go through load(), and bools
// become 0 or 1.
const auto lastx = [] { return qxuf.lastx; };
const auto lastXPos = [] { return qxuf.lastXPos; };
const auto curDevice = [] { return qxuf.curDevice.load(); };
const auto curJack = [] { return qxuf.curJack.load(); };
const auto sortBy = [] { return qxuf.sortBy; };
const auto autoSave = [] { return int(qxuf.autoSave); };
const auto follow = [] { return int(qxuf.follow); };
const auto topMost = [] { return int(qxuf.topMost); };
const auto noteNaming = [] { return KM_Config::get()->getNoteNaming(); };

// Numbers are truncated toward zero and saturate at INT_MIN and INT_MAX, while nan, text or an
// empty value leaves the preset 640. curJack is clamped to 0..3, curDevice to at least 0 and
// sortBy to at most 1. noteNaming outside 2..5 is ignored, and 5.9 gives 5. autoSave is true only
// above 0.5. Keys are case-sensitive, a later duplicate wins, and a line of 63 or more characters
// is skipped whole without losing the next line.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadConfig,
    testing::Values(
        ReadCase{"truncation", "lastx;499.9\n", lastx, 499},
        ReadCase{"toward zero", "lastXPos;-20.7\n", lastXPos, -20},
        ReadCase{"too large", "lastx;1e20\n", lastx, INT_MAX},
        ReadCase{"too small", "lastXPos;-1e20\n", lastXPos, INT_MIN},
        ReadCase{"infinite", "lastx;inf\n", lastx, INT_MAX},
        ReadCase{"not a number", "lastx;nan\n", lastx, 640},
        ReadCase{"no number", "lastx;wide\n", lastx, 640}, ReadCase{"empty value", "lastx;\n", lastx, 640},
        ReadCase{"autoSave at one half", "autoSave;0.5\n", autoSave, 0},
        ReadCase{"autoSave above one half", "autoSave;0.51\n", autoSave, 1},
        ReadCase{"follow small", "follow;0.1\n", follow, 1},
        ReadCase{"topMost zero", "topMost;0.000000\n", topMost, 0},
        ReadCase{"noteNaming above", "noteNaming;6\n", noteNaming, 4},
        ReadCase{"noteNaming below", "noteNaming;1\n", noteNaming, 4},
        ReadCase{"noteNaming 5.9", "noteNaming;5.9\n", noteNaming, 5},
        ReadCase{"noteNaming 2", "noteNaming;2\n", noteNaming, 2},
        ReadCase{"blank separator", "curJack 2\n", curJack, 2},
        ReadCase{"leading separators", " ;;curJack;2;3\n", curJack, 2},
        ReadCase{"missing value", "sortBy\n", sortBy, 0}, ReadCase{"case", "SortBy;1\n", sortBy, 0},
        ReadCase{"unknown key", "sortByName;1\n", sortBy, 0},
        ReadCase{"curJack above 3", "curJack;9\n", curJack, 3},
        ReadCase{"curJack negative", "curJack;-1\n", curJack, 0},
        ReadCase{"curDevice negative", "curDevice;-3\n", curDevice, 0},
        ReadCase{"sortBy above 1", "sortBy;7\n", sortBy, 1},
        ReadCase{"duplicates", "curDevice;2\ncurDevice;3\n", curDevice, 3},
        ReadCase{"last line without line feed", "sortBy;0\nsortBy;1", sortBy, 1},
        ReadCase{"carriage return", "lastx;500\r\n", lastx, 500},
        ReadCase{"62 characters", "curJack;2;" + std::string(52, 'x') + "\n", curJack, 2},
        ReadCase{"63 characters", "curJack;2;" + std::string(53, 'x') + "\n", curJack, 1},
        ReadCase{"above a long line", "curJack;3\n" + std::string(70, 'x') + "\nsortBy;1\n", curJack, 3},
        ReadCase{"below a long line", "curJack;3\n" + std::string(70, 'x') + "\nsortBy;1\n", sortBy, 1},
        ReadCase{"a long line's tail", std::string(60, 'x') + "curJack;2\n", curJack, 1},
        ReadCase{"binary", std::string("cur\0Jack;2\n\xff;\n", 14), curJack, 1}));

// Pins the written format, one key;value line per field in this fixed order. The positions,
// topMost, follow and useNoteNumbers are written as six-decimal numbers, and autoSave onward as
// integers. Fields not set here show their reset defaults.
TEST(WriteConfig, GoldenFile)
{
    resetSharedState();
    KM_Config::get()->setNoteNaming(3);
    qxuf.lastx = 500;
    qxuf.lasty = 322;
    EXPECT_EQ(writtenText(),
              "lastx;500.000000\n"
              "lasty;322.000000\n"
              "lastXPos;0.000000\n"
              "lastYPos;0.000000\n"
              "topMost;0.000000\n"
              "follow;1.000000\n"
              "useNoteNumbers;0.000000\n"
              "autoSave;1\n"
              "showToolTips;1\n"
              "filterMIDI;1\n"
              "curDevice;0\n"
              "curJack;0\n"
              "sortBy;0\n"
              "noteNaming;3\n");
}

TEST(WriteConfig, ReadsBackWhatItWrote)
{
    presetFields();
    qxuf.lastXPos = -1920;
    qxuf.curJack = 3;
    const std::string text = writtenText();
    resetSharedState();
    // presetFields set noteNaming to 4 before the write, and 3 is set before the read, so a final
    // 4 proves the line was read.
    KM_Config::get()->setNoteNaming(3);
    readText(text);
    // Writing again gives identical text, so every written field, the negative -1920 included,
    // reads back to the same value.
    EXPECT_EQ(writtenText(), text);
    EXPECT_EQ(qxuf.lastXPos, -1920);
    EXPECT_EQ(KM_Config::get()->getNoteNaming(), 4);
}

TEST(WriteConfig, FloatText)
{
    char text[64];
    float2String(500.0f, text, sizeof text);
    EXPECT_STREQ(text, "500.000000");
    float2String(-0.25f, text, sizeof text);
    EXPECT_STREQ(text, "-0.250000");
    float2String(3.4e38f, text, sizeof text);
    // 3.4e38 in fixed notation is 39 integer digits, a point and six decimals, 46 characters in
    // all, so the 64-byte buffer is not cut.
    EXPECT_EQ(std::string(text).size(), 46u);
    char small[5];
    float2String(500.0f, small, sizeof small);
    // A 5-byte buffer keeps four characters and its terminator.
    EXPECT_STREQ(small, "500.");
    // A null buffer with a non-zero size must return without crashing.
    float2String(1.0f, nullptr, 8);
}

TEST(ConfigLocale, CommaDecimalLocaleReadsAndWritesTheSameNumbers)
{
    // The current locale name is copied before switching, so it can be restored at the end.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "the de_DE.UTF-8 locale is missing (tools/setup generates it)";
    char check[16];
    // Checks that the switch took effect by formatting 0.5 with the C library.
    std::snprintf(check, sizeof check, "%.1f", 0.5);
    EXPECT_STREQ(check, "0,5") << "the locale writes a decimal comma";

    presetFields();
    // Under a decimal-comma locale the reader still parses '.' decimals: 0.51 sets autoSave, 0.1
    // sets follow, and 499.9 truncates to 499.
    readText("autoSave;0.51\nfollow;0.1\nlastx;499.9\n");
    EXPECT_TRUE(qxuf.autoSave);
    EXPECT_TRUE(qxuf.follow);
    EXPECT_EQ(qxuf.lastx, 499);
    qxuf.lastx = 500;
    const std::string text = writtenText();
    // Restored right after writing, so the remaining checks and later tests run in the previous
    // locale.
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(text.substr(0, text.find('\n')), "lastx;500.000000");
    resetSharedState();
}

TEST(ConfigFile, LivesInThePrivateMakerFolder)
{
    // HOME points into a temporary folder for the rest of the test, so readConfig and
    // writeToConfig work there.
    TempFolder home;
    ScopedEnv homeEnv("HOME", home.path().c_str());
    presetFields();
    // With no file, readConfig leaves every field alone, yet it creates the settings folder with
    // mode 0700.
    readConfig();
    EXPECT_EQ(qxuf.lastx, 640) << "a missing file changes nothing";
    struct stat status
    {};
    ASSERT_EQ(stat((home / ".Kelmora").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);

    // Reading the written file after a reset brings back lastx 640 and follow false, preset values
    // that differ from the reset ones.
    writeToConfig();
    const std::string text = readFile(home / ".Kelmora/QX_Config.cfg");
    EXPECT_EQ(text.substr(0, text.find('\n')), "lastx;640.000000");
    resetSharedState();
    readConfig();
    EXPECT_EQ(qxuf.lastx, 640);
    EXPECT_FALSE(qxuf.follow);
    resetSharedState();
}

}  // namespace
