// The rotary encoder with push button, seen from the front and a little above, lit from the upper
// left: a flat housing with a collar, and a fluted knob standing on the collar. The knob is drawn
// in two phases whose flutes lie half a flute apart, so that drawing them in turn reads as turning.

#include "artwork/drawings/PedalArtwork.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace {

constexpr CRect kBaseFrame{0.47697, 0.49481, 111.06697, 72.96181};
constexpr CRect kSecondFrame{0.62833, 0.62833, 111.21833, 73.09533};
constexpr CRect kBaseBox{0.49, 31.3, 110.11, 72.34};

// The housing: a top face seen at a slant, a front face, and a ground shadow below.
constexpr double kLeft = kBaseBox.left;
constexpr double kRight = kBaseBox.right;
constexpr double kTopBack = 35;
constexpr double kTopFront = 50;
constexpr double kFrontBottom = 68;

// The collar the knob stands on, a short cylinder seen from above.
constexpr CPoint kCollarTop{32.5, 34.6};
constexpr double kCollarRadius = 18.2;
constexpr double kCollarDepth = 3.3;  // half height of the ellipse the top face shows
constexpr double kCollarHeight = 3.6;

// The knob: a cylinder on the collar with its cap seen from above and flutes round its side.
struct KnobShape
{
    CRect box;
    double capDepth;  // half height of the cap's ellipse
    double footTop;
    int flutes;    // round the whole knob
    double phase;  // degrees
    int capRings;
};
constexpr KnobShape kFirstPhase{{17.8, 4.45, 47.3, 42.2}, 3.9, 37.5, 80, 0, 11};
// Half a flute on from the first phase's spacing, with a finer cap.
constexpr KnobShape kSecondPhase{{17.7, 4.4, 47.1, 42.5}, 3.9, 37.6, 88, 180.0 / 88, 14};

KMArtwork housing()
{
    KMArtwork art;
    art.addFrame(0x00000000, kBaseFrame)
        .add(0x171717ff, KMPathBuilder().roundedPolygon({{kLeft + 3, kTopBack},
                                                         {kRight - 3, kTopBack},
                                                         {kRight, kTopFront},
                                                         {kRight, kFrontBottom + 1},
                                                         {kLeft, kFrontBottom + 1},
                                                         {kLeft, kTopFront}},
                                                        1.5))
        .add(0x4a4d4dff,
             KMPathBuilder()
                 .moveTo({kCollarTop.x - kCollarRadius, kCollarTop.y})
                 .arc(kCollarTop, kCollarRadius, kCollarDepth, 180, 360)
                 .lineTo({kCollarTop.x + kCollarRadius, kCollarTop.y + kCollarHeight})
                 .arc({kCollarTop.x, kCollarTop.y + kCollarHeight}, kCollarRadius, kCollarDepth, 0, 180)
                 .close())
        .add(0x49494aff, KMPathBuilder().rect({kLeft + 0.8, kTopFront, kRight - 0.8, kFrontBottom}));

    // The top face darkens toward its edges; then the collar's shading toward its lit rim.
    const std::vector<uint32> shading = colourRamp(0x121211ff, 0x868888ff, 23);
    for (int i = 0; i < 12; ++i) {
        const double inset = 0.6 * i;
        art.add(shading[static_cast<size_t>(i)],
                KMPathBuilder().roundedPolygon({{kLeft + 3 + inset * 1.6, kTopBack + inset * 0.25},
                                                {kRight - 3 - inset * 1.6, kTopBack + inset * 0.25},
                                                {kRight - 1 - inset * 1.6, kTopFront - inset * 0.25},
                                                {kLeft + 1 + inset * 1.6, kTopFront - inset * 0.25}},
                                               1));
    }
    for (int i = 12; i < 23; ++i) {
        const double shrink = 0.55 * (i - 12);
        art.add(shading[static_cast<size_t>(i)],
                KMPathBuilder().ellipse({kCollarTop.x - shrink * 0.2, kCollarTop.y - shrink * 0.05},
                                        kCollarRadius - 1 - shrink, kCollarDepth - 0.2 - shrink * 0.18));
    }
    art.add(0x868888ff, KMPathBuilder()
                            .ellipse(kCollarTop, kCollarRadius, kCollarDepth)
                            .ellipse(kCollarTop, kCollarRadius - 0.7, kCollarDepth - 0.5, false))
        .add(0xc9c9c9ff, KMPathBuilder()
                             .moveTo({kCollarTop.x - kCollarRadius, kCollarTop.y})
                             .arc(kCollarTop, kCollarRadius, kCollarDepth, 180, 270)
                             .arc(kCollarTop, kCollarRadius - 0.5, kCollarDepth - 0.35, 270, 180)
                             .close());

    // The front face: horizontal bands that brighten toward the middle, then the edge slivers.
    const std::vector<uint32> front = colourRamp(0x151414ff, 0xcfceceff, 41);
    const double bandHeight = (kFrontBottom - kTopFront) / 28;
    for (int i = 0; i < 28; ++i) {
        const double distance = std::abs(i - 9.5) / 18.5;
        const auto tone = static_cast<size_t>(std::lround((1 - distance) * 26));
        const double top = kTopFront + bandHeight * i;
        art.add(front[tone], KMPathBuilder().rect({kLeft + 1.6, top, kRight - 1.6, top + bandHeight + 0.05}));
    }
    for (int i = 0; i < 8; ++i) {
        const double top = kTopFront + 2.2 * i;
        art.add(front[static_cast<size_t>(40 - i * 2)], KMPathBuilder().rect({1.3, top, 1.6, top + 2.2}));
    }
    for (int i = 0; i < 10; ++i) {
        const double top = kTopFront + 1.4 + 1.6 * i;
        const bool blue = i == 6;
        const CRect sliver = blue ? CRect(109.1, 62.0, 109.3, 63.3) : CRect(108.9, top, 109.7, top + 1.6);
        art.add(blue ? 0x000999ffu : front[static_cast<size_t>(30 - i * 2)], KMPathBuilder().rect(sliver));
    }

    // The ground shadow, in soft steps, with the light line along the bottom edge.
    const uint32 shadows[] = {0x0000001c, 0x0000002c, 0x00000042, 0x00000034, 0x00000057};
    for (int i = 0; i < 5; ++i) {
        const double spread = 4 - 0.8 * i;
        art.add(shadows[i], KMPathBuilder().roundRect({kLeft + 1 - spread * 0.1, kFrontBottom,
                                                       kRight - 1 + spread * 0.1, kFrontBottom + spread},
                                                      spread / 2));
    }
    art.add(0x919191ff, KMPathBuilder().rect({kLeft + 2, kFrontBottom - 0.5, kRight - 2, kFrontBottom}))
        .add(0x0000004d,
             KMPathBuilder().roundRect({kLeft, kFrontBottom + 1, kLeft + 12, kBaseBox.bottom}, 1.5))
        .add(0x0000005c,
             KMPathBuilder().roundRect({kRight - 12, kFrontBottom + 1, kRight, kBaseBox.bottom}, 1.5));
    return art;
}

// One flute's stripe on the knob's side between angles a0 and a1 (0 at the front, growing to
// the right), from the cap down to the foot.
KMPathBuilder flute(const KnobShape& k, double a0, double a1, double top, double bottom)
{
    const double cx = k.box.getCenter().x;
    const double r = k.box.getWidth() / 2;
    const double x0 = cx + r * std::sin(a0 * M_PI / 180.0);
    const double x1 = cx + r * std::sin(a1 * M_PI / 180.0);
    const double sag0 = k.capDepth * std::cos(a0 * M_PI / 180.0);
    const double sag1 = k.capDepth * std::cos(a1 * M_PI / 180.0);
    return KMPathBuilder().polygon(
        {{x0, top + sag0}, {x1, top + sag1}, {x1, bottom + sag1}, {x0, bottom + sag0}});
}

KMArtwork knob(const KnobShape& k, const CRect& frame, uint32 darkest, uint32 lightest, uint32 footDark,
               uint32 footLight, int footLayers)
{
    const double cx = k.box.getCenter().x;
    const double r = k.box.getWidth() / 2;
    const double capCentre = k.box.top + k.capDepth;
    const double sideBottom = k.footTop;

    KMArtwork art;
    art.addFrame(0x00000000, frame)
        .add(0x4e5252ff, KMPathBuilder()
                             .moveTo({k.box.left, capCentre})
                             .arc({cx, capCentre}, r, k.capDepth, 180, 360)
                             .lineTo({k.box.right, sideBottom})
                             .arc({cx, sideBottom}, r, k.capDepth, 0, 180)
                             .close());

    // The flutes on the visible half, each a face lit by its angle to the light at the upper
    // left, a bright ridge and a dark groove.
    const double step = 360.0 / k.flutes;
    std::vector<KMPathBuilder> shapes;
    std::vector<double> light;
    for (double a = -90 + k.phase; a + step <= 90 + 1e-9; a += step) {
        const double middle = a + step / 2;
        const double facing = std::cos((middle + 35) * M_PI / 180.0);
        shapes.push_back(flute(k, a, a + step, capCentre + 1.2, sideBottom));
        light.push_back(0.15 + 0.6 * std::max(0.0, facing));
        shapes.push_back(flute(k, a + step * 0.15, a + step * 0.4, capCentre + 1.2, sideBottom));
        light.push_back(0.35 + 0.65 * std::max(0.0, facing));
        shapes.push_back(flute(k, a + step * 0.8, a + step, capCentre + 1.2, sideBottom));
        light.push_back(0.05 + 0.25 * std::max(0.0, facing));
    }
    // The cap: rim, then rings that brighten toward the light.
    for (int i = 0; i < k.capRings; ++i) {
        const double shrink = 0.9 * i;
        shapes.push_back(KMPathBuilder().ellipse({cx - shrink * 0.25, capCentre - shrink * 0.05}, r - shrink,
                                                 k.capDepth - shrink * k.capDepth / r));
        light.push_back(i == 0 ? 0.0 : i == k.capRings - 1 ? 1.0 : 0.4 + 0.05 * i);
    }
    for (size_t i = 0; i < shapes.size(); ++i) {
        art.add(mixColour(darkest, lightest, light[i]), shapes[i]);
    }

    // The foot where the knob meets its collar, in steps from shade to light.
    const std::vector<uint32> foot = colourRamp(footDark, footLight, static_cast<size_t>(footLayers));
    for (int i = 0; i < footLayers; ++i) {
        const double t = static_cast<double>(i) / footLayers;
        art.add(foot[static_cast<size_t>(i)],
                KMPathBuilder()
                    .moveTo({k.box.left + t * 3, sideBottom})
                    .arc({cx + t * 1.2, sideBottom}, r - t * 3, k.capDepth * (1 - t * 0.3), 180, 0)
                    .arc({cx + t * 1.2, k.box.bottom - k.capDepth - t * 0.8}, r - t * 3,
                         k.capDepth * (1 - t * 0.3), 0, 180)
                    .close());
    }
    return art;
}

}  // namespace

KMArtwork encoderBaseArtwork()
{
    return housing().fitPathsTo(kBaseBox);
}

KMArtwork encoderKnobArtwork(int phase)
{
    if (phase == 1) {
        return knob(kFirstPhase, kBaseFrame, 0x3b3d3dff, 0xfafdfdff, 0x2c2d2eff, 0x949a9dff, 6)
            .fitPathsTo(kFirstPhase.box);
    }
    return knob(kSecondPhase, kSecondFrame, 0x3a3c3cff, 0xf9fcfcff, 0x2c2d2dff, 0x949b9eff, 7)
        .fitPathsTo(kSecondPhase.box);
}

KMArtwork encoderCompleteArtwork()
{
    const KMArtwork base = encoderBaseArtwork();
    const KMArtwork knobArt = encoderKnobArtwork(1);
    KMArtwork art;
    // The housing without its frame or the collar's side, which the knob hides.
    art.copyLayers(base, 1, 2).copyLayers(base, 3, base.size()).copyLayers(knobArt, 1, knobArt.size());
    const uint32 groundShadow[] = {0x0000001c, 0x0000002d, 0x00000041, 0x0000002e,
                                   0x00000054, 0x919191ff, 0x0000004d, 0x00000030};
    for (size_t i = 0; i < std::size(groundShadow); ++i) {
        art.layer(73 + i).colour = groundShadow[i];
    }
    return art;
}
