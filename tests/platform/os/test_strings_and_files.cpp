/*
 * Tests the KMS and KMAH string and file helpers: bounded appending, timestamp formatting, file
 * existence, copying, whole-file replacement and modification times. Each file test works in a
 * fresh TempFolder and writes and reads contents through the qxtest helpers. The replacement and
 * copy tests also check that no side file is left behind. This includes the file named by
 * replacementFile and a copy's .tmp file, even when a write fails under a lowered file size limit.
 */
#include "platform/os/KMAH.h"
#include "platform/os/KMS.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <utime.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <string>

using qxtest::readFile;
using qxtest::ScopedEnv;
using qxtest::TempFolder;
using qxtest::writeFile;

namespace {

// One safeCat case: the buffer's starting text, the text appended, the size given as the buffer's
// length, and the text expected afterwards.
struct CatCase
{
    const char* start;
    const char* src;
    int size;
    const char* expected;
};

// Lets gtest print a failing case by its values.
std::ostream& operator<<(std::ostream& out, const CatCase& c)
{
    return out << '"' << c.start << "\" + \"" << c.src << "\" in " << c.size;
}

class SafeCat : public testing::TestWithParam<CatCase>
{};

TEST_P(SafeCat, AppendsWithinTheBuffer)
{
    const CatCase& c = GetParam();
    char buffer[32];
    // Filling with 'x' first lets the check below find any byte written beyond what safeCat may
    // use.
    std::memset(buffer, 'x', sizeof buffer);
    std::strcpy(buffer, c.start);
    KMS::safeCat(buffer, c.src, c.size);
    EXPECT_STREQ(buffer, c.expected);
    // Nothing past the buffer of size bytes is touched.
    const size_t untouched = std::max(static_cast<size_t>(std::max(c.size, 0)), std::strlen(c.start) + 1);
    for (size_t i = untouched; i < sizeof buffer; ++i)
        EXPECT_EQ(buffer[i], 'x') << i;
}

// With size 16, at most 15 characters fit before the terminator, so "0123456789" plus "abcdefgh"
// stops at "abcde". A 16-character start has no terminator within 16 bytes and is left as it is.
// Sizes of 0 or less change nothing.
INSTANTIATE_TEST_SUITE_P(Cases, SafeCat,
                         testing::Values(CatCase{"0123456789", "abcdefgh", 16, "0123456789abcde"},
                                         CatCase{"0123456789abcde", "f", 16, "0123456789abcde"},
                                         CatCase{"0123456789abcdef", "g", 16, "0123456789abcdef"},
                                         CatCase{"ab", "cd", 5, "abcd"}, CatCase{"", "abc", 1, ""},
                                         CatCase{"ab", "cd", 0, "ab"}, CatCase{"ab", "cd", -4, "ab"},
                                         CatCase{"", "", 8, ""}));

TEST(SafeCatNull, NullPointersChangeNothing)
{
    char buffer[8] = "ab";
    KMS::safeCat(buffer, nullptr, 8);
    EXPECT_STREQ(buffer, "ab");
    // A null destination must simply return.
    KMS::safeCat(nullptr, "cd", 8);
}

TEST(SafeCatNull, UnterminatedBufferIsLeftAlone)
{
    char buffer[4] = {'a', 'b', 'c', 'd'};
    // With no terminator inside the 4 bytes there is no end to append at, so nothing is written.
    KMS::safeCat(buffer, "e", 4);
    EXPECT_EQ(std::string(buffer, 4), "abcd");
}

TEST(TimeStamp, FormatsLocalTimeAndCutsToTheBuffer)
{
    // TZ is fixed to UTC so the formatted local time is the same on every machine; tzset makes the
    // change take effect.
    ScopedEnv tz("TZ", "UTC0");
    tzset();
    char stamp[80];
    KMAH::formatTimeStamp(1797237001, stamp, sizeof stamp);
    EXPECT_STREQ(stamp, "2026-12-14.08:30:01");
    char small[5];
    // A 5-byte buffer holds four characters and the terminator, so only the year remains.
    KMAH::formatTimeStamp(1797237001, small, sizeof small);
    EXPECT_STREQ(small, "2026");
    // A null buffer must be ignored. The stamp of the current time is then checked only for its
    // fixed length of 19.
    KMAH::getTimeStamp(nullptr, 80);
    KMAH::getTimeStamp(stamp, sizeof stamp);
    EXPECT_EQ(std::strlen(stamp), 19u);
}

TEST(Files, ExistsOnlyWhenReadable)
{
    TempFolder dir;
    EXPECT_FALSE(KMAH::fileExists((dir / "missing").c_str()));
    EXPECT_FALSE(KMAH::fileExists(nullptr));
    writeFile(dir / "there", "x");
    EXPECT_TRUE(KMAH::fileExists((dir / "there").c_str()));
}

TEST(Files, CopyReplacesTheDestinationByteForByte)
{
    TempFolder dir;
    // An embedded NUL and a 0xff byte show the copy is binary. The longer old destination shows it
    // is truncated rather than overwritten in place.
    const std::string content("log\0line\n\xff", 10);
    writeFile(dir / "src", content);
    writeFile(dir / "dst", "an older and longer copy of the log");
    EXPECT_TRUE(KMAH::copyFile((dir / "src").c_str(), (dir / "dst").c_str()));
    EXPECT_EQ(readFile(dir / "dst"), content);
}

TEST(Files, CopyWithoutSourceLeavesTheDestinationAlone)
{
    TempFolder dir;
    writeFile(dir / "dst", "the earlier copy");
    EXPECT_FALSE(KMAH::copyFile((dir / "missing").c_str(), (dir / "dst").c_str()));
    EXPECT_EQ(readFile(dir / "dst"), "the earlier copy");
    // A folder is no file to copy either.
    EXPECT_FALSE(KMAH::copyFile(dir.path().c_str(), (dir / "dst").c_str()));
    EXPECT_EQ(readFile(dir / "dst"), "the earlier copy");
    EXPECT_FALSE(KMAH::copyFile((dir / "dst").c_str(), (dir / "no/such/folder").c_str()));
}

TEST(Files, ReplaceWritesTheWholeFileAndLeavesNothingBeside)
{
    TempFolder dir;
    writeFile(dir / "settings", "an older and longer text than the new one");
    const std::string content("new\0text", 8);
    EXPECT_TRUE(KMAH::replaceFile((dir / "settings").c_str(), content.data(), content.size()));
    EXPECT_EQ(readFile(dir / "settings"), content);
    // replacementFile names the side file a replacement writes first, and it must be gone after a
    // success.
    EXPECT_FALSE(KMAH::fileExists(KMAH::replacementFile(dir / "settings").c_str()));
    // Null data with size zero creates an empty file.
    EXPECT_TRUE(KMAH::replaceFile((dir / "empty").c_str(), nullptr, 0));
    EXPECT_EQ(readFile(dir / "empty"), "");
    EXPECT_FALSE(KMAH::replaceFile((dir / "no/such/folder").c_str(), "x", 1));
}

// A full disk, played by a file size limit: the write fails only when the data reach the disk.
TEST(Files, AWriteThatFailsLeavesTheOldFileWhole)
{
    TempFolder dir;
    const std::string older = "the settings that were there";
    writeFile(dir / "settings", older);
    writeFile(dir / "log", std::string(4096, 'x'));
    writeFile(dir / "copy", older);

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // With SIGXFSZ ignored, going past the limit makes the write fail instead of ending the
    // process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // 64 bytes is more than the old contents but less than the 1024-byte text and the 4096-byte
    // log, so both writes fail partway.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string longer(1024, 'y');
    const bool replaced = KMAH::replaceFile((dir / "settings").c_str(), longer.data(), longer.size());
    const bool copied = KMAH::copyFile((dir / "log").c_str(), (dir / "copy").c_str());
    // The limit and the signal handler are restored before any expectation runs.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(replaced);
    EXPECT_FALSE(copied);
    EXPECT_EQ(readFile(dir / "settings"), older);
    EXPECT_EQ(readFile(dir / "copy"), older);
    EXPECT_FALSE(KMAH::fileExists(KMAH::replacementFile(dir / "settings").c_str()));
    // Neither the replacement's side file nor a copy.tmp beside the destination may outlast the
    // failure.
    EXPECT_FALSE(KMAH::fileExists((dir / "copy.tmp").c_str()));
}

TEST(Files, ModificationTime)
{
    TempFolder dir;
    writeFile(dir / "f", "x");
    // utimbuf holds the access time first and the modification time second; only the second must
    // come back.
    const utimbuf times{1600000000, 1700000000};
    ASSERT_EQ(utime((dir / "f").c_str(), &times), 0);
    EXPECT_EQ(getFileModTime((dir / "f").c_str()), 1700000000);
    // A missing file and a null path both give 0.
    EXPECT_EQ(getFileModTime((dir / "missing").c_str()), 0);
    EXPECT_EQ(getFileModTime(nullptr), 0);
}

}  // namespace
