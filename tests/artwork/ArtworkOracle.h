#pragma once
// A drawing rendered by us and, exported as SVG with its own path texts, by librsvg: the same
// pixels mean our reader and painter take the drawing as SVG does.

#include "kit/cairo/CairoOffscreenContext.h"
#include "tests/artwork/ArtworkDrawing.h"
#include "tests/support/RsvgOracle.h"
#include "tests/support/SvgExport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace qxtest {

// Draws `art` into `dest` of a white width × height image both ways, aligned by `align`, and
// expects the same pixels: no channel off by more than 40, and at most one pixel in 200 off by
// more than 2. The images and the SVG stay at `base` (.svg, .png, _ours.png) when they differ.
inline void expectRsvgDrawsTheSame(const KMArtwork& art, int width, int height, const CRect& dest, int align,
                                   const std::string& base)
{
    std::vector<std::string> texts;
    for (const KMArtLayer& layer : art.layers()) {
        texts.push_back(layer.frame ? std::string() : layer.path.text());
    }
    ArtworkDrawing drawing(art);
    Owned<CairoOffscreenContext> ours(CairoOffscreenContext::create(width, height));
    ASSERT_TRUE(ours);
    ours->setDrawMode(kAntiAliasing | kNonIntegralMode);
    ours->setFillColor(kWhiteCColor);
    ours->drawRect(CRect(0, 0, width, height), kDrawFilled);
    const CRect bounds = drawing.getBounds(ours.get());
    ASSERT_TRUE(drawing.draw(ours.get(), dest, align));
    ours->flush();

    ours->getBitmap()->writePNG((base + "_ours.png").c_str());
    Owned<CairoBitmap> theirs =
        renderWithRsvg(exportSvg(drawing, bounds, dest, width, height, align, 0, CPoint(), texts), base);
    ASSERT_TRUE(theirs) << "rsvg-convert (librsvg2-bin) is needed";
    const ImageDifference d = compareImages(*ours->getBitmap(), *theirs);
    ASSERT_EQ(d.pixels, width * height);
    EXPECT_LE(d.offByMore, width * height / 200) << "worst " << d.worst << ", see " << base;
    EXPECT_LE(d.worst, 40);
    if (!testing::Test::HasFailure()) {
        for (const char* suffix : {".svg", ".png", "_ours.png"}) {
            std::remove((base + suffix).c_str());
        }
    }
}

}  // namespace qxtest
