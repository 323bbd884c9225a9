/*
 * Starts programs with posix_spawnp, building a fresh SpawnSetup for each call that closes
 * descriptors above 2, clears the signal mask and resets SIGPIPE to its default. The ids of
 * started children are kept under a mutex. Each start first reaps the children that have ended, so
 * finished openers are collected without anyone blocking on them.
 */
#include "platform/os/ProcessSpawner.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>

extern char** environ;

namespace {

// Owns the attribute records of one posix_spawnp call.
class SpawnSetup
{
public:
    SpawnSetup()
    {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
        // Device and log descriptors stay with us; the helper gets only the standard three.
        posix_spawn_file_actions_addclosefrom_np(&actions, 3);
        sigset_t none;
        sigemptyset(&none);
        // An empty set combined with the SETSIGMASK flag leaves the child with no blocked signals,
        // whatever the caller blocks.
        posix_spawnattr_setsigmask(&attributes, &none);
        sigset_t defaults;
        sigemptyset(&defaults);
        // SIGPIPE goes back to its default action in the child, even when the caller ignores it.
        sigaddset(&defaults, SIGPIPE);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnSetup()
    {
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    posix_spawn_file_actions_t actions{};
    posix_spawnattr_t attributes{};
};

}  // namespace

bool PosixSpawner::spawn(const std::vector<std::string>& argv)
{
    return start(argv) > 0;
}

pid_t PosixSpawner::start(const std::vector<std::string>& argv)
{
    if (argv.empty() || argv.front().empty())
        return -1;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    const std::lock_guard lock(mutex_);
    reapEnded();
    SpawnSetup setup;
    pid_t child = -1;
    if (posix_spawnp(&child, args[0], &setup.actions, &setup.attributes, args.data(), environ) != 0)
        return -1;
    running_.push_back(child);
    return child;
}

void PosixSpawner::reapEnded()
{
    // waitpid gives the id for an ended child and -1 for one that cannot be waited for, and both
    // leave the list; only 0, meaning still running, stays.
    std::erase_if(running_, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}
