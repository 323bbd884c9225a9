/*
 * Implements the fading peak bar. setValue() stores the level and raises startFlag; the next
 * drawImage() builds the shaded bar image if there is none, restarts the timer with the hold time
 * and draws the lower part of the image with the fade level as its alpha. The first tick comes
 * after the hold; notify() then shortens the period to 20 ms and lowers fadeLevel by 1/20 per tick
 * until it stops at 0. afterResize() drops the image, so the next draw renders it at the new size.
 */
#include "widgets/KMNewMeter.h"

#include "kit/ObjectRef.h"
#include "widgets/KMAmberBar.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32 kFadePeriodMs = 20;
constexpr int kFadeTicks = 20;

}  // namespace

KMNewMeter::KMNewMeter(const CRect& size) : KMView(size, 1.0f)
{}

KMNewMeter::~KMNewMeter()
{
    if (fadeTimer) {
        fadeTimer->stop();
        fadeTimer->forget();
    }
}

void KMNewMeter::setValue(float level)
{
    value = level;
    startFlag = true;
    setDirty();
}

void KMNewMeter::setStereo(bool s)
{
    if (s == stereo)
        return;
    stereo = s;
    setDirty();
}

void KMNewMeter::afterResize()
{
    barImage = {};
}

void KMNewMeter::makeImages()
{
    const CCoord w = getWidth();
    const CCoord h = getHeight();
    barImage =
        renderImage(w, h, [&](CDrawContext& offscreen) { fillAmberBar(offscreen, CRect(0, 0, w, h)); });
}

void KMNewMeter::startFade()
{
    const auto hold = static_cast<uint32>(holdTime);
    if (!fadeTimer)
        fadeTimer = new CVSTGUITimer(this, hold);
    // The timer is stopped before it starts again, so a new value restarts the hold from now
    // instead of joining a running fade.
    fadeTimer->stop();
    fadeTimer->setFireTime(hold);
    fadeTimer->start();
    fadeLevel = 1.0f;
    tickCount = 0;
    startFlag = false;
}

float KMNewMeter::drawImage(CDrawContext* context)
{
    if (!barImage)
        makeImages();
    if (startFlag)
        startFade();
    if (fadeTimer && fadeLevel <= 0)
        fadeTimer->stop();
    const CRect r = getViewSize();
    // Example: a height of 100 and a value of 0.3 put the bar's top 30 above the bottom edge.
    const CRect bar(r.left, r.bottom - value * r.getHeight(), r.right, r.bottom);
    if (barImage)
        context->drawBitmap(barImage.get(), bar, CPoint(0, 0), std::clamp(fadeLevel, 0.0f, 1.0f));
    return 0;
}

CMessageResult KMNewMeter::notify(CBaseObject* sender, IdStringPtr message)
{
    if (!fadeTimer || sender != fadeTimer || !message || std::strcmp(message, CVSTGUITimer::kMsgTimer) != 0)
        return kMessageNotified;
    if (fadeTimer->getFireTime() != kFadePeriodMs)
        fadeTimer->setFireTime(kFadePeriodMs);
    ++tickCount;
    // Example: tick 5 gives 0.75, and tick 20 gives 0, which stops the timer.
    fadeLevel = 1.0f - static_cast<float>(tickCount) / kFadeTicks;
    if (fadeLevel <= 0) {
        fadeLevel = 0;
        fadeTimer->stop();
    }
    setDirty();
    return kMessageNotified;
}
