#pragma once
// The application's close in two phases.
//
// A close request (the window's close button, SIGINT or SIGTERM) is refused outright while a
// firmware update runs. Otherwise it asks the HID thread to stop and lets the editor close its
// pop-ups, and the window stays. Each timer tick then either runs the editor's idle pass or,
// once a stop was asked, waits until the HID thread has left its loop and no idle pass runs,
// and then shuts down once: devices released, configuration written, editor closed, timer
// stopped, window closed.
//
// A signal only marks the request (it is safe to call from a handler); the next tick takes it up
// and keeps it until the close is allowed. Main thread only, apart from requestFromSignal().

#include <atomic>
#include <csignal>
#include <functional>

class AppShell
{
public:
    // The flags shared with the HID thread and the firmware engine.
    struct Flags
    {
        std::atomic<bool>& stopRequested;
        std::atomic<bool>& threadFinished;
        std::atomic<bool>& firmwareMode;
        std::atomic<bool>& updating;
        bool& inIdle;
    };
    struct Actions
    {
        std::function<void()> beginClose;  // stop notifications, let the editor close its pop-ups
        std::function<bool()> editorReady;
        std::function<void()> idle;
        std::function<void()> disconnectDevices;
        std::function<void()> writeConfig;
        std::function<void()> closeEditor;
        std::function<void()> stopTimer;
        std::function<void()> closeWindow;
    };

    AppShell(Flags flags, Actions actions);

    // The window's close button: always false, as the window closes later from a tick.
    bool windowShouldClose();
    void tick();
    bool isShutDown() const { return shutDown; }

    // Async-signal-safe.
    static void requestFromSignal();
    // Forgets a signal's request; for tests.
    static void clearSignalRequest();

private:
    bool updateRunning() const;
    void shutDownOnce();

    Flags flags;
    Actions actions;
    bool shutDown = false;
};
