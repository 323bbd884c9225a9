// A question over the window goes with the control that asked it: when a device's report or a
// device coming or going closes the page the question was asked from, the question leaves the
// window with it, a click where its OK or Cancel was writes nothing to the device or the disk, and
// the window takes clicks again. A question also holds the device and input it asks about: once
// the window edits another, it goes the same way; until then no view a device's event adds covers
// it, and its OK acts on what it asked about. The assembled window over virtual devices, driven
// through the frame's mouse and key events.

#include "device/model/SharedState.h"
#include "device/protocol/DeviceCommands.h"
#include "device/protocol/DeviceReports.h"
#include "device/snapshots/SnapshotPaths.h"
#include "device/virtual/QX_VirtualDevice.h"
#include "editor/Editor.h"
#include "kit/CFrame.h"
#include "kit/ControlTag.h"
#include "panels/snapshots/KMConfirmation.h"
#include "panels/snapshots/PresetList.h"
#include "panels/snapshots/PresetManager.h"
#include "tests/screens/ScreenActions.h"
#include "tests/screens/ScreenSession.h"
#include "tests/support/SnapshotFiles.h"
#include "widgets/KMTextButton.h"
#include "widgets/svg/KMSVG_ButtonAndText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

namespace qxtest {
namespace {

constexpr int kFourInputType = 3;
constexpr int kSettleTicks = ScreenSession::kSettleTicks;

using Step = std::function<void(ScreenSession&)>;

// The question over the window, as the user sees it; null for none.
const KMConfirmation* questionShown(ScreenSession& session)
{
    const CFrame& frame = *session.editor().getFrame();
    for (uint32 i = frame.getNbViews(); i-- > 0;)
        if (const auto* question = dynamic_cast<const KMConfirmation*>(frame.getView(i));
            question && question->isVisible())
            return question;
    return nullptr;
}

// The middle of a button, in window points.
CPoint middleOf(const CView& view)
{
    CPoint middle = view.getViewSize().getCenter();
    view.getParentView()->localToFrame(middle);
    return middle;
}

// The snapshot page listing Alpha and Gig, its first row selected.
void openSnapshots(ScreenSession& session)
{
    for (const char* name : {"Alpha.qxp", "Gig.qxp"})
        std::ofstream(snapshotsOfTheModel() / name, std::ios::binary)
            << std::string("\x0c\x00\x03 snapshot", 12);
    clickOn(session, "vprs");
    const PresetList* list = session.editor().presetPage->getList();
    CPoint row = list->rowRect(0).getCenter();
    list->getParentView()->localToFrame(row);
    session.click(row);
    session.ticks(kSettleTicks);
}

void clickIcon(ScreenSession& session, PresetList::Icon icon)
{
    const PresetList* list = session.editor().presetPage->getList();
    CPoint where = list->iconRect(icon, true).getCenter();
    list->getParentView()->localToFrame(where);
    session.click(where);
    session.ticks(kSettleTicks);
}

// The device events that can close a page a question was asked from, and those that change what
// the window edits or add a view over it.
enum Event {
    kHeader,
    kVersionReport,
    kInputRecord,
    kUnplugged,
    kReplugged,
    kSecondDevice,
    kOtherPedalMoved,
    kReplaced,
    kTooOldHeader,
    kHostControl,
    kEvents
};

const char* const kEventNames[kEvents] = {"Header",
                                          "VersionReport",
                                          "InputRecord",
                                          "Unplugged",
                                          "UnpluggedAndPluggedAgain",
                                          "SecondDevicePlugged",
                                          "OtherInputsPedalMoved",
                                          "UnpluggedAndAnotherPlugged",
                                          "SettingsTooOldHeader",
                                          "HostControlReport"};

// The device's word that it runs firmware 2.6: recent enough to close the firmware page, too old
// for snapshots.
packetBuf versionReport()
{
    packetBuf report{};
    report[0] = QX_ReportVersion;
    report[4] = 2;
    report[5] = 6;
    return report;
}

void happen(ScreenSession& session, Event event)
{
    switch (event) {
    case kHeader:
        session.deviceHears(0, QX_CmdSynchronise, 0, 0.0f);
        return;
    case kVersionReport:
        session.queueReport(0, versionReport());
        return;
    case kInputRecord:
        // Another program resets the input shown: the device sends its record.
        session.deviceHears(0, QX_CmdResetInput, qxuf.curJack.load(), 1.0f);
        return;
    case kUnplugged:
        session.unplug(0);
        return;
    case kReplugged:
        session.unplug(0);
        session.ticks(kSettleTicks);
        session.plug(0);
        return;
    case kSecondDevice:
        session.plug(1);
        return;
    case kOtherPedalMoved:
        // Automatic selection makes input 2 the one the window edits.
        session.device(0).movePedal(1, 90);
        return;
    case kReplaced:
        session.unplug(0);
        session.ticks(kSettleTicks);
        session.plug(1);
        return;
    case kTooOldHeader:
        // Settings of a format this editor no longer reads: the firmware page opens.
        session.device(0).setFormat(2);
        session.deviceHears(0, QX_CmdSynchronise, 0, 0.0f);
        return;
    case kHostControl: {
        // A plug-in drives input 1: the standalone window says so over its pages.
        packetBuf report{};
        report[0] = QX_ReportHostControl;
        report[1] = 0x01;
        session.queueReport(0, report);
        return;
    }
    default:
        return;
    }
}

// A question the user asks, the page it is asked from, and the events that close that page. The
// input-reset question is closed by none: its control, the pedal-kind selector of the input page,
// never leaves the window; the devices only hide it and show it again.
//
// The events that leave the page open, and what OK makes the devices hear then: a question about
// one input goes once the window edits another, and any question once its device goes or another
// may have taken its place. No pedal selects an input while the snapshot page is open.
struct Question
{
    const char* name;
    Step ask;
    std::function<bool(const Editor&)> pageOpen;
    std::vector<Event> closedBy;
    std::vector<Event> keptOpenBy;
    bool aboutInput = false;
    std::string okHeard;
    bool okWritesFile = false;
};

// A command that changes a device's settings or asks for them for a snapshot file, as heard by
// the first device; the input for an input's reset.
std::string heardByTheFirst(int command, int input = -1)
{
    return "device 0 command " + std::to_string(command) +
           (input >= 0 ? " input " + std::to_string(input + 1) : "") + "; ";
}

const Question kQuestions[] = {
    {"FactoryReset",
     [](ScreenSession& s) {
         clickOn(s, "fw");
         clickOn(s, "wipe");
     },
     [](const Editor& e) { return e.firmwarePage != nullptr; },
     {kHeader, kVersionReport, kUnplugged, kReplugged, kSecondDevice},
     {kOtherPedalMoved, kTooOldHeader, kHostControl},
     false,
     heardByTheFirst(QX_CmdFactoryReset)},
    {"OverwriteOverTheNameDialog",
     [](ScreenSession& s) {
         openSnapshots(s);
         s.click(*s.editor().presetPage->getNewButton());
         s.ticks(kSettleTicks);
         s.type("Gig\r");
         s.ticks(kSettleTicks);
     },
     [](const Editor& e) { return e.nameDialog != nullptr; },
     {kVersionReport, kInputRecord, kUnplugged, kReplugged, kSecondDevice},
     {kTooOldHeader, kHostControl},
     false,
     heardByTheFirst(QX_CmdSendMemory),
     true},
    {"SnapshotDelete",
     [](ScreenSession& s) {
         openSnapshots(s);
         clickIcon(s, PresetList::kIconDelete);
     },
     [](const Editor& e) { return e.presetPage != nullptr; },
     {kVersionReport, kInputRecord, kUnplugged, kReplugged, kSecondDevice},
     {kTooOldHeader, kHostControl},
     false,
     "",
     true},
    {"SnapshotOverwrite",
     [](ScreenSession& s) {
         openSnapshots(s);
         clickIcon(s, PresetList::kIconOverwrite);
     },
     [](const Editor& e) { return e.presetPage != nullptr; },
     {kVersionReport, kInputRecord, kUnplugged, kReplugged, kSecondDevice},
     {kTooOldHeader, kHostControl},
     false,
     heardByTheFirst(QX_CmdSendMemory),
     true},
    {"InputReset",
     askForTheInputReset,
     [](const Editor& e) { return e.pedalKindSelector != nullptr; },
     {},
     {kOtherPedalMoved, kUnplugged, kReplaced, kTooOldHeader, kHostControl},
     true,
     heardByTheFirst(QX_CmdResetInput, 0)},
    {"SettingsFactoryReset",
     [](ScreenSession& s) {
         clickOn(s, "OPT");
         clickOn(s, "wipe");
     },
     [](const Editor& e) { return e.optionsPage != nullptr; },
     {},
     {kOtherPedalMoved, kTooOldHeader, kHostControl},
     false,
     heardByTheFirst(QX_CmdFactoryReset)},
};

// What the devices hear that changes their settings or asks for them for a snapshot file.
std::string heard(ScreenSession& session)
{
    std::string heard;
    for (std::size_t device = 0; device < 2; ++device)
        for (const auto& report : session.takeSent(device)) {
            const int command = report[0];
            if (command != QX_CmdFactoryReset && command != QX_CmdResetInput && command != QX_CmdSendMemory)
                continue;
            heard += "device " + std::to_string(device) + " command " + std::to_string(command) +
                     (command == QX_CmdResetInput ? " input " + std::to_string(report[1] + 1) : "") + "; ";
        }
    return heard;
}

struct Case
{
    const Question* question;
    Event event;
    bool ok;
};

// Each question with each of its events (`closedBy` or `keptOpenBy`), answered OK and Cancel.
template <class Events> std::vector<Case> everyCase(Events Question::*events)
{
    std::vector<Case> cases;
    for (const Question& question : kQuestions)
        for (const Event event : question.*events)
            for (const bool ok : {true, false})
                cases.push_back({&question, event, ok});
    return cases;
}

// A four-input device with a second one waiting unplugged for the event that plugs it, and the
// case's question asked, with where the answer's button is and the snapshot files as they were.
struct AskedScene
{
    explicit AskedScene(const Case& c)
        : session({{kFourInputType, 0, QX_Footswitch}, {kFourInputType, 1, QX_Footswitch}}, 1)
    {
        if (!session.connected())
            return;
        session.unplug(1);
        session.ticks(kSettleTicks);
        folder = snapshotsOfTheModel();
        c.question->ask(session);
        const KMConfirmation* asked = questionShown(session);
        if (!asked)
            return;
        answer = middleOf(c.ok ? *asked->getOKButton() : *asked->getCancelButton());
        files = snapshotFiles(folder);
        heard(session);
        ready = true;
    }

    const ScratchHome home;
    ScreenSession session;
    std::filesystem::path folder;
    CPoint answer;
    std::string files;
    bool ready = false;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.question->name << ", " << kEventNames[c.event] << (c.ok ? ", OK" : ", Cancel");
}

class QuestionOfAClosedPage : public ::testing::TestWithParam<Case>
{};

TEST_P(QuestionOfAClosedPage, GoesWithThePageAndItsAnswerReachesNothing)
{
    const Case& c = GetParam();
    AskedScene scene(c);
    ASSERT_TRUE(scene.ready) << "no question asked";
    auto& [home, session, folder, answer, files, ready] = scene;

    happen(session, c.event);
    session.ticks(kSettleTicks);
    ASSERT_FALSE(c.question->pageOpen(session.editor())) << "the event leaves the page open";
    EXPECT_EQ(questionShown(session), nullptr);

    session.click(answer);
    session.ticks(kSettleTicks);
    EXPECT_EQ(heard(session), "");
    EXPECT_EQ(snapshotFiles(folder), files);
    EXPECT_EQ(questionShown(session), nullptr);

    // With a device there again, a page button opens its page.
    if (session.editor().connectedShown == 0) {
        session.plug(0);
        session.ticks(kSettleTicks);
    }
    clickOn(session, "OPT");
    EXPECT_NE(session.editor().optionsPage, nullptr);
}

std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    const Case& c = info.param;
    return std::string(c.question->name) + "_" + kEventNames[c.event] + (c.ok ? "_OK" : "_Cancel");
}

INSTANTIATE_TEST_SUITE_P(EveryQuestionAndEvent, QuestionOfAClosedPage,
                         ::testing::ValuesIn(everyCase(&Question::closedBy)), caseName);

// The view over `question` at `where` that takes the user's click there instead; null for none.
const CView* coveringAt(ScreenSession& session, const KMConfirmation& question, CPoint where)
{
    const CFrame& frame = *session.editor().getFrame();
    for (uint32 i = frame.getNbViews(); i-- > 0;) {
        const CView* view = frame.getView(i);
        if (view == &question)
            return nullptr;
        if (view->isVisible() && view->getMouseEnabled() && view->getViewSize().pointInside(where))
            return view;
    }
    return nullptr;
}

class QuestionOfAChangedTarget : public ::testing::TestWithParam<Case>
{};

// The device or input a question asks about changes, or a device's event adds a view, while the
// page it was asked from stays open: the question either stays on top and its OK acts on what it
// asked about, or goes at once and its answer reaches nothing.
TEST_P(QuestionOfAChangedTarget, ActsOnlyOnWhatItAskedAboutAndIsNeverCovered)
{
    const Case& c = GetParam();
    AskedScene scene(c);
    ASSERT_TRUE(scene.ready) << "no question asked";
    auto& [home, session, folder, answer, files, ready] = scene;
    ASSERT_EQ(qxuf.curJack, 0);

    happen(session, c.event);
    session.ticks(kSettleTicks);
    ASSERT_TRUE(c.question->pageOpen(session.editor())) << "the event closes the page";
    if (c.event == kOtherPedalMoved) {
        ASSERT_EQ(qxuf.curJack, 1) << "no automatic selection";
    }
    const bool goes = c.event == kUnplugged || c.event == kReplaced ||
                      (c.event == kOtherPedalMoved && c.question->aboutInput);
    if (goes) {
        EXPECT_EQ(questionShown(session), nullptr);
    } else {
        const KMConfirmation* shown = questionShown(session);
        ASSERT_NE(shown, nullptr);
        const CView* cover = coveringAt(session, *shown, answer);
        EXPECT_EQ(cover, nullptr) << "covered by " << (cover ? typeid(*cover).name() : "");
    }
    heard(session);

    session.click(answer);
    session.ticks(kSettleTicks);
    const bool acts = !goes && c.ok;
    EXPECT_EQ(heard(session), acts ? c.question->okHeard : std::string());
    EXPECT_EQ(snapshotFiles(folder) != files, acts && c.question->okWritesFile);
    EXPECT_EQ(questionShown(session), nullptr);
}

INSTANTIATE_TEST_SUITE_P(EveryQuestionAndChange, QuestionOfAChangedTarget,
                         ::testing::ValuesIn(everyCase(&Question::keptOpenBy)), caseName);

}  // namespace
}  // namespace qxtest
