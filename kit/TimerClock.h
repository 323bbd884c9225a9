#pragma once
// The one time source of the process, in milliseconds from an arbitrary start: the timer
// service reads it, and every thread that waits (the device layer's retries, pauses and
// time-outs) waits on it.
//
// SteadyTimerClock reads the monotonic system clock and really sleeps; ManualTimerClock only
// moves when told, and a wait on it moves it by the time waited, so tests step through time
// instead of sleeping. Both may be read and waited on from any thread.

#include "kit/KitTypes.h"

#include <atomic>
#include <cstdint>

class ITimerClock
{
public:
    virtual ~ITimerClock() = default;
    virtual std::uint64_t nowMs() const = 0;
    // Returns ms later on this clock.
    virtual void sleepMs(std::uint64_t ms) = 0;
};

class SteadyTimerClock : public ITimerClock
{
public:
    std::uint64_t nowMs() const override;
    void sleepMs(std::uint64_t ms) override;
};

class ManualTimerClock : public ITimerClock
{
public:
    std::uint64_t nowMs() const override { return now_; }
    void sleepMs(std::uint64_t ms) override { now_ += ms; }
    // Time never runs backwards: an earlier time is ignored.
    void set(std::uint64_t ms)
    {
        std::uint64_t was = now_;
        while (ms > was && !now_.compare_exchange_weak(was, ms)) {}
    }

private:
    std::atomic<std::uint64_t> now_{0};
};
