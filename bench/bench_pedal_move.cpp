// One move of the live pedal picture: a new position for the expression pedal, then the redraw of
// the picture alone, as an event report causes it; and the same for a socket of the device
// picture. The picture is about the size it has in a 500 × 300 window (1x) and the same window on
// a display scaled twice (2x). A move should cost a small part of the 20 ms idle period.

#include "artwork/drawings/SVGPathView.h"
#include "device/model/SharedState.h"
#include "kit/offscreen/OffscreenFrame.h"
#include "views/ExpressionDevice.h"
#include "views/ExpressionJack.h"
#include "views/Ped.h"

#include <benchmark/benchmark.h>

namespace {

// A frame whose catalogue has built every drawing.
struct PedalFrame
{
    explicit PedalFrame(double zoom) : offscreen(500, 300)
    {
        offscreen.frame().setZoom(zoom);
        catalogue = new SVGPathView(CRect(0, 0, 1, 1), 1);
        offscreen.frame().addView(catalogue);
        picture = new Ped(CRect(20, 120, 190, 220), 1, true);
        picture->setCatalogue(catalogue);
        picture->shown = true;
        offscreen.frame().addView(picture);
        device = new ExpressionDevice(CRect(150, 5, 350, 45), nullptr, 106, 1);
        device->setCatalogue(catalogue);
        offscreen.frame().addView(device);
        ExpDevMem head{};
        head.format = 11;
        head.typeAndColor = 0x03;
        device->setType(head);
        socket = device->getJack(0);
        socket->setPresent(true);
        for (int pass = 0; pass < 2 * SVGPathView::kMembers && !catalogue->isFinished(); ++pass)
            offscreen.idleAndRedraw();
        offscreen.renderAll();
    }

    OffscreenFrame offscreen;
    SVGPathView* catalogue;
    Ped* picture;
    ExpressionDevice* device;
    ExpressionJack* socket;
};

void BM_PedalMove(benchmark::State& state)
{
    qxuf.numDevices = 1;
    PedalFrame f(static_cast<double>(state.range(0)));
    float position = 0;
    for (auto _ : state) {
        position = position >= 1 ? 0 : position + 0.01f;
        f.picture->setPosition(0, position, true);
        f.offscreen.idleAndRedraw();
    }
}
BENCHMARK(BM_PedalMove)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_SocketMove(benchmark::State& state)
{
    qxuf.numDevices = 1;
    PedalFrame f(static_cast<double>(state.range(0)));
    float position = 0;
    for (auto _ : state) {
        position = position >= 1 ? 0 : position + 0.01f;
        f.socket->setPosition(position, -1, false, false);
        f.offscreen.idleAndRedraw();
    }
}
BENCHMARK(BM_SocketMove)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
