#pragma once
// The snapshot folder of the current device's model as tests look into it.

#include "device/model/SharedState.h"
#include "device/snapshots/SnapshotPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace qxtest {

// The folder, made when missing.
inline std::filesystem::path snapshotsOfTheModel()
{
    setDefaultPresetPath();
    std::filesystem::create_directories(presetPath);
    char folder[kPathCapacity] = {};
    EXPECT_TRUE(snapshotFolder(folder, currentSnapshotBaseType(), kPathCapacity));
    std::filesystem::create_directories(folder);
    return folder;
}

// The files of `folder` in name order, each as `describe` tells it, each followed by "; ".
template <typename Describe>
std::string snapshotFiles(const std::filesystem::path& folder, const Describe& describe)
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files.push_back(describe(entry));
    std::sort(files.begin(), files.end());
    std::string listed;
    for (const std::string& file : files)
        listed += file + "; ";
    return listed;
}

// Each file by its name and size; the model's folder unless given.
inline std::string snapshotFiles(const std::filesystem::path& folder = snapshotsOfTheModel())
{
    return snapshotFiles(folder, [](const std::filesystem::directory_entry& entry) {
        return entry.path().filename().string() + " " + std::to_string(entry.file_size());
    });
}

}  // namespace qxtest
