/*
 * Tests how desktop opening, folder extraction, program starting and process lookup reach the
 * operating system. The Opener fixture hands a RecordingSpawner to KMOS::setSpawner, so each KMOS
 * open call is checked by the argument list it would start, without running anything. TearDown
 * passes null to go back to the default spawner. The other tests use the real PosixSpawner, and a
 * fake process table built from folders in a temporary directory.
 */
#include "platform/os/KMOS.h"
#include "platform/os/ProcessList.h"
#include "platform/os/ProcessSpawner.h"
#include "tests/support/RecordingSpawner.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

using qxtest::RecordingSpawner;
using qxtest::TempFolder;
using qxtest::writeFile;

namespace {

class Opener : public testing::Test
{
protected:
    void SetUp() override { KMOS::setSpawner(&spawner); }
    void TearDown() override { KMOS::setSpawner(nullptr); }
    RecordingSpawner spawner;
};

// Spaces, quotes, command substitution, backticks and a semicolon: a shell that saw this path
// would split it or run parts of it.
const std::string hostilePath = "/home/a b/\"quoted\" $(touch pwned) `id`; rm -rf x/Quexo Manual.pdf";

TEST_F(Opener, PassesTheWholePathAsOneArgument)
{
    KMOS::openLocalPDF(hostilePath.c_str());
    // openFileLocation opens the containing folder, so its recorded argument, the second expected
    // call, is the path cut before its last '/'.
    KMOS::openFileLocation(hostilePath.c_str());
    KMOS::loadWebpage("https://example.org/bugs?product=QX&x=$(id)");
    // A path of over 600 characters shows that the argument is not cut to any fixed buffer length.
    const std::string longPath = "/" + std::string(600, 'p') + "/file";
    KMOS::openLocalPDF(longPath.c_str());
    using Args = std::vector<std::string>;
    ASSERT_EQ(spawner.calls.size(), 4u);
    EXPECT_EQ(spawner.calls[0], (Args{"xdg-open", hostilePath}));
    EXPECT_EQ(spawner.calls[1], (Args{"xdg-open", "/home/a b/\"quoted\" $(touch pwned) `id`; rm -rf x"}));
    EXPECT_EQ(spawner.calls[2], (Args{"xdg-open", "https://example.org/bugs?product=QX&x=$(id)"}));
    EXPECT_EQ(spawner.calls[3], (Args{"xdg-open", longPath}));
}

TEST_F(Opener, NothingToOpenStartsNothing)
{
    KMOS::openLocalPDF(nullptr);
    KMOS::openFileLocation(nullptr);
    KMOS::loadWebpage(nullptr);
    // An empty URL is treated like null, and no process is started.
    KMOS::loadWebpage("");
    EXPECT_TRUE(spawner.calls.empty());
}

// A desktop without xdg-utils: nothing opens, and the caller and the terminal learn why.
TEST(OpenerMissing, EachOpenSaysSoAndFails)
{
    qxtest::TempFolder emptyPath;
    // With PATH pointing at an empty folder, xdg-open cannot be found, so every open fails and
    // reports on stderr.
    const qxtest::ScopedEnv path("PATH", emptyPath.path().c_str());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(KMOS::openLocalPDF("/usr/share/kelmora/QuexoManual.pdf"));
    EXPECT_FALSE(KMOS::openFileLocation("/home/u/.Kelmora/QXC_log.txt"));
    EXPECT_FALSE(KMOS::loadWebpage("https://example.org/"));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(
        said.find("\"/usr/share/kelmora/QuexoManual.pdf\": the desktop opener xdg-open could not be started "
                  "(install xdg-utils)\n"),
        std::string::npos)
        << said;
    // For a folder open, the message quotes the folder rather than the file path passed in.
    EXPECT_NE(said.find("\"/home/u/.Kelmora\""), std::string::npos) << said;
    EXPECT_NE(said.find("\"https://example.org/\""), std::string::npos) << said;
}

TEST(FolderFromPath, CutsAtTheLastSeparator)
{
    EXPECT_EQ(KMOS::getFolderFromPath("/a/b/c"), "/a/b");
    // A trailing separator gives the path without it. A name with no separator comes back
    // unchanged. Backslashes count as separators as well.
    EXPECT_EQ(KMOS::getFolderFromPath("/a/b/"), "/a/b");
    EXPECT_EQ(KMOS::getFolderFromPath("c"), "c");
    EXPECT_EQ(KMOS::getFolderFromPath("a\\b\\c"), "a\\b");
    EXPECT_EQ(KMOS::getFolderFromPath(""), "");
}

TEST(PosixSpawner, StartsTheProgramWithoutAShell)
{
    TempFolder dir;
    // The file name holds shell syntax; if a shell ran the command, extra files named pwned would
    // appear beside the target.
    const std::string target = dir / "a \"b\" $(touch pwned) `touch pwned2`; touch pwned3";
    PosixSpawner spawner;
    const pid_t child = spawner.start({"touch", target});
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::vector<std::string> made;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        made.push_back(entry.path().string());
    // A single entry, the target itself, proves that the whole name reached touch as one argument.
    EXPECT_EQ(made, std::vector<std::string>{target});
}

TEST(PosixSpawner, ReportsAProgramThatCannotStart)
{
    PosixSpawner spawner;
    // spawn returns false both for a program not on PATH and for an empty argument list.
    EXPECT_FALSE(spawner.spawn({"qx-no-such-program-here"}));
    EXPECT_FALSE(spawner.spawn({}));
}

TEST(ProcessList, MatchesTheExactCommandName)
{
    TempFolder proc;
    // Makes one fake process entry: a folder named after the pid, holding a comm file unless comm
    // is null.
    const auto addProcess = [&](const std::string& pid, const char* comm) {
        std::filesystem::create_directory(proc / pid);
        if (comm != nullptr)
            writeFile(proc / (pid + "/comm"), comm);
    };
    addProcess("17", "bash\n");
    addProcess("42", "teensyd\n");
    // An entry named self is skipped even when its comm matches, and teensyd shows that the name
    // must match whole, not as a prefix.
    addProcess("self", "teensy\n");
    addProcess("99", nullptr);
    EXPECT_FALSE(isProcessRunning("teensy", proc.path().c_str()));
    addProcess("1234", "teensy\n");
    EXPECT_TRUE(isProcessRunning("teensy", proc.path().c_str()));
    EXPECT_FALSE(isProcessRunning("teens", proc.path().c_str()));
    EXPECT_FALSE(isProcessRunning("", proc.path().c_str()));
    // A process folder that does not exist gives false rather than an error.
    EXPECT_FALSE(isProcessRunning("teensy", (proc / "missing").c_str()));
}

TEST(ProcessList, FindsThisProcessInTheRealTable)
{
    std::string comm;
    // The one-argument form reads the real process table, where this test process's own command
    // name must be found.
    std::getline(std::ifstream("/proc/self/comm"), comm);
    EXPECT_TRUE(isProcessRunning(comm.c_str()));
}

}  // namespace
