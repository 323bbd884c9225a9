// The three-input model from the front, seen straight on and lit from above: a wide red case with
// a curved, glossy top edge, three jack sockets in a row across the face and a soft shadow below.
// The outer two jacks stand a little aside of the eye, so their bores turn towards the middle; the
// middle one faces it, its contact springs showing above and below the bore.

#include "artwork/drawings/DeviceArtwork.h"
#include "artwork/drawings/DeviceShading.h"

#include <algorithm>
#include <array>

namespace {

// Builds the layered drawing of the three-input device seen from the front. File-level shapes and
// numbers fix where the case and jacks sit. Small path helpers turn them into outlines. Five add
// functions, called in a fixed order by threeInputFrontArtwork, fill one KMArtwork: case, jack
// bodies, jack insides, highlights, then foot and shadow. Every jack shape is scaled from its Jack
// entry, so moving or resizing a jack changes its bezel, ring, sleeve, bore and tip together.
constexpr CRect kBox{97.2, 96.7, 1492.9, 546.2};
// The case shares its top with kBox, while kBox reaches 24.2 below the case bottom (522 to 546.2)
// to leave room for the shadow that addFoot draws.
constexpr CRect kCase{112, kBox.top, 1478, 522};
constexpr double kArchDrop = 24;  // how far the ends of the top edge lie below its crown
constexpr double kTopCorner = 36;
constexpr double kBottomCorner = 26;
// The face panel spans y 176.7 to 496. Several case shades and the jack openings are placed
// against these two edges.
constexpr double kFaceTop = kCase.top + 80;
constexpr double kFaceBottom = kCase.bottom - 26;

constexpr ColourRun kCaseReds{0x681717ff, 0xff5252ff};
constexpr ColourRun kJackGreys{0x2f2f2dff, 0xa8a7a5ff};
constexpr ColourRun kHighlightGreys{0x343535ff, 0xcdcdcdff};

// The outer sizes are half-widths and half-heights in drawing units. rx and ry scale the white
// ring's half-size by a share, so all inner parts follow the ring.
struct Jack
{
    CPoint centre;
    double bezelX, bezelY;  // half the bezel's width and height
    double ringX, ringY;    // half the white ring's
    double lean;            // +1 bore turned right, -1 left, 0 head-on

    // With lean +1 the left jack's bore sits at x 433.8, 14 right of its centre. The middle jack's
    // bore stays on its centre.
    CPoint bore() const { return {centre.x + lean * 14, centre.y}; }
    // For example, the left jack's bore is rx(kBore) = 97 × 0.42 = 40.74 wide each side and ry =
    // 94 × 0.42 = 39.48 high.
    double rx(double share) const { return ringX * share; }
    double ry(double share) const { return ringY * share; }
};

// The outer jacks lean towards the middle (+1 on the left, -1 on the right), which is what places
// their bore walls and tips.
constexpr std::array<Jack, 3> kJacks{{
    {{419.8, 324.2}, 111, 109, 97, 94, 1},
    {{794.4, 324.2}, 110, 109.5, 98, 95.5, 0},
    {{1168.8, 324.1}, 110.5, 109, 97.5, 95.5, -1},
}};
// These are aliases into kJacks, so editing an array entry changes the named jack too.
const Jack& kLeft = kJacks[0];
const Jack& kMiddle = kJacks[1];
const Jack& kRight = kJacks[2];

// Shares of the white ring's size inside a jack.
constexpr double kRingInner = 0.78;
// From the inside out, the shares nest as bore 0.42, sleeve 0.62, bezel hole 0.74, ring inner
// 0.78. Keep that order or the rings will overlap in the wrong way.
constexpr double kBezelHole = 0.74;
constexpr double kSleeveInner = 0.62;
constexpr double kBore = 0.42;

// The case outline inset by inset: straight sides, rounded bottom corners, and a top edge that
// rises from both ends to a crown in the middle.
Loop caseLoop(double inset)
{
    // The corner radii shrink by half the inset but are clamped: at inset 0 they are 36 and 26,
    // and from an inset of 60 (top) or 44 (bottom) they stay at 6 and 4.
    const double l = kCase.left + inset;
    const double r = kCase.right - inset;
    const double t = kCase.top + inset;
    const double b = kCase.bottom - inset;
    const double tc = std::max(kTopCorner - inset * 0.5, 6.0);
    const double bc = std::max(kBottomCorner - inset * 0.5, 4.0);
    const double shoulder = t + kArchDrop;
    const double w = r - l;
    // Both arch controls sit at t, so the cubic's midpoint lies at 0.25·(t+24) + 0.75·t = t+6. The
    // crown is therefore 18 above the shoulders, not 24.
    return Loop({l, b - bc})
        .line({l, shoulder + tc})
        .curve({l, shoulder + tc * 0.45}, {l + tc * 0.45, shoulder}, {l + tc, shoulder})
        .curve({l + w * 0.3, t}, {r - w * 0.3, t}, {r - tc, shoulder})
        .curve({r - tc * 0.45, shoulder}, {r, shoulder + tc * 0.45}, {r, shoulder + tc})
        .line({r, b - bc})
        .curve({r, b - bc * 0.45}, {r - bc * 0.45, b}, {r - bc, b})
        .line({l + bc, b})
        .curve({l + bc * 0.45, b}, {l, b - bc * 0.45}, {l, b - bc});
}

// The top of the case from the curved edge (inset) down to bottom, across the whole width.
Loop topBand(double inset, double bottom)
{
    const double l = kCase.left + inset;
    const double r = kCase.right - inset;
    const double t = kCase.top + inset;
    // tc is not clamped here, so this edge matches caseLoop's top edge only for insets up to 60.
    const double tc = kTopCorner - inset * 0.5;
    const double shoulder = t + kArchDrop;
    const double w = r - l;
    return Loop({l, bottom})
        .line({l, shoulder + tc})
        .curve({l, shoulder + tc * 0.45}, {l + tc * 0.45, shoulder}, {l + tc, shoulder})
        .curve({l + w * 0.3, t}, {r - w * 0.3, t}, {r - tc, shoulder})
        .curve({r - tc * 0.45, shoulder}, {r, shoulder + tc * 0.45}, {r, shoulder + tc})
        .line({r, bottom});
}

// A streak of gloss following the top edge between two insets, its ends pulled in by shorten.
KMPathBuilder glossStreak(double outer, double inner, double shorten)
{
    // Each arch ends 0.8·kArchDrop (19.2) below its control height and is pulled in by shorten at
    // both ends.
    const auto arch = [&](double inset) {
        const double l = kCase.left + inset + shorten;
        const double r = kCase.right - inset - shorten;
        const double t = kCase.top + inset;
        const double w = r - l;
        return std::array<CPoint, 4>{CPoint(l, t + kArchDrop * 0.8), CPoint(l + w * 0.3, t),
                                     CPoint(r - w * 0.3, t), CPoint(r, t + kArchDrop * 0.8)};
    };
    const auto top = arch(outer);
    const auto bottom = arch(inner);
    KMPathBuilder path;
    // The outer arch runs left to right and the inner one comes back right to left, closing a
    // crescent. For glossStreak(7, 11, 40) it is 4 thick everywhere, crown included.
    Loop(top[0])
        .curve(top[1], top[2], top[3])
        .line(bottom[3])
        .curve(bottom[2], bottom[1], bottom[0])
        .addTo(path);
    return path;
}

// Openings in the case where the jacks sit.
KMPathBuilder withJackOpenings(KMPathBuilder path)
{
    for (const Jack& jack : kJacks) {
        // The openings are 2 units smaller than the bezel each way, so the bezel drawn later
        // covers the opening's edge.
        path.ellipse(jack.centre, jack.bezelX - 2, jack.bezelY - 2, false);
    }
    return path;
}

KMPathBuilder shape(const Loop& loop)
{
    KMPathBuilder path;
    loop.addTo(path);
    return path;
}

KMPathBuilder rounded(const CRect& r, double radius)
{
    return KMPathBuilder().roundRect(r, radius);
}

KMPathBuilder bezel(const Jack& jack)
{
    // For the left jack the hole is 71.78 by 69.56 inside a 111 by 109 bezel.
    return ellipseRing(jack.centre, jack.bezelX, jack.bezelY, jack.rx(kBezelHole), jack.ry(kBezelHole));
}

KMPathBuilder innerDisc(const Jack& jack)
{
    // The disc is shifted by lean × 4, less than the bore's 14, so it sits between the ring and
    // the turned bore.
    return KMPathBuilder().ellipse({jack.centre.x + jack.lean * 4, jack.centre.y}, jack.rx(0.76),
                                   jack.ry(0.76));
}

KMPathBuilder bore(const Jack& jack)
{
    return KMPathBuilder().ellipse(jack.bore(), jack.rx(kBore), jack.ry(kBore));
}

// The inner wall of a turned bore, on the side it turns away from.
KMPathBuilder boreWall(const Jack& jack, double inner)
{
    // The lean +1 jack gets the 110–250 span and the others get -70 to 70. These are two
    // 140-degree arcs centred half a turn apart.
    const double from = jack.lean > 0 ? 110 : -70;
    return ringSector(jack.bore(), jack.rx(kBore), jack.ry(kBore), inner, from, from + 140);
}

void addCase(KMArtwork& art)
{
    // The case is built up from a base, face and top band to edge shades. Then come four gloss
    // streaks that get thinner (18, 10, 5, 2) and shorter (ends pulled in 60 to 320), each at a
    // later share of kCaseReds.
    art.add(0xbe1b1aff, withJackOpenings(shape(caseLoop(0))))
        .add(0xe12e2dff,
             withJackOpenings(rounded({kCase.left + 14, kFaceTop, kCase.right - 14, kFaceBottom}, 20)))
        .add(0xfe4142ff, shape(topBand(3, kFaceTop)))
        .add(0xff5252ff, glossStreak(7, 11, 40))
        .add(kCaseReds.at(0),
             rounded({kCase.right - 26, kCase.top + 50, kCase.right - 2, kCase.bottom - 30}, 12))
        .add(kCaseReds.at(0.45),
             rounded({kCase.left + 14, kFaceBottom - 44, kCase.right - 14, kFaceBottom}, 20))
        .add(kCaseReds.at(0.78), rounded({kCase.left + 14, kFaceTop, kCase.right - 14, kFaceTop + 32}, 16))
        .add(kCaseReds.at(0.72), glossStreak(12, 30, 60))
        .add(kCaseReds.at(0.8), glossStreak(14, 24, 90))
        .add(kCaseReds.at(0.9), glossStreak(15, 20, 160))
        .add(kCaseReds.at(0.97), glossStreak(16, 18, 320))
        .add(kCaseReds.at(0.14),
             rounded({kCase.right - 20, kCase.top + 60, kCase.right - 6, kCase.bottom - 40}, 7))
        .add(kCaseReds.at(0.24),
             KMPathBuilder().rect({kCase.right - 30, kFaceTop, kCase.right - 26, kFaceBottom - 4}))
        .add(kCaseReds.at(0.55),
             KMPathBuilder().rect({kCase.left + 20, kFaceTop - 2, kCase.right - 20, kFaceTop + 3}))
        .add(kCaseReds.at(0.35),
             KMPathBuilder().rect({kCase.left + 20, kFaceBottom - 4, kCase.right - 20, kFaceBottom}))
        .add(kCaseReds.at(1), KMPathBuilder().ellipse({kCase.left + 230, kCase.top + 34}, 120, 5));
}

void addJackBodies(KMArtwork& art)
{
    // The middle jack gets a bezel and a centred disc but no separate bore ellipse, and only the
    // two outer jacks get bore walls.
    art.add(0x1a1e20ff, bezel(kLeft))
        .add(0x1a1e20ff, innerDisc(kLeft))
        .add(0x1a1e20ff, bore(kLeft))
        .add(0x1b1f20ff, bezel(kMiddle))
        .add(0x191d1fff, bezel(kRight))
        .add(0x191d1fff, innerDisc(kRight))
        .add(0x191d1fff, bore(kRight))
        .add(0x191d1fff, innerDisc(kMiddle))
        .add(0x505251ff, boreWall(kLeft, 0.72))
        .add(0x525554ff, boreWall(kRight, 0.72))
        .add(0xb21e1dff, rounded({kCase.left + 2, kCase.top + 50, kCase.left + 26, kCase.bottom - 30}, 12));
    // The white rings are added after the bezels and discs and run from the ring's full size in to
    // kRingInner.
    for (const Jack& jack : kJacks) {
        art.add(0xf9f9f9ff,
                ellipseRing(jack.centre, jack.ringX, jack.ringY, jack.rx(kRingInner), jack.ry(kRingInner)));
    }
    art.add(0x881c1cff, rounded({kCase.left + 6, kFaceBottom, kCase.right - 6, kCase.bottom - 10}, 8));
}

// The metal sleeves, the walls of the turned bores, the middle jack's springs and the tips.
void addJackInsides(KMArtwork& art)
{
    for (const Jack& jack : kJacks) {
        // Each sleeve fills from the ring's inner edge (0.78) to 0.62. Then two sectors of that
        // band shade opposite arcs, 200–340 darker and 40–140 lighter.
        art.add(kJackGreys.at(0.55), ellipseRing(jack.centre, jack.rx(kRingInner), jack.ry(kRingInner),
                                                 jack.rx(kSleeveInner), jack.ry(kSleeveInner)))
            .add(kJackGreys.at(0.2),
                 ringSector(jack.centre, jack.rx(kRingInner), jack.ry(kRingInner), 0.82, 200, 340))
            .add(kJackGreys.at(1),
                 ringSector(jack.centre, jack.rx(kRingInner), jack.ry(kRingInner), 0.84, 40, 140));
    }
    // These thinner walls (inner 0.86 and 0.93) lie over the 0.72 walls from addJackBodies, giving
    // stepped grey bands.
    for (const Jack* jack : {&kLeft, &kRight}) {
        art.add(kJackGreys.at(0.3), boreWall(*jack, 0.86)).add(kJackGreys.at(0.45), boreWall(*jack, 0.93));
    }
    const CPoint c = kMiddle.centre;
    for (double side : {-1.0, 1.0}) {
        // For the middle jack, ry(kBore) = 40.11 and ry(0.64) = 61.12, so the upper spring spans y
        // 263.08 to 284.09 and the lower one 364.31 to 385.32.
        const double nearY = c.y + side * kMiddle.ry(kBore);
        const double farY = c.y + side * kMiddle.ry(kSleeveInner + 0.02);
        // With side -1, nearY lies below farY, so min and max keep the rectangle's top above its
        // bottom.
        art.add(kJackGreys.at(0.6),
                rounded({c.x - 16, std::min(nearY, farY), c.x + 16, std::max(nearY, farY)}, 3))
            .add(kJackGreys.at(0), KMPathBuilder().rect({c.x - 16, nearY - 1.5, c.x + 16, nearY + 1.5}));
    }
    art.add(kJackGreys.at(0.35), KMPathBuilder().ellipse(c, kMiddle.rx(0.16), kMiddle.ry(0.16)));
    for (const Jack* jack : {&kLeft, &kRight}) {
        // The tip sits lean × 20 from the centre, e.g. at x 439.8 for the left jack, beyond its
        // bore centre.
        const CPoint tip(jack->bore().x + jack->lean * 6, jack->centre.y);
        art.add(kJackGreys.at(0.25), KMPathBuilder().ellipse(tip, jack->rx(0.13), jack->ry(0.13)));
    }
}

void addJackHighlights(KMArtwork& art)
{
    art.add(0x721a19ff, rounded({kCase.left + 10, kCase.bottom - 12, kCase.right - 10, kCase.bottom - 4}, 5))
        .add(0x801514ff, ringSector(kLeft.centre, kLeft.bezelX + 6, kLeft.bezelY + 6, 0.95, 40, 140));
    // These three are per jack: a darker arc across the white ring, a thin band from 0.78 to 0.8
    // just outside the sleeve, and a bright 30-degree glint on the bezel.
    for (const Jack& jack : kJacks) {
        art.add(kHighlightGreys.at(0.8),
                ringSector(jack.centre, jack.ringX, jack.ringY, kRingInner, 200, 340))
            .add(kHighlightGreys.at(0.4), ellipseRing(jack.centre, jack.rx(0.8), jack.ry(0.8),
                                                      jack.rx(kRingInner), jack.ry(kRingInner)))
            .add(kHighlightGreys.at(1), ringSector(jack.centre, jack.bezelX, jack.bezelY, 0.93, 215, 245));
    }
    art.add(0x402929ff, ringSector(kMiddle.centre, kMiddle.bezelX + 5, kMiddle.bezelY + 5, 0.96, 50, 130));
    for (const Jack& jack : kJacks) {
        art.add(kHighlightGreys.at(0.9), ringSector(jack.centre, jack.rx(0.7), jack.ry(0.7), 0.92, 60, 110))
            .add(kHighlightGreys.at(0.3), ringSector(jack.centre, jack.bezelX, jack.bezelY, 0.95, 60, 120));
    }
    const CPoint c = kMiddle.centre;
    // The bar lies 4.5 to 6 units beyond the bore edge on the upper spring, just past the dark
    // line drawn at its near edge.
    art.add(kHighlightGreys.at(0.7), KMPathBuilder().rect({c.x - 12, c.y - kMiddle.ry(kBore) - 6, c.x + 12,
                                                           c.y - kMiddle.ry(kBore) - 4.5}))
        .add(kHighlightGreys.at(0), KMPathBuilder().ellipse(c, kMiddle.rx(0.3), kMiddle.ry(0.3)));
}

void addFoot(KMArtwork& art)
{
    // This is the left bezel's lower edge, 324.2 + 109 = 433.2, so the small strip falls at y
    // 447.2 to 452.2.
    const double below = kLeft.centre.y + kLeft.bezelY;
    // The four shadow rects shrink towards the case while their alpha rises (0x29, 0x34, 0x53,
    // 0x63). The innermost spans only y 521 to 527.
    art.add(0x911a1aff, rounded({kLeft.centre.x - 14, below + 14, kLeft.centre.x + 14, below + 19}, 2))
        .add(0x5f1716ff, rounded({kCase.left + 16, kCase.bottom - 5, kCase.right - 16, kCase.bottom}, 2.5))
        .add(0x451514ff,
             rounded({kCase.left + 40, kCase.bottom - 2, kCase.right - 40, kCase.bottom + 1}, 1.5));
    // The shadow, darkest close under the case.
    art.add(0x00000029, rounded({kBox.left, kCase.bottom - 2, kBox.right, kBox.bottom}, 13))
        .add(0x00000034, rounded({kBox.left + 7, kCase.bottom - 1, kBox.right - 7, kBox.bottom - 6}, 9))
        .add(0x00000053, rounded({kCase.left, kCase.bottom - 1, kCase.right, kBox.bottom - 13}, 5))
        .add(0x00000063, rounded({kCase.left + 13, kCase.bottom - 1, kCase.right - 13, kCase.bottom + 5}, 3));
}

}  // namespace

KMArtwork threeInputFrontArtwork()
{
    KMArtwork art;
    // The call order matters: the highlights must come after the jack insides they lie over, and
    // the insides after the bodies.
    addCase(art);
    addJackBodies(art);
    addJackInsides(art);
    addJackHighlights(art);
    addFoot(art);
    return art;
}
