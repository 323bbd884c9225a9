// The drawings with curves and holes rendered by us and, exported as SVG with their own path
// texts, by librsvg: the same pixels mean our reader takes the texts as SVG does.

#include "kit/cairo/CairoOffscreenContext.h"
#include "tests/artwork/ArtworkDrawing.h"
#include "tests/artwork/PedalArtworkList.h"
#include "tests/support/RsvgOracle.h"
#include "tests/support/SvgExport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using namespace qxtest;

// Each named drawing is looked up in the pedal artwork list, drawn by our Cairo context and by
// librsvg from the exported SVG, and the two bitmaps are compared. Because the checks are ASSERTs
// inside the loop, a failure on one name returns from the whole test, and the later names go
// unchecked.
TEST(PedalOracle, LibrsvgDrawsTheArtworkTheSame)
{
    const int width = 320;
    const int height = 160;
    // Insets the drawing by 10 pixels on every side of the 320 × 160 canvas, leaving a 300 × 140
    // target.
    const CRect dest(10, 10, 310, 150);
    for (const char* name : {"SVG_ENCODER_COMPLETE", "SVG_SUS_BODY", "SVG_HH_ARM", "SVG_Footswitch"}) {
        SCOPED_TRACE(name);
        const auto& list = pedalArtwork();
        const auto entry = std::find_if(list.begin(), list.end(),
                                        [&](const auto& e) { return e.name == std::string(name); });
        ASSERT_NE(entry, list.end());
        const KMArtwork art = entry->make();
        std::vector<std::string> texts;
        for (const KMArtLayer& layer : art.layers()) {
            // Frame layers get an empty entry, so texts[i] always belongs to layers()[i] when the
            // exporter walks the layers.
            texts.push_back(layer.frame ? std::string() : layer.path.text());
        }
        ArtworkDrawing drawing(art);
        Owned<CairoOffscreenContext> ours(CairoOffscreenContext::create(width, height));
        ASSERT_TRUE(ours);
        ours->setDrawMode(kAntiAliasing | kNonIntegralMode);
        ours->setFillColor(kWhiteCColor);
        // Paints the whole canvas white first, so pixels the drawing leaves uncovered have a known
        // colour in our image.
        ours->drawRect(CRect(0, 0, width, height), kDrawFilled);
        const CRect bounds = drawing.getBounds(ours.get());
        // The same 10 goes to exportSvg below, so both renderers fit the drawing with the same
        // setting.
        ASSERT_TRUE(drawing.draw(ours.get(), dest, 10));
        // Flushes before the bitmap is read or written, so all pending Cairo drawing has reached
        // the pixels.
        ours->flush();

        const std::string base = testing::TempDir() + "pedal_oracle_" + name;
        ours->getBitmap()->writePNG((base + "_ours.png").c_str());
        Owned<CairoBitmap> theirs =
            renderWithRsvg(exportSvg(drawing, bounds, dest, width, height, 10, 0, CPoint(), texts), base);
        ASSERT_TRUE(theirs) << "rsvg-convert (librsvg2-bin) is needed";
        const ImageDifference d = compareImages(*ours->getBitmap(), *theirs);
        // The pixel count matches width × height only when both images have the canvas size.
        ASSERT_EQ(d.pixels, width * height);
        // Allows at most one pixel in 200 to be off by more than the comparison's threshold, which
        // is 256 of the 51,200 pixels here.
        EXPECT_LE(d.offByMore, width * height / 200) << "worst " << d.worst << ", see " << base;
        EXPECT_LE(d.worst, 40);
        // HasFailure covers the whole test so far, so once one drawing fails, the files of every
        // later drawing are kept too.
        if (!HasFailure()) {
            for (const char* suffix : {".svg", ".png", "_ours.png"}) {
                std::remove((base + suffix).c_str());
            }
        }
    }
}

}  // namespace
