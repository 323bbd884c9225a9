/*
 * Builds and runs the standalone editor. run() first makes an AppShell whose flags are references
 * into the HID platform, fwf and qxuf, so it sees the live values those threads write. It then
 * installs the signal handlers, starts the device link, opens the window, creates the 20 ms timer
 * and starts the HID thread. Every timer message reaches notify, which follows the window's size,
 * reports device changes and hands the tick to the shell. After the window's loop ends, run closes
 * the editor and stops the HID thread in that order.
 */
#include "app/QxcApplication.h"

#include "app/ScreenAreas.h"

#include "device/connection/DeviceConnection.h"
#include "device/connection/SysExRestore.h"
#include "device/link/HID_Manager.h"
#include "device/link/HID_Platform.h"
#include "device/model/HostLinks.h"
#include "device/model/QX_Device_Properties.h"
#include "device/model/SharedState.h"
#include "device/settings/KM_Config.h"
#include "device/snapshots/SnapshotPaths.h"
#include "device/virtual/QX_VirtualDevice.h"
#include "editor/Editor.h"
#include "editor/mytimer.h"
#include "kit/CFrame.h"
#include "kit/CVSTGUITimer.h"
#include "kit/x11/X11Frame.h"

#include <X11/Xlib.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The usage page handed to HID_Manager::setUsagePage together with the product and unit id arrays.
constexpr unsigned short kUsagePage = 0xFFAB;
constexpr float kStartWait = 0.1f;
// The name the system's MIDI connection lists show for the program.
constexpr const char* kMidiClientName = "QXC";

extern "C" void onTerminationSignal(int)
{
    AppShell::requestFromSignal();
}

}  // namespace

QxcApplication::QxcApplication()
{
    autoWait.start(kStartWait);
}

QxcApplication::~QxcApplication()
{
    // Covers the paths where run returned before its own cleanup, for example after a failed
    // openEditor that leaves editor set.
    if (idleTimer)
        idleTimer->forget();
    editor.reset();
    HID_Platform::Get()->stopHIDThread();
}

void QxcApplication::installSignalHandlers()
{
    struct sigaction action
    {};
    // The handler only marks AppShell's request; the empty mask blocks no other signal while it
    // runs.
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void QxcApplication::startDeviceLink()
{
    HID_Manager::setUsagePage(kUsagePage, PIDArray, kPIDCount, UIDArray, kUIDCount);
    setDefaultPresetPath();
    numQXMIDIDevicesAvailable = getNumQXMIDIDevices();
    qxuf.numDevices = 0;
    midiClient = openMidiClient(kMidiClientName);
    // beginClose clears this callback again, so no notifications reach the editor once a close has
    // begun.
    HID_Platform::Get()->notifyCallback = hidNotify;
}

bool QxcApplication::openEditor()
{
    // The X server may refuse a connection made right after another closed, so this one stays
    // open until the window's own is made.
    const std::unique_ptr<Display, int (*)(Display*)> probe(XOpenDisplay(nullptr), XCloseDisplay);
    if (!probe) {
        // With a null argument XDisplayName gives the display that was tried, taken from DISPLAY.
        std::fprintf(stderr, "qxc: cannot open the X display \"%s\"\n", XDisplayName(nullptr));
        return false;
    }
    // Defaults set before readConfig; whatever qxuf holds afterwards is what restore receives.
    qxuf.lastx = WindowGeometry::kMinimumWidth;
    qxuf.lasty = WindowGeometry::kMinimumHeight;
    readConfig();
    // Only the stored width is passed; the height is always derived from it. qxuf is overwritten
    // with the placed values, so the next writeToConfig stores the corrected place.
    const WindowPlace place =
        WindowGeometry::restore(qxuf.lastx, qxuf.lastXPos, qxuf.lastYPos, screenAreas(probe.get()));
    qxuf.lastx = place.width;
    qxuf.lasty = place.height;
    qxuf.lastXPos = place.x;
    qxuf.lastYPos = place.y;

    editor = std::make_unique<Editor>(nullptr);
    // scaleFor divides by the design width of 500, so a 1000-pixel window gets scale 2.0.
    editor->scale = WindowGeometry::scaleFor(place.width);
    editor->rect.right = static_cast<VstInt16>(place.width);
    editor->rect.bottom = static_cast<VstInt16>(place.height);
    // window is set only when this factory runs; the frame keeps ownership. The frame's close
    // button goes to the shell, which always answers false.
    editor->setPlatformFactory([this] {
        X11Frame::Options options;
        options.title = "Quexo Editor";
        options.instanceName = "qxc";
        options.className = "Qxc";
        options.minimumWidth = WindowGeometry::kMinimumWidth;
        options.minimumHeight = WindowGeometry::kMinimumHeight;
        options.keepAspectRatio = true;
        auto frame = std::make_unique<X11Frame>(options);
        window = frame.get();
        frame->setCloseHandler([this] { return shell->windowShouldClose(); });
        return frame;
    });
    // The device link hands every report to the process's one editor.
    ::editor = editor.get();
    // On failure the global pointer is cleared. The editor object stays and is released by the
    // destructor.
    if (!editor->open(nullptr) || !editor->getFrame()) {
        ::editor = nullptr;
        std::fprintf(stderr, "qxc: cannot open a window on the X display \"%s\"\n", XDisplayName(nullptr));
        return false;
    }
    // Places the window at the origin restore chose, in root-window coordinates.
    XMoveWindow(window->getDisplay(), window->getWindow(), place.x, place.y);
    editor->getFrame()->setInLiveResize(true);
    qxuf.startupCountdown = 0;
    return true;
}

bool QxcApplication::useVirtualDevices()
{
    const char* list = std::getenv("QX_VIRTUAL_DEVICES");
    // Without the variable no factory is installed and only real devices are used.
    if (!list)
        return true;
    if (const std::string problem = QX_VirtualDevice::listProblem(list); !problem.empty()) {
        // run() turns this false into exit status 2.
        std::fprintf(stderr, "qxc: QX_VIRTUAL_DEVICES=\"%s\": %s\n", list, problem.c_str());
        return false;
    }
    QX_VirtualDevice::installFactory();
    return true;
}

int QxcApplication::run()
{
    // Before the HID platform exists: it makes the listed devices as it starts.
    if (!useVirtualDevices())
        return 2;
    HID_Platform* hid = HID_Platform::Get();
    // The shell is made before the signal handlers are installed, so a signal that arrives during
    // startup is only marked and is taken up by the first tick.
    shell = std::make_unique<AppShell>(AppShell::Flags{hid->stopRequested, hid->threadFinished,
                                                       hid->firmwareMode, fwf.updating, qxuf.inIdle},
                                       AppShell::Actions{
                                           .beginClose =
                                               [this, hid] {
                                                   hid->notifyCallback = nullptr;
                                                   if (editor)
                                                       editor->getReadyToClose();
                                               },
                                           .editorReady = [this] { return editor && qxuf.editorReady; },
                                           .idle = [this] { editor->idle(); },
                                           .disconnectDevices = disconnectDevices,
                                           .writeConfig =
                                               [this] {
                                                   storeWindowPosition();
                                                   writeToConfig();
                                               },
                                           // The frame owns the window whose loop is running this tick: the
                                           // editor stops here and closes once the loop has ended.
                                           .closeEditor = [] { qxuf.editorReady = false; },
                                           .stopTimer = [this] { idleTimer->stop(); },
                                           .closeWindow = [this] { window->quit(); },
                                       });
    installSignalHandlers();
    startDeviceLink();
    if (!openEditor())
        return 1;
    // Created only after the editor opened; it delivers its messages to notify on this object.
    idleTimer = new CVSTGUITimer(this, kIdleMs, true);
    hid->startHIDThread();
    hid->autoScan = true;

    // Blocks until window->quit(), which shutDownOnce calls through closeWindow. The frame owned
    // the window, so the pointer is cleared once the editor has closed.
    window->run();
    editor->close();
    window = nullptr;
    ::editor = nullptr;
    editor.reset();
    hid->stopHIDThread();
    return 0;
}

CMessageResult QxcApplication::notify(CBaseObject* sender, IdStringPtr message)
{
    // Messages from any other sender, or any other message, are left unhandled.
    if (sender != idleTimer || std::strcmp(message, CVSTGUITimer::kMsgTimer) != 0)
        return kMessageUnknown;
    // After shutdown there is no resizing and no device report; tick still runs and returns at
    // once.
    if (!shell->isShutDown()) {
        followWindowSize();
        reportDeviceCount();
    }
    shell->tick();
    return kMessageNotified;
}

void QxcApplication::followWindowSize()
{
    // However the window was resized, it is built again at its new size once that has settled,
    // as a start at that size builds it.
    if (!editor || !editor->followFrameSize())
        return;
    qxuf.lastx = editor->rect.right;
    qxuf.lasty = editor->rect.bottom;
    writeToConfig();
}

void QxcApplication::storeWindowPosition()
{
    // Nothing is stored when no window or display exists, so the previous position stays in qxuf.
    if (!window || !window->getDisplay())
        return;
    Display* display = window->getDisplay();
    Window child = 0;
    int x = 0;
    int y = 0;
    // Translating the client origin (0, 0) gives its top-left in root coordinates, which is the
    // client-area convention WindowGeometry uses. On failure the old position stays.
    if (XTranslateCoordinates(display, window->getWindow(), DefaultRootWindow(display), 0, 0, &x, &y,
                              &child)) {
        qxuf.lastXPos = x;
        qxuf.lastYPos = y;
    }
}

void QxcApplication::reportDeviceCount()
{
    const int devices = qxuf.numDevices;
    // reportedDevices starts at -1, so the first tick always prints, even for zero devices.
    if (devices == reportedDevices)
        return;
    reportedDevices = devices;
    std::string models;
    for (int n = 0; n < devices; ++n) {
        // Type -1 would name the current device's model.
        const int type = deviceProps.getTypeFromUsage(HID_Manager::getUsage(n));
        // The name stays "UNKNOWN" for a negative type. Otherwise it is written into the 16-byte
        // buffer, whose size bounds it.
        char code[16] = "UNKNOWN";
        if (type >= 0) {
            code[0] = '\0';
            deviceProps.getDeviceName(code, type, sizeof code);
        }
        // The first entry follows ": " and later ones ", ", giving lines such as "qxc: 2 devices
        // connected: <name> <colour>, <name> <colour>".
        models +=
            std::string(n ? ", " : ": ") + code + " " + deviceProps.getColorName(HID_Manager::getDevColor(n));
    }
    std::printf("qxc: %d device%s connected%s\n", devices, devices == 1 ? "" : "s", models.c_str());
    std::fflush(stdout);
}
