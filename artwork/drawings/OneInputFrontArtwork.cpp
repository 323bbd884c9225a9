// The one-input model from the front, lit from above: a small red case with a domed top, a bright
// band across its upper face and darker flanks and lower face, the USB socket in a recess in the
// lower middle of the face, and a soft shadow under its foot. It shows no LED and no lettering.

#include "artwork/drawings/DeviceArtwork.h"
#include "artwork/drawings/DeviceShading.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr CRect kBox{54.4, 42.9, 571.9, 432.0};
constexpr CRect kCase{60, 46, 566, 405};
constexpr double kShoulder = 110;  // how far the dome's curve reaches in from either side
constexpr double kBottomCorner = 30;

// The socket's metal shell; the recess in the case runs round it.
constexpr CRect kShell{222.7, 255.8, 401.8, 323.3};

constexpr ColourRun kCaseReds{0x4d0f0fff, 0xff4342ff};
constexpr ColourRun kSocketReds{0x410d0cff, 0xff4242ff};
constexpr ColourRun kMetal{0x84827cff, 0xc7bab0ff};
constexpr ColourRun kFootReds{0x2c0f0fff, 0x962222ff};

// The case outline inset by inset: the dome's shoulders curve down into straight flanks.
void caseOutline(KMPathBuilder& path, double inset, bool clockwise)
{
    const double l = kCase.left + inset;
    const double r = kCase.right - inset;
    const double t = kCase.top + inset;
    const double b = kCase.bottom - inset;
    const double s = std::max(kShoulder - inset, 10.0);
    const double drop = std::max(60 - inset * 0.5, 8.0);
    const double bc = std::max(kBottomCorner - inset * 0.5, 4.0);
    Loop({l, b - bc})
        .line({l, t + drop})
        .curve({l, t + drop * 0.3}, {l + s * 0.35, t}, {l + s, t})
        .line({r - s, t})
        .curve({r - s * 0.35, t}, {r, t + drop * 0.3}, {r, t + drop})
        .line({r, b - bc})
        .curve({r, b - bc * 0.45}, {r - bc * 0.45, b}, {r - bc, b})
        .line({l + bc, b})
        .curve({l + bc * 0.45, b}, {l, b - bc * 0.45}, {l, b - bc})
        .addTo(path, clockwise);
}

// The dome: the case outline above bottom, inset by inset.
KMPathBuilder dome(double inset, double bottom)
{
    const double l = kCase.left + inset;
    const double r = kCase.right - inset;
    const double t = kCase.top + inset;
    const double s = std::max(kShoulder - inset, 10.0);
    const double drop = std::min(std::max(60 - inset * 0.5, 8.0), bottom - t);
    KMPathBuilder path;
    Loop({l, bottom})
        .line({l, t + drop})
        .curve({l, t + drop * 0.3}, {l + s * 0.35, t}, {l + s, t})
        .line({r - s, t})
        .curve({r - s * 0.35, t}, {r, t + drop * 0.3}, {r, t + drop})
        .line({r, bottom})
        .addTo(path);
    return path;
}

// A thin strip along the top edge, reaching up above it by rise.
KMPathBuilder topStrip(double shorten, double rise, double depth)
{
    const double l = kCase.left + kShoulder * 0.6 + shorten;
    const double r = kCase.right - kShoulder * 0.6 - shorten;
    const double t = kCase.top - rise;
    KMPathBuilder path;
    Loop({l, t + rise + depth})
        .curve({l + 20, t}, {l + 40, t}, {l + 60, t})
        .line({r - 60, t})
        .curve({r - 40, t}, {r - 20, t}, {r, t + rise + depth})
        .addTo(path);
    return path;
}

KMPathBuilder rounded(const CRect& r, double radius)
{
    return KMPathBuilder().roundRect(r, radius);
}

void addCase(KMArtwork& art)
{
    art.add(0xcab1b1ff, topStrip(0, 3.1, 1.5))
        .add(0xac7979ff, topStrip(20, 2.2, 1.2))
        .add(0xcab1b1ff, topStrip(60, 1.4, 1));
    art.add(0xe41918ff, outlineAt(caseOutline, 0));
    // The rounded edges darken the body towards its outline.
    addInsetStack(art, caseOutline, 0, 1.2, 20, [](double t) { return kCaseReds.at(0.55 * t); });
    for (int i = 0; i < 16; ++i) {
        art.add(kCaseReds.at(0.55 + 0.4 * i / 15.0), dome(8 + i * 1.8, kCase.top + 74));
    }
    for (int i = 0; i < 14; ++i) {
        const double t = i / 13.0;
        art.add(kCaseReds.at(0.6 + 0.4 * t), rounded({kCase.left + 22 + i * 6, kCase.top + 78 + i * 2.6,
                                                      kCase.right - 22 - i * 6, kCase.top + 160 - i * 2.6},
                                                     14 - i * 0.8));
    }
    for (int i = 0; i < 14; ++i) {
        const double t = i / 13.0;
        art.add(kCaseReds.at(0.3 + 0.15 * t), rounded({kCase.left + 24 + i * 2, kCase.top + 172 + i * 1.5,
                                                       kCase.right - 24 - i * 2, kCase.bottom - 12 - i * 1.5},
                                                      20));
    }
    for (int i = 0; i < 7; ++i) {
        const double t = i / 6.0;
        art.add(kCaseReds.at(0.15 + 0.2 * t), rounded({kCase.left + 4 + i * 1.5, kCase.top + 70,
                                                       kCase.left + 18 - i * 0.5, kCase.bottom - 24},
                                                      6));
    }
    for (int i = 0; i < 7; ++i) {
        const double t = i / 6.0;
        art.add(kCaseReds.at(0.1 + 0.15 * t), rounded({kCase.right - 18 + i * 0.5, kCase.top + 70,
                                                       kCase.right - 4 - i * 1.5, kCase.bottom - 24},
                                                      6));
    }
}

// The shell's outline grown by grow: wide at the top, the lower corners cut at a slant.
void shellOutline(KMPathBuilder& path, double grow, bool clockwise)
{
    const double l = kShell.left - grow;
    const double r = kShell.right + grow;
    const double t = kShell.top - grow;
    const double b = kShell.bottom + grow;
    const double cut = 26 + grow * 0.4;
    path.polygon({{l, t}, {r, t}, {r, b - cut}, {r - cut, b}, {l + cut, b}, {l, b - cut}}, clockwise);
}

void addSocket(KMArtwork& art)
{
    // The recess, darker the deeper; the translucent line down the case's left edge comes fifth.
    constexpr int kRecess = 19;
    for (int i = 0; i < kRecess; ++i) {
        const double grow = 24 - i * 1.2;
        const CRect r(kShell.left - grow, kShell.top - grow, kShell.right + grow, kShell.bottom + grow);
        art.add(kSocketReds.at(0.7 - 0.7 * i / (kRecess - 1)), rounded(r, 14 + grow * 0.5));
        if (i == 3) {
            art.add(0x693e3ec4,
                    rounded({kCase.left + 0.5, kCase.top + 60, kCase.left + 3, kCase.bottom - 30}, 1.2));
        }
    }
    // Light on the case beside the recess.
    for (int i = 0; i < 3; ++i) {
        const double reach = 30 - i * 8;
        art.add(kSocketReds.at(0.8 + i * 0.1), rounded({kShell.left - 60 - reach, kShell.top - 20 + i,
                                                        kShell.left - 32, kShell.top - 17 + i},
                                                       1.5))
            .add(kSocketReds.at(0.8 + i * 0.1), rounded({kShell.right + 32, kShell.top - 20 + i,
                                                         kShell.right + 60 + reach, kShell.top - 17 + i},
                                                        1.5));
    }
    // The shell: brushed metal, lightest along its top.
    for (int i = 0; i < 20; ++i) {
        KMPathBuilder band;
        shellOutline(band, -i * 0.45, true);
        art.add(kMetal.at(std::abs(std::sin(i * 0.35))), band);
    }
    // The opening, dark, and the tongue standing in it.
    for (int i = 0; i < 3; ++i) {
        KMPathBuilder opening;
        shellOutline(opening, -9 - i * 2, true);
        art.add(kSocketReds.at(0.05 * i), opening);
    }
    const CRect tongue(kShell.left + 30, kShell.top + 20, kShell.right - 30, kShell.top + 36);
    art.add(kMetal.at(0.2), rounded(CRect(tongue).offset(0, 3), 3)).add(kMetal.at(0.7), rounded(tongue, 3));
    for (int pin = 0; pin < 5; ++pin) {
        const double x = tongue.left + tongue.getWidth() * (pin + 0.5) / 5;
        art.add(kMetal.at(0.95), KMPathBuilder().rect({x - 7, tongue.bottom - 6, x + 7, tongue.bottom - 2}));
    }
    art.add(kMetal.at(1),
            KMPathBuilder().rect({tongue.left + 4, tongue.top + 1, tongue.right - 4, tongue.top + 2.5}));
    art.add(kMetal.at(1),
            KMPathBuilder().rect({kShell.left + 8, kShell.top + 1.5, kShell.right - 8, kShell.top + 3}))
        .add(kMetal.at(0), KMPathBuilder().rect(
                               {kShell.left + 30, kShell.bottom - 3, kShell.right - 30, kShell.bottom - 1.5}))
        .add(kMetal.at(0.9),
             KMPathBuilder().rect({kShell.left + 1.5, kShell.top + 6, kShell.left + 3, kShell.bottom - 30}));
}

void addFootAndShadow(KMArtwork& art)
{
    const double b = kCase.bottom;
    for (int i = 0; i < 6; ++i) {
        art.add(kFootReds.at(1 - i / 5.0 * 0.6),
                rounded({kCase.left + 2 + i * 2, b - 34 + i * 4.5, kCase.right - 2 - i * 2, b}, 24 - i * 2));
    }
    art.add(kFootReds.at(0.2), rounded({kCase.left + 34, b - 2, kCase.right - 34, b + 9}, 3))
        .add(kFootReds.at(0), rounded({kCase.left + 40, b + 5, kCase.right - 40, b + 10}, 2))
        .add(kFootReds.at(0.5), KMPathBuilder().rect({kCase.left + 40, b - 1, kCase.right - 40, b + 1}));

    const auto shade = [&](double inset, double down) {
        return rounded({kBox.left + inset, b - 4, kBox.right - inset, kBox.bottom - down},
                       std::max(14 - inset * 0.2, 3.0));
    };
    const auto rim = [&](double inset, double top, double bottom) {
        return rounded({kCase.left + inset, b + top, kCase.right - inset, b + bottom}, 1.5);
    };
    art.add(0x00000027, shade(0, 0))
        .add(0x00000027, shade(6, 3))
        .add(0x0000003d, shade(12, 6))
        .add(0x0303034d, shade(20, 9))
        .add(0x461010ff, rim(44, 8, 11))
        .add(0x0000005b, shade(30, 12))
        .add(0x0303034d, shade(40, 14))
        .add(0x721a1aff, rim(46, 8.5, 10))
        .add(0x592b2bff, rim(60, 10, 11.5))
        .add(0x500e0dff, rim(50, 11, 12.5))
        .add(0x823b3aff, rim(80, 8.6, 9.2))
        .add(0x0000003d, shade(50, 16))
        .add(0x0000003d, shade(70, 17))
        .add(0x00000072, shade(90, 18))
        .add(0x190e0e96, rim(48, 12, 14))
        .add(0x00000072, shade(110, 19))
        .add(0x0000003d, shade(8, 1))
        .add(0x0000003d, shade(16, 4))
        .add(0x0303034d, shade(140, 19.5))
        .add(0x00000027, shade(3, 1.5));
}

}  // namespace

KMArtwork oneInputFrontArtwork()
{
    KMArtwork art;
    addCase(art);
    addSocket(art);
    addFootAndShadow(art);
    return art;
}
