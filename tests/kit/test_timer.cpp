/*
 * Tests of the timer service, driven by the manual clock of an offscreen frame. Each TickTarget
 * logs "name@ms" when its own timer notifies it, and it can run an extra step inside the tick. A
 * table of cases takes one timer from its start through a script to a fixed end time and compares
 * the log. Every case releases the timer and the target and then checks that no timer is left
 * running, so one case's schedule cannot leak into the next. The remaining tests cover ties
 * between timers, late firing and releasing a timer from inside its own tick.
 */
#include "kit/CTimerService.h"
#include "kit/CVSTGUITimer.h"
#include "kit/offscreen/OffscreenFrame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Logs "name@time" at every fire and runs an optional step inside the tick.
class TickTarget : public CBaseObject
{
public:
    TickTarget(std::string name, ManualTimerClock& clock, std::vector<std::string>& log)
        : name_(std::move(name)), clock_(clock), log_(log)
    {}
    // Anything other than the timer message from its own timer is ignored. ticks is incremented
    // before onTick runs, so the callback sees 1 on the first fire.
    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override
    {
        if (sender != timer || std::strcmp(message, CVSTGUITimer::kMsgTimer) != 0)
            return kMessageUnknown;
        ++ticks;
        log_.push_back(name_ + "@" + std::to_string(clock_.nowMs()));
        if (onTick)
            onTick(*this);
        return kMessageNotified;
    }

    // Set by the test after construction, because the timer needs this object as its target.
    CVSTGUITimer* timer = nullptr;
    int ticks = 0;
    std::function<void(TickTarget&)> onTick;

private:
    std::string name_;
    ManualTimerClock& clock_;
    std::vector<std::string>& log_;
};

struct TimerCase
{
    const char* name;
    uint32 period;
    // Runs after the timer started at time 0; may advance the clock itself.
    std::function<void(TickTarget&, OffscreenFrame&)> script;
    std::uint64_t until;  // clock time at the end
    std::vector<std::string> expected;
};

TEST(TimerTest, Schedules)
{
    const TimerCase cases[] = {
        {"fires every period", 20, nullptr, 100, {"t@20", "t@40", "t@60", "t@80", "t@100"}},
        {"the first fire is one period after start", 50, nullptr, 49, {}},
        {"starting a running timer keeps its schedule",
         50,
         [](TickTarget& t, OffscreenFrame& f) {
             // At 30 the fire pending at 50 is kept; starting again does not push it to 80.
             f.advance(30);
             t.timer->start();
         },
         100,
         {"t@50", "t@100"}},
        {"stop, new period, start restarts the schedule",
         50,
         [](TickTarget& t, OffscreenFrame& f) {
             // Stopped at 30 and started with period 100, the next fire comes at 30 + 100 = 130,
             // then 230.
             f.advance(30);
             t.timer->stop();
             t.timer->setFireTime(100);
             t.timer->start();
         },
         230,
         {"t@130", "t@230"}},
        {"a period changed inside a tick applies from the next fire",
         20,
         [](TickTarget& t, OffscreenFrame&) {
             // The first fire, at 20, sets 120, so the next fires come at 20 + 120 = 140 and then
             // 260.
             t.onTick = [](TickTarget& self) {
                 if (self.ticks == 1)
                     self.timer->setFireTime(120);
             };
         },
         300,
         {"t@20", "t@140", "t@260"}},
        {"a period changed between ticks applies after the pending fire",
         20,
         [](TickTarget& t, OffscreenFrame& f) {
             // At 10, the fire due at 20 keeps its time, and the new period counts from that fire,
             // giving 120.
             f.advance(10);
             t.timer->setFireTime(100);
         },
         200,
         {"t@20", "t@120"}},
        {"stopping inside a tick ends the fires",
         10,
         [](TickTarget& t, OffscreenFrame&) {
             t.onTick = [](TickTarget& self) {
                 // The second fire, at 20, stops the timer, so nothing else fires up to 100.
                 if (self.ticks == 2)
                     self.timer->stop();
             };
         },
         100,
         {"t@10", "t@20"}},
        {"restarting inside a tick reschedules from that moment",
         10,
         [](TickTarget& t, OffscreenFrame&) {
             t.onTick = [](TickTarget& self) {
                 // Restarted at 10 with period 25, the timer fires at 35 and 60; the old fire at
                 // 20 is gone.
                 if (self.ticks == 1) {
                     self.timer->stop();
                     self.timer->setFireTime(25);
                     self.timer->start();
                 }
             };
         },
         70,
         {"t@10", "t@35", "t@60"}},
        {"starting inside a tick changes nothing",
         10,
         [](TickTarget& t, OffscreenFrame&) { t.onTick = [](TickTarget& self) { self.timer->start(); }; },
         30,
         {"t@10", "t@20", "t@30"}},
        {"a zero period counts as one millisecond", 0, nullptr, 3, {"t@1", "t@2", "t@3"}},
    };
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(c.name);
        OffscreenFrame f(10, 10);
        std::vector<std::string> log;
        // Allocated on the heap because the object is reference counted; the forget below releases
        // it.
        auto* target = new TickTarget("t", f.clock(), log);
        target->timer = new CVSTGUITimer(target, c.period, true);
        if (c.script)
            c.script(*target, f);
        // The script may already have moved the clock, so only the remaining time up to until is
        // advanced.
        f.advance(c.until - f.clock().nowMs());
        EXPECT_EQ(log, c.expected);
        target->timer->forget();
        target->forget();
        // The timer service is shared by every case, so a case that left a timer running would
        // fail here.
        EXPECT_EQ(CTimerService::get().getNbRunning(), 0u);
    }
}

TEST(TimerTest, TimersDueTogetherFireInScheduleOrder)
{
    OffscreenFrame f(10, 10);
    std::vector<std::string> log;
    TickTarget a("a", f.clock(), log);
    TickTarget b("b", f.clock(), log);
    // b is scheduled first. At 20 both timers are due, and b fires before a, because a's fire at
    // 20 was only scheduled during its tick at 10.
    b.timer = new CVSTGUITimer(&b, 20, true);
    a.timer = new CVSTGUITimer(&a, 10, true);
    f.advance(40);
    EXPECT_EQ(log, (std::vector<std::string>{"a@10", "b@20", "a@20", "a@30", "b@40", "a@40"}));
    a.timer->forget();
    b.timer->forget();
}

TEST(TimerTest, ALateLoopFiresOnceNotInABurst)
{
    OffscreenFrame f(10, 10);
    std::vector<std::string> log;
    TickTarget t("t", f.clock(), log);
    t.timer = new CVSTGUITimer(&t, 10, true);
    // The clock is set rather than advanced, and the service is made to fire by hand, so each call
    // runs at most one fire per timer.
    f.clock().set(13);
    CTimerService::get().fireDue();
    EXPECT_EQ(CTimerService::get().getNextDueTime(), 20u) << "a slightly late fire keeps the rate";
    // The fires from 20 through 1000 were all missed. The log gains a single fire at 1005, and the
    // next fire is due at 1010, back on the original 10 ms grid.
    f.clock().set(1005);
    CTimerService::get().fireDue();
    EXPECT_EQ(log, (std::vector<std::string>{"t@13", "t@1005"}));
    EXPECT_EQ(CTimerService::get().getNextDueTime(), 1010u) << "missed fires are skipped, the phase kept";
    t.timer->forget();
}

TEST(TimerTest, ATargetMayReleaseItsTimerInsideTheTick)
{
    OffscreenFrame f(10, 10);
    std::vector<std::string> log;
    TickTarget t("t", f.clock(), log);
    t.timer = new CVSTGUITimer(&t, 10, true);
    // The timer is released inside its own notify, and the pointer is cleared so nothing touches
    // it later. The service must survive this and stop firing.
    t.onTick = [](TickTarget& self) {
        self.timer->forget();
        self.timer = nullptr;
    };
    f.advance(50);
    EXPECT_EQ(log, (std::vector<std::string>{"t@10"}));
    EXPECT_EQ(CTimerService::get().getNbRunning(), 0u);
}

}  // namespace
