// The gradient-shaded complete footswitch and the keyboard rendered by us and, exported as SVG with
// their own path texts and gradients, by librsvg: the same pixels mean our gradients are placed and
// padded as SVG places them, and the key caps read as SVG reads them.

#include "artwork/drawings/KeyboardArtwork.h"
#include "artwork/drawings/ShadedPedalArtwork.h"
#include "kit/cairo/CairoOffscreenContext.h"
#include "tests/artwork/ArtworkDrawing.h"
#include "tests/support/RsvgOracle.h"
#include "tests/support/SvgExport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {

using namespace qxtest;

TEST(ShadedOracle, LibrsvgDrawsTheFootswitchAndTheKeyboardTheSame)
{
    // Each case carries its own canvas size, so the keyboard can use a lower canvas than the
    // footswitch.
    struct Case
    {
        const char* name;
        // A std::function holds each artwork factory, so the factories can sit in one array of
        // cases.
        std::function<KMArtwork()> make;
        int width;
        int height;
    };
    const Case cases[] = {
        {"SVG_TRIPPLE_SWITCH_COMPLETE", trippleSwitchCompleteArtwork, 480, 200},
        {"SVG_Keyboard", keyboardArtwork, 480, 160},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const KMArtwork art = c.make();
        std::vector<std::string> texts;
        for (const KMArtLayer& layer : art.layers()) {
            texts.push_back(layer.frame ? std::string() : layer.path.text());
        }
        ArtworkDrawing drawing(art);
        // Insets the drawing by 10 pixels from each edge of the case's canvas. For the footswitch
        // that gives (10, 10, 470, 190).
        const CRect dest(10, 10, c.width - 10, c.height - 10);
        Owned<CairoOffscreenContext> ours(CairoOffscreenContext::create(c.width, c.height));
        ASSERT_TRUE(ours);
        ours->setDrawMode(kAntiAliasing | kNonIntegralMode);
        ours->setFillColor(kWhiteCColor);
        ours->drawRect(CRect(0, 0, c.width, c.height), kDrawFilled);
        // These bounds go to exportSvg, so the SVG maps the same source box onto dest that our
        // draw uses.
        const CRect bounds = drawing.getBounds(ours.get());
        // Bottom alignment is passed here and again to exportSvg. If the two disagreed, the
        // gradients would be compared at different places.
        ASSERT_TRUE(drawing.draw(ours.get(), dest, KMPathContainer::kAlignBottom));
        ours->flush();

        const std::string base = testing::TempDir() + "shaded_oracle_" + c.name;
        ours->getBitmap()->writePNG((base + "_ours.png").c_str());
        // A null result means rsvg-convert could not produce an image, and the assertion below
        // stops the test.
        Owned<CairoBitmap> theirs =
            renderWithRsvg(exportSvg(drawing, bounds, dest, c.width, c.height, KMPathContainer::kAlignBottom,
                                     0, CPoint(), texts),
                           base);
        ASSERT_TRUE(theirs) << "rsvg-convert (librsvg2-bin) is needed";
        const ImageDifference d = compareImages(*ours->getBitmap(), *theirs);
        ASSERT_EQ(d.pixels, c.width * c.height);
        // Allows one pixel in 200 to be off by more: 480 pixels for the 480 × 200 footswitch and
        // 384 for the 480 × 160 keyboard.
        EXPECT_LE(d.offByMore, c.width * c.height / 200) << "worst " << d.worst << ", see " << base;
        EXPECT_LE(d.worst, 40);
        // The files stay in the temp directory for inspection whenever any check of the test has
        // failed so far, including in an earlier case.
        if (!HasFailure()) {
            for (const char* suffix : {".svg", ".png", "_ours.png"}) {
                std::remove((base + suffix).c_str());
            }
        }
    }
}

}  // namespace
