#pragma once
// The standalone editor: one window with the editor in it, the HID thread, and the 20 ms timer
// that drives the editor's idle pass on the window's loop.
//
// run() starts the device link, restores the window from the configuration, opens the editor,
// starts the timer and the HID thread, and loops until the close has gone through both phases
// (see AppShell); then it closes the editor, joins the HID thread and answers the exit status.
// SIGINT and SIGTERM ask for the same close as the window's close button. One per process.

#include "app/AppShell.h"
#include "app/WindowGeometry.h"
#include "kit/CBaseObject.h"

#include <memory>
#include <string>
#include <vector>

class CVSTGUITimer;
class MidiOutput;
class Editor;
class X11Frame;

class QxcApplication : public CBaseObject
{
public:
    static constexpr uint32_t kIdleMs = 20;

    QxcApplication();
    ~QxcApplication() override;

    // 0 after a normal close, 1 when no window could be opened, 2 when QX_VIRTUAL_DEVICES names a
    // model or colour that does not exist (the accepted ones are listed on standard error).
    int run();

    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override;

    // run()'s first steps, without a window: the HID match lists, the snapshot folder, the count
    // of the family's MIDI ports, and the program's own MIDI client "QXC", kept until the end.
    void startDeviceLink();

private:
    // Lets the HID platform make the devices QX_VIRTUAL_DEVICES lists; false for a list it refuses.
    static bool useVirtualDevices();
    bool openEditor();
    void followWindowSize();
    void storeWindowPosition();
    void reportDeviceCount();
    static void installSignalHandlers();

    std::unique_ptr<Editor> editor;
    X11Frame* window = nullptr;  // owned by the editor's frame
    CVSTGUITimer* idleTimer = nullptr;
    std::unique_ptr<AppShell> shell;
    std::unique_ptr<MidiOutput> midiClient;
    int reportedDevices = -1;
};
