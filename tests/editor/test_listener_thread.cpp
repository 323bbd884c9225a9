// The firmware thread's three stores reach the shared fields the idle pass reads.

#include "device/model/SharedState.h"
#include "tests/editor/EditorFixture.h"

#include <thread>

namespace qxtest {
namespace {

using ListenerThread = EditorFixture;

TEST_F(ListenerThread, StoresFromTheFirmwareThreadAreSeenByTheMainThread)
{
    Editor& e = openEditor();
    HID_Listener& listener = e;
    std::thread firmware([&listener] {
        for (int percent = 0; percent <= 300; ++percent) {
            listener.setPercent(percent);
            listener.setFwState(QX_FwStateProgramming);
            listener.setFwMessage(QX_FwMessageBadFile);
        }
    });
    // The main thread polls meanwhile, as the idle pass does.
    while (qxuf.fwPercent.load() != (300 & 0xFF))
        std::this_thread::yield();
    firmware.join();
    EXPECT_EQ(qxuf.fwPercent, 300 & 0xFF);
    EXPECT_EQ(qxuf.fwState, QX_FwStateProgramming);
    EXPECT_EQ(qxuf.fwMessage, QX_FwMessageBadFile);
}

TEST_F(ListenerThread, DeviceCountFromTheHIDThread)
{
    Editor& e = makeEditor();
    std::thread hid([&e] { e.setNumDevices(2); });
    hid.join();
    EXPECT_EQ(e.deviceCountRequest, 2);
}

}  // namespace
}  // namespace qxtest
