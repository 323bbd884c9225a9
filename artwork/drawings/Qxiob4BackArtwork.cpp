// The red case of the four-input model with MIDI ports, from behind: a recessed border line along
// the top and sides; the DIN input at the left end and the DIN output at the right, each a black
// five-pin insert in a grey shell; three small grey LEDs stacked between the DIN input and the
// USB-B socket; the USB-B socket in the middle; the round power socket to its right; the floor
// shadow. Some layers trace a line out and back along an edge: they enclose nothing.

#include "artwork/drawings/FourInputArtwork.h"
#include "artwork/drawings/FourInputParts.h"

#include <cmath>

namespace {

constexpr CRect kCase{270.4, 99.5, 956.3, 321.6};
constexpr double kCaseCorner = 22;
constexpr CPoint kDinIn{403.591, 202.353};
constexpr CPoint kDinOut{824.224, 202.353};
constexpr double kDinRadius = 56.008;
constexpr CRect kUsb{568.1, 204.8, 640.0, 269.1};
constexpr double kUsbCut = 9;  // the cut-off upper corners of the USB-B opening
constexpr CPoint kPower{695.513, 230.793};
constexpr double kPowerRadius = 25.0807;
constexpr CPoint kLeds[] = {{515.5, 156.5}, {515.5, 202.4}, {515.5, 244.0}};
constexpr double kLedRadius = 11.75;
constexpr CRect kBorder{kCase.left + 14, kCase.top + 12, kCase.right - 14, kCase.bottom - 30};
constexpr CRect kFace{kCase.left + 20, kCase.top + 20, kCase.right - 20, kCase.bottom - 14};
// Plain face that no part covers: above the USB-B and power sockets, and between the power socket
// and the DIN output.
constexpr CRect kAboveSockets{540, kFace.top + 6, 760, kUsb.top - 9};
constexpr CRect kBesidePower{728, kDinIn.y - 50, kDinOut.x - kDinRadius - 4, kUsb.bottom};

// The layers that enclose nothing: along the border line, around the DIN rims in two rings, and
// at the USB-B socket's contacts.
constexpr size_t kRimTraces = 20;
constexpr size_t kLowerRimTraces = 28;
constexpr size_t kContactTraces = 21;
constexpr size_t kBorderTraces = 146 - 2 * kRimTraces - 2 * kLowerRimTraces - kContactTraces;

constexpr ColourFamily kUpperPinks{0x796e6eff, 0xd25e5eff};
constexpr ColourFamily kUpperReds{0x440202ff, 0xcf3434ff};
constexpr uint32 kLedGrey = 0x9a9898ff;
constexpr uint32 kLedLight = 0xa4a2a2ff;
constexpr ColourFamily kMiddleDarks{0x010000ff, 0x3e3d3dff};
constexpr ColourFamily kMiddleReds{0x401111ff, 0xce3030ff};
constexpr ColourFamily kMiddlePinks{0x5c4040ff, 0xce6464ff};
constexpr ColourFamily kMiddleGreys{0x434343ff, 0xa3a0a0ff};
constexpr ColourFamily kLowerReds{0x430606ff, 0xdd0909ff};
constexpr ColourFamily kLowerDarks{0x030303ff, 0x3e3e3eff};
constexpr ColourFamily kLowerGreys{0x403f3fff, 0xececebff};
constexpr ColourFamily kBottomReds{0x744a4aff, 0xc91212ff};

// The upper face's shading by height: lit at the top, a little darker towards the sockets' feet.
constexpr double kUpperFaceTop = kFace.top;
constexpr double kUpperFaceBottom = kUsb.bottom + 3;
double upperFaceLight(double y)
{
    return 0.95 - 0.15 * (y - kUpperFaceTop) / (kUpperFaceBottom - kUpperFaceTop);
}

// Stripes over a patch of the upper face in another family of reds, matching it by height.
void facePatch(KMArtwork& art, size_t count, const CRect& patch, const ColourFamily& family)
{
    stripes(art, count, patch, family, upperFaceLight(patch.top), upperFaceLight(patch.bottom));
}

CPoint polar(const CPoint& c, double r, double deg)
{
    return {c.x + r * std::cos(deg * M_PI / 180.0), c.y + r * std::sin(deg * M_PI / 180.0)};
}

// A circle of two half-turn arcs.
KMPathBuilder& arcCircle(KMPathBuilder& path, const CPoint& c, double r)
{
    return path.moveTo({c.x + r, c.y})
        .arcTo(r, r, 0, false, true, {c.x - r, c.y})
        .arcTo(r, r, 0, false, true, {c.x + r, c.y})
        .close();
}

KMPathBuilder usbOutline(const CRect& r, double cut, bool clockwise = true)
{
    return KMPathBuilder().polygon({{r.left + cut, r.top},
                                    {r.right - cut, r.top},
                                    {r.right, r.top + cut},
                                    {r.right, r.bottom},
                                    {r.left, r.bottom},
                                    {r.left, r.top + cut}},
                                   clockwise);
}

// Five pins on the upper half of a DIN insert, straight up and 45 and 90 degrees either side.
std::vector<CPoint> dinPins(const CPoint& c)
{
    std::vector<CPoint> pins;
    for (double deg : {180.0, 225.0, 270.0, 315.0, 360.0}) {
        pins.push_back(polar(c, 30, deg));
    }
    return pins;
}

// count traces spread along the border line: its tool marks, which paint nothing.
void borderTraces(KMArtwork& art, size_t count, const ColourFamily& family)
{
    const double length = kBorder.getWidth() - 40;
    for (size_t i = 0; i < count; ++i) {
        const double x =
            kBorder.left + 20 + length * (static_cast<double>(i) + 0.5) / static_cast<double>(count);
        art.add(family.at(0.3), trace({x, kBorder.top + 1}, {x + 6, kBorder.top + 1}));
    }
}

// count traces around a socket's rim, a little way in from its edge.
void rimTraces(KMArtwork& art, size_t count, const CPoint& c, double r, const ColourFamily& family)
{
    for (size_t i = 0; i < count; ++i) {
        const double deg = 360.0 * static_cast<double>(i) / static_cast<double>(count);
        art.add(family.at(0.5), trace(polar(c, r, deg), polar(c, r, deg + 4)));
    }
}

// The upper case: rounded edge, gloss along the top, the border line, the upper face and the
// first LED.
void addUpper(KMArtwork& art)
{
    insets(art, 8, kCase, kCaseCorner, 1.5, kUpperReds, 0.2, 0.85);
    borderTraces(art, kBorderTraces, kUpperReds);
    stripes(art, 8, {kCase.left + 24, kCase.top + 2, kCase.right - 24, kCase.top + 11}, kUpperPinks, 1, 0.3);
    CRect inner = kBorder;
    inner.inset(2, 2);
    art.add(kUpperReds.at(0), KMPathBuilder().roundRect(kBorder, 14).roundRect(inner, 12, false));
    CRect light = inner;
    light.inset(0.5, 1.5);
    art.add(kUpperPinks.at(0.6), KMPathBuilder().roundRect(inner, 12).roundRect(light, 11.5, false));
    padTo(art, 88, [](KMArtwork& a, size_t count) {
        facePatch(a, count, {kFace.left, kUpperFaceTop, kFace.right, kUpperFaceBottom}, kUpperReds);
    });
    art.add(kUpperReds.at(0.05), disc(kLeds[0], kLedRadius + 3))
        .add(kUpperReds.at(0.4), crescent(kLeds[0], kLedRadius + 3, {0, 2}))
        .add(kUpperPinks.at(0), disc(kLeds[0], kLedRadius + 0.8))
        .add(kLedGrey, disc(kLeds[0], kLedRadius));
    art.add(kLedLight, crescent(kLeds[0], kLedRadius - 2, {1, 2}));
    // Light along the border line's lower edge.
    padTo(art, 100, [](KMArtwork& a, size_t count) {
        stripes(a, count, {kBorder.left + 24, kBorder.top + 2.5, kBorder.right - 24, kBorder.top + 5},
                kUpperPinks, 0.7, 0.2);
    });
}

// A DIN socket over its face: the grey shell, the black insert and its key, the five pin holes.
void addDinUpper(KMArtwork& art, const CPoint& c)
{
    art.add(kMiddleGreys.at(0.7), KMPathBuilder().ring(c, kDinRadius - 1, kDinRadius - 8))
        .add(kMiddleGreys.at(1), crescent(c, kDinRadius - 1, {0, 4}))
        .add(kMiddleDarks.at(0.1), disc(c, kDinRadius - 9))
        .add(kMiddleDarks.at(0.6), crescent(c, kDinRadius - 9, {0, 3}))
        .add(kMiddleDarks.at(0.3),
             KMPathBuilder().rect({c.x - 5, c.y + kDinRadius - 18, c.x + 5, c.y + kDinRadius - 8}));
    for (const CPoint& pin : dinPins(c)) {
        art.add(kMiddleGreys.at(0.2), disc(pin, 5.5)).add(kMiddleDarks.at(0), disc(pin, 3.6));
    }
}

// The LED in its dark collar.
void addLed(KMArtwork& art, const CPoint& c, uint32 grey, const ColourFamily& darks, const ColourFamily& reds)
{
    art.add(reds.at(0.05), disc(c, kLedRadius + 3))
        .add(darks.at(0.8), disc(c, kLedRadius + 0.8))
        .add(grey, disc(c, kLedRadius));
}

void addMiddle(KMArtwork& art)
{
    art.add(0x020101ff, disc(kDinIn, kDinRadius)).add(0x020101ff, disc(kDinOut, kDinRadius));
    addDinUpper(art, kDinIn);
    addDinUpper(art, kDinOut);
    rimTraces(art, kRimTraces, kDinIn, kDinRadius - 4, kMiddleGreys);
    rimTraces(art, kRimTraces, kDinOut, kDinRadius - 4, kMiddleGreys);
    padTo(art, 194, [](KMArtwork& a, size_t count) { facePatch(a, count, kBesidePower, kMiddleReds); });
    art.add(kMiddleReds.at(0.05), disc(kLeds[1], kLedRadius + 3))
        .add(kMiddlePinks.at(0), disc(kLeds[1], kLedRadius + 0.8));
    art.add(0x989696ff, disc(kLeds[1], kLedRadius))
        .add(kMiddleGreys.at(1), crescent(kLeds[1], kLedRadius - 2, {1, 2}));
    // Around the USB-B and power sockets: the recess and its lit lower lip.
    CRect recess = kUsb;
    recess.extend(5, 5);
    art.add(kMiddleReds.at(0), KMPathBuilder().roundRect(recess, 5))
        .add(kMiddlePinks.at(0.8),
             KMPathBuilder().rect({recess.left + 4, recess.bottom - 3, recess.right - 4, recess.bottom}))
        .add(kMiddleReds.at(0), disc(kPower, kPowerRadius + 4))
        .add(kMiddlePinks.at(0.7), crescent(kPower, kPowerRadius + 4, {0, -3}));
    padTo(art, 270, [](KMArtwork& a, size_t count) { facePatch(a, count, kAboveSockets, kMiddleReds); });
    art.add(0x010101ff, usbOutline(kUsb, kUsbCut)).add(0x010000ff, disc(kPower, kPowerRadius));
    CRect shell = kUsb;
    shell.inset(4, 4);
    CRect tongue{kUsb.left + 20, kUsb.top + 20, kUsb.right - 20, kUsb.bottom - 20};
    art.add(kMiddleGreys.at(0.9), usbOutline(kUsb, kUsbCut).append(usbOutline(shell, kUsbCut - 2, false)))
        .add(kMiddleDarks.at(0.2), usbOutline(shell, kUsbCut - 2))
        .add(kMiddleGreys.at(0.3), KMPathBuilder().roundRect(tongue, 2))
        .add(kMiddleGreys.at(0.8),
             KMPathBuilder().rect({tongue.left, tongue.top, tongue.right, tongue.top + 3}))
        .add(kMiddleGreys.at(0.5), KMPathBuilder().ring(kPower, kPowerRadius - 3, kPowerRadius - 8))
        .add(kMiddleDarks.at(0.9), disc(kPower, 5))
        .add(kMiddleGreys.at(1), disc({kPower.x - 1, kPower.y - 1}, 2.5));
    padTo(art, 300, [](KMArtwork& a, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            const double x =
                kUsb.left + 14 + (kUsb.getWidth() - 28) * static_cast<double>(i) / static_cast<double>(count);
            a.add(kMiddleGreys.at(0.6), trace({x, kUsb.bottom - 14}, {x, kUsb.bottom - 8}));
        }
    });
}

// The lower half of a DIN socket: its shell's shaded lower rim and the lit sides of its pins.
void addDinLower(KMArtwork& art, const CPoint& c)
{
    art.add(kLowerGreys.at(0.1), crescent(c, kDinRadius - 1, {0, -5}))
        .add(kLowerDarks.at(0.9), crescent(c, kDinRadius - 9, {0, -2}));
    for (const CPoint& pin : dinPins(c)) {
        art.add(kLowerGreys.at(0.9), crescent(pin, 5.5, {0, -1.5}));
    }
}

void addLower(KMArtwork& art)
{
    addDinLower(art, kDinIn);
    addDinLower(art, kDinOut);
    rimTraces(art, kLowerRimTraces, kDinIn, kDinRadius - 12, kLowerDarks);
    rimTraces(art, kLowerRimTraces, kDinOut, kDinRadius - 12, kLowerDarks);
    // The face below the sockets, brightest just under them and plain where the lights go.
    padTo(art, 419, [](KMArtwork& a, size_t count) {
        stripes(a, count, {kFace.left, kUsb.bottom + 3, kFace.right, kFace.bottom}, kLowerReds, 0.82, 0.68);
    });
    addLed(art, kLeds[2], 0x979595ff, kLowerDarks, kLowerReds);
    art.add(kLowerGreys.at(1), crescent(kLeds[2], kLedRadius - 2, {1, 2}));
    padTo(art, 550, [](KMArtwork& a, size_t count) {
        insets(a, count, {kCase.left + 6, kFace.bottom - 4, kCase.right - 6, kCase.bottom - 4}, 10, 0.08,
               kLowerReds, 0.6, 0.35);
    });
}

void addBottom(KMArtwork& art)
{
    const double base = kCase.bottom;
    art.add(0x00000045,
            KMPathBuilder().ellipse({(217.0 + kCase.right) / 2, base + 1}, (kCase.right - 217.0) / 2, 5))
        .add(kBottomReds.at(0.2),
             KMPathBuilder().roundRect({kCase.left + 2, base - 10, kCase.right - 2, base}, 8))
        .add(0x00000050, KMPathBuilder().ellipse({(kCase.right - 40 + 996.7) / 2, base - 2},
                                                 (996.7 - kCase.right + 40) / 2, 6))
        .add(0x00000058, KMPathBuilder().roundRect({kCase.left + 4, base - 2, kCase.right - 4, base + 5}, 3))
        .add(0x00000060, KMPathBuilder().roundRect({kCase.left + 8, base - 1, kCase.right - 8, base + 3}, 2))
        .add(0x00000048, KMPathBuilder().ellipse({(kCase.left + kCase.right) / 2, base + 5.9},
                                                 (kCase.right - kCase.left) / 2 - 20, 333.4 - base - 5.9))
        .add(kBottomReds.at(0.5),
             KMPathBuilder().rect({kCase.left + 16, base - 8, kCase.right - 16, base - 6}))
        .add(0x00000080, KMPathBuilder().rect({kCase.left + 10, base, kCase.right - 10, base + 1.4}));
    stripes(art, 2, {kCase.left + 20, base - 6, kCase.right - 20, base - 2}, kBottomReds, 0.6, 0.2);
    art.add(0x00000070, KMPathBuilder().ellipse({kCase.left + 30, base + 2}, 22, 2.5));
    stripes(art, 2, {kCase.left + 1, base - 40, kCase.left + 4, base - 4}, kBottomReds, 0.4, 0.1);
    art.add(0x00000068, KMPathBuilder().ellipse({kCase.right - 30, base + 2}, 22, 2.5));
    stripes(art, 5, {kCase.right - 4, base - 40, kCase.right - 1, base - 4}, kBottomReds, 0.4, 0.1);
    art.add(0x00000074, KMPathBuilder().rect({kCase.left + 30, base + 1.4, kCase.right - 30, base + 2.4}))
        .add(0x00000078, KMPathBuilder().rect({kCase.left + 60, base + 2.4, kCase.right - 60, base + 3.2}))
        .add(0x0000007c, KMPathBuilder().rect({kCase.left + 90, base + 3.2, kCase.right - 90, base + 3.8}));
}

}  // namespace

KMArtwork qxiob4BackArtwork()
{
    KMPathBuilder openings;
    arcCircle(openings, kDinIn, kDinRadius);
    arcCircle(openings, kDinOut, kDinRadius);
    openings.append(usbOutline(kUsb, kUsbCut));

    KMArtwork art;
    art.add(0xca0d0dff, KMPathBuilder().roundRect(kCase, kCaseCorner))
        .add(0x000000ff, openings)
        .addEllipse(0x00000052, {kPower, kPowerRadius, kPowerRadius});
    addUpper(art);
    addMiddle(art);
    addLower(art);
    addBottom(art);
    return art;
}
