// The wiring overlays: thin red wires over an invisible frame that fixes the overlay's bounds.
// Every wire is a filled outline about half a unit wide, not a stroke.

#include "artwork/drawings/DeviceArtwork.h"
#include "artwork/drawings/PenStrokes.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace {

constexpr double kThreeInputWire = 0.5;
constexpr double kOneInputWire = 0.46;

// A vertical wire from top to bottom whose left edge stands at x.
KMPathBuilder verticalWire(double x, double top, double bottom, double width)
{
    return KMPathBuilder().rect({x, top, x + width, bottom});
}

// A bar's outline: a ring of two sub-paths, width wide, round r.
KMPathBuilder barOutline(const CRect& r, double width)
{
    KMPathBuilder path;
    path.rect(r);
    path.rect({r.left + width, r.top + width, r.right - width, r.bottom - width}, false);
    return path;
}

}  // namespace

KMArtwork threeInputWiringArtwork()
{
    constexpr CRect kFrame{2.2, 194.0, 208.8, 295.0};
    constexpr CRect kUpperBar{33.1, 269.8, 159.5, 280.1};
    constexpr CRect kLowerBar{33.1, 280.0, 159.5, 290.3};
    constexpr double kGapTop = 255.7;
    constexpr double kGapBottom = 263.6;
    constexpr double w = kThreeInputWire;
    // Left edges and tops of the five wires' upper segments.
    constexpr std::array<CPoint, 5> kWires{
        {{41.9, 236.8}, {64.2, 236.8}, {86.4, 236.8}, {126.7, 234.1}, {145.4, 238.4}}};

    KMArtwork art;
    // The top edge in two steps, so that the right edge reads back from the relative text exactly.
    const double stop = 100;
    art.add(0x00808000, KMPathBuilder().polygon({kFrame.getTopLeft(),
                                                 {stop, kFrame.top},
                                                 kFrame.getTopRight(),
                                                 kFrame.getBottomRight(),
                                                 kFrame.getBottomLeft()}))
        .add(0xff0000ff, verticalWire(kWires[0].x, kWires[0].y, kGapTop, w))
        .add(0x00008013, KMPathBuilder().rect(kUpperBar))
        .add(0xff0000ff,
             wire({{167.7 + w / 2, 234.1}, {167.7 + w / 2, 285.2}, {kLowerBar.right, 285.2}}, w, 0))
        .add(0xff0000ff, wire({{148.8 + w / 2, 238.6},
                               {148.8 + w / 2, 250.0},
                               {163.2, 250.0},
                               {163.2, 275.0},
                               {kUpperBar.right, 275.0}},
                              w, 0));
    for (size_t i = 1; i < kWires.size(); ++i) {
        art.add(0xff0000ff, verticalWire(kWires[i].x, kWires[i].y, kGapTop, w));
    }
    for (const CPoint& wire : kWires) {
        art.add(0xff0000ff, verticalWire(wire.x, kGapBottom, kUpperBar.top + 0.1, w));
    }
    art.add(0x00808013, KMPathBuilder().rect(kLowerBar))
        .add(0xe00000ff, barOutline(kUpperBar, w))
        .add(0xe00000ff, barOutline(kLowerBar, w));
    return art;
}

KMArtwork oneInputWiringArtwork()
{
    constexpr CRect kFrame{2.965, 191.973, 206.752, 291.721};
    constexpr double w = kOneInputWire;
    constexpr double kLeftColumn = 84.5;
    constexpr double kRightColumn = 122.8;
    constexpr double kBottom = 277.2;

    KMArtwork art;
    art.add(0x00ff0000, KMPathBuilder().rect(kFrame))
        .add(0xff0000ff, verticalWire(kLeftColumn - w / 2, 234.1, 252.9, w))
        .add(0xff0000ff, verticalWire(kRightColumn - w / 2, 237.3, 252.9, w))
        .add(0xff0000ff, verticalWire(kRightColumn - w / 2, 261.0, 265.2, w))
        .add(0xff0000ff, wire({{127.1, 237.3},
                               {127.1, 250.8},
                               {135.1, 250.8},
                               {135.1, kBottom - w / 2},
                               {kLeftColumn, kBottom - w / 2},
                               {kLeftColumn, 260.6}},
                              w, 0.8))
        .add(0xff0000ff, verticalWire(122.6 - w / 2, 272.6, kBottom - w / 2, w));
    return art;
}
