#pragma once
// A repeating main-thread timer that sends "timer fired" (kMsgTimer) to its target.
//
// A timer starts stopped unless asked. start() schedules the first fire one period later;
// starting a timer that is already running changes nothing, so it keeps its schedule. Each fire
// calls target->notify(timer, kMsgTimer), then schedules the next fire one period after it was
// due, reading the period at that moment: setFireTime() from inside a tick, or between ticks,
// applies from the next fire on.
// stop(), setFireTime(), start() restarts the schedule with the new period. Periods under 1 ms
// count as 1 ms.
//
// The target is not owned (it usually owns the timer): stop or release the timer before the
// target goes. Release the timer with forget(); a destroyed timer never fires.

#include "kit/CBaseObject.h"

#include <cstdint>

class CTimerService;

class CVSTGUITimer : public CBaseObject
{
public:
    static constexpr char kMsgTimer[] = "timer fired";

    CVSTGUITimer(CBaseObject* target, uint32 fireTime = 100, bool doStart = false);
    CVSTGUITimer(const CVSTGUITimer&) = delete;
    CVSTGUITimer& operator=(const CVSTGUITimer&) = delete;
    ~CVSTGUITimer() override;

    bool start();
    bool stop();
    bool isRunning() const { return running_; }
    bool setFireTime(uint32 ms);
    uint32 getFireTime() const { return period_; }

private:
    friend class CTimerService;

    CBaseObject* target_;
    uint32 period_;
    bool running_ = false;
    std::uint64_t due_ = 0;
    std::uint64_t order_ = 0;
    std::uint64_t generation_ = 0;
};
