// The icons of the page bar and of the buttons on the pages.

#include "artwork/KMLettering.h"
#include "artwork/drawings/IconArtwork.h"
#include "artwork/drawings/PenStrokes.h"

#include <vector>

namespace {

// A gear's outline, clockwise: `teeth` flat-topped teeth from the root circle to the tip circle,
// each `toothShare` of its pitch wide.
std::vector<CPoint> gearOutline(const CPoint& centre, double tip, double root, int teeth, double toothShare)
{
    std::vector<CPoint> points;
    const double pitch = 360.0 / teeth;
    const double tooth = pitch * toothShare;
    const double flank = pitch * 0.06;  // the flanks lean in towards the tip
    for (int i = 0; i < teeth; ++i) {
        const double middle = i * pitch - 90;
        points.push_back(onCircle(centre, root, middle - tooth / 2 - flank));
        points.push_back(onCircle(centre, tip, middle - tooth / 2 + flank));
        points.push_back(onCircle(centre, tip, middle + tooth / 2 - flank));
        points.push_back(onCircle(centre, root, middle + tooth / 2 + flank));
    }
    return points;
}

// A four-pointed sparkle.
KMPathBuilder sparkle(const CPoint& centre, double size)
{
    std::vector<CPoint> points;
    for (int i = 0; i < 8; ++i) {
        points.push_back(onCircle(centre, i % 2 == 0 ? size : size * 0.3, i * 45.0 - 90));
    }
    return solid(points);
}

}  // namespace

KMArtwork cogArtwork()
{
    const CRect box(17.4, 19.5, 488.1, 490.3);
    const CPoint centre = box.getCenter();
    const double r = box.getWidth() / 2;
    KMPathBuilder cog = solid(gearOutline(centre, r, r * 0.8, 8, 0.5));
    cog.circle(centre, r * 0.3, false);
    return KMArtwork().add(0x00ffffff, cog).fitPathsTo(box);
}

KMArtwork cogOutlineArtwork()
{
    const CRect box(-0.1, -0.2, 45.5, 45.4);
    const CPoint centre = box.getCenter();
    const double r = box.getWidth() / 2;
    const double pen = r * 0.16;
    KMPathBuilder cog = solid(gearOutline(centre, r, r * 0.78, 8, 0.5));
    cog.polygon(gearOutline(centre, r - pen, r * 0.78 - pen, 8, 0.5 - 0.06), false);
    cog.ring(centre, r * 0.36, r * 0.36 - pen);
    return KMArtwork().add(0x1a1a1aff, cog).fitPathsTo(box);
}

// A stem from below that branches into three arrows: left, straight on and right.
KMArtwork routingArtwork()
{
    const double shaft = 9;
    const CPoint fork(50, 55);
    KMPathBuilder routes;
    routes.append(penLine({{50, 95}, fork}, shaft));
    routes.append(arrow(fork, {10, 12}, shaft, 22, 26));
    routes.append(arrow(fork, {50, 0}, shaft, 22, 26));
    routes.append(arrow(fork, {90, 12}, shaft, 22, 26));
    return KMArtwork().add(0xffffffff, routes).fitPathsTo({10.8, 13.4, 112.4, 108.7});
}

// A list of snapshots: the dark panel, the chosen row in yellow, three more rows, the frame.
KMArtwork presetsArtwork()
{
    const CRect box(2.4, 270.6, 29.5, 291.4);
    const double frame = 1.6;
    const CRect panel = CRect(box).inset(frame * 0.5, frame * 0.5);
    const CRect inside = CRect(box).inset(frame, frame);
    const double rowPitch = inside.getHeight() / 4.4;
    const auto row = [&](int i, double share) {
        const double y = inside.top + rowPitch * (i + 0.75);
        return KMPathBuilder().roundRect(
            {inside.left + 2.2, y - 0.9, inside.left + 2.2 + (inside.getWidth() - 4.4) * share, y + 0.9},
            0.9);
    };
    KMPathBuilder border;
    border.roundRect(box, 2.4);
    border.roundRect(inside, 1.4, false);
    return KMArtwork()
        .add(0x333333ff, KMPathBuilder().roundRect(panel, 2))
        .add(0xffd33bff, row(0, 1.0))
        .add(0xe6e6e6ff, row(1, 0.85))
        .add(0xe6e6e6ff, row(2, 0.95))
        .add(0xe6e6e6ff, row(3, 0.7))
        .add(0xffffffff, border);
}

// A chip from above: the body with its notch, four pins on every side.
KMArtwork firmwareArtwork()
{
    const CRect box(6.1, 271.1, 25.9, 290.9);
    const double pinLength = 3.4;
    const double pinWidth = 1.5;
    const CRect body = CRect(box).inset(pinLength, pinLength);
    KMPathBuilder chip;
    chip.roundRect(body, 1.2);
    chip.circle({body.left + 2.6, body.top + 2.6}, 1.3, false);
    const double pitch = body.getWidth() / 4;
    for (int i = 0; i < 4; ++i) {
        const double along = body.left + pitch * (i + 0.5);
        const double down = body.top + pitch * (i + 0.5);
        chip.append(
            KMPathBuilder().rect({along - pinWidth / 2, box.top, along + pinWidth / 2, body.top + 0.5}));
        chip.append(KMPathBuilder().rect(
            {along - pinWidth / 2, body.bottom - 0.5, along + pinWidth / 2, box.bottom}));
        chip.append(
            KMPathBuilder().rect({box.left, down - pinWidth / 2, body.left + 0.5, down + pinWidth / 2}));
        chip.append(
            KMPathBuilder().rect({body.right - 0.5, down - pinWidth / 2, box.right, down + pinWidth / 2}));
    }
    return KMArtwork().add(0xffffffff, chip);
}

// A wand from the lower left, sparkles about its tip.
KMArtwork wandArtwork()
{
    KMPathBuilder wand;
    wand.append(penLine({{1.0, 9.0}, {5.6, 4.4}}, 1.5));
    wand.append(sparkle({7.0, 2.4}, 2.2));
    wand.append(sparkle({2.8, 2.0}, 1.4));
    wand.append(sparkle({7.9, 6.9}, 1.2));
    return KMArtwork().add(0xffffffff, wand).fitPathsTo({0.6, 287.3, 9.4, 296.7});
}

// A page with its top right corner folded over, "PDF" on it.
KMArtwork pdfManualArtwork()
{
    const CRect box(8.5, 4.0, 46.7, 51.0);
    const double wall = 2.6;
    const double fold = 10.5;
    const double l = box.left;
    const double t = box.top;
    const double r = box.right;
    const double b = box.bottom;
    KMPathBuilder page = solid({{l, t}, {r - fold, t}, {r, t + fold}, {r, b}, {l, b}});
    page.append(hole({{l + wall, t + wall},
                      {r - fold - wall * 0.4, t + wall},
                      {r - wall, t + fold + wall * 0.4},
                      {r - wall, b - wall},
                      {l + wall, b - wall}}));
    page.append(solid({{r - fold, t}, {r - fold, t + fold}, {r, t + fold}}));
    const KMLettering lettering({.capHeight = 10, .weight = 0.2});
    const double width = lettering.width("PDF");
    page.append(lettering.line("PDF", {box.getCenter().x - width / 2, b - 10}));
    return KMArtwork().add(0xffffffff, page);
}

// The power symbol: a circle open at the top and a bar into the opening.
KMArtwork powerArtwork()
{
    const CPoint centre(0, 0);
    KMPathBuilder power = penArc(centre, 7, -55, 235, 2.1);
    power.append(penLine({{0, -8.6}, {0, -1.8}}, 2.1));
    return KMArtwork().add(0x000000f5, power).fitPathsTo({388.7, 686.0, 405.6, 702.0});
}

// A U-turn: down one stem, round the bottom and up the other, both ends arrow heads pointing up.
KMArtwork loopArtwork()
{
    const double pen = 10;
    const double left = 20;
    const double right = 80;
    const double bend = 58;
    KMPathBuilder loop = penArc({(left + right) / 2, bend}, (right - left) / 2, 0, 180, pen, true);
    for (double x : {left, right}) {
        loop.append(KMPathBuilder().rect({x - pen / 2, 20, x + pen / 2, bend}));
        loop.append(arrowHead({x, 0}, -90, 24, 36));
    }
    return KMArtwork().add(0x000000ff, loop).fitPathsTo({2.8, 950.1, 100.7, 1047.2});
}

// "fx" in a circle.
KMArtwork globalArtwork()
{
    const CRect box(8.3, 972.1, 80.3, 1044.1);
    const CPoint centre = box.getCenter();
    const double r = box.getWidth() / 2;
    KMPathBuilder sign;
    sign.ring(centre, r, r - 5);
    const KMLetteringStyle style{.capHeight = 30, .weight = 0.17};
    const KMLettering lettering(style);
    const double width = lettering.width("fx");
    // The ink runs from the ascender to half a pen under the baseline; centre that.
    const double baseline =
        centre.y + (1.05 + style.weight) / 2 * style.capHeight - style.weight * style.capHeight / 2;
    sign.append(lettering.line("fx", {centre.x - width / 2, baseline}));
    return KMArtwork().add(0x000000ff, sign);
}

// A waveform with a magnifying glass over its right half.
KMArtwork analyseArtwork()
{
    KMPathBuilder glass;
    glass.append(penLine({{2, 22}, {9, 22}, {14, 8}, {21, 36}, {28, 14}, {34, 28}, {40, 22}, {48, 22}}, 3.5));
    const CPoint lens(46, 24);
    glass.ring(lens, 17, 12.5);
    glass.append(penLine({{58.5, 36.5}, {68, 46}}, 8));
    return KMArtwork().add(0xffffffff, glass).fitPathsTo({3.3, 240.8, 74.1, 293.8});
}

// Twelve segments of a circle that grow brighter towards the arrow head; the invisible square
// keeps the icon's bounds square.
KMArtwork refreshArtwork()
{
    const CRect box(0.0, 0.0, 140.0, 140.0);
    const CPoint centre = box.getCenter();
    const double radius = 50;
    const double pen = 14;
    const double start = -60;  // the opening is at the top
    const double step = 20;
    const double gap = 3;
    KMArtwork art;
    art.add(0xffffff00, KMPathBuilder().rect(box));
    const auto segment = [&](int i) {
        const double from = start + step * i;
        return penArc(centre, radius, from + gap / 2, from + step - gap / 2, pen, true);
    };
    uint32 alpha = 0x32;
    for (int i = 0; i < 6; ++i, alpha += 15) {
        art.add(0xffffff00 | alpha, segment(i));
    }
    const double headFrom = start + step * 12;
    KMPathBuilder head = penArc(centre, radius, headFrom + gap / 2, headFrom + 18, pen, true);
    const CPoint tip = onCircle(centre, radius, headFrom + 50);
    head.append(arrowHead(tip, headFrom + 18 + 90 + 10, 30, 36));
    art.add(0xffffffe6, head);
    for (int i = 6; i < 12; ++i, alpha += 15) {
        art.add(0xffffff00 | alpha, segment(i));
    }
    return art;
}

KMArtwork closeArtwork()
{
    KMPathBuilder cross;
    cross.append(penLine({{0, 0}, {10, 10}}, 2.6));
    cross.append(penLine({{10, 0}, {0, 10}}, 2.6));
    return KMArtwork().add(0xffffffae, cross).fitPathsTo({88.7, 158.1, 90.3, 159.6});
}
