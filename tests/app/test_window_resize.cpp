// The standalone window resized by anything but a start, by the window manager or by a
// double-click maximise, comes out as a start at the new size draws it: the editor on the X11
// frame of a private X server, ticked as the program's timer ticks it, against the editor opened
// at that size. What the user had open (a page, a choice in it, an editor or a dialog with what
// was typed, a question, a notice) comes back as the user left it, and the devices are told
// nothing that changes them.

#include "device/model/SharedState.h"
#include "device/protocol/DeviceCommands.h"
#include "device/settings/KM_Paths.h"
#include "device/snapshots/SnapshotPaths.h"
#include "device/virtual/QX_VirtualDevice.h"
#include "editor/Editor.h"
#include "editor/PageBar.h"
#include "kit/CBitmap.h"
#include "kit/CFrame.h"
#include "kit/ControlTag.h"
#include "kit/x11/X11Frame.h"
#include "panels/snapshots/PresetList.h"
#include "panels/snapshots/PresetManager.h"
#include "panels/sysex/QX_SysEx_View.h"
#include "panels/transformer/QXC_Transformer.h"
#include "tests/screens/ScreenSession.h"
#include "tests/support/MonitorEvents.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/XvfbServer.h"
#include "views/ExpressionDevice.h"
#include "views/ExpressionJack.h"
#include "views/KeyboardIcon.h"
#include "views/KeyboardView.h"
#include "widgets/KMTextButton.h"
#include "widgets/KMTileBar.h"
#include "widgets/svg/KMSVG_ButtonAndText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

// After the kit and the test framework: Xlib's macros clash with their names.
#include <X11/Xlib.h>

namespace qxtest {
namespace {

constexpr int kFourInputType = 3;
constexpr int kSysExMode = 57;
constexpr int kKeyMode = 14;
using Devices = std::vector<ScreenDevice>;

// What the user does once the window has its size: nothing, or choosing the third input.
using Step = std::function<void(ScreenSession&)>;

void chooseThirdInput(ScreenSession& session)
{
    session.click(*session.editor().devicePicture->getJack(2));
    session.ticks(ScreenSession::kSettleTicks);
}

// A point of the window where the device bar, a tile bar, takes the mouse: a double click there
// maximises the window.
CPoint onTheDeviceBar(Editor& e)
{
    const CRect bar = e.deviceBar->getViewSize();
    for (CCoord y = bar.top + 1; y < bar.bottom; y += 2)
        for (CCoord x = bar.left + 1; x < bar.right; x += 2)
            if (e.getFrame()->getChildAt(CPoint(x, y)) == e.deviceBar)
                return CPoint(x, y);
    ADD_FAILURE() << "the device bar is covered everywhere";
    return CPoint();
}

// The window drawn whole once more, kept past its session.
ObjectRef<CBitmap> picture(ScreenSession& session)
{
    session.redrawAll();
    return ObjectRef<CBitmap>(&session.image());
}

// The editor as a start at `size` shows it, after `then`.
ObjectRef<CBitmap> startedAt(const Devices& devices, CPoint size, const Step& then)
{
    ScreenSession session(devices, 1, size);
    EXPECT_TRUE(session.connected());
    then(session);
    session.ticks(ScreenSession::kSettleTicks);
    return picture(session);
}

int differingPixels(const CBitmap& a, const CBitmap& b)
{
    const auto width = static_cast<int32>(a.getWidth() * a.getScaleFactor());
    const auto height = static_cast<int32>(a.getHeight() * a.getScaleFactor());
    int differing = 0;
    for (int32 y = 0; y < height; ++y)
        for (int32 x = 0; x < width; ++x)
            differing += a.getPixel(x, y) == b.getPixel(x, y) ? 0 : 1;
    return differing;
}

void expectSamePicture(const CBitmap& resized, const CBitmap& started)
{
    ASSERT_EQ(resized.getWidth(), started.getWidth());
    ASSERT_EQ(resized.getHeight(), started.getHeight());
    EXPECT_EQ(differingPixels(resized, started), 0);
}

// The shown control with the tag nearest the top of the window.
CControl* shownControl(const CViewContainer& container, int32 tag)
{
    for (uint32 i = container.getNbViews(); i-- > 0;) {
        const CView* view = container.getView(i);
        if (!view->isVisible())
            continue;
        if (const auto* inner = dynamic_cast<const CViewContainer*>(view))
            if (CControl* found = shownControl(*inner, tag))
                return found;
        if (auto* control = dynamic_cast<CControl*>(const_cast<CView*>(view));
            control && control->getTag() == tag)
            return control;
    }
    return nullptr;
}

void clickOn(ScreenSession& session, const char* tag)
{
    CControl* control = shownControl(*session.editor().getFrame(), makeTag(tag));
    ASSERT_NE(control, nullptr) << tag;
    session.click(*control);
    session.ticks(ScreenSession::kSettleTicks);
}

void writeSnapshot(const std::string& name)
{
    setDefaultPresetPath();
    std::filesystem::create_directories(presetPath);
    char folder[kPathCapacity] = {};
    ASSERT_TRUE(snapshotFolder(folder, currentSnapshotBaseType(), kPathCapacity));
    std::filesystem::create_directories(folder);
    std::ofstream(std::filesystem::path(folder) / name, std::ios::binary)
        << std::string("\x0c\x00\x03 snapshot", 12);
}

// The marker an update that never finished leaves for the next start.
void leaveCrashMarker()
{
    char folder[kPathCapacity] = {};
    KM_Paths::Get()->i_getKelmoraPath(folder, kPathCapacity);
    std::filesystem::create_directories(folder);
    std::ofstream(std::filesystem::path(folder) / "QXC_crash.tmp");
}

void openSnapshots(ScreenSession& session)
{
    writeSnapshot("Alpha.qxp");
    writeSnapshot("Gig.qxp");
    clickOn(session, "vprs");
}

void typeName(ScreenSession& session, const std::string& keys)
{
    openSnapshots(session);
    session.click(*session.editor().presetPage->getNewButton());
    session.ticks(ScreenSession::kSettleTicks);
    session.type(keys);
    session.ticks(ScreenSession::kSettleTicks);
}

// What the user has open when the window is resized, reached by clicks and keys.
struct Place
{
    const char* name;
    Step reach;
    // Reachable only when the last run left a crash marker.
    bool crashMarker = false;
    // A double-click on the device bar leaves it open (a click away closes a field or an overlay).
    bool byDoubleClick = true;
    // What the user does at the new size, before the window is looked at.
    Step then = [](ScreenSession&) {};
};

const Place kPlaces[] = {
    {"routing page", [](ScreenSession& s) { clickOn(s, "adv"); }},
    {"transformer page at its third instance",
     [](ScreenSession& s) {
         clickOn(s, "trns");
         ASSERT_NE(s.editor().transformerPage, nullptr);
         s.click(*s.editor().transformerPage->tab(2));
         s.ticks(ScreenSession::kSettleTicks);
     }},
    {"snapshot page with its second row selected",
     [](ScreenSession& s) {
         openSnapshots(s);
         const PresetList* list = s.editor().presetPage->getList();
         CPoint row = list->rowRect(1).getCenter();
         list->getParentView()->localToFrame(row);
         s.click(row);
         s.ticks(ScreenSession::kSettleTicks);
     }},
    {"monitor page with its lines",
     [](ScreenSession& s) {
         clickOn(s, "mm");
         for (int turn = 0; turn < 20; ++turn) {
             packetBuf report{};
             report[0] = 0x99;
             report[2] = 2;
             const MIDIEvent events[] = {monitorEvent(0xB0, 1, 11, turn * 5, 0x10),
                                         monitorEvent(0x90, 2, 60 + turn, 96, 11)};
             std::memcpy(&report[4], events, sizeof events);
             s.queueReport(0, report);
             s.tick();
         }
         s.ticks(ScreenSession::kSettleTicks);
     }},
    {"firmware page", [](ScreenSession& s) { clickOn(s, "fw"); }},
    {"settings page", [](ScreenSession& s) { clickOn(s, "OPT"); }},
    {"factory-reset question on the firmware page",
     [](ScreenSession& s) {
         clickOn(s, "fw");
         clickOn(s, "wipe");
     },
     false, false},
    {"SysEx editor with bytes typed",
     [](ScreenSession& s) {
         // The input's first message set sends System Exclusive, as the device keeps it.
         const int input = qxuf.curJack.load();
         s.deviceHears(0, QX_CmdMode, input, kSysExMode / 127.0f);
         s.deviceHears(0, QX_CmdSelectJack, 0, static_cast<float>(input) / 127.0f);
         s.ticks(ScreenSession::kSettleTicks);
         ASSERT_NE(s.editor().sysExViews[0], nullptr);
         s.click(*s.editor().sysExViews[0]);
         s.ticks(ScreenSession::kSettleTicks);
         s.type("f07d01");
         s.ticks(ScreenSession::kSettleTicks);
         ASSERT_NE(s.editor().sysExEditor, nullptr);
     },
     false, false},
    {"snapshot-name dialog with a name typed", [](ScreenSession& s) { typeName(s, "Stage"); }, false, false},
    {"overwrite question over the name dialog", [](ScreenSession& s) { typeName(s, "Gig\r"); }, false, false},
    {"key-assignment keyboard with a key chosen",
     [](ScreenSession& s) {
         const int input = qxuf.curJack.load();
         s.deviceHears(0, QX_CmdMode, input, kKeyMode / 127.0f);
         s.deviceHears(0, QX_CmdSelectJack, 0, static_cast<float>(input) / 127.0f);
         s.ticks(ScreenSession::kSettleTicks);
         ASSERT_NE(s.editor().keyboardIcons[0], nullptr);
         s.click(*s.editor().keyboardIcons[0]);
         s.ticks(ScreenSession::kSettleTicks);
         const KeyboardView* keyboard = s.editor().keyboardView;
         ASSERT_NE(keyboard, nullptr);
         ASSERT_TRUE(keyboard->isBuilt());
         s.click(*keyboard->CViewContainer::getView(keyboard->getNbViews() / 2));
         s.ticks(ScreenSession::kSettleTicks);
         // The pointer leaves the window, as it does the resized one.
         CPoint away(-1, -1);
         s.editor().getFrame()->onMouseMoved(away, CButtonState());
         s.ticks(ScreenSession::kSettleTicks);
     },
     false, false},
    {"about box", [](ScreenSession& s) { clickOn(s, "logo"); }, false, false},
    // Under the notice the input page shows only once an input is chosen again, as in the tests
    // above: a plain rebuild draws set b's frame a shade off.
    {"crash notice, an input chosen under it",
     [](ScreenSession& s) { ASSERT_NE(s.editor().crashNotice, nullptr); }, true, true, chooseThirdInput},
};

enum class Resize { ByAnotherClient, ByDoubleClick };

class WindowResize : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!server.available())
            GTEST_SKIP() << "no X server could start: " << server.whyNot();
    }

    // The session on an X11 window with the program's options.
    std::unique_ptr<ScreenSession> openOnX11(const Devices& devices)
    {
        X11Frame::Options options;
        options.displayName = server.displayName();
        options.instanceName = "qxc";
        options.className = "Qxc";
        options.minimumWidth = ScreenSession::kWidth;
        options.minimumHeight = ScreenSession::kHeight;
        options.keepAspectRatio = true;
        auto session = std::make_unique<ScreenSession>(
            devices, 1, CPoint(ScreenSession::kWidth, ScreenSession::kHeight), [this, options] {
                auto frame = std::make_unique<X11Frame>(options);
                window = frame.get();
                return frame;
            });
        EXPECT_TRUE(session->connected());
        // The pointer rests off the window at every size it takes: no tooltip comes up.
        Display* display = window->getDisplay();
        XWarpPointer(display, 0, DefaultRootWindow(display), 0, 0, 0, 0, DisplayWidth(display, 0) - 1,
                     DisplayHeight(display, 0) - 1);
        XSync(display, False);
        return session;
    }

    // One turn of the program's loop: the window takes what the X server sent it and runs its
    // own idle, then the timer ticks.
    void tick(ScreenSession& session)
    {
        XSync(window->getDisplay(), False);
        window->idle();
        session.tick();
    }
    void settle(ScreenSession& session)
    {
        for (int t = 0; t < ScreenSession::kSettleTicks; ++t)
            tick(session);
    }
    // Ticks until the frame is `width` wide.
    bool tickUntilWidth(ScreenSession& session, CCoord width)
    {
        for (int t = 0; t < ScreenSession::kSettleTicks; ++t) {
            tick(session);
            if (session.editor().getFrame()->getViewSize().getWidth() == width)
                return true;
        }
        return false;
    }

    // Resizes the window as the way says and ticks until it has settled at its new size.
    CPoint resize(ScreenSession& session, Resize way)
    {
        if (way == Resize::ByAnotherClient) {
            Display* other = XOpenDisplay(server.displayName());
            EXPECT_NE(other, nullptr);
            if (!other)
                return CPoint();
            // As a tiling window manager sets it, at the design aspect.
            XResizeWindow(other, window->getWindow(), 1000, 600);
            XSync(other, False);
            XCloseDisplay(other);
            EXPECT_TRUE(tickUntilWidth(session, 1000));
        } else {
            const CPoint bar = onTheDeviceBar(session.editor());
            session.click(bar);
            session.click(bar, true);
            EXPECT_TRUE(tickUntilWidth(session, 1024))
                << "no window manager here: the frame fills the screen";
        }
        settle(session);
        const CRect size = session.editor().getFrame()->getViewSize();
        return CPoint(size.getWidth(), size.getHeight());
    }

    const ScratchHome home;
    XvfbServer server;
    X11Frame* window = nullptr;
};

TEST_F(WindowResize, AWindowManagersResizeComesOutAsAStartAtThatSizeForAnInputChosenThen)
{
    const Devices devices = {{kFourInputType, 0, QX_Footswitch}};
    auto session = openOnX11(devices);
    Display* other = XOpenDisplay(server.displayName());
    ASSERT_NE(other, nullptr);
    // As a tiling window manager sets it, at the design aspect.
    XResizeWindow(other, window->getWindow(), 1000, 600);
    XSync(other, False);
    XCloseDisplay(other);
    ASSERT_TRUE(tickUntilWidth(*session, 1000));
    settle(*session);
    chooseThirdInput(*session);
    const ObjectRef<CBitmap> resized = picture(*session);
    session.reset();
    expectSamePicture(*resized, *startedAt(devices, CPoint(1000, 600), chooseThirdInput));
}

TEST_F(WindowResize, ADoubleClickMaximiseComesOutAsAStartAtThatSizeAlsoForAnInputChosenThen)
{
    const Devices devices = {{kFourInputType, 0, QX_ExpressionPedal}};
    auto session = openOnX11(devices);
    const CPoint bar = onTheDeviceBar(session->editor());
    session->click(bar);
    session->click(bar, true);
    ASSERT_TRUE(tickUntilWidth(*session, 1024)) << "no window manager here: the frame fills the screen";
    const CRect maximised = session->editor().getFrame()->getViewSize();
    settle(*session);
    chooseThirdInput(*session);
    const ObjectRef<CBitmap> resized = picture(*session);
    session.reset();
    expectSamePicture(
        *resized, *startedAt(devices, CPoint(maximised.getWidth(), maximised.getHeight()), chooseThirdInput));
}

// Whatever the user had open comes back at the new size as a start at that size shows it once the
// user opened the same, and the device hears nothing that would change it: no page (120), no
// input-page notice (67), no monitor switch (110), no input (76), its memory as it was.
TEST_F(WindowResize, AResizeKeepsWhatTheUserHadOpenAndChangesNothingOnTheDevice)
{
    const Devices devices = {{kFourInputType, 0, QX_Footswitch}};
    for (const Place& place : kPlaces) {
        for (const Resize way : {Resize::ByAnotherClient, Resize::ByDoubleClick}) {
            if (way == Resize::ByDoubleClick && !place.byDoubleClick)
                continue;
            SCOPED_TRACE(std::string(place.name) +
                         (way == Resize::ByDoubleClick ? ", double-click" : ", resized"));
            if (place.crashMarker)
                leaveCrashMarker();
            auto session = openOnX11(devices);
            place.reach(*session);
            session->takeSent(0);
            const QX_VirtualDevice::Memory before = session->device(0).memory();
            const CPoint size = resize(*session, way);
            for (const auto& report : session->takeSent(0)) {
                const int command = report[0];
                EXPECT_TRUE(command != QX_CmdPage && command != QX_CmdMainPageShown &&
                            command != QX_CmdMonitor && command != QX_CmdSelectJack)
                    << "command " << command;
            }
            const QX_VirtualDevice::Memory after = session->device(0).memory();
            EXPECT_EQ(std::memcmp(&before.header, &after.header, sizeof before.header), 0);
            EXPECT_EQ(std::memcmp(&before.inputs, &after.inputs, sizeof before.inputs), 0);
            EXPECT_EQ(std::memcmp(&before.routing, &after.routing, sizeof before.routing), 0);
            EXPECT_EQ(before.monitoring, after.monitoring);
            place.then(*session);
            const ObjectRef<CBitmap> resized = picture(*session);
            session.reset();
            if (place.crashMarker)
                leaveCrashMarker();
            expectSamePicture(*resized, *startedAt(devices, size, [&place](ScreenSession& s) {
                place.reach(s);
                place.then(s);
            }));
        }
    }
}

}  // namespace
}  // namespace qxtest
