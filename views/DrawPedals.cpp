/*
 * Draws the pictures of the pedal controllers from artwork drawings, posed by up to three input
 * values, and can keep finished pictures in two small caches. drawQXIn picks one draw function by
 * kind; drawPosed and drawReplayed wrap it and key each cached picture on a Pose, meaning the
 * kind, values, backdrop, places relative to the visible corner, scale and pixel phase. Both
 * caches are cleared whenever the artwork source changes, and they are used only while
 * posesCanBeKept holds. The encoder keeps state between draws (encoderToggle, lastEncoderValue),
 * so two draws with the same values need not give the same picture.
 */
#include "views/DrawPedals.h"

#include "artwork/drawings/SVGPathView.h"
#include "device/protocol/DeviceRecords.h"
#include "widgets/KMDrawTools.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Full travel of each moving part, in degrees about its pivot.
constexpr float kTreadleTilt = -18.99f;
// Full sustain travel: a position of 1 dips the lever 5 degrees.
constexpr float kLeverDip = 5.0f;
constexpr float kFootboardClose = -4.7f;
// The ribbon's highlight slides this part of the picture's width.
constexpr double kRibbonTravel = 0.78;
// A pushed encoder knob sits this part of its height lower.
constexpr double kKnobPush = 0.015;
// A pressed switch of the three-button footswitch grows by this factor about its centre.
constexpr double kPressedSwitchGrowth = 1.05;

// Left, middle and right boxes: the middle one moved across by these parts of the picture's width.
constexpr std::array<double, 3> kTripleSwitchShift{-0.225, 0, 0.221};
// The piano pedals' left and right offsets; unlike the footswitch's, the right shift is larger
// than the left.
constexpr std::array<double, 3> kPianoPedalShift{-0.203, 0, 0.214};

// Finite values are pinned to 0..1 (1.3 gives 1, -0.2 gives 0); NaN and infinities give 0, the
// rest pose.
float clamped(float v)
{
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

// NaN counts as released because every comparison with it is false; the finite check states this
// outright.
bool pressed(float v)
{
    return std::isfinite(v) && v >= 0.5f;
}

// The point at fx of the width from the left and fy of the height up from the bottom.
CPoint pivot(const CRect& r, double fx, double fyFromBottom)
{
    // Example: a rect from (0,0) to (200,100) with fx 0.52 and fy 0.15 gives (104, 85).
    return {r.left + fx * r.getWidth(), r.bottom - fyFromBottom * r.getHeight()};
}

CRect shiftedBox(const CRect& middle, const CRect& rect, const std::array<double, 3>& shift, int which)
{
    // An out-of-range `which` is clamped to the nearest end box, so -3 gives the left box and 9
    // the right. Example: a width of 400 with the footswitch's left shift gives dx = -0.225 * 400
    // = -90.
    const double dx = shift[static_cast<std::size_t>(std::clamp(which, 0, 2))] * rect.getWidth();
    return CRect(middle).offset(dx, 0);
}

}  // namespace

void DrawPedals::setCatalogue(SVGPathView* catalogue)
{
    catalogueArtwork.catalogue = catalogue;
    // Artwork points at the built-in source only while a catalogue exists, so a null catalogue
    // leaves artwork null and every draw function returns an empty rect.
    artwork = catalogue ? &catalogueArtwork : nullptr;
    // Kept pictures were drawn from the previous source, so they must go; otherwise stale bitmaps
    // would be composited.
    poses.clear();
    replays.clear();
}

CRect DrawPedals::tripleSwitchBox(const CRect& rect, int which)
{
    const CRect middle = KMDrawTools::getSmallerRect(rect, 0.25, 0.25, kAnchorCentre, false, -0.4);
    return shiftedBox(middle, rect, kTripleSwitchShift, which);
}

CRect DrawPedals::pianoPedalBox(const CRect& rect, int which)
{
    const CRect middle = KMDrawTools::getSmallerRect(rect, 0.43, 0.43, kAnchorCentre, false, 0.47);
    return shiftedBox(middle, rect, kPianoPedalShift, which);
}

CRect DrawPedals::drawQXIn(CDrawContext* context, CRect rect, int kind, float a, float b, float c)
{
    switch (kind) {
    case QX_ExpressionPedal:
        return drawExp(context, rect, a);
    case QX_SustainPedal:
        return drawSus(context, rect, a);
    case QX_HiHatPedal:
        return drawHH(context, rect, a);
    case QX_Footswitch:
        return drawFS(context, rect, a, b);
    case QX_Ribbon:
        return drawRibbon(context, rect, a);
    case QX_RotaryEncoder:
        return drawEnc(context, rect, a, b);
    case QX_TripleFootswitch:
        return drawTrippleFS(context, rect, a, b, c);
    case QX_PianoPedals:
        return drawNordTripple(context, rect, a, b, c);
    default:
        // Any kind outside the eight cases draws nothing and returns an empty rect.
        return CRect();
    }
}

CRect DrawPedals::drawPosed(CDrawContext* context, const CRect& visible, const CColor& backdrop, CRect rect,
                            int kind, float a, float b, float c)
{
    // A picture is drawn straight onto the backdrop each time when there is no context, when the
    // pose is not cacheable, or when the context cannot show pixel pictures.
    if (!context || !posesCanBeKept(kind) || !KMPixelPicture::canShow(*context))
        return drawOnBackdrop(context, visible, backdrop, rect, kind, a, b, c);
    const CPoint corner = visible.getTopLeft();
    // Places are made relative to the visible corner, so the same view drawn at a new origin with
    // an equal pixel phase and scale finds its picture again.
    const Pose pose{kind,
                    {a, b, c},
                    backdrop,
                    CRect(rect).offset(-corner.x, -corner.y),
                    CRect(visible).offset(-corner.x, -corner.y),
                    context->getScaleFactor(),
                    KMPixelPicture::phase(*context, corner)};
    const auto* kept = poses.find(pose);
    if (!kept) {
        CRect drawn;
        KMPixelPicture picture =
            KMPixelPicture::render(*context, corner, visible, 1, [&](CDrawContext& offscreen, int) {
                drawn = drawOnBackdrop(&offscreen, visible, backdrop, rect, kind, a, b, c);
            });
        // An empty render is not kept, so the direct draw below runs instead.
        if (!picture.isEmpty())
            kept = &poses.add({pose, std::move(picture), drawn.offset(-corner.x, -corner.y)});
    }
    // A failed show falls back to drawing live; the kept entry is left in place.
    if (!kept || !kept->picture.show(*context, corner))
        return drawOnBackdrop(context, visible, backdrop, rect, kind, a, b, c);
    // The stored rect is relative to the corner and is moved back to view coordinates before it is
    // returned.
    return CRect(kept->value).offset(corner);
}

CRect DrawPedals::drawReplayed(CDrawContext* context, const CRect& visible, CRect rect, int kind, float a,
                               float b, float c)
{
    if (!context || !posesCanBeKept(kind) || !KMPixelPicture::canShow(*context))
        return drawQXIn(context, rect, kind, a, b, c);
    const CPoint corner = visible.getTopLeft();
    // An empty replay area means nothing can be recorded here, so the picture is drawn live.
    const CRect area = KMPixelReplay::area(*context, corner, visible);
    if (area.isEmpty())
        return drawQXIn(context, rect, kind, a, b, c);
    CRect clipped;
    context->getClipRect(clipped);
    clipped.bound(visible);
    // The clip bounded by `visible` goes into the key instead of `visible`, because a replay holds
    // only the pixels under the clip. Backdrop is a default colour because nothing is filled.
    const Pose pose{kind,
                    {a, b, c},
                    CColor(),
                    CRect(rect).offset(-corner.x, -corner.y),
                    clipped.offset(-corner.x, -corner.y),
                    context->getScaleFactor(),
                    KMPixelPicture::phase(*context, corner)};
    const auto* kept = replays.find(pose);
    // A hit puts back the recorded pixels. If that fails the pose is recorded again below, and its
    // entry is added again.
    if (kept && kept->picture.show(*context, corner))
        return CRect(kept->value).offset(corner);
    CRect drawn;
    // The picture is drawn live on the real context inside the recording, so the caller sees it
    // drawn either way.
    KMPixelReplay replay = KMPixelReplay::record(*context, corner, area,
                                                 [&] { drawn = drawQXIn(context, rect, kind, a, b, c); });
    if (!replay.isEmpty())
        replays.add({pose, std::move(replay), CRect(drawn).offset(-corner.x, -corner.y)});
    // The rect is returned in view coordinates; only the kept copy is made relative to the corner.
    return drawn;
}

CRect DrawPedals::drawOnBackdrop(CDrawContext* context, const CRect& visible, const CColor& backdrop,
                                 CRect rect, int kind, float a, float b, float c)
{
    if (!context)
        return CRect();
    // The opaque fill under the picture is what lets a kept bitmap match a live draw pixel for
    // pixel.
    context->setFillColor(backdrop);
    context->drawRect(visible, kDrawFilled);
    return drawQXIn(context, rect, kind, a, b, c);
}

bool DrawPedals::posesCanBeKept(int kind) const
{
    // The encoder is excluded because its knob flips on each new turn value, which the Pose does
    // not capture. Artwork set by setArtwork is never cached, nor is a catalogue whose drawings
    // are still being built.
    return kind != QX_RotaryEncoder && artwork == &catalogueArtwork && catalogueArtwork.catalogue &&
           catalogueArtwork.catalogue->isFinished();
}

CRect DrawPedals::unionBounds(CDrawContext* context, PedalPart first, PedalPart second)
{
    // Both parts map through this shared source rect, so their relative placement in the artwork
    // is kept at any size.
    return artwork->getBounds(first, context).unite(artwork->getBounds(second, context));
}

CRect DrawPedals::drawExp(CDrawContext* context, CRect rect, float position)
{
    if (!artwork || !context)
        return CRect();
    const CRect src = unionBounds(context, PedalPart::ExpBody, PedalPart::ExpArm);
    // The body is drawn first, and its rect is what the function returns.
    const CRect drawn = artwork->draw(PedalPart::ExpBody, context, rect, src);
    // Example: a position of 0.5 tilts the treadle by -9.495 degrees, which is anticlockwise on
    // screen, about the point 52% across and 15% up.
    artwork->draw(PedalPart::ExpArm, context, rect, src, kTreadleTilt * clamped(position),
                  pivot(rect, 0.52, 0.15));
    return drawn;
}

CRect DrawPedals::drawSus(CDrawContext* context, CRect rect, float position)
{
    if (!artwork || !context)
        return CRect();
    const CRect src = unionBounds(context, PedalPart::SusArm, PedalPart::SusBody);
    // The lever is drawn before the body, so the body covers the lever's hidden end; the returned
    // rect is therefore the lever's.
    const CRect drawn = artwork->draw(PedalPart::SusArm, context, rect, src, kLeverDip * clamped(position),
                                      pivot(rect, 0.2, 0.2));
    artwork->draw(PedalPart::SusBody, context, rect, src);
    return drawn;
}

CRect DrawPedals::drawHH(CDrawContext* context, CRect rect, float position)
{
    if (!artwork || !context)
        return CRect();
    const CRect src = unionBounds(context, PedalPart::HiHatBody, PedalPart::HiHatArm);
    const CRect drawn = artwork->draw(PedalPart::HiHatBody, context, rect, src);
    artwork->draw(PedalPart::HiHatArm, context, rect, src, kFootboardClose * clamped(position),
                  pivot(rect, 0.85, 0.045));
    // The post's face in front of the footboard's toe.
    artwork->drawLayer(PedalPart::HiHatBody, context, rect, "COVER1");
    return drawn;
}

CRect DrawPedals::drawFS(CDrawContext* context, CRect rect, float buttonA, float buttonB)
{
    if (!artwork || !context)
        return CRect();
    // The bounds of all three drawings together keep both buttons aligned on the base.
    const CRect src = unionBounds(context, PedalPart::Footswitch, PedalPart::FootswitchA)
                          .unite(artwork->getBounds(PedalPart::FootswitchB, context));
    // The base shows both buttons pressed; a released button is laid over it.
    const CRect drawn = artwork->draw(PedalPart::Footswitch, context, rect, src);
    if (!pressed(buttonA))
        artwork->draw(PedalPart::FootswitchA, context, rect, src);
    if (!pressed(buttonB))
        artwork->draw(PedalPart::FootswitchB, context, rect, src);
    return drawn;
}

CRect DrawPedals::drawRibbon(CDrawContext* context, CRect rect, float position)
{
    if (!artwork || !context)
        return CRect();
    const CRect src = artwork->getBounds(PedalPart::Ribbon, context);
    const CRect drawn = artwork->draw(PedalPart::Ribbon, context, rect, src);
    // The highlight uses the ribbon's own source rect, so at 0 it lies where the artwork put it.
    // Example: a width of 200 at a position of 0.5 slides it 0.5 * 0.78 * 200 = 78 px right.
    const CRect slid = CRect(rect).offset(clamped(position) * kRibbonTravel * rect.getWidth(), 0);
    artwork->draw(PedalPart::RibbonHighlight, context, slid, src);
    return drawn;
}

CRect DrawPedals::drawEnc(CDrawContext* context, CRect rect, float turn, float button)
{
    if (!artwork || !context)
        return CRect();
    const CRect src = artwork->getBounds(PedalPart::EncoderBase, context);
    const CRect drawn = artwork->draw(PedalPart::EncoderBase, context, rect, src);
    // NaN and -1 both mean that no new turn value came in.
    const bool newTurn = std::isfinite(turn) && turn != -1;
    // Example: with a last value of 3, a turn of 4 flips the knob. A later -1 leaves it as it is,
    // and another 4 also leaves it, because the stored last value is now 4.
    if (newTurn && turn != lastEncoderValue)
        encoderToggle = !encoderToggle;
    CRect knobSrc = src;
    // The push button uses a strict > 0.5, unlike the switches' >= 0.5. Moving the source rect up
    // by 1.5% of its height shows the knob that much lower.
    if (std::isfinite(button) && button > 0.5f)
        knobSrc.offset(0, -kKnobPush * src.getHeight());
    artwork->draw(encoderToggle ? PedalPart::EncoderKnob1 : PedalPart::EncoderKnob2, context, rect, knobSrc);
    // The stored value is updated only after the comparison above, and never with -1 or NaN.
    if (newTurn)
        lastEncoderValue = turn;
    return drawn;
}

CRect DrawPedals::drawThreeSwitches(CDrawContext* context, const CRect& rect, const ThreeSwitches& look,
                                    const std::array<float, 3>& values)
{
    if (!artwork || !context)
        return CRect();
    // The base is drawn with its own bounds, with no shared source rect.
    const CRect drawn = artwork->draw(look.base, context, rect);
    // The middle switch is drawn first, so the side switches are painted over its edges.
    for (const int which : {1, 0, 2}) {
        const CRect box = look.box(rect, which);
        if (pressed(values[static_cast<std::size_t>(which)]))
            artwork->draw(
                look.down, context,
                KMDrawTools::getSmallerRect(box, look.pressedGrowth, look.pressedGrowth, kAnchorCentre));
        else
            artwork->draw(look.up, context, box);
    }
    return drawn;
}

CRect DrawPedals::drawTrippleFS(CDrawContext* context, CRect rect, float left, float middle, float right)
{
    // A pressed switch looks a little larger.
    const ThreeSwitches look{PedalPart::TripleFootswitch, PedalPart::TripleSwitchUp,
                             PedalPart::TripleSwitchDown, tripleSwitchBox, kPressedSwitchGrowth};
    return drawThreeSwitches(context, rect, look, {left, middle, right});
}

CRect DrawPedals::drawNordTripple(CDrawContext* context, CRect rect, float left, float middle, float right)
{
    // With a growth of 1.0 a pressed piano pedal keeps its box and only swaps to the down drawing.
    const ThreeSwitches look{PedalPart::PianoPedalsBase, PedalPart::PianoPedalUp, PedalPart::PianoPedalDown,
                             pianoPedalBox, 1.0};
    return drawThreeSwitches(context, rect, look, {left, middle, right});
}
