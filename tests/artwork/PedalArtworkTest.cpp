// The pedal, footswitch, encoder and ribbon artwork against what the views rely on: layer counts,
// colours and ids, boxes and frames, the shared coordinate spaces, and the poses of the parts
// that turn.

#include "artwork/drawings/PedalArtwork.h"
#include "tests/artwork/ArtworkDrawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <optional>

namespace {

using qxtest::ArtworkDrawing;

constexpr double kBoxTolerance = 0.05;

// Checks each edge on its own, so a failure names the edge. Callers pass a wider tolerance for
// rough landmarks (1.0) or a tighter one for exact ones (1e-4).
void expectBox(const CRect& actual, const CRect& expected, double tolerance = kBoxTolerance)
{
    EXPECT_NEAR(actual.left, expected.left, tolerance);
    EXPECT_NEAR(actual.top, expected.top, tolerance);
    EXPECT_NEAR(actual.right, expected.right, tolerance);
    EXPECT_NEAR(actual.bottom, expected.bottom, tolerance);
}

// Takes the smaller left and top and the larger right and bottom. This gives the union only when
// both rectangles have left ≤ right and top ≤ bottom.
CRect unite(const CRect& a, const CRect& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// Unlike the shared rows, these carry no catalogue index; the name alone labels each row in the
// trace.
struct Expected
{
    const char* name;
    std::function<KMArtwork()> make;
    int layers;
    CRect box;                      // as the renderer reports it
    std::map<int, uint32> colours;  // the colours given layer by layer
    std::optional<CRect> frame;     // the first layer's rectangle, when it is a frame
};

// Built once, on the first call. Four rows give frames. In the three encoder rows the frame equals
// the box, while the ribbon's reported box reaches past its frame on the left, top and bottom.
const std::vector<Expected>& drawings()
{
    static const std::vector<Expected> table = {
        {"SVG_Footswitch",
         footswitchArtwork,
         26,
         {32.1, 86.0, 922.7, 267.4},
         {{0, 0x0d0d0dff},  {1, 0x5a5c5bff},  {2, 0x5a5c5bff},  {3, 0x434545ff},  {4, 0x2d2e2eff},
          {5, 0x949898ff},  {6, 0xa2a5a6ff},  {7, 0x9b9e9fff},  {8, 0x171716ff},  {9, 0x323335ff},
          {10, 0x242423ff}, {11, 0x3d3e3eff}, {12, 0x121111ff}, {13, 0x0000002f}, {14, 0x353331ff},
          {15, 0x555351ff}, {16, 0x4b4a48ff}, {17, 0x4b4a48ff}, {18, 0x42403eff}, {19, 0x42403eff},
          {20, 0x353432ff}, {21, 0x00000064}, {22, 0x363433ff}, {23, 0x595755ff}, {24, 0x343230ff},
          {25, 0x0000003a}},
         {}},
        {"SVG_Footswitch_a",
         footswitchLeftRaisedArtwork,
         4,
         {63.3, 70.2, 437.4, 152.5},
         {{0, 0x5a5c5bff}, {1, 0x2d2e2dff}, {2, 0xa2a5a6ff}, {3, 0x5d5f5fff}},
         {}},
        {"SVG_Footswitch_b",
         footswitchRightRaisedArtwork,
         7,
         {510.7, 70.7, 890.7, 154.0},
         {{0, 0x5a5c5bff},
          {1, 0x979a9bff},
          {2, 0x434545ff},
          {3, 0x929597ff},
          {4, 0x9b9e9fff},
          {5, 0x363838ff},
          {6, 0x5d5e5fff}},
         {}},
        {"SVG_EXP_BODY",
         expressionBodyArtwork,
         13,
         {28.1, 222.2, 1077.1, 443.0},
         {{0, 0x363739ff},
          {1, 0x131313ff},
          {2, 0x2d2d2eff},
          {3, 0x4d4c4aff},
          {4, 0x413f3eff},
          {5, 0x4d4b49ff},
          {6, 0x42403eff},
          {7, 0x363532ff},
          {8, 0x363432ff},
          {9, 0x0000004f},
          {10, 0x393735ff},
          {11, 0x585654ff},
          {12, 0x00000028}},
         {}},
        {"SVG_EXP_ARM",
         expressionTreadleArtwork,
         16,
         {103.1, 12.6, 1083.0, 382.8},
         {{0, 0x090908ff},
          {1, 0xababa9ff},
          {2, 0x827f7eff},
          {3, 0xecf0f4ff},
          {4, 0x494948ff},
          {5, 0xa6a5a4ff},
          {6, 0xdadee1ff},
          {7, 0x444443ff},
          {8, 0xa4a3a2ff},
          {9, 0xc6c9c9ff},
          {10, 0xe6ebefff},
          {11, 0x3d3d3cff},
          {12, 0xa5a4a1ff},
          {13, 0xd8dcdeff},
          {14, 0xc5c7c8ff},
          {15, 0x4e4c4bff}},
         {}},
        {"SVG_SUS_ARM",
         sustainLeverArtwork,
         9,
         {131.2, 886.8, 592.3, 923.3},
         {{0, 0xd1d0ccff},
          {1, 0xc2c1bdff},
          {2, 0xb1b0acff},
          {3, 0xa3a19cff},
          {4, 0x92928dff},
          {5, 0x83827dff},
          {6, 0x807e79ff},
          {7, 0x767570ff},
          {8, 0xffffffff}},
         {}},
        {"SVG_SUS_BODY",
         sustainHousingArtwork,
         13,
         {43.5, 879.0, 613.7, 1019.9},
         {{0, 0x1a1a19ff},
          {1, 0x1e2124ff},
          {2, 0x000000ff},
          {3, 0x050505ff},
          {4, 0x080808ff},
          {5, 0x413f39ff},
          {6, 0x484541ff},
          {7, 0x17191cff},
          {8, 0x090b0dff},
          {9, 0x797670ff},
          {10, 0x00000027},
          {11, 0x00000027},
          {12, 0x0000004c}},
         {}},
        {"SVG_HH_BODY",
         hiHatBodyArtwork,
         31,
         {13.1, 117.5, 1920.7, 459.3},
         {{0, 0xc9c9c9ff},  {1, 0x0000002e},  {2, 0x00000044},  {3, 0x121211ff},  {4, 0x2d2d2dff},
          {5, 0x101010ff},  {6, 0x1b1a19ff},  {7, 0x3a3b3cff},  {8, 0x0f0e0eff},  {9, 0x151515ff},
          {10, 0x1e1e1eff}, {11, 0x0b0b0bff}, {12, 0x1a1a19ff}, {13, 0x1d1d1cff}, {14, 0x0f0f0eff},
          {15, 0x161615ff}, {16, 0x232323ff}, {17, 0x2c2d2eff}, {18, 0x353432ff}, {19, 0x353432ff},
          {20, 0x00000027}, {21, 0x0000001d}, {22, 0x0000004c}, {23, 0x494946ff}, {24, 0x31302eff},
          {25, 0x51504eff}, {26, 0x3e3c3bff}, {27, 0x535250ff}, {28, 0x333230ff}, {29, 0x6b6966ff},
          {30, 0x101010ff}},
         {}},
        {"SVG_HH_ARM",
         hiHatFootboardArtwork,
         47,
         {328.9, 26.7, 1653.3, 446.3},
         {{0, 0x0c1418ff},
          {2, 0x7a7876ff},
          {4, 0xfefefdff},
          {14, 0xcac9c5ff},
          {18, 0x363533ff},
          {20, 0xc5c4c0ff},
          {25, 0xc0bfbcff},
          {35, 0x898785ff},
          {37, 0x5f5c5cff}},
         {}},
        {"SVG_ENCODER_BASE",
         encoderBaseArtwork,
         83,
         {0.47697, 0.49481, 111.06697, 72.96181},
         {{0, 0x00000000},
          {1, 0x171717ff},
          {2, 0x4a4d4dff},
          {3, 0x49494aff},
          {71, 0x000999ff},
          {75, 0x0000001c},
          {76, 0x0000002c},
          {77, 0x00000042},
          {78, 0x00000034},
          {79, 0x00000057},
          {80, 0x919191ff},
          {81, 0x0000004d},
          {82, 0x0000005c}},
         CRect(0.47697, 0.49481, 111.06697, 72.96181)},
        {"SVG_ENCODER_BUTTON_UP1",
         [] { return encoderKnobArtwork(1); },
         139,
         {0.47697, 0.49481, 111.06697, 72.96181},
         {{0, 0x00000000}, {1, 0x4e5252ff}},
         CRect(0.47697, 0.49481, 111.06697, 72.96181)},
        {"SVG_ENCODER_BUTTON_UP2",
         [] { return encoderKnobArtwork(2); },
         152,
         {0.62833, 0.62833, 111.21833, 73.09533},
         {{0, 0x00000000}, {1, 0x4e5252ff}},
         CRect(0.62833, 0.62833, 111.21833, 73.09533)},
        {"SVG_ENCODER_COMPLETE",
         encoderCompleteArtwork,
         219,
         {0.49, 4.45, 110.11, 72.34},
         {{69, 0x000999ff},
          {73, 0x0000001c},
          {74, 0x0000002d},
          {75, 0x00000041},
          {76, 0x0000002e},
          {77, 0x00000054},
          {78, 0x919191ff},
          {79, 0x0000004d},
          {80, 0x00000030},
          {81, 0x4e5252ff}},
         {}},
        {"SVG_SOFT_POT",
         ribbonArtwork,
         11,
         {-0.027, -7.087, 159.177247, 30.302},
         {{0, 0x2b292500},
          {1, 0x2b2925ff},
          {2, 0xecececff},
          {3, 0xecececff},
          {4, 0xecececff},
          {5, 0xecececff},
          {6, 0x3131316a},
          {7, 0xecececff},
          {8, 0xecececff},
          {9, 0xecececff},
          {10, 0xecececff}},
         CRect(0.047247, -6.9857, 159.177247, 30.2853)},
        {"SVG_SOFT_POT_HL",
         ribbonHighlightArtwork,
         2,
         {0.047247, 0, 159.177247, 23.482},
         {{0, 0x00000000}, {1, 0x80a6c3ff}},
         {}},
    };
    return table;
}

// Builds the drawing as the views do and returns the box the renderer reports, not the authored
// layers' own bounds.
CRect boxOf(const KMArtwork& art)
{
    ArtworkDrawing drawing(art);
    drawing.buildNow();
    return drawing.getBounds(nullptr);
}

TEST(PedalArtwork, EachDrawingHasItsLayersColoursBoxAndFrame)
{
    for (const Expected& e : drawings()) {
        SCOPED_TRACE(e.name);
        const KMArtwork art = e.make();
        ArtworkDrawing drawing(art);
        drawing.buildNow();
        // ASSERT ends the whole test, not just this row, so a layer-count mismatch hides every
        // drawing after it.
        ASSERT_EQ(drawing.layerCount(), e.layers);
        expectBox(drawing.getBounds(nullptr), e.box);
        int index = 0;
        // Walks the built layers as a linked list and counts index alongside, so colours and
        // authored layers can be looked up by position.
        for (KMPathLayer* layer = drawing.firstLayer(); layer != nullptr; layer = layer->next, ++index) {
            const auto given = e.colours.find(index);
            // Only layers that have a colour in the row are compared; the rest are not checked,
            // for example most of SVG_HH_ARM's 47 layers.
            if (given != e.colours.end()) {
                EXPECT_EQ(layer->colour.toRGBA(), given->second) << "layer " << index;
            }
            // Across all rows, only layer 30 of the hi-hat body carries an id. Every other layer
            // must have an empty id.
            const bool cover = std::string(e.name) == "SVG_HH_BODY" && index == 30;
            EXPECT_STREQ(layer->id.c_str(), cover ? "COVER1" : "") << "layer " << index;
            const KMArtLayer& authored = art.layers()[static_cast<size_t>(index)];
            // Only layer 0 may be a frame, and only in rows that give one. A frame anywhere else,
            // or a missing one, fails.
            EXPECT_EQ(authored.frame.has_value(), index == 0 && e.frame.has_value()) << "layer " << index;
            // Frames are skipped. Every other layer's path text must parse whole and give a finite
            // box.
            if (!authored.frame) {
                CGraphicsPath scratch;
                // Parses into a throwaway path so the drawing under test is left alone. On
                // failure, the result reports a reason and the offset the parse reached.
                const PathDataResult whole = KMPathContainer::addSVGPath(&scratch, authored.path.text());
                EXPECT_TRUE(whole) << "layer " << index << ": " << whole.why() << " at " << whole.offset;
                const CRect b = scratch.getBoundingBox();
                EXPECT_TRUE(std::isfinite(b.left) && std::isfinite(b.right) && std::isfinite(b.top) &&
                            std::isfinite(b.bottom));
            }
        }
        if (e.frame) {
            // Compared with ==, not within kBoxTolerance, so the built frame must match the row's
            // rectangle exactly.
            EXPECT_EQ(drawing.firstLayer()->path->getBoundingBox(), *e.frame);
        }
    }
}

// The parts of one pedal share one coordinate space, so their reported boxes unite to the pedal's
// whole box. For example, the footswitch's top of 70.2 comes from the left raised button, which
// sits above the base's 86.0.
TEST(PedalArtwork, PartsOfOnePedalShareItsUnionBox)
{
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
    // Layer 30 is the only layer with an id in the first test. These boxes are the authored
    // layers' own bounds, checked within 1.0.
    expectBox(hiHat.layers()[30].bounds(), {281.0, 140.1, 387.6, 370.5}, 1.0);
    const KMArtwork board = hiHatFootboardArtwork();
    expectBox(board.layers()[18].bounds(), {340.9, 113.7, 529.0, 203.4}, 1.0);
    // Layer 25's left edge sets the footboard's whole left edge, 328.9, so it is held to the tight
    // tolerance.
    EXPECT_NEAR(board.layers()[25].bounds().left, 328.9, kBoxTolerance);
    EXPECT_NEAR(board.layers()[4].bounds().right, 1264.8, 1.0);

    // The raised buttons stand over the base's pressed faces.
    const KMArtwork base = footswitchArtwork();
    const CRect leftPressed = base.layers()[1].bounds();
    const CRect rightPressed = base.layers()[2].bounds();
    // Each raised button must overhang its pressed face on both sides: its left bound smaller and
    // its right bound larger.
    EXPECT_LT(footswitchLeftRaisedArtwork().bounds().left, leftPressed.left);
    EXPECT_GT(footswitchLeftRaisedArtwork().bounds().right, leftPressed.right);
    EXPECT_LT(footswitchRightRaisedArtwork().bounds().left, rightPressed.left);
    EXPECT_GT(footswitchRightRaisedArtwork().bounds().right, rightPressed.right);

    // The ribbon's track and the highlight at its left end.
    expectBox(ribbonArtwork().layers()[2].bounds(), {22.311, 6.3309, 152.581, 16.8839}, 1e-4);
    // The highlight starts at the track's left edge, 22.311, and covers about 6.66 units of it.
    // Its bottom, 17.0379, lies slightly below the track's 16.8839.
    expectBox(ribbonHighlightArtwork().layers()[1].bounds(), {22.311, 6.3309, 28.9708, 17.0379}, 1e-4);
    // A thin sliver near the base's right edge, 0.2 wide and 1.3 tall.
    expectBox(encoderBaseArtwork().layers()[71].bounds(), {109.1, 62.0, 109.3, 63.3}, 1e-4);
}

// The treadle's underside, as the lowest points of its black tread layer, turned by angle about
// the pivot.
TEST(PedalArtwork, TreadleRestsOnItsBaseAtBothEnds)
{
    // The treadle turns about this point: p = 0 leaves it in its stored pose, and p = 1 turns it
    // by -18.99.
    const CPoint pivot(576.7, 378.5);
    const KMArtwork body = expressionBodyArtwork();
    const CRect base = body.layers()[1].bounds();
    for (double p : {0.0, 1.0}) {
        SCOPED_TRACE(p);
        const CRect treadle = expressionTreadleArtwork()
                                  .transformed(CGraphicsTransform().rotate(-18.99 * p, pivot))
                                  .pathBounds();
        EXPECT_GT(treadle.right, base.left);
        if (p == 1.0) {
            // Level, just above the flat top.
            EXPECT_LT(treadle.getHeight(), 45);
            // In the level pose, the turned treadle's bottom must lie within 3 of the base layer's
            // top.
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
        // Maps each complete layer to its source. i = 0 takes base layer 1, i = 1 to 80 take base
        // layers 3 to 82, and i = 81 to 218 take knob layers 1 to 138. So base layers 0 and 2 and
        // knob layer 0 are not repeated, and 1 + 80 + 138 = 219.
        const size_t from = i == 0 ? 1 : i < 81 ? i + 2 : i - 80;
        const KMArtLayer& source = i < 81 ? base.layers()[from] : knob.layers()[from];
        EXPECT_EQ(complete.layers()[i].path.text(), source.path.text()) << "layer " << i;
        // Layers 73 to 80 take their paths from base layers 75 to 82 but are not held to those
        // layers' colours; the complete encoder's row lists its own colours for them.
        if (i < 73 || i > 80) {
            EXPECT_EQ(complete.layers()[i].colour, source.colour) << "layer " << i;
        }
    }
}

}  // namespace
