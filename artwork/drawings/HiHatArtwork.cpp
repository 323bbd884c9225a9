// The hi-hat controller from the side, lit from the upper left: a tall post at the left with a slot
// in its slanted right face, a long base plate to the heel rest, and the footboard hinged at the
// heel whose toe end sinks into the slot. The strip of the post's face beside the slot is a layer
// of its own ("COVER1") so that the view can draw it again over the footboard.

#include "artwork/drawings/PedalArtwork.h"

#include <cmath>
#include <vector>

namespace {

constexpr CRect kBodyBox{13.1, 117.5, 1920.7, 459.3};
constexpr CRect kBoardBox{328.9, 26.7, 1653.3, 446.3};

// The post: its front face, then the slanted right face in which the slot runs.
// The cover is the strip of the face between the face's edge and the slot.
constexpr CPoint kCoverTop{281.0, 140.1};
constexpr CPoint kCoverBottom{387.6, 370.5};
constexpr double kCoverWidth = 19;
constexpr double kCoverOffset = 11;  // from the face's edge
constexpr double kPostLeft = 30;
constexpr double kOutline = 3;
constexpr double kPostTop = kBodyBox.top + kOutline;
constexpr double kFaceSlant = (kCoverBottom.x - kCoverWidth - kCoverTop.x) / (kCoverBottom.y - kCoverTop.y);
// Where the face's edge leaves the post's top.
constexpr double kFaceTop = kCoverTop.x - kCoverOffset - (kCoverTop.y - kPostTop) * kFaceSlant;
constexpr double kSlotWidth = 30;
constexpr double kRightFaceWidth = 70;

// The base plate from the post to the heel rest, and the feet under it.
constexpr double kPlateTop = 404;
constexpr double kPlateBottom = 440;
constexpr double kPlateRight = 1905;
constexpr double kHeelLeft = 1590;
constexpr double kHeelTop = 380;
constexpr double kFootBottom = 452;

// The footboard: a bar from its toe at the post down to the heel, this long, thick and steep.
constexpr CPoint kToe{345, 28};
constexpr double kBoardLength = 1372;
constexpr double kBoardThickness = 45;
constexpr double kBoardAngle = 15.9;

// x of the slanted face line that leaves the top at kFaceTop + offset.
double faceX(double offset, double y)
{
    return kFaceTop + offset + (y - kPostTop) * kFaceSlant;
}

KMPathBuilder slantedBand(double fromOffset, double toOffset, double top, double bottom)
{
    return KMPathBuilder().polygon({{faceX(fromOffset, top), top},
                                    {faceX(toOffset, top), top},
                                    {faceX(toOffset, bottom), bottom},
                                    {faceX(fromOffset, bottom), bottom}});
}

struct Foot
{
    KMPathBuilder block, top, front, side, sole;
};

Foot foot(double left, double width)
{
    const double right = left + width;
    Foot f;
    f.block.roundRect({left, kPlateBottom - 4, right, kFootBottom}, 3);
    f.top.rect({left + 2, kPlateBottom - 2, right - 2, kPlateBottom + 2});
    f.front.rect({left + 3, kPlateBottom + 2, right - 14, kFootBottom - 3});
    f.side.rect({right - 14, kPlateBottom + 2, right - 2, kFootBottom - 3});
    f.sole.roundRect({left, kFootBottom - 3, right, kFootBottom}, 1.5);
    return f;
}

}  // namespace

KMArtwork hiHatBodyArtwork()
{
    const double faceBottom = kPlateTop;
    const double cover = kCoverOffset;
    const auto silhouette = [&](double grow) {
        return KMPathBuilder().roundedPolygon({{kPostLeft - grow, kPlateBottom + grow},
                                               {kPostLeft - grow, kPostTop - grow},
                                               {kFaceTop + kRightFaceWidth + grow, kPostTop - grow},
                                               {faceX(kRightFaceWidth + grow, kPlateTop), kPlateTop - grow},
                                               {kPlateRight + grow, kPlateTop - grow},
                                               {kPlateRight + grow, kPlateBottom + grow}},
                                              12);
    };
    const Foot left = foot(60, 130);
    const Foot right = foot(1760, 130);

    KMArtwork art;
    art.add(0xc9c9c9ff,
            KMPathBuilder().roundRect({kHeelLeft - 60, kPlateTop + 3, kHeelLeft - 10, kPlateTop + 6}, 1))
        .add(0x0000002e, KMPathBuilder().ellipse({kHeelLeft - 20, kPlateTop - 2}, 40, 4))
        .add(0x00000044,
             KMPathBuilder().roundRect({kBodyBox.left, kFootBottom - 6, kBodyBox.right, kBodyBox.bottom}, 6))
        .add(0x121211ff, silhouette(kOutline))
        .add(0x2d2d2dff,
             KMPathBuilder().rect({kPostLeft + 6, kPostTop, kFaceTop + kRightFaceWidth, kPostTop + 10}))
        .add(0x101010ff, slantedBand(cover, kRightFaceWidth, kPostTop + 6, faceBottom))
        .add(0x1b1a19ff, KMPathBuilder().polygon({{kPostLeft + 6, kPostTop + 8},
                                                  {faceX(0, kPostTop + 8), kPostTop + 8},
                                                  {faceX(0, faceBottom), faceBottom},
                                                  {faceX(0, faceBottom) + 160, faceBottom},
                                                  {faceX(0, faceBottom) + 160, kPlateTop + 8},
                                                  {kPostLeft + 6, kPlateTop + 8}}))
        .add(0x3a3b3cff, KMPathBuilder().rect({kPostLeft + 10, kPostTop + 3, kFaceTop + 20, kPostTop + 6}))
        .add(0x0f0e0eff,
             KMPathBuilder().roundRect({kPostLeft, kPostTop + 2, kPostLeft + 16, kPlateBottom}, 8))
        .add(0x151515ff, KMPathBuilder().rect({kPostLeft + 16, 300, faceX(0, 300), kPlateTop + 8}))
        .add(0x1e1e1eff, slantedBand(cover + kCoverWidth, cover + kCoverWidth + kSlotWidth, 140, 370))
        .add(0x0b0b0bff,
             KMPathBuilder().rect({faceX(0, faceBottom), kPlateTop + 8, kPlateRight, kPlateBottom}))
        .add(0x1a1a19ff,
             KMPathBuilder().rect({faceX(kRightFaceWidth, kPlateTop), kPlateTop, kHeelLeft, kPlateTop + 4}))
        .add(0x1d1d1cff, KMPathBuilder().rect(
                             {faceX(kRightFaceWidth, kPlateTop), kPlateTop + 10, kHeelLeft, kPlateTop + 13}))
        .add(0x0f0f0eff, KMPathBuilder().roundedPolygon({{kHeelLeft, kPlateTop + 6},
                                                         {kHeelLeft + 40, kHeelTop},
                                                         {kPlateRight - 20, kHeelTop},
                                                         {kPlateRight, kPlateTop + 6},
                                                         {kPlateRight, kPlateBottom},
                                                         {kHeelLeft, kPlateBottom}},
                                                        8))
        .add(0x161615ff, KMPathBuilder().rect({kHeelLeft + 50, kHeelTop + 6, kPlateRight - 30, kPlateTop}))
        .add(0x232323ff, KMPathBuilder().rect({kHeelLeft + 44, kHeelTop + 1, kPlateRight - 24, kHeelTop + 4}))
        .add(0x2c2d2eff,
             KMPathBuilder().rect({kHeelLeft + 60, kPlateTop + 14, kPlateRight - 40, kPlateTop + 17}))
        .add(0x353432ff, right.block)
        .add(0x353432ff, right.sole)
        .add(0x00000027, KMPathBuilder().ellipse({kPlateRight - 10, kFootBottom}, 30, 6))
        .add(0x0000001d, KMPathBuilder().ellipse({kPostLeft + 40, kFootBottom}, 55, 7))
        .add(0x0000004c, KMPathBuilder().ellipse({kPostLeft + 20, kFootBottom - 2}, 30, 5))
        .add(0x494946ff, right.front)
        .add(0x31302eff, left.block)
        .add(0x51504eff, right.top)
        .add(0x3e3c3bff, left.front)
        .add(0x535250ff, left.top)
        .add(0x333230ff, left.side)
        .add(0x6b6966ff, left.sole)
        .add(0x101010ff, slantedBand(cover, cover + kCoverWidth, kCoverTop.y, kCoverBottom.y), "COVER1");
    return art.fitPathsTo(kBodyBox);
}

KMArtwork hiHatFootboardArtwork()
{
    // The board is authored lying along u (toe to heel) and v (top to underside), then laid at
    // its angle from the toe.
    const double s = std::sin(kBoardAngle * M_PI / 180.0);
    const double c = std::cos(kBoardAngle * M_PI / 180.0);
    const double length = kBoardLength;
    const double t = kBoardThickness;
    const KMPathBuilder outline = KMPathBuilder().roundRect({0, 0, length, t}, 6);
    // Laid at its angle, then stretched a touch so that it meets the box at the top, the heel and
    // the underside; the hinge parts below are placed on the page directly.
    KMArtwork laid;
    laid.add(0, outline.transformed(CGraphicsTransform(c, -s, s, c, kToe.x, kToe.y)));
    const CRect natural = laid.pathBounds();
    laid.fitPathsTo({natural.left, kBoardBox.top, kBoardBox.right, kBoardBox.bottom});
    const CRect fitted = laid.pathBounds();
    const double sx = fitted.getWidth() / natural.getWidth();
    const double sy = fitted.getHeight() / natural.getHeight();
    const CGraphicsTransform lay =
        CGraphicsTransform(sx, 0, 0, sy, fitted.left - natural.left * sx, fitted.top - natural.top * sy) *
        CGraphicsTransform(c, -s, s, c, kToe.x, kToe.y);
    const double sideTop = 9;
    const double edgeTop = t - 8;
    const auto along = [&](double u0, double u1, double v0, double v1) {
        return KMPathBuilder().rect({u0, v0, u1, v1}).transformed(lay);
    };
    // u at which the board's highlight passes page x.
    const auto uAtX = [&](double x) {
        const double x0 = lay.transformed(CPoint(0, sideTop + 2)).x;
        const double x1 = lay.transformed(CPoint(1, sideTop + 2)).x;
        return (x - x0) / (x1 - x0);
    };

    // The side's panels, alternating a face and its shine, left to right, in greys lit from the
    // left; the ramp runs from the lighter panels at the toe to the darker ones at the heel.
    const std::vector<uint32> panelColours = colourRamp(0xe4e3e1ff, 0x8f8d8bff, 37);
    size_t next = 0;
    const double panel = (length - 40) / 19;
    const auto panelLayer = [&](KMArtwork& art) {
        const size_t k = next;
        const double u0 = 30 + panel * static_cast<double>(k / 2);
        const KMPathBuilder shape = k % 2 == 0 ? along(u0, u0 + panel, sideTop + 4, edgeTop - 2)
                                               : along(u0 + 4, u0 + panel - 4, sideTop + 7, sideTop + 10);
        art.add(panelColours[k], shape);
        ++next;
    };
    const auto panels = [&](KMArtwork& art, int count) {
        for (int i = 0; i < count; ++i) {
            panelLayer(art);
        }
    };

    KMArtwork art;
    art.add(0x0c1418ff, outline.transformed(lay))
        .add(0xa9a7a5ff, along(4, length - 4, sideTop, edgeTop))
        .add(0x7a7876ff, along(4, length / 2, edgeTop, t - 1));
    panels(art, 1);
    art.add(0xfefefdff, along(6, uAtX(1264.8), sideTop + 1, sideTop + 3));
    panels(art, 9);
    art.add(0xcac9c5ff, KMPathBuilder().roundRect({0, 0, 30, t}, 6).transformed(lay));
    panels(art, 3);
    art.add(0x363533ff, KMPathBuilder().roundRect({340.9, 113.7, 529.0, 203.4}, 6));
    panels(art, 1);
    art.add(0xc5c4c0ff, KMPathBuilder().roundRect({352, 70, 372, 200}, 4));
    panels(art, 4);
    art.add(0xc0bfbcff,
            KMPathBuilder().roundedPolygon(
                {{kBoardBox.left, 92}, {360, 72}, {378, 92}, {350, 200}, {kBoardBox.left, 200}}, 4));
    panels(art, 9);
    art.add(0x898785ff, along(length / 2, length - 4, edgeTop, t - 1));
    panels(art, 1);
    art.add(0x5f5c5cff, along(length / 2 + 20, length - 8, t - 4, t - 1));
    panels(art, 9);
    return art;
}
