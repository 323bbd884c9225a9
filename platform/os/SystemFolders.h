#pragma once

#include <string>

// Where the user's and the system's folders are on this desktop.

// HOME when it is set and not empty, else the home folder of the current user's password entry,
// else empty.
std::string homeFolder();

// The desktop folder: XDG_DESKTOP_DIR from user-dirs.dirs in the XDG configuration folder
// (XDG_CONFIG_HOME when absolute, else home/.config), read only when it is a regular file and
// without waiting, else home/Desktop. The folder may not exist.
std::string desktopFolder(const std::string& home);

// The shared, read-only support folder (firmware, manual): QX_SUPPORT_DIR when set and not
// empty, else /usr/share/kelmora.
std::string supportFolder();
