// The sustain pedal from the side, lit from the upper left: a metal lever whose inner end goes
// into a black housing, rounded at the heel, with a flat base running out under the lever.

#include "artwork/drawings/PedalArtwork.h"
#include "artwork/drawings/PenStrokes.h"

#include <array>
#include <vector>

namespace {

constexpr CRect kHousingBox{43.5, 879.0, 613.7, 1019.9};
constexpr CRect kLeverBox{131.2, 886.8, 592.3, 923.3};

// The housing's rounded heel holds the lever's pivot; the base runs right at plate height.
constexpr double kHeelRight = 300;
constexpr double kPlateTop = 968;
constexpr double kPlateBottom = 1004;
constexpr double kPlateRight = 606;
// The housing's corners are rounded by 40, cut to half the plate's height at its right end; the
// lines along the plate stop where the rounding starts.
constexpr double kCorner = 40;
constexpr double kNose = (kPlateBottom - kPlateTop) / 2;

// The lever: a round bar along the top whose outer end turns down.
constexpr double kBarThickness = 16;
constexpr double kBend = 556;  // where the bar starts to turn down

// The lever's centre line, from its inner end in the housing to its tip.
std::array<CPoint, 4> leverLine()
{
    const double r = kBarThickness / 2;
    const double y = kLeverBox.top + r;
    return {{{kLeverBox.left + r, y},
             {kBend, y},
             {kBend + 16, y + 5},
             {kLeverBox.right - r - 2, kLeverBox.bottom - r}}};
}

}  // namespace

KMArtwork sustainLeverArtwork()
{
    const uint32 bands[] = {0xd1d0ccff, 0xc2c1bdff, 0xb1b0acff, 0xa3a19cff,
                            0x92928dff, 0x83827dff, 0x807e79ff, 0x767570ff};
    // Lit from the upper left: each darker band is thinner and sits further down and right, so the
    // bands ramp from the lit upper face into the shade below. A band moves by less than it thins,
    // which keeps it inside the one before.
    const CPoint drift(0.15, 0.6);
    const double thinning = 1.5;
    std::array<CPoint, 4> line = leverLine();
    KMArtwork art;
    double width = kBarThickness;
    for (uint32 colour : bands) {
        art.add(colour, penLine(line, width));
        for (CPoint& p : line) {
            p = p + drift;
        }
        width -= thinning;
    }
    // The reflection runs along the upper face from the housing round the bend into the tip.
    const std::array<CPoint, 4> along = leverLine();
    std::vector<CPoint> face = offsetLine(along, -kBarThickness / 2 + 2.5);
    face.front().x += 22;
    const CPoint turn = face[2];
    face.back() = {turn.x + (face.back().x - turn.x) * 0.6, turn.y + (face.back().y - turn.y) * 0.6};
    return art.add(0xffffffff, penLine(face, 1.6)).fitPathsTo(kLeverBox);
}

KMArtwork sustainHousingArtwork()
{
    const double left = kHousingBox.left + 8;
    const double top = kHousingBox.top;
    const double heelBottom = kPlateBottom;
    // The heel: a dome over the lever's inner end, falling to the plate on its right.
    const auto silhouette = [&](double grow) {
        return KMPathBuilder().roundedPolygon({{left - grow, heelBottom + grow},
                                               {left - grow, top + 50},
                                               {left + 40, top - grow},
                                               {kHeelRight - 60, top - grow},
                                               {kHeelRight + grow, kPlateTop - grow},
                                               {kPlateRight + grow, kPlateTop - grow},
                                               {kPlateRight + grow, heelBottom + grow}},
                                              kCorner);
    };
    KMArtwork art;
    art.add(0x1a1a19ff, silhouette(1.5))
        .add(0x1e2124ff, silhouette(0.8))
        .add(0x000000ff, silhouette(0))
        .add(0x050505ff, KMPathBuilder()
                             .smoothThrough({{left + 14, heelBottom - 20},
                                             {left + 20, top + 50},
                                             {left + 60, top + 14},
                                             {kHeelRight - 70, top + 12}},
                                            false)
                             .smoothThrough({{kHeelRight - 70, top + 22},
                                             {left + 62, top + 24},
                                             {left + 30, top + 55},
                                             {left + 24, heelBottom - 20}},
                                            false)
                             .close())
        .add(0x080808ff,
             KMPathBuilder().roundRect({left + 60, top + 60, kHeelRight - 30, heelBottom - 14}, 12))
        .add(0x413f39ff, KMPathBuilder().rect({kHeelRight - 10, kPlateTop + 1, 450, kPlateTop + 7}))
        .add(0x484541ff,
             KMPathBuilder().roundRect({450, kPlateTop + 1, kPlateRight - kNose, kPlateTop + 7}, 2))
        .add(0x17191cff, KMPathBuilder().rect({kHeelRight, kPlateTop + 14, kPlateRight - 4, kPlateTop + 16}))
        .add(0x090b0dff, KMPathBuilder().rect(
                             {left + kCorner / 2, heelBottom - 8, kPlateRight - kNose / 2, heelBottom - 6}))
        .add(0x797670ff, KMPathBuilder().circle({kPlateRight - 24, kPlateTop + 24}, 4))
        .add(0x00000027, KMPathBuilder().ellipse({kPlateRight - 40, heelBottom + 6}, 48, 8))
        .add(0x00000027, KMPathBuilder().ellipse({kPlateRight - 10, heelBottom + 6}, 16, 6))
        // The heel's shadow on the floor: most of it under the housing, its soft lower half showing.
        .add(0x0000004c,
             KMPathBuilder().ellipse({(kHousingBox.left + kHeelRight) / 2, heelBottom},
                                     (kHeelRight - kHousingBox.left) / 2, kHousingBox.bottom - heelBottom));
    return art.fitPathsTo(kHousingBox);
}
