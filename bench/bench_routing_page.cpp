// The routing page of a four-input device with DIN sockets (type 8): a full redraw at 1x and 2x
// (the editor's controls area, 465 × 251 points), and one routing-light flash: the light armed,
// the idle pass's redraw of its rectangle, and the ticks of the flash until it is white again.

#include "artwork/drawings/SVGPathView.h"
#include "device/model/SharedState.h"
#include "kit/offscreen/OffscreenFrame.h"
#include "panels/diagram/LEDView.h"
#include "panels/routing/QXC_Routing.h"
#include "panels/routing/RoutingPanel.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct RoutingScreen
{
    explicit RoutingScreen(float scale) : offscreen(465 * scale, 251 * scale)
    {
        resetSharedState();
        curDevMem.typeAndColor = 0x18;
        curDevMem.format = 12;
        versionInfo v;
        v.major = 2;
        v.minor = 9;
        v.revision = 4;
        ver = v;
        auto* artwork = new SVGPathView(CRect(0, 0, 1, 1), scale);
        page = new QXC_Routing(CRect(0, 0, 465 * scale, 251 * scale), scale, nullptr, nullptr, nullptr);
        page->setArtwork(artwork);
        offscreen.frame().addView(page);
        // Over the page, as in the window no page covers it: the catalogue builds as it draws.
        offscreen.frame().addView(artwork);
        // Every drawing built, so the passes measure drawing alone.
        while (!artwork->isFinished())
            offscreen.idleAndRedraw();
        page->setOutputs(0x13, 0x21);
        offscreen.renderAll();
    }
    ~RoutingScreen() { resetSharedState(); }

    OffscreenFrame offscreen;
    QXC_Routing* page = nullptr;
};

void BM_RoutingPageFullRedraw(benchmark::State& state)
{
    RoutingScreen screen(static_cast<float>(state.range(0)));
    for (auto _ : state) {
        screen.offscreen.renderAll();
        benchmark::DoNotOptimize(screen.offscreen.image());
    }
}
BENCHMARK(BM_RoutingPageFullRedraw)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_RoutingLightFlash(benchmark::State& state)
{
    RoutingScreen screen(static_cast<float>(state.range(0)));
    LEDView* light = screen.page->getPanel()->light(1);
    for (auto _ : state) {
        screen.page->flashLight(1);
        screen.offscreen.idleAndRedraw();
        while (!light->done) {
            screen.offscreen.advance(20);
            screen.offscreen.idleAndRedraw();
        }
        benchmark::DoNotOptimize(screen.offscreen.image());
    }
}
BENCHMARK(BM_RoutingLightFlash)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
