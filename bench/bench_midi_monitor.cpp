// The MIDI monitor at the device's full rate, 1,000 events a second, with the page open.
//
// - BM_MonitorAddEvent: one event handed to the page (filter check, ring append), no drawing.
// - BM_MonitorRedraw: the list's redraw after an idle pass's worth of events (20), at 1x and 2x.
// - BM_MonitorFullRate: ten seconds of the real window: each turn of the 20 ms timer the device
//   queues three monitor reports (20 events), and the turn reads them, runs the editor's idle pass
//   and redraws what changed. Its time per turn is the figure to hold against the turn's 20 ms;
//   Without traffic the same turns give the page's quiet cost. heap_growth_kB, the heap in use after the ten
//   seconds less before, shows that memory stays flat (read it from an optimised build: the sanitizers keep
//   their own heap).

#include "artwork/drawings/SVGPathView.h"
#include "device/model/SharedState.h"
#include "kit/offscreen/OffscreenFrame.h"
#include "panels/monitor/KM_MIDI_Monitor.h"
#include "tests/screens/ScreenSession.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int kFourInputType = 3;
constexpr int kEventsPerTurn = 20;  // 1,000 a second, 20 ms a turn
constexpr int kTurnsIn10s = 500;
constexpr int kPerReport = 7;

const qxtest::ScratchHome home;

// A mix of what a played device reports: controllers, notes, clock, bends.
MIDIEvent eventNumber(int i)
{
    static constexpr std::uint8_t kinds[] = {0xB0, 0x90, 0xB0, 0xF8, 0xE0, 0x90, 0xB0, 0xC0};
    MIDIEvent e;
    e.type = kinds[i % 8];
    e.channel = static_cast<std::uint8_t>(1 + i % 16);
    e.route = static_cast<std::uint8_t>((i % 12) | 0x30);
    e.flags = static_cast<std::uint8_t>(i % 5 == 0 ? MIDIEvent::Transformed : 0);
    e.value1 = static_cast<std::uint16_t>(i % 128);
    e.value2 = static_cast<std::uint16_t>(i * 7 % 128);
    return e;
}

struct MonitorScreen
{
    explicit MonitorScreen(float scale) : offscreen(465 * scale, 251 * scale)
    {
        resetSharedState();
        auto* artwork = new SVGPathView(CRect(0, 0, 1, 1), scale);
        page = new KM_MIDI_Monitor(CRect(0, 0, 465 * scale, 251 * scale), scale, nullptr, artwork, nullptr,
                                   nullptr);
        offscreen.frame().addView(page);
        // Over the page, as in the window no page covers it: the catalogue builds as it draws.
        offscreen.frame().addView(artwork);
        while (!artwork->isFinished())
            offscreen.idleAndRedraw();
    }
    ~MonitorScreen() { resetSharedState(); }

    OffscreenFrame offscreen;
    KM_MIDI_Monitor* page = nullptr;
};

void BM_MonitorAddEvent(benchmark::State& state)
{
    MonitorScreen screen(1);
    int i = 0;
    for (auto _ : state)
        screen.page->addEvent(eventNumber(i++));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MonitorAddEvent);

void BM_MonitorRedraw(benchmark::State& state)
{
    MonitorScreen screen(static_cast<float>(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        for (int n = 0; n < kEventsPerTurn; ++n)
            screen.page->addEvent(eventNumber(i++));
        screen.offscreen.idleAndRedraw();
        benchmark::DoNotOptimize(screen.offscreen.image());
    }
}
BENCHMARK(BM_MonitorRedraw)->ArgName("zoom")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_MonitorFullRate(benchmark::State& state)
{
    qxtest::ScreenSession session({{kFourInputType}}, static_cast<double>(state.range(0)));
    if (!session.connected()) {
        state.SkipWithError("the device did not connect");
        return;
    }
    session.report("mm");
    session.ticks(20);
    int i = 0;
    const auto queueTurn = [&] {
        for (int first = 0; first < kEventsPerTurn; first += kPerReport) {
            packetBuf report;
            report[0] = 0x99;
            const int n = std::min(kPerReport, kEventsPerTurn - first);
            report[2] = static_cast<std::uint8_t>(n);
            for (int k = 0; k < n; ++k) {
                const MIDIEvent e = eventNumber(i++);
                std::memcpy(&report[4 + 8 * k], &e, sizeof e);
            }
            session.queueReport(0, report);
        }
    };
    // The ring fills first, so the measured turns are the steady state.
    for (int t = 0; t < 60; ++t) {
        queueTurn();
        session.tick();
    }
    const std::size_t heapBefore = mallinfo2().uordblks;
    const bool traffic = state.range(1) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (traffic)
            queueTurn();
        state.ResumeTiming();
        session.tick();
    }
    state.counters["heap_growth_kB"] = (double(mallinfo2().uordblks) - double(heapBefore)) / 1024;
    state.counters["events"] = double(traffic ? state.iterations() * kEventsPerTurn : 0);
}
BENCHMARK(BM_MonitorFullRate)
    ->ArgNames({"zoom", "traffic"})
    ->ArgsProduct({{1, 2}, {0, 1}})
    ->Iterations(kTurnsIn10s)
    ->Unit(benchmark::kMillisecond);

}  // namespace
