#pragma once
// Runs the timers of the process on the main thread, from a clock that can be replaced.
//
// The window back end's loop calls fireDue() and sleeps no longer than getNextDueTime() says;
// the plug-in calls fireDue() from the host's idle. fireDue() fires every timer due at the
// current time, earliest first (timers due together fire in the order they were scheduled).
// Timers run at a fixed rate: the next fire is one period after the due time of the last, so a
// slightly late loop does not make them drift; a loop late by whole periods fires a timer once
// and skips the fires it missed instead of catching up in a burst. Main thread only.

#include "kit/TimerClock.h"

#include <optional>
#include <vector>

class CVSTGUITimer;

class CTimerService
{
public:
    static CTimerService& get();

    // Reads time from `clock` (not owned) from now on; null restores the system clock. Swapping
    // clocks reschedules nothing, so install a clock before starting timers.
    void setClock(ITimerClock* clock);
    ITimerClock& getClock() const { return *clock_; }

    void fireDue();
    // Moves a manual clock (the one installed) forward by `ms`, firing the timers that fall due on
    // the way, each at its own due time, in time order.
    void advance(ManualTimerClock& clock, std::uint64_t ms);
    // The due time of the earliest running timer, in the clock's milliseconds.
    std::optional<std::uint64_t> getNextDueTime() const;
    std::size_t getNbRunning() const { return running_.size(); }

private:
    friend class CVSTGUITimer;

    CTimerService();
    void schedule(CVSTGUITimer& timer);
    void unschedule(CVSTGUITimer& timer);
    void reschedule(CVSTGUITimer& timer, std::uint64_t firedDue, std::uint64_t now);
    CVSTGUITimer* earliestDue(std::uint64_t now) const;

    SteadyTimerClock steadyClock_;
    ITimerClock* clock_;
    std::vector<CVSTGUITimer*> running_;
    std::uint64_t nextOrder_ = 0;
    bool firing_ = false;
};
