/*
 * Forwards start and stop to the CTimerService singleton, which keeps the schedule; periods under
 * 1 ms become 1 ms, both here and in setFireTime().
 */
#include "kit/CVSTGUITimer.h"

#include "kit/CTimerService.h"

#include <algorithm>

CVSTGUITimer::CVSTGUITimer(CBaseObject* target, uint32 fireTime, bool doStart)
    : target_(target), period_(std::max<uint32>(fireTime, 1))
{
    if (doStart)
        start();
}

CVSTGUITimer::~CVSTGUITimer()
{
    // Unscheduling here is what keeps a destroyed timer from firing.
    stop();
}

bool CVSTGUITimer::start()
{
    if (running_)
        return true;
    CTimerService::get().schedule(*this);
    return true;
}

bool CVSTGUITimer::stop()
{
    if (running_)
        CTimerService::get().unschedule(*this);
    return true;
}

bool CVSTGUITimer::setFireTime(uint32 ms)
{
    period_ = std::max<uint32>(ms, 1);
    return true;
}
