// The stroke alphabet: each glyph is a few pen strokes along its centre line, in design units
// (cap height 1, baseline y 0, y downwards). Arcs take degrees from three o'clock, growing
// clockwise on the screen, from the smaller angle to the larger.

#include "artwork/KMLettering.h"

#include <cmath>

namespace {

// One pen stroke of a glyph, whose kind decides which fields are read. kLine walks points as a
// polyline, kArc uses centre, radii and from/to, kRing only centre and radii, and kDot only
// points[0].
struct Stroke
{
    enum Kind { kLine, kArc, kRing, kDot };
    Kind kind = kLine;
    std::vector<CPoint> points;  // kLine: the pen's way; kDot: its place
    // Centre, radii and angles serve kArc and kRing only. Arcs keep from below to, so outline()
    // sweeps them clockwise on the screen.
    CPoint centre;
    double rx = 0;
    double ry = 0;
    double from = 0;
    double to = 0;
};

// A glyph's strokes and the horizontal span of their centre lines. advance() adds one pen weight
// for the ink on both sides, so a single upright stroke such as I, i, l or the dot of '.' has
// width 0.
struct Glyph
{
    double width = 0;  // of the centre lines
    std::vector<Stroke> strokes;
};

Stroke line(std::initializer_list<CPoint> points)
{
    Stroke s;
    s.points = points;
    return s;
}

Stroke arc(CPoint centre, double rx, double ry, double from, double to)
{
    // Aggregate initialisation in field order (kind, points, centre, rx, ry, from, to). Reordering
    // Stroke's fields would silently change what these arguments fill.
    return {Stroke::kArc, {}, centre, rx, ry, from, to};
}

Stroke ring(CPoint centre, double rx, double ry)
{
    // from and to stay 0 because outline() draws a ring as two whole ellipses and never reads
    // them.
    return {Stroke::kRing, {}, centre, rx, ry, 0, 0};
}

Stroke dot(CPoint at)
{
    // A dot keeps its place in points so outline() can read it with front().
    Stroke s;
    s.kind = Stroke::kDot;
    s.points = {at};
    return s;
}

CPoint onArc(const Stroke& s, double degrees)
{
    // With y growing downwards, 90 degrees gives centre.y + ry, the lowest point on the screen,
    // and 270 the highest, so growing angles turn clockwise.
    const double rad = degrees * M_PI / 180.0;
    return {s.centre.x + s.rx * std::cos(rad), s.centre.y + s.ry * std::sin(rad)};
}

// The bowl of P and R, and the upper bowl of B: a half ellipse on the right of the stem.
Stroke bowl(double top, double bottom, double stemToBowl, double reach)
{
    // r is half the bowl's height and becomes ry, and the arc runs from 270 (top) through 360
    // (right) to 450 (bottom). For P, bowl(-1, -0.46, 0.3, 0.26) gives r 0.27 and centre (0.3,
    // -0.73), with the right edge at x 0.56, which is P's width.
    const double r = (bottom - top) / 2;
    return arc({stemToBowl, top + r}, reach, r, 270, 450);
}

Glyph upper(char c)
{
    // A capital with no case here falls to the default, an empty Glyph, which glyph() draws as
    // nothing and advance() spaces like a blank.
    switch (c) {
    case 'A':
        return {0.72, {line({{0, 0}, {0.36, -1}, {0.72, 0}}), line({{0.15, -0.32}, {0.57, -0.32}})}};
    case 'B':
        // The upper bowl reaches x 0.54 and the lower one x 0.59, inside the width 0.6.
        return {0.6,
                {line({{0.3, -1}, {0, -1}, {0, 0}, {0.32, 0}}), line({{0, -0.52}, {0.32, -0.52}}),
                 bowl(-1, -0.52, 0.3, 0.24), bowl(-0.52, 0, 0.32, 0.27)}};
    case 'C':
        // The arc runs from 40 degrees (lower right) clockwise through the bottom, left and top to
        // 320 (upper right), leaving an 80 degree opening on the right.
        return {0.7, {arc({0.4, -0.5}, 0.4, 0.5, 40, 320)}};
    case 'D':
        return {0.64, {line({{0.26, -1}, {0, -1}, {0, 0}, {0.26, 0}}), bowl(-1, 0, 0.26, 0.38)}};
    case 'E':
        return {0.52, {line({{0.52, -1}, {0, -1}, {0, 0}, {0.52, 0}}), line({{0, -0.52}, {0.44, -0.52}})}};
    case 'F':
        return {0.5, {line({{0.5, -1}, {0, -1}, {0, 0}}), line({{0, -0.5}, {0.42, -0.5}})}};
    case 'I':
        return {0, {line({{0, -1}, {0, 0}})}};
    case 'K':
        return {0.56,
                {line({{0, -1}, {0, 0}}), line({{0.56, -1}, {0, -0.4}}), line({{0.18, -0.6}, {0.58, 0}})}};
    case 'L':
        return {0.48, {line({{0, -1}, {0, 0}, {0.48, 0}})}};
    case 'M':
        return {0.8, {line({{0, 0}, {0, -1}, {0.4, -0.32}, {0.8, -1}, {0.8, 0}})}};
    case 'O':
        return {0.8, {ring({0.4, -0.5}, 0.4, 0.5)}};
    case 'P':
        return {0.56,
                {line({{0, 0}, {0, -1}, {0.3, -1}}), line({{0, -0.46}, {0.3, -0.46}}),
                 bowl(-1, -0.46, 0.3, 0.26)}};
    case 'Q':
        // The tail crosses the ring and ends at x 0.82, y 0.04, just past the glyph's width and
        // below the baseline.
        return {0.8, {ring({0.4, -0.5}, 0.4, 0.5), line({{0.5, -0.26}, {0.82, 0.04}})}};
    case 'R':
        return {0.58,
                {line({{0, 0}, {0, -1}, {0.3, -1}}), line({{0, -0.46}, {0.3, -0.46}}),
                 bowl(-1, -0.46, 0.3, 0.26), line({{0.26, -0.46}, {0.58, 0}})}};
    case 'S':
        // Angles past 360 keep from below to. The lower arc's 270 to 510 starts at the top, turns
        // 240 degrees clockwise round the right and bottom, and ends at 150, low on the left.
        return {0.56, {arc({0.28, -0.75}, 0.27, 0.25, 90, 330), arc({0.28, -0.25}, 0.29, 0.25, 270, 510)}};
    case 'U':
        // The arc from 0 to 180 runs from the right stem's foot round the bottom to the left
        // stem's foot, both at y -0.36.
        return {0.68,
                {line({{0, -1}, {0, -0.36}}), arc({0.34, -0.36}, 0.34, 0.36, 0, 180),
                 line({{0.68, -1}, {0.68, -0.36}})}};
    case 'V':
        return {0.68, {line({{0, -1}, {0.34, 0}, {0.68, -1}})}};
    case 'W':
        return {1.0, {line({{0, -1}, {0.22, 0}, {0.5, -0.7}, {0.78, 0}, {1.0, -1}})}};
    case 'X':
        return {0.64, {line({{0, -1}, {0.64, 0}}), line({{0.64, -1}, {0, 0}})}};
    case 'Y':
        return {0.64, {line({{0, -1}, {0.32, -0.48}, {0.64, -1}}), line({{0.32, -0.48}, {0.32, 0}})}};
    default:
        return {};
    }
}

Glyph lower(char c)
{
    switch (c) {
    case 'a':
        // The bowl is a whole ring with a stem laid over its right edge. In normal lettering every
        // outline is wound clockwise, so the overlap joins under the non-zero rule.
        return {0.6, {ring({0.3, -0.35}, 0.3, 0.35), line({{0.6, -0.7}, {0.6, 0}})}};
    case 'b':
        return {0.6, {ring({0.3, -0.35}, 0.3, 0.35), line({{0, -1.05}, {0, 0}})}};
    case 'c':
        return {0.58, {arc({0.31, -0.35}, 0.31, 0.35, 40, 320)}};
    case 'd':
        return {0.6, {ring({0.3, -0.35}, 0.3, 0.35), line({{0.6, -1.05}, {0.6, 0}})}};
    case 'e':
        // The arc covers 40 degrees round to 360, ending at the right end of the crossbar and
        // leaving the opening between 0 and 40 degrees below it.
        return {0.62, {line({{0, -0.37}, {0.62, -0.37}}), arc({0.31, -0.35}, 0.31, 0.35, 40, 360)}};
    case 'f':
        return {0.42,
                {line({{0.16, 0}, {0.16, -0.8}}), arc({0.38, -0.8}, 0.22, 0.25, 180, 300),
                 line({{0, -0.66}, {0.42, -0.66}})}};
    case 'h':
        return {0.56,
                {line({{0, -1.05}, {0, 0}}), arc({0.28, -0.42}, 0.28, 0.28, 180, 360),
                 line({{0.56, -0.42}, {0.56, 0}})}};
    case 'i':
        // The stem stops at the x-height -0.7, and the dot sits well above it at -0.98.
        return {0, {line({{0, -0.7}, {0, 0}}), dot({0, -0.98})}};
    case 'k':
        return {
            0.52,
            {line({{0, -1.05}, {0, 0}}), line({{0.5, -0.7}, {0, -0.25}}), line({{0.16, -0.39}, {0.52, 0}})}};
    case 'l':
        return {0, {line({{0, -1.05}, {0, 0}})}};
    case 'm':
        return {0.8,
                {line({{0, 0}, {0, -0.7}}), arc({0.2, -0.45}, 0.2, 0.25, 180, 360),
                 line({{0.4, -0.45}, {0.4, 0}}), arc({0.6, -0.45}, 0.2, 0.25, 180, 360),
                 line({{0.8, -0.45}, {0.8, 0}})}};
    case 'n':
        return {0.56,
                {line({{0, 0}, {0, -0.7}}), arc({0.28, -0.42}, 0.28, 0.28, 180, 360),
                 line({{0.56, -0.42}, {0.56, 0}})}};
    case 'o':
        return {0.64, {ring({0.32, -0.35}, 0.32, 0.35)}};
    case 'p':
        return {0.6, {ring({0.3, -0.35}, 0.3, 0.35), line({{0, -0.7}, {0, 0.3}})}};
    case 'r':
        // The arc starts at 180 degrees, which is x 0, y -0.38 on the stem, and rises clockwise
        // past the top at 270 to 290.
        return {0.4, {line({{0, 0}, {0, -0.7}}), arc({0.32, -0.38}, 0.32, 0.32, 180, 290)}};
    case 't':
        return {0.42,
                {line({{0.14, -0.95}, {0.14, -0.16}}), arc({0.32, -0.16}, 0.18, 0.16, 90, 180),
                 line({{0, -0.68}, {0.42, -0.68}})}};
    case 'u':
        return {0.56,
                {line({{0, -0.7}, {0, -0.3}}), arc({0.28, -0.3}, 0.28, 0.3, 0, 180),
                 line({{0.56, -0.7}, {0.56, 0}})}};
    case 'v':
        return {0.56, {line({{0, -0.7}, {0.28, 0}, {0.56, -0.7}})}};
    case 'w':
        return {0.8, {line({{0, -0.7}, {0.18, 0}, {0.4, -0.5}, {0.62, 0}, {0.8, -0.7}})}};
    case 'x':
        return {0.56, {line({{0, -0.7}, {0.56, 0}}), line({{0.56, -0.7}, {0, 0}})}};
    default:
        return {};
    }
}

// Digits on cap height 1, plus '+', '-' and '.'. Any other character, a space included, returns an
// empty Glyph.
Glyph digitOrSign(char c)
{
    switch (c) {
    case '0':
        return {0.56, {ring({0.28, -0.5}, 0.28, 0.5)}};
    case '1':
        return {0.3, {line({{0.04, -0.78}, {0.3, -1}, {0.3, 0}})}};
    case '2': {
        // The arc turns 225 degrees from 170 (left, just below centre) to 395, which is 35
        // degrees, low on the right. onArc(top, 395) starts the diagonal exactly where the arc
        // ends, so the two strokes meet.
        const Stroke top = arc({0.28, -0.72}, 0.28, 0.28, 170, 395);
        return {0.58, {top, line({onArc(top, 395), {0, 0}, {0.58, 0}})}};
    }
    case '3':
        return {0.56, {arc({0.27, -0.76}, 0.26, 0.24, 200, 450), arc({0.27, -0.26}, 0.29, 0.26, 270, 520)}};
    case '4':
        return {0.6, {line({{0.44, 0}, {0.44, -1}, {0, -0.32}, {0.6, -0.32}})}};
    case '5': {
        // onArc(round, 225) ends the flag at the bowl's first point, upper left of its centre, so
        // flag and bowl join. The bowl then turns 285 degrees to 510.
        const Stroke round = arc({0.28, -0.32}, 0.29, 0.32, 225, 510);
        return {0.58, {line({{0.52, -1}, {0.08, -1}, onArc(round, 225)}), round}};
    }
    case '6':
        // A full ring makes the bowl, and a wide arc from 180 to 265 rises from its left side to
        // near the cap height. The 9 below uses an arc from 0 to 85 that descends on the right to
        // the baseline.
        return {0.58, {ring({0.29, -0.31}, 0.29, 0.31), arc({0.5, -0.35}, 0.5, 0.65, 180, 265)}};
    case '7':
        return {0.56, {line({{0, -1}, {0.56, -1}, {0.16, 0}})}};
    case '8':
        return {0.56, {ring({0.28, -0.76}, 0.24, 0.24), ring({0.28, -0.26}, 0.28, 0.26)}};
    case '9':
        return {0.58, {ring({0.29, -0.69}, 0.29, 0.31), arc({0.08, -0.65}, 0.5, 0.65, 0, 85)}};
    case '+':
        return {0.5, {line({{0, -0.45}, {0.5, -0.45}}), line({{0.25, -0.7}, {0.25, -0.2}})}};
    case '-':
        return {0.36, {line({{0, -0.45}, {0.36, -0.45}})}};
    case '.':
        // The dot's centre sits 0.04 above the baseline, and its radius of 0.62 pen lets it reach
        // a little below.
        return {0, {dot({0, -0.04})}};
    default:
        return {};
    }
}

Glyph glyphOf(char c)
{
    // Letters are told apart by their ASCII ranges. Everything else, space included, goes to
    // digitOrSign.
    if (c >= 'A' && c <= 'Z')
        return upper(c);
    if (c >= 'a' && c <= 'z')
        return lower(c);
    return digitOrSign(c);
}

// A stroke's outline, clockwise; for cut lettering anticlockwise and without round ends, so that a
// one-stroke glyph cuts cleanly through what lies under it in its layer.
void outline(KMPathBuilder& into, const Stroke& s, double pen, bool cut)
{
    // half is the distance of each outline edge from the centre line. It is in design units
    // because glyph() scales everything afterwards.
    const double half = pen / 2;
    // Round ends are whole circles laid over the points. Cut lettering gets none, so its strokes
    // end square.
    const auto cap = [&](const CPoint& at) {
        if (!cut) {
            into.append(KMPathBuilder().circle(at, half));
        }
    };
    switch (s.kind) {
    case Stroke::kLine:
        for (size_t i = 0; i + 1 < s.points.size(); ++i) {
            const CPoint& a = s.points[i];
            const CPoint& b = s.points[i + 1];
            const double length = std::hypot(b.x - a.x, b.y - a.y);
            // Repeated points give a zero length, and skipping them avoids dividing by zero in
            // across.
            if (length <= 0) {
                continue;
            }
            // across is the unit normal scaled to half a pen. a−across, b−across, b+across,
            // a+across runs clockwise with y downwards, and polygon() reverses it when cut.
            const CPoint across(-(b.y - a.y) / length * half, (b.x - a.x) / length * half);
            into.append(KMPathBuilder().polygon({a - across, b - across, b + across, a + across}, !cut));
        }
        // Every point gets a cap, interior joints included, so bends are rounded and the gaps
        // between neighbouring rectangles are filled.
        for (const CPoint& joint : s.points) {
            cap(joint);
        }
        return;
    case Stroke::kArc: {
        // Normal lettering traces the outer edge from→to and then the inner edge back; cut swaps
        // the angles and so reverses the winding. The second arc() starts away from the first
        // one's end, so a line crosses one end of the stroke, and close() crosses the other. For C
        // with pen 0.14, the outer radii are 0.47 and 0.57 and the inner ones 0.33 and 0.43.
        const double outer = cut ? s.to : s.from;
        const double inner = cut ? s.from : s.to;
        into.append(KMPathBuilder()
                        .arc(s.centre, s.rx + half, s.ry + half, outer, inner)
                        .arc(s.centre, s.rx - half, s.ry - half, inner, outer)
                        .close());
        cap(onArc(s, s.from));
        cap(onArc(s, s.to));
        return;
    }
    case Stroke::kRing:
        // The inner ellipse is always wound against the outer one, so the counter stays a hole in
        // either mode.
        into.append(KMPathBuilder()
                        .ellipse(s.centre, s.rx + half, s.ry + half, !cut)
                        .ellipse(s.centre, s.rx - half, s.ry - half, cut));
        return;
    case Stroke::kDot:
        // The dot's radius is 0.62 pen, so it is 1.24 pens across and wider than the strokes.
        into.append(KMPathBuilder().circle(s.points.front(), pen * 0.62, !cut));
        return;
    }
}

}  // namespace

KMPathBuilder KMLettering::glyph(char c, const CPoint& origin) const
{
    const Glyph g = glyphOf(c);
    KMPathBuilder design;
    for (const Stroke& s : g.strokes) {
        outline(design, s, style_.weight, style_.cut);
    }
    // A space or unknown character yields no segments and is returned without being transformed.
    if (design.isEmpty()) {
        return design;
    }
    // Ink starts at the origin: the centre lines begin half a pen to its right.
    const double size = style_.capHeight;
    // place maps (x, y) to (size·x − slant·size·y + origin.x + weight/2·size, size·y + origin.y).
    // Because y is negative above the baseline, higher points move right. With capHeight 10 and
    // slant 0.2, a point at y -1 moves 2 to the right.
    const CGraphicsTransform place(size, -style_.slant * size, 0, size, origin.x + style_.weight / 2 * size,
                                   origin.y);
    return design.transformed(place);
}

double KMLettering::advance(char c) const
{
    const Glyph g = glyphOf(c);
    const double space = 0.36;
    // The ink width is the centre-line width plus one pen, half on each side, and glyphs with no
    // strokes take 0.36. With default style and cap height 1, 'A' advances 0.72 + 0.14 + 0.12 =
    // 0.98 and 'I' advances 0 + 0.14 + 0.12 = 0.26.
    const double body = g.strokes.empty() ? space : g.width + style_.weight;
    return (body + style_.tracking) * style_.capHeight;
}

double KMLettering::width(std::string_view text) const
{
    double total = 0;
    for (char c : text) {
        total += advance(c);
    }
    // Tracking is added after every glyph but belongs only between them, so one share is taken
    // back. "AI" at cap height 1 is 0.98 + 0.26 − 0.12 = 1.12 wide.
    return text.empty() ? 0 : total - style_.tracking * style_.capHeight;
}

std::vector<KMPathBuilder> KMLettering::glyphs(std::string_view text, const CPoint& origin) const
{
    std::vector<KMPathBuilder> out;
    CPoint at = origin;
    for (char c : text) {
        KMPathBuilder g = glyph(c, at);
        if (!g.isEmpty()) {
            out.push_back(std::move(g));
        }
        // The position advances for every character, so a skipped space still leaves its gap. out
        // therefore need not hold one entry per character.
        at.x += advance(c);
    }
    return out;
}

KMPathBuilder KMLettering::line(std::string_view text, const CPoint& origin) const
{
    KMPathBuilder out;
    for (const KMPathBuilder& g : glyphs(text, origin)) {
        // append() closes any open subpath before copying, so one glyph's outline never continues
        // into the next.
        out.append(g);
    }
    return out;
}
