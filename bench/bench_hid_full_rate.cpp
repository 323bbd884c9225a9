// Four devices each sending at the full USB rate (one report per 1 ms frame) for ten seconds,
// through the real HID thread and packet ring, drained every 20 ms as the editor's idle pass
// drains it. Each device queue holds 64 reports and drops newer ones, as the kernel's hidraw
// queue does. Counted: reports lost anywhere on the way, reports out of order, and the latency
// from a device queuing a report to the idle pass taking it. --seconds=N sends for N seconds
// instead, as the quick run under CTest does.

#include "device/link/HID_Platform.h"
#include "device/model/SharedState.h"
#include "device/protocol/KM_HID_Packet.h"
#include "platform/hid/VirtualHidBackend.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kDevices = 4;
constexpr std::size_t kKernelQueue = 64;
constexpr auto kFrame = std::chrono::milliseconds(1);
constexpr auto kIdlePass = std::chrono::milliseconds(20);

// Bytes 4-7 carry the report's number on its device, bytes 8-15 the time it was queued.
struct Stamp
{
    std::uint32_t number = 0;
    std::int64_t queuedNs = 0;
};

void writeStamp(std::uint8_t* report, Stamp stamp)
{
    std::memcpy(report + 4, &stamp.number, sizeof stamp.number);
    std::memcpy(report + 8, &stamp.queuedNs, sizeof stamp.queuedNs);
}

Stamp readStamp(const KM_HID_Packet& packet)
{
    Stamp stamp;
    std::memcpy(&stamp.number, packet.buf.data + 4, sizeof stamp.number);
    std::memcpy(&stamp.queuedNs, packet.buf.data + 8, sizeof stamp.queuedNs);
    return stamp;
}

std::int64_t nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

double percentile(std::vector<double>& values, double p)
{
    if (values.empty())
        return 0.0;
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(p * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

// One report per device per frame, on frame boundaries, until the run ends.
void sendAtFullRate(const std::vector<std::shared_ptr<VirtualHidDevice>>& devices, int frames)
{
    std::uint8_t report[64] = {0x80};
    auto next = Clock::now();
    for (int f = 0; f < frames; ++f) {
        std::this_thread::sleep_until(next);
        next += kFrame;
        for (const auto& device : devices) {
            writeStamp(report, Stamp{static_cast<std::uint32_t>(f), nowNs()});
            device->queueInputReport(report, sizeof report);
        }
    }
}

void BM_FourDevicesAtFullRate(benchmark::State& state)
{
    const int frames = static_cast<int>(state.range(0));
    double lost = 0;
    double outOfOrder = 0;
    std::vector<double> latenciesMs;
    for (auto _ : state) {
        auto owned = std::make_unique<VirtualHidBackend>();
        std::vector<std::shared_ptr<VirtualHidDevice>> devices;
        for (int d = 0; d < kDevices; ++d) {
            devices.push_back(owned->plug(0x0470, static_cast<uint16_t>(0x201 + d)));
            devices.back()->setInputQueueLimit(kKernelQueue);
        }
        HID_Platform platform(std::move(owned));
        platform.setMatchLists(0xFFAB, PIDArray, kPIDCount, UIDArray, kUIDCount);
        platform.autoScan = true;
        platform.startHIDThread();
        while (platform.deviceCount < kDevices)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));

        std::atomic<bool> sending{true};
        std::thread sender([&] {
            sendAtFullRate(devices, frames);
            sending = false;
        });
        std::vector<std::int64_t> expected(kDevices, 0);
        int received = 0;
        const auto drain = [&] {
            KM_HID_Packet packet;
            const std::int64_t now = nowNs();
            while (platform.packetFifo.pop(packet)) {
                const Stamp stamp = readStamp(packet);
                const auto device = static_cast<std::size_t>(packet.device);
                if (static_cast<std::int64_t>(stamp.number) < expected[device])
                    ++outOfOrder;
                expected[device] = stamp.number + 1;
                latenciesMs.push_back(static_cast<double>(now - stamp.queuedNs) / 1e6);
                ++received;
            }
        };
        while (sending) {
            std::this_thread::sleep_for(kIdlePass);
            drain();
        }
        sender.join();
        // The reports still on their way get one more pass each.
        for (int pass = 0; pass < 5; ++pass) {
            std::this_thread::sleep_for(kIdlePass);
            drain();
        }
        platform.stopHIDThread();
        lost += static_cast<double>(kDevices) * frames - received;
    }
    state.counters["lost"] = lost;
    state.counters["out_of_order"] = outOfOrder;
    state.counters["median_ms"] = percentile(latenciesMs, 0.5);
    state.counters["p99_ms"] = percentile(latenciesMs, 0.99);
}
constexpr int kFramesPerSecond = 1000;
constexpr double kMeasuredSeconds = 10.0;

// Takes --seconds=N out of the arguments; kMeasuredSeconds when it is missing or not a positive number.
double takeSeconds(int& argc, char** argv)
{
    constexpr std::string_view flag = "--seconds=";
    double seconds = kMeasuredSeconds;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!arg.starts_with(flag)) {
            argv[kept++] = argv[i];
            continue;
        }
        const double asked = std::atof(argv[i] + flag.size());
        if (asked > 0)
            seconds = asked;
    }
    argc = kept;
    return seconds;
}

}  // namespace

int main(int argc, char** argv)
{
    const double seconds = takeSeconds(argc, argv);
    benchmark::RegisterBenchmark("BM_FourDevicesAtFullRate", BM_FourDevicesAtFullRate)
        ->Arg(static_cast<int>(seconds * kFramesPerSecond))
        ->Iterations(1)
        ->UseRealTime()
        ->Unit(benchmark::kSecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
