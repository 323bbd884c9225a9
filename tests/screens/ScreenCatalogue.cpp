#include "tests/screens/ScreenCatalogue.h"

#include "device/model/HID_Listener.h"
#include "device/model/QX_Device_Properties.h"
#include "device/model/SharedState.h"
#include "device/settings/KM_Paths.h"
#include "device/snapshots/SnapshotPaths.h"
#include "device/virtual/QX_VirtualDevice.h"
#include "editor/Editor.h"
#include "editor/InputActivator.h"
#include "editor/KMAnimatedView.h"
#include "kit/CBitmap.h"
#include "kit/CFrame.h"
#include "panels/routing/QXC_Routing.h"
#include "panels/snapshots/PresetList.h"
#include "panels/snapshots/PresetManager.h"
#include "panels/sysex/QX_SysEx_View.h"
#include "tests/support/MonitorEvents.h"
#include "views/CubicCurveWithWaveform.h"
#include "widgets/KMNumericTextEdit.h"
#include "widgets/KMTextButton.h"
#include "widgets/KMTileBar.h"
#include "widgets/KM_Help_View.h"

#include <sys/time.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>

namespace qxtest {

namespace {

// The four-input model the page screens are shown on.
constexpr int kFourInputType = 3;
// A model whose routing page shows the older fields, Output Channel among them.
constexpr int kOlderFieldsType = 0;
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
    {QX_RotaryEncoder, "encoder", 1, 57},
    {QX_TripleFootswitch, "triple-switch", 0, 54},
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

// The routing page of a model with the older fields, a digit typed into Output Channel after a
// double click on its number.
void typingOutputChannel(ScreenSession& s)
{
    reports({"adv"})(s);
    const QXC_Routing* page = s.editor().routingPage;
    const KMNumericTextEdit* channel = page ? page->outputChannelEdit() : nullptr;
    if (!channel)
        return;
    CPoint number = channel->getPanelRect().getCenter();
    channel->getParentView()->localToFrame(number);
    s.click(number, true);
    s.type("9");
    s.ticks(kPageTicks);
}

// An update that did not finish before this start: its marker and its log in the maker folder, and
// no desktop to copy the log to, so the notice names the folder the log is in.
void interruptedUpdate()
{
    char folder[kPathCapacity] = {};
    KM_Paths::Get()->i_getKelmoraPath(folder, sizeof folder);
    std::filesystem::create_directories(folder);
    std::ofstream(std::string(folder) + "/" + KM_Paths::crashMarkerName);
    std::ofstream(std::string(folder) + "/QXC_log.txt") << "ERROR: Gave up waiting for HalfKay\n";
}

// The user hands the plug-in what the veil guards.
void activate(ScreenSession& s)
{
    if (const InputActivator* veil = s.editor().inputActivator)
        s.click(*veil->activateButton);
    s.ticks(kPageTicks);
}

}  // namespace

std::string Screen::fileName(int zoom) const
{
    return model + "-" + name + "@" + std::to_string(zoom) + "x.png";
}

std::string Screen::identifier() const
{
    std::string text = model + "_" + name;
    for (char& c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return text;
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

    // The key-assignment keyboard, opened from the first key slot of a footswitch's Key Stroke.
    screens.push_back(
        {four, "input-footswitch-a14-keyboard", {{kFourInputType, 0, QX_Footswitch}}, [](ScreenSession& s) {
             pickMode(0, 14)(s);
             reports({"kbi0"})(s);
         }});

    // The routing page differs by model: its rows, ports and older fields follow the device.
    for (int type = 0; type < kNumDeviceTypes; ++type)
        screens.push_back({modelName(type), "routing", {{type}}, reports({"adv"})});
    screens.push_back(
        {modelName(kOlderFieldsType), "routing-typing", {{kOlderFieldsType}}, typingOutputChannel});
    // So does the firmware page: the model's name, its latest firmware and its class choices.
    for (int type = 0; type < kNumDeviceTypes; ++type)
        screens.push_back({modelName(type), "firmware", {{type}}, reports({"fw"})});

    const std::pair<const char*, std::function<void(ScreenSession&)>> pages[] = {
        {"transformer", reports({"trns"})},
        {"snapshots", reports({"vprs"})},
        {"snapshot-list", savedSnapshots},
        {"snapshot-delete", snapshotIcon(PresetList::kIconDelete)},
        {"snapshot-rename", snapshotIcon(PresetList::kIconRename)},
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

    screens.push_back({four, "activity", {{kFourInputType}}, nullptr, activityFlash});
    screens.push_back({four, "crash-notice", {{kFourInputType}}, nullptr, nullptr, interruptedUpdate});
    screens.push_back({four, "curve-history", {{kFourInputType, 0, QX_HiHatPedal}}, rockedHiHat});

    const std::pair<const char*, std::function<void(ScreenSession&)>> pluginPages[] = {
        {"input", nullptr}, {"routing", reports({"adv"})}, {"transformer", reports({"trns"})}};
    for (const auto& [name, open] : pluginPages) {
        screens.push_back(
            {four, std::string("plugin-") + name, {{kFourInputType}}, open, nullptr, nullptr, true});
        screens.push_back({four,
                           std::string("plugin-") + name + "-deactivate",
                           {{kFourInputType}},
                           [open](ScreenSession& s) {
                               if (open)
                                   open(s);
                               activate(s);
                           },
                           nullptr,
                           nullptr,
                           true});
    }

    // The input page of a driven input for every kind, where "Deactivate" takes its place among
    // the set's buttons.
    for (const auto& [controller, name] : kControllers) {
        if (controller == QX_ExpressionPedal)
            continue;
        screens.push_back({four,
                           std::string("plugin-input-") + name + "-deactivate",
                           {{kFourInputType, 0, controller}},
                           activate,
                           nullptr,
                           nullptr,
                           true});
    }

    screens.push_back({"none", "no-connection", {}, nullptr});
    screens.push_back({four, "two-devices", {{kFourInputType}, {2, 1}}, nullptr});
    return screens;
}

RenderedScreen renderScreen(const Screen& screen, int zoom, const std::filesystem::path& folder)
{
    RenderedScreen result;
    result.file = folder / screen.fileName(zoom);
    if (screen.before)
        screen.before();
    ScreenSession session(screen.devices, zoom, CPoint(ScreenSession::kWidth, ScreenSession::kHeight),
                          nullptr, screen.plugin);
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
    result.written = session.writePNG(result.file.string());
    result.image = ObjectRef<CBitmap>(&session.image());
    return result;
}

}  // namespace qxtest
