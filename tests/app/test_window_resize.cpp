// The standalone window resized by anything but a start, by the window manager or by a
// double-click maximise, comes out as a start at the new size draws it: the editor on the X11
// frame of a private X server, ticked as the program's timer ticks it, against the editor opened
// at that size. What the user had open (a page, a choice in it, an editor or a dialog with what
// was typed, a question, a notice) comes back as the user left it, and the devices are told
// nothing that changes them.

#include "device/firmware/KM_HID_Firmware_Updater.h"
#include "device/model/QX_Device_Properties.h"
#include "device/model/SharedState.h"
#include "device/protocol/DeviceCommands.h"
#include "device/protocol/DeviceReports.h"
#include "device/settings/KM_Paths.h"
#include "device/snapshots/SnapshotPaths.h"
#include "device/virtual/QX_VirtualDevice.h"
#include "editor/Editor.h"
#include "editor/KMAnimatedView.h"
#include "editor/PageBar.h"
#include "kit/CBitmap.h"
#include "kit/CFrame.h"
#include "kit/ControlTag.h"
#include "kit/x11/X11Frame.h"
#include "panels/firmware/FirmwareUpdater.h"
#include "panels/monitor/KM_Filter_Options.h"
#include "panels/monitor/KM_MIDI_Monitor.h"
#include "panels/monitor/KM_MIDI_MonitorView.h"
#include "panels/notices/TestResultView.h"
#include "panels/routing/KM_Routing_Filter.h"
#include "panels/routing/QXC_Routing.h"
#include "panels/routing/RoutingPanel.h"
#include "panels/snapshots/KMConfirmation.h"
#include "panels/snapshots/PresetList.h"
#include "panels/snapshots/PresetManager.h"
#include "panels/sysex/QX_SysEx_Editor.h"
#include "panels/sysex/QX_SysEx_TextEdit.h"
#include "panels/sysex/QX_SysEx_View.h"
#include "panels/transformer/QXC_Transformer.h"
#include "tests/screens/ScreenActions.h"
#include "tests/screens/ScreenSession.h"
#include "tests/support/FirmwareFiles.h"
#include "tests/support/MonitorEvents.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/SnapshotFiles.h"
#include "tests/support/TypedNumberFields.h"
#include "tests/support/XvfbServer.h"
#include "views/DeviceIcon.h"
#include "views/ExpSelector.h"
#include "views/ExpressionDevice.h"
#include "views/ExpressionJack.h"
#include "views/KeyboardIcon.h"
#include "views/KeyboardView.h"
#include "widgets/KMCombinationTextEdit.h"
#include "widgets/KMRadialButtonAndText.h"
#include "widgets/KMTextButton.h"
#include "widgets/KMTextLabel.h"
#include "widgets/KMTileBar.h"
#include "widgets/svg/KMOpenTileSelector.h"
#include "widgets/svg/KMSVG_ButtonAndText.h"
#include "widgets/svg/KMSelectorTile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// After the kit and the test framework: Xlib's macros clash with their names.
#include <X11/Xlib.h>

namespace qxtest {
namespace {

constexpr int kFourInputType = 3;
// Four inputs and DIN sockets, whose ports have message filters.
constexpr int kDinFourInputType = 8;
constexpr int kSysExMode = 57;
constexpr int kKeyMode = 14;
constexpr KM_MIDI_Monitor_Filter kNoteOn = 0x100;
// Bits of the routing page's message filter.
constexpr int kClockBit = 1;
constexpr int kNoteBit = 14;
// Note On / Off, a mode of every footswitch menu.
constexpr int kNoteMode = 3;
// The transformer's types of Note On and Control Change messages.
constexpr long kNoteType = 0x90;
constexpr long kControlType = 0xB0;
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

// The window drawn whole now, kept as it is while the session goes on.
std::vector<CColor> pixels(ScreenSession& session)
{
    const ObjectRef<CBitmap> shown = picture(session);
    const auto width = static_cast<int32>(shown->getWidth() * shown->getScaleFactor());
    const auto height = static_cast<int32>(shown->getHeight() * shown->getScaleFactor());
    std::vector<CColor> all;
    all.reserve(static_cast<std::size_t>(width * height));
    for (int32 y = 0; y < height; ++y)
        for (int32 x = 0; x < width; ++x)
            all.push_back(shown->getPixel(x, y));
    return all;
}

std::size_t differingPixels(const std::vector<CColor>& a, const std::vector<CColor>& b)
{
    if (a.size() != b.size())
        return std::max(a.size(), b.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        differing += a[i] == b[i] ? 0 : 1;
    return differing;
}

void expectSamePicture(const CBitmap& resized, const CBitmap& started)
{
    ASSERT_EQ(resized.getWidth(), started.getWidth());
    ASSERT_EQ(resized.getHeight(), started.getHeight());
    EXPECT_EQ(differingPixels(resized, started), 0);
}

// Each a minute older than the one written before, so the list's order is the writing order.
void writeSnapshot(const std::string& name)
{
    static int written = 0;
    const std::filesystem::path file = snapshotsOfTheModel() / name;
    std::ofstream(file, std::ios::binary) << std::string("\x0c\x00\x03 snapshot", 12);
    std::filesystem::last_write_time(
        file, std::filesystem::file_time_type::clock::now() - std::chrono::minutes(++written));
}

// The marker an update that never finished leaves for the next start.
void leaveCrashMarker()
{
    char folder[kPathCapacity] = {};
    KM_Paths::Get()->i_getKelmoraPath(folder, kPathCapacity);
    std::filesystem::create_directories(folder);
    std::ofstream(std::filesystem::path(folder) / "QXC_crash.tmp");
}

void selectRow(ScreenSession& session, int row)
{
    const PresetList* list = session.editor().presetPage->getList();
    CPoint where = list->rowRect(row).getCenter();
    list->getParentView()->localToFrame(where);
    session.click(where);
    session.ticks(ScreenSession::kSettleTicks);
}

// The snapshot page, listing Alpha, Gig and `takes` more.
void openSnapshots(ScreenSession& session, int takes = 0)
{
    std::filesystem::remove_all(snapshotsOfTheModel());
    writeSnapshot("Alpha.qxp");
    writeSnapshot("Gig.qxp");
    for (int take = 1; take <= takes; ++take)
        writeSnapshot("Take " + std::to_string(take) + ".qxp");
    clickOn(session, "vprs");
    // The list's selection outlasts the window: each start chooses its own.
    selectRow(session, 0);
}

void clickIcon(ScreenSession& session, PresetList::Icon icon)
{
    const PresetList* list = session.editor().presetPage->getList();
    CPoint where = list->iconRect(icon, true).getCenter();
    list->getParentView()->localToFrame(where);
    session.click(where);
    session.ticks(ScreenSession::kSettleTicks);
}

// OK or Cancel on the question open over the window.
void answer(ScreenSession& session, bool ok)
{
    const KMConfirmation* question = session.editor().confirmation;
    if (!question)
        question = session.editor().presetPage ? session.editor().presetPage->getConfirmation() : nullptr;
    ASSERT_NE(question, nullptr);
    session.click(ok ? *question->getOKButton() : *question->getCancelButton());
    session.ticks(ScreenSession::kSettleTicks);
}

// Message set `set` (a or b) of the current input in `mode`, as the device keeps it and shows it
// once the input is selected again.
void keepMode(ScreenSession& session, int set, int mode, std::size_t device = 0)
{
    const int input = qxuf.curJack.load();
    session.deviceHears(device, set == 0 ? QX_CmdMode : QX_CmdModeSet2, input,
                        static_cast<float>(mode) / 127.0f);
    session.deviceHears(device, QX_CmdSelectJack, 0, static_cast<float>(input) / 127.0f);
    session.ticks(ScreenSession::kSettleTicks);
}

// The pointer leaves the window, as it does the resized one.
void pointerAway(ScreenSession& session)
{
    CPoint away(-1, -1);
    session.editor().getFrame()->onMouseMoved(away, CButtonState());
    session.ticks(ScreenSession::kSettleTicks);
}

// The key-assignment keyboard of set a's first key slot, opened as the device keeps set a in Key
// Stroke.
void openKeyboard(ScreenSession& session)
{
    keepMode(session, 0, kKeyMode);
    ASSERT_NE(session.editor().keyboardIcons[0], nullptr);
    session.click(*session.editor().keyboardIcons[0]);
    session.ticks(ScreenSession::kSettleTicks);
    ASSERT_NE(session.editor().keyboardView, nullptr);
}

// The middle key of the open keyboard, in window points.
CPoint middleKey(ScreenSession& session)
{
    const KeyboardView* keyboard = session.editor().keyboardView;
    EXPECT_TRUE(keyboard && keyboard->isBuilt());
    if (!keyboard)
        return {};
    CPoint key = keyboard->CViewContainer::getView(keyboard->getNbViews() / 2)->getViewSize().getCenter();
    keyboard->localToFrame(key);
    return key;
}

// The SysEx editor of message set `set` of the current input, opened as the device keeps the set
// sending System Exclusive, with `keys` typed.
void typeSysEx(ScreenSession& session, int set, const std::string& keys, std::size_t device = 0)
{
    keepMode(session, set, kSysExMode, device);
    QX_SysEx_View* view = session.editor().sysExViews[static_cast<std::size_t>(set)];
    ASSERT_NE(view, nullptr);
    session.click(*view);
    session.ticks(ScreenSession::kSettleTicks);
    session.type(keys);
    pointerAway(session);
    ASSERT_NE(session.editor().sysExEditor, nullptr);
}

// The messages every input of the device keeps, in hexadecimal.
std::string sysExTexts(ScreenSession& session, std::size_t device = 0)
{
    const QX_VirtualDevice::Memory memory = session.device(device).memory();
    std::string texts;
    char byte[4];
    for (const auto& input : memory.sysex)
        for (const auto& text : input) {
            for (int i = 0; i < text.length; ++i) {
                std::snprintf(byte, sizeof byte, "%02x", text.data[i]);
                texts += byte;
            }
            texts += "|";
        }
    return texts;
}

std::string sysExEditorState(ScreenSession& session)
{
    const QX_SysEx_Editor* editor = session.editor().sysExEditor;
    if (!editor)
        return "no SysEx editor";
    return "slot " + std::to_string(editor->slot) + ", error \"" + editor->getErrorText() + "\", field \"" +
           editor->getField()->getFieldText() + "\"";
}

std::string dialogs(ScreenSession& session)
{
    const Editor& e = session.editor();
    return std::string(e.confirmation ? "question, " : "") + (e.nameDialog ? "name dialog, " : "") +
           (e.presetPage && e.presetPage->openQuestion().action != PresetList::kActionNone
                ? "snapshot question, "
                : "");
}

std::string filesAndDialogs(ScreenSession& session)
{
    return snapshotFiles() + dialogs(session);
}

int commandsHeard(ScreenSession& session, int command)
{
    int heard = 0;
    for (const auto& report : session.takeSent(0))
        heard += report[0] == command ? 1 : 0;
    return heard;
}

// The Note On box of the monitor's filter panel, null while the panel is closed.
KMSVG_OptionCheckBox* noteOnBox(ScreenSession& session)
{
    const KM_MIDI_Monitor* monitor = session.editor().monitorPage;
    const KM_Filter_Options* panel = monitor ? monitor->getFilterPanel() : nullptr;
    return panel ? panel->getBox(kNoteOn) : nullptr;
}

// The monitor opened by the dots above the device picture and its filter panel by its button, with
// Filter MIDI on and Note On shown, whatever an earlier window left.
void openMonitorFilter(ScreenSession& session)
{
    clickOn(session, "mm");
    const KM_MIDI_Monitor* monitor = session.editor().monitorPage;
    ASSERT_NE(monitor, nullptr);
    if (monitor->getFilterButton()->getValue() < 0.5f)
        clickOn(session, "flt");
    clickOn(session, "cf");
    KMSVG_OptionCheckBox* box = noteOnBox(session);
    ASSERT_NE(box, nullptr);
    if (box->getValue() > 0.5f) {
        session.click(*box);
        session.ticks(ScreenSession::kSettleTicks);
    }
}

void reportMonitorEvent(ScreenSession& session, const MIDIEvent& event)
{
    packetBuf report{};
    report[0] = QX_ReportMonitorEvents;
    report[2] = 1;
    std::memcpy(&report[4], &event, sizeof event);
    session.queueReport(0, report);
    session.ticks(ScreenSession::kSettleTicks);
}

void typeName(ScreenSession& session, const std::string& keys)
{
    openSnapshots(session);
    session.click(*session.editor().presetPage->getNewButton());
    session.ticks(ScreenSession::kSettleTicks);
    typeKeys(session, keys);
}

// A click on the box of `bit` in the routing page's open message filter.
void tickFilterBox(ScreenSession& session, int bit)
{
    const QXC_Routing* page = session.editor().routingPage;
    const KM_Routing_Filter* panel = page ? page->getPanel()->getFilterPanel() : nullptr;
    ASSERT_NE(panel, nullptr);
    session.click(*panel->getBox(bit));
    session.ticks(ScreenSession::kSettleTicks);
}

// The routing page with the message filter of USB MIDI in opened by its button and MIDI Clock
// ticked in it.
void openRoutingFilter(ScreenSession& session)
{
    clickOn(session, "adv");
    ASSERT_NE(session.editor().routingPage, nullptr);
    RoutingPanel* matrix = session.editor().routingPage->getPanel();
    ASSERT_NE(matrix->filterButton(0), nullptr);
    session.click(*matrix->filterButton(0));
    session.ticks(ScreenSession::kSettleTicks);
    tickFilterBox(session, kClockBit);
}

// The filter masks of USB MIDI in as the device and the routing page keep them, and whether the
// panel is open.
std::string routingFilter(ScreenSession& session)
{
    const RoutingPanel* matrix =
        session.editor().routingPage ? session.editor().routingPage->getPanel() : nullptr;
    if (!matrix)
        return "no routing page";
    return "device " + std::to_string(session.device(0).memory().filters[0]) + ", page " +
           std::to_string(matrix->getFilter(0)) + (matrix->getFilterPanel() ? ", panel open" : "");
}

// A click on the middle of the tile of `value` in a pop-up of tiles.
void pickTile(ScreenSession& session, const KMOpenTileSelector& selector, long value)
{
    for (const KMSelectorTileData* tile = selector.firstTile(); tile; tile = tile->next.get()) {
        if (tile->tag != value || !tile->tile)
            continue;
        session.click(*tile->tile->nameLabel);
        session.ticks(ScreenSession::kSettleTicks);
        return;
    }
    FAIL() << "no tile " << value;
}

// The mode menu of message set a, opened by its button.
void openModeMenu(ScreenSession& session)
{
    clickOn(session, "xyz");
    ASSERT_TRUE(session.editor().modeMenu1->open);
    pointerAway(session);
}

void pickMode(ScreenSession& session, int mode)
{
    const KMAnimatedView* menu = session.editor().modeMenu1;
    for (const KMAnimatedView::Tile& tile : menu->getTiles()) {
        if (tile.value != mode)
            continue;
        CPoint where = tile.rect.getCenter();
        menu->getParentView()->localToFrame(where);
        session.click(where);
        session.ticks(ScreenSession::kSettleTicks);
        return;
    }
    FAIL() << "no mode " << mode;
}

// The first input's pedal kind and set a's mode as the device keeps them.
std::string inputKindAndMode(ScreenSession& session)
{
    const QX_Jack3& input = session.device(0).memory().inputs[0];
    return "kind " + std::to_string(input.head.pedalType) + ", mode " +
           std::to_string(input.activeRow().mode1);
}

// The restore button, shown while the MIDI service lists more of the family's ports than devices
// are connected, clicked: the unplug notice covers the window.
void restoreControlInterfaces(ScreenSession& session)
{
    session.listMidiPorts({"Quexo R", "Quexo B"});
    session.ticks(ScreenSession::kSettleTicks);
    clickOn(session, "RSTR");
    ASSERT_NE(session.editor().restoreNotice, nullptr);
}

std::string unplugNotice(ScreenSession& session)
{
    const Editor& e = session.editor();
    const bool shown = e.restoreNotice && e.getFrame()->isChild(e.restoreNotice);
    return std::to_string(session.midiSent().size()) + " restore messages, " +
           (shown ? "the notice shown" : "no notice");
}

// The right firmware of the four-input device, as it ships with the editor.
std::filesystem::path shippedFirmware()
{
    char path[kPathCapacity] = "";
    const int usage = deviceProps.getUsageFromType(kFourInputType);
    EXPECT_TRUE(KM_HID_Firmware_Updater::Get()->getFirmwarePath(usage, 0, false, path, false, sizeof path));
    return path;
}

// The marker file that switches on service mode, read once per process, so made before the first
// firmware page; the firmware a row ships goes with the object.
class ServiceMode
{
public:
    ServiceMode()
    {
        char folder[kPathCapacity] = {};
        KM_Paths::Get()->i_getInstallPath(folder, kPathCapacity);
        std::filesystem::create_directories(folder);
        std::ofstream(std::filesystem::path(folder) / "admin.qxc");
    }
    ~ServiceMode() { std::filesystem::remove(shippedFirmware()); }
    ServiceMode(const ServiceMode&) = delete;
    ServiceMode& operator=(const ServiceMode&) = delete;
};

// The device says it runs the wrong firmware, whose right one ships with the editor: the firmware
// page opens offering the repair and, in service mode, the factory test's results, which are
// clicked open and which the device sends.
void openTestResults(ScreenSession& session)
{
    const std::filesystem::path firmware = shippedFirmware();
    std::filesystem::create_directories(firmware.parent_path());
    std::ofstream(firmware) << hexEndRecord();
    packetBuf issue{};
    issue[0] = QX_ReportFirmwareIssue;
    issue[4] = kFourInputType;
    session.queueReport(0, issue);
    session.ticks(ScreenSession::kSettleTicks);
    ASSERT_NE(session.editor().firmwarePage, nullptr);
    ASSERT_NE(session.editor().firmwarePage->getTestResultsButton(), nullptr);
    clickOn(session, "strv");
    ASSERT_NE(session.editor().testResults, nullptr);
    ASSERT_GT(session.editor().testResults->count(), 0);
}

// Whether the grid is shown, and what the firmware page under it says.
std::string testResults(ScreenSession& session)
{
    const Editor& e = session.editor();
    return (e.testResults ? std::to_string(e.testResults->count()) + " results shown, "
                          : std::string("no results, ")) +
           (e.firmwarePage ? e.firmwarePage->statusText() : std::string("no firmware page"));
}

// The firmware page of a model whose colour is part of its firmware, blue picked on it: a new
// firmware, offered by the button "Apply Changes".
constexpr int kQXType = 0;
constexpr int kBlue = 1;
const Devices kColourInFirmware = {{kQXType, 0, QX_ExpressionPedal}};

void pickBlue(ScreenSession& session)
{
    pickFirmwareColour(session, kBlue);
    ASSERT_NE(session.editor().firmwarePage, nullptr);
    ASSERT_EQ(session.editor().firmwarePage->mainText(), "Apply Changes");
}

// The firmware page with the plain MIDI class chosen, which "Apply Changes" sends to the device;
// the pointer gone from the button it lights.
void chooseMidiClass(ScreenSession& session)
{
    clickOn(session, "fw");
    const FirmwareUpdater* page = session.editor().firmwarePage;
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->getClassButton(2), nullptr);
    session.click(*page->getClassButton(2));
    pointerAway(session);
    ASSERT_EQ(page->mainText(), "Apply Changes");
}

// The class flags the device keeps, and whether it is asked to be plugged in again.
std::string classApplied(ScreenSession& session)
{
    const Editor& e = session.editor();
    const bool notice = e.restoreNotice && e.getFrame()->isChild(e.restoreNotice);
    return "flags " + std::to_string(session.device(0).memory().header.flags) +
           (notice ? ", the notice shown" : ", no notice");
}

// The main button clicked; the update it starts has ended.
void applyOnTheFirmwarePage(ScreenSession& session)
{
    ASSERT_NE(session.editor().firmwarePage, nullptr);
    session.click(*session.editor().firmwarePage->getMainButton());
    KM_HID_Firmware_Updater::Get()->waitForUpdate();
    session.ticks(ScreenSession::kSettleTicks);
}

std::string updateStarted(ScreenSession& session)
{
    const FirmwareUpdater* page = session.editor().firmwarePage;
    return "update in colour " + std::to_string(fwf.updateColor.load()) + ", " +
           (page ? page->mainText() + ", " + page->statusText() : std::string("no firmware page"));
}

// The number of set a's CC field opened by a double click, `digits` typed into it, the pointer
// gone from it.
void typeIntoTheCCField(ScreenSession& session, const std::string& digits)
{
    const KMStackedNumericTextEdit* field = session.editor().midiEdits[1];
    ASSERT_TRUE(field && field->edit);
    session.click(*field->edit, true);
    session.ticks(ScreenSession::kSettleTicks);
    ASSERT_TRUE(field->edit->isFieldOpen());
    typeKeys(session, digits);
    pointerAway(session);
}

// What set a's CC field shows and the first input as the device keeps it.
std::string ccFieldAndInput(ScreenSession& session)
{
    const KMStackedNumericTextEdit* field = session.editor().midiEdits[1];
    const QX_Jack3 input = session.device(0).memory().inputs[0];
    const std::string_view bytes(reinterpret_cast<const char*>(&input), sizeof input);
    return std::string(field->edit->isFieldOpen() ? "open \"" : "shown \"") + field->edit->getFieldText() +
           "\", input " + std::to_string(std::hash<std::string_view>{}(bytes));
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
    // What the user then finds, which must be what a start at that size gives for the same clicks
    // and keys: the files, what the device keeps, what stays open.
    std::function<std::string(ScreenSession&)> outcome = [](ScreenSession&) { return std::string(); };
    // Resized twice by another client before the device answers either re-sync, then answered.
    bool slowDevice = false;
    // Also compared while still open, before it is used: for what its use closes.
    bool comparedOpen = false;
    // What is plugged in.
    Devices devices = {{kFourInputType, 0, QX_Footswitch}};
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
    {"monitor's filter panel, then Note On ticked in it and a note played", openMonitorFilter, false, true,
     [](ScreenSession& s) {
         KMSVG_OptionCheckBox* box = noteOnBox(s);
         ASSERT_NE(box, nullptr);
         s.click(*box);
         s.ticks(ScreenSession::kSettleTicks);
         reportMonitorEvent(s, monitorEvent(0x90, 1, 60, 100, 0x10));
     },
     [](ScreenSession& s) {
         return std::to_string(s.editor().monitorPage->getList()->stored()) + " lines, Note On " +
                (qxuf.monitorFilter & kNoteOn ? "hidden" : "shown");
     }},
    // The device shows the card while it waits for a key to be played. Under the card the input
    // page shows as at a start only once an input is chosen again, as under the crash notice.
    {"transpose card the device opened, an input chosen under it",
     [](ScreenSession& s) {
         packetBuf report{};
         report[0] = QX_ReportRoutingValue;
         report[4] = 64;
         report[5] = 1;
         s.queueReport(0, report);
         s.ticks(ScreenSession::kSettleTicks);
     },
     false, true, chooseThirdInput},
    {"firmware page", [](ScreenSession& s) { clickOn(s, "fw"); }},
    {"settings page", [](ScreenSession& s) { clickOn(s, "OPT"); }},
    {.name = "firmware page with a device colour picked, then applied",
     .reach = pickBlue,
     .then = applyOnTheFirmwarePage,
     .outcome = updateStarted,
     .comparedOpen = true,
     .devices = kColourInFirmware},
    {.name = "firmware page with the MIDI class chosen, then applied",
     .reach = chooseMidiClass,
     .then = applyOnTheFirmwarePage,
     .outcome = classApplied,
     .comparedOpen = true},
    {"factory-reset question on the firmware page",
     [](ScreenSession& s) {
         clickOn(s, "fw");
         clickOn(s, "wipe");
     },
     false, false},
    {"SysEx editor with bytes typed", [](ScreenSession& s) { typeSysEx(s, 0, "f07d01"); }, false, false},
    {"snapshot-name dialog with a name typed", [](ScreenSession& s) { typeName(s, "Stage"); }, false, false},
    {"overwrite question over the name dialog", [](ScreenSession& s) { typeName(s, "Gig\r"); }, false, false},
    {"key-assignment keyboard with a key chosen",
     [](ScreenSession& s) {
         openKeyboard(s);
         s.click(middleKey(s));
         s.ticks(ScreenSession::kSettleTicks);
         pointerAway(s);
     },
     false, false},
    {"overwrite question, answered OK", [](ScreenSession& s) { typeName(s, "Gig\r"); }, false, false,
     [](ScreenSession& s) { answer(s, true); }, filesAndDialogs},
    {"overwrite question, answered Cancel and the name changed",
     [](ScreenSession& s) { typeName(s, "Gig\r"); }, false, false,
     [](ScreenSession& s) {
         answer(s, false);
         typeKeys(s, "2\r");
     },
     filesAndDialogs},
    {"rename dialog with a name typed, then Return",
     [](ScreenSession& s) {
         openSnapshots(s);
         selectRow(s, 1);
         clickIcon(s, PresetList::kIconRename);
         ASSERT_NE(s.editor().nameDialog, nullptr);
         typeKeys(s, "Encore");
     },
     false, false, [](ScreenSession& s) { typeKeys(s, "\r"); }, filesAndDialogs},
    {"delete question of the snapshot page, answered OK",
     [](ScreenSession& s) {
         openSnapshots(s);
         selectRow(s, 0);
         clickIcon(s, PresetList::kIconDelete);
     },
     false, false, [](ScreenSession& s) { answer(s, true); }, filesAndDialogs},
    {"a list longer than the page, scrolled to a row near its end",
     [](ScreenSession& s) {
         openSnapshots(s, 20);
         const PresetList* list = s.editor().presetPage->getList();
         CPoint inside = list->getViewSize().getCenter();
         list->getParentView()->localToFrame(inside);
         for (int turn = 0; turn < 12; ++turn)
             s.editor().getFrame()->onWheel(inside, kMouseWheelAxisY, -1.0f, CButtonState());
         s.ticks(ScreenSession::kSettleTicks);
         ASSERT_GT(list->getFirstVisible(), 0);
         selectRow(s, list->getFirstVisible() + 5);
     },
     false, true, [](ScreenSession&) {},
     [](ScreenSession& s) {
         const PresetList* list = s.editor().presetPage->getList();
         return list->getCurrentFilename() + " from row " + std::to_string(list->getFirstVisible());
     }},
    {"input-reset question, answered OK", askForTheInputReset, false, false,
     [](ScreenSession& s) {
         s.takeSent(0);
         answer(s, true);
     },
     [](ScreenSession& s) {
         return std::to_string(commandsHeard(s, QX_CmdResetInput)) + " resets, " + dialogs(s);
     }},
    {"SysEx editor of set b, the caret moved back, typed into and saved",
     [](ScreenSession& s) {
         typeSysEx(s, 1, "f07d01");
         pressKey(s, VKEY_LEFT, 2);
     },
     false, false, [](ScreenSession& s) { typeKeys(s, "55\r"); },
     [](ScreenSession& s) { return sysExTexts(s) + sysExEditorState(s); }},
    {"SysEx editor typed into, then another message clicked",
     [](ScreenSession& s) {
         keepMode(s, 0, kSysExMode);
         typeSysEx(s, 1, "f07d01");
     },
     false, false,
     [](ScreenSession& s) {
         s.click(*s.editor().sysExViews[0]);
         s.ticks(ScreenSession::kSettleTicks);
     },
     [](ScreenSession& s) { return sysExTexts(s) + sysExEditorState(s); }},
    {"SysEx editor showing its error",
     [](ScreenSession& s) {
         typeSysEx(s, 0, "f07");
         clickOn(s, "save");
     },
     false, false, [](ScreenSession&) {}, sysExEditorState},
    {"about box", [](ScreenSession& s) { clickOn(s, "logo"); }, false, false},
    {.name = "routing page's message filter with a kind ticked, then another ticked",
     .reach = openRoutingFilter,
     .then = [](ScreenSession& s) { tickFilterBox(s, kNoteBit); },
     .outcome = routingFilter,
     .devices = {{kDinFourInputType, 0, QX_Footswitch}}},
    {.name = "mode menu of set a, then a mode picked",
     .reach = openModeMenu,
     .then =
         [](ScreenSession& s) {
             pickMode(s, kNoteMode);
             chooseThirdInput(s);
         },
     .outcome = inputKindAndMode,
     .comparedOpen = true},
    {.name = "list of pedal kinds, then a kind picked",
     .reach =
         [](ScreenSession& s) {
             clickOn(s, "MORE");
             pointerAway(s);
         },
     .then = [](ScreenSession& s) { pickTile(s, *s.editor().pedalKindSelector, QX_Ribbon); },
     .outcome = inputKindAndMode,
     .comparedOpen = true},
    {.name = "list of pedal kinds over an input of a kind in it, then another kind picked",
     .reach =
         [](ScreenSession& s) {
             clickOn(s, "MORE");
             pickTile(s, *s.editor().pedalKindSelector, QX_Ribbon);
             clickOn(s, "MORE");
             pointerAway(s);
         },
     .then = [](ScreenSession& s) { pickTile(s, *s.editor().pedalKindSelector, QX_RotaryEncoder); },
     .outcome = inputKindAndMode,
     .comparedOpen = true},
    {.name = "transformer page's tile selector of the input's type with a type chosen, then another picked",
     .reach =
         [](ScreenSession& s) {
             clickOn(s, "trns");
             ASSERT_NE(s.editor().transformerPage, nullptr);
             KMOpenTileSelector& types = *s.editor().transformerPage->inputTypeSelector();
             s.click(types);
             s.ticks(ScreenSession::kSettleTicks);
             pickTile(s, types, kNoteType);
             s.click(types);
             s.ticks(ScreenSession::kSettleTicks);
         },
     .then =
         [](ScreenSession& s) {
             pickTile(s, *s.editor().transformerPage->inputTypeSelector(), kControlType);
         },
     .outcome =
         [](ScreenSession& s) {
             return "input type " + std::to_string(s.device(0).memory().routing.transformations[0].inType);
         },
     .comparedOpen = true},
    {"settings panel slid out by the version button's report (the button is hidden), then its LED button "
     "clicked",
     [](ScreenSession& s) {
         s.report("vers");
         s.ticks(ScreenSession::kSettleTicks);
     },
     false, true,
     [](ScreenSession& s) {
         clickOn(s, "led");
         chooseThirdInput(s);
     },
     [](ScreenSession& s) {
         return std::string((s.device(0).memory().header.flags & ExpDevMem::LedStyle) ? "LED style"
                                                                                      : "plain");
     }},
    {.name = "routing page, the device slower than two resizes",
     .reach = [](ScreenSession& s) { clickOn(s, "adv"); },
     .byDoubleClick = false,
     .slowDevice = true},
    {.name = "snapshot page, the device slower than two resizes",
     .reach = [](ScreenSession& s) { openSnapshots(s); },
     .byDoubleClick = false,
     .slowDevice = true},
    {.name = "SysEx editor with bytes typed, the device slower than two resizes, then Return",
     .reach = [](ScreenSession& s) { typeSysEx(s, 0, "f07d01"); },
     .byDoubleClick = false,
     .then = [](ScreenSession& s) { typeKeys(s, "\r"); },
     .outcome = [](ScreenSession& s) { return sysExTexts(s) + sysExEditorState(s); },
     .slowDevice = true},
    {.name = "unplug notice after the restore button, then the device unplugged",
     .reach = restoreControlInterfaces,
     .byDoubleClick = false,
     .then =
         [](ScreenSession& s) {
             s.unplug(0);
             s.ticks(ScreenSession::kSettleTicks);
         },
     .outcome = unplugNotice,
     .comparedOpen = true},
    {.name = "factory test's results, then closed by a click on them",
     .reach = openTestResults,
     .byDoubleClick = false,
     .then =
         [](ScreenSession& s) {
             ASSERT_NE(s.editor().testResults, nullptr);
             s.click(*s.editor().testResults);
             s.ticks(ScreenSession::kSettleTicks);
         },
     .outcome = testResults,
     .comparedOpen = true},
    // An input is chosen at the end: a plain rebuild draws set b's frame a shade off (see below).
    {.name = "input page's CC field with digits typed, then Return and another input chosen",
     .reach = [](ScreenSession& s) { typeIntoTheCCField(s, "42"); },
     .byDoubleClick = false,
     .then =
         [](ScreenSession& s) {
             typeKeys(s, "\r");
             chooseThirdInput(s);
         },
     .outcome = ccFieldAndInput},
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

    bool tickUntilRebuilt(ScreenSession& session)
    {
        for (int t = 0; t < ScreenSession::kSettleTicks; ++t) {
            const Editor& e = session.editor();
            if (e.scale * ScreenSession::kWidth == e.getFrame()->getViewSize().getWidth())
                return true;
            tick(session);
        }
        return false;
    }

    // Another client sizes the window, as a tiling window manager does at the design aspect, and
    // ticks until the frame has that width.
    void resizeByAnotherClient(ScreenSession& session, CPoint size)
    {
        Display* other = XOpenDisplay(server.displayName());
        ASSERT_NE(other, nullptr);
        XResizeWindow(other, window->getWindow(), static_cast<unsigned>(size.x),
                      static_cast<unsigned>(size.y));
        XSync(other, False);
        XCloseDisplay(other);
        EXPECT_TRUE(tickUntilWidth(session, size.x));
    }

    // Resizes the window as the way says and ticks until it has settled at its new size, or,
    // without `settling`, only until the views are built again at that size.
    CPoint resize(ScreenSession& session, Resize way, bool settling = true)
    {
        if (way == Resize::ByAnotherClient) {
            resizeByAnotherClient(session, CPoint(1000, 600));
        } else {
            const CPoint bar = onTheDeviceBar(session.editor());
            session.click(bar);
            session.click(bar, true);
            EXPECT_TRUE(tickUntilWidth(session, 1024))
                << "no window manager here: the frame fills the screen";
        }
        if (settling)
            settle(session);
        else
            EXPECT_TRUE(tickUntilRebuilt(session));
        const CRect size = session.editor().getFrame()->getViewSize();
        return CPoint(size.getWidth(), size.getHeight());
    }

    // Two resizes, each until the views are built again, before the device answers the first
    // re-sync; then the device answers both and the window settles at the second size.
    CPoint resizeTwiceBeforeTheDeviceAnswers(ScreenSession& session)
    {
        session.holdAnswers(0);
        for (const CPoint size : {CPoint(760, 456), CPoint(1000, 600)}) {
            resizeByAnotherClient(session, size);
            EXPECT_TRUE(tickUntilRebuilt(session));
        }
        session.answerHeld(0);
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
    const ServiceMode serviceMode;
    for (const Place& place : kPlaces) {
        const Devices& devices = place.devices;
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
            const CPoint size =
                place.slowDevice ? resizeTwiceBeforeTheDeviceAnswers(*session) : resize(*session, way);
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
            const std::vector<CColor> open = place.comparedOpen ? pixels(*session) : std::vector<CColor>();
            place.then(*session);
            settle(*session);
            const std::string outcome = place.outcome(*session);
            const ObjectRef<CBitmap> resized = picture(*session);
            session.reset();
            if (place.crashMarker)
                leaveCrashMarker();
            std::string started;
            std::vector<CColor> startedOpen;
            expectSamePicture(*resized,
                              *startedAt(devices, size, [&place, &started, &startedOpen](ScreenSession& s) {
                                  place.reach(s);
                                  if (place.comparedOpen) {
                                      s.ticks(ScreenSession::kSettleTicks);
                                      startedOpen = pixels(s);
                                  }
                                  place.then(s);
                                  started = place.outcome(s);
                              }));
            EXPECT_EQ(outcome, started);
            EXPECT_EQ(differingPixels(open, startedOpen), 0u) << "while open";
        }
    }
}

// What the devices really do in the moments after a resize: each change, made from the devices'
// side, closes and writes what it does in a window that was not resized. Only the record that
// answers the rebuild's own re-sync is kept from closing anything.
struct DeviceChange
{
    const char* name;
    Devices devices;
    Step reach;
    // Made at the moment under test, then what the user does next.
    Step change;
    std::function<std::string(ScreenSession&)> outcome;
    // Where set, what the user finds in both windows: a guard that failed in both would pass the
    // comparison alone.
    const char* expected = nullptr;
};

void chooseSecondDevice(ScreenSession& session)
{
    session.click(*session.editor().deviceSelector->getIcon(1)->getView());
    session.ticks(ScreenSession::kSettleTicks);
    ASSERT_EQ(qxuf.curDevice.load(), 1);
}

std::string pageShown(ScreenSession& session)
{
    const Editor& e = session.editor();
    std::string lit;
    for (const char* tag : {"edtr", "adv", "trns", "vprs", "mm", "fw", "OPT"})
        if (e.pageBar->getButtonValue(makeTag(tag)) > 0.5f)
            lit += std::string(tag) + " ";
    return "page " + std::to_string(e.shownPage()) + ", lit " + lit;
}

std::string keyMaps(ScreenSession& session)
{
    const QX_VirtualDevice::Memory memory = session.device(0).memory();
    std::string maps = session.editor().keyboardView ? "keyboard open: " : "no keyboard: ";
    for (const QX_Jack3& input : memory.inputs)
        for (const PedalMem3& row : input.rows)
            for (int slot = 0; slot < 6; ++slot) {
                const SingleKeyMap key = row.keyMap(slot);
                maps += std::to_string(key.modifiers) + "/" + std::to_string(key.key) + " ";
            }
    return maps;
}

const DeviceChange kDeviceChanges[] = {
    {"a pedal moved on another input under the SysEx editor, then Return",
     {{kFourInputType, 0, QX_Footswitch}},
     [](ScreenSession& s) { typeSysEx(s, 0, "f07d01"); },
     [](ScreenSession& s) {
         s.device(0).movePedal(1, 90);
         s.ticks(ScreenSession::kSettleTicks);
         typeKeys(s, "\r");
     },
     [](ScreenSession& s) {
         return "input " + std::to_string(qxuf.curJack.load()) + ", " + sysExTexts(s) + sysExEditorState(s);
     }},
    {"a pedal moved on another input under the key-assignment keyboard, then a key clicked",
     {{kFourInputType, 0, QX_Footswitch}},
     openKeyboard,
     [](ScreenSession& s) {
         // The key under the pointer is where the keyboard's middle key was.
         const CPoint key = middleKey(s);
         s.device(0).movePedal(1, 90);
         s.ticks(ScreenSession::kSettleTicks);
         s.click(key);
         s.ticks(ScreenSession::kSettleTicks);
     },
     keyMaps},
    {"the second device, its SysEx editor open, unplugged, then Return",
     {{kFourInputType, 0, QX_Footswitch}, {kFourInputType, 1, QX_Footswitch}},
     [](ScreenSession& s) {
         chooseSecondDevice(s);
         typeSysEx(s, 0, "f07d01", 1);
     },
     [](ScreenSession& s) {
         s.unplug(1);
         s.ticks(ScreenSession::kSettleTicks);
         typeKeys(s, "\r");
     },
     [](ScreenSession& s) { return sysExTexts(s, 0) + sysExEditorState(s); }},
    {"the routing page of the second device, which is unplugged",
     {{kFourInputType, 0, QX_Footswitch}, {kFourInputType, 1, QX_Footswitch}},
     [](ScreenSession& s) {
         chooseSecondDevice(s);
         clickOn(s, "adv");
     },
     [](ScreenSession& s) {
         s.unplug(1);
         s.ticks(ScreenSession::kSettleTicks);
     },
     pageShown},
    {"the routing page, the input reset from the device's side",
     {{kFourInputType, 0, QX_Footswitch}},
     [](ScreenSession& s) { clickOn(s, "adv"); },
     [](ScreenSession& s) {
         s.deviceHears(0, QX_CmdResetInput, qxuf.curJack.load(), 1.0f);
         s.ticks(ScreenSession::kSettleTicks);
     },
     pageShown},
    {"the overwrite question over the name dialog, the input reset from the device's side, then OK where "
     "the question was",
     {{kFourInputType, 0, QX_Footswitch}},
     [](ScreenSession& s) { typeName(s, "Gig\r"); },
     [](ScreenSession& s) {
         CPoint ok = s.editor().confirmation->getOKButton()->getViewSize().getCenter();
         s.editor().confirmation->getOKButton()->getParentView()->localToFrame(ok);
         s.deviceHears(0, QX_CmdResetInput, qxuf.curJack.load(), 1.0f);
         s.ticks(ScreenSession::kSettleTicks);
         s.click(ok);
         s.ticks(ScreenSession::kSettleTicks);
     },
     [](ScreenSession& s) { return pageShown(s) + ", " + filesAndDialogs(s); }},
    {"the settings page, the device's settings found too old for this editor",
     {{kFourInputType, 0, QX_Footswitch}},
     [](ScreenSession& s) {
         clickOn(s, "OPT");
         s.device(0).setFormat(2);
     },
     [](ScreenSession& s) {
         s.deviceHears(0, QX_CmdSynchronise, 0, 0.0f);
         s.ticks(ScreenSession::kSettleTicks);
     },
     [](ScreenSession& s) {
         return std::string(s.editor().firmwarePage ? "firmware page" : "no firmware page");
     }},
    // The device is slower than the resize: the header it sends of itself comes before its
    // answers to the rebuild's re-sync, whose own header tells the same.
    {"the settings page, the device's settings found too old before it answered the re-sync",
     {{kFourInputType, 0, QX_Footswitch}},
     [](ScreenSession& s) {
         clickOn(s, "OPT");
         s.device(0).setFormat(2);
         s.holdAnswers(0);
     },
     [](ScreenSession& s) {
         s.deviceHears(0, QX_CmdSynchronise, 0, 0.0f);
         s.answerHeld(0);
         s.ticks(ScreenSession::kSettleTicks);
     },
     [](ScreenSession& s) {
         return std::string(s.editor().firmwarePage ? "firmware page" : "no firmware page");
     },
     "firmware page"},
    // No record answers the window's pick of the input the pedal moved on while the device is slow:
    // only the window itself can close what edits the input it left.
    {"a pedal moved on another input under the SysEx editor, the device slow to answer, then Return",
     {{kFourInputType, 0, QX_Footswitch}},
     [](ScreenSession& s) { typeSysEx(s, 0, "f07d01"); },
     [](ScreenSession& s) {
         s.holdAnswers(0);
         s.device(0).movePedal(1, 90);
         s.ticks(ScreenSession::kSettleTicks);
         typeKeys(s, "\r");
         s.answerHeld(0);
         s.ticks(ScreenSession::kSettleTicks);
     },
     [](ScreenSession& s) {
         return "input " + std::to_string(qxuf.curJack.load()) + ", " + sysExTexts(s) + sysExEditorState(s);
     },
     "input 1, ||||||||||||no SysEx editor"},
    {"a pedal moved on another input under the key-assignment keyboard, the device slow to answer, then a "
     "key clicked",
     {{kFourInputType, 0, QX_Footswitch}},
     openKeyboard,
     [](ScreenSession& s) {
         const CPoint key = middleKey(s);
         s.takeSent(0);
         s.holdAnswers(0);
         s.device(0).movePedal(1, 90);
         s.ticks(ScreenSession::kSettleTicks);
         s.click(key);
         s.answerHeld(0);
         s.ticks(ScreenSession::kSettleTicks);
     },
     [](ScreenSession& s) {
         int keys = 0;
         for (const auto& report : s.takeSent(0))
             keys += report[0] >= QX_CmdKeyMap && report[0] <= QX_CmdKeyMap3 ? 1 : 0;
         return std::string(s.editor().keyboardView ? "keyboard open, " : "no keyboard, ") +
                std::to_string(keys) + " keys sent";
     },
     "no keyboard, 0 keys sent"},
};

TEST_F(WindowResize, WhatTheDevicesDoJustAfterAResizeClosesAndWritesWhatItDoesWithoutOne)
{
    // Inside the second after the rebuild, once automatic selection no longer waits as it does
    // after every start (also at the moment the rebuild asks the devices again).
    for (const int moment : {30, 45}) {
        for (const DeviceChange& change : kDeviceChanges) {
            SCOPED_TRACE(std::string(change.name) + ", " + std::to_string(moment * ScreenSession::kTickMs) +
                         " ms after the resize");
            std::string unresized;
            {
                auto session = openOnX11(change.devices);
                change.reach(*session);
                for (int t = 0; t < moment; ++t)
                    tick(*session);
                change.change(*session);
                unresized = change.outcome(*session);
            }
            auto session = openOnX11(change.devices);
            change.reach(*session);
            resize(*session, Resize::ByAnotherClient, false);
            for (int t = 0; t < moment; ++t)
                tick(*session);
            change.change(*session);
            EXPECT_EQ(change.outcome(*session), unresized);
            if (change.expected) {
                EXPECT_EQ(unresized, change.expected);
            }
        }
    }
}

// ---- A number being typed into, through a resize ----

// Resized once from the smallest window, or from a larger one there and back.
using TypedResizes = std::vector<CPoint>;
const TypedResizes kFromTheSmallest = {CPoint(760, 456)};
const TypedResizes kThereAndBack = {CPoint(760, 456), CPoint(1000, 600)};

class TypingThroughAResize : public WindowResize,
                             public ::testing::WithParamInterface<std::tuple<TypedNumberField, bool>>
{};

// Digits typed into a number field stay open with their caret through a resize and the device's
// answers to it, nothing reaches the device, and Return then sends what it sends without a resize,
// which the device keeps as typed.
TEST_P(TypingThroughAResize, KeepsTheDigitsAndTheCaretAndReturnSendsThemToTheInputTypedFor)
{
    const auto& [field, thereAndBack] = GetParam();
    const Devices devices = {{field.type, 0, field.controller}};
    std::vector<std::vector<uint8_t>> unresized;
    {
        ScreenSession plain(devices, 1);
        ASSERT_TRUE(plain.connected());
        SessionUser user{plain, [&plain] { plain.ticks(ScreenSession::kSettleTicks); }};
        startTyping(user, field);
        plain.takeSent(0);
        finishTyping(user, field);
        unresized = plain.takeSent(0);
        EXPECT_EQ(readBack(user, field), "closed, showing \"15\"") << "without a resize";
    }
    ASSERT_FALSE(unresized.empty()) << "Return sent nothing without a resize";

    auto session = openOnX11(devices);
    SessionUser user{*session, [this, &session] { settle(*session); }};
    if (thereAndBack) {
        resizeByAnotherClient(*session, CPoint(1000, 600));
        settle(*session);
    }
    startTyping(user, field);
    session->takeSent(0);
    const QX_VirtualDevice::Memory before = session->device(0).memory();
    for (const CPoint size : thereAndBack ? kThereAndBack : kFromTheSmallest) {
        resizeByAnotherClient(*session, size);
        ASSERT_TRUE(tickUntilRebuilt(*session));
        settle(*session);
    }
    EXPECT_EQ(typingShown(session->editor(), field), "open \"5\", caret at 0");
    for (const auto& report : session->takeSent(0))
        for (const auto& entry : unresized)
            EXPECT_NE(report[0], entry[0]) << "command " << int{report[0]} << " sent before Return";
    const QX_VirtualDevice::Memory after = session->device(0).memory();
    EXPECT_EQ(std::memcmp(&before.header, &after.header, sizeof before.header), 0);
    EXPECT_EQ(std::memcmp(&before.inputs, &after.inputs, sizeof before.inputs), 0);
    EXPECT_EQ(std::memcmp(&before.routing, &after.routing, sizeof before.routing), 0);

    finishTyping(user, field);
    EXPECT_EQ(session->takeSent(0), unresized);
    EXPECT_EQ(readBack(user, field), "closed, showing \"15\"");
}

INSTANTIATE_TEST_SUITE_P(EveryField, TypingThroughAResize,
                         ::testing::Combine(::testing::ValuesIn(kTypedNumberFields),
                                            ::testing::Values(false, true)),
                         [](const auto& row) {
                             return testNameOf(std::get<0>(row.param)) +
                                    (std::get<1>(row.param) ? "_1000x600_to_760x456_and_back"
                                                            : "_500x300_to_760x456");
                         });

}  // namespace
}  // namespace qxtest
