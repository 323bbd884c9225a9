// The pages and the page bar: what each page switch sends and shows, what closes with a reason,
// the connected look, the plug-in-mode notice, the bar under the mouse, and the firmware icon.

#include "artwork/drawings/SVGPathView.h"
#include "device/model/SharedState.h"
#include "device/protocol/DeviceCommands.h"
#include "device/virtual/QX_VirtualDevice.h"
#include "editor/ChromeLabels.h"
#include "editor/FirmwareIcon.h"
#include "editor/PageBar.h"
#include "editor/QXCLayout.h"
#include "editor/QXHelpStrip.h"
#include "kit/ControlTag.h"
#include "kit/offscreen/OffscreenFrame.h"
#include "panels/firmware/FirmwareUpdater.h"
#include "panels/monitor/KM_MIDI_Monitor.h"
#include "panels/monitor/MIDIActivity.h"
#include "panels/notices/TestResultView.h"
#include "panels/routing/QXC_Routing.h"
#include "panels/settings/QX_Options.h"
#include "panels/snapshots/ConfirmName.h"
#include "panels/snapshots/PresetManager.h"
#include "panels/sysex/QX_SysEx_Editor.h"
#include "panels/transformer/QXC_Transformer.h"
#include "tests/editor/EditorFixture.h"
#include "views/KeyboardView.h"
#include "widgets/KMButton.h"
#include "widgets/KMContainer.h"
#include "widgets/KMTextButton.h"
#include "widgets/KMTileBar.h"
#include "widgets/svg/KMSVG_MutliValueSwitch.h"

#include <filesystem>
#include <string>
#include <vector>

namespace qxtest {
namespace {

// An editor that logs the input-page operations that the pages call.
class PagesEditor : public Editor
{
public:
    PagesEditor() : Editor(nullptr) {}

    std::vector<std::string> calls;

    // Both overrides only log a string in place of acting on the input page, so tests compare the
    // exact order of calls such as "setControlsVisible 1".
    void setControlsVisible(bool visible) override
    {
        calls.push_back(std::string("setControlsVisible ") + (visible ? "1" : "0"));
    }
    void removeKeyboard() override { calls.emplace_back("removeKeyboard"); }
};

class PagesTest : public EditorFixture
{
protected:
    // Plugs a virtual device into the backend and rescans before opening a 500 by 300 editor on an
    // offscreen frame, then selects device 0, jack 1.
    PagesTest()
    {
        device = QX_VirtualDevice::create(1, 0);
        platform.backend->plug(device);
        platform.rescan();
        editor = std::make_unique<PagesEditor>();
        ed = static_cast<PagesEditor*>(editor.get());
        ed->rect.right = 500;
        ed->rect.bottom = 300;
        ed->setPlatformFactory([] { return std::make_unique<OffscreenPlatformFrame>(); });
        ed->open(nullptr);
        qxuf.curDevice = 0;
        qxuf.curJack = 1;
        // Reports sent while opening are drained and the call log cleared, so each test sees only
        // the commands and calls it causes itself.
        device->takeOutputReports();
        ed->calls.clear();
    }

    // The controls view is used as a container; index must be below its view count.
    CView* controlsChild(uint32 index) const
    {
        return static_cast<CViewContainer*>(ed->controls)->getView(index);
    }
    // Tests treat a value above 0.5 as a lit button.
    float button(const char* tag) const { return ed->pageBar->getButtonValue(makeTag(tag)); }

    std::shared_ptr<VirtualHidDevice> device;
    PagesEditor* ed = nullptr;
};

// 127 appears as the third field of the transformer, routing state and monitor commands below.
constexpr int kStep = 127;

TEST_F(PagesTest, EachPageSendsItsCommandsAndLightsExactlyItsButton)
{
    struct Case
    {
        QX_Pages page;
        QX_Pages from;
        std::vector<Sent> sent;
        const char* lit;  // "mm": the MIDI activity strip's button
    };
    // The second field of QX_CmdPage follows the page's place in this table, 0 to 6; routing also
    // sends a block and three requests, while snapshots, firmware and settings send only the page
    // command.
    const Case cases[] = {
        {QX_PageInputEditor,
         QX_PageMonitor,
         {{QX_CmdPage, 0, 0}, {QX_CmdMonitor, 0, 0}, {QX_CmdMainPageShown, 1, 0}},
         "edtr"},
        {QX_PageRouting,
         QX_PageInputEditor,
         {{QX_CmdPage, 1, 0},
          {QX_CmdRoutingBlock, 1, 0},
          {QX_CmdRoutingRequestA, 1, 0},
          {QX_CmdRoutingRequestB, 1, 0},
          {QX_CmdRoutingRequestC, 1, 0}},
         "adv"},
        {QX_PageTransformer,
         QX_PageRouting,
         {{QX_CmdPage, 2, 0}, {QX_CmdTransformerPage, 0, kStep}, {QX_CmdRoutingState, 0, kStep}},
         "trns"},
        {QX_PageSnapshots, QX_PageTransformer, {{QX_CmdPage, 3, 0}}, "vprs"},
        {QX_PageMonitor, QX_PageSnapshots, {{QX_CmdPage, 4, 0}, {QX_CmdMonitor, 0, kStep}}, "mm"},
        {QX_PageFirmware, QX_PageSettings, {{QX_CmdPage, 5, 0}}, "fw"},
        {QX_PageSettings, QX_PageFirmware, {{QX_CmdPage, 6, 0}}, "OPT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // Each case first switches to another page and drains its reports, so the target page is
        // built fresh and the comparison holds only its own commands.
        ed->showPage(c.from, -1);
        device->takeOutputReports();
        qxuf.pageRequest = c.page;
        // A page request parked before the switch must come back as QX_NoRequest afterwards.
        ed->showPage(c.page, -1);
        EXPECT_EQ(qxuf.pageRequest, QX_NoRequest);
        EXPECT_EQ(commandsOf(*device), c.sent);

        // Six bar buttons and the activity strip's monitor button are counted together, and
        // exactly one of the seven may be lit.
        int lit = 0;
        for (const char* tag : {"edtr", "adv", "trns", "vprs", "fw", "OPT"}) {
            lit += button(tag) > 0.5f;
            EXPECT_EQ(button(tag) > 0.5f, std::string(tag) == c.lit) << tag;
        }
        lit += ed->midiActivity->getMonitorButton() > 0.5f;
        EXPECT_EQ(ed->midiActivity->getMonitorButton() > 0.5f, std::string("mm") == c.lit);
        EXPECT_EQ(lit, 1);

        // Only the page's own view exists, at its place.
        const CView* pages[] = {nullptr,         ed->routingPage,  ed->transformerPage, ed->presetPage,
                                ed->monitorPage, ed->firmwarePage, ed->optionsPage};
        // Slot 0 stays null because the input editor has no page view of its own; the loop checks
        // slots 1 to 6 against the shown page.
        for (int p = 1; p < 7; ++p)
            EXPECT_EQ(pages[p] != nullptr, p == c.page) << "page " << p;
        if (c.page != QX_PageInputEditor) {
            // The firmware page alone is placed at the firmware view; every other page fills the
            // raw controls space.
            const CRect place =
                c.page == QX_PageFirmware ? ed->layout->getFirmwareView() : ed->layout->getRawControlsSpace();
            EXPECT_EQ(pages[c.page]->getViewSize(), place);
        }
    }
}

TEST_F(PagesTest, RemoveViewsKeepsMonitorAndSettingsOnlyForInputSettingsAndDeviceSwitch)
{
    // Reasons 2 and 4 keep the monitor and settings pages; all four reasons drop routing and the
    // SysEx editor, reset the request to 0, and log removeKeyboard exactly once.
    for (int reason : {1, 2, 3, 4}) {
        SCOPED_TRACE(reason);
        ed->showMIDIMonitor(true);
        ed->showOptions(true);
        ed->showRouting(true);
        // The SysEx editor is added straight to the frame, and removeViews is still expected to
        // null the pointer.
        ed->sysExEditor = new QX_SysEx_Editor(CRect(0, 0, 10, 10), 1, ed, nullptr, nullptr);
        ed->getFrame()->addView(ed->sysExEditor);
        ed->calls.clear();
        qxuf.removeViewsRequest = reason;

        ed->removeViews(reason);
        const bool keeps = reason == 2 || reason == 4;
        EXPECT_EQ(ed->monitorPage != nullptr, keeps);
        EXPECT_EQ(ed->optionsPage != nullptr, keeps);
        EXPECT_EQ(ed->routingPage, nullptr);
        EXPECT_EQ(ed->sysExEditor, nullptr);
        EXPECT_EQ(qxuf.removeViewsRequest, 0);
        EXPECT_EQ(ed->calls, std::vector<std::string>{"removeKeyboard"});
        // Returning to the input page makes each reason start from the same page.
        ed->showPage(QX_PageInputEditor, -1);
    }
}

TEST_F(PagesTest, ConnectionChangesShowOnlyOnceAndDisconnectionRequestsTheCleanUp)
{
    // The first setConnected(2) clears the request, logs one setControlsVisible 1 and turns the
    // back colour light grey (229).
    qxuf.connectedRequest = 2;
    ed->setConnected(2);
    EXPECT_EQ(qxuf.connectedRequest, QX_NoRequest);
    EXPECT_EQ(ed->calls, std::vector<std::string>{"setControlsVisible 1"});
    EXPECT_EQ(ed->layout->getBackColor(), (CColor{229, 229, 229, 255}));

    // Showing the same state again adds no call.
    ed->setConnected(2);
    EXPECT_EQ(ed->calls.size(), 1u);

    ed->showPresets(true);
    ed->midiActivity->setCanSee(true);
    // Losing the device hides the controls, parks removeViews reason 1, turns the back colour dark
    // grey (127), closes the snapshots, hides both bars and resets lastNumOpened.
    ed->setConnected(0);
    EXPECT_EQ(ed->calls.back(), "setControlsVisible 0");
    EXPECT_EQ(qxuf.removeViewsRequest, 1);
    EXPECT_EQ(ed->layout->getBackColor(), (CColor{127, 127, 127, 255}));
    EXPECT_EQ(ed->presetPage, nullptr);
    EXPECT_FALSE(ed->midiActivity->getCanSee());
    EXPECT_FALSE(ed->pedalBar->getCanSee());
    EXPECT_EQ(ed->lastNumOpened, 0);
}

TEST_F(PagesTest, BeforeReadyALostDeviceClosesTheTestResultsButNothingElseMoves)
{
    ed->setConnected(2);
    ed->showTestResultView(true);
    ed->calls.clear();
    // With editorReady false, a drop from 2 to 1 only asks for the test results to hide:
    // lastNumOpened stays 2, no input-page call is logged, and connectedShown becomes 1.
    qxuf.editorReady = false;

    ed->setConnected(1);
    EXPECT_EQ(qxuf.testResultRequest, QX_ShowRequestHide);
    EXPECT_EQ(ed->lastNumOpened, 2);
    EXPECT_TRUE(ed->calls.empty());
    EXPECT_EQ(ed->connectedShown, 1);
}

TEST_F(PagesTest, TheSnapshotPageClosesTheKeyboardAndHidesTheInputPage)
{
    ed->keyboardView = new KeyboardView(CRect(0, 0, 10, 10), ed, 1);
    ed->getFrame()->addView(ed->keyboardView);
    CView* control = controlsChild(0);

    // The snapshot page removes the keyboard once and fades the first controls child to nearly
    // transparent.
    ed->showPage(QX_PageSnapshots, -1);
    EXPECT_EQ(ed->calls, std::vector<std::string>{"removeKeyboard"});
    EXPECT_LT(control->getAlphaValue(), 0.01f);

    ed->nameDialog = new ConfirmName(CRect(0, 0, 10, 10), 1, ed, nullptr);
    ed->getFrame()->addView(ed->nameDialog);
    // Closing the snapshots also removes the name dialog and brings the controls back to full
    // opacity.
    ed->showPresets(false);
    EXPECT_EQ(ed->presetPage, nullptr);
    EXPECT_EQ(ed->nameDialog, nullptr);
    EXPECT_EQ(control->getAlphaValue(), 1.0f);
}

TEST_F(PagesTest, ClosingTheSnapshotsSlidesTheControlsHomeAndKeepsTheInputPage)
{
    const CRect home = ed->layout->getRawControlsSpace();
    // Moved well away, as the snapshot page moves them, or a fraction off, as a rescale leaves them.
    for (const CRect away :
         {CRect(home).offset(0, 60).setHeight(home.getHeight() / 2), CRect(home).offset(0.2, 0.1)}) {
        static_cast<CViewContainer*>(ed->controls)->setViewSize(away, true);
        const uint32 children = ed->controls->getNbViews();
        CView* first = controlsChild(0);
        ed->showPresets(true);
        ed->cleanUp();
        // Twenty 10 ms steps on the manual clock, 200 ms in all, fire every due timer so the slide
        // home can finish.
        for (int tick = 0; tick < 20; ++tick) {
            clock.sleepMs(10);
            CTimerService::get().fireDue();
        }
        EXPECT_EQ(ed->presetPage, nullptr);
        EXPECT_EQ(ed->controls->getViewSize(), home);
        // The same child count and the same first child show the container was moved, not rebuilt,
        // with the polarity switch still inside it.
        ASSERT_EQ(ed->controls->getNbViews(), children);
        EXPECT_EQ(controlsChild(0), first);
        EXPECT_EQ(ed->polaritySwitch->getParentView(), ed->controls);

        // The next idle pass lays the display out for the new place and redraws the window soon.
        qxuf.redrawCountdown = QX_NoRequest;
        ed->idle();
        EXPECT_FALSE(ed->controls->animationDone);
        EXPECT_EQ(qxuf.redrawCountdown, 2) << "three passes, this one counted";
    }
}

TEST_F(PagesTest, PluginModeNoticeComesToTheTopAndTheDeviceIsTakenBack)
{
    CFrame* frame = ed->getFrame();
    // With pluginMode 0x10, setPluginMode(true) consumes the request and places the notice at the
    // firmware view.
    pluginMode = 0x10;
    ed->pluginModeRequest = 1;
    ed->setPluginMode(true);
    EXPECT_EQ(ed->pluginModeRequest, QX_NoRequest);
    MovableTextLabel* notice = ed->pluginModeLabel;
    ASSERT_NE(notice, nullptr);
    EXPECT_STREQ(notice->getText(), "Currently running in plugin mode.");
    EXPECT_EQ(notice->getViewSize(), ed->layout->getFirmwareView());

    ed->showRouting(true);
    // The routing page asks for its state; the plug-in-mode commands are what this test follows.
    device->takeOutputReports();
    // After the routing page opens, the test expects pluginModeRequest to hold the pluginMode
    // value.
    EXPECT_EQ(ed->pluginModeRequest, 0x10);
    // Showing the notice again reuses the same label and moves it to the top of the frame's views.
    ed->setPluginMode(true);
    EXPECT_EQ(ed->pluginModeLabel, notice);
    EXPECT_EQ(frame->getView(frame->getNbViews() - 1), notice);

    // Still in plug-in mode: the notice goes, the device stays with the plug-in.
    ed->setPluginMode(false);
    EXPECT_EQ(ed->pluginModeLabel, nullptr);
    EXPECT_TRUE(commandsOf(*device).empty());

    ed->setPluginMode(true);
    pluginMode = 0;
    // Once pluginMode is 0, hiding sends one connect command carrying 1 + 3 and 1; a second hide
    // sends nothing.
    ed->setPluginMode(false);
    EXPECT_EQ(commandsOf(*device), (std::vector<Sent>{{QX_CmdConnect, 1 + 3, 1}}));
    ed->setPluginMode(false);
    EXPECT_TRUE(commandsOf(*device).empty());
}

TEST_F(PagesTest, FirmwarePageOpensOnceAndOnlyLeavingItClearsTheSticker)
{
    ed->pageBar->setUpdateAvailable(true);
    ed->showPage(QX_PageRouting, -1);
    // Switching to routing leaves the update sticker on.
    EXPECT_TRUE(ed->pageBar->isUpdateAvailable());

    qxuf.firmwareIssue = 3;
    // Opening consumes firmwareIssue to 0, gives the page issue 1 and the editor's artwork, and
    // asks for the tips to come to the front.
    ed->showFirmwareUpdate(true, 1);
    EXPECT_EQ(qxuf.firmwareIssue, 0);
    ASSERT_NE(ed->firmwarePage, nullptr);
    EXPECT_EQ(ed->firmwarePage->autoUpdateIssue, 1);
    EXPECT_EQ(ed->firmwarePage->artwork, ed->artwork);
    EXPECT_EQ(qxuf.tipsToFrontRequest, 1);

    // Open already and no service mode: a chosen type waits.
    FirmwareUpdater* page = ed->firmwarePage;
    fwf.typeChosen = true;
    // A second open with issue 2 keeps the same page and issue 1, and leaves typeChosen set.
    ed->showFirmwareUpdate(true, 2);
    EXPECT_EQ(ed->firmwarePage, page);
    EXPECT_EQ(page->autoUpdateIssue, 1) << "no automatic update";
    EXPECT_TRUE(fwf.typeChosen);

    // Only closing the firmware page clears the sticker and returns the icon's title to "Update
    // Firmware".
    ed->showFirmwareUpdate(false, -1);
    EXPECT_EQ(ed->firmwarePage, nullptr);
    EXPECT_FALSE(ed->pageBar->isUpdateAvailable());
    EXPECT_STREQ(ed->pageBar->getFirmwareIcon()->getTipTitle(), "Update Firmware");
}

TEST_F(PagesTest, TestResultsCoverTheWindowAndAskTheFirstDevice)
{
    // The view gets tag "strv" and the frame's full size, and sends one test-results command; a
    // second show sends nothing.
    ed->showTestResultView(true);
    ASSERT_NE(ed->testResults, nullptr);
    EXPECT_EQ(ed->testResults->getTag(), makeTag("strv"));
    EXPECT_EQ(ed->testResults->getViewSize(), ed->getCompFrameSize());
    EXPECT_EQ(commandsOf(*device), (std::vector<Sent>{{QX_CmdTestResults, 0, 0}}));
    ed->showTestResultView(true);
    EXPECT_TRUE(commandsOf(*device).empty());
    ed->showTestResultView(false);
    EXPECT_EQ(ed->testResults, nullptr);
}

TEST_F(PagesTest, NoConnectionScreenShownAgainKeepsItsTitleAndRaisesTheRestoreButton)
{
    CFrame* frame = ed->getFrame();
    ed->showNoConnect(true);
    CView* title = ed->noConnectTitle;
    ASSERT_NE(title, nullptr);
    // The manual view is removed and the restore button pushed to the back, so the second call
    // must recreate the one and raise the other.
    frame->removeView(ed->noConnectManual);
    ed->noConnectManual = nullptr;
    frame->changeViewZOrder(ed->restoreButton, 0);
    qxuf.tipsToFrontRequest = 0;

    // Showing the screen again keeps the same title object, rebuilds the manual view, puts the
    // restore button last among the frame's views and requests the tips in front.
    ed->showNoConnect(true);
    EXPECT_EQ(ed->noConnectTitle, title);
    EXPECT_NE(ed->noConnectManual, nullptr);
    EXPECT_EQ(frame->getView(frame->getNbViews() - 1), ed->restoreButton);
    EXPECT_EQ(qxuf.tipsToFrontRequest, 1);
}

// ---- The page bar ----

CRect inFrame(const CView& parent, const CView& child)
{
    // Only the parent's own offset is added, so the result is in frame coordinates when the parent
    // sits directly in the frame.
    CRect r = child.getViewSize();
    return r.offset(parent.getViewSize().left, parent.getViewSize().top);
}

TEST_F(PagesTest, ButtonsStandInAColumnAboveTheFirmwareSquare)
{
    const PageBar& bar = *ed->pageBar;
    const CRect area(0, 0, bar.getWidth(), bar.getHeight());
    EXPECT_EQ(bar.getBackground()->getViewSize(), area);
    // The first slot: 1.15 wide to 1 high at the top, the button 90 % of it.
    const CRect slot = KMDrawTools::getShapedRect(area, 1.15, kAnchorTopLeft);
    EXPECT_EQ(bar.getButton(makeTag("edtr"))->getViewSize(),
              KMDrawTools::getSmallerRect(slot, 0.9, 0.9, kAnchorCentre));

    // Walking the buttons in order, each top must be at or below the previous bottom (1e-9 slack)
    // and each button must lie within the bar's width.
    double bottom = 0;
    for (const char* tag : {"edtr", "adv", "trns", "vprs", "aSel", "OPT", "man", "fw"}) {
        SCOPED_TRACE(tag);
        const KMButton* button = bar.getButton(makeTag(tag));
        ASSERT_NE(button, nullptr);
        const CRect r = button->getViewSize();
        EXPECT_GE(r.top, bottom - 1e-9);
        EXPECT_GE(r.left, 0);
        EXPECT_LE(r.right, area.right);
        bottom = r.bottom;
    }
    // The firmware icon is a square anchored at the bottom; the auto-select button mirrors
    // qxuf.follow, and three buttons carry fixed manual pages.
    EXPECT_EQ(bar.getFirmwareIcon()->getViewSize(), KMDrawTools::getShapedRect(area, 1, kAnchorBottom));
    EXPECT_EQ(bar.getButton(makeTag("aSel"))->getValue(), qxuf.follow ? 1.0f : 0.0f);
    EXPECT_EQ(bar.getButton(makeTag("trns"))->manualPage, 21);
    EXPECT_EQ(bar.getButton(makeTag("fw"))->manualPage, 32);
    EXPECT_EQ(bar.getButton(makeTag("aSel"))->manualPage, 7);
}

TEST_F(PagesTest, ClickingRoutingParksTheRequestAndTheIdlePassShowsThePage)
{
    CFrame* frame = ed->getFrame();
    const PageBar& bar = *ed->pageBar;
    CPoint where = inFrame(bar, *bar.getButton(makeTag("adv"))).getCenter();
    // A click in the frame only parks the routing request; the page is not built until the idle
    // pass.
    frame->onMouseDown(where, kLButton);
    frame->onMouseUp(where, kLButton);
    EXPECT_EQ(qxuf.pageRequest, QX_PageRouting);
    EXPECT_EQ(ed->routingPage, nullptr);

    // The idle pass builds the routing page, lights its button, unlights the editor button and
    // clears the request.
    ed->idle();
    EXPECT_NE(ed->routingPage, nullptr);
    EXPECT_EQ(button("adv"), 1.0f);
    EXPECT_EQ(button("edtr"), 0.0f);
    EXPECT_EQ(qxuf.pageRequest, QX_NoRequest);
}

// Counts its draws.
class DrawCounter : public CView
{
public:
    using CView::CView;
    void draw(CDrawContext*) override { ++draws; }
    int draws = 0;
};

TEST_F(PagesTest, APageOverTheInputPageKeepsWhatItCoversFromBeingDrawn)
{
    CFrame* frame = ed->getFrame();
    // A 20 by 20 counter is placed at the controls' centre, where any covering page lies over it.
    CRect middle(0, 0, 20, 20);
    middle.offset(ed->controls->getWidth() / 2, ed->controls->getHeight() / 2);
    auto* covered = new DrawCounter(middle);
    ed->controls->addView(covered);
    auto* context = CairoOffscreenContext::create(frame->getWidth(), frame->getHeight());
    // Invalidates and redraws the whole frame, returning how many times the counter drew: 1 when
    // visible, 0 when covered.
    const auto drawsInAFullRedraw = [&] {
        const int before = covered->draws;
        frame->invalid();
        frame->redraw(context);
        return covered->draws - before;
    };
    // Each click is followed by an idle pass because clicks only park page requests.
    const auto click = [&](const CView& parent, const CView& button) {
        CPoint where = inFrame(parent, button).getCenter();
        frame->onMouseDown(where, kLButton);
        frame->onMouseUp(where, kLButton);
        ed->idle();
    };
    const PageBar& bar = *ed->pageBar;
    EXPECT_EQ(drawsInAFullRedraw(), 1);
    // Routing and transformer paint an opaque background; the settings page a panel.
    for (const char* tag : {"adv", "trns", "OPT"}) {
        SCOPED_TRACE(tag);
        click(bar, *bar.getButton(makeTag(tag)));
        EXPECT_EQ(drawsInAFullRedraw(), 0);
        click(bar, *bar.getButton(makeTag("edtr")));
        EXPECT_EQ(drawsInAFullRedraw(), 1);
    }
    // This one-input device has no MIDI activity strip, whose button asks for the monitor.
    qxuf.pageRequest = QX_PageMonitor;
    ed->idle();
    ASSERT_NE(ed->monitorPage, nullptr);
    EXPECT_EQ(drawsInAFullRedraw(), 0);
    // The firmware page covers the page bar too; it is left through its own button.
    click(bar, *bar.getButton(makeTag("fw")));
    ASSERT_NE(ed->firmwarePage, nullptr);
    EXPECT_EQ(drawsInAFullRedraw(), 0);
    // The offscreen context is released once the test is done with it.
    context->forget();
}

TEST_F(PagesTest, TheFirmwareIconOpensTheFirmwarePageAndAShiftControlClickAsksForRecovery)
{
    CFrame* frame = ed->getFrame();
    const PageBar& bar = *ed->pageBar;
    CPoint where = inFrame(bar, *bar.getButton(makeTag("fw"))).getCenter();
    // Shift plus control on the firmware icon asks for recovery and parks no page request.
    frame->onMouseDown(where, kLButton | kShift | kControl);
    frame->onMouseUp(where, kLButton | kShift | kControl);
    EXPECT_EQ(fwf.recoveryMode, QX_RecoveryAsked);
    EXPECT_EQ(qxuf.pageRequest, QX_NoRequest);

    fwf.recoveryMode = QX_RecoveryOff;
    // A plain click after resetting recovery opens the firmware page through the idle pass and
    // leaves recovery off.
    frame->onMouseDown(where, kLButton);
    frame->onMouseUp(where, kLButton);
    ed->idle();
    EXPECT_NE(ed->firmwarePage, nullptr);
    EXPECT_EQ(fwf.recoveryMode, QX_RecoveryOff);
}

// A control right-clicked for help that leaves the window with its page while the help strip
// shows it is forgotten: the strip's next redraws and a click where it was reach nothing freed
// (AddressSanitizer reports any read of the control).
TEST_F(PagesTest, TheHelpStripForgetsAControlThatLeavesWithItsPage)
{
    CFrame* frame = ed->getFrame();
    const PageBar& bar = *ed->pageBar;
    const auto clickAt = [&](CPoint where, CButtonState buttons) {
        frame->onMouseDown(where, buttons);
        frame->onMouseUp(where, buttons);
    };
    clickAt(inFrame(bar, *bar.getButton(makeTag("fw"))).getCenter(), kLButton);
    ed->idle();
    ASSERT_NE(ed->firmwarePage, nullptr);
    KMTextButton* update = ed->firmwarePage->getMainButton();
    CPoint onUpdate = update->getViewSize().getCenter();
    // The button centre is converted from its parent's coordinates to frame coordinates because
    // the frame's mouse handlers take frame points.
    update->getParentView()->localToFrame(onUpdate);
    clickAt(onUpdate, kRButton);
    auto* strip = dynamic_cast<QXHelpStrip*>(ed->helpView);
    ASSERT_NE(strip, nullptr);
    // The right-click made the strip show help for the update button, so the strip holds it as its
    // sender.
    ASSERT_EQ(strip->getSender(), static_cast<KMExt*>(update));
    const CPoint onStrip = strip->getViewSize().getCenter();

    // Another page asked for, as the page bar asks.
    qxuf.pageRequest = QX_PageRouting;
    // The idle pass removes the firmware page with the button, and the strip must drop its sender.
    ed->idle();
    ASSERT_EQ(ed->firmwarePage, nullptr);
    EXPECT_EQ(strip->getSender(), nullptr);
    // Rendering and then clicking the strip exercise its redraw and click handling after the
    // control is gone.
    EXPECT_TRUE(writePNG((testing::TempDir() + "help_strip_after_page.png").c_str(), 3));
    clickAt(onStrip, kLButton);
}

TEST_F(PagesTest, UpdateAvailableKeepsTitleAndStickerTogetherAndTransformerFlashesOrange)
{
    PageBar& bar = *ed->pageBar;
    FirmwareIcon* icon = bar.getFirmwareIcon();
    // The sticker state and the tip title switch together in both directions.
    bar.setUpdateAvailable(true);
    EXPECT_TRUE(icon->isUpdateAvailable());
    EXPECT_STREQ(icon->getTipTitle(), "Firmware Update Available");
    bar.setUpdateAvailable(false);
    EXPECT_STREQ(icon->getTipTitle(), "Update Firmware");

    // Flashing the transformer button sets its press colour to orange (255, 183, 0) and requests
    // its fade timer to start.
    bar.flashTransformer();
    const KMButton* transformer = bar.getButton(makeTag("trns"));
    EXPECT_EQ(transformer->pressColor, (CColor{255, 183, 0, 255}));
    EXPECT_TRUE(transformer->fadeTimer.startRequested);
}

TEST_F(PagesTest, WindowWithPageBarForLooking)
{
    ed->setConnected(1);
    ed->pageBar->setUpdateAvailable(true);
    const auto dir = std::filesystem::path(::testing::TempDir());
    // Three pages are rendered to PNG files in the temp directory and their paths printed; only
    // the write is checked.
    for (QX_Pages page : {QX_PageInputEditor, QX_PageRouting, QX_PageFirmware}) {
        ed->showPage(page, -1);
        const auto png = dir / ("editor-page-" + std::to_string(page) + ".png");
        EXPECT_TRUE(writePNG(png.c_str()));
        std::printf("window: %s\n", png.c_str());
    }
}

// ---- The firmware icon on its own ----

class FirmwareIconTest : public ::testing::Test
{
protected:
    FirmwareIconTest()
    {
        // A 100 by 100 push-button icon takes its drawing from the catalogue and sits in a 120 by
        // 120 offscreen frame; the destructor calls forget on the catalogue.
        icon = new FirmwareIcon(CRect(0, 0, 100, 100), nullptr, makeTag("fw"),
                                &catalogue->get<SVG_FIRMWARE_ICON>(), kTransparentCColor, 1, nullptr,
                                "Update Firmware", "---", "---", 0.8f);
        icon->setPushButton(true);
        f.frame().addView(icon);
    }
    ~FirmwareIconTest() override { catalogue->forget(); }

    OffscreenFrame f{120, 120};
    SVGPathView* catalogue = new SVGPathView(CRect(0, 0, 1, 1), 1);
    FirmwareIcon* icon;
};

TEST_F(FirmwareIconTest, ShiftControlPressIsARecoveryClick)
{
    struct Case
    {
        int32 modifiers;
        bool recovery;
    };
    // Only shift and control together make a recovery click; either alone or neither does not.
    for (const Case& c :
         {Case{kShift | kControl, true}, Case{kShift, false}, Case{kControl, false}, Case{0, false}}) {
        SCOPED_TRACE(c.modifiers);
        f.click(CPoint(50, 50), kLButton | c.modifiers);
        EXPECT_EQ(icon->isRecoveryClick(), c.recovery);
    }
}

TEST_F(FirmwareIconTest, StickerIsDrawnOnlyWhileAnUpdateIsAvailable)
{
    // The sticker's bar and dot centres come from the icon's own static helpers, so the sampled
    // pixels follow its geometry.
    const CPoint bar = FirmwareIcon::stickerBar(CRect(0, 0, 100, 100)).getCenter();
    const CPoint dot = FirmwareIcon::stickerDot(CRect(0, 0, 100, 100)).getCenter();
    const auto pixel = [&](CPoint p) {
        f.renderAll();
        return f.image()->getPixel(static_cast<int32>(p.x), static_cast<int32>(p.y));
    };
    // A sticker pixel is strongly red, mid green (110 to 145) and nearly without blue.
    const auto isSticker = [](CColor c) {
        return c.red > 240 && c.green > 110 && c.green < 145 && c.blue < 15;
    };

    EXPECT_FALSE(isSticker(pixel(bar)));
    // setUpdateAvailable returns true only when the state changes; setting it again returns false.
    EXPECT_TRUE(icon->setUpdateAvailable(true));
    EXPECT_FALSE(icon->setUpdateAvailable(true));
    EXPECT_TRUE(isSticker(pixel(bar)));
    EXPECT_TRUE(isSticker(pixel(dot)));
    f.writePNG((std::filesystem::path(::testing::TempDir()) / "firmware-icon-sticker.png").c_str());
    icon->setUpdateAvailable(false);
    EXPECT_FALSE(isSticker(pixel(bar)));
}

}  // namespace
}  // namespace qxtest
