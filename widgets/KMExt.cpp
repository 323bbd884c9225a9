/*
 * Gives a view shared state for visibility, enabled, dimmed, active and hover, scaling from the
 * frame's width, and an optional bitmap cache of the view's look. Each draw records or checks the
 * frame size, drops an incomplete cache, and rebuilds the cache through buildCache and renderCache
 * when caching is on and no resize is running. It then calls drawImage and drawHighlight. The
 * cached bitmap is reference counted with remember and forget, shared between copies and released
 * in the destructor. Design coordinates live in unscaledRect and map to view coordinates through
 * resizeFactor.
 */
#include "widgets/KMExt.h"

#include "kit/CFrame.h"
#include "kit/ObjectRef.h"
#include "widgets/KM_Help_View.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Builds a rect at the origin with the given size, kept ordered when a size is negative: width -10
// gives left -10, right 0.
CRect originSized(CCoord width, CCoord height)
{
    return {std::min(0.0, width), std::min(0.0, height), std::max(0.0, width), std::max(0.0, height)};
}

}  // namespace

KMExt::KMExt(CView* owner, CRect rect, float scale)
    : unscaledRect(rect), baseScale(scale), effectiveScale(scale), view(owner)
{}

// `view` is the copy's own view; the shared cached bitmap gains a reference here that releaseCache
// gives back.
KMExt::KMExt(const KMExt& other, CView* copyView)
    : manualPage(other.manualPage),
      learnable(other.learnable),
      tag(other.tag),
      invalidatePending(other.invalidatePending),
      cacheRect(other.cacheRect),
      firstFrameSize(other.firstFrameSize),
      lastFrameSize(other.lastFrameSize),
      unscaledRect(other.unscaledRect),
      sizesSet(other.sizesSet),
      resizeFactor(other.resizeFactor),
      baseScale(other.baseScale),
      effectiveScale(other.effectiveScale),
      resizing(other.resizing),
      canSee(other.canSee),
      cacheDirty(other.cacheDirty),
      mouseOver(other.mouseOver),
      enabled(other.enabled),
      dimmed(other.dimmed),
      active(other.active),
      useCache(other.useCache),
      view(copyView),
      cachedBitmap(other.cachedBitmap),
      helpView(other.helpView)
{
    std::memcpy(videoId, other.videoId, sizeof videoId);
    if (cachedBitmap)
        cachedBitmap->remember();
}

KMExt::~KMExt()
{
    releaseCache();
}

// Drops only this object's reference; copies holding their own keep the bitmap.
void KMExt::releaseCache()
{
    if (cachedBitmap)
        cachedBitmap->forget();
    cachedBitmap = nullptr;
}

float KMExt::drawImage(CDrawContext* context)
{
    // Draws straight to the context only when the cached bitmap is not used, that is when caching
    // is off or a resize is running; returns 0 in either case.
    if (!useCache || resizing)
        drawView(context, view->getViewSize());
    return 0;
}

void KMExt::renderCache(CDrawContext* offscreen, CRect rect)
{
    drawView(offscreen, rect);
}

void KMExt::setCanSee(bool visible)
{
    // setVisible runs on every call, but mouse and redraw changes happen only when canSee flips.
    view->setVisible(visible);
    if (visible == canSee)
        return;
    canSee = visible;
    view->setMouseEnabled(visible);
    view->setDirty();
}

void KMExt::setDimmed(bool dim)
{
    if (dim == dimmed)
        return;
    dimmed = dim;
    view->setDirty();
    updateActive();
}

void KMExt::setEnabled(bool enable)
{
    if (enable == enabled)
        return;
    enabled = enable;
    // Disabling clears hover, so a re-enabled view does not come back drawn as hovered.
    if (!enable && mouseOver) {
        mouseOver = false;
        clearCache();
    }
    view->setDirty();
    updateActive();
}

void KMExt::updateActive()
{
    // `active` means enabled and not dimmed; only a change of it touches the cache.
    const bool now = enabled && !dimmed;
    if (now == active)
        return;
    active = now;
    clearCache();
}

bool KMExt::setMouseOver(bool over)
{
    if (over == mouseOver)
        return false;
    mouseOver = over;
    clearCache();
    view->setDirty();
    return true;
}

CRect KMExt::designToView(const CRect& design) const
{
    return getScaledRect(design, resizeFactor);
}

CRect KMExt::viewToDesign(const CRect& rect) const
{
    return getScaledRect(rect, 1 / resizeFactor);
}

void KMExt::recordFirstFrameSize()
{
    sizesSet = true;
    // The frame size at the first draw becomes factor 1.
    firstFrameSize = lastFrameSize = getCompFrameSize();
    resizeFactor = 1.0;
    cacheRect = originSized(view->getWidth(), view->getHeight());
}

void KMExt::checkSize()
{
    const CRect frameSize = getCompFrameSize();
    // An unchanged size ends a resize in progress: doneResizing runs once, on the first draw that
    // sees the same size again.
    if (frameSize.getWidth() == lastFrameSize.getWidth() &&
        frameSize.getHeight() == lastFrameSize.getHeight()) {
        if (resizing) {
            doneResizing();
            resizing = false;
        }
        return;
    }
    // startResize runs once at the start of a run of size changes; while `resizing` is set, draw
    // skips the cache.
    if (!resizing)
        startResize();
    resizing = true;
    lastFrameSize = frameSize;
    // A frame first 800 wide and now 1200 gives 1.5. Without a frame getCompFrameSize is empty,
    // the factor is 0, and the size is kept.
    const double factor = frameSize.getWidth() / firstFrameSize.getWidth();
    // A window without width cannot be scaled to; the views keep their last size.
    if (!(factor > 0) || !std::isfinite(factor))
        return;
    resizeFactor = factor;
    const CRect scaled = designToView(unscaledRect);
    view->setViewSize(scaled, true);
    view->setMouseableArea(scaled);
    effectiveScale = resizeFactor * baseScale;
    setupFont();
    clearCache();
    afterResize();
    releaseCache();
    cacheRect = originSized(scaled.getWidth(), scaled.getHeight());
}

void KMExt::setViewSize(const CRect& rect, bool invalidate, bool keepUnscaled)
{
    // keepUnscaled writes the rect back to design units, so later rescales keep it.
    if (rect == view->getViewSize())
        return;
    if (keepUnscaled) {
        view->setMouseableArea(rect);
        unscaledRect = viewToDesign(rect);
    }
    // Calls CView's version directly, so an override of setViewSize in the view class is not run.
    view->CView::setViewSize(rect, invalidate);
    clearCache();
}

void KMExt::rebase(const CRect& rect, float scale)
{
    // Starts over from a new design rect and scale; with sizesSet cleared, the next draw records
    // the frame size again as factor 1.
    unscaledRect = rect;
    baseScale = scale;
    effectiveScale = scale;
    resizeFactor = 1.0;
    sizesSet = false;
    resizing = false;
    view->CView::setViewSize(rect, false);
    view->setMouseableArea(rect);
    clearCache();
}

void KMExt::setCenter(CPoint p)
{
    const CRect rect = view->getViewSize();
    if (rect.getCenter() == p)
        return;
    const CPoint d = p - rect.getCenter();
    unscaledRect.offset(d.x / resizeFactor, d.y / resizeFactor);
    setViewSize(CRect(rect).offset(d), true, true);
    view->setDirty();
    afterResize();
}

void KMExt::move(CPoint d)
{
    // The design rect moves by d divided by resizeFactor, so at factor 2 a 10-pixel move shifts it
    // 5.
    unscaledRect.offset(d.x / resizeFactor, d.y / resizeFactor);
    view->setViewSize(CRect(view->getViewSize()).offset(d), true);
    view->setDirty();
}

void KMExt::makeIntegral(CRect& r) const
{
    CPoint topLeft = r.getTopLeft();
    CPoint bottomRight = r.getBottomRight();
    view->localToFrame(topLeft);
    view->localToFrame(bottomRight);
    // The result is in frame coordinates, rounded half up: 2.5 gives 3 and -2.5 gives -2.
    const auto round = [](CCoord v) { return std::floor(v + 0.5); };
    r = CRect(round(topLeft.x), round(topLeft.y), round(bottomRight.x), round(bottomRight.y));
}

CRect KMExt::getCompFrameSize() const
{
    const CFrame* frame = view->getFrame();
    if (!frame)
        return {};
    return getSmallerRect(frame->getViewSize(), 1 / frame->getZoom(), -1, kAnchorTopLeft, false, 0, 0);
}

CRect KMExt::getSizeRelativeToAppOrigin() const
{
    CRect rect = view->getViewSize();
    const CFrame* frame = view->getFrame();
    // Adds each parent's offset up to, but not including, the frame.
    for (const CView* parent = view->getParentView(); parent && parent != frame;
         parent = parent->getParentView())
        rect.offset(parent->getViewSize().left, parent->getViewSize().top);
    return rect;
}

COffscreenContext* KMExt::createOffscreen(CCoord width, CCoord height) const
{
    CFrame* frame = view->getFrame();
    return COffscreenContext::create(frame, width, height, frame ? frame->getZoom() : 1.0);
}

void KMExt::buildCache()
{
    cacheRect = originSized(view->getWidth(), view->getHeight());
    // A count that changes during the render marks the bitmap as incomplete.
    const unsigned long incompleteBefore = CView::incompleteDrawCount();
    const ObjectRef<CBitmap> image =
        renderImage(view->getWidth(), view->getHeight(),
                    [&](CDrawContext& offscreen) { renderCache(&offscreen, cacheRect); });
    if (!image)
        return;
    // Takes its own reference, which releaseCache gives back.
    cachedBitmap = image.get();
    cachedBitmap->remember();
    // Shown this once; the redraw the kit asks for paints the look again, complete.
    if (CView::incompleteDrawCount() != incompleteBefore)
        cacheDirty = true;
}

void KMExt::draw(CDrawContext* context)
{
    inDraw = true;
    view->setDirty(false);
    // Size is checked before the cache is used, so a resize takes effect in the same draw.
    if (sizesSet)
        checkSize();
    else
        recordFirstFrameSize();
    // A cache marked incomplete by buildCache is dropped here and built again below.
    if (cacheDirty) {
        releaseCache();
        cacheDirty = false;
    }
    context->setDrawMode(kAntiAliasing | kNonIntegralMode);
    if (canSee) {
        if (useCache && !resizing) {
            if (!cachedBitmap)
                buildCache();
            if (cachedBitmap)
                cachedBitmap->draw(context, view->getViewSize(), CPoint(0, 0), 1.0f);
        }
        drawImage(context);
        drawHighlight(context);
    }
    inDraw = false;
}

bool KMExt::attached(CView* parent)
{
    takeHelpView(parent);
    afterAttached();
    setupFont();
    return true;
}

bool KMExt::handOffRightClickToHelp(const CPoint& where, const CButtonState& buttons)
{
    // Only right presses with a help view are handed off, in frame coordinates; other presses
    // return false for normal handling.
    if (!(buttons & kRButton) || !helpView)
        return false;
    CPoint inFrame = where;
    view->localToFrame(inFrame);
    helpView->setSender(this, inFrame);
    return true;
}

void KMExt::takeHelpView(CView* parent)
{
    const CFrame* frame = parent ? parent->getFrame() : nullptr;
    // Without a frame, the previous helpView is kept.
    if (frame)
        helpView = KM_Help_View::of(frame);
}

void KMExt::handleInvalidate()
{
    // A pending invalidate is carried out once and its flag cleared.
    if (!invalidatePending)
        return;
    invalidatePending = false;
    view->invalid();
    view->setDirty();
}
