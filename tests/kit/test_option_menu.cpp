/*
 * Tests of COptionMenu and CMenuItem. They cover where entries land, what checking and enabling
 * do, how the current index follows its entry through inserts and removals, and when the menu
 * becomes dirty. Further tests check the reference counts that entries and menus hold on bitmaps,
 * that copies are independent, and how separators and untitled items behave. A one-line summary
 * string of the entries keeps the expectations short.
 */
#include "kit/COptionMenu.h"
#include "kit/ControlTag.h"
#include "kit/cairo/CairoBitmap.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Builds a summary such as "Alpha* Beta - Gamma!": a separator shows as "-", a checked entry adds
// "*", a disabled one adds "!", and entries are joined by spaces.
std::string titles(const COptionMenu& menu)
{
    std::string out;
    for (int32 i = 0; i < menu.getNbEntries(); ++i) {
        const CMenuItem* item = menu.getEntry(i);
        out += item->isSeparator() ? "-" : item->getTitle();
        out += item->isChecked() ? "*" : "";
        out += item->isEnabled() ? "" : "!";
        out += i + 1 < menu.getNbEntries() ? " " : "";
    }
    return out;
}

// Counts value changes, so tests can show that editing entries notifies no one.
struct Listener : IControlListener
{
    void valueChanged(CControl*) override { ++calls; }
    int calls = 0;
};

TEST(OptionMenu, EntriesSeparatorsAndFlags)
{
    Listener listener;
    COptionMenu menu(CRect(0, 0, 100, 20), &listener, makeTag("menu"));
    menu.addEntry("Alpha");
    menu.addSeparator();
    menu.addEntry(new CMenuItem("Gamma", makeTag("gam"), CMenuItem::kDisabled));
    menu.addEntry("Beta", 1);
    menu.addEntry("Omega", 99);
    // The second argument of addEntry is a position: Beta goes to index 1, and 99 lies past the
    // end, so Omega is appended.
    EXPECT_EQ(titles(menu), "Alpha Beta - Gamma! Omega");
    EXPECT_EQ(menu.getNbEntries(), 5);
    EXPECT_EQ(menu.getEntry(5), nullptr);
    EXPECT_EQ(menu.getEntry(-1), nullptr);
    EXPECT_EQ(menu.getIndexOfTag(makeTag("gam")), 3);
    EXPECT_EQ(menu.getIndexOfTag(makeTag("none")), -1);
    EXPECT_EQ(menu.addEntry(static_cast<CMenuItem*>(nullptr)), nullptr);

    EXPECT_TRUE(menu.checkEntry(0, true));
    EXPECT_TRUE(menu.checkEntry(4, true));
    EXPECT_EQ(titles(menu), "Alpha* Beta - Gamma! Omega*");
    // Checking one entry alone unchecks all the others; an index out of range returns false and
    // leaves every check as it was.
    EXPECT_TRUE(menu.checkEntryAlone(1));
    EXPECT_EQ(titles(menu), "Alpha Beta* - Gamma! Omega");
    EXPECT_FALSE(menu.checkEntryAlone(7));
    EXPECT_EQ(titles(menu), "Alpha Beta* - Gamma! Omega");
    menu.getEntry(3)->setEnabled(true);
    EXPECT_TRUE(menu.getEntry(3)->isEnabled());
    EXPECT_EQ(listener.calls, 0);
}

TEST(OptionMenu, CurrentIndexFollowsItsEntry)
{
    COptionMenu menu(CRect(0, 0, 100, 20), nullptr, 0);
    EXPECT_EQ(menu.getCurrentIndex(), -1);
    EXPECT_EQ(menu.getCurrent(), nullptr);
    EXPECT_FALSE(menu.setCurrent(0));  // no entries yet
    for (const char* title : {"a", "b", "c", "d"})
        menu.addEntry(title);

    struct Step
    {
        const char* what;
        std::function<bool(COptionMenu&)> act;
        bool answer;
        int32 current;
        const char* currentTitle;
    };
    // Rows run in order on the same menu. Inserting x at 0 turns a b c d into x a b c d, so c
    // moves from index 2 to 3. Removing c itself leaves no current entry, -1.
    const Step steps[] = {
        {"choose c", [](COptionMenu& m) { return m.setCurrent(2); }, true, 2, "c"},
        {"outside the list", [](COptionMenu& m) { return m.setCurrent(4); }, false, 2, "c"},
        {"below -1", [](COptionMenu& m) { return m.setCurrent(-2); }, false, 2, "c"},
        {"insert before", [](COptionMenu& m) { return m.addEntry("x", 0) != nullptr; }, true, 3, "c"},
        {"insert after", [](COptionMenu& m) { return m.addEntry("y", 4) != nullptr; }, true, 3, "c"},
        {"remove before", [](COptionMenu& m) { return m.removeEntry(1); }, true, 2, "c"},
        {"remove after", [](COptionMenu& m) { return m.removeEntry(3); }, true, 2, "c"},
        {"remove outside", [](COptionMenu& m) { return m.removeEntry(9); }, false, 2, "c"},
        {"remove current", [](COptionMenu& m) { return m.removeEntry(2); }, true, -1, nullptr},
        {"choose again", [](COptionMenu& m) { return m.setCurrent(0); }, true, 0, "x"},
        {"clear", [](COptionMenu& m) { return m.setCurrent(-1); }, true, -1, nullptr},
        {"choose last", [](COptionMenu& m) { return m.setCurrent(m.getNbEntries() - 1); }, true, 2, "d"},
        {"remove all",
         [](COptionMenu& m) {
             m.removeAllEntry();
             return m.getNbEntries() == 0;
         },
         true, -1, nullptr},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(step.act(menu), step.answer) << step.what;
        EXPECT_EQ(menu.getCurrentIndex(), step.current) << step.what;
        // The title is checked only when a current entry is expected.
        if (step.currentTitle) {
            ASSERT_NE(menu.getCurrent(), nullptr) << step.what;
            EXPECT_EQ(menu.getCurrent()->getTitle(), step.currentTitle) << step.what;
        }
    }
}

TEST(OptionMenu, ChangingTheCurrentEntryMarksTheMenuDirty)
{
    COptionMenu menu(CRect(0, 0, 100, 20), nullptr, 0);
    menu.addEntry("a");
    menu.addEntry("b");
    menu.setDirty(false);
    menu.setCurrent(1);
    EXPECT_TRUE(menu.isDirty());
    menu.setDirty(false);
    // Choosing the entry that is already current does not mark the menu dirty.
    menu.setCurrent(1);
    EXPECT_FALSE(menu.isDirty());
}

TEST(OptionMenu, EntriesAndMenuHoldTheirIconsAndBitmaps)
{
    CairoBitmap* icon = CairoBitmap::create(8, 8);
    CairoBitmap* face = CairoBitmap::create(8, 8);
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(face, nullptr);
    {
        COptionMenu menu(CRect(0, 0, 100, 20), nullptr, 0, face, face);
        // The same bitmap is passed in both bitmap slots, and each slot takes a reference: 1 + 2 =
        // 3.
        EXPECT_EQ(face->getNbReference(), 3);
        CMenuItem* item = menu.addEntry(new CMenuItem("with icon", 7, CMenuItem::kChecked, icon));
        EXPECT_EQ(item->getIcon(), icon);
        EXPECT_EQ(item->getTag(), 7);
        EXPECT_TRUE(item->isChecked());
        EXPECT_EQ(icon->getNbReference(), 2);
        item->setIcon(icon);  // the same icon again: no extra reference
        EXPECT_EQ(icon->getNbReference(), 2);
        item->remember();  // an outside owner keeps the entry beyond its menu
        menu.removeEntry(0);
        // The entry still holds the icon, because the outside reference keeps the entry alive
        // after its removal.
        EXPECT_EQ(icon->getNbReference(), 2);
        item->forget();
        // Releasing the last reference to the entry also releases its icon.
        EXPECT_EQ(icon->getNbReference(), 1);
    }
    // Destroying the menu released both references to its bitmap.
    EXPECT_EQ(face->getNbReference(), 1);
    icon->forget();
    face->forget();
}

TEST(OptionMenu, ACopyHasItsOwnEntries)
{
    COptionMenu menu(CRect(0, 0, 100, 20), nullptr, makeTag("menu"));
    menu.addEntry("Alpha");
    menu.addSeparator();
    menu.addEntry(new CMenuItem("Gamma", 3, CMenuItem::kChecked | CMenuItem::kDisabled));
    menu.setCurrent(2);
    // The copy belongs to the caller and is released with forget.
    CView* copy = menu.newCopy();
    auto* other = dynamic_cast<COptionMenu*>(copy);
    ASSERT_NE(other, nullptr) << "a menu, not a plain control";
    EXPECT_EQ(titles(*other), "Alpha - Gamma*!");
    EXPECT_EQ(other->getCurrentIndex(), 2);
    EXPECT_EQ(other->getEntry(2)->getTag(), 3);
    other->checkEntry(2, false);
    // Unchecking the copy's entry leaves the original's entry checked.
    EXPECT_TRUE(menu.isCheckEntry(2));
    copy->forget();
}

TEST(OptionMenu, SeparatorHasNoTitle)
{
    CMenuItem separator("ignored", 3, CMenuItem::kSeparator);
    EXPECT_TRUE(separator.isSeparator());
    // The separator flag discards the title, both the one given at construction and one set later.
    EXPECT_EQ(separator.getTitle(), "");
    separator.setTitle("still ignored");
    EXPECT_EQ(separator.getTitle(), "");
    CMenuItem plain(nullptr);
    EXPECT_EQ(plain.getTitle(), "");
    // An item without a title has an empty title, tag -1, and is enabled.
    EXPECT_EQ(plain.getTag(), -1);
    EXPECT_TRUE(plain.isEnabled());
}

}  // namespace
