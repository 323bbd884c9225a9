/*
 * Draws the three captioned buttons. KMNewTextButton::drawView() starts any pending press fade,
 * paints the body through the virtual drawButton(), then the caption. The flashing button replaces
 * only drawButton(). The beauty button moves its whole look into drawControlFrame(), and its
 * drawView() only starts the fade. fillRoundedOrPlain() is shared by all of them. The flashing
 * button owns a second timer: its presses start and stop it, and notify() turns its ticks into
 * blinks.
 */
#include "widgets/KMNewTextButton.h"

#include "widgets/KM_Help_View.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int32 kMeterTickMs = 20;
constexpr int32 kMeterNextMs = 120;
constexpr double kMeterFadeStep = 0.2;
constexpr uint32 kBlinkMs = 500;
constexpr CColor kClear{255, 255, 255, 0};
constexpr CColor kBeautyGrey{127, 127, 127, 255};
constexpr double kShadowAlpha = 0.08;

// The colour is set first, so both branches use it; when the context makes no path, a
// square-cornered rectangle is filled instead.
void fillRoundedOrPlain(CDrawContext* context, const CRect& r, double radius, CColor color)
{
    context->setFillColor(color);
    if (const auto path = ObjectRef<CGraphicsPath>::adopt(context->createGraphicsPath())) {
        path->addRoundRect(r, radius);
        context->drawGraphicsPath(path.get(), CDrawContext::kPathFilled);
        return;
    }
    context->drawRect(r, kDrawFilled);
}

}  // namespace

KMNewTextButton::KMNewTextButton(const CRect& rect, IControlListener* listener, long controlTag,
                                 const char* text, float scale, KMTipMan* manager, float points)
    : KMButton(rect, listener, controlTag, nullptr, text, scale, manager)
{
    // The mix-ins hold pointers back to this object (label view, meter owner, scale source); the
    // copy constructor sets them again, or they would point at the source.
    KMLabel::view = this;
    setFontName("Arial");
    fontSize = points;
    fontFactor = 1.0;
    scaleSource = &effectiveScale;
    KMMeterTimer::owner = this;
    firstPeriod = kMeterTickMs;
    nextPeriod = kMeterNextMs;
    fadeOutStep = kMeterFadeStep;
    // The caption starts zeroed, so strncat copies at most 127 characters and always leaves a
    // terminator.
    if (text)
        std::strncat(caption, text, kCaptionSize - 1);
    offColor = kClear;
    fadeTimer.holdTime = 15;
    fadeTimer.period = 15;
}

KMNewTextButton::KMNewTextButton(const KMNewTextButton& other)
    : KMButton(other),
      KMLabel(other),
      KMFontExt(other),
      KMMeterTimer(other),
      captionAlign(other.captionAlign),
      captionMargin(other.captionMargin),
      captionColor(other.captionColor)
{
    KMLabel::view = this;
    KMMeterTimer::owner = this;
    scaleSource = &effectiveScale;
    // The copy starts without a font, and drawCaption() draws nothing until it has one.
    font = ObjectRef<CFontDesc>();
    std::memcpy(caption, other.caption, sizeof caption);
}

void KMNewTextButton::setText(const char* text, int len)
{
    if (!text)
        return;
    // A negative len reads up to 128 characters, then at most 127 are kept. Example: "Hello" with
    // len 3 becomes "Hel".
    const std::size_t wanted = len < 0 ? kCaptionSize : static_cast<std::size_t>(len);
    const std::size_t length = std::min(strnlen(text, wanted), kCaptionSize - 1);
    // An unchanged caption causes no redraw.
    if (std::strlen(caption) == length && std::strncmp(caption, text, length) == 0)
        return;
    std::memcpy(caption, text, length);
    caption[length] = 0;
    setDirty(true);
}

void KMNewTextButton::startPendingFade()
{
    if (fadeTimer.startRequested)
        fadeTimer.startTimer();
}

void KMNewTextButton::drawView(CDrawContext* context, CRect rect)
{
    startPendingFade();
    drawButton(context, rect);
    // The caption is fully opaque while active and half transparent otherwise.
    drawCaption(context, rect, alpha(captionColor, 0.5 + 0.5 * (active ? 1 : 0)));
}

void KMNewTextButton::drawCaption(CDrawContext* context, const CRect& rect, CColor color)
{
    if (!caption[0] || !font)
        return;
    const double share = 1 - captionMargin;
    drawLabel(context, getSmallerRect(rect, share, share, kAnchorCentre), caption, font.get(), color,
              captionAlign, kGlowAuto, false, resizing);
}

void KMNewTextButton::drawButton(CDrawContext* context, CRect rect)
{
    const bool overlaid = showOverlay && isOn();
    // Only this exact transparent white, with no fade and no overlay, skips the body; any other
    // off colour is painted.
    if (offColor == kClear && fadeTimer.level == 0 && !overlaid)
        return;
    // A push button shows its on colour while the pointer is over it.
    CColor color = isOn() || (pushButton && mouseOver) ? onColor : offColor;
    // When the on and off colours match, the overlay colour at overlayLevel marks the on state
    // instead.
    if (overlaid && onColor == offColor)
        color = alpha(overlayColor, overlayLevel);
    // The colour is blended toward pressColor by the fade level, then halved in alpha while not
    // active.
    color = alpha(cb(color, pressColor, fadeTimer.level), 0.5 + 0.5 * (active ? 1 : 0));
    const double s = effectiveScale;
    fillRoundedOrPlain(context, getSmallerPx(rect, s, s, kAnchorCentre), cornerRadius * s, color);
}

// ---- Beauty ----

KMBeautyButton::KMBeautyButton(const CRect& rect, IControlListener* listener, long controlTag,
                               const char* text, float scale, KMTipMan* manager, float points)
    : KMNewTextButton(rect, listener, controlTag, text, scale, manager, points)
{
    drawFrame = true;
    cornerRadius = 1.0f;
    setOnOffColor(kBeautyGrey, cb(kBeautyGrey, kBlackCColor, 0.5));
    setShowOverlay(false);
    setDrawLatchedOverlay(false);
    captionColor = kWhiteCColor;
    pressColor = kWhiteCColor;
}

void KMBeautyButton::drawView(CDrawContext*, CRect)
{
    // The body and caption come from drawControlFrame(), so drawing them here would paint them
    // twice.
    startPendingFade();
}

CRect KMBeautyButton::onFramePixels(const CRect& r) const
{
    // localToFrame() on the origin gives the view's offset in the frame; the rectangle is rounded
    // to integers, then shifted back by that offset.
    CPoint origin(0, 0);
    localToFrame(origin);
    CRect snapped = r;
    makeIntegral(snapped);
    snapped.offset(-origin.x, -origin.y);
    return snapped;
}

void KMBeautyButton::drawControlFrame(CDrawContext* context)
{
    const double s = effectiveScale;
    const CRect outer = onFramePixels(getViewSize());
    const CRect body = onFramePixels(getSmallerPx(getViewSize(), 2 * s, s, kAnchorTopCentred));
    const double r = cornerRadius * s;
    // Example: at scale 1 with bevelScale 1 the bevel is round(1) = 1; at scale 2 it is round(1.5)
    // = 2.
    const double bevel = std::round(((s - 1) * 0.5 + 1) * bevelScale);
    const double on = isOn() ? 1 : 0;

    // The shadow is 8 % black over the whole view, under a body that is inset from it.
    fillRoundedOrPlain(context, outer, r + bevel, alpha(kBlackCColor, kShadowAlpha));

    // The off colour brightens 30 % toward the on colour under the pointer, but only while active.
    CColor color = isOn() ? onColor : (mouseOver && active ? cb(offColor, onColor, 0.3) : offColor);
    // The press blend applies only above a fade level of 0.1, and only to a button that is on or
    // is a push button.
    if (fadeTimer.level > 0.1 && (isOn() || pushButton))
        color = cb(color, pressColor, fadeTimer.level);
    fillRoundedOrPlain(context, body, r + bevel, color);

    // While resizing, only the shadow, body and caption are drawn.
    if (!resizing) {
        drawShading_two(context, body, alpha(kWhiteCColor, shadeLightAlpha),
                        alpha(kBlackCColor, shadeDarkAlpha), static_cast<float>(r + bevel),
                        static_cast<float>(bevel));
        if (glassLevel != 0)
            drawGlass(context, body, r, 0.1, -1, false, false);
    }
    // Example: off and inactive gives 0.3 alpha; on and active gives 1.0.
    drawCaption(context, body, alpha(captionColor, 0.3 + 0.2 * on + 0.5 * (active ? 1 : 0)));
}

// ---- Flashing ----

KMNewFlashingTextButton::KMNewFlashingTextButton(const CRect& rect, IControlListener* listener,
                                                 long controlTag, const char* text, float scale,
                                                 CColor textColor, CColor bodyColor, CColor flashColor,
                                                 float points, KMTipMan* manager)
    : KMNewTextButton(rect, listener, controlTag, text, scale, manager, points)
{
    // With the same colour on and off, only the blink changes the look.
    setOnOffColor(bodyColor, bodyColor);
    pressColor = flashColor;
    captionColor = textColor;
}

KMNewFlashingTextButton::KMNewFlashingTextButton(const KMNewFlashingTextButton& other)
    : KMNewTextButton(other), blinkOn(other.blinkOn)
{}

KMNewFlashingTextButton::~KMNewFlashingTextButton()
{
    // The timer sends its ticks to this button, so it is stopped before the reference lets it go.
    if (blinkTimer)
        blinkTimer->stop();
}

CMouseEventResult KMNewFlashingTextButton::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    // When refuseFlashPress() yields a result, that result is returned and nothing toggles.
    if (const auto refused = refuseFlashPress(where, buttons))
        return *refused;
    // The timer is made at the first press. blinkOn follows the new state, so a button switched on
    // starts lit and one switched off shows its body colour.
    toggleAndNotify([this] {
        if (!blinkTimer)
            blinkTimer = ObjectRef<CVSTGUITimer>::adopt(new CVSTGUITimer(this, kBlinkMs));
        blinkOn = isOn();
        if (isOn())
            blinkTimer->start();
        else
            blinkTimer->stop();
    });
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

CMessageResult KMNewFlashingTextButton::notify(CBaseObject* sender, IdStringPtr message)
{
    if (blinkTimer && sender == blinkTimer.get() && message &&
        std::strcmp(message, CVSTGUITimer::kMsgTimer) == 0) {
        // Each tick swaps between the body colour and the flash colour.
        blinkOn = !blinkOn;
        setDirty(true);
    }
    return kMessageNotified;
}

void KMNewFlashingTextButton::drawButton(CDrawContext* context, CRect rect)
{
    const CColor body = isOn() ? onColor : offColor;
    // blinkOn picks either the full flash colour or the body colour, with no fade between them.
    const CColor color = alpha(cb(body, pressColor, blinkOn ? 1 : 0), 0.5 + 0.5 * (active ? 1 : 0));
    const double s = effectiveScale;
    context->setFillColor(color);
    context->drawRect(getSmallerPx(rect, s, s, kAnchorCentre), kDrawFilled);
}
