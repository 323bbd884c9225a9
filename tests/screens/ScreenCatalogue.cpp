#include "tests/screens/ScreenCatalogue.h"

#include "device/model/HID_Listener.h"
#include "device/model/QX_Device_Properties.h"
#include "device/model/SharedState.h"
#include "device/virtual/QX_VirtualDevice.h"
#include "editor/Editor.h"
#include "editor/KMAnimatedView.h"
#include "kit/CBitmap.h"
#include "kit/CFrame.h"
#include "views/CubicCurveWithWaveform.h"
#include "widgets/KMTextButton.h"
#include "widgets/KMTileBar.h"
#include "widgets/KM_Help_View.h"

#include <algorithm>
#include <cmath>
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

// The hi-hat rocked for a few seconds with its curve in use, so the curve editor shows its input
// history. As the arrangement of a continuous input in a hi-hat mode would, the closed mode menus
// are put out of view (the idle pass feeds the history only while neither is shown) and the curve
// is shown; the pedal's level goes to the history as the position handler of that mode keeps it.
void rockedHiHat(ScreenSession& s)
{
    constexpr int kTicks = 240;
    Editor& e = s.editor();
    for (KMAnimatedView* menu : {e.modeMenu1, e.modeMenu2, e.modeMenu3}) {
        if (menu && !menu->open)
            menu->setCanSee(false);
    }
    if (!e.curveBar || !e.curveEditor)
        return;
    e.curveBar->setCanSee(true);
    e.curveEditor->setCanSee(true);
    e.curveEditor->setValue(0.05f, 0.2f, 0.6f, 0.55f, 0.95f, 0.9f);
    e.curveEditor->setCurveOn(true);
    for (int tick = 0; tick < kTicks; ++tick) {
        const double swing = std::sin(tick * 0.09) * std::sin(tick * 0.02);
        const int level = static_cast<int>(std::lround(63.5 + 63.5 * swing));
        s.device(0).movePedal(0, level);
        e.waveformValue = static_cast<float>(level) / 127;
        s.tick();
    }
    // At rest at 0 the history stops scrolling, so the window keeps the movement in view.
    s.device(0).movePedal(0, 0);
    e.waveformValue = 0;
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
        {"help", helpStrip},
    };
    for (const auto& [name, stage] : pages)
        screens.push_back({four, name, {{kFourInputType}}, stage});

    screens.push_back({four, "curve-history", {{kFourInputType, 0, QX_HiHatPedal}}, rockedHiHat});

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
