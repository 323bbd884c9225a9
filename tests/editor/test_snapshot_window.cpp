// The snapshot page on the assembled editor window, over virtual devices, driven by the frame's
// mouse and key events: what New, delete and overwrite do to the files of the model folder, what
// the questions act on when the list has changed under them, and how a large folder shows.

#include "device/connection/DeviceConnection.h"
#include "device/connection/SysExRestore.h"
#include "device/link/HID_Platform.h"
#include "device/model/HostLinks.h"
#include "device/model/SharedState.h"
#include "device/protocol/DeviceCommands.h"
#include "device/protocol/SnapshotLayout.h"
#include "device/snapshots/PresetHandler.h"
#include "device/snapshots/SnapshotPaths.h"
#include "device/virtual/QX_VirtualDevice.h"
#include "kit/cairo/CairoOffscreenContext.h"
#include "kit/offscreen/OffscreenFrame.h"
#include "panels/snapshots/ConfirmName.h"
#include "panels/snapshots/KMConfirmation.h"
#include "panels/snapshots/PresetList.h"
#include "panels/snapshots/PresetManager.h"
#include "platform/os/KMAH.h"
#include "tests/editor/EditorFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/midi/FakeMidiBackend.h"
#include "widgets/KMNewTextButton.h"
#include "widgets/KMTextButton.h"
#include "widgets/KMTextEdit.h"
#include "widgets/KMTextLabel.h"
#include "widgets/svg/KMSVG_ButtonAndText.h"

#include <sys/time.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace qxtest {
namespace {

namespace fs = std::filesystem;

constexpr int kFourInputType = 3;
constexpr int kThreeInputType = 2;
constexpr const char* kOldContent = "\x0c\x00\x03 an older snapshot";

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool sentMemoryRequest(VirtualHidDevice& device)
{
    const auto sent = commandsOf(device);
    return std::any_of(sent.begin(), sent.end(), [](const Sent& s) { return s.cmd == QX_CmdSendMemory; });
}

class SnapshotWindow : public EditorFixture
{
protected:
    SnapshotWindow()
    {
        setMidiBackend(&midi);
        for (const int type : {kFourInputType, kThreeInputType}) {
            devices.push_back(QX_VirtualDevice::create(type, 0));
            platform.backend->plug(devices.back());
        }
        platform.rescan();
        std::fill(std::begin(selectedPreset), std::end(selectedPreset), 0);
        std::strcpy(presetPath, root.path().c_str());
        qxuf.sortBy = QX_SortByName;
        ::editor = &openEditor();
        qxuf.devicesToSync = QX_NoRequest;
        qxuf.curDevice = 0;
        qxuf.curJack = 0;
        qxuf.firmwareIssue = QX_FirmwareIssueNone;
        qxuf.pageRequest = QX_NoRequest;
        clock.sleepMs(1000);
        folder = modelFolder(currentSnapshotBaseType());
        context = ObjectRef<CairoOffscreenContext>::adopt(CairoOffscreenContext::create(500, 300));
    }
    ~SnapshotWindow() override
    {
        ::editor = nullptr;
        editor.reset();
        setMidiBackend(nullptr);
        presetPath[0] = '\0';
        std::fill(std::begin(selectedPreset), std::end(selectedPreset), 0);
    }

    static fs::path modelFolder(int kind)
    {
        char path[kPathCapacity];
        EXPECT_TRUE(snapshotFolder(path, kind, sizeof path));
        return path;
    }
    // A snapshot of the four-input model, `age` seconds older than the newest.
    void write(const std::string& name, int age = 0, const std::string& content = kOldContent)
    {
        const fs::path path = folder / name;
        std::ofstream(path, std::ios::binary) << content;
        const timeval times[2] = {{1'700'000'000 - age, 0}, {1'700'000'000 - age, 0}};
        utimes(path.c_str(), times);
    }

    // One HID read pass, one idle pass and a redraw of what changed.
    void pass()
    {
        HID_Platform::Get()->getDeviceHIDData();
        editor->idle();
        editor->getFrame()->redraw(context.get());
    }
    // 20 ms later, the timers due on the way fired, one more pass.
    void timedPass()
    {
        CTimerService::get().advance(clock, 20);
        pass();
    }
    void openPage()
    {
        qxuf.pageRequest = QX_PageSnapshots;
        pass();
        ASSERT_NE(editor->presetPage, nullptr);
        pass();
        for (auto& d : devices)
            d->takeOutputReports();
    }
    void closePage()
    {
        editor->showPage(QX_PageInputEditor, -1);
        pass();
    }
    // Timed passes until `view` has left the window, as an answered question does after its flash.
    void passUntilGone(const CView* view)
    {
        for (int i = 0; i < 50 && inWindow(view); ++i)
            timedPass();
    }
    PresetManager& page() const { return *editor->presetPage; }
    PresetList& list() const { return *page().getList(); }
    std::vector<std::string> shown() const
    {
        std::vector<std::string> names;
        for (const QX_PresetHeader& e : list().getEntries())
            names.emplace_back(e.fileName);
        return names;
    }

    // A click at `where`, in the event coordinates of `view`, the pointer moved there first.
    void click(const CView& view, CPoint where)
    {
        CFrame* frame = editor->getFrame();
        view.localToFrame(where);
        frame->onMouseMoved(where, 0);
        frame->onMouseDown(where, kLButton);
        frame->onMouseUp(where, kLButton);
    }
    void click(const CView& view) { click(view, view.getViewSize().getCenter()); }
    void clickRow(int row) { click(list(), list().rowRect(row).getCenter()); }
    void clickIcon(PresetList::Icon icon) { click(list(), list().iconRect(icon, true).getCenter()); }
    // Clicks OK or Cancel of the question open over the window.
    void answer(KMConfirmation* question, bool ok)
    {
        ASSERT_NE(question, nullptr);
        click(ok ? *question->getOKButton() : *question->getCancelButton());
    }
    void type(const std::string& text)
    {
        for (const char c : text) {
            VstKeyCode key = OffscreenFrame::characterKey(c);
            editor->getFrame()->onKeyDown(key);
        }
    }
    void pressReturn()
    {
        VstKeyCode key = OffscreenFrame::virtualKey(VKEY_RETURN);
        editor->getFrame()->onKeyDown(key);
    }
    // New on a name another snapshot has, Cancel on the question: the dialog gives the name back.
    void cancelTheOverwriteOf(const char* name)
    {
        click(*page().getNewButton());
        pass();
        type(name);
        pressReturn();
        const ObjectRef<KMConfirmation> question(editor->confirmation);
        ASSERT_TRUE(inWindow(question.get()));
        answer(question.get(), false);
        pass();
        passUntilGone(question.get());
        ASSERT_EQ(editor->getFrame()->getFocusView(), editor->nameDialog->getNameField());
    }
    // The passes of a capture until the device has sent its memory and the file is written.
    void finishCapture()
    {
        for (int i = 0; i < 20 && captureSettings; ++i)
            timedPass();
        ASSERT_FALSE(captureSettings);
        pass();
    }
    bool inWindow(const CView* view) const { return view && editor->getFrame()->isChild(view); }

    FakeMidiBackend midi;
    std::vector<std::shared_ptr<VirtualHidDevice>> devices;
    TempFolder root;
    fs::path folder;
    ObjectRef<CairoOffscreenContext> context;
};

TEST_F(SnapshotWindow, NewWithTheNameOfASnapshotAsksBeforeReplacingIt)
{
    write("Gig.qxp");
    openPage();
    click(*page().getNewButton());
    pass();
    ASSERT_NE(editor->nameDialog, nullptr);
    type("Gig");
    pressReturn();
    const ObjectRef<KMConfirmation> question(editor->confirmation);
    ASSERT_TRUE(inWindow(question.get()));
    EXPECT_EQ(question->getLabel(), PresetManager::kOverwriteQuestion);

    // Return again, idle passes and the field's loss of focus leave the dialog and the question.
    pressReturn();
    editor->getFrame()->setFocusView(nullptr);
    pass();
    pass();
    EXPECT_TRUE(inWindow(editor->nameDialog));
    EXPECT_EQ(editor->confirmation, question.get());
    EXPECT_FALSE(sentMemoryRequest(*devices[0]));

    // Cancel: the name is back in the field, with the focus, for another try.
    answer(question.get(), false);
    pass();
    ASSERT_TRUE(inWindow(editor->nameDialog));
    EXPECT_EQ(editor->getFrame()->getFocusView(), editor->nameDialog->getNameField());
    EXPECT_EQ(editor->nameDialog->getFilename(), "Gig");
    EXPECT_FALSE(sentMemoryRequest(*devices[0]));
    EXPECT_EQ(readFile(folder / "Gig.qxp"), kOldContent);

    passUntilGone(question.get());
    click(*editor->nameDialog->getConfirmButton());
    ASSERT_NE(editor->confirmation, nullptr);
    EXPECT_FALSE(sentMemoryRequest(*devices[0]));
    answer(editor->confirmation, true);
    EXPECT_TRUE(sentMemoryRequest(*devices[0]));
    finishCapture();
    EXPECT_NE(readFile(folder / "Gig.qxp"), kOldContent);
    EXPECT_EQ(shown(), (std::vector<std::string>{"Gig.qxp"}));
    EXPECT_STREQ(page().getNotification()->getText(), kSnapshotSavedText);
}

// The dialog gives the name back after Cancel on the question and after a refusal: Return on it,
// unchanged, acts on it again; a click elsewhere acts on nothing, however the last edit ended.
TEST_F(SnapshotWindow, ReturnActsOnANameTheDialogGaveBack)
{
    write("Gig.qxp");
    openPage();
    ASSERT_NO_FATAL_FAILURE(cancelTheOverwriteOf("Gig"));

    pressReturn();
    ASSERT_TRUE(inWindow(editor->confirmation));
    EXPECT_EQ(editor->confirmation->getLabel(), PresetManager::kOverwriteQuestion);
    answer(editor->confirmation, true);
    EXPECT_TRUE(sentMemoryRequest(*devices[0]));
    finishCapture();
    EXPECT_NE(readFile(folder / "Gig.qxp"), kOldContent);

    for (const char* refused : {"Gig:", ".Gig"}) {
        SCOPED_TRACE(refused);
        click(*page().getNewButton());
        pass();
        type(refused);
        pressReturn();
        pass();
        ASSERT_TRUE(inWindow(editor->nameDialog));
        ASSERT_EQ(editor->getFrame()->getFocusView(), editor->nameDialog->getNameField());
        pressReturn();
        pass();
        pass();
        ASSERT_TRUE(inWindow(editor->nameDialog)) << "refused again, not dropped";
        EXPECT_EQ(editor->getFrame()->getFocusView(), editor->nameDialog->getNameField());
        EXPECT_EQ(editor->confirmation, nullptr);
        EXPECT_FALSE(sentMemoryRequest(*devices[0]));
        click(*editor->nameDialog->getCancelButton());
        pass();
        passUntilGone(editor->nameDialog);
    }
}

TEST_F(SnapshotWindow, AClickElsewhereActsOnNoNameTheDialogGaveBack)
{
    for (const char* typed : {"", "Gig2"}) {
        SCOPED_TRACE(typed);
        write("Gig.qxp");
        openPage();
        ASSERT_NO_FATAL_FAILURE(cancelTheOverwriteOf("Gig"));

        type(typed);
        click(*page().getNotification());
        pass();
        EXPECT_EQ(editor->confirmation, nullptr);
        EXPECT_FALSE(sentMemoryRequest(*devices[0]));
        passUntilGone(editor->nameDialog);
        EXPECT_EQ(shown(), (std::vector<std::string>{"Gig.qxp"}));
        EXPECT_EQ(readFile(folder / "Gig.qxp"), kOldContent);
        closePage();
    }
}

// Rename makes of a typed name the file New would: ".qxp" added only where it is missing, so that a
// name another snapshot has leaves both files as they are.
TEST_F(SnapshotWindow, RenameNamesTheFileAsNewDoes)
{
    constexpr const char* kGig = "\x0c\x00\x03 the gig";
    const struct
    {
        const char* typed;
        std::vector<std::string> files;
    } cases[] = {
        {"Zed", {"Gig.qxp", "Zed.qxp"}},
        {"Zed.qxp", {"Gig.qxp", "Zed.qxp"}},
        {"Gig", {"Gig.qxp", "z.qxp"}},
        {"Gig.qxp", {"Gig.qxp", "z.qxp"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        fs::remove_all(folder);
        fs::create_directories(folder);
        write("Gig.qxp", 0, kGig);
        write("z.qxp");
        openPage();
        ASSERT_EQ(shown(), (std::vector<std::string>{"Gig.qxp", "z.qxp"}));
        clickRow(1);
        pass();
        clickIcon(PresetList::kIconRename);
        pass();
        ASSERT_NE(editor->nameDialog, nullptr);
        type(c.typed);
        pressReturn();
        pass();
        std::vector<std::string> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            files.push_back(entry.path().filename());
        std::sort(files.begin(), files.end());
        EXPECT_EQ(files, c.files);
        EXPECT_EQ(shown(), c.files);
        EXPECT_EQ(readFile(folder / "Gig.qxp"), kGig);
        passUntilGone(editor->nameDialog);
        closePage();
    }
}

TEST_F(SnapshotWindow, NewWithAFreshNameSavesWithoutAQuestion)
{
    write("Gig.qxp");
    openPage();
    click(*page().getNewButton());
    pass();
    type("Gig2");
    pressReturn();
    EXPECT_EQ(editor->confirmation, nullptr);
    EXPECT_TRUE(sentMemoryRequest(*devices[0]));
    finishCapture();
    EXPECT_EQ(shown(), (std::vector<std::string>{"Gig.qxp", "Gig2.qxp"}));
    EXPECT_EQ(readFile(folder / "Gig.qxp"), kOldContent);
}

TEST_F(SnapshotWindow, OverwriteWritesExactlyTheListedFile)
{
    for (const char* name : {"b.qxp.bak", ".hidden.qxp"}) {
        SCOPED_TRACE(name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        write(name);
        openPage();
        ASSERT_EQ(shown(), (std::vector<std::string>{name}));
        clickIcon(PresetList::kIconOverwrite);
        answer(page().getConfirmation(), true);
        EXPECT_TRUE(sentMemoryRequest(*devices[0]));
        finishCapture();
        EXPECT_NE(readFile(folder / name), kOldContent);
        EXPECT_EQ(shown(), (std::vector<std::string>{name})) << "no second file";
        EXPECT_STREQ(page().getNotification()->getText(), kSnapshotSavedText);
        closePage();
    }
}

TEST_F(SnapshotWindow, ADottedListedNameCanBeRenamed)
{
    write(".hidden.qxp");
    openPage();
    clickIcon(PresetList::kIconRename);
    pass();
    ASSERT_NE(editor->nameDialog, nullptr);
    type("Shown");
    click(*editor->nameDialog->getConfirmButton());
    pass();
    EXPECT_TRUE(fs::exists(folder / "Shown.qxp"));
    EXPECT_FALSE(fs::exists(folder / ".hidden.qxp"));
}

// A snapshot file of the device's set-up as its memory holds it, of device type `type` and format
// `format`, whole on disk: with an options block of its own after the inputs, `options`.
std::string snapshotOf(const QX_VirtualDevice::Memory& memory, int type, int format,
                       const QXIO_ROUTING& options)
{
    const SnapshotLayout* layout = snapshotLayout(1);
    std::string file(static_cast<std::size_t>(layout->size), '\0');
    ExpDevMem header = memory.header;
    header.format = static_cast<uint8_t>(format);
    header.typeAndColor = static_cast<uint8_t>((header.typeAndColor & 0xF0) | type);
    std::memcpy(file.data(), &header, sizeof header);
    for (int input = 0; input < layout->inputs; ++input)
        std::memcpy(file.data() + layout->inputOffset(input), &memory.inputs[input], kSnapshotInputSize);
    std::memcpy(file.data() + layout->optionsOffset, &options, kSnapshotOptionsSize);
    return file;
}

std::string optionsOf(const std::string& file)
{
    return file.substr(static_cast<std::size_t>(snapshotLayout(1)->optionsOffset), kSnapshotOptionsSize);
}

std::string bytesOf(const QXIO_ROUTING& options)
{
    return std::string(reinterpret_cast<const char*>(&options), sizeof options);
}

// A file that ends before the options block, whatever its length on disk, leaves the device its own
// routing and transformers, as a capture right after shows; a file that fills it still sends it.
// Each load is the first of a fresh start, when the image holds no earlier block.
TEST_F(SnapshotWindow, ALoadedSnapshotSendsAnOptionsBlockOnlyWhenTheFileHoldsOne)
{
    const struct
    {
        const char* what;
        int type;
        int format;
        bool holdsOptions;
    } cases[] = {
        {"an older file of the model", kFourInputType, 10, false},
        {"a file of the model", kFourInputType, 11, true},
        {"a file of the first four-input model", 1, 11, false},
        {"a file of a later model", 12, 12, true},
        {"an older file of a later model", 12, 10, false},
    };
    // The editor reads the devices' headers, as at a start.
    qxuf.devicesToSync = qxuf.numDevices.load();
    syncOpenedDevices();
    for (int i = 0; i < 10 && qxuf.devicesToSync != QX_NoRequest; ++i)
        pass();
    ASSERT_EQ(curDevMem.type(), kFourInputType);
    const auto device = QX_VirtualDevice::of(*devices[0]);
    ASSERT_EQ(bytesOf(device->memory().routing).substr(0, 2), "\x0f\x17");  // USB and DIN out
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.what);
        presetHandler.reset();
        const QX_VirtualDevice::Memory before = device->memory();
        QXIO_ROUTING theirs = before.routing;
        theirs.usbMask = static_cast<uint8_t>(1 + i);
        theirs.dinMask = static_cast<uint8_t>(2 + i);
        theirs.transformations[0].inChannel = static_cast<uint8_t>(i);
        const std::string file = snapshotOf(before, c.type, c.format, theirs);
        write("old.qxp", 0, file);

        openPage();
        const std::vector<std::string> names = shown();
        clickRow(static_cast<int>(std::find(names.begin(), names.end(), "old.qxp") - names.begin()));
        pass();
        clickIcon(PresetList::kIconLoad);
        for (int pending = 0; pending < 5 && inWindow(editor->presetPage); ++pending)
            pass();
        ASSERT_FALSE(inWindow(editor->presetPage)) << "loaded: the input page shows";
        // The device answers the load's connect.
        pass();
        pass();

        const std::string name = "after" + std::to_string(i);
        openPage();
        click(*page().getNewButton());
        pass();
        type(name);
        pressReturn();
        finishCapture();
        const std::string after = readFile(folder / (name + ".qxp"));
        EXPECT_EQ(optionsOf(after), bytesOf(c.holdsOptions ? theirs : before.routing));
        closePage();
    }
}

TEST_F(SnapshotWindow, WhatAnInterruptedSaveLeavesIsNotListed)
{
    write("Gig.qxp");
    write(fs::path(KMAH::replacementFile(folder / "Gig.qxp")).filename());
    openPage();
    EXPECT_EQ(shown(), (std::vector<std::string>{"Gig.qxp"}));
}

// The questions carry their file: the list read again, the file renamed or another model current
// while the question is open, OK acts on the file asked about or says it is gone.
TEST_F(SnapshotWindow, AQuestionActsOnTheFileItAskedAbout)
{
    struct Case
    {
        const char* name;
        PresetList::Icon icon;
        bool rename;
        int deviceAtAnswer;
        std::vector<std::string> files;
        const char* notification;
    };
    const Case cases[] = {
        {"delete after a re-read",
         PresetList::kIconDelete,
         false,
         0,
         {"a.qxp", "c.qxp"},
         PresetManager::kDeletedText},
        {"delete of a renamed file",
         PresetList::kIconDelete,
         true,
         0,
         {"a.qxp", "c.qxp", "z.qxp"},
         PresetManager::kDeleteFailedText},
        {"delete with another model current",
         PresetList::kIconDelete,
         false,
         1,
         {"a.qxp", "c.qxp"},
         PresetManager::kDeletedText},
        {"overwrite of a renamed file",
         PresetList::kIconOverwrite,
         true,
         0,
         {"a.qxp", "c.qxp", "z.qxp"},
         kSnapshotNotSavedText},
        {"overwrite with another model current",
         PresetList::kIconOverwrite,
         false,
         1,
         {"a.qxp", "b.qxp", "c.qxp"},
         kSnapshotNotSavedText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const char* name : {"a.qxp", "b.qxp", "c.qxp"})
            write(name);
        qxuf.curDevice = 0;
        openPage();
        clickRow(1);
        pass();
        ASSERT_EQ(list().getCurrentFilename(), "b.qxp");
        clickIcon(c.icon);
        const ObjectRef<KMConfirmation> question(page().getConfirmation());
        ASSERT_TRUE(inWindow(question.get()));

        if (c.rename)
            fs::rename(folder / "b.qxp", folder / "z.qxp");
        write("0.qxp");  // a new first row: the row once chosen is now another file's
        qxuf.curDevice = c.deviceAtAnswer;
        page().updateList();
        pass();
        fs::remove(folder / "0.qxp");
        answer(question.get(), true);
        EXPECT_FALSE(sentMemoryRequest(*devices[static_cast<std::size_t>(c.deviceAtAnswer)]));

        std::vector<std::string> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            files.push_back(entry.path().filename());
        std::sort(files.begin(), files.end());
        EXPECT_EQ(files, c.files);
        pass();
        EXPECT_STREQ(page().getNotification()->getText(), c.notification);
        // The window takes clicks again once the question has gone.
        passUntilGone(question.get());
        EXPECT_FALSE(inWindow(question.get()));
        closePage();
    }
}

TEST_F(SnapshotWindow, TheAnswerIsTakenWhenNoRowIsLeft)
{
    write("only.qxp");
    openPage();
    clickIcon(PresetList::kIconDelete);
    const ObjectRef<KMConfirmation> question(page().getConfirmation());
    fs::remove(folder / "only.qxp");
    page().updateList();
    pass();
    ASSERT_TRUE(list().getEntries().empty());
    answer(question.get(), true);
    pass();
    EXPECT_STREQ(page().getNotification()->getText(), PresetManager::kDeleteFailedText);
    passUntilGone(question.get());
    EXPECT_FALSE(inWindow(question.get()));
}

TEST_F(SnapshotWindow, AnAnsweredQuestionStaysUntilItsButtonHasFlashed)
{
    write("keep.qxp");
    openPage();
    clickIcon(PresetList::kIconDelete);
    const ObjectRef<KMConfirmation> question(page().getConfirmation());
    answer(question.get(), false);
    ASSERT_FALSE(question->isReadyToClose());
    pass();
    EXPECT_TRUE(inWindow(question.get()));
    for (int i = 0; i < 50 && !question->isReadyToClose(); ++i)
        timedPass();
    pass();
    EXPECT_FALSE(inWindow(question.get()));
    EXPECT_TRUE(fs::exists(folder / "keep.qxp"));
}

TEST_F(SnapshotWindow, AFailedDeleteReadsTheListAgain)
{
    write("keep.qxp", 1);
    write("gone.qxp", 0);
    openPage();
    clickIcon(PresetList::kIconDelete);
    fs::remove(folder / "gone.qxp");  // removed outside the editor while the question is open
    answer(page().getConfirmation(), true);
    pass();
    EXPECT_STREQ(page().getNotification()->getText(), PresetManager::kDeleteFailedText);
    EXPECT_EQ(shown(), (std::vector<std::string>{"keep.qxp"}));
}

// Names from the folder first, the rows in view read before they show, the rest a slice per pass;
// what turns out to be no snapshot leaves the list as it is read, the selection staying on its file.
TEST_F(SnapshotWindow, ALargeFolderShowsItsFirstRowsThenReadsTheRestAcrossPasses)
{
    constexpr int kFiles = 700;
    const auto name = [](int i) {
        char text[24];
        std::snprintf(text, sizeof text, "s%03d.qxp", i);
        return std::string(text);
    };
    for (const int order : {QX_SortByName, QX_SortRecent}) {
        SCOPED_TRACE(order);
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (int i = 0; i < kFiles; ++i)
            write(name(i), i);
        write(name(3), 3, "");                    // in view at once
        write(name(400), 400, "\xff no format");  // read in a later slice
        fs::remove(folder / name(650));
        fs::create_directory(folder / name(650));
        qxuf.sortBy = order;
        std::fill(std::begin(selectedPreset), std::end(selectedPreset), 0);
        openPage();

        ASSERT_FALSE(list().isComplete());
        std::vector<std::string> firstRows = shown();
        firstRows.resize(PresetList::kRowsInView);
        EXPECT_EQ(firstRows, (std::vector<std::string>{name(0), name(1), name(2), name(4), name(5), name(6),
                                                       name(7), name(8)}));
        clickRow(2);
        ASSERT_EQ(list().getCurrentFilename(), name(2));
        for (int i = 0; i < 20 && !list().isComplete(); ++i)
            pass();
        ASSERT_TRUE(list().isComplete());
        std::vector<std::string> all = shown();
        EXPECT_EQ(all.size(), static_cast<std::size_t>(kFiles - 3));
        for (const int gone : {3, 400, 650})
            EXPECT_EQ(std::count(all.begin(), all.end(), name(gone)), 0) << name(gone);
        EXPECT_EQ(list().getCurrentFilename(), name(2));
        closePage();
    }
}

}  // namespace
}  // namespace qxtest
