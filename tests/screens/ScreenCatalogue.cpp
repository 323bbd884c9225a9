#include "tests/screens/ScreenCatalogue.h"

#include "device/model/HID_Listener.h"
#include "device/model/QX_Device_Properties.h"
#include "device/model/SharedState.h"
#include "device/snapshots/SnapshotPaths.h"
#include "editor/Editor.h"
#include "editor/KMAnimatedView.h"
#include "kit/CBitmap.h"
#include "kit/CFrame.h"
#include "panels/snapshots/PresetList.h"
#include "panels/snapshots/PresetManager.h"
#include "panels/sysex/QX_SysEx_View.h"
#include "widgets/KMTextButton.h"
#include "widgets/KM_Help_View.h"

#include <sys/time.h>

#include <algorithm>
#include <fstream>
#include <utility>

namespace qxtest {

namespace {

// The four-input model the page screens are shown on.
constexpr int kFourInputType = 3;
// Ticks for a page to slide in before the next control reports on it.
constexpr int kPageTicks = 20;
constexpr int kRedraws = 5;
constexpr int kUpdatePercent = 42;
// Longer than the help strip stays before it fades.
constexpr int kFadeTicks = 200;

constexpr std::pair<QX_PedalType, const char*> kControllers[] = {
    {QX_ExpressionPedal, "expression"}, {QX_SustainPedal, "sustain"},           {QX_HiHatPedal, "hi-hat"},
    {QX_Footswitch, "footswitch"},      {QX_TripleFootswitch, "triple-switch"}, {QX_Ribbon, "ribbon"},
    {QX_RotaryEncoder, "encoder"},      {QX_PianoPedals, "piano-pedals"},
};

std::string modelName(int type)
{
    char name[16] = "";
    deviceProps.getDeviceName(name, type, sizeof name);
    return name;
}

// Controls that report one after the other, the window settling between them.
std::function<void(ScreenSession&)> reports(std::vector<const char*> tags)
{
    return [tags = std::move(tags)](ScreenSession& s) {
        for (const char* tag : tags) {
            s.report(tag);
            s.ticks(kPageTicks);
        }
    };
}

// A sample of message-set modes by controller kind: the set (0 a, 1 b, 2 c) and the mode picked.
struct ModeSample
{
    QX_PedalType controller;
    const char* name;
    int set;
    int mode;
};

constexpr ModeSample kModeSamples[] = {
    {QX_ExpressionPedal, "expression", 0, 54},
    {QX_ExpressionPedal, "expression", 0, 45},
    {QX_HiHatPedal, "hi-hat", 0, 10},
    {QX_SustainPedal, "sustain", 0, 7},
    {QX_Footswitch, "footswitch", 0, 12},
    {QX_Footswitch, "footswitch", 0, 16},
    {QX_Footswitch, "footswitch", 1, 3},
    {QX_Footswitch, "footswitch", 1, 15},
    {QX_RotaryEncoder, "encoder", 1, 25},
    {QX_TripleFootswitch, "triple-switch", 1, 9},
    {QX_TripleFootswitch, "triple-switch", 2, 27},
    {QX_PianoPedals, "piano-pedals", 2, 9},
};

// The user picks the mode in the set's menu.
std::function<void(ScreenSession&)> pickMode(int set, int mode)
{
    return [set, mode](ScreenSession& s) {
        Editor& e = s.editor();
        KMAnimatedView* const menus[] = {e.modeMenu1, e.modeMenu2, e.modeMenu3};
        menus[set]->selection = mode;
        const char* const tags[] = {"mod1", "mod2", "mod3"};
        s.report(tags[set]);
        s.ticks(kPageTicks);
    };
}

void updatingFirmware(ScreenSession& s)
{
    reports({"fw"})(s);
    // What the firmware thread reports while it programs the device.
    fwf.updating = true;
    s.editor().setFwState(QX_FwStateProgramming);
    s.editor().setPercent(kUpdatePercent);
}

// The user right-clicks SENSE and, as the strip starts to fade, moves the pointer onto it to keep it.
void helpStrip(ScreenSession& s)
{
    Editor& e = s.editor();
    CFrame* frame = e.getFrame();
    // Events arrive in window pixels.
    const auto inWindow = [zoom = frame->getZoom()](CPoint p) { return CPoint(p.x * zoom, p.y * zoom); };
    CPoint where = e.senseButton->getViewSize().getCenter();
    e.senseButton->getParentView()->localToFrame(where);
    where = inWindow(where);
    frame->onMouseDown(where, CButtonState(kRButton));
    frame->onMouseUp(where, CButtonState(kRButton));
    for (int t = 0; t < kFadeTicks && e.helpView->getAlphaValue() >= 1; ++t)
        s.tick();
    CPoint over = inWindow(e.helpView->getMouseableArea().getCenter());
    frame->onMouseMoved(over, CButtonState());
}

// A click on the snapshot list at `where` in the page's coordinates, as the user makes it.
void clickList(ScreenSession& s, CPoint where)
{
    s.editor().presetPage->localToFrame(where);
    CFrame* frame = s.editor().getFrame();
    CPoint window(where.x * frame->getZoom(), where.y * frame->getZoom());
    frame->onMouseMoved(window, CButtonState(0));
    frame->onMouseDown(window, CButtonState(kLButton));
    frame->onMouseUp(window, CButtonState(kLButton));
    s.ticks(kPageTicks);
}

// The snapshot page over a folder of saved snapshots, the third newest selected.
void savedSnapshots(ScreenSession& s)
{
    // The application sets the snapshot root under the scratch home as it starts.
    setDefaultPresetPath();
    char folder[kPathCapacity];
    if (snapshotFolder(folder, -1, sizeof folder)) {
        const char* const names[] = {"Ballad set",
                                     "Drum pads",
                                     "Gig 2024",
                                     "Organ swell",
                                     "Synth lead",
                                     "Wah and volume",
                                     "a very long snapshot name that will not fit the row"};
        long age = 0;
        for (const char* name : names) {
            const std::string file = std::string(folder) + "/" + name + ".qxp";
            std::ofstream(file, std::ios::binary) << '\x0c' << '\0' << '\x03';
            const timeval times[2] = {{1'700'000'000 - age, 0}, {1'700'000'000 - age, 0}};
            utimes(file.c_str(), times);
            age += 3600;
        }
    }
    reports({"vprs"})(s);
    if (s.editor().presetPage)
        clickList(s, s.editor().presetPage->getList()->rowRect(2).getCenter());
}

// A click on an icon of the selected snapshot.
std::function<void(ScreenSession&)> snapshotIcon(PresetList::Icon icon)
{
    return [icon](ScreenSession& s) {
        savedSnapshots(s);
        if (s.editor().presetPage)
            clickList(s, s.editor().presetPage->getList()->iconRect(icon, true).getCenter());
    };
}

// The SysEx editor open on a message of the current input.
void editingSysEx(ScreenSession& s)
{
    const unsigned char message[] = {0xF0, 0x43, 0x10, 0x4C, 0xF7};
    s.editor().sysExViews[0]->setSysEx(message, sizeof message);
    reports({"sysx"})(s);
}

}  // namespace

std::string Screen::fileName(int zoom) const
{
    return model + "-" + name + "@" + std::to_string(zoom) + "x.png";
}

std::vector<Screen> allScreens()
{
    std::vector<Screen> screens;
    for (int type = 0; type < kNumDeviceTypes; ++type)
        screens.push_back({modelName(type), "input", {{type}}, nullptr});

    const std::string four = modelName(kFourInputType);
    for (const auto& [controller, name] : kControllers)
        screens.push_back({four, std::string("input-") + name, {{kFourInputType, 0, controller}}, nullptr});

    for (const ModeSample& sample : kModeSamples) {
        const std::string name =
            std::string("input-") + sample.name + "-" + char('a' + sample.set) + std::to_string(sample.mode);
        screens.push_back(
            {four, name, {{kFourInputType, 0, sample.controller}}, pickMode(sample.set, sample.mode)});
    }

    // The routing page differs by model: its rows, ports and older fields follow the device.
    for (int type = 0; type < kNumDeviceTypes; ++type)
        screens.push_back({modelName(type), "routing", {{type}}, reports({"adv"})});

    const std::pair<const char*, std::function<void(ScreenSession&)>> pages[] = {
        {"transformer", reports({"trns"})},
        {"snapshots", reports({"vprs"})},
        {"snapshot-list", savedSnapshots},
        {"snapshot-delete", snapshotIcon(PresetList::kIconDelete)},
        {"snapshot-rename", snapshotIcon(PresetList::kIconRename)},
        {"monitor", reports({"mm"})},
        {"firmware", reports({"fw"})},
        {"app-settings", reports({"OPT"})},
        {"settings-panel", reports({"vers"})},
        {"about", reports({"logo"})},
        {"name-dialog", reports({"vprs", "svcf"})},
        {"confirmation", reports({"fw", "wipe"})},
        {"firmware-update", updatingFirmware},
        {"help", helpStrip},
        {"sysex-editor", editingSysEx},
    };
    for (const auto& [name, stage] : pages)
        screens.push_back({four, name, {{kFourInputType}}, stage});

    screens.push_back({"none", "no-connection", {}, nullptr});
    screens.push_back({four, "two-devices", {{kFourInputType}, {2, 1}}, nullptr});
    return screens;
}

RenderedScreen renderScreen(const Screen& screen, int zoom, const std::filesystem::path& folder)
{
    RenderedScreen result;
    result.file = folder / screen.fileName(zoom);
    ScreenSession session(screen.devices, zoom);
    result.connected = session.connected();
    if (screen.stage)
        screen.stage(session);
    session.ticks(ScreenSession::kSettleTicks);

    // The first full redraw builds what the drawings cache; the cost of the others is the page's.
    session.redrawAll();
    result.redrawMs = session.redrawAll();
    for (int i = 2; i < kRedraws; ++i)
        result.redrawMs = std::min(result.redrawMs, session.redrawAll());
    result.standIns = session.visibleStandIns();
    result.written = session.writePNG(result.file.string());
    result.image = ObjectRef<CBitmap>(&session.image());
    return result;
}

}  // namespace qxtest
