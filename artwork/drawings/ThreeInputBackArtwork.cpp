// The three-input model from the back, seen straight on and lit from above: the yellow case with
// its face panel, a 5-pin MIDI socket in a recessed round surround near each end, the micro-USB
// socket between them in a recess with curved ends, a raised triangle in both lower corners of the
// face, and a shadow under the case's lower corners.

#include "artwork/drawings/DeviceArtwork.h"
#include "artwork/drawings/DeviceShading.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr CRect kBox{137.6, 107.4, 814.2, 349.4};
constexpr CRect kCase{150, kBox.top, 802, 332};
constexpr CRect kFace{184, 124, 768, 314};

constexpr CPoint kLeftMidi{311.4, 220.9};
constexpr CPoint kRightMidi{644.7, 220.8};
constexpr double kMidiFace = 120.9 / 2;
constexpr double kSurround = 88;     // outer radius of the recessed surround
constexpr double kSurroundLip = 80;  // where its wall begins

constexpr CPoint kUsb{478.8, 256.7};
constexpr double kUsbHalfWidth = 70.4 / 2;
constexpr double kUsbHalfHeight = 26.7 / 2;

constexpr ColourRun kUsbGreys{0x000000ff, 0xe3e1deff};
constexpr ColourRun kSurroundYellows{0x2f2607ff, 0xf3ce37ff};

// Lit from above: 1 where a recess wall faces up (at the bottom), 0 where it faces down.
double wallLight(double deg)
{
    return 0.5 + 0.5 * std::sin(deg * M_PI / 180.0);
}

void addShadow(KMArtwork& art, double centreX, uint32 speck)
{
    constexpr int kSteps = 9;
    for (int i = 0; i < kSteps; ++i) {
        const bool core = i == kSteps - 1;
        const auto alpha = static_cast<uint32>(61 + (208 - 61) * i / (kSteps - 1));
        const uint32 colour = (core ? 0x00000000u : 0x02020000u) | alpha;
        art.add(colour, KMPathBuilder().ellipse({centreX, 338}, 62 - i * 5.5, 11.4 - i * 1.1));
    }
    art.add(speck, KMPathBuilder().circle({centreX + (centreX < kUsb.x ? -30 : 30), 334.5}, 0.4));
}

void addCase(KMArtwork& art)
{
    const auto rounded = [](const CRect& r, double radius) { return KMPathBuilder().roundRect(r, radius); };
    art.add(0x0c0c0c44, rounded({160, 330, 792, 342}, 5))
        .add(0x0e0e0eff, rounded({176, 330, 216, 339}, 3))
        .add(0x1c1300ff, KMPathBuilder().rect({164, 328, 788, 335}))
        .add(0x1a1200ff, KMPathBuilder().rect({170, 333, 782, 336.5}))
        .add(0x4f420aff, rounded({kCase.left, 290, kCase.right, 336}, 18))
        .add(0x0a0a0a3d, rounded({156, 335, 796, 344}, 4))
        .add(0x0d0d0dff, rounded({736, 330, 776, 339}, 3))
        .add(0x09090939, rounded({170, 336, 782, 346}, 5))
        .add(0x0b0b0bff, KMPathBuilder().rect({190, 335.5, 762, 337}))
        .add(0xaf9316ff, rounded(kCase, 18))
        .add(0xd6b422ff, rounded({154, 110, 798, 326}, 15))
        .add(0xddbb2fff, rounded({160, 114, 792, 320}, 12))
        .add(0xe7cf6cff, rounded({172, 111, 780, 116}, 2.5))
        .add(0xddbc32ff, rounded(kFace, 10));
    KMPathBuilder line;
    line.roundRect({kFace.left - 1, kFace.top - 1, kFace.right + 1, kFace.bottom + 1}, 11)
        .roundRect({kFace.left + 0.6, kFace.top + 0.6, kFace.right - 0.6, kFace.bottom - 0.6}, 9.4, false);
    art.add(0x00000068, line);
}

// The micro-USB opening grown by grow on every side: straight sides that slant in near the bottom.
void usbOutline(KMPathBuilder& path, double grow, bool clockwise)
{
    const double l = kUsb.x - kUsbHalfWidth - grow;
    const double r = kUsb.x + kUsbHalfWidth + grow;
    const double t = kUsb.y - kUsbHalfHeight - grow;
    const double b = kUsb.y + kUsbHalfHeight + grow;
    const double knee = kUsb.y + kUsbHalfHeight * 0.1;
    const double chamfer = 7 + grow * 0.4;
    path.polygon({{l, t}, {r, t}, {r, knee}, {r - chamfer, b}, {l + chamfer, b}, {l, knee}}, clockwise);
}

// The recess round the socket, a rounded slot with half-round ends, shrunk by dx and dy.
void recessOutline(KMPathBuilder& path, double dx, double dy, bool clockwise)
{
    const CRect r(kUsb.x - 70 + dx, kUsb.y - 30 + dy, kUsb.x + 70 - dx, kUsb.y + 30 - dy);
    path.roundRect(r, r.getHeight() / 2, clockwise);
}

void addUsb(KMArtwork& art)
{
    KMPathBuilder opening;
    usbOutline(opening, 0, true);
    art.add(0x000000ff, opening);
    const auto aroundShell = [](KMPathBuilder path) {
        usbOutline(path, 6, false);
        return path;
    };
    // The recess: darker towards the socket, its lower wall catching the light.
    constexpr int kRecessSteps = 24;
    for (int i = 0; i < kRecessSteps; ++i) {
        KMPathBuilder band;
        recessOutline(band, i * 0.9, i * 0.38, true);
        art.add(kUsbGreys.at(0.55 - 0.4 * i / (kRecessSteps - 1)), aroundShell(band));
    }
    for (int i = 0; i < 6; ++i) {
        const double half = 40 - i * 6;
        art.add(kUsbGreys.at(0.6 + i * 0.05), KMPathBuilder().rect({kUsb.x - half, kUsb.y + 26.5 - i * 0.5,
                                                                    kUsb.x + half, kUsb.y + 28 - i * 0.5}));
    }
    // The metal shell: brushed bands, bright halfway out, dark at the lips of the opening.
    constexpr int kShellSteps = 36;
    for (int i = 0; i < kShellSteps; ++i) {
        const double grow = 6 - 5.6 * i / (kShellSteps - 1);
        const double t = 1 - std::abs(i - kShellSteps * 0.4) / (kShellSteps * 0.6);
        KMPathBuilder band;
        usbOutline(band, grow, true);
        usbOutline(band, 0, false);
        art.add(kUsbGreys.at(0.35 + 0.65 * t), band);
    }
    const double top = kUsb.y - kUsbHalfHeight;
    const double bottom = kUsb.y + kUsbHalfHeight;
    for (int i = 0; i < 4; ++i) {
        const double half = kUsbHalfWidth - 4 - i * 6;
        art.add(kUsbGreys.at(0.92 - i * 0.03),
                KMPathBuilder().rect({kUsb.x - half, top - 5 + i * 1.1, kUsb.x + half, top - 4.2 + i * 1.1}));
        art.add(kUsbGreys.at(0.3 - i * 0.04),
                KMPathBuilder().rect(
                    {kUsb.x - half + 6, bottom + 1 + i * 1.1, kUsb.x + half - 6, bottom + 1.8 + i * 1.1}));
    }
    for (double side : {-1.0, 1.0}) {
        const double x = kUsb.x + side * (kUsbHalfWidth + 3);
        art.add(kUsbGreys.at(0.15), KMPathBuilder().rect({x - 1.2, kUsb.y - 6, x + 1.2, kUsb.y + 2}));
    }
    // The tongue across the upper half of the opening, with its five contacts.
    const CRect tongue(kUsb.x - kUsbHalfWidth + 9, top + 6, kUsb.x + kUsbHalfWidth - 9, top + 12.5);
    art.add(kUsbGreys.at(0.12), KMPathBuilder().roundRect(CRect(tongue).offset(0, 1.5), 1.5))
        .add(kUsbGreys.at(0.7), KMPathBuilder().roundRect(CRect(tongue).offset(0, -1.5), 1.5));
    for (int pin = 0; pin < 5; ++pin) {
        const double x = tongue.left + tongue.getWidth() * (pin + 0.5) / 5;
        art.add(kUsbGreys.at(0.85 + pin * 0.03),
                KMPathBuilder().rect({x - 3, tongue.bottom - 2.5, x + 3, tongue.bottom - 1}));
    }
    art.add(kUsbGreys.at(1),
            KMPathBuilder().rect({tongue.left + 2, tongue.top + 0.5, tongue.right - 2, tongue.top + 1.2}));
}

// The recessed round surround of a MIDI socket: a lip, then rings of wall in sectors, each lit by
// which way it faces and darker the deeper it lies.
void addSurroundWall(KMArtwork& art, const CPoint& centre, int rings, int sectors)
{
    const double step = (kSurroundLip - kMidiFace) / rings;
    for (int k = 0; k < rings; ++k) {
        const double outer = kSurroundLip - step * k;
        const double depth = 1 - 0.7 * k / (rings - 1);
        for (int j = 0; j < sectors; ++j) {
            const double from = -90 + 360.0 * j / sectors;
            const double to = from + 360.0 / sectors;
            const double overlap = j + 1 < sectors ? 1.5 : 0;  // hides the seam between sectors
            art.add(kSurroundYellows.at(wallLight((from + to) / 2) * depth),
                    ringSector(centre, outer, outer, (outer - step - 0.3) / outer, from, to + overlap));
        }
    }
}

KMPathBuilder surroundLip(const CPoint& centre)
{
    return ellipseRing(centre, kSurround, kSurround, kSurroundLip - 0.5, kSurroundLip - 0.5);
}

KMPathBuilder surroundHighlight(const CPoint& centre)
{
    return ringSector(centre, kSurround + 1, kSurround + 1, 0.95, 215, 325);
}

void addSurrounds(KMArtwork& art)
{
    art.add(kSurroundYellows.at(0.62), surroundLip(kLeftMidi))
        .add(kSurroundYellows.at(1), surroundHighlight(kLeftMidi));
    addSurroundWall(art, kLeftMidi, 17, 6);
    art.add(kSurroundYellows.at(1), surroundHighlight(kRightMidi))
        .add(kSurroundYellows.at(0.62), surroundLip(kRightMidi));
    addSurroundWall(art, kRightMidi, 11, 10);
}

// A small raised triangle pointing right, its tip at tip: shadow, body, lower facet, lit facet.
void addTriangle(KMArtwork& art, const CPoint& tip)
{
    const CPoint top(tip.x - 14, tip.y - 7);
    const CPoint bottom(tip.x - 14, tip.y + 7);
    const CPoint middle(tip.x - 9, tip.y);
    const CPoint drop(1.2, 1.2);
    art.add(0x69560cff, KMPathBuilder().polygon({top + drop, tip + drop, bottom + drop}))
        .add(0xf9d02aff, KMPathBuilder().polygon({top, tip, bottom}))
        .add(0xcca815ff, KMPathBuilder().polygon({middle, tip, bottom}))
        .add(0xf9d02aff, KMPathBuilder().polygon({top, tip, middle}));
}

// A 5-pin MIDI socket: the black face in its shield, the key notch, the pin holes on an arc, then
// a shallow dish in the face and two glints on the shield.
void addMidiSocket(KMArtwork& art, const CPoint& centre, uint32 lightest, int pinLayers)
{
    const ColourRun greys{0x1c1c1cff, lightest};
    art.add(0x000000ff, KMPathBuilder().circle(centre, kMidiFace))
        .add(greys.at(0.45), ellipseRing(centre, kMidiFace, kMidiFace, kMidiFace - 4, kMidiFace - 4))
        .add(greys.at(0.1),
             KMPathBuilder().roundRect(
                 {centre.x - 6, centre.y + kMidiFace - 14, centre.x + 6, centre.y + kMidiFace - 3}, 1.5));
    for (double angle : {180.0, 225.0, 270.0, 315.0, 0.0}) {
        const double rad = angle * M_PI / 180.0;
        const CPoint hole(centre.x + 30 * std::cos(rad), centre.y + 30 * std::sin(rad));
        for (int i = 0; i < pinLayers; ++i) {
            const double radius = 6.2 - 4.4 * i / (pinLayers - 1);
            const double t = i < pinLayers - 2 ? 0.85 * (1 - static_cast<double>(i) / (pinLayers - 3))
                                               : (i == pinLayers - 2 ? 0.55 : 0.8);
            art.add(greys.at(t), KMPathBuilder().circle({hole.x, hole.y + i * 0.12}, radius));
        }
    }
    for (int i = 0; i < 8; ++i) {
        const double outer = kMidiFace - 4 - i * 1.75;
        art.add(greys.at(0.012 * (7 - i)), ellipseRing(centre, outer, outer, outer - 2.1, outer - 2.1));
    }
    art.add(greys.at(1), ringSector(centre, kMidiFace, kMidiFace, 0.95, 205, 245))
        .add(greys.at(0.7), ringSector(centre, kMidiFace, kMidiFace, 0.96, 60, 100));
}

}  // namespace

KMArtwork threeInputBackArtwork()
{
    KMArtwork art;
    addShadow(art, kBox.left + 62, 0x5a4710ff);
    addShadow(art, kBox.right - 62, 0xc4a224ff);
    addCase(art);
    addUsb(art);
    addSurrounds(art);
    addTriangle(art, {kFace.left + 28, kFace.bottom - 14});
    addTriangle(art, {kFace.right - 14, kFace.bottom - 14});
    addMidiSocket(art, kLeftMidi, 0xa6a6a6ff, 13);
    addMidiSocket(art, kRightMidi, 0xa3a3a2ff, 11);
    return art;
}
