// The tile selector driven by the mouse through its whole protocol: the button opens the pop-up
// through its listener, tiles are picked, disabled by tag and hovered, and the pop-up closes with
// the listener hearing exactly one change per pick; its layout, state entries, and the button's
// picture and change mark.

#include "kit/offscreen/OffscreenFrame.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/RecordingDrawContext.h"
#include "tests/support/TableDrawing.h"
#include "widgets/KMTextLabel.h"
#include "widgets/svg/KMOpenTileSelector.h"
#include "widgets/svg/KMSVG_View.h"
#include "widgets/svg/KMSelectorTile.h"
#include "widgets/svg/KMTileSelector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using qxtest::RecordingDrawContext;
using qxtest::TableDrawing;

// kButton is the centre of kButtonRect.
const CRect kButtonRect(10, 10, 110, 40);
const CPoint kButton(60, 25);
// The pop-up's top-left; each row of the single column is 40 high.
const CPoint kPopupAt(10, 50);
// Each row of the pop-up is 40 high; with one column, row i spans kPopupAt.y + 40 i to 40 more.
constexpr double kRow = 40;

TableDrawing builtSample()
{
    TableDrawing drawing = qxtest::sampleDrawing();
    RecordingDrawContext context;
    drawing.build(&context);
    return drawing;
}

// The owner's listener, following the selection protocol.
struct PopupListener : IControlListener
{
    void valueChanged(CControl* control) override
    {
        ++calls;
        auto* button = static_cast<KMOpenTileSelector*>(control);
        if (!popup) {
            // With the four fixture tiles this is 300 × 160, from 10, 50 to 310, 210.
            const CRect rect(kPopupAt, CPoint(300, kRow * button->getNumRows()));
            popup = new KMTileSelector(rect, this, 1, nullptr, button);
            frame->addView(popup);
            for (long tag : disabled)
                popup->setDisabledByTag(tag);
            return;
        }
        if (button->picked) {
            applied.push_back(button->selectedTag);
            // picked is cleared here, so a later close without a pick records nothing.
            button->picked = 0;
        }
        frame->removeView(popup);
        popup = nullptr;
    }

    CFrame* frame = nullptr;
    KMTileSelector* popup = nullptr;
    std::vector<long> disabled;
    std::vector<int32> applied;
    int calls = 0;
};

struct TileSelectorTest : ::testing::Test
{
    // Four tiles with tags 10, 20, 30 and 40, each with its own built drawing; only the second has
    // a description and only the fourth a short name, "dot".
    TileSelectorTest()
    {
        listener.frame = &f.frame();
        button = new KMOpenTileSelector(kButtonRect, &listener, 0, nullptr, 1, nullptr, "Pedal type");
        button->placeholderDrawing = &placeholder;
        const char* names[] = {"Expression", "Sustain", "Hi-hat", "Switch"};
        for (int i = 0; i < 4; ++i)
            button->addTile(names[i], i == 1 ? "Half-damper too" : nullptr, &drawings[i], 10 * (i + 1),
                            kWhiteCColor, i, i == 3 ? "dot" : nullptr, 0, nullptr, 0);
        f.frame().addView(button);
    }

    // The centre of the tile of entry i in the single column, in the frame.
    static CPoint tileCentre(int i) { return CPoint(kPopupAt.x + 150, kPopupAt.y + kRow * i + kRow / 2); }
    // Walks the entry list through next; tile is null while no pop-up is open.
    KMSelectorTile* tileOf(int i) const
    {
        KMSelectorTileData* entry = button->firstTile();
        for (int n = 0; n < i; ++n)
            entry = entry->next.get();
        return entry->tile;
    }
    // The grey at level from black to white, in which tile backgrounds are checked.
    static CColor shade(double level) { return KMDrawTools::cb(kBlackCColor, kWhiteCColor, level); }

    OffscreenFrame f{400, 300};
    PopupListener listener;
    TableDrawing placeholder = builtSample();
    // Separate drawings, so a test can tell which entry the button shows by its address.
    TableDrawing drawings[4] = {builtSample(), builtSample(), builtSample(), builtSample()};
    KMOpenTileSelector* button;
};

TEST_F(TileSelectorTest, OpenPickDisabledAndClose)
{
    button->setSelectedFromTag(20);
    listener.disabled = {30};
    f.click(kButton);
    ASSERT_NE(listener.popup, nullptr);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(button->getValue(), 1);
    ASSERT_EQ(listener.popup->getNbViews(), 4u);
    // The selected entry opens highlighted.
    EXPECT_EQ(tileOf(1)->getBackgroundColor(), shade(0.5));
    EXPECT_EQ(tileOf(0)->getBackgroundColor(), shade(0.35));
    // Disabled by tag: greyed labels, clicks ignored.
    EXPECT_FALSE(tileOf(2)->isEnabled());
    EXPECT_FALSE(tileOf(2)->nameLabel->isEnabled());
    // A click on a disabled tile is ignored: no change is heard and the pop-up stays open.
    f.click(tileCentre(2));
    EXPECT_EQ(listener.calls, 1);
    ASSERT_NE(listener.popup, nullptr);

    // A pick: one change heard, the pop-up gone, the button unlatched and showing the entry.
    f.click(tileCentre(3));
    EXPECT_EQ(listener.calls, 2);
    // 40 is the tag of entry 3, "Switch".
    EXPECT_EQ(listener.applied, std::vector<int32>{40});
    EXPECT_EQ(listener.popup, nullptr);
    EXPECT_EQ(button->getValue(), 0);
    EXPECT_EQ(button->picked, 0);
    EXPECT_EQ(button->drawing, &drawings[3]);
    EXPECT_STREQ(button->getSelectedName(), "Switch");
    EXPECT_STREQ(button->tileLayer, "dot");
    // Closing the pop-up leaves every entry without a tile.
    for (KMSelectorTileData* entry = button->firstTile(); entry; entry = entry->next.get())
        EXPECT_EQ(entry->tile, nullptr);

    // Opened and clicked again without a pick: closed, nothing applied.
    f.click(kButton);
    ASSERT_NE(listener.popup, nullptr);
    EXPECT_EQ(tileOf(3)->getBackgroundColor(), shade(0.5));
    f.click(kButton);
    // Four changes in all: the first open, the pick, this open and this close.
    EXPECT_EQ(listener.calls, 4);
    EXPECT_EQ(listener.popup, nullptr);
    EXPECT_EQ(listener.applied, std::vector<int32>{40});
    EXPECT_EQ(button->getValue(), 0);
}

// The selected tile rises from 0.5 to 0.6 under the pointer and drops to 0.45 when it leaves; an
// unselected tile shows 0.5 while hovered and 0.35 after.
TEST_F(TileSelectorTest, TheTileUnderThePointerBrightens)
{
    button->setSelectedFromTag(10);
    f.click(kButton);
    ASSERT_NE(listener.popup, nullptr);
    KMSelectorTile* tile = tileOf(0);
    EXPECT_EQ(tile->getBackgroundColor(), shade(0.5));
    f.mouseMove(tileCentre(0));
    EXPECT_EQ(tile->getBackgroundColor(), shade(0.6));
    f.mouseMove(CPoint(390, 290));
    EXPECT_EQ(tile->getBackgroundColor(), shade(0.45));
    f.mouseMove(tileCentre(1));
    EXPECT_EQ(tileOf(1)->getBackgroundColor(), shade(0.5));
    f.mouseMove(CPoint(390, 290));
    EXPECT_EQ(tileOf(1)->getBackgroundColor(), shade(0.35));
}

// The state entry tints its picture from the flag it points to, grey mixed with green at 0.5 in
// colour mode 2; picking it reports tag 50 and sets selectedTag, but the button keeps the picture
// and name of "Sustain".
TEST_F(TileSelectorTest, AStateEntryShowsItsFlagAndKeepsTheButtonsPicture)
{
    // The entry reads the flag through its pointer, so setting it here changes what the next
    // pop-up shows.
    volatile bool flag = true;
    button->addTile("Keyboard mode", nullptr, &drawings[0], 50, kWhiteCColor, 0, nullptr, 0, &flag, 0);
    button->setSelectedFromTag(20);
    f.click(kButton);
    ASSERT_NE(listener.popup, nullptr);
    KMSelectorTile* state = tileOf(4);
    EXPECT_EQ(state->picture->drawColor, KMDrawTools::cb(kGreyCColor, kGreenCColor, 0.5));
    EXPECT_EQ(state->picture->colorMode, 2);
    f.click(tileCentre(4));
    EXPECT_EQ(listener.applied, std::vector<int32>{50});
    EXPECT_EQ(button->selectedTag, 50);
    EXPECT_EQ(button->drawing, &drawings[1]);
    EXPECT_STREQ(button->getSelectedName(), "Sustain");

    // Its tile never opens highlighted; an unset flag shows dark grey.
    flag = false;
    f.click(kButton);
    ASSERT_NE(listener.popup, nullptr);
    EXPECT_EQ(tileOf(4)->getBackgroundColor(), shade(0.35));
    EXPECT_EQ(tileOf(4)->picture->drawColor, KMDrawTools::cb(kGreyCColor, kBlackCColor, 0.4));
}

TEST_F(TileSelectorTest, SelectingByTag)
{
    // An unknown tag falls back to the first entry, tag 10.
    button->setSelectedFromTag(99);
    EXPECT_EQ(button->selectedTag, 10);
    EXPECT_EQ(button->drawing, &drawings[0]);
    button->setSelectedFromTag(30);
    EXPECT_STREQ(button->getSelectedName(), "Hi-hat");

    // With no entries, selecting by tag leaves no drawing, tag 0 and no rows.
    KMOpenTileSelector empty(kButtonRect, nullptr, 0, nullptr, 1, nullptr, "");
    empty.setSelectedFromTag(5);
    EXPECT_EQ(empty.drawing, nullptr);
    EXPECT_EQ(empty.selectedTag, 0);
    EXPECT_EQ(empty.getNumRows(), 0);
}

// Each entry names its column: 0 and 1 are laid out, 12 and -1 are not.
TEST_F(TileSelectorTest, ColumnsLayTheTilesOutInAGrid)
{
    KMOpenTileSelector grid(kButtonRect, nullptr, 0, nullptr, 1, nullptr, "");
    const int columns[] = {0, 0, 0, 1, 1, 12, -1};
    for (int i = 0; i < 7; ++i)
        grid.addTile(std::string(70, 'a' + i).c_str(), std::string(200, 'x').c_str(), &drawings[0], i,
                     kWhiteCColor, 0, "too long a layer id", columns[i], nullptr, 0);
    EXPECT_EQ(grid.getNumRows(), 7);
    grid.columns = 2;
    // With two columns the rows fall to 3, the height of column 0.
    EXPECT_EQ(grid.getNumRows(), 3);

    // Texts are cut to their fields.
    const KMSelectorTileData* first = grid.firstTile();
    // Names and descriptions are cut to 63 characters and the short name to 7.
    EXPECT_EQ(std::string(first->name), std::string(63, 'a'));
    EXPECT_EQ(std::string(first->text), std::string(63, 'x'));
    EXPECT_STREQ(first->shortName, "too lon");

    // A 200 × 90 pop-up gives two 100-wide columns of three 30-high cells; the five entries in
    // columns 0 and 1 get tiles.
    auto* popup = new KMTileSelector(CRect(0, 0, 200, 90), nullptr, 1, nullptr, &grid);
    f.frame().addView(popup);
    ASSERT_EQ(popup->getNbViews(), 5u);
    std::vector<CRect> rects;
    for (const KMSelectorTileData* entry = grid.firstTile(); entry; entry = entry->next.get())
        rects.push_back(entry->tile ? entry->tile->getViewSize() : CRect());
    // 100-wide columns of 30-high cells, each tile a pixel smaller each way.
    EXPECT_EQ(rects[0], CRect(0.5, 0.5, 99.5, 29.5));
    EXPECT_EQ(rects[2], CRect(0.5, 60.5, 99.5, 89.5));
    EXPECT_EQ(rects[3], CRect(100.5, 0.5, 199.5, 29.5));
    EXPECT_EQ(rects[4], CRect(100.5, 30.5, 199.5, 59.5));
    // Columns outside 0 to 9 get no tile.
    EXPECT_EQ(rects[5], CRect());
    EXPECT_EQ(rects[6], CRect());
    // Row height over column width: 30 × 1.2 / 100 is 0.36.
    EXPECT_FLOAT_EQ(grid.firstTile()->tile->pictureWidth, 30 * 1.2f / 100);
    f.frame().removeView(popup);
    // Removing the pop-up leaves the selector's value at 0.
    EXPECT_EQ(grid.getValue(), 0);
}

// An empty selector, or a button with zero columns, gives a pop-up with no tiles.
TEST_F(TileSelectorTest, NoRowsOrNoColumnsLayNothingOut)
{
    KMOpenTileSelector empty(kButtonRect, nullptr, 0, nullptr, 1, nullptr, "");
    auto* popup = new KMTileSelector(CRect(0, 0, 200, 90), nullptr, 1, nullptr, &empty);
    f.frame().addView(popup);
    EXPECT_EQ(popup->getNbViews(), 0u);
    f.frame().removeView(popup);

    button->columns = 0;
    popup = new KMTileSelector(CRect(0, 0, 200, 90), nullptr, 1, nullptr, button);
    f.frame().addView(popup);
    EXPECT_EQ(popup->getNbViews(), 0u);
    f.frame().removeView(popup);
}

TEST_F(TileSelectorTest, ThePopUpMayOutliveItsButton)
{
    f.click(kButton);
    ASSERT_NE(listener.popup, nullptr);
    KMTileSelector* popup = listener.popup;
    // remember keeps the pop-up alive after its removal, so its owner can still be asked; forget
    // releases that reference.
    popup->remember();
    f.frame().removeView(button);
    f.frame().removeView(popup);
    // The owner still reads 1, the open value, after both views left the frame.
    EXPECT_EQ(popup->getOwner()->getValue(), 1);
    popup->forget();
}

// The button draws its entry's five layers and a red change mark under them; an entry with a short
// name draws only that layer, the placeholder drawing shows no mark, and nameBeside draws the name
// left-aligned beside the picture.
TEST_F(TileSelectorTest, TheButtonShowsItsPictureAndTheChangeMark)
{
    using Calls = std::vector<RecordingDrawContext::Call>;
    const auto draw = [&] {
        RecordingDrawContext context;
        button->draw(&context);
        return context.calls;
    };
    const auto count = [](const Calls& calls, const char* op) {
        return std::count_if(calls.begin(), calls.end(), [&](const auto& c) { return c.op == op; });
    };
    const auto marks = [](const Calls& calls) {
        std::vector<CRect> red;
        for (const auto& call : calls) {
            if (call.op == "drawRect" && call.fillColor == kRedCColor)
                red.push_back(call.rect);
        }
        return red;
    };
    button->setSelected(button->firstTile());
    const Calls picked = draw();
    EXPECT_EQ(count(picked, "drawGraphicsPath") + count(picked, "fillLinearGradient"), 5);
    // The mark is a 50 × 1 red bar just below the picture.
    EXPECT_EQ(marks(picked), std::vector<CRect>{CRect(35, 35.5, 85, 36.5)});

    // The entry with a short name shows only that layer.
    button->setSelectedFromTag(40);
    EXPECT_EQ(count(draw(), "drawGraphicsPath"), 2);

    button->drawing = &placeholder;
    EXPECT_TRUE(marks(draw()).empty());

    button->setSelectedFromTag(20);
    button->nameBeside = true;
    Calls names = draw();
    std::erase_if(names, [](const auto& c) { return c.op != "drawString"; });
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].text, "Sustain");
    EXPECT_EQ(names[0].align, kLeftText);
    EXPECT_EQ(names[0].rect, CRect(32, 10, 110, 40));
}

TEST_F(TileSelectorTest, ATileShowsItsPictureNameAndDescription)
{
    f.click(kButton);
    ASSERT_NE(listener.popup, nullptr);
    KMSelectorTile* plain = tileOf(0);
    KMSelectorTile* described = tileOf(1);
    EXPECT_EQ(plain->textLabel, nullptr);
    ASSERT_NE(described->textLabel, nullptr);
    EXPECT_EQ(described->textLabel->getHoriAlign(), kLeftText);
    EXPECT_EQ(plain->nameLabel->getHoriAlign(), kLeftText);
    // The tile is 298 × 38; the picture takes 40 × 1.2 / 300 of the inner area's width at the
    // left, less 2 pixels each way.
    const CRect area(1.9, 1.9, 296.1, 36.1);
    const double pictureWidth = area.getWidth() * (kRow * 1.2 / 300);
    EXPECT_NEAR(plain->picture->getViewSize().getWidth(), pictureWidth - 2, 1e-4);
    EXPECT_NEAR(plain->picture->getViewSize().left, area.left + 1, 1e-4);
    // The name sits in the upper half's lowest 10 pixels; the description in the lower 40 %.
    EXPECT_NEAR(described->nameLabel->getViewSize().bottom, area.top + area.getHeight() / 2, 1e-4);
    EXPECT_NEAR(described->nameLabel->getViewSize().getHeight(), 10, 1e-4);
    EXPECT_NEAR(described->textLabel->getViewSize().top, area.bottom - 0.4 * area.getHeight(), 1e-4);

    // The open pop-up is rendered and saved to the temp directory for inspection; nothing is
    // asserted on the image.
    f.renderAll();
    f.writePNG((testing::TempDir() + "tile_selector_open.png").c_str());
}

}  // namespace
