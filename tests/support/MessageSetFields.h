#pragma once
// The message sets of the input page for every controller kind with two or three of them, the
// user's change of each of their fields, and what the page shows of them: the table that the
// standalone window's test and the plug-in's song test share.
//
// A change is made as the user makes it: a number double-clicked, typed and entered, a button
// clicked, a mode picked from the set's menu, the Start/Continue/Stop switch stepped. What the
// device then holds is read back by selecting another input and the first again. A driver gives the window's
// editor, the user's clicks and keys, and settling, as that header's drivers do:
//   Editor& editor(); void clickTag(const char* tag); void pageOpened();
//   void click(CPoint where, bool twice); void type(const std::string& keys); void settle();

#include "device/protocol/DeviceRecords.h"
#include "editor/Editor.h"
#include "editor/InputPageSlots.h"
#include "editor/KMAnimatedView.h"
#include "tests/support/TypedNumberFields.h"
#include "widgets/KMCombinationTextEdit.h"
#include "widgets/KMMultiValueSwitch.h"
#include "widgets/KMTextButton.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace qxtest {

enum class SetField { Channel, Number, Min, Max, Invert, Mode, Realtime };

inline const char* nameOf(SetField field)
{
    constexpr const char* kNames[] = {"CHANNEL", "CC", "MIN", "MAX", "INVERT", "MODE", "Start/Continue/Stop"};
    return kNames[static_cast<int>(field)];
}

// One change: a number field and the digits typed into it, a button clicked, the mode picked (its
// number in `entry`) or the Start/Continue/Stop switch stepped once.
struct SetChange
{
    SetField field;
    const char* entry = "";
};

struct MessageSetRow
{
    const char* name;
    QX_PedalType kind;
    int set;  // 0 a, 1 b, 2 c
    std::vector<SetChange> changes;
};

inline void PrintTo(const MessageSetRow& row, std::ostream* out)
{
    *out << row.name;
}

namespace set_fields {

// Numbers none of the kinds starts with in any set, so a value that lands in another set shows.
inline const std::vector<SetChange> kNumbers = {
    {SetField::Channel, "9"}, {SetField::Number, "77"}, {SetField::Min, "23"}, {SetField::Max, "99"}};

inline std::vector<SetChange> numbersAnd(std::initializer_list<SetChange> more)
{
    std::vector<SetChange> changes = kNumbers;
    changes.insert(changes.end(), more);
    return changes;
}

inline const char* letter(int set)
{
    return set == 0 ? "a" : set == 1 ? "b" : "c";
}

inline int setsOf(QX_PedalType kind)
{
    return hasThreeMessageSets(kind) ? 3 : 2;
}

}  // namespace set_fields

// Every set of the kinds with more than one, each field the page shows for it in the set's first
// mode, and for the piano pedals' sets that offer System Realtime the mode and its switch.
inline const MessageSetRow kMessageSetRows[] = {
    {"footswitch set a", QX_Footswitch, 0, set_fields::numbersAnd({{SetField::Invert}})},
    {"footswitch set b", QX_Footswitch, 1, set_fields::numbersAnd({{SetField::Invert}})},
    {"rotary encoder set a", QX_RotaryEncoder, 0, set_fields::numbersAnd({{SetField::Invert}})},
    {"rotary encoder set b", QX_RotaryEncoder, 1, set_fields::numbersAnd({{SetField::Invert}})},
    {"three-button footswitch set a", QX_TripleFootswitch, 0, set_fields::numbersAnd({{SetField::Invert}})},
    {"three-button footswitch set b", QX_TripleFootswitch, 1, set_fields::numbersAnd({{SetField::Invert}})},
    {"three-button footswitch set c", QX_TripleFootswitch, 2, set_fields::numbersAnd({{SetField::Invert}})},
    {"piano pedals set a", QX_PianoPedals, 0,
     set_fields::numbersAnd({{SetField::Invert}, {SetField::Mode, "56"}, {SetField::Realtime}})},
    {"piano pedals set b", QX_PianoPedals, 1,
     set_fields::numbersAnd({{SetField::Invert}, {SetField::Mode, "56"}, {SetField::Realtime}})},
    {"piano pedals set c", QX_PianoPedals, 2, set_fields::numbersAnd({{SetField::Invert}})},
};

inline std::string testNameOf(const MessageSetRow& row)
{
    return testNameOf(row.name);
}

using SetsShown = std::map<std::string, std::string>;

// The fields that `now` shows otherwise than `was`, "b CC 66 -> 77; " each.
inline std::string changedFields(const SetsShown& was, const SetsShown& now)
{
    std::string changed;
    for (const auto& [field, value] : was)
        if (const auto at = now.find(field); at == now.end() || at->second != value)
            changed += field + " " + value + " -> " + (at == now.end() ? "none" : at->second) + "; ";
    return changed;
}

// What the input page shows of the kind's message sets, field by field ("b CC": "77").
inline SetsShown setsShown(const Editor& editor, QX_PedalType kind)
{
    SetsShown shown;
    const auto on = [](const CControl* button) { return button && button->getValue() > 0.5f ? "on" : "off"; };
    for (int set = 0; set < set_fields::setsOf(kind); ++set) {
        const auto s = static_cast<std::size_t>(set);
        const std::string name = std::string(set_fields::letter(set)) + " ";
        const input_page::SetEdits& at = input_page::kSetEdits[s];
        const std::pair<SetField, std::size_t> edits[] = {{SetField::Channel, at.channel},
                                                          {SetField::Number, at.number},
                                                          {SetField::Min, at.min},
                                                          {SetField::Max, at.max}};
        for (const auto& [field, index] : edits) {
            const KMStackedNumericTextEdit* edit = editor.midiEdits[index];
            shown[name + nameOf(field)] = edit && edit->edit ? edit->edit->getText() : "none";
        }
        shown[name + nameOf(SetField::Invert)] = on(editor.invertButtons[s]);
        shown[name + "TOGGLE"] = on(editor.toggleButtons[s]);
        shown[name + "ONLY 127"] = on(editor.only127Buttons[s]);
        shown[name + nameOf(SetField::Mode)] =
            editor.modeButtons[s] ? editor.modeButtons[s]->getText() : "none";
        const KMMultiValueSwitch* realtime = editor.realtimeSwitches[s];
        shown[name + nameOf(SetField::Realtime)] =
            realtime && realtime->selected >= 0 ? realtime->getOptionName(realtime->selected) : "none";
    }
    return shown;
}

// The control a change of message set `set` acts on.
inline const CControl* setControl(const Editor& editor, int set, SetField field)
{
    const auto s = static_cast<std::size_t>(set);
    const input_page::SetEdits& at = input_page::kSetEdits[s];
    const auto edit = [&editor](std::size_t index) -> const CControl* {
        return editor.midiEdits[index] ? editor.midiEdits[index]->edit : nullptr;
    };
    switch (field) {
    case SetField::Channel:
        return edit(at.channel);
    case SetField::Number:
        return edit(at.number);
    case SetField::Min:
        return edit(at.min);
    case SetField::Max:
        return edit(at.max);
    case SetField::Invert:
        return editor.invertButtons[s];
    case SetField::Mode:
        return editor.modeButtons[s];
    case SetField::Realtime:
        return editor.realtimeSwitches[s];
    }
    return nullptr;
}

// The user makes the change on the window.
template <class Driver> void makeChange(Driver& user, int set, const SetChange& change)
{
    const CControl* control = setControl(user.editor(), set, change.field);
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->isVisible()) << "not shown";
    switch (change.field) {
    case SetField::Channel:
    case SetField::Number:
    case SetField::Min:
    case SetField::Max:
        user.click(typingSpot(*static_cast<const KMTextEdit*>(control)), true);
        user.settle();
        user.type(std::string(change.entry) + "\r");
        break;
    case SetField::Mode: {
        user.click(middleOf(*control), false);
        user.settle();
        const Editor& editor = user.editor();
        const KMAnimatedView* menu = set == 0   ? editor.modeMenu1
                                     : set == 1 ? editor.modeMenu2
                                                : editor.modeMenu3;
        ASSERT_NE(menu, nullptr);
        const int mode = std::stoi(change.entry);
        for (const KMAnimatedView::Tile& tile : menu->getTiles()) {
            if (tile.value != mode)
                continue;
            CPoint where = tile.rect.getCenter();
            menu->getParentView()->localToFrame(where);
            user.click(where, false);
            break;
        }
        // The menu fades out over the set's controls before they take clicks again.
        for (int pass = 0; pass < 10 && menu->isVisible(); ++pass)
            user.settle();
        ASSERT_FALSE(menu->isVisible()) << "the mode menu stays open";
        break;
    }
    case SetField::Invert:
    case SetField::Realtime:
        user.click(middleOf(*control), false);
        break;
    }
    user.settle();
}

// Each change of the row's set on the first input: the page shows it at once, the other sets stay
// as they were, and once the device has told the window again (another input selected and the
// first) the page shows all of it as it did. `afterEach` runs after each change is read back.
template <class Driver, class AfterEach>
void changeEachField(Driver& user, const MessageSetRow& row, const AfterEach& afterEach)
{
    const std::string own = std::string(set_fields::letter(row.set)) + " ";
    for (const SetChange& change : row.changes) {
        SCOPED_TRACE(testing::Message()
                     << own << nameOf(change.field) << " changed to \"" << change.entry << "\"");
        const auto before = setsShown(user.editor(), row.kind);
        makeChange(user, row.set, change);
        if (testing::Test::HasFatalFailure())
            return;
        auto entered = setsShown(user.editor(), row.kind);
        const std::string changed = changedFields(before, entered);
        EXPECT_NE(changed, "") << "the page shows no change";
        for (const auto& [field, value] : before)
            if (field.rfind(own, 0) != 0) {
                EXPECT_EQ(entered.at(field), value) << field;
            }
        // The switch's choice travels as the set's channel, which the set's CHANNEL then shows.
        if (change.field == SetField::Realtime)
            entered[own + nameOf(SetField::Channel)] = std::to_string(
                user.editor().realtimeSwitches[static_cast<std::size_t>(row.set)]->selected + 1);
        selectTheFirstInputAgain(user);
        EXPECT_EQ(changedFields(entered, setsShown(user.editor(), row.kind)), "")
            << "read back from the device after " << changed;
        afterEach();
    }
}

}  // namespace qxtest
