// One idle pass of an open editor with nothing to do: no reports, no requests. The standalone
// program runs it every 20 ms, so its cost is the editor's floor of CPU use.

#include "device/link/HID_Platform.h"
#include "device/model/SharedState.h"
#include "editor/Editor.h"
#include "kit/CFrame.h"
#include "kit/offscreen/OffscreenPlatformFrame.h"
#include "platform/hid/VirtualHidBackend.h"

#include <benchmark/benchmark.h>

namespace {

void BM_IdlePassWithNothingToDo(benchmark::State& state)
{
    resetSharedState();
    HID_Platform::Get()->reset(std::make_unique<VirtualHidBackend>());
    Editor editor(nullptr);
    editor.rect.right = 500;
    editor.rect.bottom = 300;
    editor.setPlatformFactory([] { return std::make_unique<OffscreenPlatformFrame>(); });
    editor.open(nullptr);
    // The first pass checks for a crashed update and counts the MIDI ports.
    editor.idle();
    for (auto _ : state)
        editor.idle();
    editor.close();
}
BENCHMARK(BM_IdlePassWithNothingToDo);

}  // namespace

BENCHMARK_MAIN();
