/*
 * Handles closing in two phases. windowShouldClose marks stopRequested and calls beginClose. Each
 * tick then runs idle or, once the HID thread has finished and no idle pass is running, calls
 * shutDownOnce.
 */
#include "app/AppShell.h"

namespace {

// Written only by requestFromSignal and cleared by tick or clearSignalRequest; sig_atomic_t lets a
// signal handler store it.
volatile std::sig_atomic_t signalRequest = 0;

}  // namespace

AppShell::AppShell(Flags shellFlags, Actions shellActions)
    : flags(shellFlags), actions(std::move(shellActions))
{}

bool AppShell::updateRunning() const
{
    return flags.updating || flags.firmwareMode;
}

bool AppShell::windowShouldClose()
{
    if (updateRunning() || flags.stopRequested)
        return false;
    flags.stopRequested = true;
    actions.beginClose();
    return false;
}

void AppShell::tick()
{
    // While an update runs the mark is left set, so the first tick after the update takes it up.
    if (signalRequest && !updateRunning()) {
        signalRequest = 0;
        windowShouldClose();
    }
    if (shutDown)
        return;
    if (flags.stopRequested) {
        // Shutdown waits while inIdle shows an idle pass in progress, and until the HID thread
        // reports it has finished.
        if (!flags.inIdle && flags.threadFinished)
            shutDownOnce();
        return;
    }
    if (!actions.editorReady())
        return;
    flags.inIdle = true;
    actions.idle();
    flags.inIdle = false;
}

void AppShell::shutDownOnce()
{
    shutDown = true;
    actions.disconnectDevices();
    actions.writeConfig();
    actions.closeEditor();
    actions.stopTimer();
    actions.closeWindow();
}

void AppShell::requestFromSignal()
{
    signalRequest = 1;
}

void AppShell::clearSignalRequest()
{
    signalRequest = 0;
}
