// Building every authored drawing (the pedal, footswitch, encoder and ribbon drawings and the device
// pictures: authoring their geometry, writing the path text and reading it back into paths), and
// drawing each into a 200 × 120 rectangle.
// The goal for all 84 drawings of the catalogue together is under 100 ms on one core.

#include "kit/cairo/CairoOffscreenContext.h"
#include "tests/artwork/ArtworkDrawing.h"
#include "tests/artwork/DeviceArtworkList.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using qxtest::ArtworkDrawing;

std::vector<qxtest::NamedArtwork> everyDrawing()
{
    std::vector<qxtest::NamedArtwork> all = qxtest::pedalArtwork();
    all.insert(all.end(), qxtest::deviceArtwork().begin(), qxtest::deviceArtwork().end());
    return all;
}

std::vector<std::unique_ptr<ArtworkDrawing>> buildAll(CDrawContext* context)
{
    std::vector<std::unique_ptr<ArtworkDrawing>> drawings;
    for (const auto& entry : everyDrawing()) {
        drawings.push_back(std::make_unique<ArtworkDrawing>(entry.make()));
        drawings.back()->build(context);
    }
    return drawings;
}

void BM_BuildEveryAuthoredDrawing(benchmark::State& state)
{
    CairoOffscreenContext* context = CairoOffscreenContext::create(200, 120);
    int layers = 0;
    for (auto _ : state) {
        const auto drawings = buildAll(context);
        layers = 0;
        for (const auto& d : drawings) {
            layers += d->layerCount();
        }
        benchmark::DoNotOptimize(layers);
    }
    state.counters["drawings"] = static_cast<double>(everyDrawing().size());
    state.counters["layers"] = layers;
    context->forget();
}
BENCHMARK(BM_BuildEveryAuthoredDrawing)->Unit(benchmark::kMillisecond);

void BM_DrawEveryAuthoredDrawing(benchmark::State& state)
{
    CairoOffscreenContext* context = CairoOffscreenContext::create(200, 120);
    context->setDrawMode(kAntiAliasing | kNonIntegralMode);
    const auto drawings = buildAll(context);
    for (auto _ : state) {
        for (const auto& d : drawings) {
            d->draw(context, CRect(0, 0, 200, 120), KMPathContainer::kAlignBottom);
        }
        context->flush();
    }
    context->forget();
}
BENCHMARK(BM_DrawEveryAuthoredDrawing)->Unit(benchmark::kMillisecond);

}  // namespace
