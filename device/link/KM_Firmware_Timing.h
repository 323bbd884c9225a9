#pragma once
// The clock and the sleep of the firmware engine and of the bootloader writes, so that
// tests can run the engine's waits of many seconds on a clock of their own.

#include <chrono>
#include <functional>
#include <thread>

struct KM_Firmware_Timing
{
    using Clock = std::chrono::steady_clock;

    std::function<Clock::time_point()> now = [] { return Clock::now(); };
    std::function<void(std::chrono::milliseconds)> sleep = [](std::chrono::milliseconds duration) {
        std::this_thread::sleep_for(duration);
    };
};
