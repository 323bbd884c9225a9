/*
 * Animates the container horizontally between its home rectangle and one width to the left of it.
 * Each timer tick in notify() only stores the next rectangle in target; doReize() moves there and
 * clears it. slideOut() and slideIn() set the direction and start the one timer, and showOut()
 * stops it and jumps home. afterResize() keeps home as the in-view rectangle even when the view
 * was resized while out.
 */
#include "widgets/KMSlideInContainer.h"

#include <cstring>

namespace {

constexpr uint32 kStepPeriodMs = 10;
constexpr uint32 kDelayPeriodMs = 500;
// Step per tick as a share of the width: a 240-wide panel moves 30 per step.
constexpr double kStepShare = 1.0 / 8;

CRect movedBy(CRect r, CCoord dx)
{
    return r.offset(dx, 0);
}

}  // namespace

KMSlideInContainer::KMSlideInContainer(const CRect& size, float scale, IControlListener* owner,
                                       KMTipMan* tips)
    : KMContainer(size, scale, owner, tips)
{
    setBackgroundColor(kTransparentCColor);
}

KMSlideInContainer::~KMSlideInContainer()
{
    // The timer exists only after startTimer(); it is stopped before its one reference is
    // forgotten, so no tick reaches a destroyed container.
    if (timer) {
        timer->stop();
        timer->forget();
    }
}

void KMSlideInContainer::moveTo(const CRect& rect)
{
    KMContainer::setViewSize(rect, true, true);
}

void KMSlideInContainer::afterAttached()
{
    // Recorded before moving out of view; sliding right stops once the right edge reaches it.
    home = getViewSize();
    // The move rebuilds the children.
    moveTo(movedBy(home, -home.getWidth()));
    slideOut();
}

void KMSlideInContainer::slideOut()
{
    direction = 1;
    startTimer();
    const CRect now = getViewSize();
    // The first step is taken at once rather than on the first tick.
    moveTo(movedBy(now, now.getWidth() * kStepShare));
}

void KMSlideInContainer::showOut()
{
    if (timer)
        timer->stop();
    direction = 0;
    // Collapsing target to zero width drops any step the timer had computed, so doReize() cannot
    // move the panel away from home.
    target.right = target.left;
    moveTo(home);
}

void KMSlideInContainer::slideIn(bool delayed)
{
    if (getViewSize().left < 0)
        return;
    direction = -1;
    // The longer period only holds until the first tick, which restores 10 ms.
    if (timer && delayed)
        timer->setFireTime(kDelayPeriodMs);
    startTimer();
}

void KMSlideInContainer::doReize()
{
    if (!(target.getWidth() > 0))
        return;
    moveTo(target);
    target.right = target.left;
}

void KMSlideInContainer::startTimer()
{
    if (!timer)
        timer = new CVSTGUITimer(this, kStepPeriodMs);
    timer->start();
}

void KMSlideInContainer::afterResize()
{
    home = getViewSize();
    // Resized while out of view, home is moved one width right: width 200 at left -200 gives home
    // at left 0.
    if (home.left < 0)
        home = movedBy(home, home.getWidth());
}

CMessageResult KMSlideInContainer::notify(CBaseObject* sender, IdStringPtr message)
{
    if (timer && sender == timer && message && std::strcmp(message, CVSTGUITimer::kMsgTimer) == 0) {
        const CRect now = getViewSize();
        const CCoord step = now.getWidth() * kStepShare;
        if (direction > 0) {
            // Compares right edges, so stepping continues while any part of the home rectangle is
            // still uncovered.
            if (home.right > now.right) {
                target = movedBy(now, step);
            } else {
                timer->stop();
                direction = 0;
            }
        } else {
            if (timer->getFireTime() == kDelayPeriodMs)
                timer->setFireTime(kStepPeriodMs);
            if (now.right > 0) {
                target = movedBy(now, -step);
            } else {
                timer->stop();
                direction = 0;
            }
        }
    }
    setDirty();
    return kMessageNotified;
}
