#pragma once
// A process spawner that starts nothing and keeps every argument vector it was asked to run; it
// answers as a system without the program when `programMissing` is set.

#include "platform/os/ProcessSpawner.h"

#include <string>
#include <vector>

namespace qxtest {

class RecordingSpawner : public ProcessSpawner
{
public:
    bool spawn(const std::vector<std::string>& argv) override
    {
        calls.push_back(argv);
        return !programMissing;
    }
    std::vector<std::vector<std::string>> calls;
    bool programMissing = false;
};

}  // namespace qxtest
