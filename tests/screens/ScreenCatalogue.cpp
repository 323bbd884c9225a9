#include "tests/screens/ScreenCatalogue.h"

#include "device/model/HID_Listener.h"
#include "device/model/QX_Device_Properties.h"
#include "device/model/SharedState.h"
#include "editor/Editor.h"
#include "editor/KMAnimatedView.h"
#include "kit/CBitmap.h"

#include <algorithm>
#include <utility>

namespace qxtest {

namespace {

// The four-input model the page screens are shown on.
constexpr int kFourInputType = 3;
// Ticks for a page to slide in before the next control reports on it.
constexpr int kPageTicks = 20;
constexpr int kRedraws = 5;
constexpr int kUpdatePercent = 42;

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
        {"monitor", reports({"mm"})},
        {"firmware", reports({"fw"})},
        {"app-settings", reports({"OPT"})},
        {"settings-panel", reports({"vers"})},
        {"about", reports({"logo"})},
        {"name-dialog", reports({"vprs", "svcf"})},
        {"confirmation", reports({"fw", "wipe"})},
        {"firmware-update", updatingFirmware},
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
