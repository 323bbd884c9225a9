// The response-curve editor over a full 1,000-sample input history: one idle pass's work, a new
// sample (the trace scrolls by one) and the redraw of the curve, at the size the curve has in a
// 500 × 300 window (1x) and on a display scaled twice (2x). The idle pass comes every 20 ms.

#include "device/model/SharedState.h"
#include "kit/offscreen/OffscreenFrame.h"
#include "views/CubicCurveWithWaveform.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// A pedal rocked back and forth, never at rest.
float position(int tick)
{
    return static_cast<float>(0.5 + 0.45 * std::sin(tick * 0.05));
}

void BM_CurveWithHistory(benchmark::State& state)
{
    qxuf.numDevices = 1;
    OffscreenFrame f(500, 300);
    f.frame().setZoom(static_cast<double>(state.range(0)));
    auto* curve = new CubicCurveWithWaveform(CRect(45, 108, 205, 268), nullptr, 0, 1);
    f.frame().addView(curve);
    curve->setCurveOn(true);
    curve->setValue(0.1f, 0.2f, 0.6f, 0.6f, 0.3f, 0.9f);
    int tick = 0;
    for (; tick < ScrollingViewExt::kCapacity; ++tick)
        curve->append(position(tick), 0xFF, 0);
    f.advance(1000);
    f.renderAll();
    for (auto _ : state) {
        curve->append(position(tick++), 0xFF, 0);
        f.idleAndRedraw();
    }
    state.counters["samples"] = curve->getCount();
}
BENCHMARK(BM_CurveWithHistory)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
