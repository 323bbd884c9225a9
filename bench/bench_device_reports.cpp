// Decoding speed of a mixed stream of device reports, to set beside the physical limit of
// 1,000 reports per second per device (one 64-byte report per 1 ms USB frame).
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <random>
#include <vector>

#include "device/protocol/DeviceReports.h"

namespace {

using Report = std::array<std::uint8_t, kReportSize>;

// A stream shaped like a device in use: mostly position events, meters and monitor events,
// now and then settings and texts.
std::vector<Report> mixedStream()
{
    std::mt19937 random(1234);
    const std::uint8_t types[] = {0x05, 0x05, 0x05, 0x05, 0x81, 0x81, 0x99, 0x99, 0x87,
                                  0x80, 0x9E, 0x94, 0x82, 0x85, 0x8E, 0x86, 0xA1, 0x9A};
    std::vector<Report> stream(4096);
    for (Report& r : stream) {
        for (auto& b : r)
            b = static_cast<std::uint8_t>(random());
        r[0] = types[random() % std::size(types)];
        r[1] &= 0x03;  // valid inputs, so that most reports decode fully
        r[3] &= 0x03;
        if (r[0] == 0x81)
            r[2] = random() % 2 ? 7 : 0;
    }
    return stream;
}

void decodeMixedStream(benchmark::State& state)
{
    const std::vector<Report> stream = mixedStream();
    const ReportContext context{4};
    std::size_t i = 0;
    for (auto _ : state) {
        DeviceReport decoded = decodeDeviceReport(stream[i], context);
        benchmark::DoNotOptimize(decoded);
        i = (i + 1) % stream.size();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    state.counters["devices_at_1kHz"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 1000.0, benchmark::Counter::kIsRate);
}
BENCHMARK(decodeMixedStream);

}  // namespace
