// The red case of the four-input model with MIDI ports, from the front: a glossy rounded top,
// four jack sockets in a row, each a black hole in a light grey ring with a dark rim, and a soft
// floor shadow that reaches well beyond the case.

#include "artwork/drawings/FourInputArtwork.h"
#include "artwork/drawings/FourInputParts.h"

namespace {

constexpr CRect kCase{122.2, 44.8, 1200.2, 371.9};
constexpr double kCaseCorner = 36;
constexpr CPoint kJacks[] = {{283.5, 219.8}, {537.1, 220.2}, {790.3, 220.2}, {1043.8, 220.3}};
constexpr double kRim = 66;
constexpr double kRing = 63.5;  // the light grey ring, about 127 across
constexpr double kHole = 44;    // the black hole, about 88 across
constexpr double kBevel = 1.6;  // step of the rounded edge's shading

constexpr ColourFamily kTopReds{0x8a1515ff, 0xe71717ff};
constexpr ColourFamily kPinks{0x995d5dff, 0xea7171ff};
constexpr ColourFamily kGreys{0x434444ff, 0xcccdcdff};
constexpr ColourFamily kNearBlacks{0x010101ff, 0x3e3e3eff};
constexpr ColourFamily kFaceReds{0x400707ff, 0xcc0d0dff};
constexpr ColourFamily kBottomReds{0x3c0a0aff, 0xc40b0bff};

// Inside the rounded edge, where the face is flat.
constexpr CRect kFace{kCase.left + 26, 92, kCase.right - 26, kCase.bottom - 22};

CPoint below(const CPoint& p, double dy)
{
    return {p.x, p.y + dy};
}

// Top edge and face: the rim shading all round, the gloss on the rounded top, the face.
void addUpperCase(KMArtwork& art)
{
    art.add(kPinks.at(1), KMPathBuilder().roundRect({kCase.left + 60, 43.8, kCase.right - 60, 50}, 3));
    insets(art, 16, kCase, kCaseCorner, kBevel, kTopReds, 0.05, 0.8);
    stripes(art, 12, {kCase.left + 44, 48, kCase.right - 44, 80}, kPinks, 0.9, 0.2);
    art.add(kPinks.at(1), KMPathBuilder().roundRect({kCase.left + 70, 52, kCase.right - 70, 55}, 1.5));
    padTo(art, 55, [](KMArtwork& a, size_t count) {
        stripes(a, count, {kFace.left, 80, kFace.right, kFace.bottom}, kTopReds, 0.95, 0.55);
    });
}

// Under each hole: the shadow the socket casts, the dark rim and the grey ring, lit from above.
void addSocketBase(KMArtwork& art, const CPoint& c)
{
    art.add(kFaceReds.at(0.45), disc(below(c, 5), kRim + 8))
        .add(kFaceReds.at(0.05), disc(below(c, 6), kRim + 3))
        .add(kNearBlacks.at(0.6), disc(c, kRim))
        .add(kGreys.at(1), disc(c, kRing));
    discs(art, 5, below(c, 1.5), kRing - 2.5, kHole + 4, kGreys, 0.85, 0.35);
}

// Inside a hole: the bore, the contact seen in its lower half and a glint on the bore's edge.
void addHoleInside(KMArtwork& art, const CPoint& c)
{
    art.add(kNearBlacks.at(0.15), disc(below(c, 3), kHole - 6))
        .add(kNearBlacks.at(0.55), lowerSegment(c, kHole - 8, 0.3))
        .add(kNearBlacks.at(0.05), disc(below(c, -2), kHole - 18))
        .add(kNearBlacks.at(1), crescent(c, kHole - 1, {0, 2.5}))
        .add(kNearBlacks.at(0.3), disc(below(c, 14), 6));
}

// Over the ring: the light on its upper half and the shade on its lower half.
void addRingLight(KMArtwork& art, const CPoint& c)
{
    art.add(kGreys.at(0.95), crescent(c, kRing - 1, {0, 5}))
        .add(kGreys.at(0.2), crescent(c, kRing - 1, {0, -4}))
        .add(kNearBlacks.at(0.9), crescent(c, kRim, {0, -3}));
}

void addSockets(KMArtwork& art)
{
    padTo(art, 74, [](KMArtwork& a, size_t count) {
        stripes(a, count, {kFace.left, 120, kFace.right, kFace.bottom}, kFaceReds, 0.98, 0.8);
    });
    for (const CPoint& c : kJacks) {
        addSocketBase(art, c);
    }
    // The holes of inputs 1 and 3, then 2 and 4, each followed by what lies inside.
    art.add(0x020202ff, disc(kJacks[0], kHole)).add(0x020202ff, disc(kJacks[2], kHole));
    addHoleInside(art, kJacks[0]);
    addHoleInside(art, kJacks[2]);
    art.add(0x010202ff, disc(kJacks[1], kHole)).add(0x010101ff, disc(kJacks[3], kHole));
    addHoleInside(art, kJacks[1]);
    addHoleInside(art, kJacks[3]);
    for (const CPoint& c : kJacks) {
        addRingLight(art, c);
    }
    // The face under the sockets darkens towards the bottom edge.
    padTo(art, 230, [](KMArtwork& a, size_t count) {
        stripes(a, count, {kFace.left, kJacks[0].y + kRim + 10, kFace.right, kFace.bottom + 8}, kFaceReds,
                0.8, 0.55);
    });
}

void addBottom(KMArtwork& art)
{
    const double base = kCase.bottom;
    art.add(0x00000049,
            KMPathBuilder().ellipse({(13.7 + 1243.5) / 2, base - 1}, (1243.5 - 13.7) / 2, 378.1 - base + 1))
        .add(kBottomReds.at(0.1),
             KMPathBuilder().roundRect({kCase.left + 2, base - 12, kCase.right - 2, base}, 8))
        .add(0x00000061, KMPathBuilder().roundRect({60, base - 2, 1230, base + 4}, 3))
        .add(0x0000007c, KMPathBuilder().roundRect({100, base - 1, 1215, base + 3}, 2));
    stripes(art, 5, {kCase.left + 14, base - 26, kCase.right - 14, base - 12}, kBottomReds, 0.9, 0.4);
    art.add(0x000000b0, KMPathBuilder().rect({kCase.left + 8, base, kCase.right - 8, base + 1.6}))
        .add(kBottomReds.at(0.25),
             KMPathBuilder().roundRect({kCase.left + 1, base - 30, kCase.left + 12, base - 4}, 5))
        .add(kBottomReds.at(0.25),
             KMPathBuilder().roundRect({kCase.right - 12, base - 30, kCase.right - 1, base - 4}, 5))
        .add(0x000000ff, KMPathBuilder().ellipse({kCase.left + 40, base + 1}, 14, 1.4))
        .add(0x00000033, KMPathBuilder().ellipse({(kCase.right - 60 + 1265.7) / 2, base - 4},
                                                 (1265.7 - kCase.right + 60) / 2, 8))
        .add(0x000000ff, KMPathBuilder().ellipse({kCase.right - 40, base + 1}, 14, 1.4));
    stripes(art, 6, {kCase.left + 30, base - 12, kCase.right - 30, base - 6}, kBottomReds, 0.3, 0.05);
    art.add(0x0000005d,
            KMPathBuilder().roundRect({kCase.left + 10, base, kCase.right - 10, base + 3.5}, 1.5));
}

}  // namespace

KMArtwork qxiob4FrontArtwork()
{
    KMArtwork art;
    art.add(0xdc1111ff, KMPathBuilder().roundRect(kCase, kCaseCorner));
    addUpperCase(art);
    addSockets(art);
    addBottom(art);
    return art;
}
