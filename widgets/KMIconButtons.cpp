/*
 * Paints each button's mark through Glyph, which wraps one fresh graphics path of the draw context
 * and places points by fractions of a glyph rectangle. Each drawImage() sizes that rectangle from
 * the view or the hit rectangle, adds lines, rectangles or ellipses, then strokes or fills once.
 * The corner marks share KMCornerButton, which derives hitRect on attach and on every resize and
 * draws their hover faces through drawFlushHitRect(). The latching marks read getValue() and
 * pressLevel at draw time to choose colour and size, and every drawImage() returns 0.
 */
#include "widgets/KMIconButtons.h"

#include "widgets/KMTipMan.h"

namespace {

// Used only by the close mark's overlay, at 40 % alpha.
constexpr CColor kFlushRed{255, 0, 0, 255};
constexpr CColor kAutoOn{240, 232, 209, 255};
// How far a pressed glyph swells: 1 + pressLevel / divisor.
constexpr double kSwell = 20;
constexpr double kSwellLatchedOff = 80;
// The alpha of the white hover face used by the dots, minimise, maximise and settings marks.
constexpr double kFlushLevel = 0.1;

// The largest square centred in the centred `share` of r.
CRect squareOf(const CRect& r, double share)
{
    // For example, a share of 0.5 of a 40 × 20 rectangle leaves a centred 20 × 10 area, whose
    // largest square is 10 × 10.
    return KMDrawTools::getShapedRect(KMDrawTools::getSmallerRect(r, share, share, kAnchorCentre), 1.0,
                                      kAnchorCentre);
}

// The largest width : height = aspect rectangle centred in the centred `share` of r.
CRect shapeOf(const CRect& r, double share, double aspect)
{
    return KMDrawTools::getShapedRect(KMDrawTools::getSmallerRect(r, share, share, kAnchorCentre), aspect,
                                      kAnchorCentre);
}

// A factor above 1 enlarges the rectangle about its centre, so a pressed glyph grows without
// moving.
CRect swollen(const CRect& r, double factor)
{
    return KMDrawTools::getSmallerRect(r, factor, factor, kAnchorCentre);
}

// A path in a glyph rectangle, its points given as fractions of that rectangle.
class Glyph
{
public:
    // The path is adopted, so its reference is released when the Glyph leaves scope; it is null
    // when the context makes none, and every caller tests operator bool before adding to it.
    Glyph(CDrawContext* context, const CRect& box)
        : context_(context), path_(ObjectRef<CGraphicsPath>::adopt(context->createGraphicsPath())), box_(box)
    {}

    explicit operator bool() const { return static_cast<bool>(path_); }
    const CRect& box() const { return box_; }
    CGraphicsPath& path() const { return *path_; }
    // Fractions outside 0 to 1 land outside the box, which the firmware pins rely on.
    CPoint at(double fx, double fy) const { return KMDrawTools::getPointOnRect(box_, fx, fy); }

    // Each call opens a new subpath, so chained segments stay separate; a joined shape has to use
    // path() directly.
    Glyph& line(double x0, double y0, double x1, double y1)
    {
        path_->beginSubpath(at(x0, y0));
        path_->addLine(at(x1, y1));
        return *this;
    }
    Glyph& outline()
    {
        path_->addRect(box_);
        return *this;
    }
    Glyph& circle(const CRect& r)
    {
        path_->addEllipse(r);
        return *this;
    }
    // The colour and width are set on the context itself and stay set after the glyph is drawn.
    void stroke(const CColor& color, double width) const
    {
        context_->setFrameColor(color);
        context_->setLineWidth(width);
        context_->drawGraphicsPath(path_.get(), CDrawContext::kPathStroked);
    }
    void fill(const CColor& color) const
    {
        context_->setFillColor(color);
        context_->drawGraphicsPath(path_.get(), CDrawContext::kPathFilled);
    }

private:
    CDrawContext* context_;
    ObjectRef<CGraphicsPath> path_;
    CRect box_;
};

}  // namespace

// ---- The window marks ----

KMCornerButton::KMCornerButton(const CRect& rect, IControlListener* listener, long controlTag, float scale,
                               KMTipMan* manager, const char* tipText)
    : KMButton(rect, listener, controlTag, nullptr, "", scale, manager, tipText, tipText)
{
    setPushButton(true);
}

void KMCornerButton::afterAttached()
{
    // Derives the hit rectangle and the mouseable area as soon as the view is attached, before any
    // resize has arrived.
    afterResize();
}

void KMCornerButton::afterResize()
{
    // For a 40 × 20 view this gives 24 × 20 at the right edge; for a 20 × 20 view, 20 × 16.67 at
    // the top.
    hitRect = getShapedRect(getViewSize(), 1.2, kAnchorTopRight);
    setMouseableArea(hitRect);
    KMButton::afterResize();
}

CMouseEventResult KMCornerButton::onMouseExited(CPoint& where, const CButtonState&)
{
    // Runs on every exit, so a press dragged out of the view does not stay pressed.
    endPendingGesture();
    pressed = false;
    // An exit can arrive while the pointer is still within hitRect; then the hover and the tooltip
    // are left alone, and hiddenOnce stops a second hide() on later exits.
    if (!isInside(where, hitRect)) {
        if (tipManager && !hiddenOnce)
            tipManager->hide(this);
        hiddenOnce = true;
        setMouseOver(false);
    }
    // Called on both paths, whether or not the hover was dropped.
    processMouseExited(getValue(), where);
    return kMouseEventHandled;
}

void KMCornerButton::drawFlushHitRect(CDrawContext* context, const CColor& color) const
{
    // The corner radius is scaled by the same factor as the stroke width.
    const double s = effectiveScale;
    makeFlushButton(context, hitRect, s, cornerRadius * s, color, false);
}

KMCloseButton::KMCloseButton(const CRect& rect, IControlListener* listener, long controlTag, float scale,
                             KMTipMan* manager)
    : KMCornerButton(rect, listener, controlTag, scale, manager, "Close")
{
    setAlwaysMouseExit(true);
}

void KMCloseButton::drawOverlay(CDrawContext* context)
{
    if (mouseOver)
        drawFlushHitRect(context, alpha(kFlushRed, 0.4));
}

float KMCloseButton::drawImage(CDrawContext* context)
{
    const double s = effectiveScale;
    if (drawFrame)
        makeHoverButton(context, hitRect, 1.0, s, kTransparentCColor, 1.0, 1.0f, false, false);
    // The off face is skipped under the pointer, so the red overlay replaces it rather than mixing
    // with it.
    if (offColor != kTransparentCColor && !mouseOver)
        drawFlushHitRect(context, offColor);
    // Both diagonals of a square half the size of the hit rectangle.
    Glyph cross(context, squareOf(hitRect, 0.5));
    if (cross)
        cross.line(0, 0, 1, 1).line(0, 1, 1, 0).stroke(kWhiteCColor, s);
    return 0;
}

KMDotDotDot::KMDotDotDot(const CRect& rect, IControlListener* listener, long controlTag, float scale,
                         KMTipMan* manager)
    : KMCornerButton(rect, listener, controlTag, scale, manager, "Advanced Settings")
{}

float KMDotDotDot::drawImage(CDrawContext* context)
{
    if (mouseOver)
        drawFlushHitRect(context, alpha(kWhiteCColor, kFlushLevel));
    Glyph dots(context, squareOf(hitRect, 0.8));
    if (!dots)
        return 0;
    const CRect& g = dots.box();
    // A sixth of the width per dot: three dots at 0.5, 2.5 and 4.5 dot widths give one-dot gaps
    // and half-dot margins; a 24-wide box puts dots at 2–6, 10–14 and 18–22, centred vertically.
    const double dot = g.getWidth() / 6;
    const double top = g.top + (g.getHeight() - dot) / 2;
    for (const double left : {0.5, 2.5, 4.5})
        dots.circle(CRect(g.left + left * dot, top, g.left + (left + 1) * dot, top + dot));
    dots.fill(kWhiteCColor);
    return 0;
}

KMMinimizeButton::KMMinimizeButton(const CRect& rect, IControlListener* listener, long controlTag,
                                   float scale, KMTipMan* manager)
    : KMCornerButton(rect, listener, controlTag, scale, manager, "Minimize")
{}

void KMMinimizeButton::drawOverlay(CDrawContext* context)
{
    if (mouseOver)
        drawFlushHitRect(context, alpha(kWhiteCColor, kFlushLevel));
}

float KMMinimizeButton::drawImage(CDrawContext* context)
{
    Glyph bar(context, squareOf(hitRect, 0.5));
    // A single line along the bottom edge of the glyph square.
    if (bar)
        bar.line(0, 1, 1, 1).stroke(lineColor, effectiveScale);
    return 0;
}

KMMaximizeButton::KMMaximizeButton(const CRect& rect, IControlListener* listener, long controlTag,
                                   float scale, KMTipMan* manager)
    : KMCornerButton(rect, listener, controlTag, scale, manager, "Maximize")
{}

void KMMaximizeButton::drawOverlay(CDrawContext* context)
{
    if (mouseOver)
        drawFlushHitRect(context, alpha(kWhiteCColor, kFlushLevel));
}

float KMMaximizeButton::drawImage(CDrawContext* context)
{
    Glyph box(context, squareOf(hitRect, 0.45));
    if (box)
        box.outline().stroke(lineColor, effectiveScale);
    return 0;
}

// ---- The other marks ----

KMSettingsButton::KMSettingsButton(const CRect& rect, IControlListener* listener, long controlTag,
                                   float scale, KMTipMan* manager)
    : KMButton(rect, listener, controlTag, nullptr, "Settings", scale, manager, "Settings", "Settings")
{}

float KMSettingsButton::drawImage(CDrawContext* context)
{
    const double s = effectiveScale;
    // Lit while hovered or switched on, over the whole view.
    if (mouseOver || isOn())
        makeFlushButton(context, getViewSize(), s, cornerRadius * s, alpha(kWhiteCColor, kFlushLevel), false);
    // A 1.5 : 1 box, with lines at its top, middle and bottom.
    Glyph lines(context, shapeOf(getViewSize(), 0.5, 1.5));
    if (lines)
        lines.line(0, 0, 1, 0).line(0, 0.5, 1, 0.5).line(0, 1, 1, 1).stroke(kWhiteCColor, s);
    return 0;
}

KMAutoButton::KMAutoButton(const CRect& rect, IControlListener* listener, long controlTag, float scale,
                           KMTipMan* manager)
    : KMButton(rect, listener, controlTag, nullptr, "Auto Select", scale, manager, "On", "Off")
{
    // Push and latch modes together, without the base's latched overlay, so this glyph alone shows
    // the state.
    setPushButton(true);
    setLatchButton(true);
    setDrawLatchedOverlay(false);
    // Its own colours, so that it shows wherever it is placed.
    setlineColor(alpha(kWhiteCColor, 0.7));
    setOnColor(kAutoOn);
    setOffColor(alpha(kWhiteCColor, 0.2));
}

float KMAutoButton::drawImage(CDrawContext* context)
{
    const float v = getValue();
    CRect box = squareOf(getViewSize(), 0.55);
    if (pressLevel != 0) {
        // The smaller swell applies only to a latched button whose value is 0; a pressLevel of 1
        // scales the box by 1.05 otherwise.
        const double divisor = v > 0 || !latchButton ? kSwell : kSwellLatchedOff;
        box = swollen(box, 1 + pressLevel / divisor);
    }
    CColor color = offColor;
    // mouseOver counts as 0 or 1, so a value above 0.7 gives alpha 0.8, or 1.0 under the pointer;
    // a value of 0.6 gives 0.6; 0.5 or less keeps offColor.
    if (v > 0.7f)
        color = alpha(onColor, 0.8 + 0.2 * mouseOver);
    else if (v > 0.5f)
        color = alpha(onColor, 0.6);
    Glyph letter(context, box);
    if (!letter)
        return 0;
    // A circle, then a peak drawn straight on the path so its two strokes join at the apex (0.5,
    // 0.26), then a separate crossbar at 0.52.
    letter.circle(box);
    letter.path().beginSubpath(letter.at(0.28, 0.7));
    letter.path().addLine(letter.at(0.5, 0.26));
    letter.path().addLine(letter.at(0.72, 0.7));
    letter.line(0.35, 0.52, 0.65, 0.52).stroke(color, effectiveScale);
    return 0;
}

KMTopMost::KMTopMost(const CRect& rect, IControlListener* listener, long controlTag, float scale,
                     KMTipMan* manager)
    : KMButton(rect, listener, controlTag, nullptr, "On Top", scale, manager, "On", "Off")
{
    setPushButton(true);
    setLatchButton(true);
    setDrawLatchedOverlay(false);
}

float KMTopMost::drawImage(CDrawContext* context)
{
    const float v = getValue();
    CRect box = shapeOf(getViewSize(), 0.5, 1.2);
    // Always kSwell: unlike KMAutoButton there is no smaller swell when latched off.
    if (pressLevel != 0)
        box = swollen(box, 1 + pressLevel / kSwell);
    Glyph mark(context, box);
    if (!mark)
        return 0;
    // A full-width top line, then three shorter lines from 0.2 to 0.8 at thirds of the height.
    mark.line(0, 0, 1, 0);
    for (const double y : {0.33, 0.67, 1.0})
        mark.line(0.2, y, 0.8, y);
    // Above 0.5 the value itself is the alpha, so a value of 1 is fully opaque.
    mark.stroke(v > 0.5f ? alpha(onColor, v) : offColor, effectiveScale);
    return 0;
}

KMLEDButton::KMLEDButton(const CRect& rect, IControlListener* listener, long controlTag, float scale,
                         KMTipMan* manager)
    : KMButton(rect, listener, controlTag, nullptr, "LED", scale, manager, "On", "Off")
{}

float KMLEDButton::drawImage(CDrawContext* context)
{
    Glyph led(context, squareOf(getViewSize(), 0.7));
    if (!led)
        return 0;
    // A dome from the half-size rectangle at the top of the box, then the sides down to 0.7 and a
    // base line; the right leg ends at 1.0, below the left one at 0.95.
    led.path().addArc(getSmallerRect(led.box(), 0.5, 0.5, kAnchorTop), 180, 360, true);
    led.line(0.25, 0.25, 0.25, 0.7).line(0.75, 0.25, 0.75, 0.7).line(0.15, 0.7, 0.85, 0.7);
    led.line(0.37, 0.7, 0.37, 0.95).line(0.63, 0.7, 0.63, 1.0);
    led.stroke(alpha(kWhiteCColor, isOn() ? 0.9 : 0.4), effectiveScale);
    return 0;
}

KMFWButton::KMFWButton(const CRect& rect, IControlListener* listener, long controlTag, float scale,
                       KMTipMan* manager)
    : KMButton(rect, listener, controlTag, nullptr, "Update Firmware", scale, manager, "---", "---")
{
    setPushButton(true);
}

float KMFWButton::drawImage(CDrawContext* context)
{
    // Pin length as a fraction of the chip side; pins extend 25 % beyond the 0.4 square on every
    // side.
    constexpr double kPinLength = 0.25;
    Glyph chip(context, squareOf(getViewSize(), 0.4));
    if (!chip)
        return 0;
    chip.outline();
    // Four pins on each edge, at 0.05, 0.34, 0.66 and 0.95 along it.
    for (const double t : {0.05, 0.34, 0.66, 0.95}) {
        chip.line(t, 0, t, -kPinLength).line(t, 1, t, 1 + kPinLength);
        chip.line(0, t, -kPinLength, t).line(1, t, 1 + kPinLength, t);
    }
    chip.stroke(alpha(kWhiteCColor, 0.9), effectiveScale);
    return 0;
}

KM_Triangle_Button::KM_Triangle_Button(const CRect& rect, IControlListener* listener, long controlTag,
                                       float scale, KMTipMan* manager)
    : KMButton(rect, listener, controlTag, nullptr, "Update Firmware", scale, manager, "---", "---")
{
    setPushButton(true);
}

float KM_Triangle_Button::drawImage(CDrawContext* context)
{
    if (direction != 0 && direction != 1)
        return 0;
    Glyph triangle(context, getViewSize());
    if (!triangle)
        return 0;
    // Pointing left, the tip is at the middle of the left edge and the base is the right edge;
    // pointing right, the base is the left edge and the tip is at the middle of the right edge.
    const bool left = direction == 0;
    CGraphicsPath& path = triangle.path();
    path.beginSubpath(left ? triangle.at(0, 0.5) : triangle.at(0, 1));
    path.addLine(left ? triangle.at(1, 1) : triangle.at(1, 0.5));
    path.addLine(left ? triangle.at(1, 0) : triangle.at(0, 0));
    path.closeSubpath();
    // The alpha runs from 0.5 idle to 0.95 while active and under the pointer.
    triangle.fill(alpha(kWhiteCColor, 0.5 + 0.25 * active + 0.2 * mouseOver));
    return 0;
}

KMManualButton::KMManualButton(const CRect& rect, IControlListener* listener, long controlTag, float scale,
                               KMTipMan* manager)
    : KMButton(rect, listener, controlTag, nullptr, "Open Manual", scale, manager, "---", "---")
{
    setPushButton(true);
}

float KMManualButton::drawImage(CDrawContext* context)
{
    Glyph page(context, shapeOf(getViewSize(), 0.6, 0.8));
    if (!page)
        return 0;
    page.outline().stroke(alpha(lineColor, 0.9), effectiveScale);
    // Falls back to kNormalFont when the context has no font set.
    const CFontDesc* current = context->getFont() ? context->getFont() : kNormalFont;
    // A copy, so the resize below does not alter the font the context had; the copy is released
    // when it leaves scope.
    const auto font = ObjectRef<CFontDesc>::adopt(new CFontDesc(*current));
    // The question mark is 80 % of the page height.
    font->setSize(0.8 * page.box().getHeight());
    context->setFont(font.get());
    context->setFontColor(alpha(kWhiteCColor, 0.9));
    context->drawString("?", page.box(), kCenterText);
    return 0;
}
