// The pedal, footswitch, encoder and ribbon artwork against what the views rely on: layer counts,
// colours and ids, boxes and frames, the shared coordinate spaces, and the poses of the parts
// that turn.

#include "artwork/drawings/PedalArtwork.h"
#include "tests/artwork/ArtworkChecks.h"
#include "tests/artwork/ArtworkDrawing.h"
#include "tests/artwork/PedalExpectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <optional>

namespace {

using qxtest::ArtworkDrawing;
using qxtest::drawings;
using qxtest::expectBox;
using qxtest::Expected;
using qxtest::unite;

// Tolerance for single edges given to one decimal place.
constexpr double kBoxTolerance = 0.05;

// Builds the artwork through ArtworkDrawing and returns the union of its layers' boxes. The bounds
// are read without a context because the build is already done.
CRect boxOf(const KMArtwork& art)
{
    ArtworkDrawing drawing(art);
    drawing.buildNow();
    return drawing.getBounds(nullptr);
}

TEST(PedalArtwork, EachDrawingHasItsLayersColoursBoxAndFrame)
{
    // Each entry of drawings() names an artwork, says how to make it and gives what its drawing
    // must show.
    for (const Expected& e : drawings()) {
        SCOPED_TRACE(e.name);
        const KMArtwork art = e.make();
        ArtworkDrawing drawing(art);
        drawing.buildNow();
        ASSERT_EQ(drawing.layerCount(), e.layers);
        expectBox(drawing.getBounds(nullptr), e.box);
        int index = 0;
        for (KMPathLayer* layer = drawing.firstLayer(); layer != nullptr; layer = layer->next, ++index) {
            // Colours are checked only for the layer indices the entry lists.
            const auto given = e.colours.find(index);
            if (given != e.colours.end()) {
                EXPECT_EQ(layer->colour.toRGBA(), given->second) << "layer " << index;
            }
            // Only layer 30 of the hi-hat body carries an id, COVER1; every other layer must have
            // none.
            const bool cover = std::string(e.name) == "SVG_HH_BODY" && index == 30;
            EXPECT_STREQ(layer->id.c_str(), cover ? "COVER1" : "") << "layer " << index;
            const KMArtLayer& authored = art.layers()[static_cast<size_t>(index)];
            // Only layer 0 may have a frame, and only when the entry expects one.
            EXPECT_EQ(authored.frame.has_value(), index == 0 && e.frame.has_value()) << "layer " << index;
            // Every layer without a frame must have path text that parses whole on its own and
            // gives a finite box.
            if (!authored.frame) {
                CGraphicsPath scratch;
                const PathDataResult whole = KMPathContainer::addSVGPath(&scratch, authored.path.text());
                EXPECT_TRUE(whole) << "layer " << index << ": " << whole.why() << " at " << whole.offset;
                const CRect b = scratch.getBoundingBox();
                EXPECT_TRUE(std::isfinite(b.left) && std::isfinite(b.right) && std::isfinite(b.top) &&
                            std::isfinite(b.bottom));
            }
        }
        if (e.frame) {
            // A framed first layer's path box must equal the expected frame exactly, not within a
            // tolerance.
            EXPECT_EQ(drawing.firstLayer()->path->getBoundingBox(), *e.frame);
        }
    }
}

TEST(PedalArtwork, PartsOfOnePedalShareItsUnionBox)
{
    // Artworks drawn as parts of one pedal share one coordinate space, so their boxes are united
    // and checked against the whole pedal's box.
    expectBox(unite(unite(boxOf(footswitchArtwork()), boxOf(footswitchLeftRaisedArtwork())),
                    boxOf(footswitchRightRaisedArtwork())),
              {32.1, 70.2, 922.7, 267.4});
    expectBox(unite(boxOf(expressionBodyArtwork()), boxOf(expressionTreadleArtwork())),
              {28.1, 12.6, 1083.0, 443.0});
    expectBox(unite(boxOf(sustainLeverArtwork()), boxOf(sustainHousingArtwork())),
              {43.5, 879.0, 613.7, 1019.9});
    expectBox(unite(boxOf(hiHatBodyArtwork()), boxOf(hiHatFootboardArtwork())), {13.1, 26.7, 1920.7, 459.3});
}

TEST(PedalArtwork, LandmarksSitWhereTheViewsExpectThem)
{
    const KMArtwork hiHat = hiHatBodyArtwork();
    // Layer 30 is the COVER1 layer that the first test finds by its id.
    expectBox(hiHat.layers()[30].bounds(), {281.0, 140.1, 387.6, 370.5}, 1.0);
    const KMArtwork board = hiHatFootboardArtwork();
    expectBox(board.layers()[18].bounds(), {340.9, 113.7, 529.0, 203.4}, 1.0);
    EXPECT_NEAR(board.layers()[25].bounds().left, 328.9, kBoxTolerance);
    EXPECT_NEAR(board.layers()[4].bounds().right, 1264.8, 1.0);

    // The raised buttons stand over the base's pressed faces.
    const KMArtwork base = footswitchArtwork();
    // Layers 1 and 2 of the base are the pressed faces, and each raised button must reach past its
    // face on both sides.
    const CRect leftPressed = base.layers()[1].bounds();
    const CRect rightPressed = base.layers()[2].bounds();
    EXPECT_LT(footswitchLeftRaisedArtwork().bounds().left, leftPressed.left);
    EXPECT_GT(footswitchLeftRaisedArtwork().bounds().right, leftPressed.right);
    EXPECT_LT(footswitchRightRaisedArtwork().bounds().left, rightPressed.left);
    EXPECT_GT(footswitchRightRaisedArtwork().bounds().right, rightPressed.right);

    // The ribbon's track and the highlight at its left end.
    expectBox(ribbonArtwork().layers()[2].bounds(), {22.311, 6.3309, 152.581, 16.8839}, 1e-4);
    // The highlight starts at the track's left edge, 22.311, and shares its top.
    expectBox(ribbonHighlightArtwork().layers()[1].bounds(), {22.311, 6.3309, 28.9708, 17.0379}, 1e-4);
    expectBox(encoderBaseArtwork().layers()[71].bounds(), {109.1, 62.0, 109.3, 63.3}, 1e-4);
}

// The treadle's underside, as the lowest points of its black tread layer, turned by angle about
// the pivot.
TEST(PedalArtwork, TreadleRestsOnItsBaseAtBothEnds)
{
    // The treadle is turned about this pivot by -18.99 times p: p = 0 leaves it as stored, and p =
    // 1 turns it level.
    const CPoint pivot(576.7, 378.5);
    const KMArtwork body = expressionBodyArtwork();
    const CRect base = body.layers()[1].bounds();
    for (double p : {0.0, 1.0}) {
        SCOPED_TRACE(p);
        const CRect treadle = expressionTreadleArtwork()
                                  .transformed(CGraphicsTransform().rotate(-18.99 * p, pivot))
                                  .pathBounds();
        // In both poses, the treadle reaches over the base's left edge.
        EXPECT_GT(treadle.right, base.left);
        if (p == 1.0) {
            // Level, just above the flat top.
            EXPECT_LT(treadle.getHeight(), 45);
            EXPECT_NEAR(treadle.bottom, base.top, 3);
        } else {
            // Stored, its low end on the base's slope near the right end.
            EXPECT_NEAR(treadle.bottom, 382.8, kBoxTolerance);
            EXPECT_LT(treadle.bottom, base.bottom);
        }
    }
}

TEST(PedalArtwork, CompleteEncoderRepeatsTheHousingAndTheFirstKnob)
{
    const KMArtwork base = encoderBaseArtwork();
    const KMArtwork knob = encoderKnobArtwork(1);
    const KMArtwork complete = encoderCompleteArtwork();
    ASSERT_EQ(complete.size(), 219u);
    for (size_t i = 0; i < complete.size(); ++i) {
        // Maps each layer to its source. Index 0 takes the base's layer 1, indices 1 to 80 take
        // base layers 3 to 82, and indices 81 to 218 take the knob's layers 1 to 138. This leaves
        // out the base's layer 2 and each source's layer 0.
        const size_t from = i == 0 ? 1 : i < 81 ? i + 2 : i - 80;
        const KMArtLayer& source = i < 81 ? base.layers()[from] : knob.layers()[from];
        EXPECT_EQ(complete.layers()[i].path.text(), source.path.text()) << "layer " << i;
        // The colours of layers 73 to 80 are left unchecked, but their paths must still match.
        if (i < 73 || i > 80) {
            EXPECT_EQ(complete.layers()[i].colour, source.colour) << "layer " << i;
        }
    }
}

}  // namespace
