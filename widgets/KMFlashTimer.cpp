/*
 * Drives a fading level from a kit timer: startTimer() makes the timer on first use and starts it,
 * notify() keeps only that timer's fire message and runs the linear or power step, and both steps
 * end in finish(), which stops the timer, sets the level to 0 and sets done.
 */
#include "widgets/KMFlashTimer.h"

#include <cmath>
#include <cstring>

// timer and startRequested keep their defaults, so the copy creates its own timer at its first
// startTimer().
KMFlashTimer::KMFlashTimer(const KMFlashTimer& other)
    : steps(other.steps),
      owner(other.owner),
      level(other.level),
      downStep(other.downStep),
      upStep(other.upStep),
      holdTime(other.holdTime),
      heldTime(other.heldTime),
      direction(other.direction),
      stepIndex(other.stepIndex),
      linear(other.linear),
      period(other.period),
      noRedraw(other.noRedraw),
      done(other.done)
{}

KMFlashTimer::~KMFlashTimer()
{
    if (timer) {
        timer->stop();
        timer->forget();
    }
    timer = nullptr;
    owner = nullptr;
}

void KMFlashTimer::redrawOwner() const
{
    if (owner)
        owner->setDirty();
}

void KMFlashTimer::startTimer()
{
    startRequested = false;
    if (!owner)
        return;
    // Made once and reused by later starts; a period of zero or less becomes an interval of 0.
    if (!timer)
        timer = new CVSTGUITimer(owner, period > 0 ? static_cast<uint32>(period) : 0);
    timer->start();
}

CMessageResult KMFlashTimer::notify(CBaseObject* sender, IdStringPtr message)
{
    if (!timer || sender != timer || !message || std::strcmp(message, CVSTGUITimer::kMsgTimer) != 0)
        return kMessageNotified;
    if (linear)
        linearStep();
    else
        powerStep();
    return kMessageNotified;
}

void KMFlashTimer::finish()
{
    // Only reached from a step, which notify() runs only when timer is set.
    timer->stop();
    level = 0;
    done = true;
    redrawOwner();
}

void KMFlashTimer::linearStep()
{
    if (direction > 0) {
        if (level < 1) {
            level += upStep;
        } else if (heldTime > holdTime) {
            direction = -1;
        } else {
            // Hold ticks add the timer's interval and return before the redraw.
            heldTime += static_cast<float>(timer->getFireTime());
            return;
        }
    } else if (level > 0) {
        level -= downStep;
    } else {
        finish();
    }
    if (!noRedraw)
        redrawOwner();
}

void KMFlashTimer::powerStep()
{
    // The level comes from the index before it moves: with steps 4 the rise uses x = 0, 0.25, 0.5
    // and 0.75, then the tick that reaches 4 turns the direction and pins the index at 4, so the
    // fall starts at x = 1.
    const float x = static_cast<float>(stepIndex) / steps;
    level = direction > 0 ? std::pow(x, downStep) : x * x;
    stepIndex += direction;
    if (static_cast<float>(stepIndex) >= steps) {
        direction = -1;
        stepIndex = static_cast<int32>(steps);
    } else if (stepIndex <= 0) {
        stepIndex = 0;
        finish();
    }
    if (!noRedraw)
        redrawOwner();
}
