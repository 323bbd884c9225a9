// The window's redraw with a connected four-input device on the input page, on the frame and back
// buffer the window uses: the whole window at display zoom 1 and 2, and one pedal move (the turn of
// the 20 ms timer that reads the report, runs the idle pass and redraws what it changed: the pedal
// picture, its readouts and the meter). A turn has 20 ms; a redraw should take a small part of it.

#include "device/virtual/QX_VirtualDevice.h"
#include "tests/screens/ScreenSession.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kFourInputType = 3;

// Neither the user's settings nor a crash marker of theirs reach the editor.
const qxtest::ScratchHome home;

void BM_InputPageFullRedraw(benchmark::State& state)
{
    qxtest::ScreenSession session({{kFourInputType}}, static_cast<double>(state.range(0)));
    if (!session.connected()) {
        state.SkipWithError("the device did not connect");
        return;
    }
    session.redrawAll();
    for (auto _ : state)
        benchmark::DoNotOptimize(session.redrawAll());
}
BENCHMARK(BM_InputPageFullRedraw)->ArgName("zoom")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_PedalMove(benchmark::State& state)
{
    qxtest::ScreenSession session({{kFourInputType}}, static_cast<double>(state.range(0)));
    if (!session.connected()) {
        state.SkipWithError("the device did not connect");
        return;
    }
    int value = 64;
    for (auto _ : state) {
        value ^= 1;
        session.device(0).movePedal(0, value);
        session.tick();
    }
}
BENCHMARK(BM_PedalMove)->ArgName("zoom")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
