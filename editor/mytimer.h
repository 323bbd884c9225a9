#pragma once
// A one-shot wait: started with an interval, it answers true until that much time has passed and
// false from then on (and before it was ever started).
//
// Time comes from the kit's timer service clock, which is monotonic, so a change of the system
// time neither stretches nor cuts a wait. Main thread only.

#include <cstdint>

class mytimer
{
public:
    void start(float seconds);
    // Starts the wait again with the interval it was last given.
    void restart() { start(interval); }
    // True while the wait runs; the first test past the interval stops it.
    explicit operator bool();

private:
    std::uint64_t startMs = 0;
    float interval = 0;
    std::uint64_t lastTestMs = 0;
    uint8_t running = 0;
};

// Holds back automatic input selection for a moment after a device switch or a report.
extern mytimer autoWait;
// The hold-back the open window gives automatic selection.
constexpr float kAutoWaitSeconds = 0.5f;
