// A resize builds the window anew, with a catalogue that builds its drawings one per redraw. A view
// drawn before the catalogue built its drawing shows the drawing once it is built: the window as its
// own redraws leave it, with no redraw of the whole window in between, is the window drawn whole.
// That holds on every screen carried over a rebuild, and for what opens right after one (the
// transpose card the device opens, the help strip of a right-click); where nothing else differs
// it is what a start at that size shows.

#include "artwork/drawings/SVGPathView.h"
#include "device/link/HID_Platform.h"
#include "device/model/HID_Listener.h"
#include "device/model/SharedState.h"
#include "device/protocol/DeviceReports.h"
#include "editor/Editor.h"
#include "editor/QXHelpStrip.h"
#include "editor/QX_Logo.h"
#include "kit/CBitmap.h"
#include "kit/CFrame.h"
#include "panels/firmware/FirmwareUpdater.h"
#include "tests/screens/ScreenActions.h"
#include "tests/screens/ScreenCatalogue.h"
#include "tests/screens/ScreenSession.h"
#include "tests/support/PixelProbe.h"
#include "widgets/KMTextButton.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace qxtest {
namespace {

constexpr int kFourInputType = 3;
// The routing page's selection that opens the transpose card, and the value for no transposing.
constexpr int kTransposeSelection = 1;
constexpr int kNoTransposeValue = 60;
// An antialiased edge drawn in parts after a rebuild (the pedal picture's, a bar's rounded corner
// under a clip that ends inside a pixel) may round two levels off the same edge drawn whole; a
// missing drawing is far more.
constexpr int kRounding = 2;
// Well within the 1.5 s the help strip shows in full.
constexpr int kStripShownTicks = 25;
// Far more redraws than the catalogue has drawings.
constexpr int kCatalogueTicks = 400;
// Redraws after the catalogue's last step: a view that asked for the last drawing is drawn again.
constexpr int kAfterCatalogueTicks = 3;
const CPoint kFirstSize(1000, 600);
const CPoint kSecondSize(800, 480);
const std::vector<ScreenDevice> kDevices = {{kFourInputType, 0, QX_Footswitch}};

using Step = std::function<void(ScreenSession&)>;
using Pixels = std::vector<CColor>;

void nothing(ScreenSession&)
{}

void clickOnLogo(ScreenSession& session)
{
    session.click(*session.editor().logo);
    session.ticks(ScreenSession::kSettleTicks);
}

// The user turns to transposing on the device, which tells the editor.
void deviceOpensTranspose(ScreenSession& session)
{
    packetBuf report{};
    report[0] = QX_ReportRoutingValue;
    report[4] = kNoTransposeValue;
    report[5] = kTransposeSelection;
    session.queueReport(0, report);
    session.tick();
}

// The user right-clicks SENSE (window pixels are points at zoom 1): the help strip comes up.
void rightClickOnSense(ScreenSession& session)
{
    Editor& editor = session.editor();
    CPoint sense = editor.senseButton->getViewSize().getCenter();
    editor.senseButton->getParentView()->localToFrame(sense);
    CFrame* frame = editor.getFrame();
    frame->onMouseDown(sense, CButtonState(kRButton));
    frame->onMouseUp(sense, CButtonState(kRButton));
}

// The window takes a new size, as the window system resizes it, and is built again at it.
void resize(ScreenSession& session, CPoint size)
{
    ASSERT_TRUE(session.editor().getFrame()->setSize(size.x, size.y));
    session.tick();
    ASSERT_EQ(session.editor().rect.right, size.x) << "the window was not built at its new size";
}

struct Case
{
    const char* name;
    // Before the first resize, and right after the second.
    Step before;
    Step after;
    // Ticks after that before the window is looked at.
    int ticks;
    // The view covers the whole window, so the window is also what a start shows (the input page
    // a rebuild leaves under the card's shade draws set b's frame a shade off a start's).
    bool likeAStart;
};

const Case kCases[] = {
    {"about box opened before both resizes", clickOnLogo, nothing, ScreenSession::kSettleTicks, true},
    {"transpose card opened by the device right after the second", nothing, deviceOpensTranspose,
     ScreenSession::kSettleTicks, false},
    // Looked at while the strip shows in full, before its fade redraws it.
    {"help strip of a right-click right after the second", nothing, rightClickOnSense, kStripShownTicks,
     false},
};

// What the back buffer shows now.
Pixels shownBy(ScreenSession& session)
{
    const CBitmap& image = session.image();
    return pixelsIn(image, CRect(0, 0, image.getWidth(), image.getHeight()));
}

// The window a start at the second size shows after the same.
Pixels startedAtSecondSize(const Case& c)
{
    ScreenSession session(kDevices, 1, kSecondSize);
    EXPECT_TRUE(session.connected());
    c.before(session);
    c.after(session);
    session.ticks(c.ticks);
    session.redrawAll();
    return shownBy(session);
}

TEST(DrawingsAfterResize, AViewDrawnBeforeTheCatalogueBuiltItsDrawingShowsItOnceBuilt)
{
    const ScratchHome home;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Pixels shown;
        Pixels whole;
        {
            ScreenSession session(kDevices, 1);
            ASSERT_TRUE(session.connected());
            c.before(session);
            resize(session, kFirstSize);
            session.ticks(ScreenSession::kSettleTicks);
            resize(session, kSecondSize);
            c.after(session);
            session.ticks(c.ticks);
            shown = shownBy(session);
            session.redrawAll();
            whole = shownBy(session);
        }
        EXPECT_LE(largestDifference(shown, whole), kRounding) << "a view stayed drawn without its drawing";
        if (c.likeAStart) {
            EXPECT_LE(largestDifference(shown, startedAtSecondSize(c)), kRounding);
        }
    }
}

// The window's own idle passes and redraws until the catalogue has built every drawing and the
// views that asked for one were drawn again.
void redrawsUntilTheCatalogueIsDone(ScreenSession& session)
{
    const SVGPathView* catalogue = session.editor().artwork;
    ASSERT_NE(catalogue, nullptr);
    for (int t = 0; t < kCatalogueTicks && !catalogue->isFinished(); ++t)
        session.tick();
    ASSERT_TRUE(catalogue->isFinished());
    session.ticks(kAfterCatalogueTicks);
}

class EveryScreen : public testing::TestWithParam<Screen>
{};

TEST_P(EveryScreen, RebuiltAtAnotherSizeItsOwnRedrawsDrawItWhole)
{
    const ScratchHome home;
    const Screen& screen = GetParam();
    if (screen.before)
        screen.before();
    ScreenSession session(screen.devices, 1, CPoint(ScreenSession::kWidth, ScreenSession::kHeight), nullptr,
                          screen.plugin);
    if (screen.stage)
        screen.stage(session);
    session.ticks(ScreenSession::kSettleTicks);
    resize(session, kFirstSize);
    redrawsUntilTheCatalogueIsDone(session);
    const Pixels shown = shownBy(session);
    session.redrawAll();
    EXPECT_LE(largestDifference(shown, shownBy(session)), kRounding)
        << "a view stayed drawn without its drawing";
}

INSTANTIATE_TEST_SUITE_P(DrawingsAfterResize, EveryScreen, testing::ValuesIn(allScreens()),
                         [](const testing::TestParamInfo<Screen>& shown) {
                             return shown.param.identifier();
                         });

// ---- A resize while a firmware update runs ----

constexpr int kQXType = 0;
constexpr int kBlue = 1;
constexpr int kUpdatePercent = 42;
const std::vector<ScreenDevice> kUpdatedDevice = {{kQXType, 0, QX_ExpressionPedal}};
const CPoint kSmallerSize(760, 456);

enum class UpdatePhase { Rebooting, Programming, Done };

// The user picks blue on the firmware page, a new firmware on this model; then what the editor's
// start and the firmware thread tell the window, the thread's own work left out: the button
// disabled, the update under way, the device rebooted into its bootloader.
void updateStarts(ScreenSession& s)
{
    pickFirmwareColour(s, kBlue);
    ASSERT_NE(s.editor().firmwarePage, nullptr);
    s.editor().firmwarePage->setUpdateEnabled(false);
    fwf.updating = true;
    HID_Platform::Get()->firmwareMode = true;
    s.editor().setFwState(QX_FwStateRebootingToLoader);
    s.unplug(0);
    s.ticks(ScreenSession::kSettleTicks);
}

// The phases after `from` up to `to`, as the firmware thread reports them.
void updateGoesOn(ScreenSession& s, UpdatePhase from, UpdatePhase to)
{
    if (from < UpdatePhase::Programming && to >= UpdatePhase::Programming) {
        s.editor().setFwState(QX_FwStateProgramming);
        s.editor().setPercent(kUpdatePercent);
        s.ticks(ScreenSession::kSettleTicks);
    }
    if (from < UpdatePhase::Done && to >= UpdatePhase::Done) {
        // The last block written: the engine ends the update and the device reboots into its firmware.
        fwf.updating = false;
        HID_Platform::Get()->firmwareMode = false;
        s.editor().setPercent(100);
        s.editor().setFwState(QX_FwStateRebootingToFirmware);
        s.ticks(ScreenSession::kSettleTicks);
    }
}

// The device back with its new firmware, the window settled.
void deviceBack(ScreenSession& s)
{
    s.plug(0);
    s.ticks(ScreenSession::kSettleTicks);
}

struct UpdateResize
{
    const char* name;
    UpdatePhase phase;
    // The sizes the window takes in turn at that phase; it started at kFirstSize.
    std::vector<CPoint> sizes;
};

const UpdateResize kUpdateResizes[] = {
    {"rebooting, back to the first size", UpdatePhase::Rebooting, {kSmallerSize, kFirstSize}},
    {"rebooting, to another size", UpdatePhase::Rebooting, {kSmallerSize}},
    {"programming, back to the first size", UpdatePhase::Programming, {kSmallerSize, kFirstSize}},
    {"programming, to another size", UpdatePhase::Programming, {kSmallerSize}},
    {"done, back to the first size", UpdatePhase::Done, {kSmallerSize, kFirstSize}},
    {"done, to another size", UpdatePhase::Done, {kSmallerSize}},
};

// The window at `size`: at `phase` of an update that no resize came in, and once its device is back.
struct UpdateSeen
{
    Pixels during;
    Pixels after;
};

UpdateSeen updateWithoutResize(CPoint size, UpdatePhase phase)
{
    ScreenSession session(kUpdatedDevice, 1, size);
    EXPECT_TRUE(session.connected());
    UpdateSeen seen;
    updateStarts(session);
    updateGoesOn(session, UpdatePhase::Rebooting, phase);
    session.redrawAll();
    seen.during = shownBy(session);
    updateGoesOn(session, phase, UpdatePhase::Done);
    deviceBack(session);
    session.redrawAll();
    seen.after = shownBy(session);
    return seen;
}

// A resize in any phase of an update shows the update as it stands, without asking the device in
// its bootloader, and once the device is back the window is what an update at that size leaves.
TEST(DrawingsAfterResize, AResizeDuringAFirmwareUpdateShowsItAndLeavesTheWindowAsAtThatSize)
{
    const ScratchHome home;
    for (const UpdateResize& row : kUpdateResizes) {
        SCOPED_TRACE(row.name);
        const CPoint last = row.sizes.back();
        const UpdateSeen expected = updateWithoutResize(last, row.phase);
        ScreenSession session(kUpdatedDevice, 1, kFirstSize);
        ASSERT_TRUE(session.connected());
        updateStarts(session);
        updateGoesOn(session, UpdatePhase::Rebooting, row.phase);
        for (const CPoint size : row.sizes) {
            ASSERT_TRUE(session.editor().getFrame()->setSize(size.x, size.y));
            session.ticks(ScreenSession::kSettleTicks);
        }
        const Pixels during = shownBy(session);
        session.redrawAll();
        EXPECT_LE(largestDifference(during, shownBy(session)), kRounding) << "a view stayed drawn as it was";
        EXPECT_LE(largestDifference(during, expected.during), kRounding)
            << "the update is not shown as it stands";
        updateGoesOn(session, row.phase, UpdatePhase::Done);
        deviceBack(session);
        const Pixels after = shownBy(session);
        session.redrawAll();
        EXPECT_LE(largestDifference(after, shownBy(session)), kRounding) << "a view stayed drawn as it was";
        EXPECT_LE(largestDifference(after, expected.after), kRounding) << "the window is not as at that size";
    }
}

}  // namespace
}  // namespace qxtest
