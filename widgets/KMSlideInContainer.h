#pragma once
// A container that slides in from the left edge of the window and back out, the base of the
// editor's settings panel.
//
// Once attached it moves one width to the left (out of view) and slides into view at once. While
// it slides, a 10 ms timer computes the next position, one eighth of its width further, and the
// owner applies it with doReize() on every idle pass, so a slide takes about eight steps. It stops
// at its home rectangle going right and once its right edge reaches 0 going left. A delayed
// slideIn() waits 500 ms before the first step (only once the timer exists). Each move rebuilds
// the children.

#include "kit/CVSTGUITimer.h"
#include "widgets/KMContainer.h"

class KMSlideInContainer : public KMContainer
{
public:
    KMSlideInContainer(const CRect& size, float scale, IControlListener* listener, KMTipMan* tips);
    KMSlideInContainer(const KMSlideInContainer&) = delete;
    ~KMSlideInContainer() override;

    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override;
    void addChildren() override {}
    void afterAttached() override;
    void afterResize() override;

    // Into view.
    void slideOut();
    // In view at once, where a slide out ends: for a panel that was out before the window was
    // built anew.
    void showOut();
    // Out of view; nothing when already out or on the way out.
    void slideIn(bool delayed);
    // Applies the position the timer computed, if one is pending.
    void doReize();
    void startTimer();

    // 1 moving right into view, -1 moving left out of it, 0 at rest.
    int getDirection() const { return direction; }
    const CRect& getHome() const { return home; }
    CVSTGUITimer* getTimer() const { return timer; }

private:
    void moveTo(const CRect& rect);

    int direction = 1;
    // One reference owned; made on first use.
    CVSTGUITimer* timer = nullptr;
    CRect home;
    // Zero width: nothing pending.
    CRect target;
};
