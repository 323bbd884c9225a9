// The second revision of the four-input model with MIDI ports: its two black metal panels side by
// side, seen straight on, each with rounded corners, a cross-head screw in every corner and two
// rubber feet. The front panel carries the four jacks under their numbers; the back panel the DIN
// input ("in"), the power socket ("9V" over it, the centre-negative symbol under it), the USB-B
// socket, the DIN output ("out"), the product name over the power and USB sockets, and three light
// windows. The layers are grouped by part, not by height.

#include "artwork/KMLettering.h"
#include "artwork/drawings/FourInputArtwork.h"
#include "artwork/drawings/FourInputParts.h"
#include "artwork/drawings/PenStrokes.h"

#include <array>
#include <utility>
#include <vector>

namespace {

// All other positions on each panel are given in these coordinates; screws, feet, outlines, plate
// strips and floor shadows are derived from the two rectangles rather than stored.
constexpr CRect kFrontPlate{119.6, 122.6, 851.7, 395.0};
constexpr CRect kBackPlate{906.2, 123.2, 1640.2, 395.6};
constexpr double kPlateCorner = 18;
// outline() centres a rounded rect of this width in a plate. For the front plate (width 732.1)
// that leaves (732.1 - 717.8) / 2 = 7.15 on each side; for the back plate (width 734) it leaves
// 8.1.
constexpr double kOutlineWidth = 717.8;  // the plain outlines under the panels
// Each foot runs from 2 above its plate's bottom down to these values, so a front foot is 395.0 -
// 2 = 393 to 407.6, 14.6 tall. The same bottoms anchor the foot shadows and the floor shadow.
constexpr double kFootBottomFront = 407.6;
constexpr double kFootBottomBack = 407.9;
constexpr double kFootHalfWidth = 44;
// The floor shadow's left end and lowest edge. Also the point where the back panel's right foot
// shadow must end; addDetails derives that shadow's reach from it.
constexpr double kFloorLeft = 51.2;
constexpr double kFloorBottom = 435.4;
constexpr double kFootShadowRight = 1680.7;

// All four jacks share one height. The array order gives the input numbers: digit(i) centres
// numeral i + 1 over kJacks[i], and kRingGreys and kInnerRingGreys are indexed the same way.
constexpr std::array<CPoint, 4> kJacks{{{250, 275.7}, {409, 275.7}, {566, 275.7}, {726, 275.7}}};
// kRing is both the painted grey disc and the hole cut for each jack in frontPlate(). Digits sit
// 18 above it: 275.7 - 50 - 18 = 207.7.
constexpr double kRing = 50;
constexpr double kInnerRing = 38;
constexpr double kHole = 29;

constexpr CPoint kDinIn{1056.8, 242.9};
constexpr double kDinInRadius = 153.7 / 2;
constexpr CPoint kDinOut{1484.5, 244.2};
constexpr double kDinOutRadius = 150.4 / 2;
constexpr CPoint kPower{1203.9, 272.4};
constexpr double kPowerRadius = 34;
// Centred at (1323.6, 284.8), 104.3 wide and 100 tall, so it spans 1271.45 to 1375.75 across and
// 234.8 to 334.8 down. The middle window shares its centre x.
constexpr CRect kUsb{1323.6 - 104.3 / 2, 284.8 - 50.0, 1323.6 + 104.3 / 2, 284.8 + 50.0};
// Each window is a 58.5 by 10.5 rect centred on one of these points. backPlate() cuts it,
// addWindows fills it, and addDetails rings it with a bezel.
constexpr std::array<CPoint, 3> kWindows{{{1058.5, 360.5}, {1323.6, 360.5}, {1487.5, 360.5}}};
constexpr double kWindowWidth = 58.5;
constexpr double kWindowHeight = 10.5;
// Screw centres sit 24 in from each plate corner. The plates get holes of kScrewRadius + 1, and
// the heads are drawn at kScrewRadius.
constexpr double kScrewInset = 24;
constexpr double kScrewRadius = 10;

constexpr uint32 kPanelBlack = 0x1b1b1bff;
constexpr uint32 kSpeck = 0x818181ff;
constexpr uint32 kScrewBlack = 0x070707ff;
constexpr uint32 kLastScrewBlack = 0x060606ff;
constexpr uint32 kEdgeLight = 0x494949ff;
constexpr uint32 kShellBlack = 0x1e1e1eff;
constexpr uint32 kFaceBlack = 0x0a0a0aff;
constexpr uint32 kKeyBlack = 0x020202ff;
constexpr uint32 kPinBlack = 0x010101ff;
constexpr uint32 kHoleBlack = 0x000000ff;
constexpr uint32 kWindowWhite = 0xe6e6e6ff;
constexpr uint32 kLabelWhite = 0xecececff;
constexpr uint32 kDigitGrey = 0xcdcdcdff;
constexpr std::array<uint32, 4> kRingGreys{0xb4b4b4ff, 0x9f9f9fff, 0x8f8f8fff, 0x848484ff};
constexpr std::array<uint32, 4> kInnerRingGreys{0x626262ff, 0x5e5e5eff, 0x5a5a5aff, 0x565656ff};

// Example for window 0: around((1058.5, 360.5), 29.25, 5.25) gives left 1029.25, top 355.25, right
// 1087.75, bottom 365.75.
CRect around(const CPoint& c, double halfWidth, double halfHeight)
{
    return {c.x - halfWidth, c.y - halfHeight, c.x + halfWidth, c.y + halfHeight};
}

CRect window(size_t i)
{
    return around(kWindows[i], kWindowWidth / 2, kWindowHeight / 2);
}

// The order is top-left, top-right, bottom-left, bottom-right. addPanels draws back[0] and
// back[1], and addPinsAndHoles draws indices 2 and 3, so reordering this array moves screws
// between stacking levels.
std::array<CPoint, 4> screws(const CRect& plate)
{
    return {{{plate.left + kScrewInset, plate.top + kScrewInset},
             {plate.right - kScrewInset, plate.top + kScrewInset},
             {plate.left + kScrewInset, plate.bottom - kScrewInset},
             {plate.right - kScrewInset, plate.bottom - kScrewInset}}};
}

// Returns the two foot centres, 100 in from each side: 219.6 and 751.7 for the front plate.
// Callers use index 0 for the left foot and index 1 for the right.
std::array<double, 2> feet(const CRect& plate)
{
    return {plate.left + 100, plate.right - 100};
}

// The five pins of a DIN socket on the upper half of a circle, as the socket is drawn.
std::array<CPoint, 5> dinPins(const CPoint& c, double faceRadius)
{
    std::array<CPoint, 5> pins;
    for (size_t i = 0; i < pins.size(); ++i) {
        // Angle 180 + 45i steps through 180, 225, 270, 315 and 360 as i runs 0 to 4. The pins lie
        // on 0.58 of the face radius, e.g. 58 × 0.58 = 33.64 for the DIN input.
        pins[i] = onCircle(c, faceRadius * 0.58, 180.0 + 45.0 * static_cast<double>(i));
    }
    return pins;
}

// The USB-B opening: a square with its upper corners cut off.
KMPathBuilder usbB(const CRect& r, bool clockwise = true)
{
    // The cut scales with the width. For kUsb it is 104.3 × 0.16 = 16.688; inset by 3 it is 98.3 ×
    // 0.16 = 15.728. backPlate() and the rim in addDetails pass clockwise = false where the
    // outline goes inside another shape.
    const double cut = r.getWidth() * 0.16;
    return KMPathBuilder().polygon({{r.left + cut, r.top},
                                    {r.right - cut, r.top},
                                    {r.right, r.top + cut},
                                    {r.right, r.bottom},
                                    {r.left, r.bottom},
                                    {r.left, r.top + cut}},
                                   clockwise);
}

// A cross-head screw: the head with its cross-shaped slot.
KMPathBuilder screwHead(const CPoint& c)
{
    // With kScrewRadius 10 the cross arms reach 6.5 from the centre and are 2.8 wide. The cross is
    // traced with clockwise = false inside the head's circle, as the plate openings are.
    const double arm = kScrewRadius * 0.65;
    const double half = kScrewRadius * 0.14;
    return KMPathBuilder()
        .circle(c, kScrewRadius)
        .polygon({{c.x - half, c.y - arm},
                  {c.x + half, c.y - arm},
                  {c.x + half, c.y - half},
                  {c.x + arm, c.y - half},
                  {c.x + arm, c.y + half},
                  {c.x + half, c.y + half},
                  {c.x + half, c.y + arm},
                  {c.x - half, c.y + arm},
                  {c.x - half, c.y + half},
                  {c.x - arm, c.y + half},
                  {c.x - arm, c.y - half},
                  {c.x - half, c.y - half}},
                 false);
}

const KMLettering& numberPen()
{
    // Built once on first call and shared afterwards. Its style matches the cut style in
    // frontPlate() except for .cut, so cut and painted digits use the same capHeight, weight,
    // slant and tracking.
    static const KMLettering pen({.capHeight = 30, .weight = 0.13, .slant = 0, .tracking = 0.12});
    return pen;
}

const KMLettering& labelPen()
{
    static const KMLettering pen({.capHeight = 30, .weight = 0.2, .slant = 0.2, .tracking = 0.06});
    return pen;
}

// The digit of input i, centred over its jack.
KMPathBuilder digit(size_t i, const KMLettering& pen)
{
    // A one-character string plus terminator, so width() can measure the digit. '1' + i gives '1'
    // to '4' for the four jacks.
    const char text[] = {static_cast<char>('1' + i), 0};
    const double baseline = kJacks[i].y - kRing - 18;
    // The glyph starts half the digit's width left of the jack centre, which centres it across the
    // jack.
    return pen.glyph(text[0], {kJacks[i].x - pen.width(text) / 2, baseline});
}

KMPathBuilder frontPlate()
{
    // One path holds the plate and all its openings: screw holes, jack holes and digits cut with
    // the cut style, each traced with clockwise = false.
    KMPathBuilder p;
    p.roundRect(kFrontPlate, kPlateCorner);
    for (const CPoint& s : screws(kFrontPlate)) {
        p.circle(s, kScrewRadius + 1, false);
    }
    for (const CPoint& j : kJacks) {
        p.circle(j, kRing, false);
    }
    KMLetteringStyle cut{.capHeight = 30, .weight = 0.13, .slant = 0, .tracking = 0.12, .cut = true};
    const KMLettering openings(cut);
    // The loop starts at 1, so only numerals 2 to 4 are cut from the plate. addLettering later
    // paints all four numerals in kDigitGrey over everything.
    for (size_t i = 1; i < kJacks.size(); ++i) {
        p.append(digit(i, openings));
    }
    return p;
}

KMPathBuilder backPlate()
{
    // Holds the back plate and its openings in one path: screws, both DIN sockets, the power
    // socket, the USB-B outline and the three windows.
    KMPathBuilder p;
    p.roundRect(kBackPlate, kPlateCorner);
    for (const CPoint& s : screws(kBackPlate)) {
        p.circle(s, kScrewRadius + 1, false);
    }
    p.circle(kDinIn, kDinInRadius, false)
        .circle(kDinOut, kDinOutRadius, false)
        .circle(kPower, kPowerRadius, false);
    p.append(usbB(kUsb, false));
    for (size_t i = 0; i < kWindows.size(); ++i) {
        p.rect(window(i), false);
    }
    return p;
}

// The plain outline under a panel, centred across it.
KMPathBuilder outline(const CRect& plate)
{
    // in is the margin on each side; it is negative if a plate were narrower than kOutlineWidth.
    const double in = (plate.getWidth() - kOutlineWidth) / 2;
    return KMPathBuilder().roundRect({plate.left + in, plate.top, plate.right - in, plate.bottom},
                                     kPlateCorner);
}

KMPathBuilder footShadow(double x, double bottom, double reach)
{
    // The centre moves right by reach / 2 and the half width grows by reach / 2. The left end
    // therefore stays at x - 44 and the right end moves to x + 44 + reach. With reach 8 the
    // ellipse spans x - 44 to x + 52 and sits 2 below the foot bottom, 2.5 tall.
    return KMPathBuilder().ellipse({x + reach / 2, bottom + 2}, kFootHalfWidth + reach / 2, 2.5);
}

KMArtLayer layer(uint32 colour, KMPathBuilder path)
{
    // Packs a colour and path for addRun's placed list; the path is moved in, not copied.
    KMArtLayer l;
    l.colour = colour;
    l.path = std::move(path);
    return l;
}

// Adds run's layers to art in their order, each placed layer landing at its own index among them.
void addRun(KMArtwork& art, const KMArtwork& run, const std::vector<std::pair<size_t, KMArtLayer>>& placed)
{
    auto next = run.layers().begin();
    auto fixed = placed.begin();
    // Placed indices are absolute positions in art, not offsets into run. Before each append, the
    // next placed layer goes in if art.size() equals its index, otherwise the next run layer does.
    // Once run is used up, any remaining placed layers follow in list order. placed must be sorted
    // ascending. An index already passed when this starts never matches, so that layer waits until
    // run ends.
    while (next != run.layers().end() || fixed != placed.end()) {
        const bool placeNow =
            fixed != placed.end() && (art.size() == fixed->first || next == run.layers().end());
        art.addLayer(placeNow ? (fixed++)->second : *next++);
    }
}

void addPanels(KMArtwork& art)
{
    // The front panel's left foot shadow falls among the panel layers. The other three foot
    // shadows are added in addPinsAndHoles and addDetails, so each one's height is set by where it
    // is added.
    const auto back = screws(kBackPlate);
    const auto front = screws(kFrontPlate);
    art.add(kPanelBlack, outline(kBackPlate))
        .add(kPanelBlack, outline(kFrontPlate))
        .add(kSpeck, KMPathBuilder().ellipse({kUsb.left + 14, kUsb.top + 8}, 4, 1.5))
        .add(kSpeck, KMPathBuilder().ellipse({kDinIn.x - 40, kDinIn.y - 52}, 5, 1.5))
        .add(kPanelBlack, frontPlate())
        .add(kPanelBlack, backPlate())
        .add(0x000000d1, footShadow(feet(kFrontPlate)[0], kFootBottomFront, 8));
    for (const CPoint& s : front) {
        art.add(kScrewBlack, screwHead(s));
    }
    art.add(kScrewBlack, KMPathBuilder().ring(kPower, kPowerRadius, kPowerRadius - 4))
        .add(kScrewBlack, screwHead(back[0]))
        .add(kScrewBlack, screwHead(back[1]))
        .add(kEdgeLight, KMPathBuilder().rect({kFrontPlate.right - 3, kFrontPlate.top + kPlateCorner,
                                               kFrontPlate.right - 1.5, kFrontPlate.bottom - kPlateCorner}));
}

void addSocketShells(KMArtwork& art)
{
    // A shadow strip 3 tall just under the back plate. A second copy is later moved 3 further down
    // and narrowed by another 20 on each side.
    const CRect backShadow{kBackPlate.left + 20, kBackPlate.bottom, kBackPlate.right - 20,
                           kBackPlate.bottom + 3};
    // Radii 58 and 57 are the DIN face radii, and dinPins and the face crescents in addDetails
    // reuse them. Change them together.
    art.add(kShellBlack, disc(kDinIn, kDinInRadius))
        .add(kShellBlack, disc(kDinOut, kDinOutRadius))
        .add(kFaceBlack, disc(kDinIn, 58))
        .add(0x000000bc, KMPathBuilder().rect(backShadow))
        .add(kFaceBlack, disc(kDinOut, 57))
        .add(kEdgeLight, KMPathBuilder().ring(kDinIn, 66, 63))
        .add(kEdgeLight, KMPathBuilder().ring(kDinOut, 65, 62))
        .add(0x000000bb, KMPathBuilder().rect(CRect(backShadow).offset(0, 3).inset(20, 0)))
        .add(kShellBlack, KMPathBuilder().ring(kPower, kPowerRadius - 4, 26))
        .add(0x8b8b8bff, crescent(kPower, 26, {0, 2.5}))
        .add(kKeyBlack, KMPathBuilder().roundRect(around({kDinIn.x, kDinIn.y + 50}, 7, 6), 2))
        .add(kKeyBlack, KMPathBuilder().roundRect(around({kDinOut.x, kDinOut.y + 49}, 7, 6), 2))
        .add(0x141414ff, KMPathBuilder().ring(kDinIn, 46, 42))
        .add(0x141414ff, KMPathBuilder().ring(kDinOut, 45, 41));
}

void addJackRings(KMArtwork& art)
{
    const auto shell = [](const CPoint& c, double r) { return crescent(c, r - 1, {2, 3}); };
    // Jack rings and DIN shell shading are interleaved. Each add goes on top of the previous one,
    // so this order is the stacking order.
    art.add(kRingGreys[0], disc(kJacks[0], kRing))
        .add(0x6a6a6aff, shell(kDinIn, kDinInRadius))
        .add(kRingGreys[1], disc(kJacks[1], kRing))
        .add(kRingGreys[2], disc(kJacks[2], kRing))
        .add(kRingGreys[3], disc(kJacks[3], kRing))
        .add(0x6a6a6aff, shell(kDinOut, kDinOutRadius))
        .add(0x5a5a5aff, KMPathBuilder().ring(kPower, kPowerRadius - 0.5, kPowerRadius - 3))
        .add(kInnerRingGreys[0], disc(kJacks[0], kInnerRing))
        .add(0xa8a8a8ff, crescent(kJacks[0], kRing - 2, {0, 4}))
        .add(0x989898ff, crescent(kJacks[1], kRing - 2, {0, 4}));
    // Jack 0's inner ring was added above, before its crescent. This loop adds the inner rings of
    // jacks 1 to 3 after the first two crescents.
    for (size_t i = 1; i < kJacks.size(); ++i) {
        art.add(kInnerRingGreys[i], disc(kJacks[i], kInnerRing));
    }
    // Jacks 2 and 3 share one colour, so their crescents go in as a single path and a single
    // layer.
    art.add(0x888888ff,
            crescent(kJacks[2], kRing - 2, {0, 4}).append(crescent(kJacks[3], kRing - 2, {0, 4})));
}

void addPinsAndHoles(KMArtwork& art)
{
    constexpr double kPin = 6.5;
    const auto in = dinPins(kDinIn, 58);
    const auto out = dinPins(kDinOut, 57);
    // The front panel's right foot shadow.
    art.add(0x0000007a, footShadow(feet(kFrontPlate)[1], kFootBottomFront, 8));
    // Pins 0 to 3 of the DIN input come first. Jack 0's hole is then stacked between them and pin
    // 4.
    for (size_t i = 0; i < 4; ++i) {
        art.add(kPinBlack, disc(in[i], kPin));
    }
    art.add(kPinBlack, disc(kJacks[0], kHole)).add(kPinBlack, disc(in[4], kPin));
    for (const CPoint& pin : out) {
        art.add(kPinBlack, disc(pin, kPin));
    }
    // Each inset shrinks the outline evenly, and usbB recomputes the cut from the narrower width.
    const auto usbIn = [](double by) { return usbB(CRect(kUsb).inset(by, by)); };
    art.add(0xa5a5a5ff, usbB(kUsb))
        .add(0x8a8a8aff, usbIn(3))
        .add(0x6a6a6aff, usbIn(6))
        .add(0x060606ff, crescent(kJacks[0], kHole + 3, {0, -5}))
        .add(0x060606ff, crescent(kJacks[1], kHole + 3, {0, -5}))
        .add(kHoleBlack, disc(kJacks[2], kHole))
        .add(kHoleBlack, disc(kJacks[3], kHole))
        .add(kHoleBlack, disc(kJacks[1], kHole))
        .add(0x040404ff, usbIn(9))
        .add(0x464646ff, disc(kPower, 20))
        .add(kLastScrewBlack, screwHead(screws(kBackPlate)[2]))
        .add(kLastScrewBlack, screwHead(screws(kBackPlate)[3]));
}

// Small details: glints on pins, screws and shells, the USB tongue and contacts, the power pin,
// the bores and the windows' bezels; two foot shadows fall among them.
void addDetails(KMArtwork& art)
{
    KMArtwork run;
    const auto in = dinPins(kDinIn, 58);
    const auto out = dinPins(kDinOut, 57);
    for (const CPoint& pin : in) {
        run.add(0x5c5c5cff, disc({pin.x - 1.8, pin.y - 1.8}, 2.2));
    }
    for (const CPoint& pin : out) {
        run.add(0x5c5c5cff, disc({pin.x - 1.8, pin.y - 1.8}, 2.2));
    }
    // The tongue is 60 by 26, centred 6 below the USB centre, so it spans 1293.6 to 1353.6 across
    // and 277.8 to 303.8 down.
    const CRect tongue = around({kUsb.getCenter().x, kUsb.getCenter().y + 6}, 30, 13);
    run.add(0x212121ff, KMPathBuilder().rect(tongue));
    // This adds four contact bars, each 12 wide and 2 tall. They are centred 16 either side of the
    // tongue's centre: one pair starts 3 above the tongue and the other 1 below it.
    for (double side : {-1.0, 1.0}) {
        for (double y : {tongue.top - 3, tongue.bottom + 1}) {
            run.add(0xb6b6b6ff, KMPathBuilder().rect({tongue.getCenter().x + side * 16 - 6, y,
                                                      tongue.getCenter().x + side * 16 + 6, y + 2}));
        }
    }
    run.add(0x101010ff, disc(kPower, 12)).add(0xb6b6b6ff, disc(kPower, 5));
    CRect rim = kUsb;
    // rim is a copy because inset() changes it. In C++17 the call usbB(rim) is evaluated before
    // append's argument, so the outer outline uses the full rect and the hole uses the rect inset
    // by 2, giving a frame 2 wide.
    run.add(0x525252ff, usbB(rim).append(usbB(rim.inset(2, 2), false)));
    for (const CRect& plate : {kFrontPlate, kBackPlate}) {
        for (const CPoint& s : screws(plate)) {
            run.add(0x404040ff, crescent(s, kScrewRadius, {1.5, 1.5}));
        }
    }
    for (const CPoint& j : kJacks) {
        run.add(0x1a1a1aff, lowerSegment(j, kHole - 4, 0.35));
    }
    for (size_t i = 0; i < kWindows.size(); ++i) {
        run.add(0x404040ff, KMPathBuilder().roundRect(CRect(window(i)).inset(-2, -2), 2));
    }
    for (const CRect& plate : {kFrontPlate, kBackPlate}) {
        run.add(0x404040ff, KMPathBuilder().roundRect({plate.left + kPlateCorner, plate.top + 1.5,
                                                       plate.right - kPlateCorner, plate.top + 3},
                                                      0.75));
    }
    run.add(0x212121ff, crescent(kDinIn, 57, {-2, -3}))
        .add(0x212121ff, crescent(kDinOut, 56, {-2, -3}))
        .add(0x101010ff, KMPathBuilder().ring(kDinIn, kDinInRadius - 6, kDinInRadius - 9))
        .add(0x101010ff, KMPathBuilder().ring(kDinOut, kDinOutRadius - 6, kDinOutRadius - 9))
        .add(0xb6b6b6ff, KMPathBuilder().rect({kUsb.left + 20, kUsb.top + 1, kUsb.right - 20, kUsb.top + 2}));

    // The back right foot is at 1640.2 - 100 = 1540.2, so reach = 1680.7 - 1584.2 = 96.5. Its
    // shadow spans 1496.2 to 1680.7.
    const double backRight = feet(kBackPlate)[1];
    const double reach = kFootShadowRight - (backRight + kFootHalfWidth);
    // The earlier functions leave 67 layers in art, and run holds 40. The right foot shadow
    // therefore follows the first two DIN-input glints. The left one lands 36 run layers in,
    // between the DIN input and DIN output face crescents. Adding or removing any earlier layer
    // shifts both.
    addRun(art, run,
           {{69, layer(0x00000071, footShadow(backRight, kFootBottomBack, reach))},
            {104, layer(0x0000008f, footShadow(feet(kBackPlate)[0], kFootBottomBack, 8))}});
}

void addWindows(KMArtwork& art)
{
    for (size_t i = 0; i < kWindows.size(); ++i) {
        art.add(kWindowWhite, KMPathBuilder().rect(window(i)));
    }
}

// The rubber feet, each a body, a lit face, a lip and a dark sole; shadow strips under the panels.
void addFeet(KMArtwork& art)
{
    KMArtwork run;
    // Feet are added front-left, front-right, back-left, back-right, each as body, lit face and
    // lip (three layers).
    for (const auto& [plate, bottom] :
         {std::pair{kFrontPlate, kFootBottomFront}, std::pair{kBackPlate, kFootBottomBack}}) {
        for (double x : feet(plate)) {
            const CRect foot{x - kFootHalfWidth, plate.bottom - 2, x + kFootHalfWidth, bottom};
            run.add(0x383838ff, KMPathBuilder().roundRect(foot, 4))
                .add(0x5a5a5aff, KMPathBuilder().roundRect(CRect(foot).inset(3, 3), 2))
                .add(0x747474ff,
                     KMPathBuilder().rect({foot.left + 3, foot.top + 2, foot.right - 3, foot.top + 3.5}));
        }
    }
    for (const CRect& plate : {kFrontPlate, kBackPlate}) {
        run.add(0x4a4a4aff, KMPathBuilder().rect({plate.left + kPlateCorner, plate.bottom - 3,
                                                  plate.right - kPlateCorner, plate.bottom - 1.5}));
    }
    for (const auto& [plate, bottom] :
         {std::pair{kFrontPlate, kFootBottomFront}, std::pair{kBackPlate, kFootBottomBack}}) {
        for (double x : feet(plate)) {
            run.add(0x404040ff, KMPathBuilder().rect({x - kFootHalfWidth + 4, bottom - 2.5,
                                                      x + kFootHalfWidth - 4, bottom - 0.5}));
        }
    }
    for (const CRect& plate : {kFrontPlate, kBackPlate}) {
        run.add(0x606060ff, KMPathBuilder().rect({plate.left + kPlateCorner, plate.bottom - 5,
                                                  plate.right - kPlateCorner, plate.bottom - 4}));
    }
    const auto strip = [](const CRect& plate, double from, double to) {
        return KMPathBuilder().rect(
            {plate.left + 30, plate.bottom + from, plate.right - 30, plate.bottom + to});
    };
    // addFeet starts with 112 layers in art. Index 117 falls after the front-right foot's body and
    // face, before its lip. Index 126 falls between the front and back plate strips, and 128 falls
    // just before the soles.
    addRun(art, run,
           {{117, layer(0x000000b1, strip(kFrontPlate, 0, 2.5))},
            {126, layer(0x000000a3, strip(kBackPlate, 0, 2))},
            {128, layer(0x00000099, strip(kFrontPlate, 2.5, 4))}});
}

void addFloorShadow(KMArtwork& art)
{
    // Both panels use the back foot bottom as their floor line.
    const double floor = kFootBottomBack;
    art.add(0x121212c4, KMPathBuilder().roundRect(
                            {kFrontPlate.left + 10, floor - 1, kBackPlate.right - 10, floor + 3}, 2))
        .add(0x00000058, KMPathBuilder().ellipse({kFrontPlate.getCenter().x, floor + 4}, 390, 7))
        .add(0x00000070, KMPathBuilder().ellipse({kBackPlate.getCenter().x, floor + 4}, 390, 7))
        .add(0x00000058,
             KMPathBuilder().ellipse({(kFloorLeft + 880) / 2, floor + 3}, (880 - kFloorLeft) / 2, 4))
        .add(0x000000c9,
             KMPathBuilder().rect({kFrontPlate.left + 12, floor, kFrontPlate.right - 12, floor + 1.2}))
        .add(0x000000c9,
             KMPathBuilder().rect({kBackPlate.left + 12, floor, kBackPlate.right - 12, floor + 1.2}))
        .add(0x00000080,
             KMPathBuilder().ellipse({(kFrontPlate.right + kBackPlate.left) / 2, floor + 3}, 60, 3))
        .add(0x00000058,
             KMPathBuilder().ellipse({(kFrontPlate.left + kBackPlate.right) / 2, (floor + kFloorBottom) / 2},
                                     (kBackPlate.right - kFrontPlate.left) / 3, (kFloorBottom - floor) / 2));
}

// The centre-negative sign: a plus in a circle joined to an open C, the dot in the C joined to a
// minus in a circle.
KMPathBuilder polarity(const CPoint& c)
{
    constexpr double kPen = 2.6;
    constexpr double kSign = 9;
    constexpr double kBowl = 12;
    // The plus and minus sit 46 either side of c. Their rings are pen-wide bands around radius 9.
    const CPoint plus{c.x - 46, c.y};
    const CPoint minus{c.x + 46, c.y};
    const KMLettering signs({.capHeight = 14, .weight = 0.17, .slant = 0, .tracking = 0});
    KMPathBuilder p;
    // The glyph baselines are 14 × 0.45 = 6.3 below the ring centres. The first line runs from the
    // plus ring's right edge to the bowl's left edge at c.x - 12. The last line starts at the dot
    // and ends at the minus ring's left edge.
    p.append(KMPathBuilder().ring(plus, kSign + kPen / 2, kSign - kPen / 2))
        .append(KMPathBuilder().ring(minus, kSign + kPen / 2, kSign - kPen / 2))
        .append(signs.glyph('+', {plus.x - signs.width("+") / 2, plus.y + 14 * 0.45}))
        .append(signs.glyph('-', {minus.x - signs.width("-") / 2, minus.y + 14 * 0.45}))
        .append(penLine({{plus.x + kSign, c.y}, {c.x - kBowl, c.y}}, kPen))
        .append(penArc(c, kBowl, 40, 320, kPen))
        .append(disc(c, 3.4))
        .append(penLine({c, {minus.x - kSign, c.y}}, kPen));
    return p;
}

void addLettering(KMArtwork& art)
{
    const KMLettering& label = labelPen();
    // glyphs() returns one path per letter, and each becomes its own layer. "out" starts at 1484.5
    // + 75.2 - 12 = 1547.7 and "in" at 957.95, both on baseline 338.
    for (const KMPathBuilder& g : label.glyphs("out", {kDinOut.x + kDinOutRadius - 12, 338})) {
        art.add(kLabelWhite, g);
    }
    for (const KMPathBuilder& g : label.glyphs("in", {kDinIn.x - kDinInRadius - 22, 338})) {
        art.add(kLabelWhite, g);
    }
    const KMLettering volts({.capHeight = 24, .weight = 0.14, .slant = 0, .tracking = 0.08});
    // Centred over the power socket on a baseline 9 above its top: 272.4 - 34 - 9 = 229.4.
    for (const KMPathBuilder& g :
         volts.glyphs("9V", {kPower.x - volts.width("9V") / 2, kPower.y - kPowerRadius - 9})) {
        art.add(kLabelWhite, g);
    }
    art.add(kLabelWhite, polarity({kPower.x, kPower.y + kPowerRadius + 26}));

    const KMLettering name({.capHeight = 38, .weight = 0.15, .slant = 0, .tracking = 0.14});
    // The name is centred at 1263.75, midway between the power and USB sockets, and is drawn as a
    // single path by line().
    const double middle = (kPower.x + kUsb.getCenter().x) / 2;
    const double width = name.width("QUEXO");
    const double baseline = 190;
    KMPathBuilder quexo = name.line("QUEXO", {middle - width / 2, baseline});
    // The bar starts 14 above the cap line (baseline - 38) at the word's left end and ends 6 above
    // it at the right end, sloping down 8 across the word.
    quexo.append(KMPathBuilder().thickLine({middle - width / 2, baseline - 38 - 14},
                                           {middle + width / 2, baseline - 38 - 6}, 3));
    art.add(kLabelWhite, quexo);
    for (size_t i = 0; i < kJacks.size(); ++i) {
        art.add(kDigitGrey, digit(i, numberPen()));
    }
}

}  // namespace

// The call order is the stacking order. addDetails and addFeet rely on the exact layer counts that
// the earlier calls leave in art.
KMArtwork qxiob4r2Artwork()
{
    KMArtwork art;
    addPanels(art);
    addSocketShells(art);
    addJackRings(art);
    addPinsAndHoles(art);
    addDetails(art);
    addWindows(art);
    addFeet(art);
    addFloorShadow(art);
    addLettering(art);
    return art;
}
