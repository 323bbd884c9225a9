/*
 * Checks that KM_Log writes one timestamped line per i_writeToLog call, built from up to two text
 * parts, and that i_init opens at most one data-recording file. Each fixture log writes into a
 * fresh temporary folder and takes its time from fixedClock. TZ is forced to UTC so the stamp is
 * the same on every machine. Further cases cover a deleted or unreachable log file, several
 * writing threads and the process-wide instance from Get.
 */
#include "device/settings/KM_Log.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using qxtest::readFile;
using qxtest::ScopedEnv;
using qxtest::TempFolder;

namespace {

// Passed to KM_Log as its clock, so every line carries the same stamp and the expected text can be
// written out in full.
std::time_t fixedClock()
{
    return 1797237001;  // 2026-12-14 08:30:01 UTC
}

class Log : public testing::Test
{
protected:
    // tzset makes the C library reread TZ, which the tz member has set to UTC0, so local time
    // equals UTC when the stamp is formatted.
    void SetUp() override { tzset(); }
    void TearDown() override { tzset(); }

    ScopedEnv tz{"TZ", "UTC0"};
    TempFolder dir;
    const std::string path = dir / "QXC_log.txt";
    KM_Log log{path, fixedClock};
};

TEST_F(Log, LineFormat)
{
    log.i_writeToLog("Reading firmware file: ", "/usr/share/kelmora/Quexo/firmware/QX/RED.hex");
    log.i_writeToLog("Update started");
    // A null first part gives a bare newline with no stamp. An empty first part with a null second
    // part still gets the stamp and its trailing space.
    log.i_writeToLog(nullptr, "ignored");
    log.i_writeToLog("", nullptr);
    EXPECT_EQ(readFile(path),
              "2026-12-14.08:30:01 Reading firmware file: /usr/share/kelmora/Quexo/firmware/QX/RED.hex\n"
              "2026-12-14.08:30:01 Update started\n"
              "\n"
              "2026-12-14.08:30:01 \n");
}

TEST_F(Log, ADeletedLogStartsAgain)
{
    log.i_writeToLog("first");
    // Removing the file between writes shows that the log does not keep writing into the removed
    // file: the second line starts a new file on its own.
    std::filesystem::remove(path);
    log.i_writeToLog("second");
    EXPECT_EQ(readFile(path), "2026-12-14.08:30:01 second\n");
}

TEST_F(Log, AnUnwritableLogDropsTheLine)
{
    KM_Log nowhere(dir / "missing/folder/log.txt", fixedClock);
    nowhere.i_writeToLog("lost");
    // The log creates no folders on the way to its file, so a line whose folder is missing is
    // dropped.
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST_F(Log, DataRecordingOpensOnlyTheFirstFile)
{
    EXPECT_FALSE(log.i_init(nullptr));
    EXPECT_FALSE(log.i_init((dir / std::string(300, 'd')).c_str())) << "too long: refused, not cut";
    EXPECT_TRUE(log.i_init((dir / "DATA_Log.hex").c_str()));
    EXPECT_TRUE(std::filesystem::exists(dir / "DATA_Log.hex"));
    // Once one file is open, later calls fail and create nothing, even for a valid name.
    EXPECT_FALSE(log.i_init((dir / "other.hex").c_str()));
    EXPECT_FALSE(std::filesystem::exists(dir / "other.hex"));
}

TEST_F(Log, AFailedDataRecordingStaysFailed)
{
    EXPECT_FALSE(log.i_init((dir / "missing/DATA_Log.hex").c_str()));
    // A failed first attempt counts as the one attempt: a valid path afterwards is still refused.
    EXPECT_FALSE(log.i_init((dir / "DATA_Log.hex").c_str()));
}

TEST(LogThreads, LinesOfSeveralThreadsStayWhole)
{
    ScopedEnv tz("TZ", "UTC0");
    tzset();
    TempFolder dir;
    KM_Log log(dir / "log.txt", fixedClock);
    constexpr int threads = 4;
    constexpr int lines = 300;
    // The long filler means a line split by another thread's write would show up as a line missing
    // from the expected set.
    const std::string filler(200, '.');
    std::vector<std::thread> writers;
    for (int t = 0; t < threads; ++t) {
        writers.emplace_back([&, t] {
            for (int i = 0; i < lines; ++i)
                log.i_writeToLog(("thread " + std::to_string(t) + filler).c_str(),
                                 (" line " + std::to_string(i)).c_str());
        });
    }
    for (std::thread& writer : writers)
        writer.join();

    std::multiset<std::string> expected;
    for (int t = 0; t < threads; ++t) {
        for (int i = 0; i < lines; ++i)
            expected.insert("2026-12-14.08:30:01 thread " + std::to_string(t) + filler + " line " +
                            std::to_string(i));
    }
    std::istringstream text(readFile(dir / "log.txt"));
    std::multiset<std::string> written;
    for (std::string line; std::getline(text, line);)
        written.insert(line);
    // Multisets ignore the order between threads, but each whole line must appear exactly as often
    // as it was written.
    EXPECT_TRUE(written == expected);
}

TEST(LogSingleton, WritesIntoTheMakerFolder)
{
    TempFolder home;
    ScopedEnv homeEnv("HOME", home.path().c_str());
    // Get puts its file under HOME/.Kelmora, so pointing HOME at a temporary folder keeps this
    // line out of the user's log. Only the end is checked because the singleton's stamp comes from
    // the real clock.
    KM_Log::Get()->i_writeToLog("hello", " world");
    const std::string text = readFile(home / ".Kelmora/QXC_log.txt");
    EXPECT_TRUE(text.ends_with(" hello world\n")) << text;
}

}  // namespace
