#pragma once
// Waiting in tests for what another thread or process brings about: poll a condition until it
// holds or a generous time-out passes, so a test never sleeps a fixed time and a hang fails
// instead of stalling the run. The bound is for hangs only: a machine loaded by parallel builds
// and test runs can stall a process for several seconds, and every wait must outlast that.

#include <chrono>
#include <functional>

namespace qxtest {

inline constexpr std::chrono::milliseconds kAwaitTimeout{60000};

// Polls `done` until it holds (true) or `timeout` passed on the system clock (false). The
// predicate may drive the work itself, such as a frame's idle pass.
bool awaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = kAwaitTimeout);

}  // namespace qxtest
