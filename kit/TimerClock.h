#pragma once
// The time source of the timer service, in milliseconds from an arbitrary start.
//
// SteadyTimerClock reads the monotonic system clock; ManualTimerClock only moves when told, so
// tests step through time instead of sleeping.

#include "kit/KitTypes.h"

#include <cstdint>

class ITimerClock
{
public:
    virtual ~ITimerClock() = default;
    virtual std::uint64_t nowMs() const = 0;
};

class SteadyTimerClock : public ITimerClock
{
public:
    std::uint64_t nowMs() const override;
};

class ManualTimerClock : public ITimerClock
{
public:
    std::uint64_t nowMs() const override { return now_; }
    // Time never runs backwards: an earlier time is ignored.
    void set(std::uint64_t ms)
    {
        if (ms > now_)
            now_ = ms;
    }

private:
    std::uint64_t now_ = 0;
};
