/*
 * Tests how the home, desktop and support folders are found from the environment and the user's
 * files. ScopedEnv sets or unsets one variable for a scope, so each case sees only the HOME,
 * XDG_CONFIG_HOME or QX_SUPPORT_DIR it names. The desktop cases write a user-dirs.dirs file into a
 * temporary home and compare desktopFolder with the folder expected.
 */
#include "platform/os/SystemFolders.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <string>

using qxtest::ScopedEnv;
using qxtest::TempFolder;
using qxtest::writeFile;

namespace {

TEST(HomeFolder, FromTheEnvironmentElseThePasswordEntry)
{
    {
        ScopedEnv home("HOME", "/tmp/someone");
        EXPECT_EQ(homeFolder(), "/tmp/someone");
    }
    const passwd* entry = getpwuid(getuid());
    ASSERT_NE(entry, nullptr);
    // An empty HOME is treated like an unset one, and the password entry's folder is used.
    ScopedEnv empty("HOME", "");
    EXPECT_EQ(homeFolder(), entry->pw_dir);
    ScopedEnv unset("HOME", nullptr);
    EXPECT_EQ(homeFolder(), entry->pw_dir);
}

struct DesktopCase
{
    const char* userDirs;  // null: no user-dirs.dirs at all
    const char* expected;  // relative to the home folder when it starts without "/"
};

std::ostream& operator<<(std::ostream& out, const DesktopCase& c)
{
    return out << (c.userDirs != nullptr ? c.userDirs : "(no user-dirs.dirs)");
}

class DesktopFolder : public testing::TestWithParam<DesktopCase>
{};

TEST_P(DesktopFolder, FollowsTheUserDirsFile)
{
    TempFolder home;
    // XDG_CONFIG_HOME is unset, so the file is looked up under the home's .config folder.
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    if (GetParam().userDirs != nullptr) {
        std::filesystem::create_directory(home / ".config");
        writeFile(home / ".config/user-dirs.dirs", GetParam().userDirs);
    }
    const std::string expected = GetParam().expected;
    // Relative expectations are joined to the temporary home; absolute ones are compared as
    // written.
    EXPECT_EQ(desktopFolder(home.path()), expected.starts_with("/") ? expected : home / expected);
}

// No file, or no XDG_DESKTOP_DIR line, gives Desktop. $HOME expands to the home folder. An
// absolute value keeps its space, and escaped quotes are unescaped. A relative value, an unclosed
// quote or a longer key name falls back to Desktop.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopFolder,
    testing::Values(DesktopCase{nullptr, "Desktop"},
                    DesktopCase{"XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n", "Desktop"},
                    DesktopCase{"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n",
                                "Schreibtisch"},
                    DesktopCase{"XDG_DESKTOP_DIR=\"/srv/desk top\"\n", "/srv/desk top"},
                    DesktopCase{"XDG_DESKTOP_DIR=\"$HOME/say \\\"hi\\\"\"\n", "say \"hi\""},
                    DesktopCase{"XDG_DESKTOP_DIR=\"relative/desk\"\n", "Desktop"},
                    DesktopCase{"XDG_DESKTOP_DIR=\"$HOME/unclosed\n", "Desktop"},
                    DesktopCase{"XDG_DESKTOP_DIRECTORY=\"/elsewhere\"\n", "Desktop"}));

TEST(DesktopFolderConfig, ReadsAnAbsoluteXdgConfigHomeOnly)
{
    TempFolder home;
    TempFolder config;
    writeFile(config / "user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/FromConfigHome\"\n");
    {
        ScopedEnv env("XDG_CONFIG_HOME", config.path().c_str());
        EXPECT_EQ(desktopFolder(home.path()), home / "FromConfigHome");
    }
    // With a relative XDG_CONFIG_HOME, the file written in config is not used and the result is
    // the default Desktop under home.
    ScopedEnv relative("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(desktopFolder(home.path()), home / "Desktop");
}

TEST(SupportFolder, OverriddenByTheEnvironment)
{
    {
        ScopedEnv unset("QX_SUPPORT_DIR", nullptr);
        // Without the variable, a fixed install folder is returned.
        EXPECT_EQ(supportFolder(), "/usr/share/kelmora");
    }
    ScopedEnv set("QX_SUPPORT_DIR", "/opt/kelmora");
    EXPECT_EQ(supportFolder(), "/opt/kelmora");
}

}  // namespace
