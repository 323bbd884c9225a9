// The one-input model from the back, seen from a little above and lit from the upper left: the red
// case with its rounded rim, and the input jack on the picture's vertical centre line, its
// hexagonal nut in white and light greys round a white collar and the dark bore with a contact tab
// above and below. It shows no LED and no lettering.

#include "artwork/drawings/DeviceArtwork.h"
#include "artwork/drawings/DeviceShading.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr CRect kBox{35.7, 26.9, 461.0, 395.1};
constexpr CRect kCase{42, kBox.top, 455, 378};
constexpr double kCaseCorner = 46;
constexpr double kRim = 17;  // the face begins this far inside the outline

// The jack: its bore is the landmark the device views line the input's icon up with.
constexpr CPoint kJack{247.05, 205.15};
constexpr double kBoreX = 47.75;
constexpr double kBoreY = 38.85;
constexpr double kSquash = kBoreY / kBoreX;  // round parts seen from above
constexpr double kNut = 88;                  // corner radius of the hexagonal nut
constexpr double kCollarOuter = 70;
constexpr double kCollarInner = 56;

constexpr ColourRun kCaseReds{0x640f0fff, 0xff4040ff};
constexpr ColourRun kJackGreys{0x131618ff, 0xffffffff};

void caseOutline(KMPathBuilder& path, double inset, bool clockwise)
{
    path.roundRect({kCase.left + inset, kCase.top + inset, kCase.right - inset, kCase.bottom - inset},
                   kCaseCorner - inset * 0.6, clockwise);
}

CPoint nutCorner(int i, double radius)
{
    const double rad = i * M_PI / 3;
    return {kJack.x + radius * std::cos(rad), kJack.y + radius * kSquash * std::sin(rad)};
}

KMPathBuilder nut(double radius, bool clockwise = true)
{
    std::vector<CPoint> corners;
    for (int i = 0; i < 6; ++i) {
        corners.push_back(nutCorner(i, radius));
    }
    return KMPathBuilder().polygon(corners, clockwise);
}

// One face of the nut, between its outline and the collar.
KMPathBuilder nutFacet(int i)
{
    const double a0 = i * 60.0;
    KMPathBuilder path;
    path.moveTo(nutCorner(i, kNut)).lineTo(nutCorner(i + 1, kNut));
    path.arc(kJack, kCollarOuter - 0.5, (kCollarOuter - 0.5) * kSquash, a0 + 60, a0);
    return path.close();
}

KMPathBuilder ring(double outer, double inner)
{
    return ellipseRing(kJack, outer, outer * kSquash, inner, inner * kSquash);
}

KMPathBuilder speck(const CPoint& at)
{
    return KMPathBuilder().circle(at, 0.35);
}

void addCase(KMArtwork& art)
{
    art.add(kCaseReds.at(0.25), outlineAt(caseOutline, 0)).add(0xeb2221ff, outlineAt(caseOutline, kRim));
    // The rim, darkest at the outline and lighter towards the face.
    for (int i = 0; i < 7; ++i) {
        art.add(kCaseReds.at(0.55 * i / 6.0), outlineBand(caseOutline, i * 2.2, kRim));
    }
    for (int i = 0; i < 3; ++i) {
        const double half = 120 - i * 35;
        art.add(kCaseReds.at(0.8 + i * 0.1),
                KMPathBuilder().roundRect(
                    {kJack.x - half, kCase.top + 4 + i, kJack.x + half, kCase.top + 8 + i}, 2));
    }
    for (int i = 0; i < 3; ++i) {
        art.add(kCaseReds.at(i == 2 ? 1.0 : 0.6 + i * 0.1),
                KMPathBuilder().roundRect(
                    {kCase.left + 5 + i, kCase.top + 70, kCase.left + 9 + i, kCase.bottom - 90 - i * 30}, 2));
    }
}

// The nut's upper part and the face round it, with the face's outline, its opening for the nut
// and a dark arc above the nut; the specks are flecks in the finish.
void addNutAndFace(KMArtwork& art)
{
    const CRect face(kCase.left + kRim, kCase.top + kRim, kCase.right - kRim, kCase.bottom - kRim);
    KMPathBuilder faceWithOpening;
    caseOutline(faceWithOpening, kRim, true);
    faceWithOpening.append(nut(kNut + 2, false));
    art.add(0xe9e9e9ff, nut(kNut + 2))
        .add(0x857979ff, speck(nutCorner(4, kNut - 6)))
        .add(0xffffffff, ringSector(kJack, kNut, kNut * kSquash, 0.9, 190, 250))
        .add(0xd0d0d0ff, ringSector(kJack, kNut, kNut * kSquash, 0.9, 290, 350))
        .add(0xd42120ff,
             KMPathBuilder().roundRect({face.left + 8, face.top + 6, face.right - 8, face.top + 12}, 3))
        .add(0x640f0fff, outlineBand(caseOutline, kRim - 1.5, kRim + 1))
        .add(0xc81c1bff,
             KMPathBuilder().roundRect({face.left + 4, face.bottom - 16, face.right - 4, face.bottom - 4}, 6))
        .add(0xf03534ff,
             KMPathBuilder().roundRect({face.left + 30, face.top + 16, face.right - 30, face.top + 22}, 3))
        .add(0xcfcfcfff, ringSector(kJack, kNut, kNut * kSquash, 0.95, 250, 290))
        .add(0xeb2221ff, faceWithOpening)
        .add(0xfafafaff, ringSector(kJack, kNut - 4, (kNut - 4) * kSquash, 0.93, 200, 240))
        .add(0xa68287ff, speck({face.left + 40, face.top + 60}))
        .add(0xbdbdbdff, ringSector(kJack, kNut - 4, (kNut - 4) * kSquash, 0.93, 300, 340))
        .add(0x917a85ff, speck({face.right - 52, face.top + 44}))
        .add(0xa01616ff, ringSector(kJack, kNut + 10, (kNut + 10) * kSquash, 0.9, 20, 100))
        .add(0x7698a1ff, speck({kJack.x + 12, face.bottom - 30}))
        .add(0xf5f5f5ff, ringSector(kJack, kNut - 8, (kNut - 8) * kSquash, 0.96, 215, 235))
        .add(0x7b5d64ff, speck({face.left + 70, face.bottom - 50}))
        .add(0xb5b5b5ff, ringSector(kJack, kNut - 8, (kNut - 8) * kSquash, 0.96, 320, 340))
        .add(0x3c4348ff, ringSector(kJack, kNut + 7, (kNut + 7) * kSquash, 0.96, 205, 335))
        .add(0x7d5f67ff, speck({face.right - 80, face.bottom - 64}))
        .add(0xdededeff, ringSector(kJack, kNut + 2, (kNut + 2) * kSquash, 0.97, 250, 290));
}

void addJack(KMArtwork& art)
{
    art.add(0x1a1e20ff, ring(kCollarOuter + 1, kCollarInner - 1));
    // Six faces of the nut, lit by which way they face, then three bright edges.
    constexpr std::array<double, 6> kFacetLight{0.62, 0.7, 0.78, 0.92, 1.0, 0.84};
    for (int i = 0; i < 6; ++i) {
        art.add(kJackGreys.at(kFacetLight[static_cast<size_t>(i)]), nutFacet(i));
    }
    for (int i : {3, 4, 5}) {
        art.add(kJackGreys.at(1),
                KMPathBuilder().thickLine(nutCorner(i, kNut - 1), nutCorner(i + 1, kNut - 1), 1.6));
    }
    art.add(0x5e5d5bff, ring(kCollarInner, kBoreX - 0.5));
    // The white collar, shaded from its lit upper left round to its lower right.
    for (int i = 0; i < 11; ++i) {
        const double outer = kCollarOuter - i * (kCollarOuter - kCollarInner) / 11;
        const double inner = outer - (kCollarOuter - kCollarInner) / 11 - 0.3;
        art.add(kJackGreys.at(0.98 - 0.25 * std::abs(i - 4) / 6.0),
                ring(outer, std::max(inner, kCollarInner)));
    }
    art.add(0x1a1e20ff, KMPathBuilder().ellipse(kJack, kBoreX, kBoreY));
    // The bore's inner wall, lit on the far side, then the contact tabs above and below.
    for (int i = 0; i < 8; ++i) {
        const double from = 10 + i * 20;
        art.add(kJackGreys.at(0.1 + 0.04 * (i % 4)),
                ringSector(kJack, kBoreX - 2, kBoreY - 2, 0.86, from, from + 20));
    }
    for (double side : {-1.0, 1.0}) {
        const double edge = kJack.y + side * (kBoreY - 3);
        const double tip = kJack.y + side * (kBoreY - 15);
        for (int i = 0; i < 4; ++i) {
            const double half = 11 - i * 2.5;
            art.add(
                kJackGreys.at(0.45 + 0.08 * i),
                KMPathBuilder().roundRect(
                    {kJack.x - half, std::min(edge, tip) + i, kJack.x + half, std::max(edge, tip) - i}, 2));
        }
    }
    for (int i = 0; i < 8; ++i) {
        const double from = 200 + i * 6;
        art.add(kJackGreys.at(1 - 0.02 * i),
                ringSector(kJack, kCollarOuter - 2, (kCollarOuter - 2) * kSquash, 0.96, from, from + 4));
    }
    constexpr std::array<uint32, 10> kFlecks{0x8a6b7aff, 0x7f5a66ff, 0x9a7080ff, 0x6e4a52ff, 0x8c3a3aff,
                                             0x7a3030ff, 0x946070ff, 0x85505aff, 0x7c4448ff, 0x9b6b78ff};
    for (size_t i = 0; i < kFlecks.size(); ++i) {
        const double rad = (30 + 33.0 * static_cast<double>(i)) * M_PI / 180;
        const double radius = kCollarInner + 3 + static_cast<double>(i % 3) * 3.5;
        art.add(kFlecks[i],
                speck({kJack.x + radius * std::cos(rad), kJack.y + radius * kSquash * std::sin(rad)}));
    }
    art.add(kJackGreys.at(0.9), ringSector(kJack, kBoreX + 1, kBoreY + 1, 0.95, 30, 150))
        .add(kJackGreys.at(0.95),
             ringSector(kJack, kCollarInner + 1, (kCollarInner + 1) * kSquash, 0.96, 60, 120));
}

void addFoot(KMArtwork& art)
{
    const auto rounded = [](const CRect& r, double radius) { return KMPathBuilder().roundRect(r, radius); };
    art.add(0x421010ff, rounded({kCase.left + 6, kCase.bottom - 14, kCase.right - 6, kCase.bottom}, 12))
        .add(0x8e1211ff,
             rounded({kCase.left + 40, kCase.bottom - 14, kCase.right - 40, kCase.bottom - 10}, 2))
        .add(0x0000002e, rounded({kBox.left, kCase.bottom - 8, kBox.right, kBox.bottom}, 10))
        .add(0x0000005a, rounded({kCase.left + 2, kCase.bottom - 4, kCase.right - 2, kBox.bottom - 7}, 8))
        .add(0x00000057, rounded({kCase.left + 14, kCase.bottom - 2, kCase.right - 14, kCase.bottom + 5}, 4))
        .add(0x350505ff,
             rounded({kCase.left + 30, kCase.bottom - 1.2, kCase.right - 30, kCase.bottom + 0.6}, 0.6));
}

}  // namespace

KMArtwork oneInputBackArtwork()
{
    KMArtwork art;
    addCase(art);
    addNutAndFace(art);
    addJack(art);
    addFoot(art);
    return art;
}
