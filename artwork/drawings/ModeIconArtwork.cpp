// The mode icons. Each layer is drawn about its place on the sheet and then fitted exactly onto
// its box there, so an icon drawn alone keeps its place and size within the sheet.

#include "artwork/drawings/ModeIconArtwork.h"

#include "artwork/KMLettering.h"

#include <cmath>

namespace {

// Pen width of the icons' strokes and of their lettering.
constexpr double kPen = 2.4;

CGraphicsTransform moved(double dx, double dy)
{
    return CGraphicsTransform(1, 0, 0, 1, dx, dy);
}

// p mapped so that its box becomes box exactly.
KMPathBuilder fitted(const KMPathBuilder& p, const CRect& box)
{
    const CRect from = p.bounds();
    const double sx = box.getWidth() / from.getWidth();
    const double sy = box.getHeight() / from.getHeight();
    return p.transformed(
        CGraphicsTransform(sx, 0, 0, sy, box.left - from.left * sx, box.top - from.top * sy));
}

KMPathBuilder& stroke(KMPathBuilder& p, const CPoint& a, const CPoint& b, double width, bool clockwise)
{
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    const CPoint across(-(b.y - a.y) / length * width / 2, (b.x - a.x) / length * width / 2);
    return p.polygon({a - across, b - across, b + across, a + across}, clockwise);
}

// A band of the given width along an elliptical arc, from startDeg to endDeg.
KMPathBuilder& arcBand(KMPathBuilder& p, const CPoint& c, double rx, double ry, double width, double startDeg,
                       double endDeg, bool clockwise = true)
{
    const double half = width / 2;
    p.close();
    if (clockwise == (endDeg > startDeg)) {
        p.arc(c, rx + half, ry + half, startDeg, endDeg).arc(c, rx - half, ry - half, endDeg, startDeg);
    } else {
        p.arc(c, rx - half, ry - half, startDeg, endDeg).arc(c, rx + half, ry + half, endDeg, startDeg);
    }
    return p.close();
}

// The icons' lettering, of the icons' pen, its cap height h centred on centre. Cut lettering
// knocks the letters out of a solid drawn before it in the same path.
KMPathBuilder letters(const char* text, const CPoint& centre, double h, bool cut = false)
{
    const KMLettering pen(
        {.capHeight = h, .weight = kPen / 12, .slant = 0, .tracking = kPen / 12, .cut = cut});
    return pen.line(text, {centre.x - pen.width(text) / 2, centre.y + h / 2});
}

// A key cap seen from above, its outline as a band, with a k on it.
KMPathBuilder& keyCap(KMPathBuilder& p, const CRect& r)
{
    const double radius = r.getWidth() * 0.18;
    p.roundRect(r, radius).roundRect(CRect(r).inset(kPen, kPen), radius - kPen, false);
    return p.append(letters("k", r.getCenter(), r.getHeight() * 0.5));
}

// A knob from above: a disc with the slot of its pointer, turned to two o'clock.
KMPathBuilder knob(const CPoint& c, double r)
{
    KMPathBuilder p;
    p.circle(c, r);
    const double a = -60 * M_PI / 180;
    const CPoint dir(std::cos(a), std::sin(a));
    stroke(p, {c.x + dir.x * r * 0.25, c.y + dir.y * r * 0.25},
           {c.x + dir.x * r * 0.8, c.y + dir.y * r * 0.8}, kPen * 1.1, false);
    return p;
}

// Up and down arrows one above the other, in box.
KMPathBuilder arrows(const CRect& box)
{
    const double mid = box.top + box.getHeight() / 2;
    const double gap = box.getHeight() * 0.08;
    const double x = box.getCenter().x;
    return KMPathBuilder()
        .polygon({{x, box.top}, {box.right, mid - gap}, {box.left, mid - gap}})
        .polygon({{box.left, mid + gap}, {box.right, mid + gap}, {x, box.bottom}});
}

// A note: a tilted oval head with its stem rising on its right.
KMPathBuilder& note(KMPathBuilder& p, const CPoint& head, double stem)
{
    const KMPathBuilder oval = KMPathBuilder().ellipse({0, 0}, 4.6, 3.3);
    p.append(oval.transformed(CGraphicsTransform().rotate(-22, {0, 0})).transformed(moved(head.x, head.y)));
    stroke(p, {head.x + 3.9, head.y - 0.8}, {head.x + 3.9, head.y - stem}, 1.5, true);
    return p;
}

// The mode icons' boxes on the sheet, as the views find them.
constexpr CRect kBox[32] = {
    {4.2, 8.0, 58.0, 34.0},   {4.5, 6.1, 34.8, 36.4},  {11.4, 13.3, 33.5, 28.9}, {11.0, 6.4, 36.7, 36.0},
    {11.2, 12.6, 28.6, 30.1}, {4.2, 9.4, 27.4, 32.6},  {2.8, 6.2, 57.4, 33.3},   {2.5, 4.0, 66.3, 38.0},
    {5.5, 5.8, 59.2, 36.2},   {4.3, 5.4, 46.8, 37.0},  {4.5, 6.0, 34.9, 36.4},   {5.1, 5.9, 35.8, 36.6},
    {16.5, 6.6, 26.6, 34.3},  {3.5, 5.5, 35.8, 35.4},  {15.4, 6.9, 25.5, 34.1},  {5.3, 10.0, 37.5, 13.6},
    {5.3, 16.1, 37.5, 19.7},  {5.3, 22.3, 37.5, 25.9}, {5.3, 28.4, 37.5, 32.0},  {5.3, 10.0, 37.5, 13.6},
    {5.3, 16.1, 37.5, 19.7},  {5.3, 22.3, 37.5, 25.9}, {5.3, 28.4, 37.5, 32.0},  {41.6, 7.1, 59.2, 34.9},
    {3.4, 6.0, 33.8, 36.4},   {3.9, 4.3, 59.2, 38.0},  {6.1, 3.4, 37.3, 37.5},   {3.0, 4.2, 38.0, 37.4},
    {8.8, 12.2, 35.1, 41.2},  {4.1, 1.5, 34.2, 29.1},  {11.7, 8.2, 26.9, 21.6},  {8.1, 4.2, 31.0, 25.7},
};

constexpr uint32 kBarAlphas[4] = {0xff, 0xaa, 0x66, 0x22};

KMPathBuilder oneKey()
{
    KMPathBuilder p;
    return keyCap(p, kBox[5]);
}

KMPathBuilder oneNote()
{
    KMPathBuilder p;
    return note(p, {21.2, 30.5}, 27.7);
}

KMPathBuilder twoKeys()
{
    KMPathBuilder p;
    keyCap(p, {4.2, 8.0, 29.2, 34.0});
    return keyCap(p, {33.0, 8.0, 58.0, 34.0});
}

KMPathBuilder clockFace()
{
    const CPoint c(19.65, 21.25);
    KMPathBuilder p;
    p.ring(c, 15.15, 15.15 - kPen);
    for (int hour = 0; hour < 12; hour += 3) {
        const double a = hour * 30 * M_PI / 180;
        stroke(p, {c.x + std::sin(a) * 10.5, c.y - std::cos(a) * 10.5},
               {c.x + std::sin(a) * 12.2, c.y - std::cos(a) * 12.2}, 1.6, true);
    }
    stroke(p, c, {c.x, c.y - 9.5}, 1.8, true);
    return stroke(p, {c.x - 0.7, c.y}, {c.x + 7, c.y + 3}, 1.8, true);
}

KMPathBuilder struckKey()
{
    KMPathBuilder p;
    p.roundRect({2.8, 17.5, 42, 33.3}, 3)
        .roundRect({2.8 + kPen, 17.5 + kPen, 42 - kPen, 33.3 - kPen}, 1.5, false);
    stroke(p, {44.5, 16}, {55.5, 7.2}, 2, true);
    stroke(p, {46, 21.5}, {57.4, 21.5}, 2, true);
    return stroke(p, {44.5, 27}, {55.5, 32.3}, 2, true);
}

KMPathBuilder twoDiscs()
{
    const CPoint left(19.5, 21), right(49.3, 21);
    KMPathBuilder p;
    p.ring(left, 17, 17 - kPen);
    p.append(letters("CC", left, 10));
    p.circle(right, 17);
    return p.append(letters("CC", right, 10, true));
}

KMPathBuilder knobWithArrows()
{
    KMPathBuilder p = knob({20.7, 21}, 15.2);
    return p.append(arrows({45, 5.8, 59.2, 36.2}));
}

KMPathBuilder hiHat()
{
    KMPathBuilder p;
    const double x = 25.5;
    // Two cymbals, the upper slightly open, on the rod of a tripod stand.
    p.ellipse({x, 8.5}, 15, 2.6).ellipse({x, 13.2}, 15, 2.6);
    stroke(p, {x, 5.4}, {x, 31}, 1.6, true);
    stroke(p, {x, 27}, {x - 12, 37}, 1.6, true);
    stroke(p, {x, 27}, {x + 12, 37}, 1.6, true);
    return stroke(p, {x - 8, 35}, {x + 19, 35}, 1.4, true);
}

KMPathBuilder notes()
{
    KMPathBuilder p;
    note(p, {8, 31.5}, 22);
    note(p, {19, 28.5}, 21);
    note(p, {30.5, 25.5}, 20);
    return p.polygon({{11.9, 9.5}, {34.4, 5.5}, {34.4, 9.0}, {11.9, 13.0}});
}

KMPathBuilder bentNote()
{
    KMPathBuilder p;
    const KMPathBuilder oval = KMPathBuilder().ellipse({0, 0}, 4.6, 3.3);
    p.append(oval.transformed(CGraphicsTransform().rotate(-22, {0, 0})).transformed(moved(20, 30.5)));
    const CPoint stem[] = {{23.9, 29.5}, {23.9, 20}, {21.5, 13}, {24.5, 7}};
    for (size_t i = 0; i + 1 < std::size(stem); ++i) {
        stroke(p, stem[i], stem[i + 1], 1.5, true);
    }
    return p;
}

KMPathBuilder globeWithArrows()
{
    const CPoint c(20.8, 21.15);
    const double r = 16.85;
    KMPathBuilder p;
    p.ring(c, r, r - kPen);
    arcBand(p, c, r * 0.45, r - kPen / 2, 1.4, 0, 360);
    stroke(p, {c.x, c.y - r + 1}, {c.x, c.y + r - 1}, 1.4, true);
    stroke(p, {c.x - r + 1, c.y}, {c.x + r - 1, c.y}, 1.4, true);
    return p.append(arrows({45, 4.3, 59.2, 38.0}));
}

KMPathBuilder staffWithNotes()
{
    KMPathBuilder p;
    for (int line = 0; line < 5; ++line) {
        const double y = 12 + line * 4.5;
        p.rect({6.1, y - 0.5, 37.3, y + 0.5});
    }
    note(p, {15, 26}, 22.6);
    return note(p, {27, 21.5}, 18);
}

KMPathBuilder powerSymbol()
{
    const CPoint c(20.5, 22.4);
    KMPathBuilder p;
    arcBand(p, c, 15, 13.8, kPen * 1.2, -55, 235);
    return stroke(p, {c.x, 4.2}, {c.x, 19}, kPen * 1.2, true);
}

// A hand from the back, the index finger raised.
KMPathBuilder pointingHand()
{
    KMPathBuilder p;
    p.roundRect({17.2, 12.2, 23.2, 32}, 3);
    p.roundedPolygon({{12.5, 27}, {17.5, 25}, {34.5, 26}, {35.1, 33}, {31, 41.2}, {16, 41.2}, {8.8, 31.5}},
                     3);
    return p;
}

// An open ring around the fingertip, the gap below where the finger enters.
KMPathBuilder touchRing(double rx, double ry, double width)
{
    KMPathBuilder p;
    return arcBand(p, {20.2, 14.9}, rx, ry, width, 125, 415);
}

}  // namespace

KMArtwork modeIconArtwork()
{
    KMArtwork art;
    const auto add = [&](uint32 colour, const KMPathBuilder& p, const char* id) {
        art.add(colour, fitted(p, kBox[art.size()]), id);
    };
    add(0x000000ff, twoKeys(), "DKEY");
    add(0x000000fe, clockFace(), "CLOCK");
    add(0x000000ff, letters("F0", {22.45, 21.1}, 15.6), "SYSEX");
    add(0x1a1a1aff, KMPathBuilder().polygon({{11.0, 6.4}, {36.7, 21.2}, {11.0, 36.0}}), "REAL");
    art.addEllipse(0x1a1a1aff, {{19.93, 21.36}, 8.72, 8.72}, "SENSE");
    add(0x000000ff, oneKey(), "KEY");
    add(0x000000ff, struckKey(), "VEL");
    add(0x000000ff, twoDiscs(), "DCC");
    add(0x000000ff, knobWithArrows(), "CCID");
    add(0x000000ff, hiHat(), "HH");
    add(0x000000ff, knob(kBox[10].getCenter(), 15.2), "CC");
    add(0x000000ff, KMPathBuilder().ring(kBox[11].getCenter(), 15.35, 11.2), "CCSUS");
    add(0x000000ff, oneNote(), "NT");
    add(0x000000ff, notes(), "NTM");
    add(0x000000ff, bentNote(), "PB");
    for (const char* id : {"PC", "PCID"}) {
        for (uint32 alpha : kBarAlphas) {
            add(alpha, KMPathBuilder().roundRect(kBox[art.size()], 1.2), id);
        }
    }
    add(0x000000ff, arrows(kBox[23]), "PCID");
    add(0x000000ff, knob(kBox[24].getCenter(), 15.2), "CCF");
    add(0x000000ff, globeWithArrows(), "GCID");
    add(0x000000ff, staffWithNotes(), "TRAN");
    add(0x000000ff, powerSymbol(), "GCJ");
    add(0x000000ff, pointingHand(), "AT");
    add(0x0000004e, touchRing(14.6, 13.2, 1.6), "AT");
    add(0x000000ff, touchRing(7.2, 6.3, 1.8), "AT");
    add(0x0000008e, touchRing(10.9, 9.8, 1.7), "AT");
    return art;
}
