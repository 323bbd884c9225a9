/*
 * Finds the home, desktop and support folders from environment variables. It falls back to the
 * password database, the XDG user-dirs file and fixed defaults. user-dirs.dirs is read line by
 * line, and the last valid XDG_DESKTOP_DIR line wins.
 */
#include "platform/os/SystemFolders.h"

#include "platform/os/KMAH.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string passwordHome()
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf may report no limit (-1), in which case a buffer of 16384 bytes is used.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr)
        return "";
    return found->pw_dir;
}

// The value of one line of user-dirs.dirs, which the file writes as a shell word in double
// quotes: "$HOME/..." or an absolute path, with backslash escapes.
std::optional<std::string> userDirValue(std::string_view line, std::string_view key, const std::string& home)
{
    // The key must be followed directly by an equals sign and a quote, so XDG_DESKTOP_DIRX or
    // blanks around the equals sign are rejected.
    if (!line.starts_with(key) || line.substr(key.size()).substr(0, 2) != "=\"")
        return std::nullopt;
    std::string_view quoted = line.substr(key.size() + 2);
    std::string value;
    bool closed = false;
    // A backslash keeps the next character as it is, so an escaped quote stays in the value; the
    // first bare quote ends the value and the rest of the line is ignored.
    for (size_t i = 0; i < quoted.size() && !closed; ++i) {
        if (quoted[i] == '"')
            closed = true;
        else if (quoted[i] == '\\' && i + 1 < quoted.size())
            value += quoted[++i];
        else
            value += quoted[i];
    }
    if (!closed)
        return std::nullopt;
    if (value == "$HOME")
        return home;
    // substr(5) keeps the slash: with home /home/u, $HOME/Desktop becomes /home/u/Desktop.
    if (value.starts_with("$HOME/"))
        return home + value.substr(5);
    if (value.starts_with("/"))
        return value;
    // Relative values and other variables are refused, so such a line leaves the desktop unset.
    return std::nullopt;
}

}  // namespace

std::string homeFolder()
{
    std::string home = environment("HOME");
    return home.empty() ? passwordHome() : home;
}

std::string desktopFolder(const std::string& home)
{
    std::string config = environment("XDG_CONFIG_HOME");
    // An empty or relative XDG_CONFIG_HOME is ignored.
    if (!config.starts_with("/"))
        config = home + "/.config";
    // Like every file the program reads: never wait on a FIFO or a device at that name.
    const FileHandle dirs = KMAH::openRegularFile((config + "/user-dirs.dirs").c_str());
    std::optional<std::string> desktop;
    char* line = nullptr;
    size_t capacity = 0;
    ssize_t length = 0;
    while (dirs && (length = getline(&line, &capacity, dirs.get())) > 0) {
        std::string_view text(line, static_cast<size_t>(length));
        if (text.ends_with('\n'))
            text.remove_suffix(1);
        if (auto value = userDirValue(text, "XDG_DESKTOP_DIR", home))
            desktop = value;
    }
    std::free(line);
    return desktop.value_or(home + "/Desktop");
}

std::string supportFolder()
{
    std::string folder = environment("QX_SUPPORT_DIR");
    return folder.empty() ? "/usr/share/kelmora" : folder;
}
