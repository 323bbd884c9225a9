// The control-tag dispatcher against a virtual device: what each tag sends and changes.

#include "device/model/SharedState.h"
#include "device/protocol/DeviceCommands.h"
#include "device/virtual/QX_VirtualDevice.h"
#include "editor/KMAnimatedView.h"
#include "editor/mytimer.h"
#include "kit/ControlTag.h"
#include "panels/snapshots/ConfirmName.h"
#include "panels/snapshots/KMConfirmation.h"
#include "platform/os/KMOS.h"
#include "platform/os/ProcessSpawner.h"
#include "tests/editor/EditorFixture.h"
#include "tests/support/RecordingSpawner.h"
#include "views/Ped.h"
#include "widgets/KMTextButton.h"
#include "widgets/KMTextEdit.h"
#include "widgets/svg/KMOpenTileSelector.h"

#include <functional>
#include <vector>

namespace qxtest {
namespace {

class ControlDispatch : public EditorFixture
{
protected:
    // The devices are plugged in before the rescan so the platform lists all three, and the editor
    // opens only after that. Device 0 and jack 1 are made current after opening, so every test
    // starts from those values.
    ControlDispatch()
    {
        for (int i = 0; i < 3; ++i) {
            // These are three devices of the same type, 1, with colours 0, 1 and 2.
            devices.push_back(QX_VirtualDevice::create(1, i));
            platform.backend->plug(devices.back());
        }
        platform.rescan();
        openEditor();
        qxuf.curDevice = 0;
        qxuf.curJack = 1;
        // This discards everything sent while connecting and opening, so each test's commandsOf
        // checks see only what the test itself caused.
        drain();
    }
    void drain()
    {
        // The returned reports are thrown away. The call exists to empty each device's queue of
        // outgoing reports.
        for (auto& d : devices)
            d->takeOutputReports();
    }
    // The tag and value are wrapped in a Probe control and passed to valueChanged, as if the user
    // had moved that control. Values are fractions scaled by 127 into the command byte: 3/127.f is
    // sent as 3, and 1 is sent as 127. forget releases the probe once dispatch is done.
    void press(int32 tag, float v)
    {
        Probe* probe = new Probe(tag, v);
        editor->valueChanged(probe);
        probe->forget();
    }

    std::vector<std::shared_ptr<VirtualHidDevice>> devices;
};

// These are indexes into curDeviceStatus, where the mode of each set is read and stored. Set a is
// at 30, set b at 31 and set c at 45.
constexpr int kSetA = 28 + 2;  // input 1
constexpr int kSetB = 29 + 2;
constexpr int kSetC = 44 + 1;

// Each case starts from a freshly opened editor with the shared state reset. It runs its before
// step, presses one tag, then compares device 0's commands in order and runs its after check.
TEST_F(ControlDispatch, TagTable)
{
    struct Case
    {
        const char* name;
        int32 tag;
        float value;
        std::function<void(Editor&)> before;
        // This lists the expected commands in the order they are sent. An empty list means nothing
        // at all may reach device 0.
        std::vector<Sent> sent;  // to the current device
        std::function<bool(Editor&)> after;
    };
    // These are the defaults for cases with no setup or no extra check beyond the commands sent.
    const auto none = [](Editor&) {};
    const auto same = [](Editor&) { return true; };
    const Case cases[] = {
        {"channel of set a", makeTag("chan"), 3 / 127.f, none, {{QX_CmdChannel, 1, 3}}, same},
        {"channel of set c takes sub 2", makeTag("chn3"), 3 / 127.f, none, {{QX_CmdChannel, 1, 3}}, same},
        {"minimum of set b ends its range",
         makeTag("min2"),
         5 / 127.f,
         none,
         {{QX_CmdMinSet2, 1, 5}, {QX_CmdSet2RangeEnd, 1, 0}},
         same},
        {"maximum of set b ends its range",
         makeTag("max2"),
         1,
         none,
         {{QX_CmdMaxSet2, 1, 127}, {QX_CmdSet2RangeEnd, 1, 127}},
         same},
        {"invert of set b", makeTag("inv2"), 1, none, {{QX_CmdInvertSet2, 1, 127}}, same},
        {"only 127 of set a", makeTag("NO01"), 1, none, {{QX_CmdOnly127, 1, 127}}, same},
        {"switch type of set b", makeTag("mom2"), 1, none, {{QX_CmdMomentarySet2, 1, 127}}, same},
        {"toggle of set b", makeTag("tgl2"), 1, none, {{QX_CmdToggleSet2, 1, 127}}, same},
        {"mode picked for set b",
         makeTag("mod2"),
         0,
         [](Editor& e) { e.modeMenu2->selection = 12; },
         {{QX_CmdModeSet2, 1, 12}},
         [](Editor& e) { return curDeviceStatus[kSetB] == 12 && !e.modeMenu2->open; }},
        {"mode picked for set c",
         makeTag("mod3"),
         0,
         [](Editor& e) { e.modeMenu3->selection = 4; },
         {{QX_CmdMode, 1, 4}},
         [](Editor&) { return curDeviceStatus[kSetC] == 4; }},
        {"+ on from mode 1",
         makeTag("uid"),
         1,
         [](Editor& e) {
             // With set a stored as mode 1 and its menu on 1, turning "uid" on sends and stores 7.
             // That is six above the menu's basic mode, the same offset as the sustain case below.
             curDeviceStatus[kSetA] = 1;
             e.modeMenu1->selection = 1;
         },
         {{QX_CmdMode, 1, 7}},
         [](Editor&) { return curDeviceStatus[kSetA] == 7; }},
        {"+ off from mode 12",
         makeTag("uid"),
         0,
         [](Editor& e) {
             // Turning off goes back to the menu's selection, not to the stored value. Stored 12
             // with menu 1 therefore sends 1.
             curDeviceStatus[kSetA] = 12;
             e.modeMenu1->selection = 1;  // the menu shows a linked mode as its basic one
         },
         {{QX_CmdMode, 1, 1}},
         [](Editor&) { return curDeviceStatus[kSetA] == 1; }},
        {"+ on leaves mode 52",
         makeTag("uie"),
         1,
         [](Editor& e) { e.modeMenu2->selection = 52; },
         {{QX_CmdModeSet2, 1, 52}},
         same},
        {"+ of set b on a sustain pedal acts on set a",
         makeTag("uie"),
         1,
         [](Editor& e) {
             // On a sustain pedal the set b tag acts on set a, so menu 1's selection 2 goes out as
             // QX_CmdMode 8 rather than as a QX_CmdModeSet2 command.
             e.pedalPicture->pedalType = QX_SustainPedal;
             e.modeMenu1->selection = 2;
         },
         {{QX_CmdMode, 1, 8}},
         [](Editor&) { return curDeviceStatus[kSetA] == 8; }},
        {"MODE button opens its menu only",
         makeTag("xyz2"),
         1,
         [](Editor& e) { e.modeMenu1->open = true; },
         {},
         [](Editor& e) { return e.modeMenu2->open && !e.modeMenu1->open; }},
        {"calibrate", 5, 1, none, {{QX_CmdCalibrate, 1, 127}}, same},
        {"sense", makeTag("auto"), 0, none, {{QX_CmdSense, 1, 0}}, same},
        {"smoothing", makeTag("smth"), 40 / 127.f, none, {{QX_CmdSmooth, 1, 40}}, same},
        {"weight slider", makeTag("TRIP"), 1, none, {{QX_CmdHiHatHigh, 1, 127}}, same},
        {"hi-hat minimum", makeTag("HHT"), 0, none, {{QX_CmdHiHatLow, 1, 0}}, same},
        {"pedal kind", makeTag("sel"), 3 / 127.f, none, {{QX_CmdPedalType, 1, 3}}, same},
        {"jack view 2",
         makeTag("j2"),
         1,
         none,
         {{QX_CmdSelectJack, 2, 2}, {QX_CmdJackChanged, 2, 0}},
         [](Editor&) { return qxuf.removeViewsRequest == 3 && qxuf.curJack == 2; }},
        {"device picture has no jack 127",
         106,
         1,
         none,
         {},
         [](Editor&) { return qxuf.removeViewsRequest == 3; }},
        {"input editor page", makeTag("edtr"), 1, none, {}, [](Editor&) { return qxuf.pageRequest == 0; }},
        {"snapshot page", makeTag("vprs"), 1, none, {}, [](Editor&) { return qxuf.pageRequest == 3; }},
        {"page button released keeps the request",
         makeTag("trns"),
         0,
         none,
         {},
         [](Editor&) { return qxuf.pageRequest == QX_NoRequest; }},
        {"activity strip opens routing",
         makeTag("devs"),
         1,
         none,
         {},
         [](Editor&) { return qxuf.pageRequest == 1; }},
        {"monitor closed", makeTag("mm"), 0, none, {}, [](Editor&) { return qxuf.pageRequest == 0; }},
        {"automatic selection off", makeTag("aSel"), 0, none, {}, [](Editor&) { return !qxuf.follow; }},
        {"link on from 25",
         makeTag("lfs"),
         1,
         [](Editor&) { curDeviceStatus[kSetA] = 25; },
         {{QX_CmdMode, 1, 28}},
         [](Editor&) { return curDeviceStatus[kSetA] == 28 && qxuf.redrawCountdown == 1; }},
        {"link off from 53",
         makeTag("lfs"),
         0,
         [](Editor&) { curDeviceStatus[kSetA] = 53; },
         {{QX_CmdMode, 1, 51}},
         same},
        {"link on keeps 52",
         makeTag("lfs"),
         1,
         [](Editor&) { curDeviceStatus[kSetA] = 52; },
         {{QX_CmdMode, 1, 52}},
         same},
        {"loop back", makeTag("LOOP"), 1, none, {{82, 0, 127}}, same},
        {"send to transformer row 3", makeTag("uj"), 1, none, {{83, 3, 127}}, same},
        {"unknown tag", makeTag("strv"), 1, none, {}, same},
    };
    // Every field any case reads is reset here, so the cases do not depend on their order in the
    // table.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor& e = openEditor();
        qxuf.curDevice = 0;
        qxuf.curJack = 1;
        qxuf.pageRequest = QX_NoRequest;
        qxuf.removeViewsRequest = 0;
        qxuf.follow = true;
        // Zeroing the status means any mode a case checks can only come from its own before step
        // or from the press.
        std::fill(std::begin(curDeviceStatus), std::end(curDeviceStatus), uint8_t{0});
        // The drain comes after the reopen, so commands sent by opening the editor are not counted
        // against the case.
        drain();
        c.before(e);
        press(c.tag, c.value);
        // Only device 0, the current device, is checked, and the whole sequence must match in
        // order.
        EXPECT_EQ(commandsOf(*devices[0]), c.sent);
        EXPECT_TRUE(c.after(e));
    }
}

// The tag "esl" at 2/127 picks device 2. Only that device gets the connect command, the views are
// asked to be removed (request 4), and autoWait is set, which holds automatic following back.
TEST_F(ControlDispatch, SwitchingDeviceConnectsTheNewOneAndHoldsFollowingBack)
{
    press(makeTag("esl"), 2 / 127.f);
    EXPECT_EQ(qxuf.curDevice, 2);
    EXPECT_EQ(qxuf.removeViewsRequest, 4);
    EXPECT_EQ(commandsOf(*devices[2]), (std::vector<Sent>{{QX_CmdConnect, 2, 1}}));
    EXPECT_TRUE(commandsOf(*devices[0]).empty());
    EXPECT_TRUE(static_cast<bool>(autoWait));
}

// A page button released at 0 is set back to 1, and no page request is made.
TEST_F(ControlDispatch, PageButtonIsSetBackOn)
{
    Probe* probe = new Probe(makeTag("edtr"), 0);
    editor->valueChanged(probe);
    EXPECT_EQ(probe->getValue(), 1.0f);
    EXPECT_EQ(qxuf.pageRequest, QX_NoRequest);
    probe->forget();
}

// The first press opens a confirmation. Nothing is sent until the user answers OK, and then
// exactly one command goes to device 0. After that the dialog moves from confirmation to
// pendingConfirmation rather than being dropped.
TEST_F(ControlDispatch, FactoryResetWaitsForTheUsersAnswer)
{
    Probe* wipe = new Probe(makeTag("wipe"), 1);
    editor->valueChanged(wipe);
    KMConfirmation* asked = editor->confirmation;
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->getLabel(), "This will reset all the settings on your device. Continue?");
    editor->valueChanged(wipe);  // pressed again before answering: neither an answer nor a second dialog
    EXPECT_EQ(editor->confirmation, asked);
    EXPECT_TRUE(commandsOf(*devices[0]).empty());

    asked->answerWith(KMConfirmation::kOK);
    // The OK answer produces this single reset command on the current device.
    EXPECT_EQ(commandsOf(*devices[0]), (std::vector<Sent>{{80, 1, 127}}));
    EXPECT_EQ(editor->confirmation, nullptr);
    // The answered dialog is still reachable through pendingConfirmation, so the editor keeps a
    // pointer to it after answering.
    EXPECT_EQ(editor->pendingConfirmation, asked);
    wipe->forget();
}

// Picking tile tag 10 on the pedal kind selector asks for an input reset. Calling valueChanged
// twice still leaves one dialog, and cancelling it sends nothing while still handing the dialog on
// to pendingConfirmation.
TEST_F(ControlDispatch, CancelledInputResetSendsNothingAndStillHandsTheDialogOn)
{
    KMOpenTileSelector* tile = editor->pedalKindSelector;
    tile->selectedTag = 10;
    tile->picked = 1;
    editor->valueChanged(tile);
    editor->valueChanged(tile);
    KMConfirmation* asked = editor->confirmation;
    ASSERT_NE(asked, nullptr);
    asked->answerWith(KMConfirmation::kCancel);
    EXPECT_TRUE(commandsOf(*devices[0]).empty());
    EXPECT_EQ(editor->pendingConfirmation, asked);
}

// The name dialog is added to the frame and attached to the editor, then each name is tried with
// "ok". An empty name, a parent-folder path, a name with a slash and a leading-dot name all leave
// captureSettings off and send nothing. Only the "file" press with a plain name starts the save.
TEST_F(ControlDispatch, SavedSnapshotNamesStayInTheSnapshotFolder)
{
    auto* dialog = new ConfirmName(CRect(0, 0, 300, 30), 1, editor.get(), nullptr);
    editor->getFrame()->addView(dialog);
    editor->nameDialog = dialog;
    // Focus is cleared first, so an open name field afterwards can only come from a rejected name
    // taking the focus again.
    editor->getFrame()->setFocusView(nullptr);
    for (const char* name : {"", "../evil", "a/b", ".hidden"}) {
        SCOPED_TRACE(name);
        dialog->name = name;
        press(makeTag("ok"), 1);
        EXPECT_FALSE(captureSettings);
        EXPECT_TRUE(commandsOf(*devices[0]).empty());
    }
    EXPECT_TRUE(dialog->getNameField()->isFieldOpen()) << "the field takes the focus again";
    dialog->name = "Live set";
    // This is reset so the Close value checked below can only come from this press.
    qxuf.nameDialogRequest = QX_NameDialogNone;
    press(makeTag("file"), 1);
    EXPECT_TRUE(captureSettings);
    EXPECT_STREQ(presetSaveFilename, "Live set");
    EXPECT_EQ(qxuf.nameDialogRequest, QX_NameDialogClose);
    // A save asks the current device for its memory with both argument bytes 0.
    EXPECT_EQ(commandsOf(*devices[0]), (std::vector<Sent>{{QX_CmdSendMemory, 0, 0}}));
    // The editor's pointer is cleared before the view is removed, so it never refers to a dialog
    // no longer in the frame.
    editor->nameDialog = nullptr;
    editor->getFrame()->removeView(dialog);
}

// The spawner is swapped for a recording one around the press. It is restored before any ASSERT
// can leave the test early, so the local spawner is never left installed. The press must spawn
// exactly one process: the desktop opener with the manual's path as a single argument.
TEST_F(ControlDispatch, ManualOpensThroughTheDesktopOpenerAsOneArgument)
{
    RecordingSpawner spawner;
    KMOS::setSpawner(&spawner);
    press(makeTag("man"), 1);
    KMOS::setSpawner(nullptr);
    ASSERT_EQ(spawner.calls.size(), 1u);
    ASSERT_EQ(spawner.calls[0].size(), 2u);
    EXPECT_EQ(spawner.calls[0][0], "xdg-open");
    EXPECT_TRUE(spawner.calls[0][1].ends_with("/QuexoManual.pdf"));
}

}  // namespace
}  // namespace qxtest
