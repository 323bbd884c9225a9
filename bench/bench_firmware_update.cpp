// A whole update of the largest model (256 KiB in 1,024-byte blocks, every block filled)
// against the virtual bootloader, with real time: the engine's own waits (the polls for the
// bootloader and the pause before programming) against the work.
#include "device/firmware/KM_HID_Firmware_Updater.h"
#include "device/link/HID_Platform.h"
#include "device/model/SharedState.h"
#include "device/settings/KM_Firmware_Key.h"
#include "platform/hid/VirtualBootloader.h"
#include "platform/hid/VirtualHidBackend.h"
#include "tests/support/FirmwareFiles.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <filesystem>

namespace {

// 262144 bytes split into 1024-byte blocks gives 256 blocks.
constexpr int codeSize = 262144;
constexpr int blockSize = 1024;

// The system clock, adding up the time spent waiting on it.
class TimedClock : public SteadyTimerClock
{
public:
    // Times the wait as it actually ran, so any oversleep beyond the requested milliseconds is
    // counted as waiting too.
    void sleepMs(std::uint64_t ms) override
    {
        const auto start = std::chrono::steady_clock::now();
        SteadyTimerClock::sleepMs(ms);
        sleptNs += (std::chrono::steady_clock::now() - start).count();
    }
    // Atomic, so sleepMs can add to it from whichever thread waits.
    std::atomic<long long> sleptNs{0};
};

void BM_UpdateLargestModel(benchmark::State& state)
{
    // Static, so the folder lasts across calls. HOME and the support folder point into it, so the
    // user's real settings are never read.
    static qxtest::TempFolder root;
    setenv("HOME", (root / "home").c_str(), 1);
    setenv("QX_SUPPORT_DIR", (root / "support").c_str(), 1);
    std::filesystem::create_directories(root / "home");
    std::filesystem::create_directories(root / "support/Quexo/firmware/QXIO");
    std::vector<std::uint8_t> image(codeSize);
    // The i >> 10 term changes the pattern once per 1024-byte block, so the blocks differ from one
    // another.
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t>(i * 7 + (i >> 10));
    qxtest::writeFile(root / "support/Quexo/firmware/QXIO/RED.hex",
                      qxtest::encipher(qxtest::hexImage(image, std::vector<bool>(image.size(), true)),
                                       KM_Firmware_Key::current()));

    // Comes from the Arg(500) below, the delay before the bootloader appears.
    const auto appearDelay = std::chrono::milliseconds(state.range(0));
    double waited = 0, total = 0;
    for (auto _ : state) {
        // Cleared every pass so state left by an earlier update does not carry into the next.
        resetSharedState();
        auto owned = std::make_unique<VirtualHidBackend>();
        VirtualHidBackend& backend = *owned;
        // The platform takes ownership of the backend; the reference kept above is still used to
        // plug the device.
        HID_Platform platform(std::move(owned));
        TimedClock clock;
        // The same timed clock goes to the platform and to the updater, so both of their waits add
        // to sleptNs.
        platform.setClock(&clock);
        KM_HID_Firmware_Updater updater(platform, clock);
        auto device = backend.plug(0x0473, 0x203);
        platform.setMatchLists(0xFFAB, PIDArray, kPIDCount, UIDArray, kUIDCount);
        platform.updateConnectedDevices();
        auto bootloader = std::make_shared<VirtualBootloader>(backend, codeSize, blockSize);
        bootloader->setAppearDelay(appearDelay);
        bootloader->watch(device);
        fwf.updateColor = -1;

        const auto start = std::chrono::steady_clock::now();
        updater.firmwareUpdateRoutine();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The run counts as successful only if the updater reports no failure and the bootloader
        // holds exactly the source image, byte for byte.
        if (updater.failed || bootloader->image() != image)
            state.SkipWithError("the update failed");
        // UseManualTime reports only this figure, which is the updater routine alone, without the
        // setup above.
        state.SetIterationTime(seconds);
        total += seconds;
        waited += static_cast<double>(clock.sleptNs.load()) / 1e9;
    }
    // With a single iteration, averaging over iterations leaves the totals of that one update.
    // Work is the total time less the waits.
    state.counters["waits_s"] = benchmark::Counter(waited, benchmark::Counter::kAvgIterations);
    state.counters["work_s"] = benchmark::Counter(total - waited, benchmark::Counter::kAvgIterations);
}
// The bootloader's arrival after the reboot command, in milliseconds.
BENCHMARK(BM_UpdateLargestModel)->Arg(500)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
