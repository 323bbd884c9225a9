// The input editor's icons: the polarity choices, the selector of further pedal kinds and the
// reset tile.

#include "artwork/KMLettering.h"
#include "artwork/drawings/IconArtwork.h"
#include "artwork/drawings/PenStrokes.h"

namespace {

// Two pen lines a little apart, each from left to right.
constexpr double kLineLength = 20;
constexpr double kLineGap = 5;
constexpr double kLinePen = 1.5;

}  // namespace

KMArtwork autoIconArtwork()
{
    const KMLettering italic({.weight = 0.16, .slant = 0.22});
    return KMArtwork().add(0xffffffff, italic.line("Auto", {0, 0})).fitPathsTo({0.0, 0.0, 21.8, 7.7});
}

// The two lines swap places in the middle: the contacts are wired the other way round.
KMArtwork polarityReversedArtwork()
{
    const double l = kLineLength;
    KMPathBuilder lines;
    lines.append(penLine({{0, 0}, {l * 0.36, 0}, {l * 0.64, kLineGap}, {l, kLineGap}}, kLinePen));
    lines.append(penLine({{0, kLineGap}, {l * 0.36, kLineGap}, {l * 0.64, 0}, {l, 0}}, kLinePen));
    return KMArtwork().add(0x000000ff, lines).fitPathsTo({92.3, 191.8, 112.7, 198.3});
}

KMArtwork polarityStraightArtwork()
{
    KMPathBuilder lines;
    lines.append(penLine({{0, 0}, {kLineLength, 0}}, kLinePen));
    lines.append(penLine({{0, kLineGap}, {kLineLength, kLineGap}}, kLinePen));
    return KMArtwork().add(0x000000ff, lines).fitPathsTo({92.3, 191.9, 112.7, 198.2});
}

// "more..." on a plate that only shows in a state colour; the plate fixes the margins.
KMArtwork moreArtwork()
{
    const KMLetteringStyle style{.weight = 0.16};
    const KMLettering lettering(style);
    KMArtwork art;
    art.addFrame(0x00000000, {150.74, 109.98, 196.577, 120.938});
    for (KMPathBuilder& letter : lettering.glyphs("more", {0, 0})) {
        art.add(0x1a1a1aff, std::move(letter));
    }
    const double dotRadius = style.weight * 0.62;
    const double dotPitch = 0.3;
    const double firstDot = lettering.width("more") + 0.16 + dotRadius;
    for (int i = 0; i < 3; ++i) {
        const CPoint centre(firstDot + dotPitch * i, style.weight / 2 - dotRadius);
        art.add(0x1a1a1aff, KMPathBuilder().circle(centre, dotRadius));
    }
    return art.fitPathsTo({162.7, 114.6, 187.2, 119.1});
}

// Most of a circle, open at the top, its right end an arrow head pointing back over the gap.
KMArtwork resetArtwork()
{
    const CPoint centre(0, 0);
    const double radius = 10;
    const double headEnd = -60;
    const double direction = headEnd - 90;  // on round anticlockwise
    KMPathBuilder path = penArc(centre, radius, headEnd + 6, 250, 2.8);
    const CPoint tip = onCircle(onCircle(centre, radius, headEnd), 4, direction);
    path.append(arrowHead(tip, direction, 8, 9));
    return KMArtwork().add(0x000000ff, path).fitPathsTo({4.5, 3.0, 51.8, 52.2});
}
