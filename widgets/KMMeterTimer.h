#pragma once
// A level that flashes to 1 and fades, for notifications, labels, meters and indicators.
//
// An owning view embeds it, sets `owner` and the periods in its constructor, forwards its own
// notify() to the timer's, and calls startTimer() from its draw while `startRequested` is set:
//
//   setMeter(value, flag)  -> level 1, start requested, owner redrawn (ignored while hidden)
//   owner's draw           -> startTimer(): first tick after `firstPeriod`
//   mode 0, fade out       -> every `nextPeriod` the level drops by `fadeOutStep`; the tick that
//                             finds it at 0.05 or less sets 0 and stops
//   mode 1, in, hold, out  -> the level rises by 1/7 a tick to 1, holds 7 ticks, falls by 1/7 a
//                             tick and stops at 0 (started at 1, the first tick reaches the top)
//
// A setMeter during a fade starts again from 1. Every step redraws the owner, except hold ticks.
// The kit timer is made once, on the first start, and targets the owner's view.

#include "kit/CVSTGUITimer.h"

class KMExt;

class KMMeterTimer
{
public:
    KMMeterTimer() = default;
    // Copies the settings and the level; the copy makes its own timer.
    KMMeterTimer(const KMMeterTimer& other);
    KMMeterTimer& operator=(const KMMeterTimer&) = delete;
    virtual ~KMMeterTimer();

    void setMeter(float value, bool flag);
    void startTimer();
    // Steps on this timer's "timer fired"; ignores everything else. Answers kMessageNotified.
    virtual CMessageResult notify(CBaseObject* sender, IdStringPtr message);

    // The flag and value given to the last setMeter, kept for the owner.
    bool meterFlag = false;
    KMExt* owner = nullptr;
    // One reference owned.
    CVSTGUITimer* timer = nullptr;
    bool startRequested = false;
    double meterValue = 0;
    double level = 0;
    double fadeOutStep = 0;
    int32 firstPeriod = 0;
    int32 nextPeriod = 0;
    int32 holdCount = 0;
    // 0 fades out, 1 fades in, holds and fades out.
    int32 mode = 0;
    float inOutStep = 0;

private:
    void fadeOutStepOnce();
    void fadeInOutStepOnce();
    void redrawOwner() const;
};
