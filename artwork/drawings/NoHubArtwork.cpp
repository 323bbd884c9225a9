// The no-hub notice: a yellow title band with the warning, and under it two scenes drawn as black
// line art on a sand-coloured panel. On the left a laptop is cabled to a USB hub and the hub to
// the three-input model, a dark-red cross above the hub; on the right the laptop is cabled
// straight to the model, a green check mark above the cable. The models are small copies of the
// three-input front.

#include "artwork/KMLettering.h"
#include "artwork/drawings/DeviceArtwork.h"
#include "artwork/drawings/FourInputParts.h"
#include "artwork/drawings/PenStrokes.h"

namespace {

constexpr CRect kPanel{-322.4, 109.0, -18.4, 190.1};
constexpr CRect kBand{kPanel.left, kPanel.top, kPanel.right, 129.6};
constexpr CRect kWarning{-289.7, 116.4, -51.1, 124.1};
constexpr const char* kWarningText = "Do not update the firmware while connected via a USB hub";

constexpr uint32 kPanelSand = 0xd7c8a1ff;
constexpr uint32 kBandYellow = 0xf4da5a9b;
constexpr uint32 kInk = 0x000000ff;
constexpr uint32 kSoftInk = 0x000000f9;
constexpr uint32 kCheckGreen = 0x23cc23ff;
constexpr uint32 kCrossRed = 0x8f0000ff;
constexpr uint32 kHubTopSand = 0xd6cdb5ff;

// The front picture's scale and place in each scene.
constexpr CGraphicsTransform kRightModel(0.01931, 0, 0, 0.01933, -65.41, 165.71);
constexpr CGraphicsTransform kLeftModel(0.01931, 0, 0, 0.01932, -197.74, 166.84);

constexpr CRect kCheck{-81.2, 140.5, -54.5, 167.2};
constexpr CRect kCross{-236.1, 140.3, -211.1, 162.5};

struct Laptop
{
    CRect screen;
    CRect base;
};
constexpr Laptop kLeftLaptop{{-308.6, 140.0, -256.6, 173.1}, {-313.2, 172.8, -252.7, 175.7}};
constexpr Laptop kRightLaptop{{-144.4, 140.0, -92.4, 173.1}, {-148.9, 172.8, -88.5, 175.7}};

constexpr CRect kHubFront{-243.9, 173.1, -216.5, 178.6};
constexpr CRect kHubTop{-243.3, 169.8, -217.1, 173.7};
constexpr double kLine = 0.8;  // the line art's pen
constexpr double kCable = 0.9;
constexpr double kPortWidth = 5.4;
constexpr double kPortHeight = 2.6;
constexpr double kPortY = (kHubFront.top + kHubFront.bottom) / 2;
constexpr double kPortX[] = {kHubFront.left + 5, kHubFront.left + 12.5, kHubFront.right - 5};

// p mapped so that its box becomes box exactly.
KMPathBuilder fitted(KMPathBuilder p, const CRect& box)
{
    fitGroup(std::span<KMPathBuilder>(&p, 1), box);
    return p;
}

// An outline of the pen's width around r: the shape and its hole.
KMPathBuilder frame(const CRect& r, double radius)
{
    return KMPathBuilder().roundRect(r, radius).roundRect(CRect(r).inset(kLine, kLine), radius / 2, false);
}

CRect port(double centreX)
{
    return {centreX - kPortWidth / 2, kPortY - kPortHeight / 2, centreX + kPortWidth / 2,
            kPortY + kPortHeight / 2};
}

// The tongue's dark slot in the upper half of a USB-A port.
KMPathBuilder slot(double centreX)
{
    const CRect p = port(centreX);
    return KMPathBuilder().rect({p.left + kLine, p.top + kLine, p.right - kLine, kPortY + 0.1});
}

KMPathBuilder screen(const Laptop& l)
{
    return KMPathBuilder()
        .roundRect(l.screen, 2)
        .roundRect({l.screen.left + 2.2, l.screen.top + 2.2, l.screen.right - 2.2, l.screen.bottom - 1.4},
                   0.8, false);
}

// The keyboard deck seen edge on: a flat slab, a little narrower at its top.
KMPathBuilder deck(const Laptop& l)
{
    const CRect& b = l.base;
    return solid({{b.left + 2.5, b.top}, {b.right - 2.5, b.top}, {b.right, b.bottom}, {b.left, b.bottom}});
}

// The hub's top face in perspective, its far edge shorter than the near one.
std::vector<CPoint> hubTop(double in)
{
    const CRect& t = kHubTop;
    return {{t.left + 1 + in, t.top + in},
            {t.right - 1 - in, t.top + in},
            {t.right - in, t.bottom - in},
            {t.left + in, t.bottom - in}};
}

// One layer per glyph, the line filling its place in the band.
void addWarning(KMArtwork& art)
{
    const KMLettering pen({.capHeight = 5.2, .weight = 0.15, .slant = 0, .tracking = 0.1});
    std::vector<KMPathBuilder> glyphs = pen.glyphs(kWarningText, {0, 0});
    fitGroup(glyphs, kWarning);
    for (KMPathBuilder& g : glyphs) {
        art.add(kInk, g);
    }
}

KMPathBuilder checkMark()
{
    KMPathBuilder p;
    p.thickLine({0, 14}, {9, 24}, 5.4).thickLine({6.6, 26}, {27, 3}, 5.4);
    return fitted(p, kCheck);
}

KMPathBuilder cross()
{
    KMPathBuilder p;
    p.thickLine({0, 0}, {25, 22}, 4.2).thickLine({25, 0}, {0, 22}, 4.2);
    return fitted(p, kCross);
}

}  // namespace

KMArtwork noHubArtwork()
{
    const KMArtwork model = threeInputFrontArtwork();
    const double cableY = kLeftLaptop.base.top + 1.6;

    KMArtwork art;
    art.add(kPanelSand, KMPathBuilder().rect(kPanel)).add(kBandYellow, KMPathBuilder().rect(kBand));
    addWarning(art);

    // The right way: laptop straight to the model.
    art.add(kCheckGreen, checkMark())
        .add(kInk, wire({{kRightLaptop.base.right - 1, cableY}, {-75, cableY}, {-71, 172.3}, {-63, 172.3}},
                        kCable, 2))
        .copyLayers(model, 0, model.size(), kRightModel);

    // The wrong way: through the hub.
    art.add(kInk, frame(kHubFront, 1.2))
        .add(kInk, frame(port(kPortX[0]), 0.3))
        .add(kSoftInk, slot(kPortX[0]))
        .add(kInk, frame(port(kPortX[1]), 0.3))
        .add(kSoftInk, slot(kPortX[1]))
        .add(kInk, frame(port(kPortX[2]), 0.3))
        .add(kInk, screen(kLeftLaptop))
        .add(kSoftInk, deck(kLeftLaptop))
        .add(kInk, wire({{kLeftLaptop.base.right - 1, cableY},
                         {-248.5, cableY},
                         {-248.5, 165},
                         {-230.2, 165},
                         {-230.2, kHubTop.top + 1}},
                        kCable, 2))
        .add(kCrossRed, cross())
        .add(kInk, wire({{kPortX[2], kPortY}, {-208, kPortY}, {-204, 173.4}, {-195.5, 173.4}}, kCable, 2))
        .copyLayers(model, 0, model.size(), kLeftModel)
        .add(kInk, KMPathBuilder().rect(CRect(port(kPortX[2])).inset(kLine, kLine)))
        .add(kHubTopSand, solid(hubTop(0)))
        .add(kInk, KMPathBuilder().polygon(hubTop(0)).polygon(hubTop(kLine * 0.8), false));

    art.add(kInk, screen(kRightLaptop)).add(kSoftInk, deck(kRightLaptop));
    return art;
}
