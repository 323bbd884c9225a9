#pragma once

#include <string>

class ProcessSpawner;

// Hands files, folders and web addresses to the desktop (xdg-open). The path or address is passed
// as one argument of its own, never through a shell, and is never cut.
class KMOS
{
public:
    // Opens the file in its default application.
    static void openLocalPDF(const char* path);
    // The path up to, not including, its last "/" or "\"; the whole path when it has neither.
    static std::string getFolderFromPath(std::string path);
    // Shows the folder that holds the path in the file manager.
    static void openFileLocation(const char* path);
    // Opens the address in the default web browser.
    static void loadWebpage(const char* url);
    // Replaces the spawner that starts the opener; null restores the system's.
    static void setSpawner(ProcessSpawner* spawner);
};
