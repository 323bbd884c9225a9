#include "tests/screens/ScreenCatalogue.h"

#include "device/model/HID_Listener.h"
#include "device/model/QX_Device_Properties.h"
#include "device/model/SharedState.h"
#include "editor/Editor.h"
#include "kit/CBitmap.h"
#include "kit/CFrame.h"
#include "tests/support/MonitorEvents.h"
#include "widgets/KMTextButton.h"
#include "widgets/KM_Help_View.h"

#include <algorithm>
#include <cstring>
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

// A few seconds of traffic as a four-input device reports it to the monitor: an expression pedal
// on input 1 sweeping a controller to USB and DIN, notes from a keyboard on DIN in, a program
// change from P1, a pitch bend the transformer changed, a duplicated aftertouch, a dump in three
// pieces from USB, an NRPN, clock and active sensing (hidden by the default filter) and a note
// the device filtered.
std::vector<MIDIEvent> recordedBurst()
{
    constexpr int kInput1 = 0;
    constexpr int kUsb = 10;
    constexpr int kDin = 11;
    constexpr int kP1 = 12;
    constexpr int toUsb = 0x10;
    constexpr int toDin = 0x20;
    const auto e = [](int kind, int channel, int route, int flags, int v1, int v2) {
        return monitorEvent(kind, channel, v1, v2, route, flags);
    };
    std::vector<MIDIEvent> burst;
    for (int step = 0; step < 24; ++step) {
        burst.push_back(e(0xB0, 1, kInput1 | toUsb | toDin, 0, 11, step * 5));
        if (step % 4 == 0)
            burst.push_back(e(0xF8, 17, kUsb | toDin, 0, 0, 0));
        if (step % 6 == 0)
            burst.push_back(e(0x90, 2, kDin | toUsb, 0, 60 + step / 6, 96));
        if (step % 6 == 3)
            burst.push_back(e(0x90, 2, kDin | toUsb, 0, 60 + step / 6, 0));
    }
    burst.push_back(e(0xFE, 17, kDin, 0, 0, 0));
    burst.push_back(e(0xC0, 1, kP1 | toUsb | toDin, 0, 5, 0));
    burst.push_back(e(0xE0, 3, (kInput1 + 1) | toUsb, MIDIEvent::Transformed, 0, 9000));
    burst.push_back(e(0xD0, 4, kDin | toUsb | toDin, MIDIEvent::Duplicated, 64, 0));
    burst.push_back(e(0xF0, 0, kUsb | toDin, 0, 60, 2));
    burst.push_back(e(0xF0, 0, kUsb | toDin, 0, 60, 3));
    burst.push_back(e(0xF0, 0, kUsb | toDin, 0, 12, 1));
    burst.push_back(e(0xFD, 1, (kInput1 + 2) | toUsb, 0, 1025, 8000));
    burst.push_back(e(0x90, 5, kUsb, MIDIEvent::Filtered, 62, 80));
    burst.push_back(e(0xB0, 1, kInput1 | toUsb | toDin, 0, 11, 127));
    return burst;
}

// The device reports the burst as monitor reports of up to seven events each.
void midiBurst(ScreenSession& s)
{
    constexpr int kPerReport = 7;
    constexpr int kFirstEvent = 4;
    const std::vector<MIDIEvent> burst = recordedBurst();
    for (std::size_t first = 0; first < burst.size(); first += kPerReport) {
        packetBuf report;
        report[0] = 0x99;
        const std::size_t n = std::min<std::size_t>(kPerReport, burst.size() - first);
        report[2] = static_cast<std::uint8_t>(n);
        std::memcpy(&report[kFirstEvent], &burst[first], n * sizeof(MIDIEvent));
        s.queueReport(0, report);
        s.tick();
    }
}

// Report 0x87: each light of the strip in another colour.
void activityFlash(ScreenSession& s)
{
    // Input 2 (second light) sends, USB in (first light) filters, DIN out (last light) receives.
    constexpr std::uint32_t kWord = 1u << 0 | 1u << 8 | 1u << 7 | 1u << 6;
    packetBuf report;
    report[0] = 0x87;
    std::memcpy(&report[4], &kWord, sizeof kWord);
    s.queueReport(0, report);
    s.ticks(3);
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
        {"monitor",
         [](ScreenSession& s) {
             reports({"mm"})(s);
             midiBurst(s);
         }},
        {"monitor-filter",
         [](ScreenSession& s) {
             reports({"mm"})(s);
             midiBurst(s);
             reports({"cf"})(s);
         }},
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

    screens.push_back({four, "activity", {{kFourInputType}}, nullptr, activityFlash});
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
    if (screen.finish)
        screen.finish(session);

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
