/*
 * Measures the one-shot wait in milliseconds against the timer service clock.
 */
#include "editor/mytimer.h"

#include "kit/CTimerService.h"

// Shared by every user of the automatic-selection hold-back.
mytimer autoWait;

void mytimer::start(float seconds)
{
    interval = seconds;
    startMs = CTimerService::get().getClock().nowMs();
    lastTestMs = startMs;
    running = 1;
}

mytimer::operator bool()
{
    if (!running)
        return false;
    lastTestMs = CTimerService::get().getClock().nowMs();
    // The test is strictly greater: at exactly 500 ms of a 0.5 s wait it still answers true.
    const double elapsed = static_cast<double>(lastTestMs - startMs) / 1000.0;
    if (elapsed > interval) {
        running = 0;
        return false;
    }
    return true;
}
