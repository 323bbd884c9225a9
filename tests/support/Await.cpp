#include "tests/support/Await.h"

#include <thread>

namespace qxtest {

namespace {

// Short enough to keep the tests quick, long enough not to starve the thread awaited on a
// loaded machine.
constexpr std::chrono::milliseconds kPollPause{1};

}  // namespace

bool awaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(kPollPause);
    }
    return true;
}

}  // namespace qxtest
