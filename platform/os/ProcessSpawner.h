#pragma once

#include <sys/types.h>

#include <mutex>
#include <string>
#include <vector>

// Starts helper programs (the desktop's opener) without a shell: every argument reaches the
// program exactly as given, whatever quotes, blanks or "$(...)" it holds.
class ProcessSpawner
{
public:
    virtual ~ProcessSpawner() = default;
    // Starts argv[0], looked up on PATH, with argv as its argument vector and does not wait for it.
    // False when argv is empty or the program could not be started.
    virtual bool spawn(const std::vector<std::string>& argv) = 0;
};

// The real spawner: posix_spawnp with the caller's environment, no inherited descriptors beyond
// the standard three and no blocked signals. Children that have ended are reaped at the next
// start, so an opener that keeps running never blocks the caller.
class PosixSpawner final : public ProcessSpawner
{
public:
    bool spawn(const std::vector<std::string>& argv) override;
    // As spawn, returning the child's id, or -1.
    pid_t start(const std::vector<std::string>& argv);

private:
    void reapEnded();

    std::mutex mutex_;
    std::vector<pid_t> running_;
};
