// The firmware page against a virtual device: what it says and offers for each firmware, the
// class and colour choices and the commands they send, the progress texts, the loader poll, a
// whole update driven from the page, and that no second update starts while one runs.

#include "device/firmware/KM_HID_Firmware_Updater.h"
#include "device/link/HID_Platform.h"
#include "device/model/QX_Device_Properties.h"
#include "device/model/SharedState.h"
#include "device/protocol/DeviceCommands.h"
#include "device/settings/KM_Firmware_Key.h"
#include "device/virtual/QX_VirtualDevice.h"
#include "kit/ControlTag.h"
#include "kit/offscreen/OffscreenFrame.h"
#include "panels/firmware/ColorChooser.h"
#include "panels/firmware/DeviceType.h"
#include "panels/firmware/FirmwareUpdater.h"
#include "platform/hid/VirtualBootloader.h"
#include "platform/hid/VirtualHidBackend.h"
#include "tests/device/VirtualPlatform.h"
#include "tests/support/CoveredView.h"
#include "tests/support/FirmwareFiles.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/TempFolder.h"
#include "widgets/KMCheckBox.h"
#include "widgets/KMNewTextButton.h"
#include "widgets/KMRadialButtonAndText.h"
#include "widgets/KMTextButton.h"
#include "widgets/KMTextLabel.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace qxtest {
namespace {

namespace fs = std::filesystem;

// Drives the firmware page offscreen against a virtual HID device. A global environment points
// HOME, the support folder and the firmware key variable at one temporary folder for the whole
// process. The fixture's open() plugs a device once, sets the shared globals the page reads, then
// builds a fresh page on a new offscreen frame. Tests read the page's texts and buttons, click
// through the frame, and decode the output reports the device received. The last two tests connect
// the page's "updt" press to a KM_HID_Firmware_Updater on a fake clock, with a virtual bootloader
// receiving the image.
constexpr const char* kKey = "Page-Key-7";

// The support folder of the whole program: the folders are computed once per process.
TempFolder& root()
{
    // A function-local static is built on first use and lives until exit, so the environment and
    // every test share one folder; the fixture's destructor removes only its support subfolder.
    static TempFolder folder;
    return folder;
}

class Folders : public ::testing::Environment
{
public:
    // Runs once before any test, so every page built later sees the temporary folders and the key,
    // not the user's own; the support tree itself is created on demand by writeFirmware.
    void SetUp() override
    {
        setenv("HOME", (root() / "home").c_str(), 1);
        setenv("QX_SUPPORT_DIR", (root() / "support").c_str(), 1);
        setenv(KM_Firmware_Key::environmentVariable, kKey, 1);
        fs::create_directories(root() / "home/.Kelmora");
    }
};
// Registration at static initialisation puts the environment in place before the tests run; gtest
// owns the pointer, and the variable exists only so the call is made.
const auto* const folders = ::testing::AddGlobalTestEnvironment(new Folders);

// The path where these tests put each firmware file, for example "QXIO/RED.hex"; the page shows
// this path as its status when no regular file is there.
std::string firmwareFile(const std::string& name)
{
    return root() / ("support/Quexo/firmware/" + name);
}

// The text is enciphered with kKey, the key the environment exported, so the page can decipher it;
// the ASSERT only returns from this helper, and the calling test carries on.
void writeFirmware(const std::string& name, const std::string& text)
{
    fs::create_directories(fs::path(firmwareFile(name)).parent_path());
    ASSERT_TRUE(writeFile(firmwareFile(name), encipher(text, kKey)));
}

// Each part is narrowed to int8_t, so the values passed must fit; all versions used here are
// small.
versionInfo version(int a, int b, int c, int d)
{
    versionInfo v;
    v.major = static_cast<int8_t>(a);
    v.minor = static_cast<int8_t>(b);
    v.revision = static_cast<int8_t>(c);
    v.build = static_cast<int8_t>(d);
    return v;
}

// A command as the device receives it.
struct Sent
{
    int cmd;
    int index;
    float value;
    bool operator==(const Sent&) const = default;
};

// Lets gtest print a mismatched vector of Sent readably.
std::ostream& operator<<(std::ostream& out, const Sent& s)
{
    return out << "{" << s.cmd << ", " << s.index << ", " << s.value << "}";
}

// The editor's side: what the page reports, and what the editor does with the main button.
struct Editor : IControlListener
{
    // Every tag is recorded in arrival order; only "updt" also runs onUpdate, which the update
    // tests set to start the engine inside the click.
    void valueChanged(CControl* control) override
    {
        tags.push_back(control->getTag());
        if (control->getTag() == makeTag("updt") && onUpdate)
            onUpdate();
    }
    int count(const char* tag) const
    {
        return static_cast<int>(std::count(tags.begin(), tags.end(), makeTag(tag)));
    }
    std::vector<int32> tags;
    std::function<void()> onUpdate;
};

struct Model
{
    // usage selects the device type through deviceProps; the product ID is what the green QX's
    // colour is read from.
    int usage;
    int productID;
};
const Model qxGreen{0x201, 0x0472};
const Model qxio{0x203, 0x0473};

constexpr double kWidth = 500;
constexpr double kHeight = 251;

class FirmwarePage : public ::testing::Test
{
protected:
    // The frame goes first, taking the page added to it, so no page is left pointing at firmware
    // files that are about to be deleted.
    ~FirmwarePage() override
    {
        frame.reset();
        fs::remove_all(root() / "support");
    }

    // The device is plugged only on the first call, so a second open keeps the same device and its
    // report queue. qxuf, ver and curDevMem are set before the page is built, because the page
    // reads them as it builds. typeAndColor puts colour 3 in the high nibble (3 << 4 is 0x30)
    // or-ed with the type. Each call resets the frame, which destroys the earlier page, so a
    // reference from an earlier open must not be used afterwards. In the repair test, issue 1 << 4
    // | 0 yields chosenColour 1 and chosenUsage 0x201.
    FirmwareUpdater& open(Model model, versionInfo fw, uint8_t flags = 0,
                          FirmwareUpdater::Markers markers = {}, int issue = -1)
    {
        if (!device) {
            device = platform.backend->plug(static_cast<uint16_t>(model.productID),
                                            static_cast<uint16_t>(model.usage));
            platform.rescan();
        }
        qxuf.curDevice = 0;
        ver = fw;
        curDevMem.typeAndColor = static_cast<uint8_t>(deviceProps.getTypeFromUsage(model.usage) | 3 << 4);
        curDevMem.flags = flags;
        frame.reset();
        frame = std::make_unique<OffscreenFrame>(kWidth, kHeight);
        page = new FirmwareUpdater(CRect(0, 0, kWidth, kHeight), &editor, 0, 1);
        page->setMarkers(markers);
        page->setAutoUpdateIssue(issue);
        // Each poll reads the fixture's loaderRunning, so a test decides what the next poll sees.
        page->setLoaderProbe([this] { return loaderRunning; });
        frame->frame().addView(page);
        return *page;
    }

    // A null or hidden view fails the test at once, because a click on a hidden view would land on
    // whatever lies beneath it; the centre is converted to frame coordinates before the frame is
    // clicked.
    void click(CView* view)
    {
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->isVisible());
        CPoint p = view->getViewSize().getCenter();
        view->localToFrame(p);
        frame->click(p);
    }

    // Drains the device's queue, so a second call returns only later reports. Byte 0 is the
    // command, byte 1 the index, and bytes 4 to 7 a float copied with memcpy; white's colour
    // command, for example, carries 4 / 65535.0f.
    std::vector<Sent> sent()
    {
        std::vector<Sent> out;
        for (const auto& r : device->takeOutputReports()) {
            float value = 0;
            std::memcpy(&value, &r[4], sizeof value);
            out.push_back({r[0], r[1], value});
        }
        return out;
    }

    // Opens the page's colour chooser and picks a swatch, as a user does.
    void pickColour(int swatch)
    {
        ColorChooser* chooser = page->getColorChooser();
        click(chooser);
        CPoint at = chooser->swatchRect(swatch).getCenter();
        chooser->localToFrame(at);
        frame->click(at);
    }

    // False when the page has no timer at all, as well as when its timer is stopped.
    bool polling() const { return page->getTeensyTimer() && page->getTeensyTimer()->isRunning(); }

    VirtualPlatform platform;
    std::shared_ptr<VirtualHidDevice> device;
    std::unique_ptr<OffscreenFrame> frame;
    FirmwareUpdater* page = nullptr;
    Editor editor;
    bool loaderRunning = false;
};

TEST_F(FirmwarePage, SaysWhatToDoForEachFirmware)
{
    struct Case
    {
        const char* what;
        versionInfo fw;
        FirmwareUpdater::Markers markers;
        bool file;
        const char* status;  // null: the firmware file's path
        const char* button;  // null: no main button
        bool polls;
    };
    const Case cases[] = {
        {"older than the minimum, above the reset threshold",
         version(2, 3, 9, 9),
         {},
         true,
         "The firmware for this device needs to be updated.",
         "UPDATE",
         true},
        {"a major number other than 2",
         version(3, 0, 0, 0),
         {},
         true,
         "The firmware for this device needs to be updated.",
         "UPDATE",
         true},
        {"newer than shipped",
         version(2, 9, 5, 0),
         {},
         true,
         "The firmware for this device is higher than the installed firmware.",
         "Downgrade",
         true},
        {"the shipped one",
         version(2, 9, 4, 3),
         {},
         true,
         "The firmware for this device is up to date.",
         nullptr,
         false},
        {"the shipped one, experimental",
         version(2, 9, 4, 3),
         {false, false, true},
         true,
         "The firmware for this device is up to date.",
         "UPDATE",
         false},
        {"the shipped one, service staff",
         version(2, 9, 4, 3),
         {true, false, false},
         true,
         "The firmware for this device is up to date.",
         "UPDATE",
         false},
        {"older than shipped",
         version(2, 9, 1, 0),
         {},
         true,
         "A firmware update for this device is available.",
         "UPDATE",
         true},
        {"no firmware file", version(2, 9, 1, 0), {}, false, nullptr, "UPDATE", false},
    };
    // The same red QXIO file is rewritten or removed before each open, because every case builds a
    // new page that looks for the file.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.file)
            writeFirmware("QXIO/RED.hex", hexEndRecord());
        else
            fs::remove(firmwareFile("QXIO/RED.hex"));
        FirmwareUpdater& p = open(qxio, c.fw, 0, c.markers);
        EXPECT_EQ(p.statusText(), c.status ? c.status : firmwareFile("QXIO/RED.hex"));
        EXPECT_EQ(p.getMainButton()->isVisible(), c.button != nullptr);
        if (c.button) {
            EXPECT_EQ(p.mainText(), c.button);
        }
        EXPECT_EQ(polling(), c.polls);
        // editor.tags is never cleared between cases, so this check covers every earlier case as
        // well.
        EXPECT_TRUE(editor.tags.empty()) << "nothing starts without the user";
    }
}

// A pipe or a device node where the firmware file belongs is no file, and never holds the window.
TEST_F(FirmwarePage, APipeAtTheFirmwareFilesPlaceIsNoFile)
{
    writeFirmware("QXIO/RED.hex", hexEndRecord());
    const std::string path = firmwareFile("QXIO/RED.hex");
    fs::remove(path);
    // Opening a FIFO for reading blocks until a writer appears, so a page that opened it would
    // hang this test rather than fail it.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    FirmwareUpdater& p = open(qxio, version(2, 9, 1, 0));
    EXPECT_EQ(p.statusText(), path);
    EXPECT_FALSE(polling());
    fs::remove(path);
}

TEST_F(FirmwarePage, OffersARepairForAWrongTypeAndRecoveryAsksForTheType)
{
    writeFirmware("QX/BLUE.hex", hexEndRecord());
    // The device says it is a QXIO; the editor found a blue QX's firmware is what it needs.
    FirmwareUpdater& p = open(qxio, version(2, 9, 4, 3), 0, {true, false, false}, 1 << 4 | 0);
    EXPECT_EQ(p.statusText(), "Incorrect firmware is installed on this device.");
    EXPECT_EQ(p.mainText(), "Repair");
    EXPECT_TRUE(p.getMainButton()->isVisible());
    // The device reports the QXIO usage, yet the page takes the type and colour from the issue
    // passed to open(), not from the device.
    EXPECT_EQ(p.chosenUsage, 0x201);
    EXPECT_EQ(p.chosenColour, 1);
    ASSERT_NE(p.getTestResultsButton(), nullptr) << "service staff";
    click(p.getTestResultsButton());
    EXPECT_EQ(qxuf.testResultRequest, QX_ShowRequestShow);

    // A device in its bootloader says nothing of itself: the editor knows no firmware version.
    writeFirmware("QX/RED.hex", hexEndRecord());
    // Set before open(), so the page is built with its type list instead of the device name and
    // colour chooser.
    fwf.recoveryMode = QX_RecoveryAsked;
    FirmwareUpdater& r = open(qxio, version(1, 0, 0, 0));
    EXPECT_EQ(r.statusText(), "Select device type on the left.");
    EXPECT_FALSE(r.getMainButton()->isVisible());
    EXPECT_FALSE(r.getDeviceNameLabel()->isVisible());
    EXPECT_FALSE(r.getColorChooser()->isVisible());
    ASSERT_NE(r.getTypeList(), nullptr);
    // The first row is the QX, whose firmware differs by colour: the chooser appears.
    DeviceType* list = r.getTypeList();
    CPoint row = list->rowRect(0).getCenter();
    list->localToFrame(row);
    frame->click(row);
    EXPECT_EQ(r.chosenUsage, 0x201);
    EXPECT_TRUE(fwf.typeChosen);
    EXPECT_EQ(HID_Platform::Get()->awaitedUsage, 0x201);
    ColorChooser* chooser = r.getColorChooser();
    EXPECT_TRUE(chooser->isVisible());
    click(chooser);
    CPoint red = chooser->swatchRect(0).getCenter();
    chooser->localToFrame(red);
    frame->click(red);
    EXPECT_EQ(r.chosenColour, 0);
    EXPECT_EQ(r.statusText(), "The firmware for this device needs to be updated.");
    EXPECT_EQ(r.mainText(), "Recover Device");
    EXPECT_TRUE(r.getMainButton()->isVisible());

    // The choices survive a rebuild; the press asks the user for the program button.
    r.setViewSize(CRect(0, 0, kWidth - 10, kHeight), true, false);
    EXPECT_EQ(r.getTypeList()->selectedUsage, 0x201);
    EXPECT_EQ(r.getColorChooser()->getSelected(), 0);
    click(r.getMainButton());
    EXPECT_EQ(r.statusText(), "Press the PROGRAM BUTTON on the device");
    // onUpdate is unset in this test, so the press stops after the reboot command and the "updt"
    // report, and the page stays on its prompt.
    EXPECT_EQ(sent(), (std::vector<Sent>{{QX_CmdReboot, 0, 0.0f}})) << "one device open";
    EXPECT_EQ(editor.count("updt"), 1);
    EXPECT_EQ(r.chosenColour, 0);
    EXPECT_EQ(r.chosenUsage, 0x201);
}

TEST_F(FirmwarePage, ClassAndColourChoicesAreSentOrStartTheUpdate)
{
    writeFirmware("QXIO/RED.hex", hexEndRecord());
    FirmwareUpdater& p = open(qxio, version(2, 9, 4, 3), ExpDevMem::KeyboardOff);
    EXPECT_EQ(p.getClassButton(1)->getValue(), 1) << "keyboard off: MIDI + Control Interface";
    EXPECT_FALSE(p.getMainButton()->isVisible());

    // The page compares each choice with the flags passed to open(), so going back to the device's
    // class hides the button again, as the next lines check.
    click(p.getClassButton(2));  // "MIDI"
    EXPECT_EQ(p.getClassButton(1)->getValue(), 0);
    EXPECT_EQ(p.mainText(), "Apply Changes");
    EXPECT_TRUE(p.getMainButton()->isVisible());
    click(p.getClassButton(1));
    EXPECT_FALSE(p.getMainButton()->isVisible()) << "back to what the device has";
    click(p.getClassButton(2));
    click(p.getMainButton());
    // One press sends both commands in this order and reports "RPG" instead of "updt", so no
    // update starts.
    EXPECT_EQ(sent(), (std::vector<Sent>{{QX_CmdKeyboardOff, 0, 0.0f}, {QX_CmdMidiOnlyClass, 0, 1.0f}}));
    EXPECT_EQ(editor.tags, std::vector<int32>{makeTag("RPG")}) << "the unplug notice";

    // A new colour is a device setting on this model.
    editor.tags.clear();
    // The new page reuses the device, whose queue the previous sent() already drained.
    FirmwareUpdater& q = open(qxio, version(2, 9, 4, 3));
    pickColour(4);  // white
    EXPECT_EQ(q.getColorChooser()->getSelected(), 4);
    EXPECT_EQ(q.mainText(), "Apply Changes");
    click(q.getMainButton());
    // The colour goes to the current jack as the swatch index over 65535.
    EXPECT_EQ(sent(), (std::vector<Sent>{{QX_CmdColour, qxuf.curJack, 4 / 65535.0f}}));
    EXPECT_EQ(editor.tags, std::vector<int32>{makeTag("RPG")});
}

TEST_F(FirmwarePage, OlderModelsUpdateToChangeColourAndCannotTurnTheKeyboardOn)
{
    writeFirmware("QX/GREEN.hex", hexEndRecord());
    FirmwareUpdater& p = open(qxGreen, version(2, 9, 1, 6));
    // On this model class button 0 stays disabled and carries a title saying why.
    EXPECT_FALSE(p.getClassButton(0)->isEnabled());
    EXPECT_STREQ(p.getClassButton(0)->getNotAvailableTitle(), "Not available on this device.");
    EXPECT_EQ(p.getClassButton(1)->getValue(), 1);
    EXPECT_EQ(p.chosenColour, 2) << "from the product ID";

    pickColour(1);  // blue
    // Here a colour change is not a device command: the press sends nothing and asks the editor
    // for an update instead.
    click(p.getMainButton());
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(editor.tags, std::vector<int32>{makeTag("updt")});
    EXPECT_EQ(p.chosenColour, 1);
}

TEST_F(FirmwarePage, OlderFirmwareTurnsTheKeyboardOffThroughTheEditor)
{
    writeFirmware("QXIO/RED.hex", hexEndRecord());
    // Version 2.8 gets a keyboard check box instead of class buttons; it is hidden because an
    // update is offered, so the test forces it visible to reach its handler.
    FirmwareUpdater& p = open(qxio, version(2, 8, 0, 0));
    ASSERT_NE(p.getKeyboardBox(), nullptr);
    EXPECT_EQ(p.getClassButton(0), nullptr);
    EXPECT_FALSE(p.getKeyboardBox()->isVisible()) << "an update is offered instead";
    p.getKeyboardBox()->setVisible(true);
    click(p.getKeyboardBox());
    EXPECT_EQ(editor.tags, (std::vector<int32>{makeTag("upd"), makeTag("RPG")}));
    EXPECT_TRUE(p.keyboardOff);
    EXPECT_FALSE(p.getMainButton()->isVisible());
    EXPECT_FALSE(p.getStatusLabel()->isVisible());
}

TEST_F(FirmwarePage, ProgressTexts)
{
    writeFirmware("QXIO/RED.hex", hexEndRecord());
    FirmwareUpdater& p = open(qxio, version(2, 9, 1, 0));
    // States 7 to 16 count down by showing state minus 7, so 12 shows 5; states 17 to 19 show one,
    // two and three dots; 20 and 0 fall back to three.
    const std::pair<int, const char*> states[] = {
        {1, "Error"},        {2, "Programming..."}, {3, "Waiting..."},    {4, "Rebooting..."},
        {6, "Rebooting..."}, {7, "Retry in...0"},   {12, "Retry in...5"}, {16, "Retry in...9"},
        {17, "Waiting."},    {18, "Waiting.."},     {19, "Waiting..."},   {20, "Waiting..."},
        {0, "Waiting..."},
    };
    for (const auto& [state, text] : states) {
        p.setState(state);
        EXPECT_EQ(p.mainText(), text) << state;
    }
    // A percentage replaces the state's text with a count.
    p.updatePercent(37);
    EXPECT_EQ(p.mainText(), "Programming 37%");
    const std::pair<int, const char*> messages[] = {
        {2, "Can't determine color of device"},    {3, "This device is not supported by this version"},
        {4, "Firmware file is missing"},           {5, "Error reading firmware file"},
        {6, "Error: Unplug / replug your Quexo."}, {7, "Error: Unplug / replug your Quexo."},
    };
    for (const auto& [message, text] : messages) {
        p.setMainMessage(message);
        EXPECT_EQ(p.statusText(), text) << message;
    }
    // Message 1 is checked only for one word, so the rest of its wording can change.
    p.setMainMessage(1);
    EXPECT_NE(p.statusText().find("e-mail"), std::string::npos);
}

TEST_F(FirmwarePage, TheLoaderProgramHoldsTheUpdateBack)
{
    writeFirmware("QXIO/RED.hex", hexEndRecord());
    FirmwareUpdater& p = open(qxio, version(2, 9, 1, 0));
    ASSERT_TRUE(polling());
    // The first poll comes one full period after open(); with no loader running the button stays
    // enabled.
    frame->advance(FirmwareUpdater::kLoaderPollMs);
    EXPECT_TRUE(p.getMainButton()->getMouseEnabled());

    loaderRunning = true;
    // Polls happen only at whole periods: one ms short, nothing has changed, and the last ms
    // brings the poll that disables the button.
    frame->advance(FirmwareUpdater::kLoaderPollMs - 1);
    EXPECT_TRUE(p.getMainButton()->getMouseEnabled()) << "not polled yet";
    frame->advance(1);
    EXPECT_FALSE(p.getMainButton()->getMouseEnabled());
    EXPECT_EQ(p.statusText(), "Close Teensy.exe");

    loaderRunning = false;
    // The next poll after the loader goes restores both the button and the earlier status.
    frame->advance(FirmwareUpdater::kLoaderPollMs);
    EXPECT_TRUE(p.getMainButton()->getMouseEnabled());
    EXPECT_EQ(p.statusText(), "A firmware update for this device is available.");
}

TEST_F(FirmwarePage, CoversWhatLiesUnderIt)
{
    writeFirmware("QXIO/RED.hex", hexEndRecord());
    FirmwareUpdater& p = open(qxio, version(2, 9, 4, 3));
    // The view is inserted before the page, so it lies underneath; it draws in kBlue and counts
    // the events it receives, so any blue pixel or event means the page let something through.
    auto* below = new CoveredView(CRect(0, 0, kWidth, kHeight));
    frame->frame().addView(below, &p);
    frame->renderAll();
    const CRect blue =
        inkBox(*frame->image(), [](const CColor& c) { return colorNear(c, CoveredView::kBlue, 8); });
    EXPECT_TRUE(blue.isEmpty());
    // Corners, the empty middle, and where the hidden main button lies.
    const CPoint hidden = p.getMainButton()->getViewSize().getCenter();
    for (CPoint at : {CPoint(2, kHeight - 2), CPoint(kWidth / 2, kHeight / 2 + 5), hidden}) {
        frame->mouseMove(at);
        frame->click(at);
        frame->wheel(at, 1);
    }
    EXPECT_EQ(below->events, 0);
}

// Time that passes only when the engine waits.
class FakeTime : public ITimerClock
{
public:
    // Time moves only when the engine sleeps, so every wait and timeout finishes at once and each
    // run takes the same path.
    std::uint64_t nowMs() const override { return elapsed; }
    void sleepMs(std::uint64_t ms) override { elapsed += ms; }
    std::atomic<std::uint64_t> elapsed{0};
};

// What the editor does with the engine's reports, shown at once: the page's texts as each arrives.
class PageListener : public HID_Listener
{
public:
    explicit PageListener(FirmwareUpdater& shown) : page(shown) {}
    // Each report is applied to the page and the main text it produces is recorded, so seen is the
    // sequence a user would have read; messages change only the status and are not recorded.
    void setPercent(int percent) override
    {
        page.updatePercent(percent);
        seen.push_back(page.mainText());
    }
    void setFwMessage(signed char message) override { page.setMainMessage(message); }
    void setFwState(signed char state) override
    {
        page.setState(state);
        seen.push_back(page.mainText());
        // Runs after the state's text has been recorded, so the hook can look at seen.back().
        if (duringUpdate)
            duringUpdate();
    }
    // Fixed texts, enough for the engine to ask for them.
    void getFirmwareVersionString(char* dst, bool, int len) override { std::snprintf(dst, len, "Firmware"); }
    void getSoftwareVersionString(char* dst, int len) override { std::snprintf(dst, len, "Version"); }
    void getLastestFirmwareVersionString(char* dst, unsigned short, int len) override
    {
        std::snprintf(dst, len, "-");
    }

    FirmwareUpdater& page;
    std::vector<std::string> seen;
    std::function<void()> duringUpdate;
};

TEST_F(FirmwarePage, UpdatesAVirtualDeviceFromThePageAndNeverTwiceAtOnce)
{
    constexpr int kCode = 32256, kBlock = 128;
    // Only the first 600 bytes are given, byte i being i * 7 truncated, so byte 40 is 280 & 0xFF =
    // 24. The rest stay 0xFF and unmarked, and the bootloader's image must still equal all 32256
    // bytes.
    std::vector<std::uint8_t> image(kCode, 0xFF);
    std::vector<bool> given(kCode, false);
    for (int i = 0; i < 600; ++i) {
        image[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 7);
        given[static_cast<std::size_t>(i)] = true;
    }
    writeFirmware("QX/GREEN.hex", hexImage(image, given));
    FirmwareUpdater& p = open(qxGreen, version(2, 9, 1, 0));
    ASSERT_EQ(p.statusText(), "A firmware update for this device is available.");
    FakeTime time;
    // The bootloader shares the fake clock and watches the plugged device; afterwards it holds the
    // written image and tells whether it rebooted the device.
    auto bootloader = std::make_shared<VirtualBootloader>(*platform.backend, kCode, kBlock, &time);
    bootloader->watch(device);
    bootloader->setNewFirmwareVersion({2, 9, 1, 6});
    HID_Platform::Get()->setClock(&time);
    KM_HID_Firmware_Updater engine(*HID_Platform::Get(), time);
    PageListener progress(p);
    engine.setListener(&progress);

    // The editor's start: the page's choices, the button disabled, the engine on its way.
    editor.onUpdate = [&] {
        fwf.kbdDisabled = p.keyboardOff;
        p.setUpdateEnabled(false);
        fwf.updating = true;
        fwf.updateColor = p.chosenColour;
        fwf.overrideUsage = p.chosenUsage;
        engine.firmwareUpdateRoutine();
    };
    // Whatever asks for another update while this one runs: a press, a rebuild, an automatic update.
    progress.duringUpdate = [&] {
        if (progress.seen.back() != "Programming...")
            return;
        click(p.getMainButton());
        p.valueChanged(p.getMainButton());
        p.setMarkers({false, true, false});
        p.autoUpdate(-1);
        p.setViewSize(CRect(0, 0, kWidth - 20, kHeight), true, false);
        progress.duringUpdate = nullptr;
    };
    click(p.getMainButton());
    // progress is destroyed before engine and time before the platform, so the listener and clock
    // are detached first to leave no pointer to a dead local.
    engine.setListener(nullptr);
    HID_Platform::Get()->setClock(nullptr);

    EXPECT_EQ(editor.count("updt"), 1);
    EXPECT_FALSE(engine.failed);
    EXPECT_EQ(bootloader->image(), image);
    EXPECT_EQ(progress.seen,
              (std::vector<std::string>{"Waiting...", "Rebooting...", "Waiting.", "Waiting..",
                                        "Programming...", "Programming 100%", "Rebooting..."}));
    EXPECT_FALSE(fwf.updating);
    ASSERT_TRUE(bootloader->rebootedDevice());
}

TEST_F(FirmwarePage, AOneInputDeviceComesBackInTheColourOfTheFirmwareItWasGiven)
{
    // Blue firmware: its USB device descriptor names the product ID of blue devices.
    constexpr int kCode = 32256, kDescriptorAt = 512;
    const std::vector<std::uint8_t> descriptor = {18,   1,    0x00, 0x02, 0, 0, 0, 64, 0xC0,
                                                  0x16, 0x71, 0x04, 0x00, 1, 1, 2, 0,  1};
    std::vector<std::uint8_t> image(kCode, 0xFF);
    std::vector<bool> given(kCode, false);
    for (int i = 0; i < 600; ++i) {
        image[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 7);
        given[static_cast<std::size_t>(i)] = true;
    }
    // Offset 512 lies inside the 600 given bytes, so the descriptor is part of what the hex file
    // writes.
    std::copy(descriptor.begin(), descriptor.end(), image.begin() + kDescriptorAt);
    writeFirmware("QX/BLUE.hex", hexImage(image, given));
    writeFirmware("QX/GREEN.hex", hexEndRecord());
    // Assigned to device before open(), so open() does not plug a second device.
    device = QX_VirtualDevice::fromDescription(*platform.backend, "QX:GREEN");
    platform.backend->plug(device);
    platform.rescan();
    FirmwareUpdater& p = open(qxGreen, version(2, 9, 1, 6));
    ASSERT_EQ(p.chosenColour, 2) << "green, from the product ID";

    FakeTime time;
    HID_Platform::Get()->setClock(&time);
    KM_HID_Firmware_Updater engine(*HID_Platform::Get(), time);
    PageListener progress(p);
    engine.setListener(&progress);
    editor.onUpdate = [&] {
        fwf.updating = true;
        fwf.updateColor = p.chosenColour;
        fwf.overrideUsage = p.chosenUsage;
        engine.firmwareUpdateRoutine();
    };
    pickColour(1);  // blue
    click(p.getMainButton());
    engine.setListener(nullptr);
    ASSERT_FALSE(engine.failed);
    ASSERT_GE(progress.seen.size(), 2u);
    EXPECT_EQ(progress.seen[progress.seen.size() - 2], "Programming 100%");
    EXPECT_EQ(progress.seen.back(), "Rebooting...");

    // The HID thread drops the green device it can no longer read and lists what came back.
    platform.rescan();
    HID_Platform::Get()->getDeviceHIDData();
    platform.rescan();
    HID_Platform::Get()->setClock(nullptr);
    const auto back = platform.backend->devices();
    ASSERT_EQ(back.size(), 1u);
    // The device that returned carries the blue product ID from the descriptor written above, not
    // the green ID it had before.
    EXPECT_EQ(back[0]->info().productID, 0x0471);
    EXPECT_EQ(QX_VirtualDevice::of(*back[0])->colour(), 1);
    EXPECT_EQ(qxuf.numDevices, 1);
}

}  // namespace
}  // namespace qxtest
