// A pedal moving at the device's full rate: one position report a millisecond. Measured: one
// report from the packet ring through the dispatcher and the event handling to the views it
// changes; and one 20 ms idle pass that drains the twenty reports arriving meanwhile and redraws
// the window offscreen. At 1,000 reports a second, fifty such passes make up one second of CPU.

#include "device/firmware/FirmwareVersions.h"
#include "device/link/HID_Platform.h"
#include "device/model/HostLinks.h"
#include "device/model/SharedState.h"
#include "device/virtual/QX_VirtualDevice.h"
#include "editor/Editor.h"
#include "kit/CFrame.h"
#include "kit/cairo/CairoOffscreenContext.h"
#include "kit/offscreen/OffscreenPlatformFrame.h"
#include "tests/device/VirtualPlatform.h"
#include "views/ExpressionDevice.h"
#include "views/ExpressionJack.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

constexpr unsigned kFirmware28 = 0x02080000;
constexpr int kReportsPerPass = 20;

struct MovingPedal
{
    MovingPedal()
    {
        platform.backend->plug(QX_VirtualDevice::create(1, 0));
        platform.rescan();
        editor.rect.right = 500;
        editor.rect.bottom = 300;
        editor.setPlatformFactory([] { return std::make_unique<OffscreenPlatformFrame>(); });
        editor.open(nullptr);
        editor.idle();
        qxuf.devicesToSync = QX_NoRequest;
        qxuf.curDevice = 0;
        qxuf.curJack = 0;
        ver = makeVerInfo(kFirmware28);
        editor.devicePicture->setJackType(0, QX_ExpressionPedal);
        ::editor = &editor;
    }
    ~MovingPedal() { ::editor = nullptr; }
    // The expression pedal of input 0 at `step` (0-255), as the HID thread would queue it.
    void queue(int step)
    {
        KM_HID_Packet packet;
        packet.device = 0;
        packet.buf.data[0] = 0x01;
        packet.buf.data[2] = static_cast<std::uint8_t>(step / 2);
        packet.buf.data[4] = 0x01;
        packet.buf.data[5] = static_cast<std::uint8_t>(step);
        packet.buf.data[7] = 127;
        HID_Platform::Get()->packetFifo.push(packet);
    }

    VirtualPlatform platform;
    Editor editor{nullptr};
};

void BM_OnePositionReport(benchmark::State& state)
{
    MovingPedal pedal;
    int step = 0;
    for (auto _ : state) {
        pedal.queue(step++ & 0xFF);
        pedal.editor.idle();
    }
    state.SetItemsProcessed(state.iterations());
    // The reports reached the device picture: its socket shows the last position.
    if (const ExpressionJack* jack = pedal.editor.devicePicture->getJack(0))
        state.counters["position"] = jack->position[0];
}
BENCHMARK(BM_OnePositionReport);

void BM_IdlePassWithTwentyReportsAndRedraw(benchmark::State& state)
{
    MovingPedal pedal;
    CFrame* frame = pedal.editor.getFrame();
    const CRect size = frame->getViewSize();
    auto* context = CairoOffscreenContext::create(size.getWidth(), size.getHeight());
    int step = 0;
    for (auto _ : state) {
        for (int i = 0; i < kReportsPerPass; ++i)
            pedal.queue(step++ & 0xFF);
        pedal.editor.idle();
        frame->redraw(context);
    }
    context->forget();
    // Share of one core: fifty passes a second.
    state.counters["core_share_at_1000_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 50,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_IdlePassWithTwentyReportsAndRedraw);

}  // namespace

BENCHMARK_MAIN();
