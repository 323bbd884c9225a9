#pragma once
// Every number field a user types into, each on a device, controller and page where it shows, and
// the user's typing into it in two halves around a rebuild of the window: the table that the
// standalone window's tests and the plug-in's song test share.
//
// The first half opens the page, double-clicks the field, types "5" and moves the caret before it;
// the second types "1" (so "15", inside every field's range, shows only where the caret was kept)
// and Return. What the device
// then holds is read back by leaving the input or page and coming back. A driver gives the
// window's editor, the user's clicks, keys and settling, and what the device is to keep before
// (a command it acts on as another program had sent it; in the plug-in, a command the song
// records too):
//   Editor& editor(); void keep(int command, int index, float value);
//   void clickTag(const char* tag); void pageOpened(); void click(CPoint where, bool twice);
//   void type(const std::string& keys); void press(uint8 virtualKey); void settle();

#include "device/protocol/DeviceCommands.h"
#include "device/protocol/DeviceRecords.h"
#include "editor/Editor.h"
#include "editor/InputPageSlots.h"
#include "kit/CFrame.h"
#include "kit/VstKeyCode.h"
#include "panels/routing/QXC_Routing.h"
#include "panels/transformer/QXC_Transformer.h"
#include "views/ExpressionDevice.h"
#include "views/ExpressionJack.h"
#include "widgets/KMCombinationTextEdit.h"
#include "widgets/KMNumericTextEdit.h"
#include "widgets/KMStackedNumericTextEditNoArrows.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <ostream>
#include <string>

namespace qxtest {

struct TypedNumberField
{
    const char* name;
    // The device as QX_VIRTUAL_DEVICES names its model, its type, and the controller in its first
    // input.
    const char* model;
    int type;
    QX_PedalType controller;
    // The page-bar button that opens the field's page; null for the input page.
    const char* page;
    // A control clicked first while the field is disabled, null for none: the routing page's
    // "Only Process One Channel" enables its Input Channel.
    const char* enabler;
    KMTextEdit* (*edit)(const Editor&);
    // The mode the device keeps for message set a of the first input, 0 for its own; and whether
    // it has the device setting that offers Sensitivity.
    int modeA = 0;
    bool deviceSetting = false;
};

inline void PrintTo(const TypedNumberField& field, std::ostream* out)
{
    *out << field.name;
}

// A row's name as a test's name takes it.
inline std::string testNameOf(const char* rowName)
{
    std::string name = rowName;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

inline std::string testNameOf(const TypedNumberField& field)
{
    return testNameOf(field.name);
}

namespace typed_fields {

template <std::size_t I> KMTextEdit* midi(const Editor& e)
{
    return e.midiEdits[I] ? e.midiEdits[I]->edit : nullptr;
}
template <std::size_t I> KMTextEdit* input(const Editor& e)
{
    return e.inputEdits[I] ? e.inputEdits[I]->edit : nullptr;
}
template <auto Field> KMTextEdit* transformer(const Editor& e)
{
    const KMCombinationTextEdit* field = e.transformerPage ? (e.transformerPage->*Field)() : nullptr;
    return field ? field->edit : nullptr;
}
template <auto Field> KMTextEdit* routing(const Editor& e)
{
    return e.routingPage ? (e.routingPage->*Field)() : nullptr;
}

constexpr int kQX = 0;
constexpr int kQXIO = 2;
// Set a's modes that show Dead Size on an expression pedal, and the hi-hat's fields.
constexpr int kDeadZoneMode = 4;
constexpr int kHiHatMode = 10;

}  // namespace typed_fields

// The message-set fields (in midiEdits: set a 0-3, set b 6, 7, 4, 5, set c 8-11) and the input
// fields (in inputEdits) of the input page, the transformer page's five, and the routing page's
// three of a device with the older global fields.
inline const TypedNumberField kTypedNumberFields[] = {
    {"set a CHANNEL of an encoder", "QXIO", typed_fields::kQXIO, QX_RotaryEncoder, nullptr, nullptr,
     typed_fields::midi<0>},
    {"set a CC of an encoder", "QXIO", typed_fields::kQXIO, QX_RotaryEncoder, nullptr, nullptr,
     typed_fields::midi<1>},
    {"set a VALUE 1 of an encoder", "QXIO", typed_fields::kQXIO, QX_RotaryEncoder, nullptr, nullptr,
     typed_fields::midi<2>},
    {"set a VALUE 2 of an encoder", "QXIO", typed_fields::kQXIO, QX_RotaryEncoder, nullptr, nullptr,
     typed_fields::midi<3>},
    {"set b CHANNEL of an encoder", "QXIO", typed_fields::kQXIO, QX_RotaryEncoder, nullptr, nullptr,
     typed_fields::midi<6>},
    {"set b CC of an encoder", "QXIO", typed_fields::kQXIO, QX_RotaryEncoder, nullptr, nullptr,
     typed_fields::midi<7>},
    {"set b VALUE 1 of an encoder", "QXIO", typed_fields::kQXIO, QX_RotaryEncoder, nullptr, nullptr,
     typed_fields::midi<4>},
    {"set b VALUE 2 of an encoder", "QXIO", typed_fields::kQXIO, QX_RotaryEncoder, nullptr, nullptr,
     typed_fields::midi<5>},
    {"set c CHANNEL of a triple footswitch", "QXIO", typed_fields::kQXIO, QX_TripleFootswitch, nullptr,
     nullptr, typed_fields::midi<8>},
    {"set c CC of a triple footswitch", "QXIO", typed_fields::kQXIO, QX_TripleFootswitch, nullptr, nullptr,
     typed_fields::midi<9>},
    {"set c VALUE 1 of a triple footswitch", "QXIO", typed_fields::kQXIO, QX_TripleFootswitch, nullptr,
     nullptr, typed_fields::midi<10>},
    {"set c VALUE 2 of a triple footswitch", "QXIO", typed_fields::kQXIO, QX_TripleFootswitch, nullptr,
     nullptr, typed_fields::midi<11>},
    {"set a CC of an expression pedal", "QXIO", typed_fields::kQXIO, QX_ExpressionPedal, nullptr, nullptr,
     typed_fields::midi<1>},
    {"SMOOTH of an expression pedal", "QXIO", typed_fields::kQXIO, QX_ExpressionPedal, nullptr, nullptr,
     typed_fields::input<input_page::kSmooth>},
    {"RATE of an expression pedal", "QXIO", typed_fields::kQXIO, QX_ExpressionPedal, nullptr, nullptr,
     typed_fields::input<input_page::kRate>},
    {"Dead Size of an expression pedal", "QXIO", typed_fields::kQXIO, QX_ExpressionPedal, nullptr, nullptr,
     typed_fields::input<input_page::kDead>, typed_fields::kDeadZoneMode},
    {"Sensitivity of an expression pedal", "QXIO", typed_fields::kQXIO, QX_ExpressionPedal, nullptr, nullptr,
     typed_fields::input<input_page::kSensitivity>, 0, true},
    {"TIME of a hi-hat", "QXIO", typed_fields::kQXIO, QX_HiHatPedal, nullptr, nullptr,
     typed_fields::input<input_page::kTime>, typed_fields::kHiHatMode},
    {"WEIGHT of a hi-hat", "QXIO", typed_fields::kQXIO, QX_HiHatPedal, nullptr, nullptr,
     typed_fields::input<input_page::kWeight>, typed_fields::kHiHatMode},
    {"MIN of a hi-hat", "QXIO", typed_fields::kQXIO, QX_HiHatPedal, nullptr, nullptr,
     typed_fields::input<input_page::kHiHatMin>, typed_fields::kHiHatMode},
    {"transformer input Channel", "QXIO", typed_fields::kQXIO, QX_ExpressionPedal, "trns", nullptr,
     typed_fields::transformer<&QXC_Transformer::inputChannelEdit>},
    {"transformer input Note / CC", "QXIO", typed_fields::kQXIO, QX_ExpressionPedal, "trns", nullptr,
     typed_fields::transformer<&QXC_Transformer::inputNumberEdit>},
    {"transformer output Channel", "QXIO", typed_fields::kQXIO, QX_ExpressionPedal, "trns", nullptr,
     typed_fields::transformer<&QXC_Transformer::outputChannelEdit>},
    {"transformer Value 1", "QXIO", typed_fields::kQXIO, QX_ExpressionPedal, "trns", nullptr,
     typed_fields::transformer<&QXC_Transformer::value1Edit>},
    {"transformer Value 2", "QXIO", typed_fields::kQXIO, QX_ExpressionPedal, "trns", nullptr,
     typed_fields::transformer<&QXC_Transformer::value2Edit>},
    {"routing Output Channel", "QX", typed_fields::kQX, QX_ExpressionPedal, "adv", nullptr,
     typed_fields::routing<&QXC_Routing::outputChannelEdit>},
    {"routing Input Channel", "QX", typed_fields::kQX, QX_ExpressionPedal, "adv", "UGIC",
     typed_fields::routing<&QXC_Routing::inputChannelEdit>},
    {"routing Transpose", "QX", typed_fields::kQX, QX_ExpressionPedal, "adv", nullptr,
     typed_fields::routing<&QXC_Routing::transposeEdit>},
};

// What the window shows of the field: open with its text and caret, or closed.
inline std::string typingShown(const Editor& editor, const TypedNumberField& field)
{
    const KMTextEdit* edit = field.edit(editor);
    if (!edit)
        return "no field";
    if (!edit->isFieldOpen())
        return "closed, showing \"" + std::string(edit->getText()) + "\"";
    const bool keys = editor.getFrame() && editor.getFrame()->getFocusView() == edit;
    return std::string(keys ? "open" : "open without the keyboard") + " \"" + edit->getFieldText() +
           "\", caret at " + std::to_string(edit->getFieldCursor());
}

// The middle of `view`, in the window's points.
inline CPoint middleOf(const CView& view)
{
    CPoint where = view.getViewSize().getCenter();
    if (const CView* parent = view.getParentView())
        parent->localToFrame(where);
    return where;
}

// Where a user double-clicks to type: on the number, which the routing page's fields show on a
// panel beside their caption; in the window's points.
inline CPoint typingSpot(const KMTextEdit& edit)
{
    const auto* routing = dynamic_cast<const KMNumericTextEdit*>(&edit);
    if (!routing)
        return middleOf(edit);
    CPoint where = routing->getPanelRect().getCenter();
    routing->getParentView()->localToFrame(where);
    return where;
}

// The device keeps what the field's row needs, and the first input is selected so the window
// shows it; then the page opens with the field enabled.
template <class Driver> void openFieldsPage(Driver& user, const TypedNumberField& field)
{
    if (field.deviceSetting) {
        user.keep(QX_CmdDeviceSettings, 0, 1.0f);
        user.keep(QX_CmdSynchronise, 0, 0.0f);
    }
    if (field.modeA)
        user.keep(QX_CmdMode, 0, static_cast<float>(field.modeA) / 127);
    if (field.deviceSetting || field.modeA)
        user.keep(QX_CmdSelectJack, 0, 0.0f);
    user.settle();
    if (field.page)
        user.clickTag(field.page);
    user.pageOpened();
    const KMTextEdit* edit = field.edit(user.editor());
    ASSERT_NE(edit, nullptr);
    if (field.enabler && !edit->isEnabled()) {
        user.clickTag(field.enabler);
        edit = field.edit(user.editor());
    }
    // A transformer field's number hides behind "Any" until it is edited.
    ASSERT_TRUE(edit->getParentView()->isVisible()) << "not shown";
}

// The field's page open, the field is double-clicked, "5" typed and the caret moved before it.
template <class Driver> void startTyping(Driver& user, const TypedNumberField& field)
{
    ASSERT_NO_FATAL_FAILURE(openFieldsPage(user, field));
    user.click(typingSpot(*field.edit(user.editor())), true);
    user.settle();
    ASSERT_TRUE(field.edit(user.editor())->isFieldOpen());
    user.type("5");
    user.press(VKEY_LEFT);
    ASSERT_EQ(typingShown(user.editor(), field), "open \"5\", caret at 0");
}

// "1" typed where the caret is, then Return.
template <class Driver> void finishTyping(Driver& user, const TypedNumberField& field)
{
    user.type("1");
    EXPECT_EQ(typingShown(user.editor(), field), "open \"15\", caret at 1");
    user.type("\r");
    user.settle();
}

// The device tells the window the first input again: another input selected, then the first.
template <class Driver> void selectTheFirstInputAgain(Driver& user)
{
    for (const int input : {1, 0}) {
        user.click(middleOf(*user.editor().devicePicture->getJack(input)), false);
        user.settle();
    }
}

// What the field shows once the device told the window again: the page left for the input page
// and opened again, or on the input page another input selected and then the first.
template <class Driver> std::string readBack(Driver& user, const TypedNumberField& field)
{
    if (field.page) {
        user.clickTag("edtr");
        user.clickTag(field.page);
    } else {
        selectTheFirstInputAgain(user);
    }
    user.settle();
    return typingShown(user.editor(), field);
}

}  // namespace qxtest
