// The editor object and the window it assembles without a device.

#include "device/link/HID_Platform.h"
#include "device/model/SharedState.h"
#include "editor/ChromeLabels.h"
#include "editor/KMAnimatedView.h"
#include "editor/QXCLayout.h"
#include "tests/editor/EditorFixture.h"
#include "views/CubicCurveWithWaveform.h"
#include "views/GestureSwitches.h"
#include "views/InputType.h"
#include "views/InstanceSelector.h"
#include "views/KeyboardIcon.h"
#include "views/PedSelector.h"
#include "widgets/KMContainer.h"
#include "widgets/KMTipMan.h"
#include "widgets/KM_Help_View.h"

#include <cstdio>
#include <filesystem>

namespace qxtest {
namespace {

using EditorObject = EditorFixture;

// Construction alone must clear the shared request flags and leave every per-editor request parked
// at -1 or zero, with no frame yet. The shared values are set to non-default values first so the
// test can see the constructor overwrite them.
TEST_F(EditorObject, ConstructionParksNoRequests)
{
    qxuf.redrawCountdown = 5;
    qxuf.connectedRequest = 2;
    qxuf.firmwareIssue = QX_FirmwareIssueOpen;
    // makeEditor builds the editor without opening it, so every value checked below comes from the
    // constructor and not from open().
    Editor& e = makeEditor();
    EXPECT_EQ(e.modeMenuRequest, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(e.followJack, -1);
    EXPECT_EQ(e.midiActivityResize, -1);
    EXPECT_EQ(e.routingRebuild, -1);
    EXPECT_EQ(e.deviceCountRequest, -1);
    EXPECT_EQ(e.pendingMode, (std::array<uint8_t, 3>{0, 0, 0}));
    EXPECT_EQ(e.ownsDevices, 1);
    EXPECT_EQ(e.getFrame(), nullptr);
    EXPECT_EQ(qxuf.redrawCountdown, -1);
    EXPECT_EQ(qxuf.connectedRequest, -1);
    EXPECT_EQ(qxuf.nameDialogRequest, QX_NameDialogNone);
    EXPECT_EQ(qxuf.firmwareIssue, QX_FirmwareIssueNone);
    EXPECT_EQ(ver.load().major, 1);
    EXPECT_FALSE(qxuf.editorReady);
    // setNumDevices only records the request; the count is expected to wait in deviceCountRequest
    // rather than be applied at once.
    e.setNumDevices(3);
    EXPECT_EQ(e.deviceCountRequest, 3);
}

// Each rectangle is checked to within 1e-3 because the expected edges are fractional results of
// dividing by kAspect.
TEST_F(EditorObject, EditorSizeIsTheLargestFiveToThreeRectangleWithAReducedCaseAt812)
{
    struct Case
    {
        int width;
        int height;
        CRect expected;
    };
    // Widths 811 and 813 sit either side of the reduced case. Both are width-bound: they fill the
    // full width, with a height of width / kAspect centred vertically in 490.
    const double h811 = 811 / Editor::kAspect;
    const double h813 = 813 / Editor::kAspect;
    // At 812 × 300 the 730.8 × 285 top-centred part is height-bound: 475 wide, centred.
    const double reducedHeight = 300 * 0.95;
    const double reducedWidth = reducedHeight * Editor::kAspect;
    // The 812 × 600 case is width-bound inside the reduced area. It is 730.8 wide, which is 90 %
    // of 812, spanning from (812 − 730.8) / 2 = 40.6 to 771.4. It is centred vertically in 570,
    // which is 95 % of 600.
    const Case cases[] = {
        {811, 490, CRect(0, (490 - h811) / 2, 811, (490 + h811) / 2)},
        {813, 490, CRect(0, (490 - h813) / 2, 813, (490 + h813) / 2)},
        {812, 600,
         CRect(40.6, (570 - 730.8 / Editor::kAspect) / 2, 771.4, (570 + 730.8 / Editor::kAspect) / 2)},
        {812, 300, CRect(406 - reducedWidth / 2, 0, 406 + reducedWidth / 2, reducedHeight)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // makeEditor resets the previous editor before building a new one, so no size carries from
        // one case to the next.
        Editor& e = makeEditor(c.width, c.height);
        const CRect r = e.getEditorSize();
        EXPECT_NEAR(r.left, c.expected.left, 1e-3);
        EXPECT_NEAR(r.top, c.expected.top, 1e-3);
        EXPECT_NEAR(r.right, c.expected.right, 1e-3);
        EXPECT_NEAR(r.bottom, c.expected.bottom, 1e-3);
    }
}

// close must shut a CSV log left open by a recording. It must also drop the frame, layout and help
// view and clear the shared open and ready flags. A second close must change nothing.
TEST_F(EditorObject, CloseTwiceAndWithARecordingOpen)
{
    Editor& e = openEditor();
    // The log lives in the temp directory and is removed afterwards, so a later run never finds
    // it.
    const auto path = std::filesystem::temp_directory_path() / "qx_editor_close_test.csv";
    e.csvLog.open(path);
    e.recording = 1;
    e.close();
    EXPECT_FALSE(e.csvLog.is_open());
    EXPECT_EQ(e.getFrame(), nullptr);
    EXPECT_EQ(e.layout, nullptr);
    EXPECT_EQ(e.helpView, nullptr);
    EXPECT_FALSE(qxuf.editorReady);
    EXPECT_EQ(qxuf.editorOpen, 0);
    // A second close on an editor that is already closed must leave the frame null.
    e.close();
    EXPECT_EQ(e.getFrame(), nullptr);
    std::filesystem::remove(path);

    // And it opens again afterwards, anew.
    e.open(nullptr);
    // Reopening after close is expected to build a new layout and set the open flag again.
    EXPECT_NE(e.layout, nullptr);
    EXPECT_EQ(qxuf.editorOpen, 1);
}

TEST_F(EditorObject, OpenWithoutADeviceShowsTheNoConnectionScreen)
{
    Editor& e = openEditor();
    CFrame* frame = e.getFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(qxuf.editorOpen, 1);
    EXPECT_TRUE(qxuf.editorReady);
    // Opening with no device is expected to leave HID auto-scan on.
    EXPECT_TRUE(HID_Platform::Get()->autoScan);

    // The title must be the movable label type, visible, and a direct child of the frame rather
    // than of a container.
    auto* title = dynamic_cast<TrickyMovableTextLabel*>(e.noConnectTitle);
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->getCanSee());
    EXPECT_EQ(title->getParentView(), frame);

    // The input page is hidden.
    for (const KMExt* view : std::initializer_list<const KMExt*>{
             e.inputTypeButtons[0], e.inputTypeButtons[1], e.inputTypeButtons[2], e.keyboardIcons[0],
             e.keyboardIcons[5], e.pedalSelector, e.curveEditor, e.instanceSelector[0], e.gestureSwitches}) {
        ASSERT_NE(view, nullptr);
        EXPECT_FALSE(view->getCanSee());
    }

    // The help bubble on top, the tooltip overlay below it.
    const uint32 count = frame->getNbViews();
    EXPECT_EQ(frame->getView(count - 1), e.helpView);
    EXPECT_EQ(frame->getHelpView(), e.helpView);
    EXPECT_FALSE(e.helpView->getCanSee());
    // tips starts at count, meaning not found. The loop keeps the index of the tip manager, and
    // the check then requires it to sit below the topmost slot, which the help view holds.
    uint32 tips = count;
    for (uint32 i = 0; i < count; ++i)
        if (frame->getView(i) == e.tipManager)
            tips = i;
    EXPECT_LT(tips, count - 1);

    // The layout first, the catalogue next; the controls container drives the layout's areas.
    EXPECT_EQ(frame->getView(0), e.layout);
    EXPECT_EQ(frame->getView(1), reinterpret_cast<CView*>(e.artwork));
    EXPECT_EQ(e.layout->getControls(), e.controls);
    // Opening is expected to set the mode-menu requests to 0, 3, 3 and to hand the pedal selector
    // the second mode menu.
    EXPECT_EQ(e.modeMenuRequest, (std::array<int, 3>{0, 3, 3}));
    EXPECT_EQ(e.pedalSelector->menus[1], e.modeMenu2);

    // The PNG goes to gtest's temp directory, and its path is printed so the window can be looked
    // at.
    const auto png = std::filesystem::path(::testing::TempDir()) / "editor-no-device.png";
    EXPECT_TRUE(writePNG(png.c_str()));
    std::printf("window: %s\n", png.c_str());
}

// Both overlays are first sent to the bottom. tipsToFront must then restore the order: the tip
// manager second from the top and the help view topmost.
TEST_F(EditorObject, TipsToFrontRaisesTipsThenHelp)
{
    Editor& e = openEditor();
    CFrame* frame = e.getFrame();
    frame->changeViewZOrder(e.tipManager, 0);
    frame->changeViewZOrder(e.helpView, 0);
    e.tipsToFront();
    const uint32 count = frame->getNbViews();
    EXPECT_EQ(frame->getView(count - 2), e.tipManager);
    EXPECT_EQ(frame->getView(count - 1), e.helpView);
}

TEST_F(EditorObject, OpenWithDevicesAlreadyOpenParksAConnectedRequest)
{
    // With a device count already set before open, the editor is expected to park a connected
    // request rather than build the no-connection title or mark the connected page shown.
    qxuf.numDevices = 1;
    Editor& e = openEditor();
    EXPECT_EQ(qxuf.connectedRequest, 1);
    EXPECT_EQ(e.noConnectTitle, nullptr);
    EXPECT_EQ(e.connectedShown, 0);
}

TEST_F(EditorObject, ModeNineTogglesOnlyOnANewDeviceOfTypeTwoOrAbove)
{
    Editor& e = makeEditor();
    struct Case
    {
        uint8_t format;
        uint8_t type;
        bool toggles;
    };
    // Format 11 with a type of 2 or more toggles; type 0 or 1, or format 10, does not. Each type
    // is ORed into the low bits of typeAndColor under 0x30.
    for (const Case& c :
         {Case{11, 2, true}, Case{11, 1, false}, Case{11, 0, false}, Case{10, 2, false}, Case{11, 8, true}}) {
        curDevMem.format = c.format;
        curDevMem.typeAndColor = static_cast<uint8_t>(0x30 | c.type);
        EXPECT_EQ(e.modeSupportToggling(static_cast<QX_PedalMode>(9)), c.toggles)
            << int(c.format) << int(c.type);
    }
    // curDevMem is left at format 11, type 8 after the loop, so mode 9 is expected to toggle in
    // this sweep too. The expression lists every mode below 60 that is expected to toggle.
    for (int mode = 0; mode < 60; ++mode) {
        const bool expected = mode == 1 || mode == 2 || mode == 3 || mode == 19 || mode == 20 ||
                              (mode >= 22 && mode <= 24) || (mode >= 31 && mode <= 33) || mode == 9;
        EXPECT_EQ(e.modeSupportToggling(static_cast<QX_PedalMode>(mode)), expected) << mode;
    }
}

}  // namespace
}  // namespace qxtest
