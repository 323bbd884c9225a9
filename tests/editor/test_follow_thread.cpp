// Following a pedal end to end: the HID thread reads two virtual devices into the ring, the idle
// pass drains it into the editor, and a pedal moved on the second device makes it current.

#include "device/connection/DeviceConnection.h"
#include "device/link/HID_Platform.h"
#include "device/model/HostLinks.h"
#include "device/model/SharedState.h"
#include "device/protocol/DeviceCommands.h"
#include "device/virtual/QX_VirtualDevice.h"
#include "tests/editor/EditorFixture.h"
#include "tests/support/Await.h"

#include <algorithm>

namespace qxtest {
namespace {

constexpr int kFourInputType = 1;

class FollowThroughTheHIDThread : public EditorFixture
{
protected:
    FollowThroughTheHIDThread()
    {
        for (int i = 0; i < 2; ++i) {
            devices.push_back(QX_VirtualDevice::create(kFourInputType, i));
            platform.backend->plug(devices.back());
        }
        hid->notifyCallback = hidNotify;
        openEditor();
        ::editor = editor.get();
        hid->startHIDThread();
        hid->autoScan = true;
    }
    ~FollowThroughTheHIDThread() override
    {
        hid->stopHIDThread();
        hid->notifyCallback = nullptr;
        ::editor = nullptr;
    }
    // Runs idle passes, as the 20 ms timer does, until `done` holds.
    bool idleUntil(const std::function<bool()>& done)
    {
        return awaitUntil([&] {
            editor->idle();
            return done();
        });
    }

    HID_Platform* hid = HID_Platform::Get();
    std::vector<std::shared_ptr<VirtualHidDevice>> devices;
};

TEST_F(FollowThroughTheHIDThread, APedalMovedOnTheSecondDeviceMakesItAndItsInputCurrent)
{
    // The synchronisation ends with the second header.
    ASSERT_TRUE(idleUntil([] { return qxuf.numDevices == 2 && qxuf.devicesToSync == QX_NoRequest; }))
        << "both devices connect and send their headers";
    ASSERT_EQ(qxuf.curDevice, 0);
    qxuf.follow = true;
    clock.sleepMs(1000);  // past any wait a device switch or a header started
    devices[1]->takeOutputReports();

    QX_VirtualDevice::of(*devices[1])->movePedal(2, 64);
    ASSERT_TRUE(idleUntil([] { return qxuf.curDevice == 1; })) << "the editor follows the moved pedal";
    EXPECT_EQ(qxuf.devicesToSync, QX_NoRequest);
    EXPECT_EQ(qxuf.curJack, 2);
    const std::vector<Sent> sent = commandsOf(*devices[1]);
    const auto at = [&](const Sent& s) { return std::find(sent.begin(), sent.end(), s) - sent.begin(); };
    const Sent selectInput{QX_CmdSelectJack, 2, 2};
    const Sent connect{QX_CmdConnect, 2, 1};
    ASSERT_LT(at(selectInput), static_cast<long>(sent.size())) << "the moved input is selected on the device";
    ASSERT_LT(at(connect), static_cast<long>(sent.size()));
    EXPECT_LT(at(selectInput), at(connect)) << "the connect command comes last";
}

}  // namespace
}  // namespace qxtest
