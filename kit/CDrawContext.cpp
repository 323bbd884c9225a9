/*
 * Holds the state views draw with in one State value. Whole copies of it are pushed and popped by
 * save/restore, and a separate stack of transforms serves push/pop. The clip is stored in surface
 * coordinates and converted through the current transform on the way in and out.
 */
#include "kit/CDrawContext.h"

#include <algorithm>

CDrawContext::CDrawContext(const CRect& surfaceRect) : surfaceRect_(surfaceRect)
{
    state_.clip = surfaceRect_;
    state_.font = ObjectRef<CFontDesc>(kNormalFont);
}

void CDrawContext::setFont(CFontDesc* font)
{
    if (font && font != state_.font.get())
        state_.font = ObjectRef<CFontDesc>(font);
}

void CDrawContext::setGlobalAlpha(float alpha)
{
    // Written so that NaN, which fails alpha > 0, ends as 0.
    state_.globalAlpha = alpha > 0 ? std::min(alpha, 1.0f) : 0.0f;
}

void CDrawContext::saveGlobalState()
{
    savedStates_.push_back(state_);
}

void CDrawContext::restoreGlobalState()
{
    if (savedStates_.empty())
        return;
    state_ = std::move(savedStates_.back());
    savedStates_.pop_back();
}

void CDrawContext::setClipRect(const CRect& clip)
{
    // With a current translation of (10, 0), a clip of (0, 0, 5, 5) is stored as (10, 0, 15, 5)
    // before being cut to the surface.
    CRect onSurface = state_.transform.transformed(clip);
    onSurface.bound(surfaceRect_);
    state_.clip = onSurface;
}

CRect& CDrawContext::getClipRect(CRect& clip) const
{
    // The inverse maps the stored surface clip back into the caller's current coordinates.
    clip = state_.transform.inverse().transformed(state_.clip);
    return clip;
}

void CDrawContext::resetClipRect()
{
    state_.clip = surfaceRect_;
}

void CDrawContext::pushTransform(const CGraphicsTransform& t)
{
    savedTransforms_.push_back(state_.transform);
    // The previous transform is saved before concatenating so that popTransform can restore it
    // exactly.
    state_.transform = state_.transform * t;
}

void CDrawContext::popTransform()
{
    if (savedTransforms_.empty())
        return;
    state_.transform = savedTransforms_.back();
    savedTransforms_.pop_back();
}
