#pragma once
// A home folder of the test program's own, with a Desktop folder, set as HOME before the first test
// so that the program's folders (computed once per process) land in it; removed at the end.

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace qxtest {

class TemporaryHome : public ::testing::Environment
{
public:
    explicit TemporaryHome(const std::string& name) : name_(name) {}
    void SetUp() override
    {
        home = std::filesystem::temp_directory_path() / (name_ + "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(home / "Desktop");
        setenv("HOME", home.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
    }
    void TearDown() override { std::filesystem::remove_all(home); }

    std::filesystem::path home;

private:
    std::string name_;
};

// Registers a temporary home for the whole test program.
inline TemporaryHome* addTemporaryHome(const std::string& name)
{
    return static_cast<TemporaryHome*>(::testing::AddGlobalTestEnvironment(new TemporaryHome(name)));
}

}  // namespace qxtest
