// The triple footswitch, lit from the upper right: a dark box whose sloping top carries three
// holes, and a chrome push switch (cap, plunger, threaded collar) seen slightly from above. The
// pressed switch keeps the collar where it is and lowers the cap onto it.

#include "artwork/drawings/ShadedPedalArtwork.h"
#include "artwork/drawings/ShadedPedalGradients.h"

#include <array>
#include <cmath>

namespace {

constexpr CRect kBaseFrame{-486.1, 89.6, 53.7, 313.9};
constexpr CRect kBaseBox{-421.3, 186.4, -13.3, 286.3};
constexpr CRect kPressedFrame{-233.6, 157.2, -197.7, 211.3};

// The box: the top's back edge is drawn in by the perspective, its front edge runs the full
// width; a rounded edge strip leads down to the upright front.
constexpr double kBackInset = 14;
constexpr double kTopFront = 222;
constexpr double kFrontTop = 238.5;

// The switch, standing on the top: collar, plunger and cap are upright cylinders whose ends show
// as ellipses.
constexpr double kSwitchX = -215.85;
constexpr double kSwitchTop = 158.9;
constexpr double kSwitchBottom = 210.0;
constexpr double kSilhouetteRx = 15.95;
constexpr double kMargin = 0.35;  // the silhouette's rim around the parts
constexpr double kCollarRx = kSilhouetteRx - kMargin;
constexpr double kCollarTop = 188;
constexpr double kCollarBottom = kSwitchBottom - 2.5;
constexpr double kCollarRy = 2.5 - kMargin;
constexpr double kCapRx = 11.5;
constexpr double kCapRy = 3.2;
constexpr double kCapTop = 162.6;  // centre of its top face
constexpr double kCapBottom = 174;
constexpr double kPlungerRx = 9.6;
constexpr int kGrooves = 15;
constexpr double kFirstGroove = 190.2;
constexpr double kLastGroove = 207.4;
constexpr double kGrooveWidth = 0.55;
// How far a press lowers the cap: the pressed switch's top stands at 171.3.
constexpr double kPress = 171.3 - kSwitchTop;

// Where the complete picture stands each released switch: middle, left, right.
constexpr std::array<CPoint, 3> kSwitchPlaces{{{-1.85, -1.72}, {-134.64, -1.67}, {130.93, -1.79}}};

CGraphicsTransform moved(const CPoint& by)
{
    return CGraphicsTransform(1, 0, 0, 1, by.x, by.y);
}

// Half an upright cylinder, left (side -1) or right (side +1) of its axis: the back of its top
// ellipse, its side and the front of its bottom ellipse.
KMPathBuilder cylinderHalf(double rx, double topY, double topRy, double bottomY, double bottomRy, int side)
{
    KMPathBuilder p;
    if (side < 0) {
        p.arc({kSwitchX, topY}, rx, topRy, 270, 180).arc({kSwitchX, bottomY}, rx, bottomRy, 180, 90);
    } else {
        p.arc({kSwitchX, topY}, rx, topRy, 270, 360).arc({kSwitchX, bottomY}, rx, bottomRy, 0, 90);
    }
    return p.close();
}

// The switch's outline: cap over plunger over collar, with the rim kMargin wide. A pressed cap
// (lowered by drop) sits on the collar and hides the plunger.
KMPathBuilder silhouette(double drop)
{
    const double capRx = kCapRx + kMargin;
    const double capTop = kCapTop + drop;
    const double capBottom = kCapBottom + drop;
    const double neckRx = kPlungerRx + kMargin;
    const double collarTop = kCollarTop - kCollarRy - kMargin;
    KMPathBuilder p;
    p.arc({kSwitchX, capTop}, capRx, capTop - kSwitchTop - drop, 180, 360);
    if (capBottom < collarTop) {
        p.lineTo({kSwitchX + capRx, capBottom})
            .lineTo({kSwitchX + neckRx, capBottom + kCapRy})
            .lineTo({kSwitchX + neckRx, collarTop});
    } else {
        p.lineTo({kSwitchX + capRx, collarTop});
    }
    p.lineTo({kSwitchX + kSilhouetteRx, kCollarTop})
        .arc({kSwitchX, kCollarBottom}, kSilhouetteRx, 2.5, 0, 180);
    p.lineTo({kSwitchX - kSilhouetteRx, kCollarTop});
    if (capBottom < collarTop) {
        p.lineTo({kSwitchX - neckRx, collarTop})
            .lineTo({kSwitchX - neckRx, capBottom + kCapRy})
            .lineTo({kSwitchX - capRx, capBottom});
    } else {
        p.lineTo({kSwitchX - capRx, collarTop});
    }
    return p.close();
}

// The cap, lowered by drop: its two halves, the lit top face and the glint on its rim.
void addCap(KMArtwork& art, double drop, uint32 colour)
{
    const double top = kCapTop + drop;
    const double bottom = kCapBottom + drop;
    art.add(colour, cylinderHalf(kCapRx, top, kCapRy, bottom, kCapRy, -1))
        .add(colour, cylinderHalf(kCapRx, top, kCapRy, bottom, kCapRy, 1))
        .add(colour, KMPathBuilder().ellipse({kSwitchX, top + 0.2}, kCapRx - 0.9, kCapRy - 0.5))
        .add(colour, KMPathBuilder()
                         .arc({kSwitchX, top}, kCapRx, kCapRy, 290, 352)
                         .arc({kSwitchX, top}, kCapRx - 1.3, kCapRy - 0.5, 352, 290)
                         .close());
}

// The collar's halves and its fifteen thread grooves, top to bottom: thin bands that follow the
// front of the cylinder.
void addCollar(KMArtwork& art, uint32 colour, uint32 grooveColour)
{
    art.add(colour, cylinderHalf(kCollarRx, kCollarTop, kCollarRy, kCollarBottom, kCollarRy, -1))
        .add(colour, cylinderHalf(kCollarRx, kCollarTop, kCollarRy, kCollarBottom, kCollarRy, 1));
    const double step = (kLastGroove - kFirstGroove) / (kGrooves - 1);
    for (int i = 0; i < kGrooves; ++i) {
        const double y = kFirstGroove + step * i;
        const double rx = kCollarRx - 0.25;
        art.add(grooveColour, KMPathBuilder()
                                  .arc({kSwitchX, y}, rx, kCollarRy, 0, 180)
                                  .arc({kSwitchX, y - kGrooveWidth}, rx, kCollarRy, 180, 0)
                                  .close());
    }
}

// The plunger between cap and collar: from the front of the cap's underside down into the
// collar's opening.
KMPathBuilder plungerHalf(int side)
{
    const double reach = std::acos(kPlungerRx / kCapRx) * 180.0 / M_PI;
    const double capEdge = side < 0 ? 180 - reach : reach;
    const double collarEdge = side < 0 ? 180 : 0;
    return KMPathBuilder()
        .arc({kSwitchX, kCapBottom}, kCapRx, kCapRy, 90, capEdge)
        .lineTo({kSwitchX + side * kPlungerRx, kCollarTop})
        .arc({kSwitchX, kCollarTop}, kPlungerRx, kCollarRy, collarEdge, 90)
        .close();
}

// A hole in the top, where a switch of the complete picture stands.
KMPathBuilder hole(const CPoint& place)
{
    return KMPathBuilder().ellipse({kSwitchX + place.x, kSwitchBottom - 3.2 + place.y}, 18.5, 4.9);
}

}  // namespace

KMArtwork trippleFootswitchBaseArtwork()
{
    const double l = kBaseBox.left;
    const double r = kBaseBox.right;
    const double t = kBaseBox.top;
    const double b = kBaseBox.bottom;
    const double mid = kSwitchX;

    KMArtwork art;
    art.addFrame(0x08080800, kBaseFrame)
        .add(0x080808ff,
             KMPathBuilder().roundedPolygon(
                 {{l + kBackInset, t}, {r - kBackInset, t}, {r, kTopFront}, {r, b}, {l, b}, {l, kTopFront}},
                 5))
        .add(0x2f2f2fff, KMPathBuilder().roundRect({l + 3, kFrontTop, r - 3, b - 3}, 4))
        .add(0x2f2f2fff, KMPathBuilder().polygon({{l + kBackInset + 2.5, t + 2},
                                                  {r - kBackInset - 2.5, t + 2},
                                                  {r - 4, kTopFront - 1},
                                                  {l + 4, kTopFront - 1}}))
        .add(0x7b7b7bff, KMPathBuilder().polygon({{r - kBackInset - 5.5, t + 2},
                                                  {r - kBackInset - 2.5, t + 2},
                                                  {r - 4, kTopFront - 1},
                                                  {r - 8, kTopFront - 1}}))
        .add(0x282828ff, KMPathBuilder().roundRect({l + 2, kTopFront - 0.5, r - 2, kFrontTop + 0.5}, 3))
        .add(0x282828ff, KMPathBuilder().roundRect({mid - 1, kTopFront, r - 4, kFrontTop - 0.5}, 3))
        .add(0x282828ff, KMPathBuilder().roundRect({l + 4, kTopFront, mid + 1, kFrontTop - 0.5}, 3));
    for (int place : {0, 2, 1}) {
        art.add(0x0a0a0aff, hole(kSwitchPlaces[place]));
    }
    art.fitPathsTo(kBaseBox);
    addShadedGradients(art, kSwitchBase);
    return art;
}

KMArtwork trippleSwitchUpArtwork()
{
    KMArtwork art;
    art.add(0x686868ff, silhouette(0));
    addCap(art, 0, 0x686868ff);
    addCollar(art, 0x686868ff, 0x00000037);
    art.add(0x00000037, plungerHalf(-1)).add(0x00000037, plungerHalf(1));
    addShadedGradients(art, kSwitchUp);
    return art;
}

KMArtwork trippleSwitchDownArtwork()
{
    KMArtwork art;
    art.addFrame(0x68686800, kPressedFrame).add(0x686868ff, silhouette(kPress));
    addCap(art, kPress, 0x686868ff);
    addCollar(art, 0x686868ff, 0x00000037);
    addShadedGradients(art, kSwitchDown);
    return art;
}

KMArtwork trippleSwitchCompleteArtwork()
{
    const KMArtwork base = trippleFootswitchBaseArtwork();
    const KMArtwork up = trippleSwitchUpArtwork();
    KMArtwork art;
    art.addFrame(0xbcbcbc00, kBaseFrame).copyLayers(base, 1, 11);
    for (const CPoint& place : kSwitchPlaces) {
        art.copyLayers(up, 0, up.size(), moved(place));
    }
    addShadedGradients(art, kSwitchComplete);
    return art;
}
