// The icons of the MIDI monitor's filters, the settings page's check boxes and the help bubble.

#include "artwork/KMLettering.h"
#include "artwork/drawings/IconArtwork.h"
#include "artwork/drawings/PenStrokes.h"

#include <algorithm>
#include <vector>

namespace {

// The yellow box of the routing page's port filters and what stands on it: a bar across the
// middle, two arrows stopped at it and one that passed.
constexpr CRect kPortFilterBox{64.5, 55.1, 115.7, 124.3};

KMArtwork portFilterArtwork(bool up)
{
    const CRect& box = kPortFilterBox;
    const double middle = box.getCenter().y;
    // Written for arrows pointing up; mirrored top to bottom for the other direction.
    const auto y = [&](double fromMiddle) { return up ? middle + fromMiddle : middle - fromMiddle; };
    const double pen = 4;
    KMPathBuilder marks;
    marks.append(KMPathBuilder().roundRect({box.left + 8, middle - pen / 2, box.right - 8, middle + pen / 2},
                                           pen / 2));
    for (double x : {box.left + 15, box.right - 15}) {
        marks.append(arrow({x, y(27)}, {x, y(5)}, pen, 9, 12));
    }
    const double centreX = box.getCenter().x;
    marks.append(arrow({centreX, y(-5)}, {centreX, y(-27)}, pen, 9, 12));
    return KMArtwork().add(0xd4aa0020, KMPathBuilder().roundRect(box, 7)).add(0xeeeeeeff, marks);
}

// A knob from above: a ring with a pointer to the upper left.
KMPathBuilder knob(const CPoint& centre, double radius, double pen)
{
    KMPathBuilder k;
    k.ring(centre, radius, radius - pen);
    return k;
}

KMPathBuilder knobPointer(const CPoint& centre, double radius, double pen)
{
    return penLine({centre, onCircle(centre, radius * 0.62, -135)}, pen);
}

}  // namespace

// Three arrows come in from the left to the bar; only the top and bottom ones leave it.
KMArtwork filterArtwork()
{
    const CRect bar(86.84, 73.53, 91.459, 127.46);
    const CRect box(57.3, 76.4, 123.0, 123.7);
    const double head = 12;
    const double shaft = 3.6;
    const double top = box.top + head / 2;
    const double bottom = box.bottom - head / 2;
    const double middle = (top + bottom) / 2;
    const auto in = [&](double y) { return arrow({box.left, y}, {bar.left - 1, y}, shaft, 10, head); };
    const auto out = [&](double y) { return arrow({bar.right, y}, {box.right, y}, shaft, 10, head); };
    return KMArtwork()
        .addFrame(0xffffffff, bar)
        .add(0xffffffff, in(top))
        .add(0xffffffff, in(middle))
        .add(0xffffffff, in(bottom))
        .add(0xffffffff, out(bottom))
        .add(0xffffffff, out(top))
        .fitPathsTo(box);
}

KMArtwork filterUpArtwork()
{
    return portFilterArtwork(true);
}

KMArtwork filterDownArtwork()
{
    return portFilterArtwork(false);
}

// A letter i in a ring.
KMArtwork infoArtwork()
{
    const CRect box(102.5, 158.4, 155.9, 211.8);
    const CPoint centre = box.getCenter();
    const double r = box.getWidth() / 2;
    const KMLetteringStyle style{.capHeight = 27, .weight = 0.2};
    const KMLettering lettering(style);
    const KMPathBuilder letter = lettering.glyph('i', {0, 0});
    const CPoint inkMiddle = letter.bounds().getCenter();
    return KMArtwork()
        .add(0xffffffff, KMPathBuilder().ring(centre, r, r - 4.5))
        .add(0xffffffff, letter.transformed(
                             CGraphicsTransform().translate(centre.x - inkMiddle.x, centre.y - inkMiddle.y)));
}

// A tooltip with its tail, and the mouse pointer that called it up. The box's own fill is
// invisible; a check box that fills every layer shows it as a solid box.
KMArtwork tipsArtwork()
{
    const double l = 102.6;
    const double t = 160.8;
    const double r = 146;
    const double b = 192;
    const double line = 3.6;
    const auto bubble = [&](double in) {
        return std::vector<CPoint>{{l + in, t + in},
                                   {r - in, t + in},
                                   {r - in, b - in},
                                   {l + 20 - in, b - in},
                                   {l + 9 + in * 0.3, b + 10 - in * 2.2},
                                   {l + 10 + in * 0.2, b - in},
                                   {l + in, b - in}};
    };
    KMPathBuilder outline = KMPathBuilder().roundedPolygon(bubble(0), 5);
    std::vector<CPoint> inner = bubble(line);
    std::reverse(inner.begin(), inner.end());
    outline.append(KMPathBuilder().roundedPolygon(inner, 5 - line * 0.6));
    // The pointer, its tip just off the box's lower right corner.
    const CPoint tip(r + 0.8, b + 1.2);
    const double s = 0.88;
    const auto at = [&](double x, double y) { return CPoint(tip.x + x * s, tip.y + y * s); };
    return KMArtwork()
        .add(0xe5e5bb00, KMPathBuilder().roundedPolygon(bubble(0), 5))
        .add(0xffffffff, outline)
        .add(0xffffffff, solid({at(0, 0), at(0, 17), at(4.2, 13.2), at(7, 18.4), at(10.3, 17), at(7.6, 11.8),
                                at(10.5, 11.8)}))
        .fitPathsTo({102.6, 160.8, 156.0, 209.3});
}

// The digits 6 and 0 in a box: notes by number.
KMArtwork numbersArtwork()
{
    const CRect box(103.1, 161.7, 154.9, 204.3);
    const double line = 3.6;
    KMPathBuilder frame;
    frame.roundRect(box, 6);
    frame.roundRect(CRect(box).inset(line, line), 6 - line, false);
    const KMLetteringStyle style{.capHeight = 23, .weight = 0.17, .tracking = 0.3};
    const KMLettering lettering(style);
    const double width = lettering.width("60");
    const double baseline = box.getCenter().y + style.capHeight / 2;
    std::vector<KMPathBuilder> digits = lettering.glyphs("60", {box.getCenter().x - width / 2, baseline});
    return KMArtwork().add(0xff0000ff, frame).add(0xff0000ff, digits[0]).add(0xff0000ff, digits[1]);
}

// The front window over the others: one long bar above three shorter ones.
KMArtwork topMostArtwork()
{
    const CRect box(120.4, 136.5, 140.6, 155.2);
    const double bar = 3.6;
    const double gap = 2.5;
    const double thin = 3.0;
    const double step = thin + 1.8;
    KMArtwork art;
    art.add(0x000000ff, KMPathBuilder().roundRect({box.left, box.top, box.right, box.top + bar}, 1));
    for (int i = 0; i < 3; ++i) {
        const double top = box.top + bar + gap + step * i;
        art.add(0x000000ff, KMPathBuilder().roundRect({box.left + 3, top, box.right - 3, top + thin}, 1));
    }
    return art;
}

// A knob with a plus beside it: more settings.
KMArtwork advancedArtwork()
{
    const CPoint centre(10, 13.6);
    const double radius = 10;
    const double pen = 2.4;
    const CPoint plus(21, 3.5);
    const double arm = 3.4;
    return KMArtwork()
        .add(0x000000ff, knob(centre, radius, pen))
        .add(0x000000ff, knobPointer(centre, radius, pen))
        .add(0x000000ff,
             [&] {
                 KMPathBuilder p = penLine({{plus.x - arm, plus.y}, {plus.x + arm, plus.y}}, 2);
                 p.append(penLine({{plus.x, plus.y - arm}, {plus.x, plus.y + arm}}, 2));
                 return p;
             }())
        .fitPathsTo({52.8, 86.3, 77.3, 109.9});
}

KMArtwork ccArtwork()
{
    const CRect box(4.5, 6.0, 34.9, 36.4);
    const CPoint centre = box.getCenter();
    const double radius = box.getWidth() / 2;
    const double pen = 3.4;
    KMPathBuilder k = knob(centre, radius, pen);
    k.append(knobPointer(centre, radius, pen));
    return KMArtwork().add(0x000000ff, k, "CC");
}

// A hand pointing up, touching; rings spread from the fingertip.
KMArtwork touchArtwork()
{
    const CPoint fingertip(22, 17);
    KMPathBuilder hand;
    hand.append(KMPathBuilder().roundRect({18, fingertip.y - 1, 26.4, 44}, 4.2));
    hand.append(KMPathBuilder().roundRect({14, 34, 40, 58.9}, 6));
    hand.append(KMPathBuilder().roundRect({26, 31, 32.4, 40}, 3.2));
    hand.append(KMPathBuilder().roundRect({32, 33, 38.4, 42}, 3.2));
    hand.append(KMPathBuilder().ellipse({13, 44}, 4.2, 7.5));
    const auto ringAt = [&](double radius, double pen) {
        return penArc({fingertip.x + 0.2, fingertip.y + 2}, radius, 205, 335, pen);
    };
    return KMArtwork()
        .add(0x000000ff, hand)
        .add(0xbfbfbfff, ringAt(19, 2.2))
        .add(0x000000ff, ringAt(8.5, 2.2))
        .add(0x606060ff, ringAt(13.7, 2.2))
        .fitPathsTo({3.0, 235.1, 47.0, 294.0});
}

// A red rounded screen with a play triangle; the triangle's grey upper half lies in register under
// it, so that only the white triangle shows.
KMArtwork watchVideoArtwork()
{
    const CRect box(2.5, 1003.0, 68.7, 1048.5);
    const CPoint middle = box.getCenter();
    const double half = 12;
    const CPoint top(middle.x - half * 0.7, middle.y - half);
    const CPoint bottom(middle.x - half * 0.7, middle.y + half);
    const CPoint point(middle.x + half * 1.1, middle.y);
    return KMArtwork()
        .add(0xc33c2dff, KMPathBuilder().roundRect(box, 10))
        .add(0xd8d9d9ff, solid({top, point, {top.x, middle.y}}))
        .add(0xffffffff, solid({top, point, bottom}));
}

KMArtwork youtubeArtwork()
{
    const CRect box(-1.8, 0.0, 157.7, 109.2);
    const CPoint middle = box.getCenter();
    const double half = 23;
    return KMArtwork()
        .add(0xff0000ff, KMPathBuilder().roundRect(box, 26))
        .add(0xffffffff, solid({{middle.x - half * 0.8, middle.y - half},
                                {middle.x + half * 1.1, middle.y},
                                {middle.x - half * 0.8, middle.y + half}}));
}
