/*
 * Checks KM_Paths, which derives the user's folders from HOME and QX_SUPPORT_DIR. It makes the
 * maker folder and the application folders with mode 0700 when first asked, and copies the log to
 * the desktop after finding a crash marker. Each fixture points HOME at a temporary folder and
 * clears XDG_CONFIG_HOME, so the paths are predictable. Values and marker-file flags are worked
 * out on first use and kept by the instance, and Get returns one instance shared by all threads.
 */
#include "device/settings/KM_Paths.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

using qxtest::readFile;
using qxtest::ScopedEnv;
using qxtest::TempFolder;
using qxtest::writeFile;

namespace {

class Paths : public testing::Test
{
protected:
    // Calls any of KM_Paths' buffer-and-size getters through a member-function pointer, with a
    // buffer large enough for every path here.
    std::string get(void (KM_Paths::*getter)(char*, int))
    {
        char buffer[1024];
        (paths.*getter)(buffer, sizeof buffer);
        return buffer;
    }
    std::string config(KM_App_Identifiers id)
    {
        char buffer[1024];
        paths.i_getConfigPath(buffer, sizeof buffer, id);
        return buffer;
    }
    std::string settings(KM_App_Identifiers id)
    {
        char buffer[1024];
        paths.i_getApplicationSettingsPath(buffer, sizeof buffer, id);
        return buffer;
    }
    static unsigned mode(const std::string& path)
    {
        struct stat status
        {};
        // Keeps only the permission bits; a missing path gives 0.
        return stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
    }

    TempFolder home;
    ScopedEnv homeEnv{"HOME", home.path().c_str()};
    ScopedEnv configEnv{"XDG_CONFIG_HOME", nullptr};
    // Read back unchanged as the public settings path.
    ScopedEnv supportEnv{"QX_SUPPORT_DIR", "/opt/kelmora-test"};
    const std::string maker = home / ".Kelmora";
    KM_Paths paths;
};

TEST_F(Paths, FoldersFollowTheHomeFolder)
{
    EXPECT_EQ(get(&KM_Paths::i_getUserPath), home.path());
    EXPECT_EQ(mode(maker), 0u) << "made only when asked for";
    EXPECT_EQ(get(&KM_Paths::i_getKelmoraPath), maker);
    EXPECT_EQ(mode(maker), 0700u);
    EXPECT_EQ(get(&KM_Paths::i_getInstallPath), maker);
    EXPECT_EQ(get(&KM_Paths::i_getDesktopPath), home / "Desktop");
    EXPECT_EQ(get(&KM_Paths::i_getKelmoraPublicSettingsPath), "/opt/kelmora-test");
    EXPECT_EQ(config(KM_APP_QUEXO_EDITOR), maker + "/QX_Config.cfg");
    EXPECT_EQ(settings(KM_APP_QUEXO_EDITOR), maker);
}

TEST_F(Paths, ApplicationFoldersAreMadePrivate)
{
    EXPECT_EQ(config(KM_APP_QUEXO), maker + "/QUEXO/QUEXO.cfg");
    EXPECT_EQ(mode(maker + "/QUEXO"), 0700u);
    EXPECT_EQ(config(KM_APP_BORVANE), maker + "/BORVANE/BORVANE.cfg");
    EXPECT_EQ(config(KM_APP_TAMBLOR), maker + "/Tamblor/Tamblor.cfg");
    EXPECT_EQ(config(KM_APP_MENDREL), maker + "/Mendrel/Mendrel.cfg");
    // An identifier with no application name gets only the maker folder and a slash.
    EXPECT_EQ(config(static_cast<KM_App_Identifiers>(9)), maker + "/");
}

// A cut path would name another file, so a buffer too small gets an empty path.
TEST_F(Paths, ValuesAreComputedOnceAndNeverCutToTheCallersBuffer)
{
    char small[8] = "unset";
    // A null buffer receives nothing, yet the call still creates the folder.
    paths.i_getKelmoraPath(nullptr, 1024);
    EXPECT_EQ(mode(maker), 0700u);
    // The folder path is longer than 8 bytes, so the whole value is refused and the buffer is set
    // to empty.
    paths.i_getKelmoraPath(small, sizeof small);
    EXPECT_EQ(std::string(small), "");
    std::strcpy(small, "unset");
    // With size 0 the buffer is left untouched.
    paths.i_getConfigPath(small, 0, KM_APP_QUEXO_EDITOR);
    EXPECT_EQ(std::string(small), "unset");
    char fits[1024] = {};
    // Room for the folder path alone is too little for the config file inside it, so this also
    // comes back empty.
    paths.i_getConfigPath(fits, maker.size() + 1, KM_APP_QUEXO_EDITOR);
    EXPECT_EQ(std::string(fits), "");

    // The value was kept from the first call, so moving HOME afterwards does not change it.
    ScopedEnv moved("HOME", "/elsewhere");
    EXPECT_EQ(get(&KM_Paths::i_getKelmoraPath), maker);
}

TEST_F(Paths, MarkerFilesAreLookedForOncePerProcess)
{
    EXPECT_FALSE(paths.isAdmin());
    writeFile(maker + "/admin.qxc", "");
    writeFile(maker + "/experimental.qxc", "");
    // isAdmin stays false because its answer was kept from the first query. showExperimental is
    // first asked after the file exists and sees it, so each flag is looked up separately on its
    // own first query.
    EXPECT_FALSE(paths.isAdmin());
    EXPECT_TRUE(paths.showExperimental());
    EXPECT_FALSE(paths.autoUpdateFirmware());

    // A new instance, as at the next start of the program, looks again and finds both files.
    KM_Paths nextStart;
    EXPECT_TRUE(nextStart.isAdmin());
    EXPECT_TRUE(nextStart.i_findFileFlag("experimental.qxc"));
}

TEST_F(Paths, CrashCheckCopiesTheLogOnce)
{
    get(&KM_Paths::i_getKelmoraPath);
    std::filesystem::create_directory(home / "Desktop");
    writeFile(maker + "/QXC_log.txt", "2026-12-14.08:30:01 Programming block 3\n");
    writeFile(home / "Desktop/QXC_log.txt", "an older copy");
    // Without a crash marker the desktop copy is not replaced.
    EXPECT_EQ(paths.i_checkForCrash(), KM_Paths::Crash::None);
    EXPECT_EQ(readFile(home / "Desktop/QXC_log.txt"), "an older copy");

    writeFile(maker + "/QXC_crash.tmp", "");
    // The marker makes i_checkForCrash copy the log over the desktop copy and remove the marker,
    // so the next check finds nothing.
    EXPECT_EQ(paths.i_checkForCrash(), KM_Paths::Crash::LogCopied);
    EXPECT_EQ(readFile(home / "Desktop/QXC_log.txt"), "2026-12-14.08:30:01 Programming block 3\n");
    EXPECT_FALSE(std::filesystem::exists(maker + "/QXC_crash.tmp"));
    EXPECT_EQ(paths.i_checkForCrash(), KM_Paths::Crash::None);
}

TEST_F(Paths, CrashWithoutALogKeepsTheDesktopCopy)
{
    get(&KM_Paths::i_getKelmoraPath);
    std::filesystem::create_directory(home / "Desktop");
    writeFile(home / "Desktop/QXC_log.txt", "the copy from last time");
    writeFile(maker + "/QXC_crash.tmp", "");
    // A marker without a log is reported as NoLog and is still removed, while the desktop copy
    // stays as it was.
    EXPECT_EQ(paths.i_checkForCrash(), KM_Paths::Crash::NoLog);
    EXPECT_EQ(readFile(home / "Desktop/QXC_log.txt"), "the copy from last time");
    EXPECT_EQ(paths.i_checkForCrash(), KM_Paths::Crash::None);
}

// Threads that ask for the process's paths at once share one instance, and its values stay
// those of the first use: a later change of home does not move the folders.
TEST(PathsSingleton, ThreadsShareOneInstanceWithItsFirstValues)
{
    std::vector<KM_Paths*> seen(8);
    std::vector<std::string> folders(seen.size());
    {
        // The jthreads join when this block ends, so seen and folders are complete before they are
        // compared.
        std::vector<std::jthread> threads;
        for (std::size_t i = 0; i < seen.size(); ++i)
            threads.emplace_back([&seen, &folders, i] {
                seen[i] = KM_Paths::Get();
                char folder[kPathCapacity];
                seen[i]->i_getKelmoraPath(folder, sizeof folder);
                folders[i] = folder;
            });
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), seen.front()), static_cast<long>(seen.size()));
    EXPECT_EQ(std::count(folders.begin(), folders.end(), folders.front()), static_cast<long>(folders.size()));

    TempFolder elsewhere;
    ScopedEnv homeEnv("HOME", elsewhere.path().c_str());
    char folder[kPathCapacity];
    // Still the folder under the first home, because the shared instance kept its first values.
    KM_Paths::Get()->i_getKelmoraPath(folder, sizeof folder);
    EXPECT_EQ(folder, folders.front());
}

}  // namespace
