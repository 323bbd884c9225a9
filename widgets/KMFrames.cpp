/*
 * Paints dark rounded frames and lays out a component frame's parts. BasicFrame and ComponentFrame
 * share a three-band gradient face; ComponentFrame also draws a sunken inner panel, its edge
 * shading, an outline and optional gloss. Its layout getters scale the design pads by getScaler()
 * and measure from getViewSize(), so drawing and placement follow each rescale.
 */
#include "widgets/KMFrames.h"

#include <cmath>

namespace {

constexpr CColor kInnerPanel{19, 8, 0, 255};
constexpr CColor kInnerOutline{73, 50, 0, 255};

// The frame's face over `path`: a light header band down to `a`, the dark body down to `b`,
// darker still below; a and b are shares of r's height.
void fillFrameBands(CDrawContext* context, CGraphicsPath* path, const CRect& r, double a, double b)
{
    // Each gradient runs from r's top to its bottom with a and b as offsets along that span; the
    // second and third start transparent, so each lays its colour over the band before it.
    const CPoint top(r.left, r.top);
    const CPoint bottom(r.left, r.bottom);
    context->fillLinearGradient(path, CGradient(0, a, CColor(79, 79, 79, 255), CColor(46, 46, 46, 255)), top,
                                bottom);
    context->fillLinearGradient(path, CGradient(a, b, CColor(41, 41, 41, 0), CColor(41, 41, 41, 255)), top,
                                bottom);
    context->fillLinearGradient(path, CGradient(b, 1, CColor(41, 41, 41, 0), CColor(27, 27, 27, 255)), top,
                                bottom);
}

ObjectRef<CGraphicsPath> roundRectPath(CDrawContext* context, const CRect& r, double radius)
{
    // Adopted, so the created path's reference is released when the returned ObjectRef goes.
    auto path = ObjectRef<CGraphicsPath>::adopt(context->createGraphicsPath());
    path->addRoundRect(r, radius);
    return path;
}

CCoord halfRoom(CCoord room, CCoord size)
{
    // Truncated toward zero: room 30 and size 21 give 4, and a size larger than the room gives a
    // negative offset.
    return std::trunc((room - size) / 2);
}

}  // namespace

BasicFrame::BasicFrame(const CRect& rect, float scale) : KMView(rect, scale)
{}

float BasicFrame::drawImage(CDrawContext* context)
{
    // With s = 1 and h = 200, the header band ends at 30 × 0.85 / 200 = 0.1275 of the height and
    // the dark body at (200 − 40) / 200 = 0.8.
    constexpr double kHeaderPixels = 30;
    constexpr double kFooterPixels = 20;
    const double s = effectiveScale;
    const CRect v = getViewSize();
    const double h = v.getHeight();
    context->setLineWidth(resizeFactor);
    context->setDrawMode(kAntiAliasing);
    const auto path = roundRectPath(context, getSmallerPx(v, s, s, kAnchorCentre), 3 * s);
    fillFrameBands(context, path.get(), v, s * kHeaderPixels * 0.85 / h, (h - 2 * kFooterPixels * s) / h);
    return 0;
}

ComponentFrame::ComponentFrame(const CRect& rect, bool gloss, float scale, int top, int left, int right,
                               int bottom, int radius)
    : KMView(rect, scale),
      topPad(top),
      leftPad(left),
      rightPad(right),
      bottomPad(bottom),
      innerRadius(radius),
      displayGloss(gloss)
{
    KMViewExt::view = this;
}

ComponentFrame::ComponentFrame(const ComponentFrame& other)
    : KMView(other),
      KMViewExt(other),
      topPad(other.topPad),
      leftPad(other.leftPad),
      rightPad(other.rightPad),
      bottomPad(other.bottomPad),
      innerRadius(other.innerRadius),
      displayGloss(other.displayGloss)
{
    // Set again after the member-wise copy, so the copy's KMViewExt::view names the copy and not
    // the frame it came from.
    KMViewExt::view = this;
}

float ComponentFrame::getTopPad() const
{
    // The design pad times getScaler(): a pad of 20 at a scaler of 1.5 is 30 pixels.
    return getScaler() * topPad;
}

float ComponentFrame::getLeftPad() const
{
    return getScaler() * leftPad;
}

float ComponentFrame::getRightPad() const
{
    return getScaler() * rightPad;
}

float ComponentFrame::getBottomPad() const
{
    return getScaler() * bottomPad;
}

float ComponentFrame::getInsidePanelWidth() const
{
    return static_cast<float>(getWidth()) - getLeftPad() - getRightPad();
}

float ComponentFrame::getInsidePanelHeight() const
{
    return static_cast<float>(getHeight()) - getTopPad() - getBottomPad();
}

CRect ComponentFrame::getInsidePanelSize() const
{
    const CRect v = getViewSize();
    // Offset from the view's top-left by the scaled left and top pads, so the panel is in the same
    // coordinates as getViewSize().
    const CPoint origin(v.left + getLeftPad(), v.top + getTopPad());
    return CRect(origin.x, origin.y, origin.x + getInsidePanelWidth(), origin.y + getInsidePanelHeight());
}

CRect ComponentFrame::getDisplaySize() const
{
    // The display is shrunk by 6 scaled pixels and the display panel by 4, so the panel shows
    // around the display's edge.
    const double px = 6 * getScaler();
    return getSmallerPx(getInsidePanelSize(), px, px, kAnchorCentre);
}

CRect ComponentFrame::getDisplayPanelSize() const
{
    const double px = 4 * getScaler();
    return getSmallerPx(getInsidePanelSize(), px, px, kAnchorCentre);
}

CRect ComponentFrame::centerOnTop(CRect r) const
{
    const CRect v = getViewSize();
    // A band of 30 and a rectangle 20 high put r 5 below the view's top; a rectangle 40 high goes
    // 5 above it.
    return r.moveTo(v.left, v.top + halfRoom(getTopPad(), r.getHeight()));
}

CRect ComponentFrame::centerOnBottom(CRect r) const
{
    const CRect v = getViewSize();
    const CCoord band = getBottomPad();
    return r.moveTo(v.left, v.top + v.getHeight() - band + halfRoom(band, r.getHeight()));
}

float ComponentFrame::drawImage(CDrawContext* context)
{
    const double s = effectiveScale;
    const double f = resizeFactor;
    const CRect v = getViewSize();
    const double h = v.getHeight();
    context->setLineWidth(f);
    context->setDrawMode(kAntiAliasing);
    // The outer face is inset and rounded by resizeFactor, while the band shares use
    // effectiveScale with the design pads.
    const auto outer = roundRectPath(context, getSmallerPx(v, f, f, kAnchorCentre), 3 * f);
    fillFrameBands(context, outer.get(), v, s * topPad * 0.85 / h, (h - 2 * s * bottomPad) / h);

    const CRect inside = getInsidePanelSize();
    // The panel inset of 1, the outline inset of 5 and innerRadius are fixed pixels, so they do
    // not follow the scale.
    const auto panel = roundRectPath(context, getSmallerPx(inside, 1, 1, kAnchorCentre), innerRadius);
    context->setFillColor(cb(kInnerPanel, kBlackCColor, enabled ? 0 : 0.2));
    context->drawGraphicsPath(panel.get(), CDrawContext::kPathFilled);

    // A sunken edge: dark along the top and left, light along the bottom and right.
    const auto upper = ObjectRef<CGraphicsPath>::adopt(createShadingPathTop(context, inside, 2 * f, f));
    // Both shading paths are adopted, so their references are released when drawImage returns.
    context->setFrameColor(CColor(0, 0, 0, 80));
    context->drawGraphicsPath(upper.get(), CDrawContext::kPathStroked);
    const auto lower = ObjectRef<CGraphicsPath>::adopt(createShadingPathBottom(context, inside, 2 * f, f));
    context->setFrameColor(CColor(255, 255, 255, 32));
    context->drawGraphicsPath(lower.get(), CDrawContext::kPathStroked);

    const auto outline = roundRectPath(context, getSmallerPx(inside, 5, 5, kAnchorCentre), innerRadius);
    context->setFrameColor(alpha(kInnerOutline, enabled ? 1.0 : 0.7));
    context->drawGraphicsPath(outline.get(), CDrawContext::kPathStroked);

    // The gloss covers only the display rectangle, not the whole inner panel.
    if (displayGloss)
        drawGlass(context, getDisplaySize(), 1.0, 0.15, 0, false, false);
    return 0;
}

KMKeyboard::KMKeyboard(const CRect& rect, float scale, IControlListener* owner, KMTipMan* manager)
    : KMContainer(rect, scale, owner, manager)
{}
