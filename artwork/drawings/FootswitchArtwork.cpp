// The two-button footswitch, seen from the front and a little above, lit from the upper left.

#include "artwork/drawings/PedalArtwork.h"

namespace {

// The base's box and the housing inside it.
constexpr CRect kBase{32.1, 86.0, 922.7, 267.4};
// The housing runs from 40 to 915 inside the base box's 32.1 to 922.7, and both feet are placed
// from these two ends.
constexpr double kHousingLeft = 40;
constexpr double kHousingRight = 915;
constexpr double kTopBack = kBase.top;  // back edge of the top face
constexpr double kTopFront = 152;       // where the top face meets the front
constexpr double kFrontBottom = 244;
// With the 10 taken off each end, the top face's back edge runs from 50 to 905 while its front
// edge at kTopFront runs the full 40 to 915, which gives the top face its trapezoid.
constexpr double kPerspective = 10;  // the back edge is this much narrower at each end

// The buttons: pressed, their faces sit in the openings; raised, they stand above the top.
struct Button
{
    // The button's span across the picture, in the same coordinates as kBase; each raised drawing
    // uses this span for its box.
    double left;
    double right;
};
// The 73.3 between 437.4 and 510.7 holds the divider drawn between the buttons.
constexpr Button kLeftButton{63.3, 437.4};
constexpr Button kRightButton{510.7, 890.7};
// A pressed button's top face runs from 100 down to 124 and its front from 124 to 146, which stops
// 6 short of the housing's top front edge at 152.
constexpr double kPressedTop = 100;
constexpr double kPressedEdge = 124;
constexpr double kPressedFront = 146;
// The pressed faces are drawn 3 inside the button's span on each side, so they sit within the
// opening and are narrower than the raised drawings.
constexpr double kOpeningInset = 3;

// Feet stand under both ends of the housing.
constexpr double kFootWidth = 100;
// The feet stand 30 in from each housing end: the left from 70 to 170, the right from 785 to 885.
constexpr double kFootInset = 30;
constexpr double kFootBottom = 262;

// A trapezoid whose back edge is 4 narrower at each end, the same perspective as the housing top;
// for the left button it is 70.3 to 430.4 at the back and 66.3 to 434.4 at the edge.
KMPathBuilder pressedTop(const Button& b)
{
    const double l = b.left + kOpeningInset;
    const double r = b.right - kOpeningInset;
    return KMPathBuilder().polygon(
        {{l + 4, kPressedTop}, {r - 4, kPressedTop}, {r, kPressedEdge}, {l, kPressedEdge}});
}

// The pressed front face, a plain rectangle from the top face's edge down to 146, with the same
// inset as the top face.
KMPathBuilder pressedFront(const Button& b)
{
    return KMPathBuilder().rect(
        {b.left + kOpeningInset, kPressedEdge, b.right - kOpeningInset, kPressedFront});
}

// One foot: a block, its lit top, its front, its underside and its shaded right side.
struct Foot
{
    KMPathBuilder block, top, front, underside, side;
};

// The block starts 4 above kFrontBottom so that it tucks under the housing, and the lit top strip
// straddles that line; the 12 wide strip at the right is the shaded side.
Foot foot(double left)
{
    const double right = left + kFootWidth;
    Foot f;
    f.block.roundRect({left, kFrontBottom - 4, right, kFootBottom}, 3);
    f.top.rect({left + 2, kFrontBottom - 2, right - 2, kFrontBottom + 3});
    f.front.rect({left + 4, kFrontBottom + 3, right - 12, kFootBottom - 5});
    f.underside.roundRect({left, kFootBottom - 5, right, kFootBottom}, 2);
    f.side.rect({right - 12, kFrontBottom + 3, right - 2, kFootBottom - 5});
    return f;
}

}  // namespace

KMArtwork footswitchArtwork()
{
    // The divider's back edges sit 3 outside the buttons, at 440.4 and 507.7; its front face is 14
    // narrower on each side, 454.4 to 493.7, and the two slanted side polygons between them show
    // its depth.
    const double divLeft = kLeftButton.right + 3;
    const double divRight = kRightButton.left - 3;
    const double divFrontLeft = divLeft + 14;
    const double divFrontRight = divRight - 14;
    // The left foot starts at 70 and the right one at 785, mirrored 30 in from each end.
    const Foot left = foot(kHousingLeft + kFootInset);
    const Foot right = foot(kHousingRight - kFootInset - kFootWidth);

    KMArtwork art;
    // The layers are painted in the order they are added: the top face first, then the pressed
    // buttons and the divider on it, then the housing front, which starts 2 above kTopFront and so
    // covers the top face's front edge. The 0x3d3e3e trapezoid, wider at the top and the left, is
    // the lit part of the front, and the seven point polygon after it is the dark band along the
    // bottom.
    art.add(0x0d0d0dff, KMPathBuilder().polygon({{kHousingLeft + kPerspective, kTopBack},
                                                 {kHousingRight - kPerspective, kTopBack},
                                                 {kHousingRight, kTopFront},
                                                 {kHousingLeft, kTopFront}}))
        .add(0x5a5c5bff, pressedTop(kLeftButton))
        .add(0x5a5c5bff, pressedTop(kRightButton))
        .add(0x434545ff, KMPathBuilder().polygon({{divFrontRight, kPressedTop + 4},
                                                  {divRight, kPressedTop - 4},
                                                  {divRight, kPressedFront + 2},
                                                  {divFrontRight, kPressedFront}}))
        .add(0x2d2e2eff, KMPathBuilder().polygon({{divLeft, kPressedTop - 4},
                                                  {divFrontLeft, kPressedTop + 4},
                                                  {divFrontLeft, kPressedFront},
                                                  {divLeft, kPressedFront + 2}}))
        .add(0x949898ff, pressedFront(kRightButton))
        .add(0xa2a5a6ff, pressedFront(kLeftButton))
        .add(0x9b9e9fff, KMPathBuilder().rect({divFrontLeft, kPressedTop + 4, divFrontRight, kPressedFront}))
        .add(0x171716ff,
             KMPathBuilder().roundRect({kHousingLeft, kTopFront - 2, kHousingRight, kFrontBottom}, 8))
        .add(0x323335ff,
             KMPathBuilder().rect({kHousingLeft + 2, kTopFront - 2, kHousingRight - 2, kTopFront + 5}))
        .add(0x242423ff,
             KMPathBuilder().rect({kHousingLeft + 2, kTopFront + 5, kHousingRight - 2, kTopFront + 11}))
        .add(0x3d3e3eff, KMPathBuilder().polygon({{kHousingLeft + 10, kTopFront + 18},
                                                  {kHousingLeft + 620, kTopFront + 18},
                                                  {kHousingLeft + 540, kFrontBottom - 12},
                                                  {kHousingLeft + 10, kFrontBottom - 12}}))
        .add(0x121111ff, KMPathBuilder().polygon({{kHousingRight - 14, kTopFront + 11},
                                                  {kHousingRight - 2, kTopFront + 11},
                                                  {kHousingRight - 2, kFrontBottom - 6},
                                                  {kHousingRight - 8, kFrontBottom},
                                                  {kHousingLeft + 8, kFrontBottom},
                                                  {kHousingLeft + 2, kFrontBottom - 6},
                                                  {kHousingRight - 14, kFrontBottom - 6}}))
        .add(0x0000002f, KMPathBuilder().ellipse({kHousingLeft + 40, kFootBottom - 4}, 42, 9))
        .add(0x353331ff, left.block)
        .add(0x555351ff, left.top)
        .add(0x4b4a48ff, left.front)
        .add(0x4b4a48ff, right.block)
        .add(0x42403eff, left.underside)
        .add(0x42403eff, right.underside)
        .add(0x353432ff, left.side)
        .add(0x00000064,
             KMPathBuilder().roundRect({kBase.left, kFootBottom - 3, kBase.right, kBase.bottom}, 5))
        .add(0x363433ff, right.front)
        .add(0x595755ff, right.top)
        .add(0x343230ff, right.side)
        .add(0x0000003a, KMPathBuilder().ellipse({kHousingRight - 40, kFootBottom - 4}, 42, 9));
    // The layers are fitted to kBase, the box their coordinates are laid out in.
    return art.fitPathsTo(kBase);
}

// The raised left button stands 29.8 above the pressed top face's 100; its shaded 9 wide bevel is
// on the right, away from the light.
KMArtwork footswitchLeftRaisedArtwork()
{
    constexpr CRect box{kLeftButton.left, 70.2, kLeftButton.right, 152.5};
    constexpr double edge = 100;  // where the top face meets the front face
    constexpr double bevel = 9;
    KMArtwork art;
    art.add(0x5a5c5bff,
            KMPathBuilder().polygon(
                {{box.left + 5, box.top}, {box.right - 5, box.top}, {box.right, edge}, {box.left, edge}}))
        .add(0x2d2e2dff, KMPathBuilder().polygon({{box.right - bevel, edge},
                                                  {box.right, edge},
                                                  {box.right, box.bottom - 8},
                                                  {box.right - bevel, box.bottom - 6}}))
        .add(0xa2a5a6ff, KMPathBuilder().rect({box.left, edge, box.right - bevel, box.bottom - 6}))
        .add(0x5d5f5fff, KMPathBuilder().polygon({{box.left, box.bottom - 6},
                                                  {box.right - bevel, box.bottom - 6},
                                                  {box.right, box.bottom - 8},
                                                  {box.right - 2, box.bottom},
                                                  {box.left + 2, box.bottom}}));
    return art.fitPathsTo(box);
}

KMArtwork footswitchRightRaisedArtwork()
{
    // The right button's bevel is on its left, facing the divider, so the front starts 9 in at
    // frontLeft, 519.7.
    constexpr CRect box{kRightButton.left, 70.7, kRightButton.right, 154.0};
    constexpr double edge = 101;
    constexpr double bevel = 9;
    // The front left of the bevel is split into three bands of slightly different greys: (380 - 9)
    // / 3 = 123.67 each.
    const double third = (box.getWidth() - bevel) / 3;
    const double frontLeft = box.left + bevel;
    KMArtwork art;
    art.add(0x5a5c5bff,
            KMPathBuilder().polygon(
                {{box.left + 5, box.top}, {box.right - 5, box.top}, {box.right, edge}, {box.left, edge}}))
        .add(0x979a9bff,
             KMPathBuilder().rect({frontLeft + third, edge, frontLeft + 2 * third, box.bottom - 6}))
        .add(0x434545ff, KMPathBuilder().polygon({{box.left, edge},
                                                  {frontLeft, edge},
                                                  {frontLeft, box.bottom - 6},
                                                  {box.left, box.bottom - 8}}))
        .add(0x929597ff, KMPathBuilder().rect({frontLeft + 2 * third, edge, box.right, box.bottom - 6}))
        .add(0x9b9e9fff, KMPathBuilder().rect({frontLeft, edge, frontLeft + third, box.bottom - 6}))
        .add(0x363838ff, KMPathBuilder().rect({box.left, edge, box.left + 2, box.bottom - 8}))
        .add(0x5d5e5fff, KMPathBuilder().polygon({{frontLeft, box.bottom - 6},
                                                  {box.right, box.bottom - 6},
                                                  {box.right - 2, box.bottom},
                                                  {box.left + 2, box.bottom},
                                                  {box.left, box.bottom - 8}}));
    return art.fitPathsTo(box);
}
