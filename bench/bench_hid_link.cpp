// How fast the packet ring moves packets, and how many reports the HID thread carries from
// four devices into the ring. A device sends at most 1,000 reports per second (one per
// 1 ms USB frame), so four busy devices offer 4,000 per second.

#include "device/link/CircularFifo.h"
#include "device/link/HID_Platform.h"
#include "device/model/SharedState.h"
#include "device/protocol/KM_HID_Packet.h"
#include "platform/hid/VirtualHidBackend.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

using PacketRing = CircularFifo<KM_HID_Packet, 255>;

void BM_RingPushPop(benchmark::State& state)
{
    auto ring = std::make_unique<PacketRing>();
    KM_HID_Packet in;
    KM_HID_Packet out;
    for (auto _ : state) {
        ring->push(in);
        ring->pop(out);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RingPushPop);

// The HID thread pushes while the main thread pops, as in the program.
void BM_RingAcrossThreads(benchmark::State& state)
{
    constexpr int kPackets = 1 << 20;
    for (auto _ : state) {
        auto ring = std::make_unique<PacketRing>();
        std::thread producer([&ring] {
            KM_HID_Packet packet;
            for (int i = 0; i < kPackets; ++i) {
                packet.device = i;
                while (!ring->push(packet)) {}
            }
        });
        KM_HID_Packet out;
        for (int received = 0; received < kPackets;)
            received += ring->pop(out) ? 1 : 0;
        producer.join();
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations() * kPackets);
}
BENCHMARK(BM_RingAcrossThreads)->UseRealTime()->Unit(benchmark::kMillisecond);

// The platform without its pauses between passes: what the transport itself can carry.
class UnpausedPlatform : public HID_Platform
{
public:
    using HID_Platform::HID_Platform;
    void hid_delay(int) override {}
};

std::atomic<int> handledReports{0};
void countReport(KM_HID_Packet&)
{
    ++handledReports;
}

// Four devices with reports waiting; the main thread drains the ring while the HID thread
// fills it, and the time runs until the HID thread has carried every report. Reports that
// found the ring full are counted as dropped.
template <typename Platform> void carryFromFourDevices(benchmark::State& state)
{
    constexpr int kDevices = 4;
    const int reportsPerDevice = static_cast<int>(state.range(0));
    const int total = kDevices * reportsPerDevice;
    int dropped = 0;
    for (auto _ : state) {
        auto owned = std::make_unique<VirtualHidBackend>();
        std::vector<std::shared_ptr<VirtualHidDevice>> devices;
        for (int d = 0; d < kDevices; ++d)
            devices.push_back(owned->plug(0x0470, static_cast<uint16_t>(0x201 + d)));
        const uint8_t report[64] = {0x80};
        for (const auto& device : devices)
            for (int r = 0; r < reportsPerDevice; ++r)
                device->queueInputReport(report, sizeof report);

        Platform platform(std::move(owned));
        platform.setMatchLists(0xFFAB, PIDArray, kPIDCount, UIDArray, kUIDCount);
        platform.autoScan = true;
        platform.packetHandler = &countReport;
        handledReports = 0;
        const auto start = std::chrono::steady_clock::now();
        platform.startHIDThread();
        KM_HID_Packet packet;
        int received = 0;
        while (handledReports < total) {
            if (platform.packetFifo.pop(packet))
                ++received;
            else
                std::this_thread::yield();
        }
        const auto elapsed = std::chrono::steady_clock::now() - start;
        platform.stopHIDThread();
        while (platform.packetFifo.pop(packet))
            ++received;
        dropped += total - received;
        state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
    }
    const double reports = static_cast<double>(state.iterations()) * kDevices * reportsPerDevice;
    state.counters["reports_per_s"] = benchmark::Counter(reports, benchmark::Counter::kIsRate);
    state.counters["per_device_per_s"] = benchmark::Counter(reports / kDevices, benchmark::Counter::kIsRate);
    state.counters["dropped"] = dropped;
}

void BM_HidThreadFourDevices(benchmark::State& state)
{
    carryFromFourDevices<HID_Platform>(state);
}
BENCHMARK(BM_HidThreadFourDevices)->Arg(500)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_HidThreadFourDevicesUnpaused(benchmark::State& state)
{
    carryFromFourDevices<UnpausedPlatform>(state);
}
BENCHMARK(BM_HidThreadFourDevicesUnpaused)
    ->Arg(20000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
