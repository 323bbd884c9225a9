/*
 * Draws a vertical input meter from stored levels. drawImage fills the background unless it is
 * kNone, then draws either the hi-hat look or the smoothing look, and draws the main level bar
 * last so it sits on top. The setters store values and mark the view dirty. setHit hands the meter
 * timer a level of 1, and drawHiHat uses the timer's level as the hit bar's opacity. Hit bars are
 * solid bitmaps, cached one per step and rendered at the view's size.
 */
#include "views/VertInd.h"

#include "kit/ObjectRef.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr CColor kNone{255, 255, 255, 0};
constexpr CColor kMainBar{234, 234, 189, 67};
constexpr CColor kWhite{255, 255, 255, 255};
constexpr CColor kYellow{255, 255, 0, 255};
constexpr CColor kRed{255, 0, 0, 255};
constexpr CColor kGreen{0, 255, 0, 255};
constexpr CColor kGrey{127, 127, 127, 255};
constexpr int32 kFirstPeriodMs = 20;
constexpr int32 kNextPeriodMs = 120;
constexpr double kFadeStep = 0.08;
constexpr double kZoneAlpha = 0.15;
constexpr double kBandAlpha = 0.3;
constexpr double kLineAlpha = 0.5;
constexpr double kColumnShare = 0.2;

void fillArea(CDrawContext* context, const CRect& r, const CColor& colour)
{
    context->setFillColor(colour);
    context->drawRect(r, kDrawFilled);
}

void strokeLine(CDrawContext* context, CPoint from, CPoint to, const CColor& colour, double width)
{
    context->setFrameColor(colour);
    context->setLineWidth(width);
    context->drawLine(from, to);
}

float unit(float v)
{
    // NaN maps to 0, since std::clamp would return it unchanged; other values are pinned to 0..1,
    // so 1.3 becomes 1.
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

// The second colour argument is unused, and the meter timer is set to report to this view.
VertInd::VertInd(const CRect& size, CColor, CColor back, float scale) : KMView(size, scale), background(back)
{
    KMMeterTimer::owner = this;
    mode = 0;
    fadeOutStep = kFadeStep;
    firstPeriod = kFirstPeriodMs;
    nextPeriod = kNextPeriodMs;
    barCache.setCacheSize(kBarSteps);
}

VertInd::VertInd(const VertInd& other)
    : KMView(other),
      KMMeterTimer(other),
      level(other.level),
      levels(other.levels),
      smoothingShown(other.smoothingShown),
      hihatMode(other.hihatMode),
      threshold(other.threshold),
      hitStrength(other.hitStrength),
      background(other.background),
      barCache(other.barCache)
{
    // The copied timer still names the original as its owner, so it is pointed at the copy.
    KMMeterTimer::owner = this;
}

CMessageResult VertInd::notify(CBaseObject* sender, IdStringPtr message)
{
    return KMMeterTimer::notify(sender, message);
}

void VertInd::setValue(const PedalData& data)
{
    // A byte of 255 gives 1 and 51 gives 0.2; the main level follows the sent level.
    levels = {data.level1 / 255.0f, data.level2 / 255.0f, data.level3 / 255.0f};
    level = levels[2];
    setDirty();
}

void VertInd::setLevel(float v)
{
    if (v == level)
        return;
    level = v;
    setDirty();
}

void VertInd::setThreshold(float t)
{
    if (t == threshold)
        return;
    threshold = t;
    setDirty();
}

void VertInd::setHit(float strength)
{
    hitStrength = unit(strength);
    setMeter(1.0f, false);
}

int VertInd::barStep(float strength, float t)
{
    // Strength 0.6 over threshold 0.2 gives 0.4 / 0.8 = 0.5, and 63 × 0.5 = 31.5 truncates to step
    // 31. A threshold of 1 or more takes the top step instead of dividing by zero, and a strength
    // under the threshold clamps to step 0.
    const float f = t < 1 ? unit((strength - t) / (1 - t)) : 1.0f;
    return static_cast<int>((kBarSteps - 1) * f);
}

CRect VertInd::band(const CRect& r, float a, float b)
{
    const double h = r.getHeight();
    const float low = std::min(a, b);
    const float high = std::max(a, b);
    // Fractions count up from r's bottom and may come in either order: with r from y 100 to 200, a
    // of 0.5 and b of 0.2 give a band from y 150 to 180.
    return CRect(r.left, r.bottom - high * h, r.right, r.bottom - low * h);
}

float VertInd::drawImage(CDrawContext* context)
{
    if (startRequested)
        startTimer();
    const CRect r = getViewSize();
    if (background != kNone)
        fillArea(context, r, background);
    if (hihatMode)
        drawHiHat(context, r);
    else if (smoothingShown)
        drawSmoothing(context, r);
    const double s = effectiveScale;
    const CRect bar = band(r, 0, unit(level));
    fillArea(context, bar, kMainBar);
    strokeLine(context, CPoint(bar.left, bar.top), CPoint(bar.right, bar.top), kWhite, 2 * s);
    return 0;
}

void VertInd::drawHiHat(CDrawContext* context, const CRect& r)
{
    const float v = hitStrength;
    const float t = unit(threshold);
    // A bar is drawn only for a nonzero hit above the threshold, and only while the timer's level
    // is still nonzero.
    if (v != 0 && KMMeterTimer::level != 0 && v > t) {
        if (CBitmap* bitmap = barBitmap(barStep(v, t)))
            bitmap->draw(context, band(r, t, v), CPoint(), static_cast<float>(KMMeterTimer::level));
    }
    // The threshold zone is drawn whether or not there is a hit.
    const CRect zone = band(r, 0, t);
    fillArea(context, zone, alpha(kGreen, kZoneAlpha));
    strokeLine(context, CPoint(zone.left, zone.top), CPoint(zone.right, zone.top), cb(kGreen, kWhite, 0.8),
               effectiveScale);
}

void VertInd::drawSmoothing(CDrawContext* context, const CRect& r) const
{
    const CRect column = getSmallerRect(r, kColumnShare, 1.0, kAnchorCentre, false, 0, 0);
    const auto [raw, smoothed, sent] = levels;
    // The green band is skipped when raw and smoothed are equal; the red band is always filled,
    // with no height when smoothed equals sent.
    if (smoothed != raw)
        fillArea(context, band(column, raw, smoothed), alpha(kGreen, kBandAlpha));
    fillArea(context, band(column, smoothed, sent), alpha(kRed, kBandAlpha));
    const CRect across = getSmallerRect(r, 0.5, 1.0, kAnchorCentre, false, 0, 0);
    const double y = r.bottom - raw * r.getHeight();
    strokeLine(context, CPoint(across.left, y), CPoint(across.right, y), alpha(kGrey, kLineAlpha),
               2 * effectiveScale);
}

CBitmap* VertInd::barBitmap(int step)
{
    // The middle of the step's slot, so that rounding cannot move it to a neighbour.
    const float position = (static_cast<float>(step) + 0.5f) / (kBarSteps - 1);
    if (CBitmap* cached = barCache.getBitmap(position))
        return cached;
    // On a miss, the fraction step / 63 runs from 0 at step 0 to 1 at step 63.
    const CColor colour = cb(kYellow, kRed, static_cast<double>(step) / (kBarSteps - 1));
    const CRect whole(0, 0, getWidth(), getHeight());
    auto bitmap = renderImage(getWidth(), getHeight(),
                              [&](CDrawContext& offscreen) { fillArea(&offscreen, whole, colour); });
    if (!bitmap)
        return nullptr;
    // An extra reference is taken for the cache before the cache keeps the pointer.
    bitmap->remember();
    barCache.cacheBM(bitmap.get(), position);
    return bitmap.get();
}

void VertInd::afterResize()
{
    // Cached bitmaps have the old size, so a resize drops them and they are rendered again on
    // demand.
    if (!barCache.empty)
        barCache.clear();
}
