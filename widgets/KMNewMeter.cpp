#include "widgets/KMNewMeter.h"

#include "kit/ObjectRef.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32 kFadePeriodMs = 20;
constexpr int kFadeTicks = 20;

struct GradientBand
{
    double start;
    CColor from;
    double end;
    CColor to;
};

// The shading across the bar's width: dark edge, bright amber, brown, dark edge.
constexpr GradientBand kBands[] = {
    {0.0, CColor(31, 20, 0, 255), 0.13, CColor(232, 152, 9, 255)},
    {0.13, CColor(232, 152, 9, 0), 0.85, CColor(132, 86, 5, 255)},
    {0.85, CColor(132, 86, 5, 0), 1.0, CColor(62, 40, 2, 255)},
};

}  // namespace

KMNewMeter::KMNewMeter(const CRect& size) : KMView(size, 1.0f)
{}

KMNewMeter::~KMNewMeter()
{
    releaseImage();
    if (fadeTimer) {
        fadeTimer->stop();
        fadeTimer->forget();
    }
}

void KMNewMeter::releaseImage()
{
    if (barImage)
        barImage->forget();
    barImage = nullptr;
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
    releaseImage();
}

void KMNewMeter::makeImages()
{
    const CCoord w = getWidth();
    const CCoord h = getHeight();
    const auto offscreen = ObjectRef<COffscreenContext>::adopt(createOffscreen(w, h));
    if (!offscreen)
        return;
    offscreen->beginDraw();
    offscreen->setDrawMode(kAntiAliasing | kNonIntegralMode);
    const auto path = ObjectRef<CGraphicsPath>::adopt(offscreen->createGraphicsPath());
    path->addRect(CRect(0, 0, w, h));
    for (const GradientBand& band : kBands) {
        const auto gradient =
            ObjectRef<CGradient>::adopt(path->createGradient(band.start, band.end, band.from, band.to));
        offscreen->fillLinearGradient(path.get(), *gradient, CPoint(0, 0), CPoint(w, 0), false, nullptr);
    }
    offscreen->endDraw();
    barImage = offscreen->getBitmap();
    barImage->remember();
}

void KMNewMeter::startFade()
{
    const auto hold = static_cast<uint32>(holdTime);
    if (!fadeTimer)
        fadeTimer = new CVSTGUITimer(this, hold);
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
    const CRect bar(r.left, r.bottom - value * r.getHeight(), r.right, r.bottom);
    if (barImage)
        context->drawBitmap(barImage, bar, CPoint(0, 0), std::clamp(fadeLevel, 0.0f, 1.0f));
    return 0;
}

CMessageResult KMNewMeter::notify(CBaseObject* sender, IdStringPtr message)
{
    if (!fadeTimer || sender != fadeTimer || !message || std::strcmp(message, CVSTGUITimer::kMsgTimer) != 0)
        return kMessageNotified;
    if (fadeTimer->getFireTime() != kFadePeriodMs)
        fadeTimer->setFireTime(kFadePeriodMs);
    ++tickCount;
    fadeLevel = 1.0f - static_cast<float>(tickCount) / kFadeTicks;
    if (fadeLevel <= 0) {
        fadeLevel = 0;
        fadeTimer->stop();
    }
    setDirty();
    return kMessageNotified;
}
