// The icons of the snapshot list and the snapshot page.

#include "artwork/KMLettering.h"
#include "artwork/drawings/IconArtwork.h"
#include "artwork/drawings/PenStrokes.h"

namespace {

// The red slab of the load and save icons, seen from the front and a little above, with an
// arrow in front of it; drawn on a 31.5 by 29.8 grid.
constexpr double kSlabWidth = 31.5;
// Not used by the slab itself; the arrows below take their lower extents from it.
constexpr double kSlabHeight = 29.8;
// Heights on the grid: the top face runs from 2 to 8, the front face from 8 to 12.5, and the top
// face's back edge is drawn kSlant narrower at each end, which gives the view from above.
constexpr double kTopFace = 2;
constexpr double kFrontFace = 8;
constexpr double kSlabBottom = 12.5;
constexpr double kSlant = 4;
// The arrows are centred on the slab, at x = 15.75.
constexpr double kArrowMiddle = kSlabWidth / 2;

// A trapezoid from (4, 2)–(27.5, 2) at the back to the full width 0–31.5 at the front edge.
KMPathBuilder slabTop()
{
    return solid(
        {{kSlant, kTopFace}, {kSlabWidth - kSlant, kTopFace}, {kSlabWidth, kFrontFace}, {0, kFrontFace}});
}

KMPathBuilder slabFront()
{
    return KMPathBuilder().rect({0, kFrontFace, kSlabWidth, kSlabBottom});
}

KMPathBuilder slabShadow()
{
    // A 1.4-unit strip under the front face, inset 0.8 at each end.
    return KMPathBuilder().rect({0.8, kSlabBottom, kSlabWidth - 0.8, kSlabBottom + 1.4});
}

// The thin dark outline behind everything: the slab and the arrow, half a unit larger.
KMPathBuilder outlineOf(const KMPathBuilder& arrowFace)
{
    KMPathBuilder outline;
    outline.append(KMPathBuilder().roundedPolygon({{kSlant - 0.5, kTopFace - 0.6},
                                                   {kSlabWidth - kSlant + 0.5, kTopFace - 0.6},
                                                   {kSlabWidth + 0.4, kFrontFace},
                                                   {kSlabWidth + 0.4, kSlabBottom + 0.5},
                                                   {-0.4, kSlabBottom + 0.5},
                                                   {-0.4, kFrontFace}},
                                                  0.6));
    // The arrow face is moved so its centre is at the origin, scaled, then moved back, so it grows
    // about its own centre. For the load arrow, 19 units wide (6.25 to 25.25), it gains about 0.76
    // on each side.
    const CRect face = arrowFace.bounds();
    const CPoint middle = face.getCenter();
    outline.append(arrowFace.transformed(CGraphicsTransform()
                                             .translate(-middle.x, -middle.y)
                                             .scale(1.08, 1.06)
                                             .translate(middle.x, middle.y)));
    return outline;
}

}  // namespace

// A floppy disk: the case with its cut corner, the shutter and the label.
KMArtwork saveArtwork()
{
    // The disk is built in its final coordinates, an 18.4-unit square, so unlike the other icons
    // it is not fitted afterwards.
    const CRect box(0.8, 277.8, 19.2, 296.2);
    const double wall = 1.5;
    const double corner = 3.2;
    const double l = box.left;
    const double t = box.top;
    const double r = box.right;
    const double b = box.bottom;
    KMPathBuilder disk = solid({{l, t}, {r - corner, t}, {r, t + corner}, {r, b}, {l, b}});
    // The inner edge is inset by wall; along the cut corner the points move only 0.4 of wall,
    // which keeps that diagonal roughly parallel to the outer one.
    disk.append(hole({{l + wall, t + wall},
                      {r - corner - wall * 0.4, t + wall},
                      {r - wall, t + corner + wall * 0.4},
                      {r - wall, b - wall},
                      {l + wall, b - wall}}));
    const CRect shutter(l + 4, t, r - 5, t + 6.2);
    disk.append(KMPathBuilder().rect(shutter));
    // The second argument false reverses the winding, so this rectangle cuts the slot out of the
    // shutter; the label's inner rectangle does the same, leaving a 1.3-wide frame.
    disk.append(KMPathBuilder().rect(
        {shutter.right - 3.4, shutter.top + 1.6, shutter.right - 1.6, shutter.bottom - 1.4}, false));
    const CRect label(l + 3.4, t + 9.6, r - 3.4, b);
    disk.append(KMPathBuilder().rect(label));
    disk.append(KMPathBuilder().rect(CRect(label).inset(1.3, 1.3), false));
    return KMArtwork().add(0xffffffff, disk);
}

// A glossy red X: four X shapes, each thinner and a little lower right than the last, painted
// twice over.
KMArtwork deleteArtwork()
{
    const double size = 20;
    // shift moves each line's start by shift but its end by only 0.4 of it. The thinnest cross,
    // with shift 1.1, runs from (1.1, 1.1) to (20.44, 20.44).
    const auto cross = [&](double pen, double shift) {
        KMPathBuilder x;
        x.append(penLine({{shift, shift}, {size + shift * 0.4, size + shift * 0.4}}, pen));
        x.append(penLine({{size + shift * 0.4, shift}, {shift, size + shift * 0.4}}, pen));
        return x;
    };
    KMArtwork art;
    art.add(0xe0a09dff, cross(8.2, 0))
        .add(0xe16158ff, cross(7.0, 0.35))
        .add(0xcd291dff, cross(5.6, 0.7))
        .add(0xa7170dff, cross(2.6, 1.1));
    // A copy of the four layers is taken first, so copyLayers appends exactly those four and the
    // art ends with eight.
    const KMArtwork once = art;
    art.copyLayers(once, 0, once.size());
    return art.fitPathsTo({2.0, 267.5, 30.1, 295.3});
}

// The arrow rises out of a shadow below and points up into the slab's front.
KMArtwork loadPresetArtwork()
{
    // head = 19.9 and the shaft spans x 11.55 to 19.95. The tip sits at 10.9, above the slab's
    // bottom edge at 12.5, so it reaches into the front face.
    const double head = kSlabBottom + 7.4;
    const CRect shaft(kArrowMiddle - 4.2, head, kArrowMiddle + 4.2, kSlabHeight - 1.2);
    const KMPathBuilder face = solid({{kArrowMiddle, kSlabBottom - 1.6},
                                      {kArrowMiddle + 9.5, head},
                                      {shaft.right, head},
                                      shaft.getBottomRight(),
                                      shaft.getBottomLeft(),
                                      {shaft.left, head},
                                      {kArrowMiddle - 9.5, head}});
    KMArtwork art;
    // Layers paint in order. The outline goes first, behind everything; the dark ellipse marks the
    // tip's entry, and the two green strips edge the shaft.
    art.add(0x000000ff, outlineOf(face))
        .add(0xff4831ff, slabTop())
        .add(0x931d0fff, slabFront())
        .add(0x0000004b, slabShadow())
        .add(0xe0f5e2ff, face)
        .add(0x0000006d, KMPathBuilder().ellipse({kArrowMiddle, kSlabBottom + 0.2}, 3.2, 0.8))
        .add(0x5f8564ff, KMPathBuilder().rect({shaft.left - 0.3, head, shaft.left + 0.8, shaft.bottom}))
        .add(0x5f8564ff, KMPathBuilder().rect({shaft.right - 0.8, head, shaft.right + 0.3, shaft.bottom}));
    // The lower part of the arrow fades into the shadow it rises from.
    double depth = 8.5;
    // Colours are RGBA, so a bare alpha is black at that opacity. All eight rectangles end at the
    // shaft's bottom, with depths from 8.5 down to 1.5, so the lowest 1.5 units lie under every
    // one and come out darkest.
    for (uint32 alpha : {0x1eu, 0x24u, 0x35u, 0x35u, 0x46u, 0x52u, 0x5au, 0x5du}) {
        art.add(alpha, KMPathBuilder().rect(
                           {shaft.left - 0.6, shaft.bottom - depth, shaft.right + 0.6, shaft.bottom}));
        depth -= 1;
    }
    art.add(0x5f8665ff, KMPathBuilder().rect({shaft.left, shaft.bottom - 0.8, shaft.right, shaft.bottom}))
        .add(0x00000046, KMPathBuilder().ellipse({kArrowMiddle, shaft.bottom + 0.4}, 7.5, 0.8));
    return art.fitPathsTo({0.2, 266.1, 31.7, 295.9});
}

// The arrow leaves the slab's front and points down, its head over a soft shadow.
KMArtwork saveSnapshotArtwork()
{
    // neck = 18.3 and tip = 27.6. The shaft starts 0.5 above the slab's bottom, so it overlaps the
    // front face.
    const double neck = kSlabHeight - 11.5;
    const double tip = kSlabHeight - 2.2;
    const CRect shaft(kArrowMiddle - 4.2, kSlabBottom - 0.5, kArrowMiddle + 4.2, neck);
    const KMPathBuilder face = solid({shaft.getTopLeft(),
                                      shaft.getTopRight(),
                                      {shaft.right, neck},
                                      {kArrowMiddle + 9.5, neck},
                                      {kArrowMiddle, tip},
                                      {kArrowMiddle - 9.5, neck},
                                      {shaft.left, neck}});
    KMArtwork art;
    art.add(0x000000ff, outlineOf(face))
        .add(0xff4831ff, slabTop())
        .add(0x931d0fff, slabFront())
        .add(0x00000024, slabShadow())
        .add(0xe0f5e2ff, face)
        .add(0x668d6bff, solid({{kArrowMiddle - 9.5, neck},
                                {kArrowMiddle, tip},
                                {kArrowMiddle, tip + 1.1},
                                {kArrowMiddle - 9.5, neck + 1.1}}))
        .add(0x405842ff, solid({{kArrowMiddle + 9.5, neck},
                                {kArrowMiddle, tip},
                                {kArrowMiddle, tip + 1.1},
                                {kArrowMiddle + 9.5, neck + 1.1}}));
    // The ellipses sit 1.2 below the tip. Their widths run 11, 9.1, 7.2, 5.3 and 3.4, each 0.11 as
    // tall as it is wide, and their alpha rises as they shrink, so the shadow's middle is darkest.
    double width = 11;
    for (uint32 alpha : {0x1au, 0x2du, 0x3eu, 0x4fu, 0x5au}) {
        art.add(alpha, KMPathBuilder().ellipse({kArrowMiddle, tip + 1.2}, width, width * 0.11));
        width -= 1.9;
    }
    return art.fitPathsTo({0.1, 265.3, 31.9, 296.7});
}

// A text field holding the letter a, the text cursor after it.
KMArtwork renameArtwork()
{
    const CRect box(19.0, 86.7, 30.7, 92.5);
    const double line = 0.4;
    // The border is 0.4 wide: the box wound one way and the inner box the other, a frame drawn
    // last over the white field, the letter and the cursor.
    const CRect inside = CRect(box).inset(line, line);
    const KMLettering lettering({.capHeight = 3.8, .weight = 0.16});
    KMPathBuilder border;
    border.rect(box);
    border.rect(inside, false);
    // The cursor is 0.4 wide and stops 0.8 short of the field's top and bottom.
    const double cursorX = inside.left + 5.2;
    return KMArtwork()
        .add(0xffffffff, KMPathBuilder().rect(inside))
        .add(0x000000ff, lettering.glyph('a', {inside.left + 1.4, inside.bottom - 1.3}))
        .add(0x000000ff,
             KMPathBuilder().rect({cursorX, inside.top + 0.8, cursorX + 0.4, inside.bottom - 0.8}))
        .add(0x000000ff, border);
}

// Two rounded squares, the front one over the back one's lower right, a plus in the front one.
KMArtwork duplicateArtwork()
{
    const double pen = 4.5;
    const double back = 40;
    const double offset = 14;
    const double half = pen / 2;
    // The front square spans 14 to 54. The inner corner radius is 7 − 4.5 = 2.5, so the ring keeps
    // an even width round its corners.
    const CRect front(offset, offset, offset + back, offset + back);
    KMPathBuilder frontSquare;
    frontSquare.roundRect(front, 7);
    frontSquare.roundRect(CRect(front).inset(pen, pen), 7 - pen, false);
    // Each arm of the plus reaches 9 from the centre (34, 34).
    const CPoint middle = front.getCenter();
    KMPathBuilder plus;
    plus.append(penLine({{middle.x - 9, middle.y}, {middle.x + 9, middle.y}}, pen));
    plus.append(penLine({{middle.x, middle.y - 9}, {middle.x, middle.y + 9}}, pen));
    // Only the back square's edges that the front one leaves free.
    return KMArtwork()
        .add(0xffffffff, penLine({{offset - 4, back - half},
                                  {half, back - half},
                                  {half, half},
                                  {back - half, half},
                                  {back - half, offset - 4}},
                                 pen))
        .add(0xffffffff, frontSquare)
        .add(0xffffffff, plus)
        .fitPathsTo({137.2, 186.2, 191.2, 239.8});
}

// A page with a folded corner, a round plus badge at its lower right.
KMArtwork newPresetArtwork()
{
    const double pen = 2;
    const CPoint badge(18.2, 21.8);
    const double badgeRadius = 6;
    // The page outline is left open from (10, 26.8) round to (19.5, 13). The badge, a circle of
    // radius 6 at (18.2, 21.8) covering x 12.2–24.2 and y 15.8–27.8, fills that gap.
    KMPathBuilder page = penLine({{10, 26.8}, {1, 26.8}, {1, 1}, {13, 1}, {19.5, 7.5}, {19.5, 13}}, pen);
    // The folded corner: the edge of the fold inside the page's cut corner.
    page.append(penLine({{13, 1}, {13, 7.5}, {19.5, 7.5}}, pen));
    page.circle(badge, badgeRadius);
    const double arm = 3.6;
    const double bar = 1.1;
    // A 12-point plus with arms reaching 3.6 from the centre and bars 2.2 wide, cut out of the
    // badge.
    page.append(hole({{badge.x - bar, badge.y - arm},
                      {badge.x + bar, badge.y - arm},
                      {badge.x + bar, badge.y - bar},
                      {badge.x + arm, badge.y - bar},
                      {badge.x + arm, badge.y + bar},
                      {badge.x + bar, badge.y + bar},
                      {badge.x + bar, badge.y + arm},
                      {badge.x - bar, badge.y + arm},
                      {badge.x - bar, badge.y + bar},
                      {badge.x - arm, badge.y + bar},
                      {badge.x - arm, badge.y - bar},
                      {badge.x - bar, badge.y - bar}}));
    return KMArtwork().add(0xffffffff, page).fitPathsTo({3.9, 267.1, 28.1, 294.9});
}
