// The snapshot manager against temporary model folders and a virtual device: what is listed, the
// orders, scrolling, the clicks and their actions, delete and overwrite through the confirmation,
// and that the page covers the input page.

#include "artwork/drawings/SVGPathView.h"
#include "device/model/SharedState.h"
#include "device/protocol/DeviceCommands.h"
#include "device/protocol/SnapshotLayout.h"
#include "device/snapshots/PresetHandler.h"
#include "device/snapshots/SnapshotPaths.h"
#include "device/virtual/QX_VirtualDevice.h"
#include "kit/ControlTag.h"
#include "kit/offscreen/OffscreenFrame.h"
#include "panels/snapshots/KMConfirmation.h"
#include "panels/snapshots/PresetList.h"
#include "panels/snapshots/PresetManager.h"
#include "tests/device/VirtualPlatform.h"
#include "tests/support/TempFolder.h"
#include "widgets/KMMultiValueSwitch.h"
#include "widgets/KMTextButton.h"
#include "widgets/KMTextLabel.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qxtest {
namespace {

namespace fs = std::filesystem;

constexpr double kPageWidth = 465;
constexpr double kPageHeight = 251;
// The device type the virtual device is created with; listed entries also carry type 3.
constexpr int kFourInputType = 3;

struct Recorder : IControlListener
{
    // Records the tags the page reports to the editor.
    void valueChanged(CControl* control) override { tags.push_back(control->getTag()); }
    std::vector<int32> tags;
};

// A view under the page that counts what reaches it.
class Below : public CView
{
public:
    explicit Below(const CRect& r) : CView(r) {}
    CMouseEventResult onMouseDown(CPoint&, const CButtonState&) override
    {
        ++clicks;
        return kMouseEventHandled;
    }
    bool onWheel(const CPoint&, const CMouseWheelAxis&, const float&, const CButtonState&) override
    {
        ++clicks;
        return true;
    }
    void draw(CDrawContext*) override {}
    int clicks = 0;
};

class SnapshotPage : public ::testing::Test
{
protected:
    // Clears the selection of every kind, then plugs a type-3 virtual device and makes it current.
    // presetPath points at the temporary root, and the folder for the current snapshot kind is
    // created under it. The device is current before currentSnapshotBaseType is asked.
    SnapshotPage()
    {
        std::fill(std::begin(selectedPreset), std::end(selectedPreset), 0);
        device = QX_VirtualDevice::create(kFourInputType, 0);
        platform.backend->plug(device);
        platform.rescan();
        qxuf.curDevice = 0;
        std::strcpy(presetPath, root.path().c_str());
        kind = currentSnapshotBaseType();
        folder = fs::path(root.path()) / snapshotLayout(kind)->folder;
        fs::create_directories(folder);
    }
    ~SnapshotPage() override
    {
        // The page is destroyed with the frame before presetPath and selectedPreset are cleared.
        frame.reset();
        presetPath[0] = '\0';
        std::fill(std::begin(selectedPreset), std::end(selectedPreset), 0);
    }

    // A snapshot file of format `format`, modified `age` seconds before a fixed time.
    void write(const std::string& name, int age = 0, uint8_t format = 12)
    {
        const fs::path path = folder / name;
        // Writes a three-byte file: format, zero, 3. For example, write("a.qxp") gives 12, 0, 3,
        // which the list reads back as format 12 and type 3.
        std::ofstream(path, std::ios::binary) << static_cast<char>(format) << '\0' << static_cast<char>(3);
        // Access and modification times are both 1,700,000,000 minus age. An age of 40 is
        // therefore older than an age of 10.
        const timeval times[2] = {{1'700'000'000 - age, 0}, {1'700'000'000 - age, 0}};
        utimes(path.c_str(), times);
    }

    PresetManager& open(bool below = false)
    {
        frame = std::make_unique<OffscreenFrame>(kPageWidth, kPageHeight);
        if (below) {
            under = new Below(CRect(0, 0, kPageWidth, kPageHeight));
            frame->frame().addView(under);
        }
        // A 1 by 1 artwork view added to the frame and passed to the manager.
        artwork = new SVGPathView(CRect(0, 0, 1, 1), 1);
        frame->frame().addView(artwork);
        page = new PresetManager(CRect(0, 0, kPageWidth, kPageHeight), 1, &editor, artwork, nullptr);
        frame->frame().addView(page);
        frame->idleAndRedraw();
        return *page;
    }
    PresetList& list() const { return *page->getList(); }
    void redraw()
    {
        frame->idleAndRedraw();
        frame->renderAll();
    }
    std::vector<std::string> shown() const
    {
        // Display names in the list's current order.
        std::vector<std::string> names;
        for (const QX_PresetHeader& e : list().getEntries())
            names.emplace_back(e.displayName);
        return names;
    }
    void clickRow(int row, CButtonState buttons = kLButton)
    {
        // Down and up are separate calls, so a button state such as a double click can be passed
        // to the press.
        const CPoint p = list().rowRect(row).getCenter();
        frame->mouseMove(p);
        frame->mouseDown(p, buttons);
        frame->mouseUp(p);
    }
    void clickIcon(PresetList::Icon icon)
    {
        const CPoint p = list().iconRect(icon, true).getCenter();
        frame->mouseMove(p);
        frame->click(p);
    }
    void answer(bool ok)
    {
        KMConfirmation* question = page->getConfirmation();
        ASSERT_NE(question, nullptr);
        // An ASSERT here returns only from this helper.
        frame->click((ok ? question->getOKButton() : question->getCancelButton())->getViewSize().getCenter());
    }
    // The editor's idle pass takes the answered question away.
    void idlePass()
    {
        // Reads and clears qxuf.viewToRemove in one step, so the same view is never removed twice.
        if (CView* view = std::exchange(qxuf.viewToRemove, nullptr))
            frame->frame().removeView(view);
        redraw();
    }

    VirtualPlatform platform;
    std::shared_ptr<VirtualHidDevice> device;
    TempFolder root;
    int kind = -1;
    fs::path folder;
    std::unique_ptr<OffscreenFrame> frame;
    SVGPathView* artwork = nullptr;
    PresetManager* page = nullptr;
    Below* under = nullptr;
    Recorder editor;
};

TEST_F(SnapshotPage, ListsReadableSnapshotFilesAndSkipsTheRest)
{
    write("a.qxp");
    write("b.qxp.bak");
    write("c.txt");
    write("hidden.qxp", 0, 255);
    write("\xff\xfe.qxp");
    std::ofstream(folder / "empty.qxp");
    fs::create_directory(folder / "dir.qxp");
    mkfifo((folder / "pipe.qxp").c_str(), 0600);
    // A name the list's 64-character field cannot hold whole would open nothing.
    write(std::string(61, 'n') + ".qxp");
    qxuf.sortBy = QX_SortByName;
    open();

    PresetList probe(CRect(0, 0, 100, 80), nullptr, 0, 1, nullptr, nullptr);
    EXPECT_EQ(probe.getPresetList(kind), 8) << "every name holding .qxp counts, unreadable ones too";
    EXPECT_EQ(shown(), (std::vector<std::string>{"a", "b", "\xff\xfe"}));
    EXPECT_STREQ(list().getEntries()[1].fileName, "b.qxp.bak");
    EXPECT_EQ(list().getEntries()[0].format, 12);
    EXPECT_EQ(list().getEntries()[0].type, 3);
}

TEST_F(SnapshotPage, SortsByNameByteWiseOrNewestFirstAndKeepsTheSelectedFile)
{
    write("bass.qxp", 40);
    write("Bass.qxp", 10);
    write("abc.qxp", 30);
    write("ab.qxp", 20);
    qxuf.sortBy = QX_SortRecent;
    open();
    // Ages 10, 20, 30, 40 give this newest-first order. Byte-wise by name it is the same, since
    // "B" sorts before any lower-case letter and "ab" before "abc" before "bass".
    EXPECT_EQ(shown(), (std::vector<std::string>{"Bass", "ab", "abc", "bass"}));

    // Selecting row 2 stores 2 in selectedPreset for this kind.
    clickRow(2);
    EXPECT_EQ(list().getCurrentFilename(), "abc.qxp");
    EXPECT_EQ(selectedPreset[kind], 2);
    frame->click(page->getSortSwitch()->getViewSize().getCenter());
    EXPECT_EQ(qxuf.sortBy, QX_SortByName);
    EXPECT_EQ(shown(), (std::vector<std::string>{"Bass", "ab", "abc", "bass"}));
    // Names sorted equal in both orders here; the file, not the row, stays selected.
    EXPECT_EQ(list().getCurrentFilename(), "abc.qxp");

    // zz is the newest file and sorts last by name. Switching to recent moves it to the top, and
    // abc.qxp moves from row 2 to row 3 while staying selected.
    write("zz.qxp", 0);
    page->updateList();
    redraw();
    EXPECT_EQ(shown(), (std::vector<std::string>{"Bass", "ab", "abc", "bass", "zz"}));
    frame->click(page->getSortSwitch()->getViewSize().getCenter());
    EXPECT_EQ(qxuf.sortBy, QX_SortRecent);
    EXPECT_EQ(shown(), (std::vector<std::string>{"zz", "Bass", "ab", "abc", "bass"}));
    EXPECT_EQ(list().getCurrentFilename(), "abc.qxp");
    EXPECT_EQ(list().getSelected(), 3);
}

TEST_F(SnapshotPage, NineSnapshotsScrollByOneRowAndNoFurther)
{
    for (int i = 0; i < 9; ++i)
        write(std::string("s").append(std::to_string(i)).append(".qxp"), i);
    open();
    const CPoint inside = list().rowRect(2).getCenter();
    // Two steps down stop at a first visible row of 1, and two steps up return to 0.
    frame->wheel(inside, -1);
    frame->wheel(inside, -1);
    EXPECT_EQ(list().getFirstVisible(), 1);
    frame->wheel(inside, 1);
    frame->wheel(inside, 1);
    EXPECT_EQ(list().getFirstVisible(), 0);

    // Dragging up by more than a row shows the next one, and the release reports nothing.
    const double h = list().rowRect(1).top - list().rowRect(0).top;
    // The drag moves up by one row plus one unit, then by two rows plus two units.
    frame->mouseDown(inside);
    frame->mouseMove(CPoint(inside.x, inside.y - h - 1), kLButton);
    frame->mouseMove(CPoint(inside.x, inside.y - 2 * h - 2), kLButton);
    frame->mouseUp(CPoint(inside.x, inside.y - 2 * h - 2));
    EXPECT_EQ(list().getFirstVisible(), 1);
    EXPECT_TRUE(editor.tags.empty());
}

TEST_F(SnapshotPage, ADoubleClickOnAnotherRowSelectsItThenLoadsIt)
{
    write("one.qxp", 2);
    write("two.qxp", 1);
    write("three.qxp", 0);
    open();
    clickRow(1);
    EXPECT_EQ(list().getSelected(), 1);
    EXPECT_EQ(list().getAction(), PresetList::kActionNone);
    EXPECT_TRUE(editor.tags.empty());
    // A double click on the row selected by the first click loads it with "prsm".
    clickRow(1, CButtonState(kLButton | kDoubleClick));
    EXPECT_EQ(editor.tags, (std::vector<int32>{makeTag("prsm")}));
    EXPECT_EQ(list().getCurrentFilename(), "two.qxp");

    // A later plain click on the loaded row only selects it again.
    editor.tags.clear();
    // 150 units left of the row centre. A plain click there on the loaded row reports nothing.
    const CPoint name = list().rowRect(1).getCenter().offset(-150, 0);
    frame->mouseMove(name);
    frame->click(name);
    EXPECT_TRUE(editor.tags.empty());
}

TEST_F(SnapshotPage, DeletingTheLastOfFiveAsksThenSelectsTheRowAbove)
{
    for (int i = 0; i < 5; ++i)
        write(std::string("d").append(std::to_string(i)).append(".qxp"), i);
    open();
    // Ages 0 to 4 put d4.qxp in row 4.
    clickRow(4);
    ASSERT_EQ(list().getCurrentFilename(), "d4.qxp");
    redraw();
    clickIcon(PresetList::kIconDelete);
    ASSERT_NE(page->getConfirmation(), nullptr);
    EXPECT_EQ(page->getConfirmation()->getLabel(), PresetManager::kDeleteQuestion);

    // Cancel keeps the file; the same click asks again.
    answer(false);
    // The answer clears the page's question at once. The view itself waits in qxuf.viewToRemove
    // until idlePass.
    EXPECT_EQ(page->getConfirmation(), nullptr);
    idlePass();
    EXPECT_TRUE(fs::exists(folder / "d4.qxp"));
    clickIcon(PresetList::kIconDelete);
    answer(true);
    idlePass();
    EXPECT_FALSE(fs::exists(folder / "d4.qxp"));
    EXPECT_STREQ(page->getNotification()->getText(), PresetManager::kDeletedText);
    EXPECT_EQ(list().getEntries().size(), 4u);
    // Removing the last of five leaves four, with row 3, d3.qxp, selected.
    EXPECT_EQ(list().getSelected(), 3);
    EXPECT_EQ(list().getCurrentFilename(), "d3.qxp");
    // The editor hears nothing: the page deletes the file itself.
    EXPECT_TRUE(editor.tags.empty());
}

TEST_F(SnapshotPage, AFailedDeleteSaysSoAndReadsTheListAgain)
{
    write("keep.qxp", 1);
    write("gone.qxp", 0);
    open();
    redraw();
    clickIcon(PresetList::kIconDelete);
    fs::remove(folder / "gone.qxp");  // vanished between listing and answering
    answer(true);
    idlePass();
    EXPECT_STREQ(page->getNotification()->getText(), PresetManager::kDeleteFailedText);
    // After the failure the list is read again, so only keep.qxp is shown.
    EXPECT_EQ(shown(), (std::vector<std::string>{"keep"}));
}

TEST_F(SnapshotPage, OverwriteOnOKCapturesIntoTheSameFile)
{
    write("old.qxp", 1);
    write("live.qxp", 0);
    open();
    clickRow(1);
    redraw();
    // Drains earlier reports so only what the overwrite sends is counted.
    device->takeOutputReports();
    clickIcon(PresetList::kIconOverwrite);
    EXPECT_EQ(page->getConfirmation()->getLabel(), PresetManager::kOverwriteQuestion);
    EXPECT_FALSE(captureSettings) << "nothing before the answer";
    answer(true);
    // After OK, captureSettings is set, the save name is the selected file, and the selection for
    // this kind is -1.
    EXPECT_TRUE(captureSettings);
    EXPECT_STREQ(presetSaveFilename, "old.qxp");
    EXPECT_EQ(selectedPreset[kind], -1);
    const auto sent = device->takeOutputReports();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0], QX_CmdSendMemory);
    // Cleared here because captureSettings is global and later tests read it.
    captureSettings = false;
}

TEST_F(SnapshotPage, RenameAsksTheEditorForTheNameDialog)
{
    write("name.qxp");
    open();
    redraw();
    clickIcon(PresetList::kIconRename);
    // Rename shows no question; it leaves a request in qxuf.nameDialogRequest for the editor.
    EXPECT_EQ(qxuf.nameDialogRequest, QX_NameDialogRename);
    EXPECT_EQ(page->getConfirmation(), nullptr);
}

TEST_F(SnapshotPage, ADeviceOfNoKnownModelHasAnEmptyListAndWritesNoSelection)
{
    write("a.qxp");
    qxuf.curDevice = 3;  // no such device: no model
    selectedPreset[kind] = 7;
    open();
    redraw();
    EXPECT_TRUE(list().getEntries().empty());
    EXPECT_EQ(list().getKind(), -1);
    clickRow(0);
    // A click on an empty list leaves the stored selection of 7 untouched.
    EXPECT_EQ(selectedPreset[kind], 7);
    EXPECT_EQ(page->listKind(), -1);
}

TEST_F(SnapshotPage, AFirstSnapshotIsSelectedOnceWritten)
{
    open();
    redraw();
    EXPECT_TRUE(list().getEntries().empty());
    // The file is written after the page opened, so the list sees it only after updateList.
    write("first.qxp");
    page->updateList();
    redraw();
    EXPECT_EQ(list().getSelected(), 0);
    EXPECT_EQ(list().getCurrentFilename(), "first.qxp");
}

TEST_F(SnapshotPage, NothingUnderThePageOrTheQuestionTakesAClick)
{
    write("a.qxp");
    open(true);
    // A corner, a point near the bottom edge, and row 5, which lies past the single listed entry.
    const CPoint spots[] = {{5, 5}, {kPageWidth / 2, kPageHeight - 3}, list().rowRect(5).getCenter()};
    for (const CPoint& p : spots) {
        frame->click(p);
        frame->wheel(p, -1);
    }
    EXPECT_EQ(under->clicks, 0);

    // While the name dialog is open the page's controls are still, and still cover.
    page->setInputEnabled(false);
    clickRow(0);
    EXPECT_EQ(under->clicks, 0);
    page->setInputEnabled(true);

    redraw();
    clickIcon(PresetList::kIconDelete);
    // With the question open, clicks on the veil and on a row neither reach the view below nor
    // answer it.
    frame->click(CPoint(3, 3));
    frame->click(list().rowRect(0).getCenter());
    EXPECT_EQ(under->clicks, 0);
    EXPECT_FALSE(page->getConfirmation()->isAnswered());
}

}  // namespace
}  // namespace qxtest
