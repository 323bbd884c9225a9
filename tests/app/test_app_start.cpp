// The program's start-up steps that need no window, against a MIDI service in memory.

#include "app/QxcApplication.h"
#include "device/connection/SysExRestore.h"
#include "tests/support/TempFolder.h"
#include "tests/support/midi/FakeMidiBackend.h"

#include <gtest/gtest.h>

namespace {

TEST(AppStartTest, KeepsAMidiClientNamedAsTheProgramWhileItRuns)
{
    qxtest::TempFolder home;
    const qxtest::ScopedEnv homeVariable("HOME", home.path().c_str());
    const qxtest::ScopedEnv noDevices("QX_VIRTUAL_DEVICES", "");
    FakeMidiBackend midi;
    setMidiBackend(&midi);
    {
        QxcApplication application;
        application.startDeviceLink();
        EXPECT_EQ(midi.lastClientName, "QXC");
        EXPECT_EQ(midi.connectionsOpen, 1);
    }
    EXPECT_EQ(midi.connectionsOpen, 0);
    setMidiBackend(nullptr);
}

}  // namespace
