// The wiring diagrams of the four-input models, in the routing page's layout frame: red wires
// that hang from where the routing view puts each jack and port, and the bars or the bus they feed.

#include "artwork/drawings/FourInputArtwork.h"
#include "artwork/drawings/PenStrokes.h"

namespace {

// Opaque red for every wire.
constexpr uint32 kWire = 0xff0000ff;

// A bar width wide, centred on x, from top to bottom.
KMPathBuilder upright(double x, double top, double bottom, double width)
{
    return KMPathBuilder().rect({x - width / 2, top, x + width / 2, bottom});
}

}  // namespace

KMArtwork qxiob4WiringArtwork()
{
    constexpr double kWidth = 0.465;
    constexpr double kBend = 1.2;
    constexpr double kTop = 47.4;
    constexpr double kDinTop = 44.2;
    // Each upright jack wire breaks off between 63.7 and 71.7; a second piece from 71.7 runs down
    // to the upper bar.
    constexpr double kGapTop = 63.7;
    constexpr double kGapBottom = 71.7;
    // Where the routing view puts the four jacks and the back's DIN input and USB socket.
    constexpr double kInput[] = {40.83, 57.55, 74.45, 91.4};
    constexpr double kDinIn = 125.95;
    constexpr double kUsbIn = 145.35;
    constexpr double kUsbOut = 149.0;
    constexpr double kDinOut = 170.1;
    constexpr CRect kUpperBar{30.9, 77.75, 159.5, 88.06};
    constexpr CRect kLowerBar{30.9, 88.02, 159.5, 98.33};
    // Two rounded rectangles kWidth apart, the inner with its radius reduced by kWidth, for the
    // outline of a bar.
    const auto outline = [&](const CRect& outer) {
        CRect inner = outer;
        inner.inset(kWidth, kWidth);
        return KMPathBuilder().roundRect(outer, 1.3).roundRect(inner, 1.3 - kWidth, false);
    };
    const auto lower = [&](double x) { return upright(x, kGapBottom, kUpperBar.top, kWidth); };

    KMArtwork art;
    // The frame rectangle's alpha is zero, so it paints nothing while spanning the layout frame.
    art.add(0x00808000, KMPathBuilder().rect({2.20157, 2.015, 208.77657, 103.037}))
        .add(kWire, upright(kInput[0], kTop, kGapTop, kWidth))
        .add(0x00008013, KMPathBuilder().roundRect(kUpperBar, 1.05))
        .add(kWire, wire({{kDinOut, kDinTop}, {kDinOut, 93.1}, {159.3, 93.1}}, kWidth, kBend))
        .add(kWire,
             wire({{kUsbOut, 48.1}, {kUsbOut, 61.0}, {163.5, 61.0}, {163.5, 82.7}, {kUpperBar.right, 82.7}},
                  kWidth, kBend))
        .add(kWire, upright(kInput[1], kTop, kGapTop, kWidth))
        .add(kWire, upright(kInput[3], kTop, kGapTop, kWidth))
        .add(kWire, upright(kDinIn, kDinTop, kGapTop, kWidth))
        .add(kWire, upright(kUsbIn, 47.9, kGapTop, kWidth))
        .add(kWire, lower(kInput[0]))
        .add(kWire, lower(kInput[1]))
        .add(kWire, lower(kInput[3]))
        .add(kWire, lower(kDinIn))
        .add(kWire, lower(kUsbIn))
        .add(0x00808013, KMPathBuilder().roundRect(kLowerBar, 1.05))
        .add(0xe00000ff, outline({30.4, 77.5, 159.7, 88.3}))
        .add(0xe00000ff, outline({30.4, 87.8, 159.7, 98.6}))
        .add(kWire, upright(kInput[2], kTop, kGapTop, kWidth))
        .add(kWire, lower(kInput[2]));
    return art;
}

KMArtwork qxqWiringArtwork()
{
    constexpr double kWidth = 0.45;
    constexpr double kTop = 235.0;
    constexpr double kGapTop = 253.3;
    constexpr double kLowerTop = 260.8;
    // The lower uprights end at kBus plus 0.1 or 0.2 so that they meet the bus.
    constexpr double kBus = 277.1;  // the bus's centre line along the bottom
    // Where the routing view puts the four jacks, and the port column beside the USB socket.
    constexpr double kInput[] = {39.5, 56.6, 73.55, 90.5};
    constexpr double kPort = 142.95;
    constexpr double kRiser = 146.85;
    constexpr double kRight = 154.65;

    KMArtwork art;
    art.add(0x00ff0000, KMPathBuilder().rect({5.240, 193.850, 204.315, 291.293}))
        .add(kWire, upright(kInput[0], kTop, kGapTop, kWidth))
        .add(kWire, upright(kInput[1], kTop, kGapTop, kWidth))
        .add(kWire, upright(kInput[2], kTop, kGapTop, kWidth))
        .add(kWire, upright(kPort, 234.8, kGapTop, kWidth))
        .add(kWire, upright(kPort, 261.3, 265.3, kWidth))
        .add(kWire, upright(kInput[3], kTop, kGapTop, kWidth))
        .add(kWire, wire({{kRiser, 234.9},
                          {kRiser, 250.9 + kWidth / 2},
                          {kRight, 250.9 + kWidth / 2},
                          {kRight, kBus},
                          {kInput[0], kBus},
                          {kInput[0], 260.9}},
                         kWidth, 1.5))
        .add(kWire, upright(kInput[1], kLowerTop, kBus + 0.1, kWidth))
        .add(kWire, upright(kInput[2], kLowerTop, kBus + 0.2, kWidth))
        .add(kWire, upright(kInput[3], kLowerTop, kBus + 0.1, kWidth))
        .add(kWire, upright(kPort, 272.2, 277.0, kWidth));
    return art;
}
