// The idle pass as a mailbox: each request parked before a pass, what the pass calls, and what
// the request reads afterwards. Also the restore button against the MIDI ports, the firmware
// progress forwarding, and the one-shot wait on the manual clock.

#include "device/connection/SysExRestore.h"
#include "device/model/SharedState.h"
#include "editor/KMAnimatedView.h"
#include "editor/PageBar.h"
#include "editor/QXCLayout.h"
#include "editor/mytimer.h"
#include "panels/firmware/FirmwareUpdater.h"
#include "panels/monitor/MIDIActivity.h"
#include "panels/snapshots/ConfirmName.h"
#include "panels/snapshots/KMConfirmation.h"
#include "tests/editor/EditorFixture.h"
#include "tests/support/midi/FakeMidiBackend.h"
#include "views/CubicCurveWithWaveform.h"
#include "views/ExpSelector.h"
#include "views/ExpressionDevice.h"
#include "views/ExpressionJack.h"
#include "widgets/KMTextButton.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace qxtest {
namespace {

// An editor that logs the operations of later stages that the idle pass calls.
class RecordingEditor : public Editor
{
public:
    // Passes nullptr to the Editor constructor; openRecording supplies the size and the platform
    // afterwards.
    RecordingEditor() : Editor(nullptr) {}

    // Each call is recorded as its name followed by its integer arguments in decimal, for example
    // "showFirmwareUpdate 1 -1".
    std::vector<std::string> calls;

    void showPage(QX_Pages page, int) override { log("showPage", page); }
    void showFirmwareUpdate(bool show, int issue) override { log("showFirmwareUpdate", show, issue); }
    void showTestResultView(bool show) override { log("showTestResultView", show); }
    void showTranspose(bool show) override { log("showTranspose", show); }
    // These overrides, unlike the ones above, clear their own request field themselves. That is
    // why the following pass finds nothing parked, and the cases expect an empty nextPass.
    void removeViews(int which) override
    {
        log("removeViews", which);
        qxuf.removeViewsRequest = 0;
    }
    void setConnected(int count) override
    {
        log("setConnected", count);
        qxuf.connectedRequest = QX_NoRequest;
    }
    void setPluginMode(bool on) override
    {
        log("setPluginMode", on);
        pluginModeRequest = QX_NoRequest;
    }
    void setMode1(QX_PedalMode mode) override { log("setMode1", mode); }
    void setMode2(QX_PedalMode mode) override { log("setMode2", mode); }
    void setMode3(QX_PedalMode mode) override { log("setMode3", mode); }
    void setCal(bool show) override
    {
        log("setCal", show);
        calibrationRequest = QX_NoRequest;
    }

private:
    // Bool and enum arguments convert to int here, so "true" is logged as 1 and a mode by its
    // number.
    void log(const char* name, int a) { calls.push_back(std::string(name) + " " + std::to_string(a)); }
    void log(const char* name, int a, int b)
    {
        calls.push_back(std::string(name) + " " + std::to_string(a) + " " + std::to_string(b));
    }
};

class IdleTest : public EditorFixture
{
protected:
    // The fake MIDI backend is installed for the whole test, because the restore button reads its
    // destinations.
    IdleTest() { setMidiBackend(&midi); }
    ~IdleTest() override
    {
        // The recording editor is destroyed first, while the fake backend is still installed, and
        // only then is the backend removed.
        recording.reset();
        setMidiBackend(nullptr);
    }

    RecordingEditor& openRecording()
    {
        // Each call builds a fresh editor, so no earlier test's views or requests carry over.
        recording = std::make_unique<RecordingEditor>();
        // The 500 × 300 size is set before open, and the offscreen platform frame is used in place
        // of a real window.
        recording->rect.right = 500;
        recording->rect.bottom = 300;
        recording->setPlatformFactory([] { return std::make_unique<OffscreenPlatformFrame>(); });
        recording->open(nullptr);
        // The calls made during open are dropped, so only those of the idle pass under test are
        // compared.
        recording->calls.clear();
        return *recording;
    }

    FakeMidiBackend midi;
    std::unique_ptr<RecordingEditor> recording;
};

struct MailboxCase
{
    const char* name;
    // Parks the request or requests on the editor or on the shared state before the pass.
    std::function<void(Editor&)> park;
    // The exact calls, in order, that the first pass must make.
    std::vector<std::string> calls;
    // Checks the state after the first pass; it is null where only the calls matter.
    std::function<bool(Editor&)> after;
    // What the following pass calls: nothing, unless the request leads to another.
    std::vector<std::string> nextPass = {};
};

const std::vector<MailboxCase>& mailboxCases()
{
    // Firmware issue 3 opens the page with issue 1, issue 1 opens it with -1, and issue -1 closes
    // it. Every case resets the issue to 0. The recovery and update-wanted cases make no call on
    // the first pass; they park issue 1, which the second pass turns into opening the page.
    static const std::vector<MailboxCase> cases = {
        {"hiding absent test results only resets",
         [](Editor&) { qxuf.testResultRequest = -1; },
         {"showTestResultView 0"},
         [](Editor&) { return qxuf.testResultRequest == 0; }},
        {"firmware issue 3 opens with issue 1",
         [](Editor&) { qxuf.firmwareIssue = 3; },
         {"showFirmwareUpdate 1 1"},
         [](Editor&) { return qxuf.firmwareIssue == 0; }},
        {"firmware issue 1 opens with none",
         [](Editor&) { qxuf.firmwareIssue = 1; },
         {"showFirmwareUpdate 1 -1"},
         [](Editor&) { return qxuf.firmwareIssue == 0; }},
        {"firmware issue -1 closes",
         [](Editor&) { qxuf.firmwareIssue = -1; },
         {"showFirmwareUpdate 0 -1"},
         [](Editor&) { return qxuf.firmwareIssue == 0; }},
        {"firmware issue 0 does nothing",
         [](Editor&) {},
         {},
         [](Editor&) { return qxuf.firmwareIssue == 0; }},
        {"recovery asks for the page on the next pass",
         [](Editor&) { fwf.recoveryMode = QX_RecoveryAsked; },
         {},
         [](Editor&) { return qxuf.firmwareIssue == 1 && fwf.recoveryMode == QX_RecoveryRunning; },
         {"showFirmwareUpdate 1 -1"}},
        {"update wanted asks for the page",
         [](Editor&) { fwf.updateWanted = QX_UpdateForUnprogrammed; },
         {},
         [](Editor&) { return qxuf.firmwareIssue == 1 && fwf.updateWanted == QX_UpdateNone; },
         {"showFirmwareUpdate 1 -1"}},
        {"page request", [](Editor&) { qxuf.pageRequest = QX_PageRouting; }, {"showPage 1"}, nullptr},
        {"calibration, plug-in mode and connection in order",
         [](Editor& e) {
             // Calibration, plug-in mode and connection are parked together, so the expected call
             // list also fixes the order the pass applies them in.
             e.calibrationRequest = 1;
             e.pluginModeRequest = 0;
             qxuf.connectedRequest = 2;
         },
         {"setCal 1", "setPluginMode 0", "setConnected 2"},
         nullptr},
        {"pending modes apply in set order and reset",
         [](Editor& e) {
             // A zero entry means nothing is pending for that set, so set 2 gets no call while
             // sets 1 and 3 do.
             e.pendingMode = {4, 0, 7};
         },
         {"setMode1 4", "setMode3 7"},
         [](Editor& e) { return e.pendingMode == std::array<uint8_t, 3>{}; }},
        {"remove views",
         [](Editor&) { qxuf.removeViewsRequest = 2; },
         {"removeViews 2"},
         [](Editor&) { return qxuf.removeViewsRequest == 0; }},
        {"transpose opens",
         [](Editor& e) { e.transposeRequest = 1; },
         {"showTranspose 1"},
         [](Editor& e) { return e.transposeRequest == -1; }},
        {"routing rebuild is one-shot",
         [](Editor& e) { e.routingRebuild = 0; },
         {},
         [](Editor& e) { return e.routingRebuild == -1; }},
        {"redraw countdown steps down",
         [](Editor&) { qxuf.redrawCountdown = 2; },
         {},
         [](Editor&) { return qxuf.redrawCountdown == 1; }},
        {"redraw at zero invalidates once",
         [](Editor&) { qxuf.redrawCountdown = 0; },
         {},
         [](Editor&) { return qxuf.redrawCountdown == -1; }},
    };
    return cases;
}

bool running(mytimer& wait)
{
    // mytimer converts to true while its interval is still running.
    return static_cast<bool>(wait);
}

TEST_F(IdleTest, EachRequestIsAppliedOnceAndReset)
{
    for (const MailboxCase& row : mailboxCases()) {
        SCOPED_TRACE(row.name);
        RecordingEditor& ed = openRecording();
        row.park(ed);
        ed.idle();
        EXPECT_EQ(ed.calls, row.calls);
        if (row.after) {
            EXPECT_TRUE(row.after(ed));
        }
        // The showPage override does not clear pageRequest. Without this reset, the second pass
        // would call showPage again and break its empty expectation.
        if (qxuf.pageRequest != QX_NoRequest)
            qxuf.pageRequest = QX_NoRequest;
        ed.calls.clear();
        ed.idle();
        EXPECT_EQ(ed.calls, row.nextPass) << "the next pass";
        // The editor and the shared state are reset at the end of each row, so one case's
        // leftovers never reach the next.
        recording.reset();
        resetSharedState();
    }
}

TEST_F(IdleTest, RecoveryOpensThePageOnePassLater)
{
    RecordingEditor& ed = openRecording();
    fwf.recoveryMode = QX_RecoveryAsked;
    ed.idle();
    // The first pass only turns the asked recovery into a firmware request; nothing is shown yet.
    EXPECT_TRUE(ed.calls.empty());
    ed.idle();
    EXPECT_EQ(ed.calls, std::vector<std::string>{"showFirmwareUpdate 1 -1"});
}

TEST_F(IdleTest, UpdatingFromDeviceSkipsTheRequestBlockButNotTheStartupCountdown)
{
    RecordingEditor& ed = openRecording();
    ed.updatingFromDevice = 1;
    qxuf.firmwareIssue = 3;
    fwf.recoveryMode = QX_RecoveryAsked;
    fwf.updateWanted = QX_UpdateForUnprogrammed;
    ed.calibrationRequest = 1;
    ed.pluginModeRequest = 1;
    qxuf.connectedRequest = 1;
    qxuf.removeViewsRequest = 1;
    ed.pendingMode = {1, 2, 3};
    ed.transposeRequest = 1;
    ed.routingRebuild = 0;
    ed.deviceCountRequest = 2;
    qxuf.redrawCountdown = 0;
    qxuf.nameDialogRequest = QX_NameDialogSave;
    qxuf.startupCountdown = 0;
    // Live resize is switched on here so its clearing can show that the start-up countdown still
    // ran.
    ed.getFrame()->setInLiveResize(true);

    ed.idle();

    // While updatingFromDevice is set, no parked request is applied or reset. Every value keeps
    // what was parked above.
    EXPECT_TRUE(ed.calls.empty());
    EXPECT_EQ(qxuf.firmwareIssue, 3);
    EXPECT_EQ(fwf.recoveryMode, QX_RecoveryAsked);
    EXPECT_EQ(fwf.updateWanted, QX_UpdateForUnprogrammed);
    EXPECT_EQ(ed.pendingMode, (std::array<uint8_t, 3>{1, 2, 3}));
    EXPECT_EQ(ed.routingRebuild, 0);
    EXPECT_EQ(ed.deviceCountRequest, 2);
    EXPECT_EQ(qxuf.nameDialogRequest, QX_NameDialogSave);
    EXPECT_EQ(ed.nameDialog, nullptr);
    // The start-up countdown still ran and asked for a full redraw.
    EXPECT_FALSE(ed.getFrame()->isInLiveResize());
    EXPECT_EQ(qxuf.startupCountdown, QX_NoRequest);
    EXPECT_EQ(qxuf.redrawCountdown, 0);

    ed.updatingFromDevice = 0;
    // Once the flag is cleared, the parked requests go through on the next pass.
    ed.idle();
    EXPECT_FALSE(ed.calls.empty());
    EXPECT_EQ(qxuf.firmwareIssue, 1);  // the recovery's request, for the next pass
}

TEST_F(IdleTest, NameDialogOpensOnceAndASecondRequestWaitsForTheClose)
{
    RecordingEditor& ed = openRecording();
    qxuf.nameDialogRequest = QX_NameDialogRename;
    ed.idle();
    ASSERT_NE(ed.nameDialog, nullptr);
    EXPECT_EQ(ed.nameDialog->mode, ConfirmName::Rename);
    EXPECT_EQ(qxuf.nameDialogRequest, QX_NameDialogNone);

    // While a dialog is open, a second request is neither applied nor dropped; it stays parked in
    // nameDialogRequest.
    ConfirmName* first = ed.nameDialog;
    qxuf.nameDialogRequest = QX_NameDialogSave;
    ed.idle();
    EXPECT_EQ(ed.nameDialog, first);
    EXPECT_EQ(qxuf.nameDialogRequest, QX_NameDialogSave);

    qxuf.nameDialogRequest = QX_NameDialogClose;
    ed.idle();
    // The close request waits while the name field still holds the focus.
    EXPECT_EQ(ed.nameDialog, first) << "closed before it was ready";
    ed.getFrame()->setFocusView(nullptr);  // the name field loses the focus
    ed.idle();
    // With the focus gone, the next pass removes the dialog and clears the request.
    EXPECT_EQ(ed.nameDialog, nullptr);
    EXPECT_EQ(qxuf.nameDialogRequest, QX_NameDialogNone);
}

TEST_F(IdleTest, ViewToRemoveAndConfirmationLeaveTheFrameOnce)
{
    RecordingEditor& ed = openRecording();
    CFrame* frame = ed.getFrame();
    auto* doomed = new KMConfirmation(CRect(0, 0, 10, 10), &ed, 0, 1);
    auto* confirmation = new KMConfirmation(CRect(0, 0, 10, 10), &ed, 0, 1);
    frame->addView(doomed);
    frame->addView(confirmation);
    confirmation->getOKButton()->pressLevel = 1;  // its press still flashes
    const auto before = frame->getNbViews();

    qxuf.viewToRemove = doomed;
    ed.pendingConfirmation = confirmation;
    ed.idle();
    // viewToRemove leaves the frame on the first pass and is cleared. The confirmation stays while
    // its OK press is still flashing.
    EXPECT_EQ(frame->getNbViews(), before - 1);
    EXPECT_EQ(qxuf.viewToRemove, nullptr);
    EXPECT_EQ(ed.pendingConfirmation, confirmation) << "not ready to close yet";

    confirmation->getOKButton()->pressLevel = 0;
    ed.idle();
    // With the press finished, the confirmation leaves on this pass. The third pass below shows
    // nothing further is removed.
    EXPECT_EQ(frame->getNbViews(), before - 2);
    EXPECT_EQ(ed.pendingConfirmation, nullptr);
    ed.idle();
    EXPECT_EQ(frame->getNbViews(), before - 2);
}

TEST_F(IdleTest, FirmwareProgressReachesThePageAndNoneIsNeverAValue)
{
    RecordingEditor& ed = openRecording();
    auto* page = new FirmwareUpdater(CRect(0, 0, 10, 10), &ed, 0, 1);
    ed.getFrame()->addView(page);
    ed.firmwarePage = page;

    // The texts the page starts with are kept; a pass with no forwarded state or message must not
    // change them.
    const std::string shown = page->mainText();
    const std::string said = page->statusText();
    ed.idle();
    EXPECT_EQ(page->mainText(), shown) << "the start values are no state";
    EXPECT_EQ(page->statusText(), said) << "and no message";

    // State and message are parked on the editor and forwarded to the page on the next pass.
    ed.setFwState(QX_FwStateProgramming);
    ed.setFwMessage(QX_FwMessageBadFile);
    ed.idle();
    EXPECT_EQ(page->mainText(), "Programming...");
    EXPECT_EQ(page->statusText(), "Error reading firmware file");
    ed.setPercent(42);
    ed.idle();
    EXPECT_EQ(page->mainText(), "Programming 42%");
    // After forwarding, the shared state, message and percent are back to None, None and 0.
    EXPECT_EQ(qxuf.fwState, QX_FwStateNone);
    EXPECT_EQ(qxuf.fwMessage, QX_FwMessageNone);
    EXPECT_EQ(qxuf.fwPercent, 0);

    // Since the shared values were reset, the pass forwards nothing, and the text set directly on
    // the page stays as it is.
    page->setState(QX_FwStateProgramming);
    ed.idle();
    EXPECT_EQ(page->mainText(), "Programming...");
}

TEST_F(IdleTest, RestoreButtonFollowsTheMIDIPortsAsTheyAreNow)
{
    RecordingEditor& ed = openRecording();
    KMTextButton* button = ed.restoreButton;
    ASSERT_NE(button, nullptr);
    CFrame* frame = ed.getFrame();
    // What the user has: a button drawn and answering the mouse, or nothing at all.
    const auto offered = [&] {
        // The button counts as offered only when it is switched and marked visible, takes the
        // mouse, and is the frame's hit-test result at its centre.
        return button->getCanSee() && button->isVisible() && button->getMouseEnabled() &&
               frame->getChildAt(button->getViewSize().getCenter()) == button;
    };
    EXPECT_FALSE(offered()) << "hidden by open";

    midi.destinations = {"Quexo R Port"};
    qxuf.numDevices = 1;
    ed.idle();
    // With a device connected and its MIDI port listed, there is nothing to restore, so the button
    // stays hidden.
    EXPECT_FALSE(offered()) << "a device with both interfaces";

    // The device's control interface goes (no udev rule for its hidraw node); its MIDI port stays.
    qxuf.numDevices = 0;
    ed.idle();
    // No device is connected, yet a MIDI port is still listed, so the pass offers the button.
    EXPECT_TRUE(offered());
    CPoint centre = button->getViewSize().getCenter();
    // A full press and release through the frame must reach the editor, which then shows its
    // restore notice.
    frame->onMouseDown(centre, CButtonState(kLButton));
    frame->onMouseUp(centre, CButtonState(kLButton));
    EXPECT_NE(ed.restoreNotice, nullptr) << "the click reaches the editor";

    // Unplugged altogether: no port either, so nothing to restore.
    midi.destinations.clear();
    // numDevices goes through 1 and back to 0 with no port listed. The pass that sees zero devices
    // therefore finds no port and leaves the button hidden.
    qxuf.numDevices = 1;
    ed.idle();
    qxuf.numDevices = 0;
    ed.idle();
    EXPECT_FALSE(offered());
}

TEST_F(IdleTest, RebuiltModeMenusNameTheirModesOnTheModeButtons)
{
    RecordingEditor& ed = openRecording();
    // This first pass builds the menus that open parked, so the selections below have menus to go
    // on.
    ed.idle();  // the menus open() asked for
    ed.modeMenu1->selection = 9;
    ed.modeMenu2->selection = 0;
    ed.modeMenu3->selection = 54;
    // The parked types are 0, 3 and 6 for sets 1 to 3. Set 2 ends up with type 3 whatever its type
    // would otherwise be.
    ed.modeMenuRequest = {0, 3, 6};
    ed.idle();
    EXPECT_EQ(ed.modeMenu1->pedalType, 0);
    EXPECT_EQ(ed.modeMenu2->pedalType, 3) << "set 2 always offers the footswitch's modes";
    EXPECT_EQ(ed.modeMenu3->pedalType, 6);
    EXPECT_FALSE(ed.modeMenu2->getTiles().empty());
    EXPECT_STREQ(ed.modeButtons[0]->getText(), "Dual Control Change");
    EXPECT_STREQ(ed.modeButtons[1]->getText(), "Control Change") << "no mode chosen in set 2 yet";
    EXPECT_STREQ(ed.modeButtons[2]->getText(), "Control Change (14bit)");
    // Each applied menu request is reset to -1.
    EXPECT_EQ(ed.modeMenuRequest, (std::array<int, 3>{-1, -1, -1}));
}

TEST_F(IdleTest, LayoutRequestsReachTheJacksTheStripAndTheWindow)
{
    RecordingEditor& ed = openRecording();
    ExpDevMem head;
    // Type 1 in typeAndColor gives the device model that socketRect is asked for with its 1, so
    // the expected socket rectangle matches the picture.
    head.typeAndColor = 0x01;
    ed.devicePicture->setType(head);
    ExpressionJack& socket = *ed.devicePicture->getJack(3);
    const CRect placed = ExpressionDevice::socketRect(ed.devicePicture->getViewSize(), 1, 3);
    const CRect moved(0, 0, 5, 5);
    socket.setViewSize(moved);
    // A non-zero relayout count makes the pass place the jacks again and then sets the count to 0.
    ed.jackRelayoutCount = 4;
    ed.midiActivity->setMonitorButton(1);
    // A parked resize sizes the MIDI activity strip to the layout's rectangle for the current
    // device size and keeps the monitor button as set.
    ed.midiActivityResize = 3;
    ed.idle();
    EXPECT_EQ(socket.getViewSize(), placed) << "placed again for the model";
    EXPECT_EQ(ed.jackRelayoutCount, 0);
    EXPECT_EQ(ed.midiActivity->getViewSize(), ed.layout->getMIDIActivity(ed.devicePicture->getDeviceSize()));
    EXPECT_EQ(ed.midiActivity->getMonitorButton(), 1.0f) << "the monitor stays open";
    EXPECT_EQ(ed.midiActivityResize, -1);

    // The socket is moved again after the count went to 0; the next pass leaves it where it was
    // put.
    socket.setViewSize(moved);
    ed.idle();
    EXPECT_EQ(socket.getViewSize(), moved) << "once";
}

TEST_F(IdleTest, DeviceCountShowsTheSelectorForMoreThanOneDevice)
{
    RecordingEditor& ed = openRecording();
    ASSERT_NE(ed.deviceSelector, nullptr);
    qxuf.numDevices = 2;
    ed.deviceCountRequest = 2;
    ed.idle();
    // Two devices give the selector a count of 2 and make it visible; a later request for one
    // device hides it again.
    EXPECT_EQ(ed.deviceSelector->getNumDevices(), 2);
    EXPECT_TRUE(ed.deviceSelector->isVisible());
    EXPECT_EQ(ed.deviceCountRequest, -1);
    ed.deviceCountRequest = 1;
    ed.idle();
    EXPECT_FALSE(ed.deviceSelector->isVisible());
}

TEST_F(IdleTest, WaitRunsForItsIntervalOnTheManualClock)
{
    mytimer wait;
    EXPECT_FALSE(running(wait)) << "never started";
    wait.start(0.5f);
    EXPECT_TRUE(running(wait));
    clock.sleepMs(500);
    // At exactly 500 ms the 0.5 s wait still runs. One more millisecond stops it, and a
    // zero-length sleep does not restart it.
    EXPECT_TRUE(running(wait)) << "exactly the interval is still running";
    clock.sleepMs(1);
    EXPECT_FALSE(running(wait));
    clock.sleepMs(0);
    EXPECT_FALSE(running(wait)) << "stays stopped";
    // Starting a stopped timer again makes it run anew.
    wait.start(0.1f);
    EXPECT_TRUE(running(wait));
}

TEST_F(IdleTest, OpenGivesTheWaitHalfASecondThatEveryRestartKeeps)
{
    // The wait is started with 0.1 s first. open restarts it with 0.5 s, so it still runs at 300
    // ms and stops at 501 ms.
    autoWait.start(0.1f);  // as the application starts it
    openRecording();
    clock.sleepMs(300);
    EXPECT_TRUE(running(autoWait)) << "restarted by open";
    clock.sleepMs(201);
    EXPECT_FALSE(running(autoWait));
    // A device header restarts it.
    autoWait.restart();
    clock.sleepMs(300);
    EXPECT_TRUE(running(autoWait));
}

TEST_F(IdleTest, TheCurveHistoryTakesTheInputEachPassOnlyWhileNoModeMenuCoversIt)
{
    RecordingEditor& ed = openRecording();
    // The first pass builds the mode menus, which can then be hidden.
    ed.idle();
    ed.curveEditor->setCanSee(true);
    ed.modeMenu1->setCanSee(false);
    ed.modeMenu2->setCanSee(false);
    ed.waveformValue = 0.4f;
    // With the curve editor visible and no mode menu covering it, each pass adds one sample. Two
    // passes give two samples of 0.4.
    ed.idle();
    ed.idle();
    ASSERT_EQ(ed.curveEditor->getCount(), 2);
    EXPECT_EQ(ed.curveEditor->getSample(0), 0.4f);

    // Once a mode menu is visible, a further pass adds no sample, and the count stays at 2.
    ed.modeMenu2->setCanSee(true);
    ed.idle();
    EXPECT_EQ(ed.curveEditor->getCount(), 2);
}

}  // namespace
}  // namespace qxtest
