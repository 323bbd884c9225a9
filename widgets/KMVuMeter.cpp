/*
 * Keeps the meter's levels and draws them. setValue only raises a level and resets that channel's
 * fall factor. Each drawImage draws the columns and then runs one fall step through updateLevels,
 * which keeps asking for redraws while either level is above zero. The two images are built in
 * drawImage when missing and dropped by a style change or a resize.
 */
#include "widgets/KMVuMeter.h"

#include "widgets/KMAmberBar.h"

#include <algorithm>

namespace {

constexpr CColor kYellow{255, 255, 0, 255};
constexpr CColor kRed{255, 0, 0, 255};
constexpr float kFallStep = 0.015f;
// Example from level 1 and factor 1: the first frame gives 0.985 and the factor becomes 0.999, and
// the next frame gives 0.985 × 0.999 − 0.015 ≈ 0.969.
constexpr float kFallSpeedUp = 0.001f;
// The peak marker is 1% of the view's height tall.
constexpr double kPeakHeight = 0.01;

void fillGradient(CDrawContext* context, const CRect& r, const CGradient& gradient, CPoint from, CPoint to)
{
    const auto path = ObjectRef<CGraphicsPath>::adopt(context->createGraphicsPath());
    path->addRect(r);
    context->fillLinearGradient(path.get(), gradient, from, to);
}

// Yellow at the bottom edge of r to `top` at its top edge.
void fillRising(CDrawContext* context, const CRect& r, const CColor& top)
{
    fillGradient(context, r, CGradient(0, 1, kYellow, top), CPoint(r.left, r.bottom), CPoint(r.left, r.top));
}

float fallen(float level, float factor)
{
    const float next = level * factor - kFallStep;
    // The level is clamped at zero, so a column never falls below the bottom.
    return next > 0 ? next : 0;
}

}  // namespace

KMVuMeter::KMVuMeter(const CRect& rect) : KMView(rect, 1.0f)
{}

KMVuMeter::KMVuMeter(const KMVuMeter& other)
    : KMView(other),
      backColor(other.backColor),
      stereo(other.stereo),
      holdPeak(other.holdPeak),
      peakLeft(other.peakLeft),
      peakRight(other.peakRight),
      levelLeft(other.levelLeft),
      levelRight(other.levelRight),
      style(other.style),
      scaleX(other.scaleX),
      scaleY(other.scaleY),
      fallLeft(other.fallLeft),
      fallRight(other.fallRight)
{}

KMVuMeter::~KMVuMeter() = default;

void KMVuMeter::setValue(float left, float right)
{
    if (!enabled)
        return;
    // A value equal to the level is ignored. A value of 1.3 is stored as 1 in both the level and
    // the peak.
    if (left > levelLeft) {
        fallLeft = 1;
        levelLeft = peakLeft = std::min(left, 1.0f);
        setDirty(true);
    }
    if (right > levelRight) {
        fallRight = 1;
        levelRight = peakRight = std::min(right, 1.0f);
        setDirty(true);
    }
}

void KMVuMeter::setStereo(bool isStereo)
{
    if (isStereo == stereo)
        return;
    stereo = isStereo;
    setDirty(true);
}

void KMVuMeter::setVuStyle(int newStyle)
{
    if (newStyle == style)
        return;
    style = newStyle;
    releaseImages();
}

void KMVuMeter::setBackColor(const CColor& color)
{
    if (color == backColor)
        return;
    backColor = color;
    setDirty(true);
}

void KMVuMeter::setScaleXY(float x, float y)
{
    scaleX = x;
    scaleY = y;
    setDirty(true);
}

CMouseEventResult KMVuMeter::onMouseDown(CPoint&, const CButtonState& buttons)
{
    // Both the right-button bit and the Shift bit must be set.
    if ((buttons & kRButton) && (buttons & kShift))
        setEnabled(!enabled);
    return kMouseEventHandled;
}

void KMVuMeter::afterResize()
{
    releaseImages();
}

void KMVuMeter::releaseImages()
{
    columnImage = {};
    halfImage = {};
}

void KMVuMeter::buildImages()
{
    const CCoord w = getWidth();
    const CCoord h = getHeight();
    columnImage = buildImage(w, h);
    // Each stereo half image is (w − 1) / 2 wide, clamped at 0. For example, w = 41 gives 20.
    halfImage = buildImage(std::max<CCoord>(0, (w - 1) / 2), h);
}

ObjectRef<CBitmap> KMVuMeter::buildImage(CCoord width, CCoord height) const
{
    // An empty image makes drawColumn use the gradient. Since columnImage then stays empty,
    // buildImages runs again on each draw.
    if (style != 0 && style != 1)
        return {};
    return renderImage(width, height, [&](CDrawContext& offscreen) {
        const CRect r(0, 0, width, height);
        if (style == 0)
            fillAmberBar(offscreen, r);
        else
            fillRising(&offscreen, r, kRed);
    });
}

void KMVuMeter::drawColumn(CDrawContext* context, const CRect& column, CBitmap* image,
                           const CColor& top) const
{
    if (!image) {
        fillRising(context, column, top);
        return;
    }
    const CCoord h = getHeight();
    // The image covers the full height, and the offset picks its bottom part. With h = 100 and a
    // level of 0.3, the column is 30 px tall and is read from y = 70.
    context->drawBitmap(image, column, CPoint(0, h - column.getHeight()), 1.0f);
}

void KMVuMeter::drawPeak(CDrawContext* context, CCoord left, CCoord right, float peak) const
{
    if (!holdPeak || peak == 0)
        return;
    const CRect v = getViewSize();
    const CCoord top = v.bottom - peak * v.getHeight();
    // The marker's opacity equals the peak, so a low peak draws faint.
    context->setFillColor(alpha(kRed, peak));
    context->drawRect(CRect(left, top, right, top + kPeakHeight * v.getHeight()), kDrawFilled);
}

float KMVuMeter::drawImage(CDrawContext* context)
{
    if (!columnImage)
        buildImages();
    const float left = levelLeft;
    const float right = levelRight;
    const CRect v = getViewSize();
    const CCoord w = v.getWidth();
    const CCoord h = v.getHeight();
    if (backColor != kTransparentCColor) {
        context->setFillColor(backColor);
        context->drawRect(v, kDrawFilled);
    }
    if (!stereo) {
        if (left != 0)
            drawColumn(context, CRect(v.left, v.bottom - left * h, v.right, v.bottom), columnImage.get(),
                       kRed);
        drawPeak(context, v.left, v.right, peakLeft);
    } else {
        // Example: w = 100 gives 25 px columns, with the right one starting at left + 75 and 50 px
        // free between them.
        const CCoord column = (1 - kStereoGap) * w / 2;
        const CCoord rightStart = v.left + column + kStereoGap * w;
        if (left != 0)
            drawColumn(context, CRect(v.left, v.bottom - left * h, v.left + column, v.bottom),
                       halfImage.get(), cb(kYellow, kRed, left));
        if (right != 0)
            drawColumn(context, CRect(rightStart, v.bottom - right * h, v.right, v.bottom), halfImage.get(),
                       cb(kYellow, kRed, right));
        drawPeak(context, v.left, v.left + column, peakLeft);
        drawPeak(context, rightStart, v.right, peakRight);
    }
    // The step runs after drawing, so each frame shows the level from before its step.
    updateLevels();
    return 0;
}

void KMVuMeter::updateLevels()
{
    levelLeft = fallen(levelLeft, fallLeft);
    levelRight = fallen(levelRight, fallRight);
    if (levelLeft > 0 || levelRight > 0)
        setDirty(true);
    // Each factor keeps shrinking by 0.001 per frame while positive, even after its level has
    // reached 0.
    if (fallLeft > 0)
        fallLeft -= kFallSpeedUp;
    if (fallRight > 0)
        fallRight -= kFallSpeedUp;
}
