// The animated mode menu: its tiles by pedal type and firmware, its columns, the mouse, and the
// fades on the manual clock.

#include "device/model/SharedState.h"
#include "editor/KMAnimatedView.h"
#include "editor/QXCLayout.h"
#include "kit/ControlTag.h"
#include "tests/editor/EditorFixture.h"
#include "widgets/KMTextButton.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qxtest {
namespace {

// Records every control that reports a value change, in arrival order, so a test can check both
// that a click reached the listener and which control sent it.
class ListenerLog : public IControlListener
{
public:
    void valueChanged(CControl* control) override { heard.push_back(control); }
    std::vector<CControl*> heard;
};

// Writes all four version parts into the shared ver global; build defaults to 0, and each part
// must fit in int8_t (-128 to 127) because of the narrowing casts.
void setFirmware(int major, int minor, int revision, int build = 0)
{
    versionInfo v;
    v.major = static_cast<int8_t>(major);
    v.minor = static_cast<int8_t>(minor);
    v.revision = static_cast<int8_t>(revision);
    v.build = static_cast<int8_t>(build);
    ver = v;
}

// A device of the old memory layout, or a new one (format 11 and a model with the type bits).
void setDevice(bool newLayout)
{
    // Both fields always change together, so a case never pairs the old format with the new type
    // bits or the reverse.
    curDevMem.format = newLayout ? 11 : 9;
    curDevMem.typeAndColor = newLayout ? 0x02 : 0x00;
}

// Collects each tile's mode value in display order, so a whole menu can be compared against one
// expected vector.
std::vector<long> modesOf(const KMAnimatedView& menu)
{
    std::vector<long> modes;
    for (const KMAnimatedView::Tile& tile : menu.getTiles())
        modes.push_back(tile.value);
    return modes;
}

using ModeMenu = EditorFixture;

TEST_F(ModeMenu, TilesFollowThePedalTypeTheSetAndTheFirmware)
{
    struct Case
    {
        const char* name;
        bool newLayout;
        int set;
        int pedal;
        std::vector<long> modes;
        int columns;
    };
    // Each case gives the layout, the set (which of the three menus is built), the pedal type, the
    // expected mode values in tile order and the column count; the two cases with an empty list
    // still expect three columns.
    const Case cases[] = {
        {"old expression device", false, 0, 0, {1, 4, 6, 11, 10, 54}, 2},
        {"new expression device", true, 0, 0, {1, 4, 6, 11, 10, 45, 25, 40, 49, 54}, 3},
        {"new ribbon", true, 0, 4, {1, 4, 6, 21, 47, 45, 25, 40, 49, 54}, 3},
        {"new footswitch", true, 1, 3, {1, 9, 2, 3, 22, 25, 31, 54, 56, 57}, 3},
        {"old footswitch", false, 1, 3, {1, 9, 2, 3, 20, 16, 19, 54, 56}, 3},
        {"encoder, set a", true, 0, 5, {1, 4, 49, 2, 25, 40}, 3},
        {"encoder, set b", true, 1, 5, {1, 9, 2, 3, 22, 25, 31, 54, 56, 57}, 3},
        {"piano pedals, set c", true, 2, 7, {1, 4, 49, 2, 40}, 3},
        {"piano pedals, set a", true, 0, 7, {}, 3},
        {"beyond the tables", true, 0, 9, {}, 3},
    };
    Editor& e = openEditor();
    // The firmware is set once for the whole table because only the device layout, set and pedal
    // vary between cases.
    setFirmware(2, 9, 4, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setDevice(c.newLayout);
        e.buildMenu(c.set, c.pedal, false);
        // The set indexes a three-element array, so it picks modeMenu1, modeMenu2 or modeMenu3 and
        // must stay within 0 to 2.
        const KMAnimatedView& menu = *std::array{e.modeMenu1, e.modeMenu2, e.modeMenu3}[c.set];
        EXPECT_EQ(modesOf(menu), c.modes);
        EXPECT_EQ(menu.columnCount(), c.columns);
    }

    setDevice(false);
    // With the old layout and firmware 2.1.0, pedal type 2 expects its third tile named "Note
    // Mode" but carrying value 10.
    setFirmware(2, 1, 0, 0);
    e.buildMenu(0, 2, false);
    // The assertion stops the test before index 2 is read from a list that is too short.
    ASSERT_GE(e.modeMenu1->getTiles().size(), 3u);
    const KMAnimatedView::Tile& hihat = e.modeMenu1->getTiles()[2];
    EXPECT_EQ(hihat.name, "Note Mode") << "older firmware: one tile of mode 11 that selects 10";
    EXPECT_EQ(hihat.value, 10);
}

TEST_F(ModeMenu, AnOldExpressionDeviceShowsTwoCentredColumns)
{
    Editor& e = openEditor();
    setDevice(false);
    setFirmware(2, 9, 4, 0);
    e.buildMenu(0, 0, false);
    KMAnimatedView& menu = *e.modeMenu1;
    menu.fadeIn();
    const CRect r = menu.getViewSize();
    const auto& columns = menu.getColumnRects();
    // Equal left and right margins, within 1e-6, mean the two columns sit centred; the top offset
    // for a 400 by 200 view would be 0.005 * 400 + 0.065 * 200 = 2 + 13 = 15.
    EXPECT_NEAR(columns[0].left - r.left, r.right - columns[1].right, 1e-6) << "centred";
    EXPECT_NEAR(columns[0].top - r.top, 0.005 * r.getWidth() + 0.065 * r.getHeight(), 1e-6)
        << "half a row lower";
    for (const KMAnimatedView::Tile& tile : menu.getTiles()) {
        EXPECT_LT(tile.column, 2) << tile.name;
        const CRect& header = columns[static_cast<std::size_t>(tile.column)];
        EXPECT_EQ(tile.rect.left, header.left);
        EXPECT_GT(tile.rect.top, header.bottom) << "tiles sit under their header";
    }
}

TEST_F(ModeMenu, ClicksPickATileAndNothingBetweenTiles)
{
    setDevice(true);
    setFirmware(2, 9, 4, 0);
    ListenerLog log;
    // The menu is 400 by 200 with pedal type 3; its third tile, value 22, is added with 2 as the
    // final argument where the others pass 0.
    KMAnimatedView menu(CRect(0, 0, 400, 200), nullptr, &log, makeTag("mod1"), 1);
    menu.pedalType = 3;
    menu.addTile("Control Change", 1, "cc", nullptr, 0);
    menu.addTile("Program Change", 2, "pc", nullptr, 0);
    menu.addTile("Transformer On / Off", 22, "tf", nullptr, 2);
    menu.fadeIn();
    const auto& tiles = menu.getTiles();

    // The point lies midway across the first tile and midway down the gap between the first tile's
    // bottom and the second tile's top, so it is inside no tile.
    CPoint between((tiles[0].rect.left + tiles[0].rect.right) / 2,
                   (tiles[0].rect.bottom + tiles[1].rect.top) / 2);
    menu.onMouseDown(between, CButtonState(kLButton));
    EXPECT_EQ(menu.selection, 0);
    EXPECT_TRUE(log.heard.empty());

    // A point on a tile's right edge counts as outside, so this press selects nothing and notifies
    // no one.
    CPoint onEdge(tiles[1].rect.right, tiles[1].rect.top);
    menu.onMouseDown(onEdge, CButtonState(kLButton));
    EXPECT_TRUE(log.heard.empty()) << "the right edge is outside";

    CPoint second = tiles[1].rect.getCenter();
    menu.onMouseMoved(second, CButtonState());
    // Hover reports the tile's mode value, here 2, not its index; a point in the gap gives -1.
    EXPECT_EQ(menu.getHovered(), 2);
    menu.onMouseMoved(between, CButtonState());
    EXPECT_EQ(menu.getHovered(), -1);
    menu.onMouseDown(second, CButtonState(kLButton));
    EXPECT_EQ(menu.selection, 2);
    EXPECT_EQ(log.heard, std::vector<CControl*>{&menu});

    // setSelected maps a mode to the one shown: 24 to 22, 41 to 40, 33 to 31, while 43 is kept as
    // is even though none of those shown values except 22 belongs to an added tile.
    for (const auto& [mode, shown] :
         {std::pair{24, 22}, std::pair{41, 40}, std::pair{33, 31}, std::pair{43, 43}}) {
        menu.setSelected(mode);
        EXPECT_EQ(menu.selection, shown) << mode;
    }
}

TEST_F(ModeMenu, FadesInAndOutOnTheManualClock)
{
    Editor& e = openEditor();
    setDevice(true);
    setFirmware(2, 9, 4, 0);
    e.showNoConnect(false);
    e.buildMenu(0, 0, false);
    KMAnimatedView& menu = *e.modeMenu1;
    menu.setSelected(25);
    menu.fadeIn();
    EXPECT_TRUE(menu.open);
    EXPECT_TRUE(menu.isVisible());
    // Right after fadeIn the level is 0.1, and it stays there until a draw starts the timer.
    EXPECT_FLOAT_EQ(menu.getLevel(), 0.1f);
    writePNG("/tmp/qx_mode_menu_fading.png", 1);  // the draw starts the timer
    CTimerService::get().advance(clock, KMAnimatedView::kTickMs);
    // Fading in follows (ticks / 15) ^ 0.1, so one tick gives (1/15)^0.1, about 0.763.
    EXPECT_NEAR(menu.getLevel(), std::pow(1.0f / 15, 0.1f), 1e-6);
    CTimerService::get().advance(clock, 14 * KMAnimatedView::kTickMs);
    EXPECT_FLOAT_EQ(menu.getLevel(), 1.0f) << "15 ticks";
    // After 15 ticks the level reaches 1 but the direction stays 1; only the next tick sets it to
    // 0.
    EXPECT_EQ(menu.getDirection(), 1);
    CTimerService::get().advance(clock, KMAnimatedView::kTickMs);
    EXPECT_EQ(menu.getDirection(), 0) << "still";
    ASSERT_TRUE(writePNG("/tmp/qx_mode_menu_open.png", 1));

    menu.fadeOut();
    EXPECT_FALSE(menu.open);
    writePNG("/tmp/qx_mode_menu_closing.png", 1);
    CTimerService::get().advance(clock, 7 * KMAnimatedView::kTickMs);
    // Fading out follows (remaining ticks / 15) ^ 8, so after 7 of 15 ticks the level is (8/15)^8,
    // about 0.0066.
    EXPECT_NEAR(menu.getLevel(), std::pow(8.0f / 15, 8.0f), 1e-6);
    CTimerService::get().advance(clock, 8 * KMAnimatedView::kTickMs);
    EXPECT_FLOAT_EQ(menu.getLevel(), 0.0f);
    // At level 0 the view is still visible; the following tick hides it and stops the timer.
    EXPECT_TRUE(menu.isVisible());
    CTimerService::get().advance(clock, KMAnimatedView::kTickMs);
    EXPECT_FALSE(menu.isVisible()) << "hidden once faded";
    EXPECT_EQ(CTimerService::get().getNbRunning(), 0u) << "no timer runs on";
}

TEST_F(ModeMenu, ANarrowMenuIgnoresFadeOut)
{
    // At 15 px wide, fadeOut leaves the menu open and the fade direction at 1.
    KMAnimatedView menu(CRect(0, 0, 15, 100), nullptr, nullptr, makeTag("mod1"), 1);
    menu.fadeIn();
    menu.fadeOut();
    EXPECT_TRUE(menu.open);
    EXPECT_EQ(menu.getDirection(), 1);
}

TEST_F(ModeMenu, TheModeButtonOpensItsMenuAndTheOthersClose)
{
    Editor& e = openEditor();
    // Opening menu 2 first lets the test show that pressing mode button 0 closes the other menus
    // while opening its own.
    e.modeMenu2->fadeIn();
    e.modeButtons[0]->setValue(1);
    e.valueChanged(e.modeButtons[0]);
    EXPECT_TRUE(e.modeMenu1->open);
    EXPECT_FALSE(e.modeMenu2->open);
    // closeSelectors closes menu 1 and also resets its mode button to 0.
    e.closeSelectors();
    EXPECT_FALSE(e.modeMenu1->open);
    EXPECT_EQ(e.modeButtons[0]->getValue(), 0);
}

}  // namespace
}  // namespace qxtest
