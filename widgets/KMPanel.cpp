/*
 * Draws the two flat backgrounds. KMPanel fills its view rectangle. KMInsidePanel fills a rounded
 * rectangle and resizes itself in checkSize from the ratio of the frame's current width to its
 * first width.
 */
#include "widgets/KMPanel.h"

#include "kit/ObjectRef.h"

#include <cmath>

KMPanel::KMPanel(const CRect& size, CColor c, float scale) : KMView(size, scale), colour(c)
{}

float KMPanel::drawImage(CDrawContext* context)
{
    context->setFillColor(colour);
    context->drawRect(getViewSize(), kDrawFilled);
    return 0;
}

KMInsidePanel::KMInsidePanel(const CRect& size, float scale, CColor c, int cornerRadius, int width)
    : KMView(size, scale),
      radius(cornerRadius),
      colour(c),
      referenceWidth(width != 0 ? width : static_cast<int>(size.getWidth()))
{}

float KMInsidePanel::drawImage(CDrawContext* context)
{
    drawPanel(context);
    setDirty(false);
    return 0;
}

void KMInsidePanel::drawPanel(CDrawContext* context)
{
    const double s = effectiveScale;
    const auto path = ObjectRef<CGraphicsPath>::adopt(context->createGraphicsPath());
    path->addRoundRect(getSmallerPx(getViewSize(), s, -1, kAnchorCentre, 0, 0), radius * s);
    context->setFillColor(colour);
    context->drawGraphicsPath(path.get(), CDrawContext::kPathFilled);
}

void KMInsidePanel::checkSize()
{
    const CRect frameSize = getCompFrameSize();
    if (frameSize.getWidth() == firstFrameSize.getWidth() &&
        frameSize.getHeight() == firstFrameSize.getHeight())
        return;
    // Scale comes from the width alone: a first width of 800 and a current width of 1200 give 1.5,
    // so an unscaled left of 10.3 becomes trunc(15.45) = 15.
    const double factor = frameSize.getWidth() / firstFrameSize.getWidth();
    // A first width of zero, or any factor that is not positive and finite, leaves the view as it
    // is.
    if (!(factor > 0) || !std::isfinite(factor))
        return;
    resizeFactor = factor;
    const CRect r = unscaledRect;
    const auto scaled = [factor](CCoord v) { return std::trunc(v * factor); };
    const CRect rect(scaled(r.left), scaled(r.top), scaled(r.right), scaled(r.bottom));
    KMExt::setViewSize(rect, true, false);
    setMouseableArea(rect);
}
