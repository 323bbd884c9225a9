#pragma once
// A device link over virtual devices for the snapshot and connection suites: shared state at its initial
// values, the HID platform over a fresh virtual back end with hidNotify installed, a temporary home with the
// snapshot root, the recording editor, and clocks the test moves.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "device/connection/DeviceConnection.h"
#include "device/link/HID_Platform.h"
#include "device/model/HostLinks.h"
#include "device/model/SharedState.h"
#include "device/snapshots/PresetHandler.h"
#include "platform/hid/VirtualHidBackend.h"
#include "tests/device/HostFakes.h"

// One home for the whole test program: the folder cache and the log keep the first one they see. It goes when
// the program ends.
inline const std::filesystem::path& testHome()
{
    struct Home
    {
        Home()
        {
            char pattern[] = "/tmp/qx_snapshots_XXXXXX";
            path = mkdtemp(pattern);
            setenv("HOME", path.c_str(), 1);
        }
        ~Home()
        {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
        std::filesystem::path path;
    };
    static const Home home;
    return home.path;
}

inline std::vector<uint8_t> readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The command report fields of a written report.
struct SentCommand
{
    int code;
    int index;
    int sub;
    float value;
};

inline SentCommand commandOf(const VirtualHidDevice::Report& report)
{
    float value = 0;
    std::memcpy(&value, &report[4], sizeof value);
    return {report[0], report[1], report[2], value};
}

class DeviceLinkFixture : public ::testing::Test
{
protected:
    DeviceLinkFixture()
    {
        testHome();
        resetSharedState();
        presetHandler.reset();
        std::fill(std::begin(selectedPreset), std::end(selectedPreset), 0);
        auto owned = std::make_unique<VirtualHidBackend>();
        backend = owned.get();
        platform = HID_Platform::Get();
        platform->reset(std::move(owned));
        platform->setMatchLists(0xFFAB, PIDArray, kPIDCount, UIDArray, kUIDCount);
        platform->notifyCallback = &hidNotify;
        root = testHome() / ("Snaps" + std::to_string(++rootSerial_));
        std::strcpy(presetPath, root.c_str());
        editor = &fakeEditor;
        pluginBuild = false;
        expressPtr = nullptr;
        qxuf.editorReady = true;
        qxuf.editorOpen = 1;
        presetHandler.setClocks(&clock, [this] { return wallNow; });
    }

    ~DeviceLinkFixture() override
    {
        platform->reset(std::make_unique<VirtualHidBackend>());
        presetHandler.reset();  // drops the clocks that read this fixture
        editor = nullptr;
        expressPtr = nullptr;
        pluginBuild = false;
    }

    // A device arrives and the platform's rescan sees it (hidNotify connects it); its connect commands are
    // taken.
    std::shared_ptr<VirtualHidDevice> arrive(uint16_t usage, uint16_t product = 0x0470)
    {
        auto device = backend->plug(product, usage);
        platform->updateConnectedDevices();
        for (auto& d : devices)
            d->takeOutputReports();
        device->takeOutputReports();
        devices.push_back(device);
        return device;
    }

    // One read pass of the HID thread, run on the test's thread.
    void readPass() { platform->getDeviceHIDData(); }

    void advance(std::uint64_t byMs) { clock.sleepMs(byMs); }

    VirtualHidBackend* backend = nullptr;
    HID_Platform* platform = nullptr;
    std::vector<std::shared_ptr<VirtualHidDevice>> devices;
    std::filesystem::path root;
    FakeEditor fakeEditor;
    ManualTimerClock clock;
    std::time_t wallNow = 1700000000;

private:
    static inline int rootSerial_ = 0;
};
