// The input page by pedal type: connection, the arrangement per kind, calibration, the switch
// types, the pedal-kind tiles, the key-assignment keyboard and the snapshot rename.

#include "device/model/PresetManagerLink.h"
#include "device/model/SharedState.h"
#include "device/snapshots/SnapshotPaths.h"
#include "device/virtual/QX_VirtualDevice.h"
#include "editor/KMAnimatedView.h"
#include "editor/PageBar.h"
#include "editor/QXCLayout.h"
#include "panels/snapshots/ConfirmName.h"
#include "panels/snapshots/PresetList.h"
#include "panels/snapshots/PresetManager.h"
#include "tests/editor/EditorFixture.h"
#include "views/ExpSelector.h"
#include "views/ExpressionDevice.h"
#include "views/InputType.h"
#include "views/InstanceSelector.h"
#include "views/KMOpttionButtons.h"
#include "views/KeyboardIcon.h"
#include "views/KeyboardView.h"
#include "views/Ped.h"
#include "views/PedSelector.h"
#include "widgets/KMCombinationTextEdit.h"
#include "widgets/KMNewTextButton.h"
#include "widgets/KMRangeControl.h"
#include "widgets/KMTextButton.h"
#include "widgets/KMTextLabel.h"
#include "widgets/svg/KMOpenTileSelector.h"
#include "widgets/svg/KMSVG_MutliValueSwitch.h"
#include "widgets/svg/KMSelectorTile.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace qxtest {
namespace {

using InputByType = EditorFixture;

// midiEdits: set a 0-3, set b's MIN and MAX 4-5, its CHANNEL and CC 6-7, set c 8-11.
constexpr std::size_t kChanA = 0, kMinB = 4, kMaxB = 5, kChanB = 6, kCcB = 7, kMaxC = 11;

versionInfo firmware(int major, int minor, int revision, int build = 0)
{
    versionInfo v;
    v.major = static_cast<int8_t>(major);
    v.minor = static_cast<int8_t>(minor);
    v.revision = static_cast<int8_t>(revision);
    v.build = static_cast<int8_t>(build);
    return v;
}

CPoint bandPoint(const Editor& e, double x)
{
    return KMDrawTools::getPointOnRect(e.layout->getDisplayRect(), x, 0.114);
}

CPoint centreOf(const CView* view)
{
    return view->getViewSize().getCenter();
}

bool near(CPoint a, CPoint b)
{
    return std::abs(a.x - b.x) < 0.01 && std::abs(a.y - b.y) < 0.01;
}

// Opening the editor starts on the no-connection screen. Showing the controls removes that title
// and shows only the controls every pedal type shares. Polarity, the second MODE button and set
// a's later edits stay hidden until a pedal type or mode asks for them.
TEST_F(InputByType, ConnectionShowsTheCommonControlsAndDisconnectionHidesTheRest)
{
    Editor& e = openEditor();
    ASSERT_NE(e.noConnectTitle, nullptr);
    e.setControlsVisible(true);
    EXPECT_EQ(e.noConnectTitle, nullptr) << "the no-connection screen goes";
    for (KMExt* shown :
         std::initializer_list<KMExt*>{e.modeButtons[0], e.pedalSelector, e.senseButton, e.midiEdits[5]})
        EXPECT_TRUE(shown->getCanSee());
    EXPECT_FALSE(e.polaritySwitch->getCanSee()) << "left to the pedal type";
    EXPECT_FALSE(e.modeButtons[1]->getCanSee()) << "left to the pedal type, or it lies under MODE a";
    EXPECT_FALSE(e.midiEdits[3]->getCanSee()) << "left to the modes";

    // The polarity switch, the update flag and the two shared-state fields are primed first. That
    // way hiding the controls is seen to clear each one: the removal request counts up to 1 and
    // the firmware issue becomes the close value.
    e.polaritySwitch->setCanSee(true);
    e.pageBar->setUpdateAvailable(true);
    qxuf.removeViewsRequest = 0;
    qxuf.firmwareIssue = 1;
    e.setControlsVisible(false);
    EXPECT_NE(e.noConnectTitle, nullptr);
    for (KMExt* hidden : std::initializer_list<KMExt*>{e.modeButtons[0], e.polaritySwitch, e.midiEdits[5],
                                                       e.toggleButtons[2], e.keyboardIcons[5]})
        EXPECT_FALSE(hidden->getCanSee());
    EXPECT_FALSE(e.pageBar->isUpdateAvailable());
    EXPECT_EQ(qxuf.removeViewsRequest, 1);
    EXPECT_EQ(qxuf.firmwareIssue, QX_FirmwareIssueClose);
}

// Each case switches input 0 from one pedal type to another on a given firmware, then checks the
// page. Both the source and the target type matter because the arrangement is a transition, not
// just a final state.
TEST_F(InputByType, EachPedalTypeArrangesThePage)
{
    struct Case
    {
        const char* name;
        versionInfo fw;
        int from;
        int to;
        std::function<void(Editor&)> check;
    };
    // The normal MIDI control size is scaled by 0.7 for the small twelve-column layout and by 1.0
    // otherwise. Both width and height are compared within 0.01.
    const auto sizeIs = [](const Editor& e, const CView* view, bool small) {
        const CRect normal = e.layout->getNormalMIDIControlSize(false, CPoint());
        const double share = small ? 0.7 : 1.0;
        return std::abs(view->getViewSize().getWidth() - share * normal.getWidth()) < 0.01 &&
               std::abs(view->getViewSize().getHeight() - share * normal.getHeight()) < 0.01;
    };
    // Leaving the three-button footswitch for the expression pedal hides sets b and c and restores
    // full-size edits. It also parks set b's channel and CC edits at the point 0.5 across and 0.9
    // down the display, and centres set a's channel edit at 9/16 of the band.
    const Case cases[] = {
        {"three-button footswitch to expression pedal", firmware(2, 9, 4), 6, 0,
         [&](Editor& e) {
             for (std::size_t i = 4; i < 12; ++i)
                 EXPECT_FALSE(e.midiEdits[i]->getCanSee()) << "set b and c edit " << i;
             for (KMExt* hidden :
                  std::initializer_list<KMExt*>{e.modeButtons[1], e.modeButtons[2], e.inputTypeButtons[0],
                                                e.invertButtons[1], e.toggleButtons[2], e.only127Buttons[0]})
                 EXPECT_FALSE(hidden->getCanSee());
             // The hidden edits are parked at one spot rather than left where the footswitch
             // layout put them.
             const CPoint parking = KMDrawTools::getPointOnRect(e.layout->getDisplayRect(), 0.5, 0.9);
             EXPECT_TRUE(near(centreOf(e.midiEdits[kChanB]), parking));
             EXPECT_TRUE(near(centreOf(e.midiEdits[kCcB]), parking));
             for (const KMStackedNumericTextEdit* edit : e.midiEdits)
                 EXPECT_TRUE(sizeIs(e, edit, false)) << "the edits are big again";
             EXPECT_TRUE(near(centreOf(e.midiEdits[kChanA]), bandPoint(e, 9.0 / 16)));
             EXPECT_TRUE(e.polaritySwitch->getCanSee());
             EXPECT_TRUE(e.calibrateButton->getCanSee());
             EXPECT_EQ(e.modeMenuRequest[0], 0);
             EXPECT_EQ(e.pedalDisplayRequest, 0);
         }},
        {"piano pedals", firmware(2, 9, 4), 0, 7,
         [&](Editor& e) {
             EXPECT_TRUE(e.calibrateButton->getCanSee());
             EXPECT_EQ(e.calibrateButton->getViewSize(), e.optionButtons->getCalRect());
             // Piano pedals spread twelve edits over the band with centres at (2i+1)/24. So the
             // first edit, set a's channel, sits at 1/24, and the last, set c's MAX, at 23/24.
             EXPECT_TRUE(near(centreOf(e.midiEdits[kChanA]), bandPoint(e, 1.0 / 24)));
             EXPECT_TRUE(near(centreOf(e.midiEdits[kMaxC]), bandPoint(e, 23.0 / 24)));
             for (const KMStackedNumericTextEdit* edit : e.midiEdits) {
                 EXPECT_TRUE(sizeIs(e, edit, true)) << "twelve columns take small edits";
                 EXPECT_TRUE(edit->getCanSee());
             }
             EXPECT_TRUE(e.modeButtons[2]->getCanSee());
             EXPECT_FALSE(e.polaritySwitch->getCanSee());
             EXPECT_EQ(e.modeMenuRequest[0], 3) << "set a offers the footswitch's modes";
             EXPECT_EQ(e.modeMenuRequest[2], 7);
         }},
        {"footswitch with firmware 2.9.1", firmware(2, 9, 1), 0, 3,
         [&](Editor& e) {
             EXPECT_TRUE(e.swapButton->getCanSee());
             EXPECT_TRUE(e.inputTypeButtons[1]->getCanSee());
             EXPECT_TRUE(e.modeButtons[1]->getCanSee());
             EXPECT_FALSE(e.calibrateButton->getCanSee());
             EXPECT_EQ(e.modeMenuRequest[0], 3);
         }},
        {"footswitch with firmware 2.9.0", firmware(2, 9, 0), 0, 3,
         [&](Editor& e) { EXPECT_FALSE(e.swapButton->getCanSee()); }},
        {"a type beyond the tables", firmware(2, 9, 4), 6, 12,
         [&](Editor& e) {
             // Type 12 is clamped to 8 for the pedal kind and the picture, because of the
             // std::min(c.to, 8) check below. That leaves one message set and mode menu request 8,
             // whose menu has no tiles after an idle pass.
             EXPECT_FALSE(e.modeButtons[1]->getCanSee()) << "one message set";
             EXPECT_FALSE(e.midiEdits[kMaxC]->getCanSee());
             EXPECT_EQ(e.modeMenuRequest[0], 8);
             e.idle();
             EXPECT_TRUE(e.modeMenu1->getTiles().empty()) << "and no modes to offer";
         }},
    };
    // Each case gets a fresh window. The firmware goes into the global version before either type
    // change, so the version checks inside setPedalType see it. The window is reset at the end so
    // the next openEditor starts clean.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor& e = openEditor();
        ver = c.fw;
        e.setPedalType(0, c.from);
        e.setPedalType(0, c.to);
        EXPECT_EQ(e.optionButtons->pedalKind, std::min(c.to, 8));
        EXPECT_EQ(e.pedalPicture->pedalType, std::min(c.to, 8));
        c.check(e);
        editor.reset();
    }
}

TEST_F(InputByType, PedalKindTilesOfTheLaterKindsNeedFirmware293)
{
    // On firmware 2.9.2 the triple-footswitch and piano-pedal tiles are disabled and on 2.9.3 they
    // are enabled. Every other tile is enabled on both versions.
    for (const auto& [fw, later] :
         {std::pair{firmware(2, 9, 2), false}, std::pair{firmware(2, 9, 3), true}}) {
        SCOPED_TRACE(fw.revision);
        Editor& e = openEditor();
        ver = fw;
        e.showPedalSelector(true);
        ASSERT_NE(e.pedalKindPopup, nullptr);
        // The selector's tiles form a singly linked list reached through each entry's next
        // pointer. The loop ends at a null entry.
        for (KMSelectorTileData* entry = e.pedalKindSelector->firstTile(); entry; entry = entry->next.get()) {
            ASSERT_NE(entry->tile, nullptr);
            const bool late = entry->tag == QX_TripleFootswitch || entry->tag == QX_PianoPedals;
            EXPECT_EQ(entry->tile->isEnabled(), late ? later : true) << entry->name;
        }
        e.showPedalSelector(false);
        EXPECT_EQ(e.pedalKindPopup, nullptr);
        editor.reset();
    }
}

TEST_F(InputByType, CalibrationShowsTheRangeAndHoldsTheSelectionStill)
{
    Editor& e = openEditor();
    e.setPedalType(0, QX_ExpressionPedal);
    e.invertButtons[0]->setCanSee(true);
    // The request starts at 1 so that setCal can be seen to reset it to -1.
    e.calibrationRequest = 1;
    e.setCal(true);
    ASSERT_NE(e.calibrationRange, nullptr);
    EXPECT_EQ(e.calibrationRange->getTag(), makeTag("cal2"));
    EXPECT_EQ(e.calibrationRange->precisionBits, 10);
    EXPECT_EQ(e.calibrationRange->getParentView(), e.controls);
    EXPECT_EQ(e.calibrationRequest, -1);
    EXPECT_FALSE(e.invertButtons[0]->getCanSee());
    // While calibrating, the device picture, pedal selector, sense button and device selector are
    // disabled so the selection cannot change mid-calibration.
    const std::initializer_list<KMExt*> held{e.devicePicture, e.pedalSelector, e.senseButton,
                                             e.deviceSelector};
    for (KMExt* view : held)
        EXPECT_FALSE(view->isEnabled());
    // A second setCal(true) keeps the existing range control instead of adding another.
    // setCal(false) then destroys it and re-enables the held views.
    KMRangeControl* range = e.calibrationRange;
    e.setCal(true);
    EXPECT_EQ(e.calibrationRange, range) << "one range";

    e.setCal(false);
    EXPECT_EQ(e.calibrationRange, nullptr);
    for (KMExt* view : held)
        EXPECT_TRUE(view->isEnabled());
}

TEST_F(InputByType, SwitchTypeDecidesToggleAndTheLatchWarning)
{
    struct Case
    {
        const char* name;
        int pedal;
        int mode;
        bool plusMinus;
        bool momentary;
        bool toggle;
        // A value of -1 means the case expects setMom1 to leave the warning alone. Because the
        // warning is made visible before each call, an untouched warning must still be visible.
        int warning;  // -1 untouched
    };
    const Case cases[] = {
        {"footswitch, momentary", 3, 1, false, true, true, -1},
        {"footswitch, latching", 3, 1, false, false, false, -1},
        {"expression pedal has no toggle", 0, 1, false, true, false, -1},
        {"dual CC latching warns", 3, 9, false, false, false, 1},
        {"dual CC momentary clears the warning", 3, 9, false, true, false, 0},
        {"+ / - turns pitch bend's neighbour 1 into 7, which does not toggle", 3, 1, true, true, false, -1},
    };
    // One window serves every case. Each case sets the pedal type, set a's mode and the +/- button
    // before setMom1, because the toggle's visibility depends on all three.
    Editor& e = openEditor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        e.pedalPicture->pedalType = c.pedal;
        e.modeMenu1->selection = static_cast<uint8_t>(c.mode);
        e.plusMinusButtons[0]->setValue(c.plusMinus ? 1 : 0);
        e.latchWarnings[0]->setCanSee(true);
        e.setMom1(c.momentary);
        EXPECT_EQ(e.inputTypeButtons[0]->getValue(), c.momentary ? 1.0f : 0.0f);
        EXPECT_EQ(e.toggleButtons[0]->getCanSee(), c.toggle);
        if (c.warning >= 0)
            EXPECT_EQ(e.latchWarnings[0]->getCanSee(), c.warning == 1);
        else
            EXPECT_TRUE(e.latchWarnings[0]->getCanSee());
    }
}

// Mode 24 folds to group 22 and sets the instance option to 2, the offset from the group. Mode 40
// stays 40 with option 0. Mode 35 is returned as is and leaves the option where the previous call
// put it.
TEST_F(InputByType, TransformerInstancesFoldToTheirGroupAndShowTheInstance)
{
    Editor& e = openEditor();
    InstanceSelector& selector = *e.instanceSelector[0];
    EXPECT_EQ(e.fixTFTypes(static_cast<QX_PedalMode>(24), &selector), 22);
    EXPECT_EQ(selector.getOption(), 2);
    EXPECT_EQ(e.fixTFTypes(static_cast<QX_PedalMode>(40), &selector), 40);
    EXPECT_EQ(selector.getOption(), 0);
    EXPECT_EQ(e.fixTFTypes(static_cast<QX_PedalMode>(35), &selector), 35) << "no group";
    EXPECT_EQ(selector.getOption(), 0) << "untouched";
}

TEST_F(InputByType, TheSameKeyIconClosesTheKeyboardAndAnotherTakesItOver)
{
    Editor& e = openEditor();
    // Opening the keyboard for slot 2 attaches a keyboard view to the frame carrying that slot's
    // key map.
    e.keyboardIcons[2]->setKeyMap(SingleKeyMap{0, 2, 65, 0});
    e.handleKeyboard(2);
    ASSERT_NE(e.keyboardView, nullptr);
    EXPECT_EQ(e.keyboardView->getParentView(), e.getFrame());
    EXPECT_EQ(e.keyboardView->getSlot(), 2);
    EXPECT_EQ(e.keyboardView->getKeyMap(), (SingleKeyMap{0, 2, 65, 0}));

    // The keys are edited in the open view and slot 2's icon is marked active. Opening slot 4 must
    // then store the edited map back into slot 2, clear slot 2's icon and move the view to slot 4.
    e.keyboardView->setKeyMap(SingleKeyMap{0, 0, 66, 0}, 2);
    e.keyboardIcons[2]->setValue(1);
    e.handleKeyboard(4);
    ASSERT_NE(e.keyboardView, nullptr);
    EXPECT_EQ(e.keyboardView->getSlot(), 4);
    EXPECT_EQ(e.keyboardIcons[2]->getKeyMap(), (SingleKeyMap{0, 0, 66, 0})) << "slot 2 keeps its keys";
    EXPECT_EQ(e.keyboardIcons[2]->getValue(), 0);

    // Asking again for the slot that is already open closes the keyboard.
    e.handleKeyboard(4);
    EXPECT_EQ(e.keyboardView, nullptr);

    // removeKeyboard clears the open slot's icon value and sets the pedal picture's first readout
    // flag back to true, even though it was false beforehand.
    e.handleKeyboard(1);
    e.keyboardIcons[1]->setValue(1);
    e.pedalPicture->readout[0] = false;
    e.removeKeyboard();
    EXPECT_EQ(e.keyboardView, nullptr);
    EXPECT_EQ(e.keyboardIcons[1]->getValue(), 0);
    EXPECT_TRUE(e.pedalPicture->readout[0]);
}

// The snapshot manager as the rename talks to it.
class ManagerLog : public PresetManagerLink
{
public:
    // Each updateList call and each notification text is appended to said in call order, so a test
    // can compare the whole sequence. listKind always answers 0.
    void updateList() override { said.emplace_back("updateList"); }
    int listKind() const override { return 0; }
    void showNotification(const char* text) override { said.emplace_back(text); }
    std::vector<std::string> said;
};

class RenameEditor : public Editor
{
public:
    // Overriding presetManager sends every manager call made during a rename into log instead of a
    // real manager.
    RenameEditor() : Editor(nullptr) {}
    PresetManagerLink* presetManager() override { return &log; }
    ManagerLog log;
};

class SnapshotRename : public EditorFixture
{
protected:
    // mkdtemp replaces the X's in pattern in place and returns the new directory, which becomes
    // the preset root. A virtual device is plugged and selected before the snapshot folder is
    // resolved from presetPath. If the folder cannot be resolved it stays empty, and each test
    // asserts it is not empty.
    SnapshotRename()
    {
        char pattern[] = "/tmp/qx_rename_XXXXXX";
        root = mkdtemp(pattern);
        device = QX_VirtualDevice::create(1, 0);
        platform.backend->plug(device);
        platform.rescan();
        qxuf.curDevice = 0;
        std::snprintf(presetPath, kPathCapacity, "%s", root.c_str());
        char path[kPathCapacity] = {};
        snapshotFolder(path, -1, kPathCapacity);
        folder = path;
    }
    // The window is destroyed before the temporary tree is removed. remove_all reports through an
    // error code, so a failed cleanup does not throw from the destructor.
    ~SnapshotRename() override
    {
        editor.reset();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    // The window is opened offscreen at 500 by 300. A preset manager page and a name dialog are
    // then added to its frame, and the page's list is kept for select().
    RenameEditor& open()
    {
        editor = std::make_unique<RenameEditor>();
        editor->rect.right = 500;
        editor->rect.bottom = 300;
        editor->setPlatformFactory([] { return std::make_unique<OffscreenPlatformFrame>(); });
        editor->open(nullptr);
        auto& e = static_cast<RenameEditor&>(*editor);
        e.presetPage = new PresetManager(CRect(0, 0, 400, 240), 1, &e, nullptr, nullptr);
        e.getFrame()->addView(e.presetPage);
        list = e.presetPage->getList();
        e.nameDialog = new ConfirmName(CRect(0, 0, 300, 30), 1, &e, nullptr);
        e.getFrame()->addView(e.nameDialog);
        return e;
    }
    // Creates or overwrites the named file in the snapshot folder with three fixed bytes.
    void touch(const char* name) const { std::ofstream(folder / name) << '\x0c' << '\0' << '\0'; }
    // The list shows one snapshot file alone in the folder, selected.
    void select(const char* name) const
    {
        // The folder is emptied first so the reloaded list holds only this file and makes it the
        // current one.
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            std::filesystem::remove(entry.path());
        touch(name);
        list->getPresetList(currentSnapshotBaseType());
        ASSERT_EQ(list->getCurrentFilename(), name);
    }
    bool has(const char* name) const { return std::filesystem::exists(folder / name); }

    std::filesystem::path root;
    std::filesystem::path folder;
    std::shared_ptr<VirtualHidDevice> device;
    PresetList* list = nullptr;
};

TEST_F(SnapshotRename, OntoAFreshNameRenamesAndSaysSo)
{
    ASSERT_FALSE(folder.empty());
    RenameEditor& e = open();
    // A successful rename moves the file to the typed name plus the snapshot extension. The
    // manager is told to refresh its list before the notification is shown, and the dialog goes
    // back to Save mode.
    select("Old.qxp");
    e.nameDialog->mode = ConfirmName::Rename;
    e.nameDialog->name = "Live set";
    e.handleRenameSnapshot();
    EXPECT_FALSE(has("Old.qxp"));
    EXPECT_TRUE(has("Live set.qxp"));
    EXPECT_EQ(e.log.said, (std::vector<std::string>{"updateList", "Snapshot Renamed"}));
    EXPECT_EQ(e.nameDialog->mode, ConfirmName::Save);
}

TEST_F(SnapshotRename, OntoAnExistingNameOrARefusedOneNothingIsRenamed)
{
    ASSERT_FALSE(folder.empty());
    struct Case
    {
        const char* name;
        std::string typed;
        std::vector<std::string> said;
    };
    // A name that already exists is refused with no notification. An empty name, a slash, "." or
    // "..", an embedded NUL or a 300-character name each give the "Snapshot Not Renamed"
    // notification.
    const Case cases[] = {
        {"an existing name, silently", "Taken", {}},
        {"empty", "", {"Snapshot Not Renamed"}},
        {"a slash", "../Taken", {"Snapshot Not Renamed"}},
        {"dot", ".", {"Snapshot Not Renamed"}},
        {"dot dot", "..", {"Snapshot Not Renamed"}},
        {"a NUL", std::string("Tak\0en", 6), {"Snapshot Not Renamed"}},
        {"too long for a file name", std::string(300, 'x'), {"Snapshot Not Renamed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenameEditor& e = open();
        select("Old.qxp");
        // Taken.qxp is created after select so it exists as the collision target without being the
        // list's current file.
        touch("Taken.qxp");
        e.nameDialog->mode = ConfirmName::Rename;
        e.nameDialog->name = c.typed;
        e.handleRenameSnapshot();
        EXPECT_TRUE(has("Old.qxp"));
        EXPECT_TRUE(has("Taken.qxp"));
        // Exactly the two original files must remain, so a refused rename must not create any
        // third file.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2);
        EXPECT_EQ(e.log.said, c.said);
        EXPECT_EQ(e.nameDialog->mode, ConfirmName::Save);
        editor.reset();
    }
}

}  // namespace
}  // namespace qxtest
