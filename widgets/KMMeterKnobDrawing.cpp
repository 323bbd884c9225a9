// The knob's picture: the ring, the knob disc with its gloss, the meter and control segments, the
// pointer and the texts.

#include "kit/CGradient.h"
#include "widgets/KMMeterKnob.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr CColor kYellow{255, 255, 0, 255};
constexpr CColor kRedColor{255, 0, 0, 255};
constexpr CColor kHaloColor{255, 255, 255, 2};
// Delay before the first flash tick; each new flash restarts the flash timer with it in
// drawView().
constexpr uint32 kFlashFirstMs = 100;

CColor withAlpha(CColor c, double a)
{
    // The opacity is clamped to 0..1 before scaling, so weights that add past 1 or drop below 0
    // give 255 or 0; 0.3 gives 76 after truncation.
    c.alpha = static_cast<uint8>(std::clamp(a, 0.0, 1.0) * 255);
    return c;
}

}  // namespace

// Each part derives from the rect shaped about the centre: the ring's outer edge takes outerShare
// of it from the top, moved down by 8% of its height, the label strip is its bottom fifth, and
// each inner part is a centred share of the one around it, so with knobShare 1 the knob disc fills
// the ring's hole exactly.
KMMeterKnob::Layout KMMeterKnob::layoutOf(const CRect& rect) const
{
    Layout l;
    l.shaped = getShapedRect(rect, 1, kAnchorCentre);
    l.outer = getSmallerRect(l.shaped, outerShare, -1, kAnchorTop);
    l.outer.offset(0, 0.08 * l.shaped.getHeight());
    l.inner = getSmallerRect(l.outer, innerShare, -1, kAnchorCentre);
    l.knob = getSmallerRect(l.inner, knobShare, -1, kAnchorCentre);
    l.buddy = getSmallerRect(l.knob, buddyShare, -1, kAnchorCentre);
    l.labelStrip = getSmallerRect(l.shaped, 1, 0.2, kAnchorBottom);
    return l;
}

// Runs clockwise along the outer circle from the angle of `from` to that of `to`, crosses to the
// inner circle and runs back counter-clockwise, so the closed path is the band between them; 0 to
// 0.5 spans 135 to 270 degrees, lower left up to the top.
ObjectRef<CGraphicsPath> KMMeterKnob::ringSegment(CDrawContext* context, const CRect& outer,
                                                  const CRect& inner, double from, double to)
{
    auto path = ObjectRef<CGraphicsPath>::adopt(context->createGraphicsPath());
    path->beginSubpath(getPointOnCircle(outer, angleOf(from), true, false));
    path->addArc(outer, angleOf(from), angleOf(to), true);
    path->addLine(getPointOnCircle(inner, angleOf(to), true, false));
    path->addArc(inner, angleOf(to), angleOf(from), false);
    path->closeSubpath();
    return path;
}

void KMMeterKnob::fillSegment(CDrawContext* context, const Layout& l, double from, double to, CColor c) const
{
    // An empty or reversed range draws nothing, so a segment ending at value 0 leaves the ring
    // bare.
    if (to <= from)
        return;
    auto path = ringSegment(context, l.outer, l.inner, from, to);
    context->setFillColor(c);
    context->drawGraphicsPath(path.get(), CDrawContext::kPathFilled);
}

void KMMeterKnob::setupFont()
{
    const double side = layoutOf(getViewSize()).shaped.getHeight();
    // Fonts are created once and resized on every call from the shaped height: at 100 with
    // outerShare 0.73 the label gets 18.25 and the value 21.9.
    if (!labelFont)
        labelFont = ObjectRef<CFontDesc>::adopt(new CFontDesc("Arial", 0, kNormalFace));
    if (!valueFont)
        valueFont = ObjectRef<CFontDesc>::adopt(new CFontDesc("Arial", 0, kNormalFace));
    labelFont->setSize(side * 0.25 * outerShare);
    valueFont->setSize(side * 0.3 * outerShare);
}

void KMMeterKnob::drawView(CDrawContext* context, CRect rect)
{
    setupFont();
    const Layout l = layoutOf(rect);
    // The static ring and disc go first and the pointer last, so segments land over the ring and
    // the pointer over them.
    drawStatic(context, l);
    // While resizing only the static parts are drawn and no timer is started.
    if (resizing)
        return;
    // setMeter() only requests the timer; it starts here, on the next draw after the request.
    if (startRequested)
        startTimer();
    if (flashStart) {
        flashStart = false;
        if (!flashTimer)
            flashTimer = ObjectRef<CVSTGUITimer>::adopt(new CVSTGUITimer(this, kFlashFirstMs));
        // Stopping first makes a new flash wait the full first delay instead of continuing a
        // running period.
        flashTimer->stop();
        flashTimer->setFireTime(kFlashFirstMs);
        flashTimer->start();
    }
    drawTexts(context, l);
    // Meter and control segments are left out on an inactive knob; drawPointer() checks active
    // itself.
    if (active) {
        drawMeter(context, l);
        drawControl(context, l);
    }
    drawPointer(context, l);
}

void KMMeterKnob::drawStatic(CDrawContext* context, const Layout& l)
{
    const double s = scale();
    if (active && (mouseOver || overBuddy)) {
        // A faint halo, built up from rings that close in on the knob's ring.
        CRect halo = getSmallerRect(l.shaped, 0.9, 0.9, kAnchorTop);
        // Each ring is 1 narrower than the last and all reach in to the inner edge, so the very
        // faint fills pile up most near the ring: a 100 shaped rect with outer 73 gives 17 rings,
        // widths 90 down to 74.
        while (halo.getWidth() > l.outer.getWidth()) {
            auto path = ringSegment(context, halo, l.inner, 0, 1);
            context->setFillColor(kHaloColor);
            context->drawGraphicsPath(path.get(), CDrawContext::kPathFilled);
            halo.inset(0.5, 0.5);
        }
    }
    auto ring = ringSegment(context, l.outer, l.inner, 0, 1);
    // The ring's weight toward white is 0.3 when active, 0.15 otherwise; the same path is filled
    // and then outlined.
    context->setFillColor(cb(kBlackCColor, kWhiteCColor, (active ? 0.15 : 0) + 0.15));
    context->setFrameColor(kBlackCColor);
    context->setLineWidth(0.7 * s);
    context->drawGraphicsPath(ring.get(), CDrawContext::kPathFilled);
    context->drawGraphicsPath(ring.get(), CDrawContext::kPathStroked);

    // Each step's weight is zero unless its case applies (hover, calibration, inactivity, flash);
    // the flash target moves from yellow toward red with flashColorLevel.
    CColor body = cb(knobColor, kWhiteCColor, mouseOver && active ? 0.2 : 0);
    body = cb(body, kGreenCColor, calibrating && active ? 0.3 : 0);
    body = cb(body, kBlackCColor, active ? 0 : 0.5);
    body = cb(body, cb(kYellow, kRedColor, flashColorLevel), flashLevel);
    auto disc = ObjectRef<CGraphicsPath>::adopt(context->createGraphicsPath());
    disc->addEllipse(l.knob);
    context->setFillColor(body);
    context->drawGraphicsPath(disc.get(), CDrawContext::kPathFilled);
    context->drawGraphicsPath(disc.get(), CDrawContext::kPathStroked);
    if (resizing)
        return;
    // Shade at the top, light at the bottom.
    const auto gloss = ObjectRef<CGradient>::adopt(CGradient::create({{0.0, withAlpha(kBlackCColor, 0.3)},
                                                                      {0.5, withAlpha(kBlackCColor, 0)},
                                                                      {0.5, withAlpha(kWhiteCColor, 0)},
                                                                      {1.0, withAlpha(kWhiteCColor, 0.3)}}));
    // The two stops at 0.5 switch from black to white where both are fully transparent, so the
    // halves meet without a grey band.
    context->fillLinearGradient(disc.get(), *gloss, l.knob.getTopLeft(), l.knob.getBottomLeft());
}

void KMMeterKnob::readoutText(char* out, std::size_t size, const KMMeterKnob& knob) const
{
    // Uses the given knob's decimals, so an inner knob can print its partner's value: 2.36 with
    // one decimal gives 2.4.
    std::snprintf(out, size, "%.*f", knob.decimalPlaces, static_cast<double>(knob.getValueReadout()));
}

void KMMeterKnob::drawTexts(CDrawContext* context, const Layout& l)
{
    char text[64];
    // For an inner knob the text follows whichever of the pair is hovered: that knob's read-out
    // while it drags, its name otherwise; a knob without partner always shows its own name here.
    const KMMeterKnob* source = partner && partner->isMouseOver() ? partner : this;
    if (partner && source->dragging)
        readoutText(text, sizeof text, *source);
    else
        std::snprintf(text, sizeof text, "%s", partner ? source->name : name);
    const CColor labelColor = cb(kWhiteCColor, kBlackCColor, (active ? 0 : 0.4) + 0.2);
    drawLabel(context, l.labelStrip, text, labelFont.get(), labelColor, 1, kGlowAuto, false, false);
    // Only the outer knob writes a value, inside its disc.
    if (partner)
        return;
    // Over the buddy the text is the buddy in percent, 0.42 giving 42, without unit; zero reads
    // Off only when allowOff is set.
    if (overBuddy)
        std::snprintf(text, sizeof text, "%.0f", buddyValue * 100);
    else if (value == 0 && allowOff)
        std::snprintf(text, sizeof text, "Off");
    else
        readoutText(text, sizeof text, *this);
    // The unit follows whatever was written, Off included; snprintf cuts it at the 64-byte buffer.
    if (unit[0] && !overBuddy) {
        const std::size_t used = std::strlen(text);
        std::snprintf(text + used, sizeof text - used, " %s", unit);
    }
    const CColor valueColor =
        calibrating ? kGreenCColor
                    : cb(kWhiteCColor, kBlackCColor, (active ? 0 : 0.4) + 0.2 - (dragging ? 0.1 : 0));
    context->setFont(valueFont.get());
    context->setFontColor(valueColor);
    context->drawString(text, l.knob, kCenterText, true);
}

void KMMeterKnob::drawMeter(CDrawContext* context, const Layout& l)
{
    // Nothing shows until a level has arrived; afterwards the timer's fade `level`, from 1 down to
    // 0, sets the opacity.
    if (!meterReceived)
        return;
    const double fade = level;
    const CColor blue = withAlpha(kBlueCColor, fade);
    switch (meterStyle) {
    // These three styles fill the same segment; kMeterLine also gets a line in drawPointer().
    case kMeterBlue:
    case kMeterLine:
    case kMeterBlueFading:
        fillSegment(context, l, 0, meter, blue);
        break;
    case kMeterHeat:
        // Opacity never drops below 0.15, so the last heat level stays faintly visible once the
        // fade ends.
        fillSegment(context, l, 0, meter, withAlpha(cb(kYellow, kRedColor, meter), fade * 0.85 + 0.15));
        break;
    case kMeterTowardBuddy:
        // Grows from the value toward the buddy recorded with the meter, by the meter's share of
        // the gap: value 0.2, buddy 0.6, meter 0.5 fill 0.2 to 0.4.
        if (buddyAtMeter > valueAtMeter)
            fillSegment(context, l, valueAtMeter, valueAtMeter + (buddyAtMeter - valueAtMeter) * meter, blue);
        break;
    case kMeterShare:
        fillSegment(context, l, 0, meter,
                    meterShare == 0 ? blue : withAlpha(cb(kYellow, kRedColor, meterShare), fade));
        break;
    case kMeterSliver: {
        // A band 0.014 wide around the meter, clamped to keep 0.02 at the ends: meter 0 gives 0 to
        // 0.02, meter 1 gives 0.98 to 1.
        const double from = std::clamp(meter - 0.007, 0.0, 0.98);
        const double to = std::clamp(meter + 0.007, 0.02, 1.0);
        CColor c = withAlpha(kYellow, fade);
        if (controlStyle == kControlBelow || controlStyle == kControlAbove)
            c = withAlpha(kWhiteCColor, fade * 0.7 + 0.2);
        else if (controlStyle == kControlSplit)
            c = blue;
        else if (value > meter)
            c = withAlpha(kWhiteCColor, fade * 0.2 + 0.6);
        fillSegment(context, l, from, to, c);
        break;
    }
    default:
        break;
    }
}

void KMMeterKnob::drawControl(CDrawContext* context, const Layout& l)
{
    // Starts from controlAlpha, loses 0.15 when disabled or dimmed, gains 0.05 each for hover and
    // drag: 0.2 enabled and hovered gives 0.25; `lit` adds up to 0.3, scaled by the meter fade.
    const double base = controlAlpha - (enabled ? (dimmed ? 0.15 : 0) : 0.15) + (mouseOver ? 0.05 : 0) +
                        (dragging ? 0.05 : 0);
    const double lit = 0.3 * level;
    switch (controlStyle) {
    case kControlBelow:
        // Below is brighter while the value lies above the meter, above while it lies below.
        fillSegment(context, l, 0, value, withAlpha(controlColor, base + (value > meter ? lit : 0)));
        break;
    case kControlAbove:
        // At value 0 the above segment would cover the whole ring, so it is skipped.
        if (value > 0)
            fillSegment(context, l, value, 1, withAlpha(controlColor, base + (value < meter ? lit : 0)));
        break;
    case kControlSplit:
        fillSegment(context, l, 0, value, withAlpha(controlColor, base));
        fillSegment(context, l, value, 1, withAlpha(kYellow, base));
        break;
    case kControlHalf: {
        // Value 0.8 fills 0 to 0.8, value 0.3 fills 0.3 to 1; a meter inside the filled part adds
        // a fixed 0.3, not faded.
        const double from = value > 0.5 ? 0 : value;
        const double to = value > 0.5 ? value : 1;
        const bool meterInside = meter >= from && meter <= to;
        fillSegment(context, l, from, to, withAlpha(controlColor, base + (meterInside ? 0.3 : 0)));
        break;
    }
    default:
        break;
    }
}

void KMMeterKnob::drawPointer(CDrawContext* context, const Layout& l)
{
    const double s = scale();
    const double a = angleOf(value);
    // The indicator is a line across the ring at the value's angle; 0.5 gives 270 degrees,
    // straight up.
    if (active && drawIndicator) {
        context->setLineWidth(2 * s);
        context->setFrameColor(alpha(cb(indicatorColor, kWhiteCColor, mouseOver ? 0.2 : 0), 0.3));
        context->drawLine(getPointOnCircle(l.outer, a, true, false),
                          getPointOnCircle(l.inner, a, true, false));
    }
    if (active && meterStyle == kMeterLine && meterReceived) {
        const double m = angleOf(meter);
        context->setLineWidth(2 * s);
        context->setFrameColor(cb(kBlueCColor, kWhiteCColor, 0.2));
        context->drawLine(getPointOnCircle(l.outer, m, true, false),
                          getPointOnCircle(l.inner, m, true, false));
    }
    if (!indicatorOverKnob)
        return;
    auto wedge = ObjectRef<CGraphicsPath>::adopt(context->createGraphicsPath());
    // The wedge widens from 2 degrees at the knob rim to 40 degrees on the buddy circle.
    wedge->beginSubpath(getPointOnCircle(l.knob, a - 1, true, false));
    wedge->addLine(getPointOnCircle(l.knob, a + 1, true, false));
    wedge->addLine(getPointOnCircle(l.buddy, a + 20, true, false));
    wedge->addArc(l.buddy, a + 20, a - 20, false);
    wedge->closeSubpath();
    context->setFillColor(cb(indicatorColor, kBlackCColor, enabled ? (dimmed ? 0.5 : 0) : 0.5));
    context->drawGraphicsPath(wedge.get(), CDrawContext::kPathFilled);
}
