/*
 * Draws a rounded panel in one of three looks chosen by style, with dimming, an optional gloss and
 * a hook for subclass content. The setters for back colour, dim and style clear the cache and mark
 * the view dirty, so the next draw uses the new look. drawView() picks the look, and
 * getOpaqueRect() reports an inner rectangle only for an undimmed, fully opaque flat fill. Both
 * constructors point glassOwner at the new object and the destructor resets it.
 */
#include "widgets/KMRoundPanel.h"

#include "kit/ObjectRef.h"

namespace {

constexpr int kHoverStyle = 1;
constexpr int kFlatStyle = 3;
constexpr double kDimDarkening = 0.1;
constexpr double kDimFlatAlpha = 0.2;
constexpr double kGlassAlpha = 0.05;

}  // namespace

KMRoundPanel::KMRoundPanel(const CRect& size, CColor frame, CColor back, float width, float cornerRadius,
                           float scale)
    : KMView(size, scale), frameColour(frame), backColour(back), lineWidth(width), radius(cornerRadius)
{
    glassOwner = this;
}

KMRoundPanel::KMRoundPanel(const KMRoundPanel& other)
    : KMView(other),
      KMGlass(other),
      marker(other.marker),
      darkGlass(other.darkGlass),
      frameColour(other.frameColour),
      backColour(other.backColour),
      lineWidth(other.lineWidth),
      radius(other.radius),
      dim(other.dim),
      style(other.style)
{
    // KMGlass(other) copied the source's glassOwner, so it is pointed at the copy here.
    glassOwner = this;
}

KMRoundPanel::~KMRoundPanel()
{
    glassOwner = nullptr;
}

CView* KMRoundPanel::newCopy() const
{
    return new KMRoundPanel(*this);
}

void KMRoundPanel::setBackColor(CColor colour)
{
    backColour = colour;
    clearCache();
    setDirty();
}

void KMRoundPanel::setDim(bool d)
{
    if (d == dim)
        return;
    dim = d;
    clearCache();
    setDirty();
}

void KMRoundPanel::setStyle(int s)
{
    if (s == style)
        return;
    style = s;
    clearCache();
    setDirty();
}

void KMRoundPanel::drawView(CDrawContext* context, CRect r)
{
    const double s = effectiveScale;
    // While resizing, style 1 falls through to the standard panel below, drawn without its frame.
    if (style == kHoverStyle && !resizing) {
        const CColor fill = cb(backColour, kBlackCColor, dim ? kDimDarkening : 0);
        makeHoverButton(context, r, s, radius * s, fill, 1.0, 0, false, false);
        return;
    }
    if (style == kFlatStyle) {
        const auto path = ObjectRef<CGraphicsPath>::adopt(context->createGraphicsPath());
        path->addRoundRect(r, radius * s);
        context->setFillColor(alpha(backColour, dim ? kDimFlatAlpha : 1.0));
        context->drawGraphicsPath(path.get(), CDrawContext::kPathFilled);
        return;
    }
    // Style 1 only gets here while resizing, since otherwise it returned above.
    const bool noFrame = style == kHoverStyle || resizing;
    drawBasicPanel(context, r, lineWidth, radius, s, frameColour, backColour, noFrame, dim);
    drawMore(context, r);
    if (glass && !resizing)
        drawGlass(context, r, lineWidth * radius * s, kGlassAlpha, -1, false, darkGlass);
}

CRect KMRoundPanel::getOpaqueRect() const
{
    // Any other style, dimming or a back alpha below 255 gives an empty rectangle, so nothing
    // beneath is treated as hidden.
    if (style != kFlatStyle || dim || backColour.alpha != 255)
        return {};
    const double corner = radius * effectiveScale;
    // Inset by the scaled radius so the rounded corners stay outside: radius 4 at scale 2 insets 8
    // on each side.
    return CRect(getViewSize()).inset(corner, corner);
}

void KMRoundPanel::drawMore(CDrawContext* context, CRect r)
{
    // Without a marker the base adds nothing; subclasses override this to paint their own content.
    if (!marker)
        return;
    context->setFillColor(kRedCColor);
    context->drawRect(getSmallerRect(r, 0.8, 0.03, kAnchorBottom, false, 0, 0), kDrawFilled);
}
