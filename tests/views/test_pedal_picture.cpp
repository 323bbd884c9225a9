// The live pedal picture and the pedal-kind selector: positions and values as the editor sends
// them, the printed numbers, where each kind prints its readouts, and the selector's cells,
// hover, clicks and help.

#include "artwork/drawings/SVGPathView.h"
#include "kit/ControlTag.h"
#include "tests/support/RecordingDrawContext.h"
#include "tests/support/RecordingHelpView.h"
#include "tests/views/RecordingPedalArtwork.h"
#include "tests/views/ViewFixture.h"
#include "views/Ped.h"
#include "views/PedSelector.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using qxtest::RecordingDrawContext;
using qxtest::RecordingPedalArtwork;

class PedalPicture : public qxtest::ViewFixture
{
protected:
    PedalPicture()
    {
        // The view is 200 wide and 100 high; ReadoutsDrawnByKindAndFlags turns its expected text
        // centres into points on this same rectangle through getViewSize.
        picture = new Ped(CRect(100, 50, 300, 150), 1, true);
        picture->setArtwork(&artwork);
        // Without shown set, drawImage draws no readouts, as the last part of
        // ReadoutsDrawnByKindAndFlags checks by clearing it.
        picture->shown = true;
        f.frame().addView(picture);
    }
    // Asks the picture for the text of readout `index` into a buffer of Ped::kTextSize, so tests
    // can compare what would be printed without drawing anything.
    std::string printed(int index)
    {
        char text[Ped::kTextSize];
        picture->readoutText(index, text, sizeof text);
        return text;
    }
    // Each text drawn, with the centre of its box.
    std::vector<std::pair<std::string, CPoint>> texts()
    {
        // Draws into a recording context and keeps only the drawString calls, in the order they
        // were made, so the equality checks in the tests depend on that order as well as on the
        // positions.
        RecordingDrawContext context;
        picture->drawImage(&context);
        std::vector<std::pair<std::string, CPoint>> drawn;
        for (const auto& call : context.callsOf("drawString"))
            drawn.emplace_back(call.text, call.rect.getCenter());
        return drawn;
    }

    // Records each part the picture draws, which TripleFootswitchStandsLower reads back.
    RecordingPedalArtwork artwork;
    Ped* picture;
};

TEST_F(PedalPicture, PositionsAreLimitedAsSentAndDroppedWhileHidden)
{
    // -1 leaves a position untouched: A is clamped from 1.7 to 1 while B stays at 0.
    picture->setPos(1.7f, -1, true);
    EXPECT_EQ(picture->positions, (std::array<float, 3>{1, 0, 0}));
    picture->setPos(-1, 2.5f, true);
    EXPECT_EQ(picture->positions, (std::array<float, 3>{1, 2.5f, 0})) << "B is not limited";
    // Index 2 is clamped from 3 to 1, and index 3, past the three positions, changes nothing.
    picture->setPosition(2, 3, true);
    picture->setPosition(3, 0.5f, true);
    EXPECT_EQ(picture->positions, (std::array<float, 3>{1, 2.5f, 1}));

    // Drains the invalidations gathered so far, so the next check counts only what follows.
    takeInvalid();
    // Both calls write values already held (index 2 is 1, A is 1 and B is 2.5), so no area is
    // invalidated.
    picture->setPosition(2, 1, true);
    picture->setPos(1, 2.5f, true);
    EXPECT_TRUE(takeInvalid().empty()) << "no change, no redraw";
    // With false, 0.5 is stored but no redraw is requested; the following 0.25 both changes the
    // value and asks, which gives exactly one invalid rectangle.
    picture->setPosition(0, 0.5f, false);
    EXPECT_TRUE(takeInvalid().empty()) << "not asked to redraw";
    picture->setPosition(0, 0.25f, true);
    EXPECT_EQ(takeInvalid().size(), 1u);

    // Once the view cannot be seen, both setters drop their values, so the positions stay at 0.25,
    // 2.5 and 1.
    picture->setCanSee(false);
    picture->setPos(0, 0, true);
    picture->setPosition(1, 0, true);
    EXPECT_EQ(picture->positions, (std::array<float, 3>{0.25f, 2.5f, 1}));
}

TEST_F(PedalPicture, ValuesPrintInTheirRangeRoundedHalfUp)
{
    // 0.5 over the default 0..127 range gives 63.5, which rounds half up to 64; -1 leaves the
    // second value alone, and false keeps the pose at 0.
    picture->setValue(0.5f, -1, false);
    EXPECT_EQ(printed(0), "64");
    EXPECT_EQ(picture->positions[0], 0) << "no pose without alsoPose";
    picture->minimum[1] = 1;
    picture->maximum[1] = 16;
    // With the range 1..16, 4/15 maps to 1 + 15 × 4/15 = 5, and true also moves position 1 to the
    // value.
    picture->setValue(-1, 4 / 15.f, true);
    EXPECT_EQ(printed(1), "5");
    EXPECT_EQ(picture->positions[1], 4 / 15.f);

    // A readout text wins until a new value arrives.
    picture->setReadOut(1, -1, true, false);
    EXPECT_EQ(printed(0), "ON");
    // With the third argument true, a readout prints OFF for 0 and ON for 1 and for 12; at the
    // next call false prints the number 12 itself, and -1 leaves readout 0 as it was.
    picture->setReadOut(0, 12, true, false);
    EXPECT_EQ(printed(0), "OFF");
    EXPECT_EQ(printed(1), "ON");
    picture->setReadOut(-1, 12, false, false);
    EXPECT_EQ(printed(1), "12");
    // Sending 0.5 again, the value already held, keeps the OFF text; only the change to 1 replaces
    // it with 127.
    picture->setValue(0.5f, -1, false);
    EXPECT_EQ(printed(0), "OFF") << "the same value clears nothing";
    picture->setValue(1, -1, false);
    EXPECT_EQ(printed(0), "127");

    // Values no range can give print nothing.
    picture->maximum[0] = 1e30f;
    EXPECT_EQ(printed(0), "");
}

TEST_F(PedalPicture, TextPositionsPerKind)
{
    // A 1000 × 100 rectangle from the origin makes each expected point read as thousandths across
    // and hundredths down: (330, 71) is 0.33 across and 0.71 down.
    const CRect drawn(0, 0, 1000, 100);
    // kind goes into pedalType, index picks the readout, label is written into that readout's
    // label, second asks for the label's position instead of the text's, and at is the expected
    // centre.
    struct Row
    {
        int kind;
        int index;
        const char* label;
        bool second;
        CPoint at;
    };
    // A label splits a readout in two: for kind 1 the text at 0.25 moves to 0.18 and the label
    // goes to 0.32, while kind 3 puts the text 0.1 above and the label 0.1 below 0.7; kind 9 is
    // placed at the centre.
    const Row rows[] = {
        {0, 0, "", false, {330, 71}},   {1, 0, "", false, {250, 50}},  {1, 0, "x", false, {180, 50}},
        {1, 0, "x", true, {320, 50}},   {2, 0, "", false, {95, 55}},   {3, 0, "", false, {230, 70}},
        {3, 1, "", false, {770, 70}},   {3, 0, "x", false, {230, 60}}, {3, 1, "x", true, {770, 80}},
        {3, 2, "", false, {500, 50}},   {4, 0, "", false, {552, 20}},  {5, 0, "", false, {230, 78.5}},
        {5, 1, "", false, {700, 78.5}}, {6, 2, "", false, {750, 74}},  {6, 1, "x", false, {500, 69.5}},
        {6, 1, "x", true, {500, 78.5}}, {7, 0, "", false, {280, 87}},  {7, 2, "x", true, {720, 91.5}},
        {9, 0, "", false, {500, 50}},
    };
    for (const Row& row : rows) {
        picture->pedalType = row.kind;
        // Clears every label before this row's label is written, so no row inherits a label from
        // the one before.
        picture->labels = {};
        // The label is copied bounded by kTextSize and always terminated.
        std::snprintf(picture->labels[static_cast<std::size_t>(row.index)].data(), Ped::kTextSize, "%s",
                      row.label);
        const CPoint at = picture->getTextPosition(row.index, drawn, row.second);
        EXPECT_NEAR(at.x, row.at.x, 1e-3)
            << "kind " << row.kind << " index " << row.index << " " << row.label;
        EXPECT_NEAR(at.y, row.at.y, 1e-3)
            << "kind " << row.kind << " index " << row.index << " " << row.label;
    }
    // With singleFootswitchReadout set, kind 3's readout 0 moves from 0.23 across to the middle,
    // 0.5, at the same height 0.7.
    picture->pedalType = 3;
    picture->singleFootswitchReadout = true;
    EXPECT_EQ(picture->getTextPosition(0, drawn, false), CPoint(500, 70));
}

TEST_F(PedalPicture, ReadoutsDrawnByKindAndFlags)
{
    // On the default range 0.5 prints 64 and 1 prints 127; all three readouts are switched on so
    // that the kind alone decides how many are drawn.
    picture->values = {0.5f, 1, 0};
    picture->readout = {true, true, true};
    const CRect view = picture->getViewSize();
    // Maps the fractions used in TextPositionsPerKind onto this view's own rectangle, so the same
    // layout is checked at a real size.
    auto at = [&](double fx, double fy) { return KMDrawTools::getPointOnRect(view, fx, fy); };

    // Kind 3 draws two readouts, at 0.23 and 0.77 across; the single-readout flag leaves one,
    // centred.
    picture->pedalType = 3;
    EXPECT_EQ(texts(),
              (std::vector<std::pair<std::string, CPoint>>{{"64", at(0.23, 0.7)}, {"127", at(0.77, 0.7)}}));
    picture->singleFootswitchReadout = true;
    EXPECT_EQ(texts(), (std::vector<std::pair<std::string, CPoint>>{{"64", at(0.5, 0.7)}}));
    picture->pedalType = 0;
    EXPECT_EQ(texts().size(), 1u) << "one readout for an expression pedal";
    // Kind 7 draws all three readouts, and clearing readout 2's flag drops exactly one.
    picture->pedalType = 7;
    EXPECT_EQ(texts().size(), 3u);
    picture->readout[2] = false;
    EXPECT_EQ(texts().size(), 2u);

    // A label beside its readout text.
    picture->pedalType = 1;
    // Readout 0 is made to print ON; writing 127 into label 0 then makes kind 1 draw a pair at
    // 0.18 and 0.32 instead of one text at 0.25.
    picture->setReadOut(1, -1, true, false);
    std::snprintf(picture->labels[0].data(), Ped::kTextSize, "127");
    EXPECT_EQ(texts(),
              (std::vector<std::pair<std::string, CPoint>>{{"ON", at(0.18, 0.5)}, {"127", at(0.32, 0.5)}}));

    // Nothing without a device, before it is shown, or for a kind without a picture.
    picture->pedalType = 8;
    EXPECT_TRUE(texts().empty());
    // Each condition is set on its own and the previous one undone, so every empty result comes
    // from a single cause.
    picture->pedalType = 0;
    picture->shown = false;
    EXPECT_TRUE(texts().empty());
    picture->shown = true;
    qxuf.numDevices = 0;
    EXPECT_TRUE(texts().empty());
}

TEST_F(PedalPicture, TripleFootswitchStandsLower)
{
    picture->pedalType = 6;
    RecordingDrawContext context;
    picture->drawImage(&context);
    ASSERT_FALSE(artwork.drawn.empty());
    // The first part drawn for kind 6 lands on the view rectangle moved 5 pixels down.
    EXPECT_EQ(artwork.drawn[0].dest, CRect(picture->getViewSize()).offset(0, 5));
}

// Adds a recording help view registered with the frame, then a 400 × 60 PedSelector tagged sel
// that reports to the fixture's listener, and renders once before each test.
class KindSelector : public qxtest::ViewFixture
{
protected:
    KindSelector()
    {
        help = new qxtest::RecordingHelpView;
        f.frame().addView(help);
        f.frame().setHelpView(help);
        selector = new PedSelector(CRect(0, 0, 400, 60), &listener, makeTag("sel"), 1);
        selector->setArtwork(&artwork);
        f.frame().addView(selector);
        f.renderAll();
    }
    // Keeps the colour of each horizontal line drawn, meaning both ends at the same y; the tests
    // read these as the marks under the cells.
    std::vector<CColor> underlines()
    {
        RecordingDrawContext context;
        selector->drawImage(&context);
        std::vector<CColor> lines;
        for (const auto& call : context.callsOf("drawLine")) {
            if (call.points[0].y == call.points[1].y)
                lines.push_back(call.frameColor);
        }
        return lines;
    }

    RecordingPedalArtwork artwork;
    qxtest::RecordingHelpView* help;
    PedSelector* selector;
};

TEST_F(KindSelector, FourCellsInTheMiddleStripWithTheirPictures)
{
    // 0.65 of 400 = 260 wide from 70: cells of 65.
    for (int i = 0; i < PedSelector::kCells; ++i)
        EXPECT_EQ(selector->getHitAreas()[static_cast<std::size_t>(i)],
                  CRect(70 + 65 * i, 0, 135 + 65 * i, 60));
    artwork.drawn.clear();
    RecordingDrawContext context;
    selector->drawImage(&context);
    // Each cell's picture is recognised by its first part; seen grows only when the next expected
    // part shows up, so the four pictures must appear in this order while any other parts are
    // ignored.
    const std::vector<PedalPart> firsts{PedalPart::ExpBody, PedalPart::SusArm, PedalPart::HiHatBody,
                                        PedalPart::Footswitch};
    std::vector<PedalPart> seen;
    for (const auto& d : artwork.drawn) {
        // The size guard keeps firsts from being read past its four entries once all of them have
        // been seen.
        if (d.part == firsts[seen.size() < 4 ? seen.size() : 0] && seen.size() < 4)
            seen.push_back(d.part);
    }
    EXPECT_EQ(seen, firsts);
}

TEST_F(KindSelector, ClicksChooseACellAndAlwaysNotify)
{
    f.click(CPoint(200, 30));  // the third cell
    ASSERT_EQ(listener.heard.size(), 1u);
    // The third cell, index 2, is sent as 2/127.
    EXPECT_EQ(listener.heard[0], std::make_pair(makeTag("sel"), 2 / 127.f));
    // A click in the margin, outside every cell, still notifies, and the value stays at 2/127.
    f.click(CPoint(20, 30));  // the margin
    ASSERT_EQ(listener.heard.size(), 2u);
    EXPECT_EQ(listener.heard[1].second, 2 / 127.f);
    f.click(CPoint(135, 30));  // the edge of cells 0 and 1: the later wins
    EXPECT_EQ(listener.heard.back().second, 1 / 127.f);
    f.click(CPoint(70, 59));  // the first cell's corner
    EXPECT_EQ(listener.heard.back().second, 0.f);

    // The right button asks for help only.
    f.click(CPoint(100, 30), kRButton);
    EXPECT_EQ(listener.heard.size(), 4u);
    ASSERT_EQ(help->calls.size(), 1u);
    EXPECT_EQ(help->calls[0].sender, selector);

    // A disabled selector ignores left clicks.
    selector->setEnabled(false);
    f.click(CPoint(100, 30));
    EXPECT_EQ(listener.heard.size(), 4u);
}

TEST_F(KindSelector, HoverLightsACellUntilThePointerLeaves)
{
    // Value 0 marks cell 0 with a red underline at alpha 153.
    selector->setValue(0);
    EXPECT_EQ(underlines(), (std::vector<CColor>{{255, 0, 0, 153}}));
    // Hovering the marked cell raises its alpha to 234; hovering cell 1 keeps 153 on cell 0 and
    // adds a 255, 51, 51 line at alpha 204 under cell 1.
    f.mouseMove(CPoint(100, 30));
    EXPECT_EQ(selector->getHover(), 0);
    EXPECT_EQ(underlines(), (std::vector<CColor>{{255, 0, 0, 234}}));
    f.mouseMove(CPoint(150, 30));
    EXPECT_EQ(selector->getHover(), 1);
    EXPECT_EQ(underlines(), (std::vector<CColor>{{255, 0, 0, 153}, {255, 51, 51, 204}}));
    f.mouseMove(CPoint(20, 30));
    EXPECT_EQ(selector->getHover(), 1) << "the margin keeps it";
    // Only leaving the view, to y 200 below its 60-pixel height, resets hover to -1.
    f.mouseMove(CPoint(20, 200));
    EXPECT_EQ(selector->getHover(), -1);
}

// The editor's look: the picture on the pedal bar's grey, the selector under it.
TEST(PedalViewsRender, EachKindWithItsReadouts)
{
    // The pictures fill a grid of four columns, each 190 × 120 and spaced 195 by 130, with the
    // selector below them.
    OffscreenFrame f(800, 420);
    // The global device count is saved, set to 1 so that readouts are drawn, and put back at the
    // end.
    const int devices = qxuf.numDevices;
    qxuf.numDevices = 1;
    auto* catalogue = new SVGPathView(CRect(0, 0, 1, 1), 1);
    f.frame().addView(catalogue);
    std::vector<Ped*> pictures;
    // Kind k goes to column k % 4 and row k / 4; kind 5, for example, lands at (205, 140)-(395,
    // 260).
    for (int kind = 0; kind < DrawPedals::kKinds; ++kind) {
        const CRect where(10 + 195 * (kind % 4), 10 + 130 * (kind / 4), 200 + 195 * (kind % 4),
                          130 + 130 * (kind / 4));
        auto* picture = new Ped(where, 1, true);
        picture->setCatalogue(catalogue);
        picture->setFillColor(KMDrawTools::cb(kWhiteCColor, kBlackCColor, 0.15));
        picture->pedalType = kind;
        picture->shown = true;
        picture->readout = {true, true, true};
        picture->values = {0.5f, 1, 0.25f};
        picture->positions = {0.6f, 1, 0};
        f.frame().addView(picture);
    }
    auto* selector = new PedSelector(CRect(10, 280, 400, 330), nullptr, makeTag("sel"), 1);
    selector->setCatalogue(catalogue);
    selector->setValue(1 / 127.f);
    f.frame().addView(selector);
    // The catalogue is given idle passes, at most twice its member count, until it reports itself
    // finished, so the pictures have their shapes before the final render.
    for (int pass = 0; pass < 2 * SVGPathView::kMembers && !catalogue->isFinished(); ++pass)
        f.idleAndRedraw();
    f.renderAll();
    // The PNG is written to gtest's temporary directory and its path printed for checking by eye;
    // only the write itself is asserted.
    const auto png = std::filesystem::path(::testing::TempDir()) / "pedal-pictures.png";
    EXPECT_TRUE(f.writePNG(png.c_str()));
    std::printf("pedals: %s\n", png.c_str());
    qxuf.numDevices = devices;
}

}  // namespace
