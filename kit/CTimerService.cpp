/*
 * Runs every CVSTGUITimer from one shared service: schedule() and unschedule() keep the running_
 * list, and fireDue() notifies each timer whose due time has passed, earliest first. Times come
 * from an ITimerClock, the steady clock unless setClock() puts another in, and advance() steps a
 * ManualTimerClock through each due time in turn.
 */
#include "kit/CTimerService.h"

#include "kit/CVSTGUITimer.h"
#include "kit/ObjectRef.h"

#include <algorithm>
#include <chrono>
#include <thread>

std::uint64_t SteadyTimerClock::nowMs() const
{
    // Steady time only moves forward; its epoch is unspecified, so only differences between
    // readings mean anything.
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
}

void SteadyTimerClock::sleepMs(std::uint64_t ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

CTimerService& CTimerService::get()
{
    static CTimerService service;
    return service;
}

CTimerService::CTimerService() : clock_(&steadyClock_)
{}

void CTimerService::setClock(ITimerClock* clock)
{
    clock_ = clock ? clock : &steadyClock_;
}

void CTimerService::schedule(CVSTGUITimer& timer)
{
    timer.due_ = clock_->nowMs() + timer.period_;
    timer.order_ = nextOrder_++;
    // A new generation tells a fireDue() in progress that the timer was rescheduled or stopped
    // during its own notification.
    ++timer.generation_;
    if (!timer.running_)
        running_.push_back(&timer);
    timer.running_ = true;
}

void CTimerService::unschedule(CVSTGUITimer& timer)
{
    std::erase(running_, &timer);
    timer.running_ = false;
    ++timer.generation_;
}

CVSTGUITimer* CTimerService::earliestDue(std::uint64_t now) const
{
    CVSTGUITimer* earliest = nullptr;
    for (CVSTGUITimer* timer : running_) {
        if (timer->due_ > now)
            continue;
        if (!earliest || timer->due_ < earliest->due_ ||
            (timer->due_ == earliest->due_ && timer->order_ < earliest->order_))
            earliest = timer;
    }
    return earliest;
}

void CTimerService::reschedule(CVSTGUITimer& timer, std::uint64_t firedDue, std::uint64_t now)
{
    // Fixed rate, keeping the phase; fires a late loop missed are skipped rather than caught up.
    std::uint64_t next = firedDue + timer.period_;
    // Period 10, fired due 100, now 135: next is 110, 25 / 10 + 1 = 3 periods are added, so the
    // timer is next due at 140.
    if (next <= now)
        next += ((now - next) / timer.period_ + 1) * timer.period_;
    timer.due_ = next;
    timer.order_ = nextOrder_++;
}

void CTimerService::fireDue()
{
    // A target that runs a nested loop must not fire the timers of the outer one again.
    if (firing_)
        return;
    firing_ = true;
    const std::uint64_t now = clock_->nowMs();
    while (CVSTGUITimer* timer = earliestDue(now)) {
        const ObjectRef<CVSTGUITimer> hold(timer);
        const std::uint64_t generation = timer->generation_;
        const std::uint64_t due = timer->due_;
        // Past `now` until rescheduled, so it cannot fire twice in this call.
        timer->due_ = now + 1;
        if (timer->target_)
            timer->target_->notify(timer, CVSTGUITimer::kMsgTimer);
        // A timer stopped or rescheduled inside notify() keeps what that call set.
        if (timer->running_ && timer->generation_ == generation)
            reschedule(*timer, due, now);
    }
    firing_ = false;
}

void CTimerService::advance(ManualTimerClock& clock, std::uint64_t ms)
{
    const std::uint64_t target = clock.nowMs() + ms;
    for (auto due = getNextDueTime(); due && *due <= target; due = getNextDueTime()) {
        // Each timer sees the clock at its own due time, so timers fire in due order, and ones
        // scheduled on the way fire too when due by the target.
        clock.set(*due);
        fireDue();
    }
    clock.set(target);
}

std::optional<std::uint64_t> CTimerService::getNextDueTime() const
{
    std::optional<std::uint64_t> next;
    for (const CVSTGUITimer* timer : running_) {
        if (!next || timer->due_ < *next)
            next = timer->due_;
    }
    return next;
}
