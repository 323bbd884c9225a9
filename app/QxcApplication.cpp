#include "app/QxcApplication.h"

#include "device/connection/DeviceConnection.h"
#include "device/connection/SysExRestore.h"
#include "device/link/HID_Manager.h"
#include "device/link/HID_Platform.h"
#include "device/model/HostLinks.h"
#include "device/model/SharedState.h"
#include "device/settings/KM_Config.h"
#include "device/snapshots/SnapshotPaths.h"
#include "editor/Editor.h"
#include "editor/mytimer.h"
#include "kit/CFrame.h"
#include "kit/CVSTGUITimer.h"
#include "kit/x11/X11Frame.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr unsigned short kUsagePage = 0xFFAB;
constexpr float kStartWait = 0.1f;
constexpr int kResizeRedrawPasses = 5;

extern "C" void onTerminationSignal(int)
{
    AppShell::requestFromSignal();
}

// The work area the window manager leaves free, when it says; otherwise the whole root window.
ScreenArea workArea(Display* display)
{
    const Window root = DefaultRootWindow(display);
    ScreenArea area{0, 0, DisplayWidth(display, DefaultScreen(display)),
                    DisplayHeight(display, DefaultScreen(display))};
    const Atom property = XInternAtom(display, "_NET_WORKAREA", True);
    if (property == None)
        return area;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, root, property, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && format == 32 && count >= 4) {
        const long* values = reinterpret_cast<const long*>(data);
        area = {static_cast<int>(values[0]), static_cast<int>(values[1]), static_cast<int>(values[2]),
                static_cast<int>(values[3])};
    }
    if (data)
        XFree(data);
    return area;
}

}  // namespace

QxcApplication::QxcApplication()
{
    autoWait.start(kStartWait);
}

QxcApplication::~QxcApplication()
{
    if (idleTimer)
        idleTimer->forget();
    editor.reset();
    HID_Platform::Get()->stopHIDThread();
}

void QxcApplication::installSignalHandlers()
{
    struct sigaction action
    {};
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
    HID_Platform::Get()->notifyCallback = hidNotify;
}

bool QxcApplication::openEditor()
{
    // The X server may refuse a connection made right after another closed, so this one stays
    // open until the window's own is made.
    const std::unique_ptr<Display, int (*)(Display*)> probe(XOpenDisplay(nullptr), XCloseDisplay);
    if (!probe) {
        std::fprintf(stderr, "qxc: cannot open the X display \"%s\"\n", XDisplayName(nullptr));
        return false;
    }
    qxuf.lastx = WindowGeometry::kMinimumWidth;
    qxuf.lasty = WindowGeometry::kMinimumHeight;
    readConfig();
    const WindowPlace place =
        WindowGeometry::restore(qxuf.lastx, qxuf.lastXPos, qxuf.lastYPos, {workArea(probe.get())});
    qxuf.lastx = place.width;
    qxuf.lasty = place.height;
    qxuf.lastXPos = place.x;
    qxuf.lastYPos = place.y;

    editor = std::make_unique<Editor>(nullptr);
    editor->scale = WindowGeometry::scaleFor(place.width);
    editor->rect.right = static_cast<VstInt16>(place.width);
    editor->rect.bottom = static_cast<VstInt16>(place.height);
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
        frame->setLiveResizeHandler([this](bool live) { onLiveResize(live); });
        return frame;
    });
    // The device link hands every report to the process's one editor.
    ::editor = editor.get();
    if (!editor->open(nullptr) || !editor->getFrame()) {
        ::editor = nullptr;
        std::fprintf(stderr, "qxc: cannot open a window on the X display \"%s\"\n", XDisplayName(nullptr));
        return false;
    }
    XMoveWindow(window->getDisplay(), window->getWindow(), place.x, place.y);
    const CRect size = editor->getFrame()->getViewSize();
    shownWidth = static_cast<int>(size.getWidth());
    shownHeight = static_cast<int>(size.getHeight());
    editor->getFrame()->setInLiveResize(true);
    qxuf.startupCountdown = 0;
    return true;
}

int QxcApplication::run()
{
    HID_Platform* hid = HID_Platform::Get();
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
    idleTimer = new CVSTGUITimer(this, kIdleMs, true);
    hid->startHIDThread();
    hid->autoScan = true;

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
    if (sender != idleTimer || std::strcmp(message, CVSTGUITimer::kMsgTimer) != 0)
        return kMessageUnknown;
    if (!shell->isShutDown()) {
        followWindowSize();
        reportDeviceCount();
    }
    shell->tick();
    return kMessageNotified;
}

void QxcApplication::followWindowSize()
{
    CFrame* frame = editor ? editor->getFrame() : nullptr;
    if (!frame)
        return;
    const CRect size = frame->getViewSize();
    const int width = static_cast<int>(size.getWidth());
    const int height = static_cast<int>(size.getHeight());
    if (width == shownWidth && height == shownHeight)
        return;
    shownWidth = width;
    shownHeight = height;
    qxuf.lastx = width;
    qxuf.lasty = height;
    editor->rect.right = static_cast<VstInt16>(width);
    editor->rect.bottom = static_cast<VstInt16>(height);
    editor->scale = WindowGeometry::scaleFor(width);
    qxuf.redrawCountdown = kResizeRedrawPasses;
}

void QxcApplication::onLiveResize(bool live)
{
    if (live)
        return;
    followWindowSize();
    writeToConfig();
    if (qxuf.redrawCountdown <= 0)
        qxuf.redrawCountdown = 1;
}

void QxcApplication::storeWindowPosition()
{
    if (!window || !window->getDisplay())
        return;
    Display* display = window->getDisplay();
    Window child = 0;
    int x = 0;
    int y = 0;
    if (XTranslateCoordinates(display, window->getWindow(), DefaultRootWindow(display), 0, 0, &x, &y,
                              &child)) {
        qxuf.lastXPos = x;
        qxuf.lastYPos = y;
    }
}

void QxcApplication::reportDeviceCount()
{
    const int devices = qxuf.numDevices;
    if (devices == reportedDevices)
        return;
    reportedDevices = devices;
    std::printf("qxc: %d device%s connected\n", devices, devices == 1 ? "" : "s");
    std::fflush(stdout);
}
