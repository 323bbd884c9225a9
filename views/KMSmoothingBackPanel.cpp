/*
 * Fills a rounded rect in the panel colour and, unless `guideLines` is off, strokes three thin
 * lines across it at a quarter, a half and three quarters of its height.
 */
#include "views/KMSmoothingBackPanel.h"

#include "kit/ObjectRef.h"

namespace {
constexpr float kRadius = 4;
}  // namespace

KMSmoothingBackPanel::KMSmoothingBackPanel(const CRect& size, CColor panelColour, float uiScale)
    : KMTileBar(size, kTransparentCColor, panelColour, 0, kRadius, uiScale), colour(panelColour)
{
    useCache = false;
}

float KMSmoothingBackPanel::drawImage(CDrawContext* context)
{
    const CRect r = getViewSize();
    // Adopting the created path lets ObjectRef release it when drawing ends.
    const auto path = ObjectRef<CGraphicsPath>::adopt(context->createGraphicsPath());
    path->addRoundRect(r, kRadius);
    context->setFillColor(colour);
    context->drawGraphicsPath(path.get(), CDrawContext::kPathFilled);
    if (!guideLines)
        return 0;
    // The lines span the middle 90 % of the width; an 80 px tall panel gets them 20, 40 and 60 px
    // below its top.
    const CRect across = getSmallerRect(r, 0.9, 1, kAnchorCentre);
    context->setFrameColor(alpha(kBlackCColor, 0.7));
    context->setLineWidth(0.5 * effectiveScale);
    for (const double at : {0.25, 0.5, 0.75}) {
        const double y = r.top + at * r.getHeight();
        context->drawLine(CPoint(across.left, y), CPoint(across.right, y));
    }
    return 0;
}
