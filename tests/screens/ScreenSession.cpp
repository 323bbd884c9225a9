/*
 * Runs the real editor under the session's own fakes: the constructor swaps in the manual clock
 * (timer service and HID), the fake MIDI backend and, for a plug-in session, the fake plug-in
 * model, plugs the virtual devices, opens the editor on an offscreen frame and ticks until the
 * devices show as connected, and the destructor puts each back. The input helpers feed clicks,
 * keys, control reports and device reports the way the window or the devices would. Each tick then
 * moves the clock, reads queued reports, runs the idle pass and redraws into a back buffer that
 * follows the frame's size and zoom.
 */
#include "tests/screens/ScreenSession.h"

#include "device/connection/DeviceConnection.h"
#include "device/connection/SysExRestore.h"
#include "device/link/HID_Platform.h"
#include "device/model/HostLinks.h"
#include "device/model/SharedState.h"
#include "device/virtual/QX_VirtualDevice.h"
#include "editor/Editor.h"
#include "editor/mytimer.h"
#include "kit/CBitmap.h"
#include "kit/CControl.h"
#include "kit/CFrame.h"
#include "kit/CTimerService.h"
#include "kit/ControlTag.h"
#include "kit/cairo/CairoOffscreenContext.h"
#include "kit/offscreen/OffscreenFrame.h"
#include "kit/offscreen/OffscreenPlatformFrame.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

namespace qxtest {

namespace {

// ScratchHome saves these at construction and restores them at destruction; XDG_CONFIG_HOME is
// unset for the object's lifetime.
constexpr const char* kIsolatedVariables[] = {"HOME", "QX_SUPPORT_DIR", "XDG_CONFIG_HOME"};
// The most ticks the constructor waits for the connection: 200 × 20 ms, or 4 s of manual clock. If
// the condition is still unmet after that, connected() stays false and the session goes on anyway.
constexpr int kConnectTicks = 200;
// The standalone program's first wait before it selects inputs by itself.
constexpr float kStartWait = 0.1f;

// The window at a display's scale: the frame takes the zoom when its window opens, as the X11
// window does.
class ZoomedPlatformFrame : public OffscreenPlatformFrame
{
public:
    explicit ZoomedPlatformFrame(double displayZoom) : zoom(displayZoom) {}
    bool open(CFrame& frame, void* parent) override
    {
        // The zoom is set before the base frame opens, so the frame has its scale from its first
        // layout.
        frame.setZoom(zoom);
        return OffscreenPlatformFrame::open(frame, parent);
    }

private:
    double zoom;
};

// A control that reports for one the window does not show at the moment (a menu's choice).
class ReportingControl : public CControl
{
public:
    // A 1×1 control that is never added to a view; the editor is its listener, so valueChanged()
    // reaches the editor as the real control's would.
    ReportingControl(IControlListener* listener, int32 tag) : CControl(CRect(0, 0, 1, 1), listener, tag) {}
    void draw(CDrawContext*) override {}
};

// In front of a virtual device: keeps the reports the device is sent until it passes them on.
class HeldAnswers : public VirtualHidDevice::Responder
{
public:
    explicit HeldAnswers(std::shared_ptr<VirtualHidDevice::Responder> device) : device_(std::move(device)) {}
    std::shared_ptr<Responder> next() const override { return device_; }
    // Acceptance still goes to the wrapped responder, so the device decides what it takes; only
    // acting on it is held back.
    bool acceptOutputReport(VirtualHidDevice& hid, const VirtualHidDevice::Report& report) override
    {
        return device_->acceptOutputReport(hid, report);
    }
    void onOutputReport(VirtualHidDevice&, const VirtualHidDevice::Report& report) override
    {
        // The report is kept instead of forwarded, so nothing is answered yet.
        held_.push_back(report);
    }
    void passOn(VirtualHidDevice& hid)
    {
        // std::exchange empties held_ before forwarding, and the reports go on in the order they
        // arrived.
        for (const VirtualHidDevice::Report& report : std::exchange(held_, {}))
            device_->onOutputReport(hid, report);
    }

private:
    std::shared_ptr<VirtualHidDevice::Responder> device_;
    std::vector<VirtualHidDevice::Report> held_;
};

bool shows(const CView* view)
{
    // A hidden, fully transparent or zero-sized view counts as not shown; walkShown skips it
    // together with all of its children.
    return view->isVisible() && view->getAlphaValue() > 0.0f && !view->getViewSize().isEmpty();
}

// Depth first, each view before its children, with children in container order.
template <class Visit> void walkShown(const CView* view, const Visit& visit)
{
    if (!shows(view))
        return;
    visit(view);
    const auto* container = dynamic_cast<const CViewContainer*>(view);
    if (!container)
        return;
    for (uint32 i = 0; i < container->getNbViews(); ++i)
        walkShown(container->getView(i), visit);
}

}  // namespace

ScratchHome::ScratchHome()
{
    for (const char* name : kIsolatedVariables) {
        const char* value = std::getenv(name);
        // A variable that was unset is saved as nullopt so the destructor can unset it again
        // rather than set it empty.
        saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    // About as long as a user's home may be, so that a path the window shows is seen at that length.
    const std::string home = folder / "home-of-a-user-with-a-long-name";
    std::filesystem::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    setenv("QX_SUPPORT_DIR", (folder / "support").c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
}

ScratchHome::~ScratchHome()
{
    for (const auto& [name, value] : saved) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
}

// The previous timer clock is captured here, before the body replaces it, so the destructor can
// restore it.
ScreenSession::ScreenSession(const std::vector<ScreenDevice>& plugged, double zoom, CPoint size,
                             PluginGUIEditor::PlatformFactory platformFrame, bool plugin)
    : previousClock(&CTimerService::get().getClock())
{
    // The destructor clears these globals only if expressPtr still points at this session's model.
    if (plugin) {
        pluginBuild = true;
        expressPtr = &pluginModel;
    }
    CTimerService::get().setClock(&clock);
    setMidiBackend(&midi);
    HID_Platform* hid = HID_Platform::Get();
    // The HID platform reads the same manual clock, so its waits advance only with ticks.
    hid->setClock(&clock);
    for (const ScreenDevice& d : plugged) {
        auto device = QX_VirtualDevice::create(d.type, d.colour);
        // The controller is set on input 0 before the device is plugged, so it is in place when
        // the editor first reads the device.
        QX_VirtualDevice::of(*device)->setController(0, d.controller);
        platform.backend->plug(device);
        devices.push_back(device);
    }

    // What the standalone program does before its window opens, then the window itself.
    autoWait.start(kStartWait);
    // Same startup order as the standalone program: auto-select wait, MIDI device count, HID
    // notice, then the editor.
    numQXMIDIDevicesAvailable = getNumQXMIDIDevices();
    hid->notifyCallback = hidNotify;
    editor_ = std::make_unique<Editor>(nullptr);
    editor_->rect.right = static_cast<VstInt16>(size.x);
    editor_->rect.bottom = static_cast<VstInt16>(size.y);
    editor_->scale = Editor::scaleFor(static_cast<int>(size.x), static_cast<int>(size.y));
    if (!platformFrame)
        platformFrame = [zoom] { return std::make_unique<ZoomedPlatformFrame>(zoom); };
    editor_->setPlatformFactory(std::move(platformFrame));
    ::editor = editor_.get();
    editor_->open(nullptr);
    editor_->getFrame()->setInLiveResize(true);
    qxuf.startupCountdown = 0;

    // The HID thread's first pass lists the devices; its notice connects them.
    hid->updateConnectedDevices();
    const int count = static_cast<int>(devices.size());
    // Connected means the editor counts every device, shows connectedShown as 1 when there are
    // devices (0 when none), has no syncs pending and no input report is left queued. For example,
    // with two devices numDevices must be 2 and connectedShown 1.
    for (int t = 0; t < kConnectTicks && !connected_; ++t) {
        tick();
        connected_ = qxuf.numDevices == count && editor_->connectedShown == (count > 0 ? 1 : 0) &&
                     qxuf.devicesToSync <= 0 && !reportsQueued();
    }
    // Whether or not the connection was reached, 100 more ticks (2 s) let animations finish.
    ticks(kSettleTicks);
}

ScreenSession::~ScreenSession()
{
    HID_Platform* hid = HID_Platform::Get();
    // The HID notice is cleared first, so no callback reaches an editor that is closing.
    hid->notifyCallback = nullptr;
    editor_->close();
    ::editor = nullptr;
    editor_.reset();
    hid->setClock(nullptr);
    setMidiBackend(nullptr);
    CTimerService::get().setClock(previousClock);
    if (expressPtr == &pluginModel) {
        expressPtr = nullptr;
        pluginBuild = false;
    }
}

void ScreenSession::queueReport(std::size_t index, const packetBuf& report)
{
    // The whole packetBuf is queued; at() throws for an index with no device.
    devices.at(index)->queueInputReport(&report, sizeof report);
}

void ScreenSession::click(CPoint where, bool twice)
{
    CFrame* frame = editor_->getFrame();
    const double zoom = frame->getZoom();
    const CButtonState buttons(twice ? kLButton | kDoubleClick : kLButton);
    // `where` is in window points and the frame takes pixels, so at zoom 2 the point (100, 50)
    // becomes (200, 100). A move with no buttons comes first so hover state is set before the
    // press.
    CPoint at(where.x * zoom, where.y * zoom);
    frame->onMouseMoved(at, CButtonState());
    frame->onMouseDown(at, buttons);
    frame->onMouseUp(at, buttons);
}

void ScreenSession::click(const CView& view, bool twice)
{
    CPoint centre = view.getViewSize().getCenter();
    // A view's size is in its parent's coordinates, so the centre is converted to frame
    // coordinates; a view with no parent is used as is.
    if (const CView* parent = view.getParentView())
        parent->localToFrame(centre);
    click(centre, twice);
}

void ScreenSession::type(const std::string& keys)
{
    CFrame* frame = editor_->getFrame();
    for (const char c : keys) {
        // '\r' is sent as the Return virtual key and any other character as a character key, each
        // as a down then an up.
        VstKeyCode key =
            c == '\r' ? OffscreenFrame::virtualKey(VKEY_RETURN) : OffscreenFrame::characterKey(c);
        frame->onKeyDown(key);
        frame->onKeyUp(key);
    }
}

void ScreenSession::deviceHears(std::size_t index, int command, int commandIndex, float value)
{
    // A 64-byte report: byte 0 is the command, byte 1 the index, byte 2 stays 0, byte 3 is 1 and
    // bytes 4–7 hold the float's bytes in host order. It is handed to the QX_VirtualDevice
    // directly, not to the device's current responder.
    VirtualHidDevice::Report report(64, 0);
    report[0] = static_cast<uint8_t>(command);
    report[1] = static_cast<uint8_t>(commandIndex);
    report[3] = 1;
    std::memcpy(&report[4], &value, sizeof value);
    device(index).onOutputReport(*devices.at(index), report);
}

std::vector<std::vector<uint8_t>> ScreenSession::takeSent(std::size_t index)
{
    return devices.at(index)->takeOutputReports();
}

void ScreenSession::holdAnswers(std::size_t index)
{
    VirtualHidDevice& hid = *devices.at(index);
    // The device is wrapped only once, so a second call while holding does nothing.
    if (!std::dynamic_pointer_cast<HeldAnswers>(hid.responder()))
        hid.setResponder(std::make_shared<HeldAnswers>(hid.responder()));
}

void ScreenSession::answerHeld(std::size_t index)
{
    VirtualHidDevice& hid = *devices.at(index);
    const auto held = std::dynamic_pointer_cast<HeldAnswers>(hid.responder());
    // A device that is not holding has nothing to answer.
    if (!held)
        return;
    // The original responder is restored before the held reports are passed on, so anything sent
    // afterwards is answered at once.
    hid.setResponder(held->next());
    held->passOn(hid);
}

void ScreenSession::unplug(std::size_t index)
{
    platform.backend->unplug(devices.at(index));
    // The HID thread sees a device go when its read fails.
    HID_Platform::Get()->getDeviceHIDData();
}

void ScreenSession::plug(std::size_t index)
{
    platform.backend->plug(devices.at(index));
    HID_Platform::Get()->updateConnectedDevices();
}

void ScreenSession::listMidiPorts(const std::vector<std::string>& names)
{
    midi.destinations = names;
    const MIDINotification changed{kMIDIMsgSetupChanged};
    // Only the message ID is filled in; the window learns the new port list from the backend.
    MIDI_Notify(&changed, nullptr);
}

QX_VirtualDevice& ScreenSession::device(std::size_t index)
{
    return *QX_VirtualDevice::of(*devices.at(index));
}

bool ScreenSession::reportsQueued() const
{
    return std::any_of(devices.begin(), devices.end(),
                       [](const auto& d) { return d->pendingInputReports() > 0; });
}

void ScreenSession::readDevices()
{
    // A read pass waits for a report where none is queued; passing over the quiet turns keeps the
    // session free of waiting.
    if (reportsQueued())
        HID_Platform::Get()->getDeviceHIDData();
}

void ScreenSession::tick()
{
    // The clock moves first, so timers that are due fire before this tick's read and idle pass.
    CTimerService::get().advance(clock, kTickMs);
    readDevices();
    editor_->followFrameSize();
    editor_->idle();
    CFrame* frame = editor_->getFrame();
    const double zoom = frame->getZoom();
    const CRect window = frame->getViewSize();
    const CBitmap* buffer = backBuffer ? backBuffer->getBitmap() : nullptr;
    // The bitmap is sized in points and the frame in pixels, so at zoom 2 a 500×300 window needs a
    // 500×300 bitmap for a 1000×600 frame. Whenever they no longer match, as after a resize, the
    // buffer is made again.
    if (!buffer || buffer->getWidth() * zoom != window.getWidth() ||
        buffer->getHeight() * zoom != window.getHeight())
        backBuffer = ObjectRef<CairoOffscreenContext>::adopt(
            CairoOffscreenContext::create(window.getWidth() / zoom, window.getHeight() / zoom, zoom));
    lastRedrawn = frame->redraw(backBuffer.get());
}

void ScreenSession::ticks(int count)
{
    for (int t = 0; t < count; ++t)
        tick();
}

CControl* ScreenSession::findControl(int32_t tag) const
{
    CControl* found = nullptr;
    walkShown(editor_->getFrame(), [&](const CView* view) {
        // walkShown visits const views, so the cast is needed; only the first match in walk order
        // is kept.
        auto* control = dynamic_cast<CControl*>(const_cast<CView*>(view));
        if (!found && control && control->getTag() == tag)
            found = control;
    });
    return found;
}

void ScreenSession::report(const char* tag, float value)
{
    const int32_t code = makeTag(tag);
    CControl* control = findControl(code);
    if (!control) {
        // A new reporter is made each time no shown control has the tag, and it lives in reporters
        // until the session ends.
        reporters.push_back(ObjectRef<CControl>::adopt(new ReportingControl(editor_.get(), code)));
        control = reporters.back().get();
    }
    control->setValue(value);
    control->valueChanged();
}

double ScreenSession::redrawAll()
{
    CFrame* frame = editor_->getFrame();
    const auto start = std::chrono::steady_clock::now();
    // The whole frame is made invalid so that every view draws; the flush is counted in the time.
    frame->invalid();
    frame->redraw(backBuffer.get());
    backBuffer->flush();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

const CDrawContext* ScreenSession::backBufferContext() const
{
    return backBuffer.get();
}

CBitmap& ScreenSession::image()
{
    // The flush is done first so the bitmap holds everything drawn so far.
    backBuffer->flush();
    return *backBuffer->getBitmap();
}

bool ScreenSession::writePNG(const std::string& path)
{
    return image().writePNG(path.c_str());
}

}  // namespace qxtest
