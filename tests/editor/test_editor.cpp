// The editor object and the window it assembles without a device.

#include "device/link/HID_Platform.h"
#include "device/model/SharedState.h"
#include "editor/ChromeLabels.h"
#include "editor/KMAnimatedView.h"
#include "editor/QXCLayout.h"
#include "kit/ControlTag.h"
#include "panels/snapshots/KMConfirmation.h"
#include "panels/transformer/QXC_Transformer.h"
#include "tests/editor/EditorFixture.h"
#include "tests/support/ExpectRect.h"
#include "views/CubicCurveWithWaveform.h"
#include "views/GestureSwitches.h"
#include "views/InputType.h"
#include "views/InstanceSelector.h"
#include "views/KMOpttionButtons.h"
#include "views/KMSmoothingBackPanel.h"
#include "views/KeyboardIcon.h"
#include "views/PedSelector.h"
#include "views/VertInd.h"
#include "widgets/KMCombinationTextEdit.h"
#include "widgets/KMContainer.h"
#include "widgets/KMMultiValueSwitch.h"
#include "widgets/KMNewTextButton.h"
#include "widgets/KMStackedNumericTextEditNoArrows.h"
#include "widgets/KMTextButton.h"
#include "widgets/KMTileBar.h"
#include "widgets/KMTipMan.h"
#include "widgets/KMVertSlider.h"
#include "widgets/KMVerticleRangeWithMeter.h"
#include "widgets/KM_Help_View.h"
#include "widgets/svg/KMOpenTileSelector.h"
#include "widgets/svg/KMSVG_MutliValueSwitch.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <typeindex>

namespace qxtest {
namespace {

using EditorObject = EditorFixture;

// The tag a view answers to: a control's own, a composite edit's number tag.
long tagOf(CView* view)
{
    // The two composite edit types are tried before the generic control branch, so a composite
    // edit that is also a CControl is keyed by its editTag rather than getTag. A view that matches
    // none of the three casts gives -1, which byTag then skips.
    if (auto* edit = dynamic_cast<KMCombinationTextEdit*>(view))
        return edit->editTag;
    if (auto* edit = dynamic_cast<KMStackedNumericTextEditNoArrows*>(view))
        return edit->editTag;
    if (auto* control = dynamic_cast<CControl*>(view))
        return control->getTag();
    return -1;
}

// Every tagged child of `container` by its tag; a tag met twice is reported.
std::map<long, CView*> byTag(CViewContainer* container)
{
    // Only the direct children of the container are scanned; views inside nested containers are
    // not collected.
    std::map<long, CView*> views;
    for (uint32 i = 0; i < container->getNbViews(); ++i) {
        CView* view = container->getView(i);
        const long tag = tagOf(view);
        // Tags of zero or below are left out, and that includes the -1 that tagOf returns for
        // untagged views.
        if (tag <= 0)
            continue;
        // On a duplicate tag, emplace keeps the first view and returns false. The failure names
        // the tag in hex, and the map goes on holding the earlier view.
        EXPECT_TRUE(views.emplace(tag, view).second) << "tag " << std::hex << tag << " twice";
    }
    return views;
}

// Whether a view of the toolkit is switched visible; kit views without the switch count as not.
bool canSee(CView* view)
{
    // The cast yields null for a null view or a non-KMExt view, so any view without the switch
    // counts as hidden here.
    const auto* ext = dynamic_cast<KMExt*>(view);
    return ext && ext->getCanSee();
}

void expectRect(const CRect& actual, const CRect& expected)
{
    // Fixes the tolerance at 1e-3 units, the same tolerance the editor-size test uses with
    // EXPECT_NEAR.
    qxtest::expectRect(actual, expected, 1e-3);
}

TEST_F(EditorObject, ConstructionParksNoRequests)
{
    // The shared state is set to non-default values before construction. The checks below then
    // prove that constructing an Editor resets these fields instead of inheriting them.
    qxuf.redrawCountdown = 5;
    qxuf.connectedRequest = 2;
    qxuf.firmwareIssue = QX_FirmwareIssueOpen;
    Editor& e = makeEditor();
    EXPECT_EQ(e.modeMenuRequest, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(e.followJack, -1);
    EXPECT_EQ(e.midiActivityResize, -1);
    EXPECT_EQ(e.routingRebuild, -1);
    EXPECT_EQ(e.deviceCountRequest, -1);
    EXPECT_EQ(e.pendingMode, (std::array<uint8_t, 3>{0, 0, 0}));
    EXPECT_EQ(e.ownsDevices, 1);
    // No frame exists until open is called.
    EXPECT_EQ(e.getFrame(), nullptr);
    EXPECT_EQ(qxuf.redrawCountdown, -1);
    EXPECT_EQ(qxuf.connectedRequest, -1);
    EXPECT_EQ(qxuf.nameDialogRequest, QX_NameDialogNone);
    EXPECT_EQ(qxuf.firmwareIssue, QX_FirmwareIssueNone);
    EXPECT_EQ(ver.load().major, 1);
    EXPECT_FALSE(qxuf.editorReady);
    // setNumDevices only parks the count in deviceCountRequest; the idle pass applies it later.
    e.setNumDevices(3);
    EXPECT_EQ(e.deviceCountRequest, 3);
}

TEST_F(EditorObject, EditorSizeIsTheLargestFiveToThreeRectangleWithAReducedCaseAt812)
{
    struct Case
    {
        int width;
        int height;
        CRect expected;
    };
    // These are the heights of the pure aspect-bound rectangle at the widths just either side of
    // 812. Those two cases use the full width and centre the rectangle vertically, with no
    // reduction.
    const double h811 = 811 / Editor::kAspect;
    const double h813 = 813 / Editor::kAspect;
    // At 812 × 300 the 730.8 × 285 top-centred part is height-bound: 475 wide, centred.
    const double reducedHeight = 300 * 0.95;
    const double reducedWidth = reducedHeight * Editor::kAspect;
    // At 812 × 600 the usable part is 812 × 0.9 = 730.8 wide, starting at 40.6 (812 × 0.05) and
    // ending at 771.4. It is 600 × 0.95 = 570 tall, measured from the top. Because 730.8 / kAspect
    // fits inside 570, the rectangle is width-bound and centred in those 570 units. The 812 × 300
    // case is height-bound instead.
    const Case cases[] = {
        {811, 490, CRect(0, (490 - h811) / 2, 811, (490 + h811) / 2)},
        {813, 490, CRect(0, (490 - h813) / 2, 813, (490 + h813) / 2)},
        {812, 600,
         CRect(40.6, (570 - 730.8 / Editor::kAspect) / 2, 771.4, (570 + 730.8 / Editor::kAspect) / 2)},
        {812, 300, CRect(406 - reducedWidth / 2, 0, 406 + reducedWidth / 2, reducedHeight)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // Each case builds a fresh editor of its own size through the fixture.
        Editor& e = makeEditor(c.width, c.height);
        const CRect r = e.getEditorSize();
        EXPECT_NEAR(r.left, c.expected.left, 1e-3);
        EXPECT_NEAR(r.top, c.expected.top, 1e-3);
        EXPECT_NEAR(r.right, c.expected.right, 1e-3);
        EXPECT_NEAR(r.bottom, c.expected.bottom, 1e-3);
    }
}

TEST_F(EditorObject, CloseTwiceAndWithARecordingOpen)
{
    Editor& e = openEditor();
    // A real file is opened so that close has a live log stream to shut. Setting recording to 1
    // marks a recording as running at the moment of closing.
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
    // A second close on an already closed editor must go through and leave the frame null.
    e.close();
    EXPECT_EQ(e.getFrame(), nullptr);
    std::filesystem::remove(path);

    // And it opens again afterwards, anew.
    e.open(nullptr);
    // Reopening after close builds a new layout and sets editorOpen back to 1.
    EXPECT_NE(e.layout, nullptr);
    EXPECT_EQ(qxuf.editorOpen, 1);
}

TEST_F(EditorObject, AnAnsweredConfirmationGoesWithTheWindow)
{
    // A plug-in host closes and opens one editor many times; an answered confirmation must not
    // outlive the window that held it.
    Editor& e = openEditor();
    // Three rounds of close and open run on the same editor. A pointer left over from one round's
    // close would therefore be reached by the next open or idle.
    for (int round = 0; round < 3; ++round) {
        auto* answered = new KMConfirmation(CRect(0, 0, 10, 10), &e, 0, 1);
        e.getFrame()->addView(answered);
        e.pendingConfirmation = answered;
        // close has to clear pendingConfirmation, because the idle pass after the reopen would
        // otherwise act on a confirmation from the previous window.
        e.close();
        EXPECT_EQ(e.pendingConfirmation, nullptr);
        e.open(nullptr);
        e.idle();
    }
}

TEST_F(EditorObject, ReadyToCloseClosesThePopUpsOfTheWindow)
{
    Editor& e = openEditor();
    // Opening the transformer page gives it an input type selector. Calling valueChanged on that
    // selector opens a tile selector inside the page. The pedal-kind popup is stood up as a bare
    // KMControl added to the frame.
    e.showTransformer(true);
    ASSERT_NE(e.transformerPage, nullptr);
    auto* popup = new KMControl(CRect(0, 0, 10, 10), &e, 0, 1);
    e.getFrame()->addView(popup);
    e.pedalKindPopup = popup;
    QXC_Transformer& page = *e.transformerPage;
    page.valueChanged(page.inputTypeSelector());
    ASSERT_NE(page.tileSelector(), nullptr);
    // getReadyToClose must dismiss both pop-ups. The page's tile selector is cleared, and the
    // pedal-kind popup is removed from the frame and its field nulled.
    e.getReadyToClose();
    EXPECT_EQ(page.tileSelector(), nullptr);
    EXPECT_EQ(e.pedalKindPopup, nullptr);
    EXPECT_FALSE(e.getFrame()->isChild(popup));
}

TEST_F(EditorObject, AWindowThatCannotOpenLeavesTheEditorClosed)
{
    // An X server may refuse the connection; the program then says so instead of building views
    // into a frame that does not exist.
    struct Refusing : OffscreenPlatformFrame
    {
        // The platform frame refuses to open, as a display connection that fails would.
        bool open(CFrame&, void*) override { return false; }
    };
    Editor& e = makeEditor();
    // The factory is installed before open, so the refusing platform frame is the one open uses.
    e.setPlatformFactory([] { return std::make_unique<Refusing>(); });
    // open reports the failure and leaves no frame, layout or open count behind.
    EXPECT_FALSE(e.open(nullptr));
    EXPECT_EQ(e.getFrame(), nullptr);
    EXPECT_EQ(e.layout, nullptr);
    EXPECT_EQ(qxuf.editorOpen, 0);
    // close must still be callable after an open that failed.
    e.close();
}

TEST_F(EditorObject, OpenWithoutADeviceShowsTheNoConnectionScreen)
{
    Editor& e = openEditor();
    CFrame* frame = e.getFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(qxuf.editorOpen, 1);
    EXPECT_TRUE(qxuf.editorReady);
    // With no device present, the HID platform is left scanning automatically for one to appear.
    EXPECT_TRUE(HID_Platform::Get()->autoScan);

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
    // The help view must be the frame's last child, so it draws above every other view.
    EXPECT_EQ(frame->getView(count - 1), e.helpView);
    EXPECT_EQ(frame->getHelpView(), e.helpView);
    EXPECT_FALSE(e.helpView->getCanSee());
    // tips starts at count as a not-found marker, and the loop keeps the index of the last match.
    // A result below count - 1 proves the tip manager is present and lies beneath the help view.
    uint32 tips = count;
    for (uint32 i = 0; i < count; ++i)
        if (frame->getView(i) == e.tipManager)
            tips = i;
    EXPECT_LT(tips, count - 1);

    // The layout first, the catalogue next; the controls container drives the layout's areas.
    EXPECT_EQ(frame->getView(0), e.layout);
    EXPECT_EQ(frame->getView(1), reinterpret_cast<CView*>(e.artwork));
    EXPECT_EQ(e.layout->getControls(), e.controls);
    // open parks mode-menu requests of type 3 for sets 2 and 3 and leaves set 1 at 0. A later idle
    // pass builds those menus.
    EXPECT_EQ(e.modeMenuRequest, (std::array<int, 3>{0, 3, 3}));
    EXPECT_EQ(e.pedalSelector->menus[1], e.modeMenu2);

    // The window is rendered to a PNG in the test temporary directory, and its path is printed for
    // looking at by hand.
    const auto png = std::filesystem::path(::testing::TempDir()) / "editor-no-device.png";
    EXPECT_TRUE(writePNG(png.c_str()));
    std::printf("window: %s\n", png.c_str());
}

TEST_F(EditorObject, OpenBuildsTheInputControlsWithTheirClassesTagsAndFirstPlaces)
{
    // A 700 × 420 window is used so that the expected first places all come from the layout at
    // that size.
    Editor& e = openEditor(700, 420);
    const QXCLayout& l = *e.layout;
    const KMOpttionButtons& o = *e.optionButtons;
    const auto controls = byTag(e.controls);
    struct Row
    {
        const char* tag;
        std::type_index type;
        CRect first;
    };
    const std::type_index textButton = typeid(KMTextButton);
    // Each row gives a tag, the exact class of the view, and its rectangle right after open. The
    // NO rows share the inv rectangles, MORE shares the reset rectangle, and "real" sits at the
    // origin with 50 × 30 scaled by the layout.
    const Row rows[] = {
        {"xyz", textButton, l.getMode()},
        {"xyz2", textButton, l.getMode2()},
        {"xyz3", textButton, l.TS_getMode3(6)},
        {"inv", textButton, o.getInvRect(0)},
        {"inv2", textButton, o.getInvRect(1)},
        {"inv3", textButton, o.getInvRect(2)},
        {"tgl1", textButton, o.getToggleRect(0)},
        {"tgl2", textButton, o.getToggleRect(1)},
        {"tgl3", textButton, o.getToggleRect(2)},
        {"NO01", textButton, o.getInvRect(0)},
        {"NO02", textButton, o.getInvRect(1)},
        {"NO03", textButton, o.getInvRect(2)},
        {"ftr", textButton, o.getSmoothRect()},
        {"auto", textButton, l.getSenseRect()},
        {"rst", textButton, l.getResetRect()},
        {"MORE", typeid(KMOpenTileSelector), l.getResetRect()},
        {"TRIP", typeid(KMVertSlider), e.weightSlider->getViewSize()},
        {"rbnr", typeid(KMMultiValueSwitch), l.getRibbonRelease()},
        {"rbpn", typeid(KMMultiValueSwitch), l.getRibbonRelative()},
        {"uid", typeid(KMNewTextButton), l.getIncDecRect(3, 0)},
        {"uie", typeid(KMNewTextButton), l.getIncDecRect(3, 1)},
        {"uif", typeid(KMNewTextButton), l.getIncDecRect(3, 2)},
        {"lfs", typeid(KMNewTextButton), l.getFSLinkRect()},
        {"swap", typeid(KMNewTextButton), l.getSwapButtonsRect()},
        {"real", typeid(KMMultiValueSwitch), CRect(0, 0, 50 * l.getScaler(), 30 * l.getScaler())},
        {"smth", typeid(KMStackedNumericTextEditNoArrows), l.getExpControlRect(0)},
        {"SRC", typeid(KMStackedNumericTextEditNoArrows), l.getExpControlRect(1)},
        {"dead", typeid(KMStackedNumericTextEditNoArrows), l.getExpControlRect(2)},
        {"ssty", typeid(KMStackedNumericTextEditNoArrows), l.getExpControlRect(3)},
        {"SCAN", typeid(KMStackedNumericTextEditNoArrows), l.getSmoothing()},
        {"SQZ", typeid(KMStackedNumericTextEditNoArrows), l.getWeightRect()},
        {"HHT", typeid(KMStackedNumericTextEditNoArrows), l.getThreshRect()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tag);
        // makeTag turns each tag string into the numeric tag that byTag keyed the map by.
        const auto found = controls.find(makeTag(row.tag));
        ASSERT_NE(found, controls.end());
        CView* view = found->second;
        // typeid on the dereferenced view gives its dynamic type, so a subclass of the expected
        // class fails the check; the class must match exactly.
        EXPECT_EQ(std::type_index(typeid(*view)), row.type);
        expectRect(view->getViewSize(), row.first);
    }
    // The calibrate button is looked up by the plain number 5, not by a makeTag string.
    const auto calibrate = controls.find(5);
    ASSERT_NE(calibrate, controls.end());
    EXPECT_EQ(std::type_index(typeid(*calibrate->second)), std::type_index(typeid(KMFlashingTextButton)));
    expectRect(calibrate->second->getViewSize(), o.getCalRect());
    const auto polarity = controls.find(makeTag("polr"));
    ASSERT_NE(polarity, controls.end());
    auto* polaritySwitch = dynamic_cast<KMSVG_MutliValueSwitch*>(polarity->second);
    ASSERT_NE(polaritySwitch, nullptr);
    EXPECT_EQ(polaritySwitch->getNumOptions(), 3);
    // The polarity switch only has to lie within the first input's area; its exact rectangle is
    // not fixed.
    EXPECT_TRUE(l.getIn1().rectInside(polaritySwitch->getViewSize()));

    // The hi-hat range and the version button, found by their fields.
    EXPECT_EQ(e.hihatRange->getParentView(), e.controls);
    expectRect(e.hihatRange->getViewSize(), l.getHihatThresh());
    EXPECT_EQ(e.versionButton->getParentView(), e.getFrame());
    EXPECT_EQ(e.restoreButton->getParentView(), e.getFrame());
    EXPECT_EQ(e.restoreButton->getTag(), makeTag("RSTR"));
    expectRect(e.restoreButton->getViewSize(), l.getRestoreRect());

    // The twelve MIDI edits and the seven input edits: labels and ranges.
    struct Range
    {
        const char* tag;
        const char* label;
        float minimum;
        float maximum;
    };
    // There are twelve MIDI edits (channel, CC, min and max for each of the three sets) followed
    // by seven input edits. Each has its label and its inclusive minimum and maximum.
    const Range ranges[] = {
        {"chan", "CHANNEL", 1, 16},    {"chn2", "CHANNEL", 1, 16},
        {"chn3", "CHANNEL", 1, 16},    {"cc", "CC", 0, 127},
        {"cc2", "CC", 0, 127},         {"cc3", "CC", 0, 127},
        {"min1", "MIN", 0, 127},       {"min2", "MIN", 0, 127},
        {"min3", "MIN", 0, 127},       {"max1", "MAX", 0, 127},
        {"max2", "MAX", 0, 127},       {"max3", "MAX", 0, 127},
        {"smth", "SMOOTH", 0, 100},    {"SRC", "RATE", 1, 800},
        {"dead", "Dead Size", 0, 100}, {"ssty", "Sensitivity", 1, 100},
        {"SCAN", "TIME", 14, 65},      {"SQZ", "WEIGHT", 0, 100},
        {"HHT", "MIN", 0, 100},
    };
    for (const Range& range : ranges) {
        SCOPED_TRACE(range.tag);
        const auto found = controls.find(makeTag(range.tag));
        ASSERT_NE(found, controls.end());
        const auto expectRange = [&](const auto& edit) {
            EXPECT_STREQ(edit.labelText, range.label);
            EXPECT_EQ(edit.minVal, range.minimum);
            EXPECT_EQ(edit.maxVal, range.maximum);
        };
        // The arrowless stacked edit is tried first and checked only for label and range. Any
        // other view must be a combination edit, and that kind must also have a left arrow.
        if (auto* bare = dynamic_cast<KMStackedNumericTextEditNoArrows*>(found->second)) {
            expectRange(*bare);
            continue;
        }
        auto* edit = dynamic_cast<KMCombinationTextEdit*>(found->second);
        ASSERT_NE(edit, nullptr);
        expectRange(*edit);
        EXPECT_NE(edit->leftArrow, nullptr);
    }

    // The set backgrounds and the bars are tile bars: dragging them moves the window, as does the
    // background itself.
    EXPECT_NE(dynamic_cast<KMTileBar*>(e.layout), nullptr);
    // Every bar must exist; the three rectangles below pin where the pedal bar and the set 2 and
    // set 3 bars sit.
    for (KMTileBar* bar :
         {e.deviceBar, e.controlsBar, e.pedalBar, e.curveBar, e.setBars[0], e.setBars[1], e.setBars[2]})
        ASSERT_NE(bar, nullptr);
    expectRect(e.pedalBar->getViewSize(), l.getCurveBack());
    expectRect(e.setBars[1]->getViewSize(), l.getMM2());
    expectRect(e.setBars[2]->getViewSize(), l.getFS_MM3());

    // Manual pages.
    EXPECT_EQ(e.pedalKindSelector->manualPage, 8);
    // These manual page numbers are what each control carries after open.
    EXPECT_EQ(e.calibrateButton->manualPage, 9);
    EXPECT_EQ(e.instanceSelector[2]->manualPage, 23);
    EXPECT_EQ(e.ribbonRelease->manualPage, 18);

    // The whole input page at its first places, for looking at.
    e.showNoConnect(false);
    // showNoConnect(false) is called, and then every view on the input page's hide list is made
    // visible. The rendered PNG then shows the whole input page as if a device were connected.
    for (KMExt* view : e.inputPageHideList())
        view->setCanSee(true);
    const auto png = std::filesystem::path(::testing::TempDir()) / "editor-input-page.png";
    EXPECT_TRUE(writePNG(png.c_str()));
    std::printf("window: %s\n", png.c_str());
}

TEST_F(EditorObject, OpenGivesTheControlsTheirFixedLooks)
{
    Editor& e = openEditor();
    // Every mode button starts with the same text, label offset and glass drawing, whatever set it
    // belongs to.
    for (KMTextButton* mode : e.modeButtons) {
        EXPECT_STREQ(mode->getText(), "Control Change");
        EXPECT_FLOAT_EQ(mode->labelOffsetX, -0.075f);
        EXPECT_TRUE(mode->drawGlass);
    }
    EXPECT_FLOAT_EQ(e.polaritySwitch->drawingAlpha, 0.75f) << "the face's own, which dimming keeps";
    EXPECT_FLOAT_EQ(e.pedalKindSelector->drawingAlpha, 0.8f) << "the face's own, which dimming keeps";
    // Each MIDI edit is checked for its panel background and the low colour of its meter. The tag
    // is streamed so a failure names the edit.
    for (KMStackedNumericTextEdit* edit : e.midiEdits) {
        EXPECT_EQ(edit->panel->getBackColor(), CColor(0, 0, 0, 12)) << edit->editTag;
        EXPECT_EQ(edit->edit->meterLowColor, CColor(255, 195, 90, 255)) << edit->editTag;
    }
    for (KMStackedNumericTextEditNoArrows* edit : e.inputEdits)
        EXPECT_EQ(edit->edit->normalColor, CColor(255, 255, 255, 204)) << edit->editTag;

    // CALIBRATE's bubble carries no on or off line, only its title.
    KMFlashingTextButton& calibrate = *e.calibrateButton;
    // The button is hidden after open, so it is made visible first. Moving the mouse over its
    // centre then shows its tooltip.
    calibrate.setCanSee(true);
    CPoint centre = calibrate.getViewSize().getCenter();
    calibrate.onMouseMoved(centre, CButtonState());
    EXPECT_STREQ(e.tipManager->getTitle(), "Calibrate Pedal Range");
    // "---" as the text shows that the bubble has no on or off line, only the title.
    EXPECT_STREQ(e.tipManager->getText(), "---");
}

TEST_F(EditorObject, OpenHidesEveryListedInputControl)
{
    Editor& e = openEditor();
    const auto controls = byTag(e.controls);
    for (const char* tag :
         {"kbi0", "kbi1", "kbi2", "kbi3", "kbi4", "kbi5", "rbnr", "rbpn", "inv",  "inv2", "inv3", "NO01",
          "NO02", "NO03", "tgl1", "tgl2", "tgl3", "chan", "chn2", "chn3", "cc",   "cc2",  "cc3",  "min1",
          "min2", "min3", "max1", "max2", "max3", "mom1", "mom2", "mom3", "polr", "xyz",  "xyz2", "xyz3",
          "ftr",  "curv", "hht",  "sel",  "auto", "tf1",  "smth", "SRC",  "dead", "ssty", "HHT",  "SQZ",
          "SCAN", "TRIP", "uid",  "uie",  "uif",  "lfs",  "swap", "MORE"}) {
        SCOPED_TRACE(tag);
        const auto found = controls.find(makeTag(tag));
        // The hi-hat range is checked through its field instead of the map, and its lookup result
        // is not asserted.
        if (std::string_view(tag) == "hht") {
            EXPECT_FALSE(e.hihatRange->getCanSee());
            continue;
        }
        // Every other listed tag must be among the controls and be switched hidden.
        ASSERT_NE(found, controls.end());
        EXPECT_FALSE(canSee(found->second));
    }
    // These views are reached through fields rather than tags and must all be hidden by open.
    for (KMExt* view : std::initializer_list<KMExt*>{
             e.calibrateButton, e.inputMeter, e.curveBar, e.smoothingPanel, e.optionButtons, e.setBars[0],
             e.setBars[1], e.setBars[2], e.pedalBar, e.restoreButton, e.versionButton, e.controlsBar})
        EXPECT_FALSE(view->getCanSee());

    // The rest of the window shows: the device area and the no-connection screen with its manual.
    for (CView* view : std::initializer_list<CView*>{e.deviceBar, e.noConnectTitle, e.noConnectManual})
        EXPECT_TRUE(canSee(view));
    // The manual button on the no-connection screen answers to its own tag.
    EXPECT_EQ(tagOf(e.noConnectManual), makeTag("man"));
}

TEST_F(EditorObject, DraggingTheBackgroundMovesTheWindow)
{
    Editor& e = openEditor();
    const CRect background = e.layout->getViewSize();
    // The press lands just inside the bottom-right corner of the layout, on the background itself.
    CPoint where(background.right - 2, background.bottom - 2);
    const CButtonState left(kLButton);
    e.layout->onMouseDown(where, left);
    EXPECT_TRUE(e.layout->isDragging());
    // Releasing the left button ends the drag.
    e.layout->onMouseUp(where, left);
    EXPECT_FALSE(e.layout->isDragging());
}

TEST_F(EditorObject, TipsToFrontRaisesTipsThenHelp)
{
    Editor& e = openEditor();
    CFrame* frame = e.getFrame();
    // Both overlays are pushed to the bottom of the stack first, so tipsToFront has to move them.
    // The expected end order is the tip manager second to last and the help view last.
    frame->changeViewZOrder(e.tipManager, 0);
    frame->changeViewZOrder(e.helpView, 0);
    e.tipsToFront();
    const uint32 count = frame->getNbViews();
    EXPECT_EQ(frame->getView(count - 2), e.tipManager);
    EXPECT_EQ(frame->getView(count - 1), e.helpView);
}

TEST_F(EditorObject, OpenWithDevicesAlreadyOpenParksAConnectedRequest)
{
    // A device is plugged into the fake backend and the platform rescans before the editor exists,
    // so open sees one device already connected.
    platform.backend->plug(0x0470, 0x201);
    platform.rescan();
    ASSERT_EQ(qxuf.numDevices, 1);
    Editor& e = openEditor();
    // With a device present, open parks a connected request for one device instead of building the
    // no-connection title and manual.
    EXPECT_EQ(qxuf.connectedRequest, 1);
    EXPECT_EQ(e.noConnectTitle, nullptr);
    EXPECT_EQ(e.noConnectManual, nullptr);
    // connectedShown stays 0 because the parked request has not yet been applied by an idle pass.
    EXPECT_EQ(e.connectedShown, 0);

    const auto png = std::filesystem::path(::testing::TempDir()) / "editor-device-open.png";
    EXPECT_TRUE(writePNG(png.c_str()));
    std::printf("window: %s\n", png.c_str());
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
    for (const Case& c :
         {Case{11, 2, true}, Case{11, 1, false}, Case{11, 0, false}, Case{10, 2, false}, Case{11, 8, true}}) {
        // Format 11 with type 2 or above toggles, while format 10 does not even with type 2.
        curDevMem.format = c.format;
        // The type goes into the low bits of typeAndColor, with 0x30 set above it. Type 8 in the
        // last case still counts as two or above.
        curDevMem.typeAndColor = static_cast<uint8_t>(0x30 | c.type);
        EXPECT_EQ(e.modeSupportToggling(static_cast<QX_PedalMode>(9)), c.toggles)
            << int(c.format) << int(c.type);
    }
    // The last case leaves format 11 and type 8 in curDevMem, so mode 9 toggles in this sweep too.
    // Every other mode from 0 to 59 that toggles is listed by number.
    for (int mode = 0; mode < 60; ++mode) {
        const bool expected = mode == 1 || mode == 2 || mode == 3 || mode == 19 || mode == 20 ||
                              (mode >= 22 && mode <= 24) || (mode >= 31 && mode <= 33) || mode == 9;
        EXPECT_EQ(e.modeSupportToggling(static_cast<QX_PedalMode>(mode)), expected) << mode;
    }
}

}  // namespace
}  // namespace qxtest
