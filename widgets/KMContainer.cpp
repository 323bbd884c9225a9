/*
 * Manages the children's lifecycle. attached() builds them once through buildChildren(), which
 * records only the views addChildren() itself added, and an explicit setViewSize() tears those
 * recorded views down and builds them again at the new size. childRemoved() keeps that record in
 * step with removals from any source. The animated resize drives the same explicit resize from a
 * timer: notify() hands each timer message to animationTick(), which steps the rectangle towards
 * targetRect.
 */
#include "widgets/KMContainer.h"

#include "widgets/KMTypingCarrier.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32 kAnimationPeriodMs = 10;
constexpr int32 kAnimationTicks = 10;
// Not 0, so that an undimmed child still draws through the kit's alpha path.
constexpr float kUndimmedAlpha = 0.00001f;

}  // namespace

KMContainer::KMContainer(const CRect& rect, float scale, IControlListener* containerListener, KMTipMan* tips)
    : CViewContainer(rect), KMExt(this, rect, scale), listener(containerListener), tipManager(tips)
{}

KMContainer::KMContainer(const KMContainer& other)
    : CViewContainer(other),
      KMExt(other, this),
      animationDone(other.animationDone),
      listener(other.listener),
      tipManager(other.tipManager),
      targetRect(other.targetRect),
      containerDimmed(other.containerDimmed),
      childrenBuilt(other.childrenBuilt),
      // Nobody else holds the copies of the children.
      builtChildren(getChildren())
{}

KMContainer::~KMContainer()
{
    // The timer exists only after startTimer(); forget() gives up the container's one reference.
    if (animationTimer) {
        animationTimer->stop();
        animationTimer->forget();
    }
    listener = nullptr;
    tipManager = nullptr;
}

CView* KMContainer::newCopy() const
{
    return new KMContainer(*this);
}

bool KMContainer::attached(CView* parent)
{
    CViewContainer::attached(parent);
    takeHelpView(parent);
    // Attached again after a removal, the container keeps the children it has.
    if (!childrenBuilt)
        buildChildren();
    afterAttached();
    setupManualPages();
    return true;
}

void KMContainer::drawRect(CDrawContext* context, const CRect& update)
{
    if (sizesSet)
        checkSize();
    else
        recordFirstFrameSize();
    CViewContainer::drawRect(context, update);
}

void KMContainer::setDimmed(bool dim)
{
    // A repeated call with the same state leaves every child's alpha as it is.
    if (dim == containerDimmed)
        return;
    containerDimmed = dim;
    for (CView* child : getChildren())
        child->setAlphaValue(dim ? 1.0f : kUndimmedAlpha);
}

void KMContainer::setViewSize(const CRect& rect, bool invalidate, bool keepUnscaled)
{
    if (rect == getViewSize())
        return;
    // It lives until the function returns, so it spans both the removal and the rebuild below.
    const KMTypingCarrier typing(*this, builtChildren);
    childrenBuilt = false;
    zeroPointers();
    // The loop ends only because each removal reaches childRemoved(), which erases that child from
    // builtChildren.
    while (!builtChildren.empty())
        removeView(builtChildren.back(), true);
    if (keepUnscaled) {
        // Keeps unscaledRect as the new rectangle divided by resizeFactor, so later rescales start
        // from it.
        unscaledRect = getScaledRect(rect, 1 / resizeFactor);
        setMouseableArea(rect);
    }
    CViewContainer::setViewSize(rect, invalidate);
    buildChildren();
}

void KMContainer::buildChildren()
{
    // The snapshot comes first, so only views that addChildren() adds now are recorded, never
    // views others placed here.
    const std::vector<CView*> before = getChildren();
    addChildren();
    for (CView* child : getChildren())
        if (std::find(before.begin(), before.end(), child) == before.end())
            builtChildren.push_back(child);
    childrenBuilt = true;
}

void KMContainer::childRemoved(CView* child)
{
    std::erase(builtChildren, child);
}

void KMContainer::setTargetSize(CRect target)
{
    targetRect = target;
    animationStep = 0;
    resizing = false;
}

void KMContainer::startTimer()
{
    if (!animationTimer)
        animationTimer = new CVSTGUITimer(this, kAnimationPeriodMs);
    animationTimer->start();
}

void KMContainer::animationTick()
{
    const CRect now = getViewSize();
    if (animationStep == 0) {
        // The steps are fixed on the first tick from the distance still to go. A left edge at 100
        // moving towards 50 gives 5 per tick and reaches 55 after nine ticks.
        stepLeft = static_cast<float>((now.left - targetRect.left) / kAnimationTicks);
        stepTop = static_cast<float>((now.top - targetRect.top) / kAnimationTicks);
        stepWidth = static_cast<float>((now.getWidth() - targetRect.getWidth()) / kAnimationTicks);
        stepHeight = static_cast<float>((now.getHeight() - targetRect.getHeight()) / kAnimationTicks);
    }
    const CPoint topLeft(now.left - stepLeft, now.top - stepTop);
    const CRect next(topLeft, CPoint(now.getWidth() - stepWidth, now.getHeight() - stepHeight));
    // The last tick lands on the target itself, whatever the steps' rounding left over.
    setViewSize(animationStep + 1 >= kAnimationTicks ? targetRect : next, true, true);
    if (++animationStep >= kAnimationTicks) {
        animationTimer->stop();
        animationDone = true;
    }
}

CMessageResult KMContainer::notify(CBaseObject* sender, IdStringPtr message)
{
    if (sender == animationTimer && animationTimer && message &&
        std::strcmp(message, CVSTGUITimer::kMsgTimer) == 0)
        animationTick();
    // Any message, timer or not, marks the container for redrawing.
    setDirty();
    return CViewContainer::notify(sender, message);
}
