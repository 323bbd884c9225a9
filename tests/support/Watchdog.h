#pragma once
// A bound on a step that may block for good, such as a lock that its own thread already holds. A
// thread stuck that way cannot be freed to let the test go on, so past the bound the program ends,
// failing with the step's name, instead of stalling the run. The bound is for hangs only (see
// Await.h).

#include "tests/support/Await.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace qxtest {

class Watchdog
{
public:
    // Watches from here to the end of this object's life.
    explicit Watchdog(std::string step, std::chrono::milliseconds bound = kAwaitTimeout)
        : step_(std::move(step)), watcher_([this, bound] { watch(bound); })
    {}
    ~Watchdog()
    {
        {
            const std::lock_guard lock(mutex_);
            ended_ = true;
        }
        ending_.notify_one();
        watcher_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    void watch(std::chrono::milliseconds bound)
    {
        std::unique_lock lock(mutex_);
        if (ending_.wait_for(lock, bound, [this] { return ended_; }))
            return;
        std::fprintf(stderr, "Failure: %s never returned\n", step_.c_str());
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }

    std::string step_;
    std::mutex mutex_;
    std::condition_variable ending_;
    bool ended_ = false;
    std::thread watcher_;
};

}  // namespace qxtest
