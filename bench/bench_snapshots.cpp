// The snapshot manager over a model folder of 1,000 and 10,000 snapshot files: reading and sorting
// the folder in both orders, opening the page in both orders (the time until its first rows show:
// built, the folder listed and sorted, the first full draw, what one idle pass does when the user
// opens it; plus the time of the later passes until every file has been read), and a full redraw
// of the open page.

#include "artwork/drawings/SVGPathView.h"
#include "device/model/SharedState.h"
#include "device/snapshots/SnapshotPaths.h"
#include "device/virtual/QX_VirtualDevice.h"
#include "kit/offscreen/OffscreenFrame.h"
#include "panels/snapshots/PresetList.h"
#include "panels/snapshots/PresetManager.h"
#include "panels/snapshots/QX_PresetHeader.h"
#include "tests/device/VirtualPlatform.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <sys/time.h>
#include <time.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kFourInputType = 3;
constexpr double kPageWidth = 465;
constexpr double kPageHeight = 251;

// A device of the four-input model and its snapshot folder holding `count` files with distinct
// times and names in no order.
struct SnapshotFolder
{
    explicit SnapshotFolder(int count)
    {
        device = QX_VirtualDevice::create(kFourInputType, 0);
        platform.backend->plug(device);
        platform.rescan();
        qxuf.curDevice = 0;
        std::strcpy(presetPath, root.path().c_str());
        char folder[kPathCapacity];
        snapshotFolder(folder, -1, sizeof folder);
        path = folder;
        for (int i = 0; i < count; ++i) {
            const int scrambled = (i * 7919) % count;
            const std::string file = path + "/Snapshot " + std::to_string(scrambled) + ".qxp";
            std::ofstream(file, std::ios::binary) << '\x0c' << '\0' << '\x03';
            const timeval times[2] = {{1'700'000'000 + i, 0}, {1'700'000'000 + i, 0}};
            utimes(file.c_str(), times);
        }
    }
    ~SnapshotFolder() { presetPath[0] = '\0'; }

    VirtualPlatform platform;
    std::shared_ptr<VirtualHidDevice> device;
    qxtest::TempFolder root;
    std::string path;
};

// Both folder sizes in both orders.
void folderSizesAndOrders(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"files", "byName"})->ArgsProduct({{1000, 10000}, {0, 1}})->Unit(benchmark::kMillisecond);
}

void BM_ReadAndSortFolder(benchmark::State& state)
{
    const SnapshotFolder folder(static_cast<int>(state.range(0)));
    std::vector<QX_PresetHeader> entries;
    for (auto _ : state) {
        readPresetFolder(folder.path.c_str(), entries);
        sortPresets(entries, static_cast<int>(state.range(1)));
        benchmark::DoNotOptimize(entries.data());
    }
    state.counters["files"] = static_cast<double>(entries.size());
}
BENCHMARK(BM_ReadAndSortFolder)->Apply(folderSizesAndOrders);

struct OpenPage
{
    OpenPage() : offscreen(kPageWidth, kPageHeight)
    {
        artwork = new SVGPathView(CRect(0, 0, 1, 1), 1);
        offscreen.frame().addView(artwork);
        // Every drawing built, so the passes measure the page alone.
        while (!artwork->isFinished())
            offscreen.idleAndRedraw();
    }
    void open()
    {
        page = new PresetManager(CRect(0, 0, kPageWidth, kPageHeight), 1, nullptr, artwork, nullptr);
        offscreen.frame().addView(page);
        offscreen.idleAndRedraw();
    }
    // The idle passes until the list has read every file; their number.
    int complete()
    {
        int passes = 0;
        for (; !page->getList()->isComplete(); ++passes)
            offscreen.idleAndRedraw();
        return passes;
    }
    void close()
    {
        offscreen.frame().removeView(page);
        offscreen.idleAndRedraw();
    }

    OffscreenFrame offscreen;
    SVGPathView* artwork = nullptr;
    PresetManager* page = nullptr;
};

double threadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The iteration time is the time until the list is complete; "firstRows" the part of it until the
// first rows show (wall clock, and the thread's processor time, which a loaded machine disturbs
// less), "passes" the idle passes after that.
void BM_OpenSnapshotPage(benchmark::State& state)
{
    const SnapshotFolder folder(static_cast<int>(state.range(0)));
    qxuf.sortBy = static_cast<int>(state.range(1));
    OpenPage screen;
    double firstRows = 0;
    double firstRowsCpu = 0;
    int passes = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double startCpu = threadMilliseconds();
        screen.open();
        firstRows += millisecondsSince(start);
        firstRowsCpu += threadMilliseconds() - startCpu;
        passes = screen.complete();
        state.PauseTiming();
        if (screen.page->getList()->getEntries().size() != static_cast<std::size_t>(state.range(0)))
            state.SkipWithError("the page did not list the folder");
        screen.close();
        state.ResumeTiming();
    }
    state.counters["firstRows_ms"] = benchmark::Counter(firstRows, benchmark::Counter::kAvgIterations);
    state.counters["firstRowsCpu_ms"] = benchmark::Counter(firstRowsCpu, benchmark::Counter::kAvgIterations);
    state.counters["passes"] = passes;
    qxuf.sortBy = QX_SortRecent;
}
BENCHMARK(BM_OpenSnapshotPage)->Apply(folderSizesAndOrders);

void BM_SnapshotPageRedraw(benchmark::State& state)
{
    const SnapshotFolder folder(static_cast<int>(state.range(0)));
    OpenPage screen;
    screen.open();
    for (auto _ : state) {
        screen.offscreen.renderAll();
        benchmark::DoNotOptimize(screen.offscreen.image());
    }
}
BENCHMARK(BM_SnapshotPageRedraw)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
