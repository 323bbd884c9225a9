// The about box's logo lettering: a white swash falling from the upper left over the lettering to
// its right end, where it joins the last glyph; "MIDI" spaced out in orange above, "Quexo Pedal"
// in white below, both slanted.

#include "artwork/KMLettering.h"
#include "artwork/drawings/IconArtwork.h"
#include "artwork/drawings/PenStrokes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr uint32 kOrange = 0xffb380ff;
constexpr uint32 kWhite = 0xffffffff;
constexpr CRect kUpperLine{13.2, 37.7, 109.0, 59.7};
constexpr CRect kLowerLine{11.5, 69.4, 211.4, 95.6};
constexpr CPoint kSwashStart{48.1, 13.5};
constexpr double kSwashRight = 235.6;
constexpr double kSlant = 0.2;

std::vector<KMPathBuilder> setLine(std::string_view text, const CRect& box, double tracking)
{
    const KMLettering lettering({.weight = 0.13, .slant = kSlant, .tracking = tracking});
    std::vector<KMPathBuilder> glyphs = lettering.glyphs(text, {0, 0});
    fitGroup(glyphs, box);
    return glyphs;
}

// Points along the Catmull-Rom curve through way, `perSpan` to each span between two of them.
std::vector<CPoint> smoothWay(const std::vector<CPoint>& way, int perSpan)
{
    std::vector<CPoint> out;
    for (size_t i = 0; i + 1 < way.size(); ++i) {
        const CPoint& p0 = way[i == 0 ? 0 : i - 1];
        const CPoint& p1 = way[i];
        const CPoint& p2 = way[i + 1];
        const CPoint& p3 = way[std::min(i + 2, way.size() - 1)];
        for (int k = 0; k < perSpan; ++k) {
            const double t = static_cast<double>(k) / perSpan;
            const auto at = [&](double a, double b, double c, double d) {
                return 0.5 * (2 * b + (c - a) * t + (2 * a - 5 * b + 4 * c - d) * t * t +
                              (3 * b - a - 3 * c + d) * t * t * t);
            };
            out.emplace_back(at(p0.x, p1.x, p2.x, p3.x), at(p0.y, p1.y, p2.y, p3.y));
        }
    }
    out.push_back(way.back());
    return out;
}

// A band along a smooth way that swells from a hairline at its start to `widest` where it lands,
// as one outline wound like the glyphs, so that where it runs into a glyph the two fill as one.
KMPathBuilder swash(const std::vector<CPoint>& way, double widest)
{
    const std::vector<CPoint> line = smoothWay(way, 24);
    std::vector<CPoint> upper;
    std::vector<CPoint> lower;
    for (size_t i = 0; i < line.size(); ++i) {
        const CPoint& before = line[i == 0 ? 0 : i - 1];
        const CPoint& after = line[std::min(i + 1, line.size() - 1)];
        const double dx = after.x - before.x;
        const double dy = after.y - before.y;
        const double length = std::hypot(dx, dy);
        const double t = static_cast<double>(i) / static_cast<double>(line.size() - 1);
        const double half = widest / 2 * (0.12 + 0.88 * std::sin(M_PI / 2 * std::min(1.0, t * 1.25)));
        const CPoint across(-dy / length * half, dx / length * half);
        upper.push_back(line[i] + across);
        lower.push_back(line[i] - across);
    }
    std::vector<CPoint> loop = upper;
    loop.insert(loop.end(), lower.rbegin(), lower.rend());
    return solid(loop);
}

}  // namespace

KMArtwork aboutArtwork()
{
    std::vector<KMPathBuilder> upper = setLine("MIDI", kUpperLine, 0.95);
    std::vector<KMPathBuilder> lower = setLine("Quexo Pedal", kLowerLine, 0.2);
    // The swash comes down onto the top of the last glyph, the l, and runs on into its stem: it
    // turns into the stem's slant and ends inside it, as wide as the stem.
    const CRect last = lower.back().bounds();
    const double stem = (last.getWidth() - kSlant * last.getHeight()) / (1 - kSlant);
    const CPoint stemTop(last.right - stem / 2, last.top + stem / 2);
    const auto alongStem = [&](double rise) { return CPoint(stemTop.x + kSlant * rise, stemTop.y - rise); };
    KMPathBuilder first = swash(
        {kSwashStart, {95, 17}, {160, 22}, {210, 29}, {kSwashRight - 6, 40}, alongStem(9), alongStem(-5)},
        stem);
    first.append(lower.back());
    lower.pop_back();

    KMArtwork art;
    art.add(kWhite, std::move(first));
    for (KMPathBuilder& g : upper) {
        art.add(kOrange, std::move(g));
    }
    for (KMPathBuilder& g : lower) {
        art.add(kWhite, std::move(g));
    }
    return art.fitPathsTo({11.5, 13.5, 235.6, 95.6});
}
