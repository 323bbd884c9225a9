/*
 * Drives a fade level with a kit timer: setMeter() stores a value, sets the level to 1 and only
 * requests a start, which the owner's draw carries out through startTimer(). Each tick either
 * lowers the level (any mode but 1) or runs it up, holds and runs it down (mode 1), redrawing the
 * owner every time. The copy constructor leaves the timer pointer and start request out of its
 * list.
 */
#include "widgets/KMMeterTimer.h"

#include "widgets/KMExt.h"

#include <cstring>

namespace {

constexpr float kInOutStep = 1.0f / 7;
constexpr int32 kHoldTicks = 7;
constexpr double kFadeFloor = 0.05;

uint32 period(int32 ms)
{
    // Zero or negative periods become 0.
    return ms > 0 ? static_cast<uint32>(ms) : 0;
}

}  // namespace

KMMeterTimer::KMMeterTimer(const KMMeterTimer& other)
    : meterFlag(other.meterFlag),
      owner(other.owner),
      meterValue(other.meterValue),
      level(other.level),
      fadeOutStep(other.fadeOutStep),
      firstPeriod(other.firstPeriod),
      nextPeriod(other.nextPeriod),
      holdCount(other.holdCount),
      mode(other.mode),
      inOutStep(other.inOutStep)
{}

KMMeterTimer::~KMMeterTimer()
{
    if (timer) {
        timer->stop();
        // forget() releases the reference that new took in startTimer(); the pointer is then
        // cleared so nothing can reach the stopped timer.
        timer->forget();
    }
    timer = nullptr;
    owner = nullptr;
}

void KMMeterTimer::redrawOwner() const
{
    if (owner)
        owner->getView()->setDirty();
}

void KMMeterTimer::setMeter(float value, bool flag)
{
    // Ignored without an owner or while the owner can't be seen.
    if (!owner || !owner->getCanSee())
        return;
    meterFlag = flag;
    meterValue = value;
    level = 1.0;
    startRequested = true;
    redrawOwner();
}

void KMMeterTimer::startTimer()
{
    if (!owner)
        return;
    if (!timer)
        timer = new CVSTGUITimer(owner->getView(), period(firstPeriod));
    startRequested = false;
    timer->stop();
    timer->setFireTime(period(firstPeriod));
    timer->start();
    inOutStep = kInOutStep;
}

CMessageResult KMMeterTimer::notify(CBaseObject* sender, IdStringPtr message)
{
    if (!timer || sender != timer || !message || std::strcmp(message, CVSTGUITimer::kMsgTimer) != 0)
        return kMessageNotified;
    if (mode == 1)
        fadeInOutStepOnce();
    else
        fadeOutStepOnce();
    return kMessageNotified;
}

void KMMeterTimer::fadeOutStepOnce()
{
    // After the first tick the period switches from firstPeriod to nextPeriod.
    if (timer->getFireTime() != period(nextPeriod))
        timer->setFireTime(period(nextPeriod));
    // With a step of 0.2 the level goes 1, 0.8, ... down to about 0, then snaps to 0 and the timer
    // stops.
    if (level > kFadeFloor) {
        level -= fadeOutStep;
    } else {
        level = 0;
        timer->stop();
    }
    redrawOwner();
}

void KMMeterTimer::fadeInOutStepOnce()
{
    if (holdCount > 0) {
        --holdCount;
        return;
    }
    // setMeter() leaves the level at 1, so the first tick passes 1 and starts a hold of 7 ticks;
    // the level then falls by 1/7 per tick until it stops at 0.
    level += inOutStep;
    if (level >= 1) {
        holdCount = kHoldTicks;
        level = 1;
        inOutStep = -inOutStep;
    }
    if (level <= 0) {
        timer->stop();
        level = 0;
    }
    redrawOwner();
}
