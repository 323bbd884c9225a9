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

std::vector<KMPathBuilder> setLine(std::string_view text, const CRect& box, double tracking)
{
    const KMLettering lettering({.weight = 0.13, .slant = 0.2, .tracking = tracking});
    std::vector<KMPathBuilder> glyphs = lettering.glyphs(text, {0, 0});
    fitGroup(glyphs, box);
    return glyphs;
}

// A band along a smooth way that swells from a hairline at its start to its widest where it lands
// on the glyph's stem.
KMPathBuilder swash(const std::vector<CPoint>& way, double widest)
{
    std::vector<CPoint> upper;
    std::vector<CPoint> lower;
    for (size_t i = 0; i < way.size(); ++i) {
        const CPoint& before = way[i == 0 ? 0 : i - 1];
        const CPoint& after = way[std::min(i + 1, way.size() - 1)];
        const double dx = after.x - before.x;
        const double dy = after.y - before.y;
        const double length = std::hypot(dx, dy);
        const double t = static_cast<double>(i) / static_cast<double>(way.size() - 1);
        const double half = widest / 2 * (0.12 + 0.88 * std::sin(M_PI / 2 * t));
        const CPoint across(-dy / length * half, dx / length * half);
        upper.push_back(way[i] + across);
        lower.push_back(way[i] - across);
    }
    std::vector<CPoint> loop = upper;
    loop.insert(loop.end(), lower.rbegin(), lower.rend());
    return KMPathBuilder().smoothThrough(loop, true, 0.6);
}

}  // namespace

KMArtwork aboutArtwork()
{
    std::vector<KMPathBuilder> upper = setLine("MIDI", kUpperLine, 0.95);
    std::vector<KMPathBuilder> lower = setLine("Quexo Pedal", kLowerLine, 0.2);
    // The swash lands on the top of the last glyph, the l.
    const CRect last = lower.back().bounds();
    const CPoint landing(last.right - 2.5, last.top + 3);
    KMPathBuilder first =
        swash({kSwashStart, {95, 17}, {160, 22}, {215, 30}, {kSwashRight - 4, 42}, {228, 56}, landing}, 3.4);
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
