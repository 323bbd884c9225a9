// The four-input model's USB side, seen straight on: a glossy red shell with rounded ends and a
// domed top, a bright band across the upper face and a darker lower face; in the middle the USB
// socket, a rounded opening with a khaki metal shell set in a recess with a bright lip below; a
// shadow under the case. Every layer is one outline.

#include "artwork/drawings/FourInputArtwork.h"
#include "artwork/drawings/FourInputParts.h"

namespace {

// Horizontal positions below are offsets from kShell.left or kShell.right, so shapes stay centred
// on the shell's 1380.1 by 425.8 box; kShell.bottom (467.7) is also the shadow's baseline.
constexpr CRect kShell{51.3, 41.9, 1431.4, 467.7};
// Shared by the shell outline and the shadow's crescent, whose centre (171.3, 347.7) is the centre
// of the outline's lower-left corner arc.
constexpr double kShellCorner = 120;
// 192.9 by 77.7, centred at x 738.45, just left of the shell's centre at 741.35; every socket
// layer is sized from it.
constexpr CRect kOpening{642.0, 202.1, 834.9, 279.8};
constexpr double kOpeningCorner = 14;
// Spans x 141.3 to 1341.4 and y 138 to 196; addShell ends its stripes at its top and splits its
// 58-unit height into thirds for the band lines.
constexpr CRect kBrightBand{kShell.left + 90, 138, kShell.right - 90, 196};
// Spans y 380 to 459.7, 79.7 high, which addLowerFace cuts into fifths.
constexpr CRect kLowerFace{kShell.left + 70, 380, kShell.right - 70, kShell.bottom - 8};

constexpr ColourFamily kShellReds{0x601010ff, 0xff4143ff};
constexpr ColourFamily kBright{0xff2b2bff, 0xff4143ff};
constexpr ColourFamily kSocketReds{0x2b0d0cff, 0xff4242ff};

// CRect::extend grows each side by the given amount, so around(kOpening, 18) gives 624 to 852.9 by
// 184.1 to 297.8; the copy leaves the constant untouched.
CRect around(const CRect& r, double by)
{
    CRect out = r;
    out.extend(by, by);
    return out;
}

KMPathBuilder rounded(const CRect& r, double radius)
{
    return KMPathBuilder().roundRect(r, radius);
}

// The radii are half the box, so the ellipse fills r exactly: the first shadow oval has centre x
// 737.75 and half-width 711.25.
KMPathBuilder oval(const CRect& r)
{
    return KMPathBuilder().ellipse(r.getCenter(), r.getWidth() / 2, r.getHeight() / 2);
}

// A strip down one end of the shell, `in` from its edge.
KMPathBuilder endStrip(bool left, double in, double width)
{
    // For the right end the strip is measured back from kShell.right, so endStrip(false, 14, 26)
    // covers x 1391.4 to 1417.4; both ends run y 151.9 to 357.7, and a corner of width/2 makes
    // them fully round.
    const double x = left ? kShell.left + in : kShell.right - in - width;
    return rounded({x, kShell.top + 110, x + width, kShell.bottom - 110}, width / 2);
}

// The glossy shell: the highlight along the top, the dome, the bright band, the flanks.
void addShell(KMArtwork& art)
{
    art.add(kShellReds.at(0.9), rounded({kShell.left + 70, 44, kShell.right - 70, 70}, 12))
        .add(0xdf9190ff, rounded({kShell.left + 150, 42.5, kShell.right - 150, 46}, 1.7))
        .add(0xc99695ff, KMPathBuilder().ellipse({kShell.left + 120, 50}, 10, 2.5))
        .add(kShellReds.at(0.95), rounded({kShell.left + 110, 47, kShell.right - 110, 52}, 2.5))
        .add(0xce9190ff, KMPathBuilder().ellipse({kShell.right - 120, 50}, 10, 2.5));
    insets(art, 14, kShell, kShellCorner, 2.5, kShellReds, 0.55, 0.92);
    // The 23 stripes fill y 56 up to the bright band's top at 138, and the band then gets 4 of its
    // own, so the two runs meet without overlapping.
    stripes(art, 23, {kShell.left + 110, 56, kShell.right - 110, kBrightBand.top}, kShellReds, 0.98, 0.86);
    stripes(art, 4, kBrightBand, kBright, 0.4, 1);
    art.add(0xc59f9fff, endStrip(true, 8, 5)).add(0xb39191ff, endStrip(false, 8, 5));
    art.add(kShellReds.at(0.75), endStrip(true, 14, 26))
        .add(kShellReds.at(0.75), endStrip(false, 14, 26))
        .add(kShellReds.at(0.82), endStrip(true, 40, 30))
        .add(kShellReds.at(0.82), endStrip(false, 40, 30));
    // third is 58 / 3, about 19.33, so the two full-width band lines land at y 157.33 and 176.67.
    const double third = kBrightBand.getHeight() / 3;
    // Each line is a 4-high bar centred on y and shortened by inset at both ends: inset 30 covers
    // x 171.3 to 1311.4.
    const auto line = [&](double y, double inset) {
        return rounded({kBrightBand.left + inset, y - 2, kBrightBand.right - inset, y + 2}, 2);
    };
    // The three face bands starting at the bright band's bottom narrow (90, 140, 200 in) and
    // shorten (to 330, 300, 260) as their shade rises from 0.9 to 0.95; the band from 330 to 380
    // fills the gap down to the lower face.
    art.add(kBright.at(0.8), line(kBrightBand.top + third, 30))
        .add(0xb99090ff, endStrip(true, 4, 3))
        .add(kShellReds.at(0.9), rounded({kShell.left + 90, kBrightBand.bottom, kShell.right - 90, 330}, 20))
        .add(0xc37f7fff, endStrip(false, 4, 3))
        .add(kShellReds.at(0.86), rounded({kShell.left + 90, 330, kShell.right - 90, kLowerFace.top}, 20))
        .add(kBright.at(1), line(kBrightBand.top + 2 * third, 60))
        .add(kShellReds.at(0.92),
             rounded({kShell.left + 140, kBrightBand.bottom, kShell.right - 140, 300}, 20))
        .add(0x794343ff, endStrip(true, 2, 2))
        .add(kBright.at(0.6), line(kBrightBand.top + 8, 120))
        .add(kShellReds.at(0.95),
             rounded({kShell.left + 200, kBrightBand.bottom, kShell.right - 200, 260}, 20))
        .add(kBright.at(0.9), line(kBrightBand.bottom - 8, 160));
}

// The USB socket: recess, rim and lip, the khaki shell and the dark inside.
void addSocket(KMArtwork& art)
{
    // The rings grown by 12 and 4 and the opening itself nest inside the recess, with corners 30,
    // 24, 17 and 14.
    const CRect recess = around(kOpening, 18);
    // Straddles the recess's bottom edge, y 293.8 to 302.8, 20 in from each side (x 644 to 832.9).
    const CRect lip{recess.left + 20, recess.bottom - 4, recess.right - 20, recess.bottom + 5};
    CRect inner = kOpening;
    // inset shrinks each side by 6, giving 648 to 828.9 by 208.1 to 273.8, drawn with corner 9.
    inner.inset(6, 6);
    CRect tongue{kOpening.left + 30, kOpening.top + 22, kOpening.right - 30, kOpening.top + 40};
    // A 4-wide bar dx to the left of the recess: streak(12, 50) covers x 608 to 612 and y 194.1 to
    // 244.1.
    const auto streak = [&](double dx, double height) {
        return rounded({recess.left - dx - 4, recess.top + 10, recess.left - dx, recess.top + 10 + height},
                       2);
    };
    art.add(0x5c1010ff, rounded(recess, kOpeningCorner + 16))
        .add(kSocketReds.at(0.55), rounded(around(kOpening, 12), kOpeningCorner + 10))
        .add(kSocketReds.at(0.4), endStrip(true, 20, 3))
        .add(kSocketReds.at(0), rounded(around(kOpening, 4), kOpeningCorner + 3))
        .add(0x938d70ff, rounded(kOpening, kOpeningCorner))
        .add(kSocketReds.at(0.95), rounded(lip, 4))
        .add(0x66624bff, rounded(inner, kOpeningCorner - 5))
        .add(0x847e62ff,
             rounded({kOpening.left + 8, kOpening.top + 1, kOpening.right - 8, kOpening.top + 5}, 2))
        .add(kSocketReds.at(0.7),
             rounded({recess.left + 8, recess.top - 3, recess.right - 8, recess.top + 1}, 2))
        .add(0x8c8769ff,
             rounded({kOpening.left + 1, kOpening.top + 12, kOpening.left + 5, kOpening.bottom - 12}, 2))
        .add(kSocketReds.at(0.9), streak(12, 50))
        .add(kSocketReds.at(0.75),
             rounded({recess.left + 4, recess.bottom - 8, recess.right - 4, recess.bottom - 4}, 2))
        .add(kSocketReds.at(0.45), endStrip(true, 26, 2))
        .add(kSocketReds.at(0.05),
             rounded({inner.left + 4, inner.top + 4, inner.right - 4, inner.bottom - 4}, kOpeningCorner - 8))
        .add(kSocketReds.at(0.02),
             rounded({tongue.left - 6, tongue.bottom, tongue.right + 6, inner.bottom - 8}, 4))
        .add(0x79755aff, rounded(tongue, 3))
        .add(kSocketReds.at(0.85), rounded({lip.left + 10, lip.top + 1, lip.right - 10, lip.top + 3}, 1))
        .add(kSocketReds.at(1), rounded({lip.left + 40, lip.top + 2, lip.right - 40, lip.top + 4}, 1))
        .add(kSocketReds.at(0.6),
             rounded({recess.right - 12, recess.top + 8, recess.right - 4, recess.bottom - 8}, 3))
        .add(kSocketReds.at(0.88), streak(22, 34))
        .add(kSocketReds.at(0.65), rounded({recess.left, lip.bottom + 2, recess.right, lip.bottom + 30}, 10))
        .add(kSocketReds.at(0.8), rounded({lip.left + 60, lip.bottom - 2, lip.right - 60, lip.bottom}, 1))
        .add(kSocketReds.at(0.93), streak(30, 20))
        .add(kSocketReds.at(0.98), rounded({lip.left + 80, lip.top + 4, lip.right - 80, lip.top + 5.5}, 0.7))
        .add(kSocketReds.at(0.1),
             rounded({tongue.left + 4, tongue.bottom - 3, tongue.right - 4, tongue.bottom}, 1));
}

// Strips along the ends and the dark lower face where the page's lights sit.
void addLowerFace(KMArtwork& art)
{
    art.add(0xb24241ff, endStrip(true, 12, 4))
        .add(0x7a4544ff, endStrip(false, 12, 4))
        .add(0x581010ff, rounded(kLowerFace, 40))
        .add(0xc98887ff, endStrip(true, 6, 2))
        .add(0xb29797ff, endStrip(false, 6, 2));
    // One colour per band, so the array size and the loop count of 4 must match.
    const uint32 darks[] = {0x4f1010ff, 0x481111ff, 0x3d1110ff, 0x2d1010ff};
    // step is 79.7 / 5 = 15.94, so the bands start at 395.94, 411.88, 427.82 and 443.76; each runs
    // to the face's bottom and is 8 narrower per side than the last, band 3 covering x 155.3 to
    // 1327.4.
    const double step = (kLowerFace.bottom - kLowerFace.top) / 5;
    for (int i = 0; i < 4; ++i) {
        const double top = kLowerFace.top + step * (i + 1);
        art.add(darks[i],
                rounded({kLowerFace.left + 10 + 8 * i, top, kLowerFace.right - 10 - 8 * i, kLowerFace.bottom},
                        30));
    }
}

void addShadow(KMArtwork& art)
{
    const double base = kShell.bottom;
    art.add(0x00000020, oval({26.5, base - 30, 1449.0, base + 10}))
        .add(0x00000014, oval({kShell.left - 10, base - 16, kShell.right + 10, 486.2}))
        .add(0x8a1817ff, crescent({kShell.left + kShellCorner, base - kShellCorner}, kShellCorner, {6, -6}));
    const uint32 alphas[] = {0x2c, 0x2c, 0x36, 0x3e, 0x44, 0x49, 0x4f, 0x57, 0x5e};
    for (int i = 0; i < 9; ++i) {
        // in runs 60 to 260 and depth 10 to 2, so the last oval covers x 311.3 to 1171.4 and y
        // 465.7 to 469.7.
        const double in = 60 + 25 * i;
        const double depth = 10 - i;
        // alphas[i] is passed as the whole colour value, so only its lowest byte is set.
        art.add(alphas[i], oval({kShell.left + in, base - 2, kShell.right - in, base + depth}));
    }
    // Thin bars hugging the baseline, from base - 13 (454.7) down to base + 4 (471.7).
    art.add(0x792120ff, rounded({kShell.left + 100, base - 8, kShell.right - 100, base - 5}, 1.5))
        .add(0x8b2222ff, rounded({kShell.left + 110, base - 11, kShell.right - 110, base - 8}, 1.5))
        .add(0x6a1a19ff, rounded({kShell.left + 120, base - 5, kShell.right - 120, base - 3}, 1))
        .add(0x8b6b6bff, rounded({kShell.left + 140, base - 13, kShell.right - 140, base - 11.5}, 0.7))
        .add(0x754645ff, rounded({kShell.left + 130, base - 3, kShell.right - 130, base - 1.5}, 0.7))
        .add(0x785a5a66, rounded({kShell.left + 90, base - 1.5, kShell.right - 90, base}, 0.7))
        .add(0x00000038, rounded({kShell.left + 80, base, kShell.right - 80, base + 2}, 1))
        .add(0x00000047, rounded({kShell.left + 110, base, kShell.right - 110, base + 1.2}, 0.6))
        .add(0x00000029, rounded({kShell.left + 60, base + 1, kShell.right - 60, base + 4}, 1.5));
}

}  // namespace

KMArtwork qxqUsbSideArtwork()
{
    KMArtwork art;
    // The tiny ellipse at (371.3, 40.25) sits just above the shell's top edge at 41.9 and is added
    // before the shell outline.
    art.add(0xde9392ff, KMPathBuilder().ellipse({kShell.left + 320, 40.25}, 3.35, 1.25))
        .add(0xf03330ff, rounded(kShell, kShellCorner));
    // The parts are added in this order, so the socket and the lower face come after the shell's
    // bands and the shadow comes last; moving a call changes which layers follow which.
    addShell(art);
    addSocket(art);
    addLowerFace(art);
    addShadow(art);
    return art;
}
