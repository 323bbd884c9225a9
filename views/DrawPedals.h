#pragma once
// The pictures of the controllers that plug into an input, by controller kind (QX_PedalType),
// posed by the input's values: the expression treadle tilts, the sustain lever dips, the hi-hat
// footboard closes, footswitch buttons and the switches of the three-button footswitch and of the
// piano pedals go down, the ribbon's highlight slides, the encoder's knob turns and is pushed.
//
// A mix-in of the device sockets, the live pedal picture and the pedal-kind selector. Every
// picture is assembled from the drawings of the catalogue (see PedalArtwork.h), each standing on
// the bottom edge of the rectangle and centred across; the drawings of one picture share the
// union of their bounds, so that they line up as in the artwork. Angles are in degrees,
// clockwise on the screen, about a pivot at fractions of the rectangle.
//
// Values are 0 to 1. The expression, sustain, hi-hat and ribbon pictures clamp theirs; switches
// are pressed at 0.5 or more (the encoder's push button above 0.5); a value that is not a finite
// number poses nothing (the picture at rest). The encoder's turn value is raw: -1 means no new
// value, and each draw with a new value flips the knob between its two drawings, so the knob
// seems to step as the encoder turns. Every function returns the rectangle its first drawing
// occupied (empty when it drew nothing). Nothing is drawn without a catalogue, or for a kind
// outside 0-7.

#include "kit/CDrawContext.h"
#include "views/PedalArtwork.h"
#include "widgets/KMPixelCache.h"

#include <array>

class DrawPedals
{
public:
    DrawPedals() = default;
    DrawPedals(const DrawPedals&) = delete;
    DrawPedals& operator=(const DrawPedals&) = delete;
    virtual ~DrawPedals() = default;

    static constexpr int kKinds = 8;

    // The catalogue the pictures come from; null draws nothing.
    void setCatalogue(SVGPathView* catalogue);
    SVGPathView* getCatalogue() const { return catalogueArtwork.catalogue; }
    // Draws from other drawings than the catalogue's (tests); null draws nothing.
    void setArtwork(PedalArtwork* source)
    {
        artwork = source;
        poses.clear();
        replays.clear();
    }
    PedalArtwork* getArtwork() const { return artwork; }

    // The picture of `kind` with its values: 0 drawExp(a), 1 drawSus(a), 2 drawHH(a), 3 drawFS(a, b),
    // 4 drawRibbon(a), 5 drawEnc(a, b), 6 drawTrippleFS(a, b, c), 7 drawNordTripple(a, b, c).
    CRect drawQXIn(CDrawContext* context, CRect rect, int kind, float a, float b, float c);
    // Fills `visible`, the rectangle the owner's drawing is clipped to (its view), with the opaque
    // `backdrop`, then draws drawQXIn's picture over it; the picture of a pose drawn before at the
    // same size and place on the pixel grid is composited from its bitmap. Laid on an opaque
    // backdrop the bitmap holds the very pixels; over what others drew, the picture's translucent
    // layers would round differently. The encoder, whose knob steps with each draw, and pictures
    // whose drawings are not all built yet are drawn each time.
    CRect drawPosed(CDrawContext* context, const CRect& visible, const CColor& backdrop, CRect rect, int kind,
                    float a, float b, float c);
    // Draws drawQXIn's picture over what lies under it in `visible`, the rectangle the owner's
    // drawing is clipped to; where a pose drawn before at the same place found the very pixels
    // now under it, the pixels it left are put back instead (see KMPixelReplay).
    CRect drawReplayed(CDrawContext* context, const CRect& visible, CRect rect, int kind, float a, float b,
                       float c);

    CRect drawExp(CDrawContext* context, CRect rect, float position);
    CRect drawSus(CDrawContext* context, CRect rect, float position);
    CRect drawHH(CDrawContext* context, CRect rect, float position);
    CRect drawFS(CDrawContext* context, CRect rect, float buttonA, float buttonB);
    CRect drawRibbon(CDrawContext* context, CRect rect, float position);
    CRect drawEnc(CDrawContext* context, CRect rect, float turn, float button);
    CRect drawTrippleFS(CDrawContext* context, CRect rect, float left, float middle, float right);
    CRect drawNordTripple(CDrawContext* context, CRect rect, float left, float middle, float right);

    // Which of its two drawings the encoder's knob shows, and the last turn value drawn.
    bool getEncoderToggle() const { return encoderToggle; }
    float getLastEncoderValue() const { return lastEncoderValue; }

    // The switch boxes of the three-button footswitch and the pedal boxes of the piano pedals
    // inside the picture's rectangle: 0 left, 1 middle, 2 right.
    static CRect tripleSwitchBox(const CRect& rect, int which);
    static CRect pianoPedalBox(const CRect& rect, int which);

private:
    // A base with three switches (left, middle, right) in boxes; the middle one is drawn first.
    struct ThreeSwitches
    {
        PedalPart base;
        PedalPart up;
        PedalPart down;
        CRect (*box)(const CRect& rect, int which);
        double pressedGrowth;
    };
    CRect drawThreeSwitches(CDrawContext* context, const CRect& rect, const ThreeSwitches& look,
                            const std::array<float, 3>& values);
    // The bounds of both drawings together.
    CRect unionBounds(CDrawContext* context, PedalPart first, PedalPart second);

    // Everything a picture depends on; places are from the visible rectangle's corner.
    struct Pose
    {
        int kind = 0;
        std::array<float, 3> values{};
        CColor backdrop;
        CRect place;
        // The visible rectangle, or for a replay the clip inside it.
        CRect visible;
        double scale = 1;
        CPoint phase;
        bool operator==(const Pose&) const = default;
    };
    static constexpr std::size_t kPosesKept = 8;

    bool posesCanBeKept(int kind) const;
    CRect drawOnBackdrop(CDrawContext* context, const CRect& visible, const CColor& backdrop, CRect rect,
                         int kind, float a, float b, float c);

    CataloguePedalArtwork catalogueArtwork;
    PedalArtwork* artwork = nullptr;
    bool encoderToggle = false;
    float lastEncoderValue = 0;
    // The pictures, with the rectangle each drawing answered (from the visible rectangle's corner).
    KMPixelCache<Pose, CRect> poses{kPosesKept};
    KMPixelCache<Pose, CRect, KMPixelReplay> replays{kPosesKept};
};
