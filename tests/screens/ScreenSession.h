#pragma once
// The real editor as the standalone window runs it, on an offscreen frame at a display zoom, with
// virtual devices plugged before it opens: the screens program, its test and the redraw
// benchmark drive it.
//
// Nothing runs on another thread and time comes from one manual clock, so a session does the same
// every time. Each tick stands for one turn of the window's 20 ms timer: the clock moves on (timers
// fire at their due times), the HID thread's read pass takes what the devices queued, the editor's
// idle pass runs and the window redraws what became invalid into its back buffer.

#include "device/model/PluginLink.h"
#include "device/protocol/DeviceRecords.h"
#include "device/protocol/KM_HID_Packet.h"
#include "editor/PluginGUIEditor.h"
#include "kit/CPoint.h"
#include "kit/CRect.h"
#include "kit/ObjectRef.h"
#include "kit/TimerClock.h"
#include "tests/device/VirtualPlatform.h"
#include "tests/support/FakePluginModel.h"
#include "tests/support/TempFolder.h"
#include "tests/support/midi/FakeMidiBackend.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CairoOffscreenContext;
class CBitmap;
class CDrawContext;
class CControl;
class CView;
class Editor;
class QX_VirtualDevice;
class VirtualHidDevice;

namespace qxtest {

// A virtual device to plug: its model, colour and the controller in its first input.
struct ScreenDevice
{
    int type = 0;
    int colour = 0;
    QX_PedalType controller = QX_ExpressionPedal;
};

// HOME (about 50 characters long) and the shared support folder in a scratch folder for the
// object's lifetime, so neither the user's settings nor a crash marker of theirs changes a screen
// (nor is consumed by it). Make it before anything asks for a path: the paths are looked up once
// per process.
class ScratchHome
{
public:
    ScratchHome();
    ~ScratchHome();
    ScratchHome(const ScratchHome&) = delete;
    ScratchHome& operator=(const ScratchHome&) = delete;

private:
    TempFolder folder;
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
};

class ScreenSession
{
public:
    static constexpr int kTickMs = 20;
    // The standalone window's size at its smallest, and the editor's scale there.
    static constexpr int kWidth = 500;
    static constexpr int kHeight = 300;
    // Ticks after the last report that let animations end and lazy drawings build.
    static constexpr int kSettleTicks = 100;

    // Plugs the devices, opens the editor at `zoom` in a window of `size` points (on an offscreen
    // frame, or on the frame `platform` makes) and ticks until every device is connected and its
    // reports are applied (see connected()). With `plugin` the editor is the window of the plug-in
    // instance that owns the devices.
    ScreenSession(const std::vector<ScreenDevice>& devices, double zoom,
                  CPoint size = CPoint(kWidth, kHeight), PluginGUIEditor::PlatformFactory platform = nullptr,
                  bool plugin = false);
    ~ScreenSession();
    ScreenSession(const ScreenSession&) = delete;
    ScreenSession& operator=(const ScreenSession&) = delete;

    // Whether the editor shows every plugged device as connected.
    bool connected() const { return connected_; }
    Editor& editor() { return *editor_; }
    QX_VirtualDevice& device(std::size_t index);

    // One turn of the window's timer: the window's size is followed, then the idle pass runs.
    void tick();
    // The rectangles the last tick redrew, in window points.
    const std::vector<CRect>& redrawn() const { return lastRedrawn; }
    void ticks(int count);
    // A control of the window reports `value`, as when the user sets it; where no control of that tag
    // is shown at the moment, one reports for it.
    void report(const char* tag, float value = 1.0f);
    // Device `index` sends a report, which the next tick reads.
    void queueReport(std::size_t index, const packetBuf& report);
    // A left click at `where` (window points) through the frame's mouse entry points, as the
    // window's events arrive; with `twice` a double click.
    void click(CPoint where, bool twice = false);
    // A left click in the middle of `view`.
    void click(const CView& view, bool twice = false);
    // Keys typed through the frame's key entry point, one character each ('\r' is Return).
    void type(const std::string& keys);
    // Device `index` acts on a command of the common form [command, index, 0, 1, value] as though
    // another program sent it, and queues its answers for the next tick; the editor sent nothing.
    void deviceHears(std::size_t index, int command, int commandIndex, float value);
    // What the editor sent device `index` since the last call, one report each.
    std::vector<std::vector<uint8_t>> takeSent(std::size_t index);
    // Device `index` is slow: it takes what the editor sends but acts on none of it, and so
    // answers nothing, until answerHeld(), which acts on it all in order and queues the answers
    // for the next tick; from then on it answers at once again.
    void holdAnswers(std::size_t index);
    void answerHeld(std::size_t index);
    // Device `index` is unplugged and the HID thread's next read pass finds it gone.
    void unplug(std::size_t index);
    // Device `index`, unplugged before, is plugged in again and found by the next rescan.
    void plug(std::size_t index);
    // The MIDI service lists these ports from now on and tells the window its ports changed.
    void listMidiPorts(const std::vector<std::string>& names);
    // What was sent to the MIDI ports, with the port's index.
    const std::vector<FakeMidiBackend::Sent>& midiSent() const { return midi.sent; }

    // Invalidates the whole window and redraws it into the back buffer; the time it took, in ms.
    double redrawAll();
    // The back buffer as the redraws so far left it, and what draws on it.
    CBitmap& image();
    const CDrawContext* backBufferContext() const;
    bool writePNG(const std::string& path);

private:
    bool reportsQueued() const;
    void readDevices();
    CControl* findControl(int32_t tag) const;

    VirtualPlatform platform;
    FakePluginModel pluginModel;
    ManualTimerClock clock;
    ITimerClock* previousClock;
    FakeMidiBackend midi;
    std::vector<std::shared_ptr<VirtualHidDevice>> devices;
    std::unique_ptr<Editor> editor_;
    ObjectRef<CairoOffscreenContext> backBuffer;
    std::vector<ObjectRef<CControl>> reporters;
    std::vector<CRect> lastRedrawn;
    bool connected_ = false;
};

}  // namespace qxtest
