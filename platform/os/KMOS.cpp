#include "platform/os/KMOS.h"

#include "platform/os/ProcessSpawner.h"

#include <atomic>

namespace {

std::atomic<ProcessSpawner*> replacement{nullptr};

ProcessSpawner& spawner()
{
    static PosixSpawner system;
    ProcessSpawner* chosen = replacement.load();
    return chosen != nullptr ? *chosen : system;
}

void openWithDesktop(const std::string& target)
{
    if (target.empty())
        return;
    spawner().spawn({"xdg-open", target});
}

}  // namespace

void KMOS::openLocalPDF(const char* path)
{
    if (path != nullptr)
        openWithDesktop(path);
}

std::string KMOS::getFolderFromPath(std::string path)
{
    const size_t cut = path.find_last_of("/\\");
    if (cut == std::string::npos)
        return path;
    path.resize(cut);
    return path;
}

void KMOS::openFileLocation(const char* path)
{
    if (path != nullptr)
        openWithDesktop(getFolderFromPath(path));
}

void KMOS::loadWebpage(const char* url)
{
    if (url != nullptr)
        openWithDesktop(url);
}

void KMOS::setSpawner(ProcessSpawner* spawner)
{
    replacement.store(spawner);
}
