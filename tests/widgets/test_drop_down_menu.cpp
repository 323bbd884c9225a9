// Both self-drawn drop-down menus driven by mouse and keys through an offscreen frame: opening,
// choosing, dismissing (also by losing the focus), check marks, a list longer than the window,
// and what the open list draws.

#include "kit/offscreen/OffscreenFrame.h"
#include "tests/support/PixelProbe.h"
#include "widgets/KMDropDownMenu.h"
#include "widgets/KMNewDropDownMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The closed face: 160 × 20 with its bottom at 30, which is where kFirstRow starts counting.
const CRect kMenuRect(20, 10, 180, 30);
constexpr int kListGap = 4;
// The first row's top: the face's bottom plus the gap plus the rows' start of 3 pixels.
constexpr double kFirstRow = 30 + kListGap + 3;
constexpr double kRow = 20;
constexpr double kSeparatorRow = 6;

// Keeps each value the menu reports; the choice tests expect the chosen entry's index.
struct Listener : IControlListener
{
    void valueChanged(CControl* control) override { heard.push_back(control->getValue()); }
    std::vector<float> heard;
};

// The two menus behind one face, so that every scenario runs against both.
struct OptionMenuKind
{
    using Menu = KMDropDownMenu;
    // The same face for the option menu: entries are CMenuItem objects, and a disabled entry
    // carries the kDisabled flag.
    static Menu* make(Listener* l, bool exclusive)
    {
        return new Menu(kMenuRect, l, 7, kListGap, "Mode", 12, kBlackCColor, exclusive, 1.0f, nullptr);
    }
    static void add(Menu* m, const char* name, int tag) { m->addEntry(new CMenuItem(name, tag)); }
    static void addDisabled(Menu* m, const char* name, int tag)
    {
        m->addEntry(new CMenuItem(name, tag, CMenuItem::kDisabled));
    }
    static void addSeparator(Menu* m) { m->addSeparator(); }
    static bool checked(Menu* m, int i) { return m->getEntry(i)->isChecked(); }
    static int highlighted(Menu* m) { return m->getHoverIndex(); }
};

struct InPlaceKind
{
    using Menu = KMNewDropDownMenu;
    // The same face for the in-place menu: entries are a name and a tag, a disabled entry is a
    // kEntry with false, and the check is a plain field.
    static Menu* make(Listener* l, bool single)
    {
        return new Menu(kMenuRect, l, 7, kListGap, "Mode", 12, kBlackCColor, single, 1.0f, nullptr);
    }
    static void add(Menu* m, const char* name, int tag) { m->addEntry(name, static_cast<unsigned>(tag)); }
    static void addDisabled(Menu* m, const char* name, int tag)
    {
        m->addEntry(name, static_cast<unsigned>(tag), Menu::kEntry, false);
    }
    static void addSeparator(Menu* m) { m->addSeparator(); }
    static bool checked(Menu* m, int i) { return m->getEntry(i)->checked; }
    static int highlighted(Menu* m) { return m->getHighlighted(); }
};

template <class Kind> class DropDownMenuTest : public ::testing::Test
{
protected:
    using Menu = typename Kind::Menu;

    // Entries: 0 "One" (tag 10), 1 "Two" (20), 2 separator, 3 "Off" disabled (40), 4 "Four" (50).
    Menu* build(bool exclusive = true)
    {
        // Adding the menu to the frame and rendering it once means the menu is laid out before any
        // click or key arrives.
        built = Kind::make(&listener, exclusive);
        Kind::add(built, "One", 10);
        Kind::add(built, "Two", 20);
        Kind::addSeparator(built);
        Kind::addDisabled(built, "Off", 40);
        Kind::add(built, "Four", 50);
        f.frame().addView(built);
        f.renderAll();
        return built;
    }
    // Centres of the rows: row(0) = 37 + 10 = 47, row(1) = 67, row(2) = 37 + 40 + 3 = 80 (the
    // middle of the 6-pixel separator), row(3) = 93, row(4) = 37 + 66 + 10 = 113.
    static CPoint row(int index)
    {
        double y = kFirstRow;
        for (int i = 0; i < index; ++i)
            y += i == 2 ? kSeparatorRow : kRow;
        return CPoint(60, y + (index == 2 ? 3 : 10));
    }
    void clickFace()
    {
        // Moves the pointer first, so the menu has seen it over the point before the press.
        f.mouseMove(kFace);
        f.click(kFace);
    }
    void clickRow(int index)
    {
        f.mouseMove(row(index));
        f.click(row(index));
    }
    // The key handler's answer: the cases expect 1 when the menu uses the key and −1 when it
    // leaves it to others.
    int32 key(uint8 virt) { return f.keyDown(OffscreenFrame::virtualKey(virt)); }
    bool checked(int i) { return Kind::checked(built, i); }

    static constexpr CPoint kFace{100, 20};
    OffscreenFrame f{300, 240};
    Listener listener;
    Menu* built = nullptr;
};

using Kinds = ::testing::Types<OptionMenuKind, InPlaceKind>;
// Every scenario below runs once per kind, against both menus.
TYPED_TEST_SUITE(DropDownMenuTest, Kinds);

TYPED_TEST(DropDownMenuTest, AClickOnTheFaceOpensAndAClickOnARowChooses)
{
    auto* menu = this->build();
    this->clickFace();
    ASSERT_TRUE(menu->isOpened());
    // getUpdate answers true once after a change and then false, so each read consumes the flag.
    EXPECT_TRUE(menu->getUpdate());
    EXPECT_FALSE(menu->getUpdate());
    // Open, the view grows down past the last row, so clicks on the rows land inside it.
    EXPECT_GT(menu->getViewSize().bottom, this->row(4).y);
    EXPECT_TRUE(this->listener.heard.empty());

    this->clickRow(1);
    EXPECT_FALSE(menu->isOpened());
    EXPECT_EQ(menu->getViewSize(), kMenuRect);
    // The value reported is the index of the chosen entry, here 1; the closed rectangle comes
    // back.
    EXPECT_EQ(this->listener.heard, std::vector<float>{1.0f});
    EXPECT_EQ(menu->getSelectedTag(), 20);
    EXPECT_TRUE(this->checked(1));
    EXPECT_TRUE(menu->getUpdate());
}

TYPED_TEST(DropDownMenuTest, ASeparatorOrADisabledEntryKeepsTheListOpen)
{
    auto* menu = this->build();
    this->clickFace();
    // Index 2 is the separator and 3 the disabled entry; clicking either leaves the list open,
    // with nothing selected and nothing checked.
    for (const int index : {2, 3}) {
        SCOPED_TRACE(index);
        this->clickRow(index);
        EXPECT_TRUE(menu->isOpened());
        EXPECT_EQ(menu->getSelectedTag(), -1);
        EXPECT_FALSE(this->checked(index));
    }
    EXPECT_TRUE(this->listener.heard.empty());
}

TYPED_TEST(DropDownMenuTest, ChecksFollowTheChoiceMode)
{
    struct Case
    {
        const char* what;
        bool exclusive;
        std::vector<int> clicks;
        std::vector<bool> checks;
    };
    const Case cases[] = {
        {"exclusive: the last choice alone", true, {0, 1}, {false, true, false, false, false}},
        {"exclusive: choosing again keeps the mark", true, {1, 1}, {false, true, false, false, false}},
        {"multiple: each toggles alone", false, {0, 4}, {true, false, false, false, true}},
        {"multiple: a checked entry unchecks, others stay",
         false,
         {0, 4, 0},
         {false, false, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts over with an empty frame, a fresh menu and no recorded values.
        this->f.frame().removeAll();
        this->listener.heard.clear();
        auto* menu = this->build(c.exclusive);
        for (const int index : c.clicks) {
            this->clickFace();
            this->clickRow(index);
        }
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(this->checked(i), c.checks[static_cast<std::size_t>(i)]) << "entry " << i;
        // The selected tag follows the last click: index 0 gives 10, 1 gives 20 and 4 gives 50.
        EXPECT_EQ(menu->getSelectedTag(), c.clicks.back() == 0 ? 10 : c.clicks.back() == 1 ? 20 : 50);
        // Each choice is reported, including a repeated choice and one that removes a check.
        EXPECT_EQ(this->listener.heard.size(), c.clicks.size());
    }
}

TYPED_TEST(DropDownMenuTest, AMenuWithoutEntriesNeverOpens)
{
    auto* menu = TypeParam::make(&this->listener, true);
    this->f.frame().addView(menu);
    this->clickFace();
    EXPECT_FALSE(menu->isOpened());
    // Return is refused, and no update flag is raised, when there are no entries.
    EXPECT_EQ(this->key(VKEY_RETURN), -1);
    EXPECT_FALSE(menu->isOpened());
    EXPECT_FALSE(menu->getUpdate());
}

TYPED_TEST(DropDownMenuTest, APressElsewhereClosesTheListThroughTheFocus)
{
    auto* menu = this->build();
    this->clickFace();
    ASSERT_EQ(this->f.frame().getFocusView(), menu);
    // The second click closes the list and the third opens it again; focus stays on the menu
    // throughout.
    this->clickFace();
    this->clickFace();
    ASSERT_TRUE(menu->isOpened());
    // Reads the flag once so that the true answer below comes from the close alone.
    menu->getUpdate();

    const CPoint away(260, 200);
    this->f.mouseMove(away);
    this->f.click(away);
    EXPECT_FALSE(menu->isOpened());
    EXPECT_EQ(menu->getViewSize(), kMenuRect);
    EXPECT_TRUE(menu->getUpdate());
    EXPECT_TRUE(this->listener.heard.empty());
    // A click on empty space clears the focus, which closes the list without choosing anything.
    EXPECT_EQ(this->f.frame().getFocusView(), nullptr);
}

TYPED_TEST(DropDownMenuTest, KeysOpenMoveChooseAndDismiss)
{
    auto* menu = this->build();
    this->f.frame().setFocusView(menu);
    EXPECT_EQ(this->key(VKEY_UP), -1) << "a closed menu leaves Up to others";
    ASSERT_EQ(this->key(VKEY_RETURN), 1);
    ASSERT_TRUE(menu->isOpened());
    EXPECT_EQ(TypeParam::highlighted(menu), 0);
    // Down skips the separator and the disabled entry, and stops at the last entry.
    for (const int expected : {1, 4, 4}) {
        EXPECT_EQ(this->key(VKEY_DOWN), 1);
        EXPECT_EQ(TypeParam::highlighted(menu), expected);
    }
    EXPECT_EQ(this->key(VKEY_UP), 1);
    EXPECT_EQ(TypeParam::highlighted(menu), 1);
    EXPECT_EQ(this->key(VKEY_RETURN), 1);
    EXPECT_FALSE(menu->isOpened());
    EXPECT_EQ(menu->getSelectedTag(), 20);
    EXPECT_EQ(this->listener.heard, std::vector<float>{1.0f});

    // Reopened, the highlight starts on the current entry; Escape closes without a choice.
    ASSERT_EQ(this->key(VKEY_SPACE), 1);
    EXPECT_EQ(TypeParam::highlighted(menu), 1);
    EXPECT_EQ(this->key(VKEY_ESCAPE), 1);
    EXPECT_FALSE(menu->isOpened());
    EXPECT_EQ(this->listener.heard.size(), 1u);
    // Escape is only used while the list is open; on a closed menu it returns −1.
    EXPECT_EQ(this->key(VKEY_ESCAPE), -1);
}

TYPED_TEST(DropDownMenuTest, ADisabledOrHiddenMenuIgnoresClicksAndKeys)
{
    for (const bool hide : {false, true}) {
        SCOPED_TRACE(hide ? "hidden" : "disabled");
        this->f.frame().removeAll();
        auto* menu = this->build();
        if (hide)
            menu->setCanSee(false);
        else
            menu->setEnabled(false);
        CPoint face = this->kFace;
        // The calls go straight to the menu, bypassing the frame; the face point lies inside the
        // closed rectangle.
        EXPECT_EQ(menu->onMouseDown(face, kLButton), kMouseEventNotHandled);
        VstKeyCode ret = OffscreenFrame::virtualKey(VKEY_RETURN);
        EXPECT_EQ(menu->onKeyDown(ret), -1);
        EXPECT_FALSE(menu->isOpened());
    }
}

TYPED_TEST(DropDownMenuTest, AListLongerThanTheWindowStaysUsable)
{
    auto* menu = TypeParam::make(&this->listener, true);
    for (int i = 0; i < 30; ++i)
        TypeParam::add(menu, ("Entry " + std::to_string(i)).c_str(), 100 + i);
    this->f.frame().addView(menu);
    this->f.renderAll();
    this->clickFace();
    ASSERT_TRUE(menu->isOpened());
    // 30 rows of 20 below y = 37 reach y = 637, far beyond the 240-pixel window.
    EXPECT_GT(menu->getViewSize().bottom, this->f.frame().getViewSize().bottom);
    this->f.renderAll();

    // Rows inside the window are chosen by the mouse...
    const CPoint seventh(60, kFirstRow + 6 * kRow + 10);
    this->f.mouseMove(seventh);
    this->f.click(seventh);
    // y = 37 + 6 × 20 + 10 = 167 is the centre of row 6, whose tag is 106.
    EXPECT_EQ(menu->getSelectedTag(), 106);

    // ...and the rows below it by the keys.
    ASSERT_EQ(this->key(VKEY_RETURN), 1);
    // Opening again starts the highlight on entry 6; 25 presses of Down would pass the end, but
    // the highlight stops at the last entry, 29.
    for (int i = 0; i < 25; ++i)
        this->key(VKEY_DOWN);
    EXPECT_EQ(TypeParam::highlighted(menu), 29);
    this->f.renderAll();
    EXPECT_EQ(this->key(VKEY_RETURN), 1);
    EXPECT_EQ(menu->getSelectedTag(), 129);
    EXPECT_EQ(menu->getViewSize(), kMenuRect);
    this->f.renderAll();
}

TYPED_TEST(DropDownMenuTest, SelectionByTag)
{
    auto* menu = this->build();
    EXPECT_EQ(menu->getSelectedTag(), -1);
    menu->setSelectedFromTag(50);
    EXPECT_EQ(menu->getSelectedTag(), 50);
    EXPECT_TRUE(this->checked(4));
    // A tag of −1 leaves the current selection and its check untouched.
    menu->setSelectedFromTag(-1);
    EXPECT_EQ(menu->getSelectedTag(), 50);
    EXPECT_TRUE(this->checked(4));
    // Built exclusive, so selecting tag 10 checks entry 0 and clears the check on entry 4.
    menu->setSelectedFromTag(10);
    EXPECT_TRUE(this->checked(0));
    EXPECT_FALSE(this->checked(4));
    menu->clearSelected();
    EXPECT_EQ(menu->getSelectedTag(), -1);
}

TYPED_TEST(DropDownMenuTest, TheOpenListDrawsTheHighlightUnderThePointer)
{
    this->build();
    this->clickFace();
    this->f.mouseMove(this->row(1));
    this->f.idleAndRedraw();
    const std::string kind = ::testing::UnitTest::GetInstance()->current_test_info()->type_param();
    // The file name takes the type name after its last colon, so the two kinds write separate
    // images.
    ASSERT_TRUE(this->f.writePNG(("menu-open-" + kind.substr(kind.rfind(':') + 1) + ".png").c_str()));
    const CBitmap* image = this->f.image();
    ASSERT_NE(image, nullptr);
    // The highlighted row is tinted blue, the row below it stays the panel's grey.
    auto at = [&](CPoint p) {
        // Samples 80 pixels to the right of the row centre, at x = 140, on the same row.
        return image->getPixel(static_cast<int32>(p.x + 80), static_cast<int32>(p.y));
    };
    const CColor lit = at(this->row(1));
    const CColor plain = at(this->row(4));
    EXPECT_GT(lit.blue, lit.red) << lit;
    // The unlit row has red and blue within 6 of each other and red above 200, a light grey.
    EXPECT_LT(std::abs(plain.blue - plain.red), 6) << plain;
    EXPECT_GT(plain.red, 200) << plain;
}

TEST(DropDownMenuBounds, LongLabelsKeepTheirTerminator)
{
    const std::string longText(80, 'x');
    KMDropDownMenu menu(kMenuRect, nullptr, 1, 0, longText.c_str(), 12, kBlackCColor, true, 1, nullptr);
    // Labels are cut to 48 characters and entry names to 63, with the string still ending
    // correctly.
    EXPECT_EQ(std::string(menu.getLabel()), std::string(48, 'x'));
    KMNewDropDownMenu list(kMenuRect, nullptr, 1, 0, nullptr, 12, kBlackCColor, true, 1, nullptr);
    list.addEntry(longText.c_str(), 1);
    EXPECT_EQ(std::string(list.getEntry(0)->name), std::string(63, 'x'));
}

TEST(InPlaceMenuGeometry, RowsAtAScaleAndAnOffset)
{
    // View top 50, scale 1.5, closed height 30, offset 4; kinds entry, entry, separator, entry,
    // entry: the rows end at 33, 63, 72, 102 and 132 below y = 86.
    KMNewDropDownMenu menu(CRect(10, 50, 210, 80), nullptr, 1, 4, "T", 12, kBlackCColor, true, 1.5f, nullptr);
    // With no entries, getIndex returns −1 for any point.
    EXPECT_EQ(menu.getIndex(CPoint(20, 100)), -1) << "no entries";
    for (const char* name : {"a", "b"})
        menu.addEntry(name, 1);
    menu.addSeparator();
    for (const char* name : {"c", "d"})
        menu.addEntry(name, 2);
    const std::pair<double, int> cases[] = {{90, 0},  {118, 0}, {119, 1}, {148, 1}, {150, 2},
                                            {158, 3}, {187, 3}, {188, 4}, {400, 4}};
    // Points above the first row still give 0, a point in the separator's band gives 2, and points
    // past the last row give 4.
    for (const auto& [y, index] : cases)
        EXPECT_EQ(menu.getIndex(CPoint(20, y)), index) << "y = " << y;
    // 46 is 20 + 20 + 6, the unscaled heights of the rows before entry 3; an index past the end
    // gives 0.
    EXPECT_EQ(menu.getDistanceToIndex(3), 46);
    EXPECT_EQ(menu.getDistanceToIndex(9), 0);
    menu.setOpened(true);
    // (4 + 32) × 1.5 + 66 × 1.5 + 30 = 183.
    EXPECT_EQ(menu.getViewSize(), CRect(10, 50, 210, 233));
}

}  // namespace
