// The unit of three piano pedals seen from the front, lit from the upper right: a low housing with
// three openings in its front, on a floor plate that slopes toward the viewer. Each pedal comes
// out of its opening as a dark tongue with a polished face and casts a soft shadow on the plate;
// pressed, its face reaches lower.

#include "artwork/drawings/ShadedPedalArtwork.h"
#include "artwork/drawings/ShadedPedalGradients.h"

#include <array>

namespace {

constexpr CRect kFrame{0.3, 0.7, 232.4, 92.7};
constexpr CRect kBox{35.5, 31.7, 201.0, 90.2};

// The housing: a thin top seen from above, its front, then the plate below.
constexpr double kTopFront = 40;
constexpr double kTopInset = 3.5;
constexpr double kFrontLeft = 37;
constexpr double kFrontRight = 199.5;
constexpr double kFrontBottom = 64;
constexpr double kBandBottom = 75;

// The middle pedal; the others stand right and left of it.
constexpr double kPedalX = 116.6;
constexpr double kOpeningHalf = 12.2;
constexpr double kOpeningTop = 45.8;
constexpr double kOpeningBottom = 56.5;
constexpr std::array<double, 3> kPedalPlaces{0, 52.2, -50.1};  // middle, right, left

struct PedalShape
{
    double top;      // where the tongue leaves the opening
    double faceEnd;  // the lower end of the polished face
    double headEnd;  // the lower end of the head's front edge
    double shadowX;
    double shadowRx;
    double shadowRy;
    double shadowBottom;
};

constexpr double kShadowOverlap = 0.4;

constexpr PedalShape kReleased{45.2, 66.0, 72.4, kPedalX, 15.0, 7.5, 85.0};
constexpr PedalShape kPressed{44.9, 70.2, 76.2, kPedalX + 0.05, 15.85, 7.3, 84.8};

KMPathBuilder opening(double place, bool clockwise = true)
{
    const double x = kPedalX + place;
    return KMPathBuilder().roundRect({x - kOpeningHalf, kOpeningTop, x + kOpeningHalf, kOpeningBottom}, 2.5,
                                     clockwise);
}

// The tongue widens from the opening toward the viewer and ends in a rounded head.
KMPathBuilder tongue(double inset, double top, double bottom)
{
    const double upper = 10 - inset;
    const double lower = 13.2 - inset;
    const double shoulder = bottom - 5;
    return KMPathBuilder().roundedPolygon({{kPedalX - upper, top},
                                           {kPedalX + upper, top},
                                           {kPedalX + lower, shoulder},
                                           {kPedalX + lower - 2, bottom},
                                           {kPedalX - lower + 2, bottom},
                                           {kPedalX - lower, shoulder}},
                                          2.2);
}

// Shadow halves, outline, body, face, the reflection under it and a glint.
KMArtwork pedal(const PedalShape& s)
{
    const CPoint shadow{s.shadowX, s.shadowBottom - s.shadowRy};
    KMArtwork art;
    // The halves overlap a little so that no seam shows between them.
    const auto half = [&](double from, double to, double overlap) {
        return KMPathBuilder()
            .arc(shadow, s.shadowRx, s.shadowRy, from, to)
            .lineTo({shadow.x + overlap, shadow.y + s.shadowRy})
            .lineTo({shadow.x + overlap, shadow.y - s.shadowRy})
            .close();
    };
    art.add(0xffffffff, half(270, 90, kShadowOverlap))
        .add(0xffffffff, half(-90, 90, -kShadowOverlap))
        .add(0x090909ff, tongue(0, s.top, s.headEnd))
        .add(0x3c3c3cff, tongue(0.8, s.top + 0.8, s.headEnd - 0.8))
        .add(0xe0e0e0ff, KMPathBuilder().roundedPolygon({{kPedalX - 8, kOpeningBottom - 1},
                                                         {kPedalX + 8, kOpeningBottom - 1},
                                                         {kPedalX + 11, s.faceEnd},
                                                         {kPedalX - 11, s.faceEnd}},
                                                        1.5))
        .add(0x8e8e8eff,
             KMPathBuilder().roundRect({kPedalX - 10.8, s.faceEnd, kPedalX + 10.8, s.headEnd - 1.8}, 1.2))
        .add(0xf2f2f2ff,
             KMPathBuilder().ellipse({kPedalX + 5.2, (kOpeningBottom + s.faceEnd) / 2}, 1.6, 3.2));
    return art;
}

CGraphicsTransform moved(double dx)
{
    return CGraphicsTransform(1, 0, 0, 1, dx, 0);
}

}  // namespace

KMArtwork pianoPedalsBaseArtwork()
{
    const double l = kBox.left;
    const double r = kBox.right;
    const double t = kBox.top;
    const double b = kBox.bottom;
    KMPathBuilder front;
    front.rect({kFrontLeft, kTopFront, kFrontRight, kFrontBottom});
    for (double place : kPedalPlaces) {
        front.append(opening(place, false));
    }
    KMArtwork art;
    art.addFrame(0x00000000, kFrame)
        .add(0x000000ff, KMPathBuilder().roundedPolygon({{kFrontLeft + kTopInset, t},
                                                         {kFrontRight - kTopInset, t},
                                                         {kFrontRight, kTopFront},
                                                         {kFrontRight, kFrontBottom},
                                                         {r, b},
                                                         {l, b},
                                                         {kFrontLeft, kFrontBottom},
                                                         {kFrontLeft, kTopFront}},
                                                        1.5))
        .add(0x000000ff, front)
        .add(0x000000ff, KMPathBuilder().polygon({{kFrontLeft + kTopInset + 0.6, t + 0.6},
                                                  {kFrontRight - kTopInset - 0.6, t + 0.6},
                                                  {kFrontRight - 0.4, kTopFront - 0.4},
                                                  {kFrontLeft + 0.4, kTopFront - 0.4}}))
        .add(0x000000ff, KMPathBuilder().polygon({{kFrontLeft + 0.5, kFrontBottom + 0.4},
                                                  {kFrontRight - 0.5, kFrontBottom + 0.4},
                                                  {r - 0.6, b - 0.6},
                                                  {l + 0.6, b - 0.6}}))
        .add(0x000000ff, KMPathBuilder().polygon({{kFrontLeft + 0.5, kFrontBottom},
                                                  {kFrontRight - 0.5, kFrontBottom},
                                                  {kFrontRight + 0.4, kBandBottom},
                                                  {kFrontLeft - 0.4, kBandBottom}}));
    for (double place : kPedalPlaces) {
        art.add(0x000000ff, opening(place));
    }
    art.fitPathsTo(kBox);
    addShadedGradients(art, kPianoBase);
    return art;
}

KMArtwork pianoPedalUpArtwork()
{
    KMArtwork art = pedal(kReleased);
    addShadedGradients(art, kPianoUp);
    return art;
}

KMArtwork pianoPedalDownArtwork()
{
    KMArtwork art = pedal(kPressed);
    addShadedGradients(art, kPianoDown);
    return art;
}

// The pedals are painted middle, right, left, each with its opening just before its body (the
// middle one's after its outline), so the tongue shows coming out of the dark opening.
KMArtwork pianoPedalsCompleteArtwork()
{
    const KMArtwork base = pianoPedalsBaseArtwork();
    const KMArtwork up = pedal(kReleased);
    KMArtwork art;
    art.addFrame(0x00000000, kFrame).copyLayers(base, 1, 6);
    const auto shadow = [&](size_t place, uint32 colour) {
        art.copyLayers(up, 0, 2, moved(kPedalPlaces[place]));
        art.layer(art.size() - 2).colour = colour;
        art.layer(art.size() - 1).colour = colour;
    };
    const auto hole = [&](size_t place, uint32 colour) {
        art.copyLayers(base, 6 + place, 7 + place);
        art.layer(art.size() - 1).colour = colour;
    };
    const auto outline = [&](size_t place) { art.copyLayers(up, 2, 3, moved(kPedalPlaces[place])); };
    const auto body = [&](size_t place) { art.copyLayers(up, 3, up.size(), moved(kPedalPlaces[place])); };

    shadow(0, 0x000000ff);
    outline(0);
    hole(0, 0x000000ff);
    body(0);
    shadow(1, 0xf2f2f2ff);
    hole(1, 0x090909ff);
    outline(1);
    body(1);
    shadow(2, 0xf2f2f2ff);
    hole(2, 0x000000ff);
    outline(2);
    body(2);
    addShadedGradients(art, kPianoComplete);
    return art;
}
