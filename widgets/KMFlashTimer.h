#pragma once
// A level that rises, holds and falls, for hover and activity fades of buttons and icons.
//
// An owning view embeds it, sets `owner`, `period` and the mode's fields in its constructor and
// forwards its own notify() to the timer's. Before each startTimer() the owner sets `level`,
// `direction` (1 rising), `stepIndex`, `heldTime` and `done` as the fade should begin.
//
// Linear mode (`linear` non-zero): each tick adds `upStep` until the level reaches 1, holds until
// more than `holdTime` ms have passed there, then subtracts `downStep` each tick; the tick that
// finds the level at 0 or below sets 0, stops and sets `done`.
// Power mode: over `steps` ticks the level rises along x^downStep (x = stepIndex / steps), then
// falls along x² over as many; at the end it stops with level 0 and `done` set.
//
// Every step redraws the owner unless `noRedraw`; hold ticks never do. The kit timer is made once,
// on the first start, and targets `owner`.

#include "kit/CVSTGUITimer.h"
#include "kit/CView.h"

class KMFlashTimer
{
public:
    KMFlashTimer() = default;
    // Copies the settings and the state; the copy makes its own timer.
    KMFlashTimer(const KMFlashTimer& other);
    KMFlashTimer& operator=(const KMFlashTimer&) = delete;
    virtual ~KMFlashTimer();

    // Starts the timer (a running one keeps its schedule).
    void startTimer();
    // Steps on this timer's "timer fired"; ignores everything else. Answers kMessageNotified.
    virtual CMessageResult notify(CBaseObject* sender, IdStringPtr message);

    // Power mode: the number of ticks each way.
    float steps = 0;
    CView* owner = nullptr;
    // One reference owned.
    CVSTGUITimer* timer = nullptr;
    bool startRequested = false;
    float level = 0;
    // Linear mode: the fall per tick. Power mode: the exponent of the rise.
    float downStep = 0;
    float upStep = 0;
    float holdTime = 0;
    float heldTime = 0;
    int32 direction = 1;
    int32 stepIndex = 0;
    int32 linear = 0;
    int32 period = 0;
    bool noRedraw = false;
    bool done = false;

private:
    void linearStep();
    void powerStep();
    void finish();
    void redrawOwner() const;
};
