/*
 * Tests the firmware updater from start to end against a virtual HID backend, a virtual bootloader
 * and a fake clock, so every wait and retry is counted in fake milliseconds. The suite sets HOME,
 * the support folder and the firmware key once; each test then builds a new backend, platform and
 * updater and clears the shared state, the listener's records, the log, the crash marker and the
 * firmware files. Firmware files are written enciphered with the test key, and each run is checked
 * through the bootloader's programmed image, blocks and report lengths, the listener's states,
 * percents and messages, the log lines, the crash marker and the elapsed fake time.
 */
#include "device/firmware/KM_HID_Firmware_Updater.h"
#include "device/link/HID_Platform.h"
#include "device/model/QX_Device_Properties.h"
#include "device/model/SharedState.h"
#include "device/protocol/DeviceCommands.h"
#include "device/settings/KM_Firmware_Key.h"
#include "device/virtual/QX_VirtualDevice.h"
#include "platform/hid/HidrawBackend.h"
#include "platform/hid/VirtualBootloader.h"
#include "platform/hid/VirtualHidBackend.h"
#include "tests/platform/hid/HidrawFixture.h"
#include "tests/support/FirmwareFiles.h"
#include "tests/support/TempFolder.h"

#include <fcntl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Serves as both the key the updater reads from its environment variable and the key the test
// files are enciphered with, so the two must stay the same.
constexpr const char* testKey = "Update-Key-13";

// The folders of the whole program: HOME and the support folder are read once per process.
qxtest::TempFolder& root()
{
    // A function-local static, made on the first call and kept for the whole process, so every
    // path below stays the same across tests.
    static qxtest::TempFolder folder;
    return folder;
}

std::string supportFolder()
{
    return root() / "support";
}
std::string makerFolder()
{
    return root() / "home/.Kelmora";
}
std::string logPath()
{
    // logLines reads this file, and SetUp removes it so each test sees only its own run.
    return makerFolder() + "/QXC_log.txt";
}
// Failed updates are expected to leave this file behind, and SetUp removes it.
std::string crashMarker()
{
    return makerFolder() + "/QXC_crash.tmp";
}

// Time that passes only when the engine waits; each test starts it at 0.
class FakeTime : public ITimerClock
{
public:
    std::uint64_t nowMs() const override { return elapsed; }
    void sleepMs(std::uint64_t ms) override { elapsed += ms; }
    // Atomic because an update started by startUpdate runs on another thread and advances it while
    // the test thread reads or resets it.
    std::atomic<std::uint64_t> elapsed{0};
};

// Keeps every value the updater reports, and can hold the updating thread inside setFwState until
// the test releases it.
class RecordingListener : public HID_Listener
{
public:
    void setPercent(int percent) override { record(percents, percent); }
    void setFwMessage(signed char message) override { record(messages, message); }
    // The state is recorded before any hold, so a test that waits for the hold sees it in states.
    // A hold only lasts while holdAtState is non-zero: with holdAtState at 0, a state of 0 sets
    // held but the wait returns at once.
    void setFwState(signed char state) override
    {
        record(states, state);
        std::unique_lock lock(mutex);
        if (state == holdAtState) {
            held = true;
            changed.notify_all();
            changed.wait(lock, [this] { return holdAtState == 0; });
        }
    }
    // These fixed texts are the lines the logs in the tests expect; snprintf cuts them to len.
    void getFirmwareVersionString(char* dst, bool, int len) override
    {
        std::snprintf(dst, len, "Firmware 2.9.1.0");
    }
    void getSoftwareVersionString(char* dst, int len) override
    {
        std::snprintf(dst, len, "Version: 2.9.4 build 3");
    }
    void getLastestFirmwareVersionString(char* dst, unsigned short usage, int len) override
    {
        std::snprintf(dst, len, "Latest Firmware for 0x%x", usage);
    }

    // held is never cleared, so after the first hold later calls return at once.
    void waitUntilHeld()
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return held; });
    }
    void release()
    {
        std::lock_guard lock(mutex);
        holdAtState = 0;
        changed.notify_all();
    }
    // Copies the vector under the lock, so the update thread can go on pushing while the test
    // compares the copy.
    std::vector<int> take(std::vector<int>& values)
    {
        std::lock_guard lock(mutex);
        return values;
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> percents, messages, states;
    int holdAtState = 0;
    bool held = false;

private:
    void record(std::vector<int>& values, int value)
    {
        std::lock_guard lock(mutex);
        values.push_back(value);
    }
};

// Strips each line of everything up to and including its first space; a line with no space, such
// as the empty first line, is kept whole.
std::vector<std::string> logLines()
{
    std::istringstream in(qxtest::readFile(logPath()));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        const std::size_t space = line.find(' ');
        lines.push_back(space == std::string::npos ? line : line.substr(space + 1));
    }
    return lines;
}

// A device model as the tests need it: HID usage, product ID, colour, the firmware file relative
// to the firmware folder, and the program memory and block sizes the bootloader is built with.
struct Model
{
    int usage;
    int productID;
    int colour;
    const char* file;
    int codeSize;
    int blockSize;
};

const Model qxGreen{0x201, 0x0472, 2, "QX/GREEN.hex", 32256, 128};
const Model qxRed{0x201, 0x0470, 0, "QX/RED.hex", 32256, 128};
const Model qxioYellow{0x203, 0x0473, 3, "QXIO/RED.hex", 262144, 1024};

class FirmwareUpdate : public ::testing::Test
{
protected:
    // Runs before any updater exists, and setenv's last argument 1 overwrites any earlier value.
    static void SetUpTestSuite()
    {
        setenv("HOME", (root() / "home").c_str(), 1);
        setenv("QX_SUPPORT_DIR", supportFolder().c_str(), 1);
        setenv(KM_Firmware_Key::environmentVariable, testKey, 1);
        fs::create_directories(makerFolder());
    }

    // BlockWritesThatFailOrNeedRetries also calls this once per case to start each case fresh.
    void SetUp() override
    {
        resetSharedState();
        time.elapsed = 0;
        listener.percents.clear();
        listener.messages.clear();
        listener.states.clear();
        fs::remove(logPath());
        fs::remove(crashMarker());
        fs::remove_all(supportFolder());
        auto owned = std::make_unique<VirtualHidBackend>();
        // The platform owns the backend; this pointer stays valid only as long as that platform
        // does.
        backend = owned.get();
        platform = std::make_unique<HID_Platform>(std::move(owned));
        platform->setClock(&time);
        updater = std::make_unique<KM_HID_Firmware_Updater>(*platform, time);
        updater->setListener(&listener);
    }

    // Ends the updater, and any update it still runs, while the listener, clock and platform it
    // refers to are still alive.
    void TearDown() override { updater.reset(); }

    // A device of the model, listed as device 0, and its bootloader.
    void connect(const Model& model)
    {
        // A failed ASSERT in this helper only leaves the helper, and the test goes on.
        device = backend->plug(static_cast<uint16_t>(model.productID), static_cast<uint16_t>(model.usage));
        platform->setMatchLists(0xFFAB, PIDArray, kPIDCount, UIDArray, kUIDCount);
        platform->updateConnectedDevices();
        ASSERT_EQ(platform->getUsage(0), model.usage);
        // The bootloader is sized by the model's code and block sizes and uses the fake clock, so
        // its waits add to time.elapsed.
        bootloader = std::make_shared<VirtualBootloader>(*backend, model.codeSize, model.blockSize, &time);
        bootloader->watch(device);
    }

    // Fills the given ranges of the image with a pattern and writes the firmware file.
    std::vector<std::uint8_t> writeFirmware(const Model& model, std::vector<std::pair<int, int>> ranges)
    {
        // Bytes outside the ranges stay 0xFF and are not marked as given, so they stay out of the
        // hex file; the returned image is what the bootloader must hold afterwards. Ranges are
        // half-open: for i = 300, 300 * 13 + (300 >> 7) = 3902, which is stored as 62.
        std::vector<std::uint8_t> image(static_cast<std::size_t>(model.codeSize), 0xFF);
        std::vector<bool> given(image.size(), false);
        for (auto [from, to] : ranges)
            for (int i = from; i < to; ++i) {
                image[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 13 + (i >> 7));
                given[static_cast<std::size_t>(i)] = true;
            }
        writeFirmwareText(model, qxtest::hexImage(image, given));
        return image;
    }

    void writeFirmwareText(const Model& model, const std::string& text)
    {
        // The same path firmwarePath builds; both must change together.
        const std::string path = supportFolder() + "/Quexo/firmware/" + model.file;
        fs::create_directories(fs::path(path).parent_path());
        ASSERT_TRUE(qxtest::writeFile(path, qxtest::encipher(text, testKey)));
    }

    std::string firmwarePath(const Model& model) const
    {
        return supportFolder() + "/Quexo/firmware/" + model.file;
    }

    void expectEndedCleanly()
    {
        // After any run, success or failure, the shared flags and the updater must be back at
        // rest, with updateWanted at -1.
        EXPECT_FALSE(fwf.updating);
        EXPECT_FALSE(platform->firmwareMode);
        EXPECT_EQ(fwf.updateWanted, -1);
        EXPECT_FALSE(updater->updateRunning());
    }

    FakeTime time;
    RecordingListener listener;
    VirtualHidBackend* backend = nullptr;
    std::unique_ptr<HID_Platform> platform;
    std::unique_ptr<KM_HID_Firmware_Updater> updater;
    std::shared_ptr<VirtualHidDevice> device;
    std::shared_ptr<VirtualBootloader> bootloader;
};

TEST_F(FirmwareUpdate, FileNamesByModelAndColour)
{
    struct Case
    {
        int usage, colour;
        // A null file means getFirmwarePath must return false. For usage 0x201, colours -1 and 6
        // both name RED, while colour 7 names nothing.
        const char* file;  // null: no name
    };
    const Case cases[] = {
        {0x202, 3, "QXQ/YELLOW.hex"}, {0x209, 5, "QXIOB4/RED.hex"}, {0x201, 7, nullptr},
        {0x201, -1, "QX/RED.hex"},    {0x201, 1, "QX/BLUE.hex"},    {0x201, 6, "QX/RED.hex"},
        {0x202, -2, nullptr},         {0x200, 4, "QX/RED.hex"},     {0x20B, -1, "QXIOB4R2/RED.hex"},
        {0x20E, 0, nullptr},          {0x1FF, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.usage);
        // Starts as "junk" so that a call that writes nothing cannot pass as the right path.
        char path[1024] = "junk";
        const bool named = updater->getFirmwarePath(c.usage, c.colour, true, path, false, sizeof path);
        ASSERT_EQ(named, c.file != nullptr);
        if (named) {
            EXPECT_EQ(std::string(path), supportFolder() + "/Quexo/firmware/" + c.file);
        }
    }
    // A cut path could name another model's file; too small a buffer reads as a missing file.
    char small[12];
    // The 12-byte buffer is far shorter than any full path, so the call still reports a name but
    // leaves an empty string.
    ASSERT_TRUE(updater->getFirmwarePath(0x202, 3, false, small, false, sizeof small));
    EXPECT_EQ(std::string(small), "");
}

// The short format: 128-byte blocks in 130-byte reports, the last block of program memory included.
TEST_F(FirmwareUpdate, ProgramsAQuexoWithShortBlocks)
{
    connect(qxGreen);
    bootloader->setNewFirmwareVersion({2, 9, 1, 6});
    // With 128-byte blocks, bytes 0..299 fall in the blocks at 0, 128 and 256, bytes 1000..1099 in
    // those at 896 and 1024, and bytes 32133..32255 in the last block at 32128. That makes the six
    // blocks expected below, since blocks with no given bytes are not sent.
    const auto image = writeFirmware(qxGreen, {{0, 300}, {1000, 1100}, {32128 + 5, 32256}});
    // Even with a colour of -1, the connected green device still gives the GREEN file, as the
    // "Reading firmware file" log line checks.
    fwf.updateColor = -1;
    updater->firmwareUpdateRoutine();

    EXPECT_FALSE(updater->failed);
    EXPECT_TRUE(bootloader->errors().empty()) << bootloader->errors().front();
    EXPECT_EQ(bootloader->image(), image);
    EXPECT_EQ(bootloader->blockAddresses(), (std::vector<int>{0, 128, 256, 896, 1024, 32128}));
    EXPECT_EQ(bootloader->reportLengths(), std::vector<int>(6, 130));
    EXPECT_EQ(listener.take(listener.states), (std::vector<int>{3, 5, 17, 18, 2, 6}));
    EXPECT_EQ(listener.take(listener.percents), std::vector<int>{100});
    EXPECT_TRUE(listener.take(listener.messages).empty());
    EXPECT_EQ(qxuf.fwPercent, 100);  // the last block's address: 32128 / 32256
    EXPECT_EQ(logLines(), (std::vector<std::string>{
                              "",
                              "-------Starting Firmware Update---------",
                              "Device Usage: 0x00000201",
                              "OS: Linux",
                              "Using standalone version...",
                              "Version: 2.9.4 build 3",
                              "Firmware 2.9.1.0",
                              "Latest Firmware for 0x201",
                              "Reading firmware file: " + firmwarePath(qxGreen),
                              "Sending VORC reboot command",
                              "Found Halfkay Device.",
                              "Programming teensy...",
                              "Programming complete",
                              "Rebooting new firmware",
                              "Closing Halfkay after reboot",
                              "-------Firmware Update Complete---------",
                          }));
    EXPECT_FALSE(fs::exists(crashMarker()));
    expectEndedCleanly();
    // Waited for the bootloader (two polls) and the settling pause; no write needed a retry.
    EXPECT_EQ(time.elapsed, 2 * 250 + 2000);

    // Exactly one report reaches the device itself, the reboot command the log names; all blocks
    // go to the bootloader.
    const auto commands = device->takeOutputReports();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(std::vector<int>(commands[0].begin(), commands[0].begin() + 8),
              (std::vector<int>{224, 0, 0, 1, 0, 0, 0, 0}));

    // The device is back with its new firmware.
    const auto back = bootloader->rebootedDevice();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->info().productID, 0x0472);
    std::uint8_t report[64] = {};
    // The rebooted device's first 64-byte report starts with 0xFD and holds, in bytes 4 to 7, the
    // version given by setNewFirmwareVersion.
    ASSERT_EQ(back->read(report, sizeof report, 0), 64);
    EXPECT_EQ(report[0], 0xFD);
    EXPECT_EQ(std::vector<int>(report + 4, report + 8), (std::vector<int>{2, 9, 1, 6}));
}

// The long format; a file filling only the first 10 KiB writes ten blocks.
TEST_F(FirmwareUpdate, ProgramsALargeModelWithLongBlocks)
{
    connect(qxioYellow);
    updater->setListener(nullptr);
    updater->setPluginBuild(true);
    // 10 KiB of 1024-byte blocks is ten blocks, each sent as a 1088-byte report.
    const auto image = writeFirmware(qxioYellow, {{0, 10 * 1024}});
    // A clock that samples the progress as each write starts.
    struct SamplingTime : FakeTime
    {
        // nowMs is const, so the samples go into a mutable vector.
        std::uint64_t nowMs() const override
        {
            seen.push_back(qxuf.fwPercent);
            return FakeTime::nowMs();
        }
        mutable std::vector<int> seen;
    } sampling;
    std::vector<int>& percentsSeen = sampling.seen;
    // Only the platform's clock is swapped; the updater was built with time and keeps it, so only
    // the platform's readings are sampled.
    platform->setClock(&sampling);
    fwf.updateColor = -1;
    updater->firmwareUpdateRoutine();

    EXPECT_FALSE(updater->failed);
    EXPECT_TRUE(bootloader->errors().empty()) << bootloader->errors().front();
    EXPECT_EQ(bootloader->image(), image);
    EXPECT_EQ(bootloader->reportLengths(), std::vector<int>(10, 1088));
    // Sampled as each write starts: after block 9 of 256 the progress is 4 %.
    EXPECT_EQ(percentsSeen.back(), 4);
    // Sorted samples show the progress never goes back between writes.
    EXPECT_TRUE(std::is_sorted(percentsSeen.begin(), percentsSeen.end()));
    const auto lines = logLines();
    EXPECT_EQ(lines.size(), 13u);  // as above, without the listener's three version lines
    EXPECT_EQ(lines[4], "Using plugin version...");
    EXPECT_TRUE(bootloader->rebootedDevice());
    expectEndedCleanly();
}

// With the device model in front of the bootloader: the model sees the reboot command, and
// the device that comes back answers with its new firmware version.
TEST_F(FirmwareUpdate, VirtualQuexoComesBackWithItsNewFirmware)
{
    // As the factory below shows, the first argument is the device type and the second the colour.
    device = QX_VirtualDevice::create(2, 3);
    const auto model = QX_VirtualDevice::of(*device);
    backend->plug(device);
    platform->setMatchLists(0xFFAB, PIDArray, kPIDCount, UIDArray, kUIDCount);
    platform->updateConnectedDevices();
    bootloader = std::make_shared<VirtualBootloader>(*backend, 262144, 1024, &time);
    // With the responder given, the device model answers the device's reports, so it sees the
    // reboot command before the bootloader takes over.
    bootloader->watch(device, device->responder());
    bootloader->setNewFirmwareVersion({2, 9, 4, 3});
    std::shared_ptr<QX_VirtualDevice> newModel;
    // Builds the device that comes back after programming: it takes its type and colour from the
    // usage and product ID of the device before, and the firmware version the bootloader was
    // given. newModel is captured by reference so the test can inspect it.
    bootloader->setDeviceFactory([&newModel](const HidDeviceInfo& before, VirtualBootloader::Version v) {
        auto hid = QX_VirtualDevice::create(deviceProps.getTypeFromUsage(before.usage),
                                            deviceProps.getColorFromPID(before.productID));
        versionInfo version;
        version.major = v[0];
        version.minor = v[1];
        version.revision = v[2];
        version.build = v[3];
        newModel = QX_VirtualDevice::of(*hid);
        newModel->setFirmware(version);
        return hid;
    });
    const auto image = writeFirmware(qxioYellow, {{0, 3000}});
    fwf.updateColor = -1;
    updater->firmwareUpdateRoutine();

    EXPECT_FALSE(updater->failed);
    EXPECT_EQ(bootloader->image(), image);
    EXPECT_TRUE(model->memory().rebootRequested);
    const auto back = bootloader->rebootedDevice();
    ASSERT_TRUE(back && newModel);
    EXPECT_EQ(back->info().productID, 0x0473);
    // A command report sent to the rebooted device is answered with a summary report starting with
    // 0x94 that carries the new version in bytes 16 to 19.
    packetBuf connect = buildCommandReport(1, 0.0f, 0, 0);
    ASSERT_EQ(back->write(connect.data, packetBuf::kSize), packetBuf::kSize);
    std::uint8_t summary[64] = {};
    ASSERT_EQ(back->read(summary, sizeof summary, 0), 64);
    EXPECT_EQ(summary[0], 0x94);
    EXPECT_EQ(std::vector<int>(summary + 16, summary + 20), (std::vector<int>{2, 9, 4, 3}));
}

// The devices QX_VIRTUAL_DEVICES lists can be updated: each comes with its bootloader.
TEST_F(FirmwareUpdate, ListedVirtualDevicesComeWithABootloader)
{
    const Model qxbBlue{0x208, 0x0471, 1, "QXB/RED.hex", 63488, 512};
    QX_VirtualDevice::installFactory();
    {
        // QX_VIRTUAL_DEVICES is set only inside this block, while fromEnvironment builds the
        // backend from it.
        qxtest::ScopedEnv list("QX_VIRTUAL_DEVICES", "QXB:BLUE");
        // The updater holds a reference to the platform, so it is ended before the platform is
        // replaced; after this, the fixture's backend pointer belongs to the old platform and must
        // not be used.
        updater.reset();
        platform = std::make_unique<HID_Platform>(HidBackend::fromEnvironment());
    }
    // The factory is cleared once the listed device exists.
    VirtualHidBackend::setDeviceFactory(nullptr);
    platform->setClock(&time);
    updater = std::make_unique<KM_HID_Firmware_Updater>(*platform, time);
    updater->setListener(&listener);
    platform->setMatchLists(0xFFAB, PIDArray, kPIDCount, UIDArray, kUIDCount);
    platform->updateConnectedDevices();
    ASSERT_EQ(platform->getUsage(0), 0x208);
    versionInfo old;
    old.major = 2;
    old.minor = 8;
    QX_VirtualDevice::of(*dynamic_cast<VirtualHidBackend&>(platform->backend()).devices().at(0))
        ->setFirmware(old);
    writeFirmware(qxbBlue, {{0, 1500}});
    fwf.updateColor = -1;
    updater->firmwareUpdateRoutine();

    EXPECT_FALSE(updater->failed);
    EXPECT_EQ(listener.take(listener.states), (std::vector<int>{3, 5, 2, 6}));
    const auto devices = dynamic_cast<VirtualHidBackend&>(platform->backend()).devices();
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0]->info().productID, 0x0471);
    const auto model = QX_VirtualDevice::of(*devices[0]);
    ASSERT_TRUE(model);
    const versionInfo firmware = model->memory().firmware;
    EXPECT_EQ(std::vector<int>({firmware.major, firmware.minor, firmware.revision, firmware.build}),
              (std::vector<int>{2, 9, 4, 3}));
}

TEST_F(FirmwareUpdate, BootloaderThatNeverAppears)
{
    connect(qxGreen);
    bootloader->setNeverAppears(true);
    writeFirmware(qxGreen, {{0, 256}});
    fwf.updateColor = 2;
    updater->firmwareUpdateRoutine();

    // States 3 and 5, then one state per poll cycling through 17, 18 and 19 for 101 polls, then 1;
    // the 101 polls at 250 ms each also give the expected elapsed time.
    std::vector<int> expected{3, 5};
    for (int k = 0; k < 101; ++k)
        expected.push_back(17 + k % 3);
    expected.push_back(1);
    EXPECT_EQ(listener.take(listener.states), expected);
    EXPECT_EQ(listener.take(listener.messages), std::vector<int>{6});
    EXPECT_EQ(time.elapsed, 101 * 250);
    EXPECT_EQ(logLines().back(), "ERROR: Gave up waiting for HalfKay");
    EXPECT_TRUE(updater->failed);
    EXPECT_TRUE(fs::exists(crashMarker()));
    expectEndedCleanly();
}

// Failures before the device is touched: it never gets the reboot command, and no crash marker
// is made for them; one that an earlier update left stays for the next start.
TEST_F(FirmwareUpdate, FailuresBeforeTheDeviceIsTouched)
{
    struct Case
    {
        const char* name;
        // A null text means no firmware file is written at all; an empty text writes an empty
        // file.
        const char* text;  // firmware file content; null: no file
        int usage;
        int colour;
        int message;
        std::string lastLog;
    };
    const std::string badFile = "ERROR: Error reading hex file: " + firmwarePath(qxGreen);
    const Case cases[] = {
        {"missing file", nullptr, 0, 2, 4, "ERROR: Firmware file is missing"},
        {"empty file", "", 0, 2, 5, badFile},
        {"no end record", ":0100000055AA\n", 0, 2, 5, badFile},
        {"end record only", ":00000001FF\n", 0, 2, 5, badFile},
        {"usage of no model", nullptr, 0x20E, 2, 3, "ERROR: Device not supported"},
        {"colour of no device", nullptr, 0x201, -1, 2, "ERROR: Can't determine color of device"},
    };
    connect(qxGreen);
    // Every case runs twice, without and with a marker from an earlier run, because the marker
    // must be left exactly as it was found.
    for (const bool markerBefore : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (markerBefore ? ", marker of an earlier update" : ""));
            fs::remove(crashMarker());
            if (markerBefore)
                qxtest::writeFile(crashMarker(), "");
            // The firmware files are removed for each case, so a file written for an earlier case
            // cannot be read.
            fs::remove_all(supportFolder());
            if (c.text != nullptr)
                writeFirmwareText(qxGreen, c.text);
            fwf.updateColor = c.colour;
            fwf.overrideUsage = c.usage;
            qxuf.curDevice = c.colour == -1 ? 3 : 0;
            listener.messages.clear();
            listener.states.clear();
            // Standard output during the run is captured and thrown away.
            testing::internal::CaptureStdout();
            updater->firmwareUpdateRoutine();
            testing::internal::GetCapturedStdout();
            EXPECT_EQ(listener.take(listener.messages), std::vector<int>{c.message});
            EXPECT_EQ(listener.take(listener.states), (std::vector<int>{3, 1}));
            EXPECT_EQ(logLines().back(), c.lastLog);
            EXPECT_EQ(fs::exists(crashMarker()), markerBefore);
            EXPECT_TRUE(device->takeOutputReports().empty());
            EXPECT_TRUE(device->connected());
            expectEndedCleanly();
        }
}

TEST_F(FirmwareUpdate, BlockWritesThatFailOrNeedRetries)
{
    struct Case
    {
        const char* name;
        void (*arrange)(VirtualBootloader&);
        bool fails;
        const char* lastLog;
        // The fake time left once the two bootloader polls (2 * 250 ms) and the 2000 ms pause are
        // taken away from the total.
        long long writeTime;  // fake milliseconds spent in writes
    };
    const Case cases[] = {
        {"refused", [](VirtualBootloader& b) { b.setRefusesWrites(true); }, true,
         "ERROR: error writing to Teensy - block: 0", 8000},
        {"stalled three times", [](VirtualBootloader& b) { b.stallWrites(3); }, false,
         "-------Firmware Update Complete---------", 30},
        {"gone after two blocks", [](VirtualBootloader& b) { b.vanishAfterBlocks(2); }, true,
         "ERROR: error writing to Teensy - block: 2", 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        connect(qxGreen);
        // 1024 bytes make eight 128-byte blocks; the case that vanishes after two blocks fails at
        // block 2.
        writeFirmware(qxGreen, {{0, 1024}});
        c.arrange(*bootloader);
        fwf.updateColor = 2;
        updater->firmwareUpdateRoutine();
        EXPECT_EQ(updater->failed, c.fails);
        EXPECT_EQ(logLines().back(), c.lastLog);
        EXPECT_EQ(listener.take(listener.messages), c.fails ? std::vector<int>{1} : std::vector<int>{});
        EXPECT_EQ(time.elapsed - 2 * 250 - 2000, c.writeTime);
        EXPECT_EQ(fs::exists(crashMarker()), c.fails);
        expectEndedCleanly();
    }
}

TEST_F(FirmwareUpdate, RecoveryProgramsABootloaderAlreadyWaiting)
{
    connect(qxGreen);
    // With no delay, rebootFrom brings the bootloader up at once, and the update after it removes
    // the device from the list before the run starts.
    bootloader->setAppearDelay(0ms);
    bootloader->rebootFrom(device);
    platform->updateConnectedDevices();
    // Usage 0x201 with colour -1 names QX/RED.hex, as in FileNamesByModelAndColour, so the file is
    // written for the red model.
    const auto image = writeFirmware(qxRed, {{0, 128}});
    fwf.recoveryMode = 1;
    fwf.updateColor = -1;  // the device is gone: no colour, which recovery allows
    fwf.overrideUsage = 0x201;
    updater->firmwareUpdateRoutine();

    EXPECT_FALSE(updater->failed);
    EXPECT_EQ(bootloader->image(), image);
    EXPECT_EQ(fwf.recoveryMode, 0);
    EXPECT_EQ(listener.take(listener.states), (std::vector<int>{3, 2, 6}));
    const auto lines = logLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Performing Firmware Recovery"), lines.end());
    // The colour error is logged, yet recovery goes on and succeeds.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "ERROR: Can't determine color of device"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Reading firmware file: " + firmwarePath(qxRed)),
              lines.end());
}

// One update at a time: a start while one runs is refused and leaves the shared flags alone.
TEST_F(FirmwareUpdate, SecondStartDuringARunChangesNothing)
{
    connect(qxGreen);
    const auto image = writeFirmware(qxGreen, {{0, 512}});
    // The update thread stops inside setFwState(5) until release, so the checks below run while an
    // update is in progress.
    listener.holdAtState = 5;
    ASSERT_TRUE(updater->startUpdate(2, 0x201));
    listener.waitUntilHeld();

    EXPECT_TRUE(updater->updateRunning());
    EXPECT_FALSE(updater->startUpdate(4, 0x205));
    updater->firmwareUpdateRoutine();  // returns at once, without the end of an update
    // The flags still hold what the first start left, not the 4 and 0x205 of the refused start.
    EXPECT_EQ(fwf.updateColor, 2);
    EXPECT_EQ(fwf.overrideUsage, 0);
    EXPECT_TRUE(fwf.updating);
    EXPECT_TRUE(platform->firmwareMode);

    listener.release();
    updater->waitForUpdate();
    EXPECT_FALSE(updater->failed);
    EXPECT_EQ(listener.take(listener.states), (std::vector<int>{3, 5, 17, 18, 2, 6}));
    EXPECT_EQ(bootloader->image(), image);
    // 512 bytes are four 128-byte blocks.
    EXPECT_EQ(bootloader->blockAddresses(), (std::vector<int>{0, 128, 256, 384}));
    expectEndedCleanly();

    // Once it has ended, the next start is taken.
    EXPECT_TRUE(updater->startUpdate(2, 0x201));
    updater->waitForUpdate();
}

TEST_F(FirmwareUpdate, HalfKayWritesWithoutABootloader)
{
    const std::uint8_t report[130] = {};
    // With no bootloader open, the write returns 0 and is logged.
    EXPECT_EQ(platform->write_to_HalfKay(report, sizeof report, 5.0), 0);
    EXPECT_EQ(logLines().back(), "ERROR: Invalid Halfkay Handle");
    EXPECT_FALSE(platform->find_HalfKay());  // not in firmware mode: no candidates
}

// The same access over hidraw: the bootloader is found by vendor and product alone and a
// block goes out as one write with report ID 0 in front.
TEST_F(FirmwareUpdate, HalfKayOverHidrawFindsTheBootloaderAndWritesWholeBlocks)
{
    HidrawFixture fixture;
    // The node's HID_ID carries vendor 16C0 and product 0478.
    fixture.addNode("hidraw3", "HID_ID=0003:000016C0:00000478",
                    {0x06, 0x9C, 0xFF, 0x09, 0x24, 0xA1, 0x01, 0xC0});
    HID_Platform hidraw(std::make_unique<HidrawBackend>(fixture.sysfs(), fixture.dev()));
    EXPECT_FALSE(hidraw.find_HalfKay());  // outside firmware mode bootloaders are not taken
    hidraw.firmwareMode = true;
    ASSERT_TRUE(hidraw.find_HalfKay());

    // Opened without blocking so a missing write fails the read size check instead of hanging the
    // test.
    const int reader = open((fixture.dev() + "/hidraw3").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::vector<std::uint8_t> block(1088);
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<std::uint8_t>(i + 1);
    EXPECT_EQ(hidraw.write_to_HalfKay(block.data(), static_cast<int>(block.size()), 5.0), 1);
    std::vector<std::uint8_t> sent(2000);
    const ssize_t got = read(reader, sent.data(), sent.size());
    close(reader);
    // A 1088-byte block arrives as a single 1089-byte write: a leading 0, then the block
    // unchanged.
    ASSERT_EQ(got, 1089);
    EXPECT_EQ(sent[0], 0);
    EXPECT_TRUE(std::equal(block.begin(), block.end(), sent.begin() + 1));
    hidraw.close_HalfKay();
    // After close_HalfKay, further writes return 0.
    EXPECT_EQ(hidraw.write_to_HalfKay(block.data(), 1088, 5.0), 0);
}

TEST(TeensyLoader, FoundByItsExactCommandName)
{
    qxtest::TempFolder proc;
    // A fake proc folder: only a comm of exactly "teensy" counts, so "teensy_loader" is refused.
    // The "self" entry is not counted even though its comm is "teensy"; only adding it under 230
    // makes the check true.
    fs::create_directories(proc / "17");
    fs::create_directories(proc / "230");
    fs::create_directories(proc / "self");
    qxtest::writeFile(proc / "17/comm", "teensy_loader\n");
    qxtest::writeFile(proc / "self/comm", "teensy\n");
    EXPECT_FALSE(isTeensyRunning(proc.path().c_str()));
    qxtest::writeFile(proc / "230/comm", "teensy\n");
    EXPECT_TRUE(isTeensyRunning(proc.path().c_str()));
}

}  // namespace
