// The mode icon sheet as the mode tiles, filters and transformer tiles use it: every id they ask
// for, the layers' colours and boxes in the one shared space, and drawing one id at a time.

#include "artwork/drawings/ModeIconArtwork.h"
#include "kit/cairo/CairoOffscreenContext.h"
#include "tests/artwork/ArtworkChecks.h"
#include "tests/artwork/ArtworkDrawing.h"
#include "tests/support/PixelProbe.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace qxtest;

// One row describing the layer at a given position in the sheet: its id, its colour packed in one
// integer as CColor::fromRGBA reads it, and its bounding box in the sheet's coordinates.
struct IconLayer
{
    const char* id;
    uint32 colour;
    CRect box;
};

// Rows follow the drawing's layer order, so kLayers[i] describes the i-th layer, and the 32 rows
// match the count the first test asserts. Icons made of several layers repeat their id: PC four
// times with falling alpha, PCID five times (the same four bars plus the arrows at 41.6 to 59.2),
// and AT four times.
const IconLayer kLayers[] = {
    {"DKEY", 0x000000ff, {4.2, 8.0, 58.0, 34.0}},    {"CLOCK", 0x000000fe, {4.5, 6.1, 34.8, 36.4}},
    {"SYSEX", 0x000000ff, {11.4, 13.3, 33.5, 28.9}}, {"REAL", 0x1a1a1aff, {11.0, 6.4, 36.7, 36.0}},
    {"SENSE", 0x1a1a1aff, {11.2, 12.6, 28.6, 30.1}}, {"KEY", 0x000000ff, {4.2, 9.4, 27.4, 32.6}},
    {"VEL", 0x000000ff, {2.8, 6.2, 57.4, 33.3}},     {"DCC", 0x000000ff, {2.5, 4.0, 66.3, 38.0}},
    {"CCID", 0x000000ff, {5.5, 5.8, 59.2, 36.2}},    {"HH", 0x000000ff, {4.3, 5.4, 46.8, 37.0}},
    {"CC", 0x000000ff, {4.5, 6.0, 34.9, 36.4}},      {"CCSUS", 0x000000ff, {5.1, 5.9, 35.8, 36.6}},
    {"NT", 0x000000ff, {16.5, 6.6, 26.6, 34.3}},     {"NTM", 0x000000ff, {3.5, 5.5, 35.8, 35.4}},
    {"PB", 0x000000ff, {15.4, 6.9, 25.5, 34.1}},     {"PC", 0x000000ff, {5.3, 10.0, 37.5, 13.6}},
    {"PC", 0x000000aa, {5.3, 16.1, 37.5, 19.7}},     {"PC", 0x00000066, {5.3, 22.3, 37.5, 25.9}},
    {"PC", 0x00000022, {5.3, 28.4, 37.5, 32.0}},     {"PCID", 0x000000ff, {5.3, 10.0, 37.5, 13.6}},
    {"PCID", 0x000000aa, {5.3, 16.1, 37.5, 19.7}},   {"PCID", 0x00000066, {5.3, 22.3, 37.5, 25.9}},
    {"PCID", 0x00000022, {5.3, 28.4, 37.5, 32.0}},   {"PCID", 0x000000ff, {41.6, 7.1, 59.2, 34.9}},
    {"CCF", 0x000000ff, {3.4, 6.0, 33.8, 36.4}},     {"GCID", 0x000000ff, {3.9, 4.3, 59.2, 38.0}},
    {"TRAN", 0x000000ff, {6.1, 3.4, 37.3, 37.5}},    {"GCJ", 0x000000ff, {3.0, 4.2, 38.0, 37.4}},
    {"AT", 0x000000ff, {8.8, 12.2, 35.1, 41.2}},     {"AT", 0x0000004e, {4.1, 1.5, 34.2, 29.1}},
    {"AT", 0x000000ff, {11.7, 8.2, 26.9, 21.6}},     {"AT", 0x0000008e, {8.1, 4.2, 31.0, 25.7}},
};

class ModeIcons : public testing::Test
{
protected:
    // Builds the sheet at once, so every test finds its layers in place without drawing first.
    ModeIcons() : drawing(modeIconArtwork()) { drawing.buildNow(); }

    // The sheet's layers of one id drawn into a canvas of the sheet's proportions.
    Owned<CairoOffscreenContext> drawId(const char* id, int height) const
    {
        // Integer division truncates, and the 1 added keeps the canvas at least as wide as the
        // proportional width. At height 160, 160 * 638 / 397 truncates to 257, so the canvas is
        // 258 pixels wide for a proportional width of 257.13.
        const int width = height * 638 / 397 + 1;
        Owned<CairoOffscreenContext> c(CairoOffscreenContext::create(width, height));
        c->setDrawMode(kAntiAliasing | kNonIntegralMode);
        // A white ground is laid first, so any pixel inkBox later finds apart from white was put
        // there by the id's layers.
        c->setFillColor(kWhiteCColor);
        c->drawRect(CRect(0, 0, width, height), kDrawFilled);
        // drawLayer is reached through const_cast because drawId is const.
        const_cast<ArtworkDrawing&>(drawing).drawLayer(c.get(), CRect(0, 0, width, height), id);
        c->flush();
        return c;
    }

    ArtworkDrawing drawing;
};

TEST_F(ModeIcons, EveryLayerHasItsIdColourAndPlaceOnTheSheet)
{
    // Asserted rather than expected, because the loop below indexes kLayers by position and must
    // not run past its 32 rows.
    ASSERT_EQ(drawing.layerCount(), 32);
    int index = 0;
    for (const KMPathLayer* layer = drawing.firstLayer(); layer != nullptr; layer = layer->next, ++index) {
        SCOPED_TRACE(index);
        const IconLayer& expected = kLayers[index];
        EXPECT_STREQ(layer->id.c_str(), expected.id);
        // No layer carries a label or a gradient id, so each is filled in its plain colour.
        EXPECT_TRUE(layer->label.empty());
        EXPECT_TRUE(layer->gradientId.empty());
        EXPECT_EQ(layer->colour, CColor::fromRGBA(expected.colour));
        expectBox(layer->path->getBoundingBox(), expected.box);
    }
    // The union of all rows: left 2.5 and right 66.3 come from DCC, and top 1.5 and bottom 41.2
    // come from AT's layers.
    expectBox(drawing.getBounds(nullptr), {2.5, 1.5, 66.3, 41.2});
}

TEST_F(ModeIcons, TheActiveSensingIconIsACircleWithoutPathData)
{
    const KMArtwork art = modeIconArtwork();
    // Index 4 is SENSE, as in kLayers.
    const KMArtLayer& sense = art.layers()[4];
    ASSERT_TRUE(sense.ellipse);
    EXPECT_TRUE(sense.path.isEmpty());
    // The centre minus the radius, 19.93 - 8.72 = 11.21 and 21.36 - 8.72 = 12.64, rounds to the
    // left and top of SENSE's box {11.2, 12.6, 28.6, 30.1} in kLayers.
    EXPECT_EQ(sense.ellipse->centre, CPoint(19.93, 21.36));
    EXPECT_EQ(sense.ellipse->rx, 8.72);
    EXPECT_EQ(sense.ellipse->ry, 8.72);
}

TEST_F(ModeIcons, EveryIdAViewAsksForNamesALayerAndUnknownIdsNone)
{
    for (const char* id :
         {"CC",  "CCSUS", "PC",   "NT",   "PB",   "AT",  "CCID", "PCID",  "DCC",   "HH",
          "NTM", "KEY",   "DKEY", "GCID", "TRAN", "GCJ", "REAL", "SYSEX", "SENSE", "CLOCK"}) {
        EXPECT_NE(drawing.getLayer(id), nullptr) << id;
    }
    // Lookups compare the whole id exactly, so another case, a prefix, a longer name and a leading
    // space all miss.
    for (const char* id : {"cc", "P", "PCI", "NOTE", " NT", ""}) {
        EXPECT_EQ(drawing.getLayer(id), nullptr) << '"' << id << '"';
    }
    // The second argument counts the matches of that id from zero. PC has four layers, so 3 is its
    // last and 4 is past the end; PCID has five layers and AT four.
    EXPECT_NE(drawing.getLayer("PC", 3), nullptr);
    EXPECT_EQ(drawing.getLayer("PC", 4), nullptr);
    EXPECT_NE(drawing.getLayer("PCID", 4), nullptr);
    EXPECT_NE(drawing.getLayer("AT", 3), nullptr);
}

TEST_F(ModeIcons, DrawingOneIdFillsOnlyItsLayersAtTheirPlaceOnTheSheet)
{
    const int height = 160;
    const auto box = [&](const char* id) {
        // The ink box of one id drawn alone at 160 pixels high, found against the white ground
        // that drawId lays.
        return inkBox(*drawId(id, height)->getBitmap(), kWhiteCColor, 8);
    };
    const CRect pc = box("PC");
    const CRect pcid = box("PCID");
    // PC's bars and PCID's bars share the left edge 5.3 in kLayers, so their ink starts within a
    // pixel of each other.
    EXPECT_NEAR(pc.left, pcid.left, 1);
    // PCID's arrow layer spans 7.1 to 34.9 in y, beyond the bars' 10.0 to 32.0, so PCID's ink
    // reaches at least as high and as low as PC's.
    EXPECT_LE(pcid.top, pc.top);
    EXPECT_GE(pcid.bottom, pc.bottom);
    EXPECT_GT(pcid.right, pc.right + 10) << "the arrows stand right of the bars";
    const CRect nt = box("NT");
    const double width = height * 638.0 / 397.0;
    EXPECT_LT(nt.getCenter().x, width / 2 - 10) << "the note keeps its place left of the sheet's middle";
    // An id that no layer has draws nothing and leaves an empty ink box.
    EXPECT_TRUE(box("NOTHING").isEmpty());
}

// Every icon at the 20 pixels of a mode tile and larger, six to a row, for people to look at.
TEST_F(ModeIcons, RenderEveryIdForReview)
{
    // Each distinct id of kLayers once, in kLayers order: 22 ids.
    const char* ids[] = {"DKEY", "CLOCK", "SYSEX", "REAL",  "SENSE", "KEY", "VEL", "DCC",
                         "CCID", "HH",    "CC",    "CCSUS", "NT",    "NTM", "PB",  "PC",
                         "PCID", "CCF",   "GCID",  "TRAN",  "GCJ",   "AT"};
    const int count = static_cast<int>(std::size(ids));
    const int columns = 6;
    // Rounds up: 22 ids in rows of 6 need 4 rows, and the last row holds 4.
    const int rows = (count + columns - 1) / columns;
    for (int height : {20, 80}) {
        // The same width rule as drawId gives 33 pixels per cell at height 20 and 129 at height
        // 80.
        const int cell = height * 638 / 397 + 1;
        Owned<CairoOffscreenContext> sheet(CairoOffscreenContext::create(cell * columns, height * rows));
        sheet->setFillColor(kWhiteCColor);
        sheet->drawRect(CRect(0, 0, cell * columns, height * rows), kDrawFilled);
        sheet->setDrawMode(kAntiAliasing | kNonIntegralMode);
        for (int i = 0; i < count; ++i) {
            // Cells fill row by row: id 7 lands in column 1 of row 1, at x = cell and y = height.
            const int x = i % columns * cell;
            const int y = i / columns * height;
            drawing.drawLayer(sheet.get(), CRect(x, y, x + cell, y + height), ids[i]);
        }
        sheet->flush();
        // One file per height goes to the test framework's temporary directory and is kept for a
        // person to open.
        const std::string file = testing::TempDir() + "mode_icons_" + std::to_string(height) + ".png";
        EXPECT_TRUE(sheet->getBitmap()->writePNG(file.c_str()));
        // Only checks that something was drawn on the sheet, whatever it looks like.
        EXPECT_FALSE(inkBox(*sheet->getBitmap()).isEmpty());
    }
}

}  // namespace
