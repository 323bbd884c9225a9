/*
 * Static painters for the self-drawn menus. Each one sets the colours and line width it needs on
 * the context and leaves them set afterwards. newPath gives every shape a fresh path adopted from
 * the context, so no path is shared between calls or shapes.
 */
#include "widgets/KMMenuDrawing.h"

#include "kit/CGraphicsPath.h"
#include "kit/ObjectRef.h"
#include "widgets/KMDrawTools.h"

namespace {

// kArrowShare is the arrow's part of r. The two cuts go to makeTrianglePath for the arrow and for
// its glow. kGlowAlpha is the white spread over all glow triangles.
constexpr double kArrowShare = 0.6;
constexpr double kArrowCut = 0.2;
constexpr double kGlowCut = 0.3;
constexpr double kGlowAlpha = 0.5;
constexpr CColor kShadowColor{0, 0, 0, 16};
constexpr uint8 kHighlightFillAlpha = 48;

ObjectRef<CGraphicsPath> newPath(CDrawContext* context)
{
    return ObjectRef<CGraphicsPath>::adopt(context->createGraphicsPath());
}

}  // namespace

void KMMenuDrawing::drawArrow(CDrawContext* context, const CRect& r, double s, bool highlighted, bool enabled)
{
    context->setDrawMode(kAntiAliasing | kNonIntegralMode);
    const CRect inner = KMDrawTools::getSmallerRect(r, kArrowShare, -1, kAnchorCentre);
    CRect glow = r;
    // The glow starts half a line width lower than r.
    glow.offset(0, s / 2);
    context->setLineWidth(s);
    if (highlighted) {
        // Each triangle adds a little white, so the glow is strongest at the arrow's edge.
        const double spread = glow.getWidth() - inner.getWidth();
        // Each triangle's alpha is kGlowAlpha divided by the width to cover. For example, r 20
        // wide and an arrow 12 wide give 0.5 / 8 = 0.0625. With no spread, the loop below does not
        // run.
        context->setFillColor(KMDrawTools::alpha(kWhiteCColor, spread > 0 ? kGlowAlpha / spread : 1));
        while (glow.getWidth() > inner.getWidth()) {
            auto path = newPath(context);
            KMDrawTools::makeTrianglePath(glow, path.get(), kGlowCut);
            context->drawGraphicsPath(path.get(), CDrawContext::kPathFilled);
            // The loop relies on this call narrowing the glow on each pass. It ends once the glow
            // is no wider than the arrow.
            glow = KMDrawTools::getSmallerRect(glow, 2, -1);
        }
    }
    const CColor lit = KMDrawTools::cb(kArrowGold, kWhiteCColor, highlighted ? 0.2 : 0);
    context->setFillColor(KMDrawTools::cb(lit, kBlackCColor, enabled ? 0 : 0.3));
    context->setFrameColor(kBlackCColor);
    context->setLineWidth(s / 1.5);
    auto path = newPath(context);
    KMDrawTools::makeTrianglePath(inner, path.get(), kArrowCut);
    context->drawGraphicsPath(path.get(), CDrawContext::kPathFilled);
    // The same path is filled first and then stroked, so the black outline lies over the fill's
    // edge.
    context->drawGraphicsPath(path.get(), CDrawContext::kPathStroked);
}

void KMMenuDrawing::drawShadow(CDrawContext* context, const CRect& r, double s, int layers)
{
    context->setFillColor(kShadowColor);
    CRect layer = r;
    for (int i = 0; i < layers; ++i) {
        auto path = newPath(context);
        // Layer i has radius (5 − i)·s. At s = 2, three layers give radii 10, 8 and 6.
        path->addRoundRect(layer, (5 - i) * s);
        context->drawGraphicsPath(path.get(), CDrawContext::kPathFilled);
        // Each layer is inset by s, so the overlapping fills stack their alpha toward the middle.
        layer.inset(s, s);
    }
}

void KMMenuDrawing::drawHighLight(CDrawContext* context, const CRect& r, double s)
{
    CRect frame = r;
    // The inset of half the stroke keeps the s-wide frame inside r.
    frame.inset(s / 2, s / 2);
    CColor fill = kHighlightBlue;
    // The fill uses the same blue at alpha 48; the frame uses it at full alpha.
    fill.alpha = kHighlightFillAlpha;
    context->setFrameColor(kHighlightBlue);
    context->setFillColor(fill);
    context->setLineWidth(s);
    auto path = newPath(context);
    path->addRoundRect(frame, 4 * s);
    context->drawGraphicsPath(path.get(), CDrawContext::kPathFilled);
    context->drawGraphicsPath(path.get(), CDrawContext::kPathStroked);
}

void KMMenuDrawing::drawCheck(CDrawContext* context, const CRect& r, double s)
{
    context->setLineWidth(s);
    context->setFrameColor(kBlackCColor);
    auto path = newPath(context);
    path->beginSubpath(KMDrawTools::getPointOnRect(r, 0.23, 0.5));
    path->addLine(KMDrawTools::getPointOnRect(r, 0.383, 0.745));
    path->addLine(KMDrawTools::getPointOnRect(r, 0.802, 0.177));
    context->drawGraphicsPath(path.get(), CDrawContext::kPathStroked);
}

void KMMenuDrawing::drawSeparator(CDrawContext* context, double x0, double x1, double y, double s)
{
    context->setLineWidth(s);
    context->setFrameColor(kDividerGrey);
    context->drawLine(CPoint(x0, y), CPoint(x1, y));
    context->setFrameColor(kWhiteCColor);
    // The white line sits one s below the grey one.
    context->drawLine(CPoint(x0, y + s), CPoint(x1, y + s));
}
