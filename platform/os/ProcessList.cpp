/*
 * Scans the numbered entries of a proc folder and compares the first line of each comm file with
 * the name, stopping at the first match.
 */
#include "platform/os/ProcessList.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

bool isProcessFolder(const std::filesystem::directory_entry& entry)
{
    const std::string name = entry.path().filename().string();
    // Only names made entirely of digits are process folders, so entries such as self or sys are
    // skipped.
    return !name.empty() &&
           std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool isProcessRunning(const char* name, const char* procRoot)
{
    if (name == nullptr || *name == '\0' || procRoot == nullptr)
        return false;
    std::error_code error;
    const std::filesystem::directory_iterator end;
    // A folder that cannot be opened or read ends the scan with false instead of throwing.
    for (std::filesystem::directory_iterator entry(procRoot, error); !error && entry != end;
         entry.increment(error)) {
        if (!isProcessFolder(*entry))
            continue;
        std::ifstream comm(entry->path() / "comm");
        std::string command;
        // A process that ends during the scan leaves an unreadable entry: skip it.
        if (std::getline(comm, command) && command == name)
            return true;
    }
    return false;
}
