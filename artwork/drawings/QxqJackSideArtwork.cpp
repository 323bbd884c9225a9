// The four-input model's jack side, seen straight on: a wide red case with rounded ends and a
// raised rim around a recessed face panel; four jacks evenly spaced across the middle, each a
// silver hexagonal nut carrying a dark outer ring, a black ring, a white ring and a dark bore with
// a grey contact plate in its lower half; a soft shadow along the bottom. Layers run roughly from
// the top of the picture to the bottom. Every layer is one outline.

#include "artwork/drawings/FourInputArtwork.h"
#include "artwork/drawings/FourInputParts.h"

#include <array>
#include <cmath>

namespace {

constexpr CRect kCase{31.4, 33.6, 1795.4, 503.9};
constexpr double kCaseCorner = 120;
constexpr CRect kPanel{95, 95, 1732, 452};
constexpr double kPanelCorner = 70;
constexpr std::array<CPoint, 4> kJacks{{{339.2, 290.1}, {726.1, 290.1}, {1114.3, 290.1}, {1500.8, 290.1}}};
constexpr double kNut = 150;  // centre to corner of the hexagonal nut
constexpr double kOuterRx = 119;
constexpr double kOuterRy = 116;
constexpr double kBlackRing = 98;
constexpr double kWhiteRx = 92;
constexpr double kWhiteRy = 92.5;
constexpr double kBore = 66.35;

constexpr ColourFamily kRimReds{0x5c0e0cff, 0xfb2e2fff};
constexpr ColourFamily kUpperReds{0x791515ff, 0xd48689ff};
constexpr ColourFamily kUpperGreys{0x3b4246ff, 0xc7c6c6ff};
constexpr ColourFamily kUpperWhites{0xc8c7c7ff, 0xfefdfdff};
constexpr ColourFamily kRingGreys{0x4c4e4dff, 0xc6babaff};
constexpr ColourFamily kRingReds{0x6f5858ff, 0xf4dadaff};
constexpr ColourFamily kRingDarks{0x151718ff, 0x2d3032ff};
constexpr ColourFamily kBoreGreys{0x3a3c3cff, 0xc6c7c5ff};
constexpr ColourFamily kBoreDarks{0x181c1eff, 0x3a3938ff};
constexpr ColourFamily kLowerGreys{0x3c3d3dff, 0xc7c6c6ff};
constexpr ColourFamily kLowerReds{0x420c0cff, 0xec8c8cff};
constexpr ColourFamily kLowerWhites{0xd8d8d8ff, 0xf8f8f8ff};
constexpr ColourFamily kLowerDarks{0x1a1c1dff, 0x2e3031ff};
constexpr ColourFamily kEdgeReds{0x4e1312ff, 0xb98585ff};
constexpr ColourFamily kStripReds{0x5c1111ff, 0xb49e9eff};
constexpr ColourFamily kStripGreys{0x9a9a9aff, 0xdcdcdcff};

constexpr uint32 kNutBodies[] = {0xe0e0e1ff, 0xe8e8e8ff, 0xedededff, 0xf2f2f2ff};
constexpr uint32 kOuterRings[] = {0x181c1eff, 0x191c1fff, 0x191d1fff, 0x191d1fff};
constexpr uint32 kBlackRings[] = {0x151718ff, 0x151718ff, 0x161818ff, 0x161819ff};
constexpr uint32 kWhiteRing = 0xf0f0f0ff;
constexpr uint32 kBores[] = {0x171b1cff, 0x171b1cff, 0x171818ff, 0x171818ff};

// The nut's six edges, from its top corner clockwise: upper right, right, lower right, lower
// left, left, upper left.
enum Edge { kUpperRight, kRight, kLowerRight, kLowerLeft, kLeft, kUpperLeft };

CPoint corner(const CPoint& c, double r, int k)
{
    const double angle = (-90.0 + 60.0 * k) * M_PI / 180.0;
    return {c.x + r * std::cos(angle), c.y + r * std::sin(angle)};
}

// The band of one edge of the nut between the hexagons of corner radius outer and inner: a facet.
KMPathBuilder facet(const CPoint& c, double outer, double inner, int edge)
{
    const int next = (edge + 1) % 6;
    return KMPathBuilder().polygon(
        {corner(c, outer, edge), corner(c, outer, next), corner(c, inner, next), corner(c, inner, edge)});
}

// count nested facets along one edge, from the nut's rim inwards, as far as the outer ring.
void facets(KMArtwork& art, size_t count, const CPoint& c, int edge, const ColourFamily& family, double from,
            double to)
{
    const double depth = (kNut - 139) / static_cast<double>(count);
    for (size_t i = 0; i < count; ++i) {
        const double t = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0;
        const double outer = kNut - depth * static_cast<double>(i);
        art.add(family.at(from + (to - from) * t), facet(c, outer, outer - depth * 1.5, edge));
    }
}

// count facets along the nuts' side edges, jack after jack: the light on their flanks.
void flankFacets(KMArtwork& art, size_t count, const ColourFamily& family, double from, double to)
{
    for (size_t i = 0; i < count; ++i) {
        const CPoint& c = kJacks[i % kJacks.size()];
        const int edge = (i / kJacks.size()) % 2 == 0 ? kLeft : kRight;
        const double t = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0;
        const double outer = kNut - 1.5 * static_cast<double>(i / 8 % 6);
        art.add(family.at(from + (to - from) * t), facet(c, outer, outer - 2.5, edge));
    }
}

// The nuts' reflections on the glossy face: a narrow column beside each side flat of a nut.
std::array<CRect, 8> gaps(double top, double bottom)
{
    const double flat = kNut * std::cos(M_PI / 6) + 3;
    constexpr double kWidth = 5;
    std::array<CRect, 8> out;
    for (size_t j = 0; j < kJacks.size(); ++j) {
        out[2 * j] = {kJacks[j].x - flat - kWidth, top, kJacks[j].x - flat, bottom};
        out[2 * j + 1] = {kJacks[j].x + flat, top, kJacks[j].x + flat + kWidth, bottom};
    }
    return out;
}

// count stripes of face shading shared among the reflections beside the nuts.
void gapShading(KMArtwork& art, size_t count, double top, double bottom, const ColourFamily& family,
                double from, double to)
{
    const auto columns = gaps(top, bottom);
    for (size_t g = 0; g < columns.size(); ++g) {
        const size_t share = count / columns.size() + (g < count % columns.size() ? 1 : 0);
        stripes(art, share, columns[g], family, from, to);
    }
}

KMPathBuilder oval(const CPoint& c, double rx, double ry)
{
    return KMPathBuilder().ellipse(c, rx, ry);
}

CPoint below(const CPoint& p, double dy)
{
    return {p.x, p.y + dy};
}

// The rim along the top and round the ends, the recessed face panel and its shading.
void addRimAndPanel(KMArtwork& art)
{
    art.add(0xddd3d3ff, KMPathBuilder().roundRect({260, 30.8, 1567, 36.4}, 2.8))
        .add(0xd1bdbdff, KMPathBuilder().roundRect({200, 33.6, 1627, 38}, 2));
    insets(art, 14, kCase, kCaseCorner, 2.2, kRimReds, 0.1, 0.62);
    art.add(kRimReds.at(0.3), KMPathBuilder().roundRect(kPanel, kPanelCorner));
    insets(art, 35, kPanel, kPanelCorner, 1.1, kRimReds, 0.32, 0.5);
    art.add(0xa79493ff, KMPathBuilder().roundRect(
                            {kPanel.left + 60, kPanel.bottom - 3, kPanel.right - 60, kPanel.bottom}, 1.5));
    padTo(art, 59, [](KMArtwork& a, size_t count) {
        stripes(a, count, {250, 42, 1577, 62}, kRimReds, 0.78, 0.6);
    });
}

// The upper parts of the nuts: their shadows and dark edges, the bodies, the lit upper facets.
void addNutsUpper(KMArtwork& art)
{
    for (const CPoint& c : kJacks) {
        art.add(kUpperReds.at(0), hexagon(below(c, 8), kNut + 6));
    }
    for (const CPoint& c : kJacks) {
        art.add(kUpperGreys.at(0), hexagon(c, kNut + 2));
    }
    padTo(art, 122, [](KMArtwork& a, size_t count) {
        stripes(a, count, {kPanel.left + 40, kPanel.top + 6, kPanel.right - 40, kJacks[0].y - kNut - 4},
                kUpperReds, 0.12, 0.02);
    });
    for (size_t j = 0; j < kJacks.size(); ++j) {
        art.add(kNutBodies[j], hexagon(kJacks[j], kNut));
    }
    for (const CPoint& c : kJacks) {
        facets(art, 3, c, kUpperLeft, kUpperWhites, 0.7, 1);
        facets(art, 3, c, kUpperRight, kUpperWhites, 0.9, 0.5);
        facets(art, 2, c, kLeft, kUpperGreys, 0.95, 0.85);
        facets(art, 2, c, kRight, kUpperGreys, 0.75, 0.65);
    }
    // The panel's thin outline along its top.
    padTo(art, 174, [](KMArtwork& a, size_t count) {
        stripes(a, count,
                {kPanel.left + kPanelCorner, kPanel.top, kPanel.right - kPanelCorner, kPanel.top + 3},
                kUpperReds, 0, 0.2);
    });
}

// Ring after ring, outermost first, each with the light and shade it carries; the face panel
// around the nuts in between.
void addRings(KMArtwork& art)
{
    padTo(art, 180, [](KMArtwork& a, size_t count) { flankFacets(a, count, kRingGreys, 0.5, 0.7); });
    art.add(kOuterRings[1], oval(kJacks[1], kOuterRx, kOuterRy));
    padTo(art, 202, [](KMArtwork& a, size_t count) {
        gapShading(a, count, kJacks[0].y - 70, kJacks[0].y + 70, kRingReds, 0.25, 0.15);
    });
    for (size_t j : {0, 2, 3}) {
        art.add(kOuterRings[j], oval(kJacks[j], kOuterRx, kOuterRy));
    }
    for (const CPoint& c : kJacks) {
        art.add(kRingGreys.at(0.3), crescent(c, kOuterRx - 1, {0, 6}))
            .add(kRingDarks.at(1), crescent(c, kOuterRx - 1, {0, -4}));
    }
    padTo(art, 228, [](KMArtwork& a, size_t count) {
        gapShading(a, count, kJacks[0].y + 70, kPanel.bottom - 14, kRingReds, 0.15, 0.05);
    });
    for (size_t j = 0; j < kJacks.size(); ++j) {
        art.add(kBlackRings[j], disc(kJacks[j], kBlackRing));
    }
    for (const CPoint& c : kJacks) {
        art.add(kRingGreys.at(0), crescent(c, kBlackRing - 1, {0, 3}));
    }
    padTo(art, 246, [](KMArtwork& a, size_t count) { flankFacets(a, count, kRingGreys, 0.7, 0.9); });
    // The white rings, each followed by the shade on its lower side.
    const size_t whites[] = {246, 250, 253, 257};
    for (size_t j = 0; j < kJacks.size(); ++j) {
        padTo(art, whites[j],
              [](KMArtwork& a, size_t count) { flankFacets(a, count, kRingGreys, 0.6, 0.8); });
        const CPoint& c = kJacks[j];
        art.add(kWhiteRing, oval(c, kWhiteRx, kWhiteRy))
            .add(kRingGreys.at(1), crescent(c, kWhiteRx - 0.5, {0, -5}))
            .add(kRingGreys.at(0.8), crescent(c, kWhiteRx - 0.5, {0, -2.5}));
    }
    padTo(art, 292, [](KMArtwork& a, size_t count) {
        gapShading(a, count, kJacks[0].y - 70, kJacks[0].y + 70, kRingReds, 0.35, 0.2);
    });
    art.add(kBores[0], disc(kJacks[0], kBore)).add(kBores[1], disc(kJacks[1], kBore));
    art.add(kRingDarks.at(0.8), crescent(kJacks[0], kBore, {0, 4}))
        .add(kRingDarks.at(0.8), crescent(kJacks[1], kBore, {0, 4}));
    art.add(kBores[2], disc(kJacks[2], kBore));
    art.add(kRingDarks.at(0.8), crescent(kJacks[2], kBore, {0, 4}))
        .add(kRingDarks.at(0.8), crescent(kJacks[3], kBore, {0, 4}))
        .add(kBores[3], disc(kJacks[3], kBore));
}

// Inside the bores: the grey contact plate in the lower half, shaded, and the dark tip hole.
void addBoreInsides(KMArtwork& art)
{
    for (const CPoint& c : kJacks) {
        for (int i = 0; i < 9; ++i) {
            art.add(kBoreGreys.at(0.35 + 0.07 * i),
                    lowerSegment(below(c, -0.4 * i), kBore - 6 - i, 0.44 - 0.02 * i));
        }
        art.add(kBoreDarks.at(0), disc(below(c, -12), 16))
            .add(kBoreDarks.at(1), crescent(below(c, -12), 16, {0, 3}));
    }
    art.add(0xf4f4f4ff, KMPathBuilder().ellipse(below(kJacks[0], 40), 16, 2))
        .add(kLowerReds.at(0.3), KMPathBuilder().rect({kPanel.left + 40, kPanel.bottom - 12, kPanel.left + 60,
                                                       kPanel.bottom - 10}))
        .add(kLowerReds.at(0.3), KMPathBuilder().rect({kPanel.right - 60, kPanel.bottom - 12,
                                                       kPanel.right - 40, kPanel.bottom - 10}));
    padTo(art, 420, [](KMArtwork& a, size_t count) { flankFacets(a, count, kBoreGreys, 0.55, 0.75); });
}

// The lower halves of the nuts in shade, the lower face and the panel's lower outline.
void addNutsLower(KMArtwork& art)
{
    for (const CPoint& c : kJacks) {
        facets(art, 12, c, kLowerRight, kLowerGreys, 0.45, 0.75);
        facets(art, 12, c, kLowerLeft, kLowerGreys, 0.55, 0.85);
        facets(art, 5, c, kRight, kLowerGreys, 0.6, 0.8);
        facets(art, 5, c, kLeft, kLowerGreys, 0.8, 1);
    }
    for (const CPoint& c : kJacks) {
        art.add(kLowerWhites.at(0.5), KMPathBuilder().ellipse(corner(c, kNut - 4, 3), 4, 2));
    }
    for (double x : {kPanel.left + 200, (kPanel.left + kPanel.right) / 2, kPanel.right - 200}) {
        art.add(kLowerWhites.at(0.2),
                KMPathBuilder().rect({x - 30, kPanel.bottom - 1.5, x + 30, kPanel.bottom}));
    }
    art.add(kLowerDarks.at(0), KMPathBuilder().rect({kPanel.left + kPanelCorner, kPanel.bottom - 1,
                                                     kPanel.right - kPanelCorner, kPanel.bottom}))
        .add(kLowerDarks.at(1), KMPathBuilder().rect({kPanel.left + kPanelCorner, kPanel.top,
                                                      kPanel.right - kPanelCorner, kPanel.top + 1}));
    padTo(art, 620, [](KMArtwork& a, size_t count) {
        gapShading(a, count, kJacks[0].y + 80, kPanel.bottom - 4, kLowerReds, 0.55, 0.35);
    });
}

// The lower edge of the case and the shadow under it: under the corners, strips along the
// bottom edge and one group under each jack.
void addEdgeAndShadow(KMArtwork& art)
{
    stripes(art, 14,
            {kCase.left + kCaseCorner, kPanel.bottom + 20, kCase.right - kCaseCorner, kCase.bottom - 2},
            kEdgeReds, 0.9, 0.1);
    const double base = kCase.bottom;
    const double left = kCase.left;
    const double right = kCase.right;
    const auto under = [&](double x0, double x1, double top, double bottom) {
        return KMPathBuilder().ellipse({(x0 + x1) / 2, (top + bottom) / 2}, (x1 - x0) / 2,
                                       (bottom - top) / 2);
    };
    art.add(0x00000016, under(6.0, left + 160, base - 40, base + 8))
        .add(0x00000035, under(left - 8, left + 110, base - 22, base + 6))
        .add(0x00000016, under(right - 160, 1823.2, base - 40, base + 8))
        .add(0x0000004d, under(left, left + 80, base - 10, base + 5))
        .add(0x00000028, under(right - 110, right + 8, base - 22, base + 6))
        .add(0x00000043, under(right - 80, right, base - 10, base + 5))
        .add(0x0000005d, under(left + 20, left + 90, base - 4, base + 3))
        .add(kStripReds.at(0.3), KMPathBuilder().rect({left + 110, base - 3, right - 110, base - 1.5}))
        .add(0x00000066, under(right - 90, right - 20, base - 4, base + 3));
    for (int i = 0; i < 7; ++i) {
        const double inset = 120 + 10 * i;
        const ColourFamily& family = i % 3 == 2 ? kStripGreys : kStripReds;
        art.add(family.at(0.1 * i), KMPathBuilder().rect({left + inset, base - 1.5 + 0.2 * i, right - inset,
                                                          base - 1.3 + 0.2 * i}));
    }
    art.add(0x462b2b7e, KMPathBuilder().rect({left + 100, base - 5, right - 100, base - 3}))
        .add(0x692e2e8d, KMPathBuilder().rect({left + 104, base - 6.5, right - 104, base - 5}));
    for (int i = 0; i < 7; ++i) {
        const double inset = 130 + 12 * i;
        const ColourFamily& family = i % 4 == 3 ? kStripGreys : kStripReds;
        art.add(family.at(0.9 - 0.1 * i), KMPathBuilder().rect({left + inset, base - 8.5 + 0.2 * i,
                                                                right - inset, base - 7.5 + 0.2 * i}));
    }
    art.add(0x9f4e4e71, KMPathBuilder().rect({left + 100, base - 10, right - 100, base - 8.5}));
    // Under each jack, a group of shadows that the nut's weight seems to press into the floor.
    constexpr uint32 kGroups[4][4] = {{0x0000005c, 0, 0x00000022, 0x00000057},
                                      {0x00000043, 0x00000019, 0x00000028, 0x0000004d},
                                      {0x0000002a, 0x0000002f, 0x00000050, 0x00000034},
                                      {0x00000021, 0x0000001f, 0x0000003d, 0x00000028}};
    for (size_t j = 0; j < kJacks.size(); ++j) {
        const double x = kJacks[j].x;
        for (size_t k = 0; k < 4; ++k) {
            if (kGroups[j][k] == 0) {
                art.add(kStripReds.at(0.5), KMPathBuilder().rect({left + 140, base - 1, right - 140, base}));
                continue;
            }
            const double half = 260 - 50 * static_cast<double>(k);
            const double depth = 13.2 - 3.0 * static_cast<double>(k);
            art.add(kGroups[j][k], under(x - half, x + half, base - 2, base + depth));
        }
    }
    art.add(0x00000032, under(left + 200, right - 200, base - 2, 517.1));
}

}  // namespace

KMArtwork qxqJackSideArtwork()
{
    KMArtwork art;
    art.add(0xce1c1cff, KMPathBuilder().roundRect(kCase, kCaseCorner));
    addRimAndPanel(art);
    addNutsUpper(art);
    addRings(art);
    addBoreInsides(art);
    addNutsLower(art);
    addEdgeAndShadow(art);
    return art;
}
