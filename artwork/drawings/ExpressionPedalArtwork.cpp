// The expression pedal from the side, lit from the upper left. The treadle is drawn level, resting
// on the base's flat top, and stored turned clockwise about its pivot so that it lies on the
// base's slope; the view turns it back as the pedal is pressed.

#include "artwork/drawings/PedalArtwork.h"

#include <cmath>

namespace {

constexpr CRect kBodyBox{28.1, 222.2, 1077.1, 443.0};
constexpr CRect kTreadleBox{103.1, 12.6, 1083.0, 382.8};
constexpr CPoint kPivot{576.7, 378.5};
constexpr double kStoredTurn = 18.99;  // degrees, clockwise from level

// The base: flat on top at the left, then sloping down at the treadle's stored angle, so that
// the treadle rests on the one when level and on the other as stored.
constexpr double kTopY = kBodyBox.top + 2;
constexpr double kHousingLeft = 36;
constexpr double kHousingRight = 1070;
constexpr double kHousingBottom = 420;
constexpr double kFootBottom = 434;

// The treadle, level: how far it reaches either side of the pivot, its underside's height above
// the pivot and its thickness.
constexpr double kReachLeft = 566.9;
constexpr double kReachRight = 469.4;
constexpr double kUnderside = 157.0;
constexpr double kThickness = 34.9;
constexpr double kTread = 9;

double slopeTan()
{
    return std::tan(kStoredTurn * M_PI / 180.0);
}

// Where the flat top meets the slope: both stand kUnderside from the pivot.
double ridgeX()
{
    return kPivot.x + kUnderside * std::tan(kStoredTurn / 2 * M_PI / 180.0);
}

double slopeY(double x)
{
    return kTopY + (x - ridgeX()) * slopeTan();
}

// A foot: block, lit top and shaded side, at left..left + width under the housing.
struct Foot
{
    KMPathBuilder block, top, front, side, sole;
};

Foot foot(double left, double width)
{
    const double right = left + width;
    Foot f;
    f.block.roundRect({left, kHousingBottom - 4, right, kFootBottom}, 3);
    f.top.rect({left + 2, kHousingBottom - 2, right - 2, kHousingBottom + 3});
    f.front.rect({left + 3, kHousingBottom + 3, right - 14, kFootBottom - 4});
    f.side.rect({right - 14, kHousingBottom + 3, right - 2, kFootBottom - 4});
    f.sole.roundRect({left, kFootBottom - 4, right, kFootBottom}, 2);
    return f;
}

}  // namespace

KMArtwork expressionBodyArtwork()
{
    const double ridge = ridgeX();
    const Foot left = foot(70, 120);
    const Foot right = foot(920, 120);
    const double bevel = 7;
    const double across = bevel / std::cos(kStoredTurn * M_PI / 180.0);

    KMArtwork art;
    art.add(0x363739ff, KMPathBuilder().roundRect({kHousingLeft + 4, kBodyBox.top, ridge, kTopY + 6}, 3))
        .add(0x131313ff, KMPathBuilder().roundedPolygon({{kHousingLeft, kTopY},
                                                         {ridge, kTopY},
                                                         {kHousingRight, slopeY(kHousingRight)},
                                                         {kHousingRight, kHousingBottom},
                                                         {kHousingLeft, kHousingBottom}},
                                                        10))
        .add(0x2d2d2eff, KMPathBuilder().polygon({{ridge, kTopY},
                                                  {kHousingRight - 8, slopeY(kHousingRight - 8)},
                                                  {kHousingRight - 8, slopeY(kHousingRight - 8) + across},
                                                  {ridge, kTopY + across}}))
        .add(0x4d4c4aff, left.block)
        .add(0x413f3eff, left.top)
        .add(0x4d4b49ff, right.block)
        .add(0x42403eff, right.top)
        .add(0x363532ff, right.front)
        .add(0x363432ff, left.side)
        .add(0x0000004f,
             KMPathBuilder().roundRect({kBodyBox.left, kFootBottom - 4, kBodyBox.right, kBodyBox.bottom}, 4))
        .add(0x393735ff, right.side)
        .add(0x585654ff, right.sole)
        .add(0x00000028, KMPathBuilder().ellipse({kHousingLeft + 30, kFootBottom - 2}, 40, 8));
    return art.fitPathsTo(kBodyBox);
}

KMArtwork expressionTreadleArtwork()
{
    // Drawn level, from x0 (raised end) to x1, top at y0, underside at y1.
    const double x0 = kPivot.x - kReachLeft;
    const double x1 = kPivot.x + kReachRight;
    const double y1 = kPivot.y - kUnderside;
    const double y0 = y1 - kThickness;
    const double sideTop = y0 + kTread;
    const double edgeTop = y1 - 6;
    const double length = x1 - x0;
    const auto at = [&](double share) { return x0 + length * share; };
    const auto band = [](double l, double t, double r, double b) {
        return KMPathBuilder().rect({l, t, r, b});
    };
    const double highlight = sideTop + 3;
    const double shade = edgeTop - 6;

    KMArtwork level;
    level.add(0x090908ff, KMPathBuilder().roundRect({x0, y0, x1, y1}, 8))
        .add(0xababa9ff, band(x0 + 4, sideTop, at(0.2), edgeTop))
        .add(0x827f7eff, KMPathBuilder().roundRect({x0 + 3, edgeTop, x1 - 4, y1 - 1}, 2))
        .add(0xecf0f4ff, band(x0 + 6, highlight, at(0.2), highlight + 3))
        .add(0x494948ff, band(x0 + 4, shade, at(0.2), edgeTop))
        .add(0xa6a5a4ff, band(at(0.2), sideTop, at(0.45), edgeTop))
        .add(0xdadee1ff, band(at(0.2), highlight, at(0.45), highlight + 3))
        .add(0x444443ff, band(at(0.2), shade, at(0.45), edgeTop))
        .add(0xa4a3a2ff, band(at(0.45), sideTop, at(0.75), edgeTop))
        .add(0xc6c9c9ff, band(at(0.45), highlight, at(0.75), highlight + 3))
        .add(0xe6ebefff, band(at(0.45), highlight + 1, at(0.6), highlight + 2))
        .add(0x3d3d3cff, band(at(0.5), shade, x1 - 10, edgeTop))
        .add(0xa5a4a1ff, band(at(0.75), sideTop, x1 - 10, shade))
        .add(0xd8dcdeff, band(at(0.75), highlight, x1 - 10, highlight + 3))
        .add(0xc5c7c8ff, band(at(0.75), highlight + 3, at(0.9), highlight + 4))
        .add(0x4e4c4bff, KMPathBuilder().roundRect({x1 - 12, y0 + 2, x1 - 1, y1 - 1}, 4));
    return level.transformed(CGraphicsTransform().rotate(kStoredTurn, kPivot)).fitPathsTo(kTreadleBox);
}
