// The pedal pictures over a recording source of drawings: which drawings each kind draws, in which
// order, where, from which bounds, and how its moving part is posed by its values.

#include "kit/CDrawContext.h"
#include "tests/support/RecordingDrawContext.h"
#include "tests/views/RecordingPedalArtwork.h"
#include "views/DrawPedals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using qxtest::drawnLayer;
using qxtest::DrawnPart;
using qxtest::drawnPart;
using qxtest::RecordingPedalArtwork;
using P = PedalPart;

// L 10, T 20, W 200, H 100.
const CRect kRect(10, 20, 210, 120);
// Tests DrawPedals against RecordingPedalArtwork, which records each drawing it is asked for: the
// part, the destination and source rects, the angle, the pivot and the layer. The Pictures fixture
// attaches the artwork, and `draw` clears the record, calls drawQXIn with a kind and up to three
// values, and returns what was drawn. expectDrawn compares that list in order with small
// tolerances. The tests cover the drawings and poses of each kind, the encoder knob that
// alternates between two parts, the shifted source of a pushed knob, the returned rect, and
// pictures without artwork.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The bounds come straight from the recording artwork, so the expected sources match whatever
// rects it reports.
CRect bounds(P part)
{
    return RecordingPedalArtwork::boundsOf(part);
}
CRect unite(P a, P b)
{
    return bounds(a).unite(bounds(b));
}

// Each edge may differ by up to 1e-3, enough for the float arithmetic behind scaled rects.
void expectNear(const CRect& a, const CRect& b, const std::string& what)
{
    EXPECT_NEAR(a.left, b.left, 1e-3) << what << ": " << a << " vs " << b;
    EXPECT_NEAR(a.top, b.top, 1e-3) << what << ": " << a << " vs " << b;
    EXPECT_NEAR(a.right, b.right, 1e-3) << what << ": " << a << " vs " << b;
    EXPECT_NEAR(a.bottom, b.bottom, 1e-3) << what << ": " << a << " vs " << b;
}

void expectDrawn(const std::vector<DrawnPart>& got, const std::vector<DrawnPart>& want,
                 const std::string& row)
{
    // Checking the sizes first keeps the loop from indexing past the recorded list; a failure only
    // returns from this helper.
    ASSERT_EQ(got.size(), want.size()) << row;
    for (std::size_t i = 0; i < want.size(); ++i) {
        const std::string what = row + " drawing " + std::to_string(i);
        EXPECT_EQ(got[i].part, want[i].part) << what;
        expectNear(got[i].dest, want[i].dest, what + " dest");
        expectNear(got[i].src, want[i].src, what + " src");
        EXPECT_NEAR(got[i].angle, want[i].angle, 1e-4) << what;
        // The pivot is compared only for rotated drawings; unrotated rows leave it unset.
        if (want[i].angle != 0) {
            EXPECT_NEAR(got[i].pivot.x, want[i].pivot.x, 1e-3) << what;
            EXPECT_NEAR(got[i].pivot.y, want[i].pivot.y, 1e-3) << what;
        }
        EXPECT_EQ(got[i].layer, want[i].layer) << what;
    }
}

struct Pictures : ::testing::Test
{
    Pictures() { pedals.setArtwork(&artwork); }

    std::vector<DrawnPart> draw(int kind, float a, float b = 0, float c = 0)
    {
        // Clearing first makes each call return only its own drawings.
        artwork.drawn.clear();
        pedals.drawQXIn(&context, kRect, kind, a, b, c);
        return artwork.drawn;
    }

    RecordingPedalArtwork artwork;
    DrawPedals pedals;
    qxtest::RecordingDrawContext context;
};

struct PoseRow
{
    const char* what;
    int kind;
    float a, b, c;
    std::vector<DrawnPart> drawn;
};

TEST_F(Pictures, EachKindDrawsItsDrawingsInOrderPosedByItsValues)
{
    // Body and arm share the union of their bounds as the source, so both are scaled by the same
    // mapping into kRect.
    const CRect exp = unite(P::ExpBody, P::ExpArm);
    // The treadle pivots 52 % across and 15 % up from the bottom: (10 + 104, 120 - 15) = (114,
    // 105).
    const CPoint treadlePivot(10 + 0.52 * 200, 120 - 0.15 * 100);
    const CRect sus = unite(P::SusArm, P::SusBody);
    // (10 + 40, 120 - 20) = (50, 100).
    const CPoint leverPivot(10 + 0.2 * 200, 120 - 0.2 * 100);
    const CRect hh = unite(P::HiHatBody, P::HiHatArm);
    // (10 + 170, 120 - 4.5) = (180, 115.5).
    const CPoint footboardPivot(10 + 0.85 * 200, 120 - 0.045 * 100);
    const CRect fs = unite(P::Footswitch, P::FootswitchA).unite(bounds(P::FootswitchB));
    const CRect ribbon = bounds(P::Ribbon);
    // The triple footswitch's middle box is a quarter of each side, a tenth of the height above
    // the centre; the piano pedals' middle box 0.43 of each side, 0.2021 of the height below.
    const CRect switchMiddle(85, 47.5, 135, 72.5);
    // A quarter of each side is 50 by 25, centred at y 70 - 10 = 60, which gives 47.5 to 72.5. The
    // middle box centred at x 110 spans 85 to 135; the pressed left one is 5 % larger, so it grows
    // by 1.25 and 0.625 on each side around x 65.
    const CRect switchLeftDown(40 - 1.25, 47.5 - 0.625, 90 + 1.25, 72.5 + 0.625);
    const CRect switchRight(129.2, 47.5, 179.2, 72.5);
    // 0.43 of each side is 86 by 43, centred at y 70 + 20.21 = 90.21, which gives 68.71 to 111.71;
    // the left and right boxes are centred at x 69.4 and 152.8.
    const CRect pedalMiddle(67, 68.71, 153, 111.71);
    const CRect pedalLeft(26.4, 68.71, 112.4, 111.71);
    const CRect pedalRight(109.8, 68.71, 195.8, 111.71);

    // The expression arm turns by -18.99 degrees times its value clamped to 0 to 1, and NaN rests
    // at 0. The footswitch drops A once its value reaches 0.5 and keeps B at 0.49. The ribbon
    // highlight moves 0.78 * 200 = 156 pixels per unit of value. For the triple switch and the
    // piano pedals the values a, b and c set left, middle and right, drawn in the order middle,
    // left, right. Kinds 8 and -1 draw nothing.
    const PoseRow rows[] = {
        {"expression half way",
         0,
         0.5f,
         0,
         0,
         {drawnPart(P::ExpBody, kRect, exp), drawnPart(P::ExpArm, kRect, exp, -18.99f * 0.5f, treadlePivot)}},
        {"expression beyond 1 clamps",
         0,
         1.5f,
         0,
         0,
         {drawnPart(P::ExpBody, kRect, exp), drawnPart(P::ExpArm, kRect, exp, -18.99f, treadlePivot)}},
        {"expression below 0 clamps",
         0,
         -0.2f,
         0,
         0,
         {drawnPart(P::ExpBody, kRect, exp), drawnPart(P::ExpArm, kRect, exp)}},
        {"expression NaN rests",
         0,
         kNaN,
         0,
         0,
         {drawnPart(P::ExpBody, kRect, exp), drawnPart(P::ExpArm, kRect, exp)}},
        {"sustain: the lever under the body",
         1,
         1,
         0,
         0,
         {drawnPart(P::SusArm, kRect, sus, 5, leverPivot), drawnPart(P::SusBody, kRect, sus)}},
        {"hi-hat: the post's face again over the footboard",
         2,
         1,
         0,
         0,
         {drawnPart(P::HiHatBody, kRect, hh), drawnPart(P::HiHatArm, kRect, hh, -4.7f, footboardPivot),
          drawnLayer(P::HiHatBody, kRect, "COVER1")}},
        {"footswitch released: both raised buttons",
         3,
         0,
         0,
         0,
         {drawnPart(P::Footswitch, kRect, fs), drawnPart(P::FootswitchA, kRect, fs),
          drawnPart(P::FootswitchB, kRect, fs)}},
        {"footswitch pressed: the base alone", 3, 1, 1, 0, {drawnPart(P::Footswitch, kRect, fs)}},
        {"footswitch pressed from 0.5",
         3,
         0.5f,
         0.49f,
         0,
         {drawnPart(P::Footswitch, kRect, fs), drawnPart(P::FootswitchB, kRect, fs)}},
        {"footswitch NaN rests",
         3,
         kNaN,
         kNaN,
         0,
         {drawnPart(P::Footswitch, kRect, fs), drawnPart(P::FootswitchA, kRect, fs),
          drawnPart(P::FootswitchB, kRect, fs)}},
        {"ribbon highlight slides 0.78 of the width",
         4,
         0.5f,
         0,
         0,
         {drawnPart(P::Ribbon, kRect, ribbon),
          drawnPart(P::RibbonHighlight, CRect(kRect).offset(78, 0), ribbon)}},
        {"ribbon clamps",
         4,
         2,
         0,
         0,
         {drawnPart(P::Ribbon, kRect, ribbon),
          drawnPart(P::RibbonHighlight, CRect(kRect).offset(156, 0), ribbon)}},
        {"triple footswitch: middle, left, right; a pressed switch 5 % larger",
         6,
         1,
         0,
         0.49f,
         {drawnPart(P::TripleFootswitch, kRect, CRect()), drawnPart(P::TripleSwitchUp, switchMiddle, CRect()),
          drawnPart(P::TripleSwitchDown, switchLeftDown, CRect()),
          drawnPart(P::TripleSwitchUp, switchRight, CRect())}},
        {"piano pedals: a pressed pedal keeps its box",
         7,
         0,
         1,
         0,
         {drawnPart(P::PianoPedalsBase, kRect, CRect()), drawnPart(P::PianoPedalDown, pedalMiddle, CRect()),
          drawnPart(P::PianoPedalUp, pedalLeft, CRect()), drawnPart(P::PianoPedalUp, pedalRight, CRect())}},
        {"kind 8 draws nothing", 8, 1, 1, 1, {}},
        {"kind -1 draws nothing", -1, 1, 1, 1, {}},
    };
    for (const PoseRow& row : rows)
        expectDrawn(draw(row.kind, row.a, row.b, row.c), row.drawn, row.what);
}

TEST_F(Pictures, EncoderKnobFlipsOnEachNewTurnValue)
{
    struct Row
    {
        const char* what;
        std::vector<float> turns;
        std::vector<P> knobs;
        float last;
    };
    // The knob alternates between two parts each time the value differs from the last kept one; -1
    // and NaN are skipped. A first value of 0 does not flip from the second knob, while a first
    // value of 3 or 5 does.
    const Row rows[] = {
        {"the same value twice", {3, 3}, {P::EncoderKnob1, P::EncoderKnob1}, 3},
        {"a new value", {3, 4}, {P::EncoderKnob1, P::EncoderKnob2}, 4},
        {"-1 neither flips nor is kept", {3, -1, 3}, {P::EncoderKnob1, P::EncoderKnob1, P::EncoderKnob1}, 3},
        {"no value yet: the second knob", {-1, 0}, {P::EncoderKnob2, P::EncoderKnob2}, 0},
        {"NaN is no value", {kNaN, 5}, {P::EncoderKnob2, P::EncoderKnob1}, 5},
    };
    for (const Row& row : rows) {
        // A fresh picture for each row, so no row inherits the last value of another.
        DrawPedals encoder;
        encoder.setArtwork(&artwork);
        std::vector<P> knobs;
        for (const float turn : row.turns) {
            artwork.drawn.clear();
            encoder.drawEnc(&context, kRect, turn, 0);
            // Each call draws the base and then one knob.
            ASSERT_EQ(artwork.drawn.size(), 2u) << row.what;
            EXPECT_EQ(artwork.drawn[0].part, P::EncoderBase) << row.what;
            knobs.push_back(artwork.drawn[1].part);
        }
        EXPECT_EQ(knobs, row.knobs) << row.what;
        EXPECT_EQ(encoder.getLastEncoderValue(), row.last) << row.what;
    }
}

TEST_F(Pictures, PushedEncoderKnobIsDrawnFromBoundsMovedUp)
{
    // The base source never moves; a button value of 0.51 shifts the knob's source up by 0.75,
    // while 0.5 and NaN leave it in place.
    const CRect base = bounds(P::EncoderBase);
    for (const auto& [button, src] :
         {std::pair{0.5f, base}, std::pair{0.51f, CRect(base).offset(0, -0.75)}, std::pair{kNaN, base}}) {
        // Kind 5 is the encoder, with -1 as the turn (no value) and the button value as b.
        const auto drawn = draw(5, -1, button);
        ASSERT_EQ(drawn.size(), 2u);
        expectNear(drawn[0].src, base, "base");
        expectNear(drawn[1].src, src, "knob at button " + std::to_string(button));
    }
}

TEST_F(Pictures, ReturnsTheRectOfTheFirstDrawing)
{
    // For every kind the result is the destination of its first drawing, which is kRect here.
    for (int kind = 0; kind < DrawPedals::kKinds; ++kind)
        EXPECT_EQ(pedals.drawQXIn(&context, kRect, kind, 0, 0, 0), kRect) << "kind " << kind;
    // With the body not built, the expression picture returns an empty rect.
    artwork.notBuilt = {P::ExpBody};
    EXPECT_TRUE(pedals.drawExp(&context, kRect, 0).isEmpty()) << "not built yet";
    EXPECT_TRUE(pedals.drawQXIn(&context, kRect, 8, 0, 0, 0).isEmpty());
}

TEST_F(Pictures, NothingWithoutDrawings)
{
    // A picture without artwork returns an empty rect for every kind.
    DrawPedals none;
    for (int kind = 0; kind < DrawPedals::kKinds; ++kind)
        EXPECT_TRUE(none.drawQXIn(&context, kRect, kind, 1, 1, 1).isEmpty());
    none.setCatalogue(nullptr);
    EXPECT_TRUE(none.drawQXIn(&context, kRect, 0, 1, 1, 1).isEmpty());
    // Nothing reaches the draw context, neither here nor from any earlier call in this test.
    EXPECT_TRUE(context.calls.empty());
}

}  // namespace
