// The sustain pedal from the side, lit from the upper left: a metal lever whose inner end goes
// into a black housing, rounded at the heel, with a flat base running out under the lever.

#include "artwork/drawings/PedalArtwork.h"

#include <algorithm>
#include <vector>

namespace {

constexpr CRect kHousingBox{43.5, 879.0, 613.7, 1019.9};
constexpr CRect kLeverBox{131.2, 886.8, 592.3, 923.3};

// The housing's rounded heel holds the lever's pivot; the base runs right at plate height.
constexpr double kHeelRight = 300;
constexpr double kPlateTop = 968;
constexpr double kPlateBottom = 1004;
constexpr double kPlateRight = 606;

// The lever: a bar along the top, bent down at its outer end.
constexpr double kBarThickness = 16;
constexpr double kBend = 560;  // where the bar turns down

KMPathBuilder leverBand(double inset)
{
    const double top = kLeverBox.top + inset;
    const double bottom = kLeverBox.top + kBarThickness - inset;
    const double right = kLeverBox.right - inset;
    const double tip = kLeverBox.bottom - inset;
    KMPathBuilder band;
    // The straight bar, and the bent end as a second outline overlapping it.
    band.roundRect({kLeverBox.left + inset, top, kBend + 4, bottom}, (bottom - top) / 2);
    band.roundedPolygon(
        {{kBend, top}, {right - 10, top}, {right, tip - 8}, {right - 6, tip}, {kBend, bottom}},
        std::max(1.0, 6 - inset));
    return band;
}

}  // namespace

KMArtwork sustainLeverArtwork()
{
    const uint32 bands[] = {0xd1d0ccff, 0xc2c1bdff, 0xb1b0acff, 0xa3a19cff,
                            0x92928dff, 0x83827dff, 0x807e79ff, 0x767570ff};
    KMArtwork art;
    double inset = 0;
    for (uint32 colour : bands) {
        art.add(colour, leverBand(inset));
        inset += 0.8;
    }
    // The reflection runs along the upper face of the bar.
    art.add(0xffffffff, KMPathBuilder().roundRect(
                            {kLeverBox.left + 20, kLeverBox.top + 2.5, kBend - 10, kLeverBox.top + 4.5}, 1));
    return art.fitPathsTo(kLeverBox);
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
                                              40);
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
        .add(0x484541ff, KMPathBuilder().roundRect({450, kPlateTop + 1, kPlateRight - 4, kPlateTop + 7}, 2))
        .add(0x17191cff, KMPathBuilder().rect({kHeelRight, kPlateTop + 14, kPlateRight - 4, kPlateTop + 16}))
        .add(0x090b0dff, KMPathBuilder().rect({left + 10, heelBottom - 8, kPlateRight - 4, heelBottom - 6}))
        .add(0x797670ff, KMPathBuilder().circle({kPlateRight - 24, kPlateTop + 24}, 4))
        .add(0x00000027, KMPathBuilder().ellipse({kPlateRight - 40, heelBottom + 6}, 48, 8))
        .add(0x00000027, KMPathBuilder().ellipse({kPlateRight - 10, heelBottom + 6}, 16, 6))
        .add(0x0000004c, KMPathBuilder().roundRect(
                             {kHousingBox.left, heelBottom - 2, kHeelRight, kHousingBox.bottom}, 8));
    return art.fitPathsTo(kHousingBox);
}
