#pragma once

#include <string>

class ProcessSpawner;

// Hands files, folders and web addresses to the desktop (xdg-open). The path or address is passed
// as one argument of its own, never through a shell, and is never cut. Each returns false, and says
// on standard error what is missing, when the opener cannot be started (xdg-utils not installed):
// the caller tells the user in the window too.
class KMOS
{
public:
    // What the window says when the opener cannot be started.
    static constexpr const char* kNoOpenerTitle = "Nothing to open it with";
    static constexpr const char* kNoOpenerText = "Install xdg-utils (xdg-open)";

    // Opens the file in its default application.
    static bool openLocalPDF(const char* path);
    // The path up to, not including, its last "/" or "\"; the whole path when it has neither.
    static std::string getFolderFromPath(std::string path);
    // Shows the folder that holds the path in the file manager.
    static bool openFileLocation(const char* path);
    // Opens the address in the default web browser.
    static bool loadWebpage(const char* url);
    // Replaces the spawner that starts the opener; null restores the system's.
    static void setSpawner(ProcessSpawner* spawner);
};
