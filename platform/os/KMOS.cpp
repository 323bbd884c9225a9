/*
 * Hands paths and addresses to xdg-open through a process spawner that setSpawner can replace. The
 * replacement is read atomically on every call, and the static PosixSpawner is used while it is
 * null.
 */
#include "platform/os/KMOS.h"

#include "platform/os/ProcessSpawner.h"

#include <atomic>
#include <cstdio>

namespace {

std::atomic<ProcessSpawner*> replacement{nullptr};

ProcessSpawner& spawner()
{
    static PosixSpawner system;
    ProcessSpawner* chosen = replacement.load();
    return chosen != nullptr ? *chosen : system;
}

bool openWithDesktop(const std::string& target)
{
    if (target.empty())
        return false;
    if (spawner().spawn({"xdg-open", target}))
        return true;
    std::fprintf(stderr,
                 "Cannot open \"%s\": the desktop opener xdg-open could not be started (install xdg-utils)\n",
                 target.c_str());
    return false;
}

}  // namespace

bool KMOS::openLocalPDF(const char* path)
{
    return path != nullptr && openWithDesktop(path);
}

std::string KMOS::getFolderFromPath(std::string path)
{
    // Either separator counts: a/b\c.pdf is cut at the backslash and gives a/b, while a path
    // ending in a separator loses only that separator.
    const size_t cut = path.find_last_of("/\\");
    if (cut == std::string::npos)
        return path;
    path.resize(cut);
    return path;
}

bool KMOS::openFileLocation(const char* path)
{
    return path != nullptr && openWithDesktop(getFolderFromPath(path));
}

bool KMOS::loadWebpage(const char* url)
{
    return url != nullptr && openWithDesktop(url);
}

void KMOS::setSpawner(ProcessSpawner* spawner)
{
    replacement.store(spawner);
}
