// Building every member of the catalogue once, as the window's idle passes do (authoring the
// artwork, writing its path text and reading it back into paths), and drawing each member into a
// 200 × 120 rectangle. The goal for all 84 members together is under 100 ms on one core.

#include "artwork/drawings/SVGPathView.h"
#include "kit/cairo/CairoOffscreenContext.h"

#include <benchmark/benchmark.h>

namespace {

void buildAll(SVGPathView& catalogue, CDrawContext* context)
{
    for (int step = 0; step <= SVGPathView::kMembers && !catalogue.isFinished(); ++step) {
        catalogue.drawImage(context);
    }
}

void BM_BuildEveryMember(benchmark::State& state)
{
    CairoOffscreenContext* context = CairoOffscreenContext::create(200, 120);
    int layers = 0;
    for (auto _ : state) {
        SVGPathView catalogue(CRect(0, 0, 1, 1), 1.0f);
        buildAll(catalogue, context);
        layers = 0;
        for (int i = 0; i < SVGPathView::kMembers; ++i) {
            layers += catalogue.member(i).layerCount();
        }
        benchmark::DoNotOptimize(layers);
    }
    state.counters["layers"] = layers;
    context->forget();
}
BENCHMARK(BM_BuildEveryMember)->Unit(benchmark::kMillisecond);

void BM_DrawEveryMember(benchmark::State& state)
{
    CairoOffscreenContext* context = CairoOffscreenContext::create(200, 120);
    context->setDrawMode(kAntiAliasing | kNonIntegralMode);
    SVGPathView catalogue(CRect(0, 0, 1, 1), 1.0f);
    buildAll(catalogue, context);
    for (auto _ : state) {
        for (int i = 0; i < SVGPathView::kMembers; ++i) {
            catalogue.member(i).draw(context, CRect(0, 0, 200, 120), KMPathContainer::kAlignBottom);
        }
        context->flush();
    }
    context->forget();
}
BENCHMARK(BM_DrawEveryMember)->Unit(benchmark::kMillisecond);

}  // namespace
