// The plug-in: the host's chunk calls on a full block, the time from loading QuexoVST.so to its
// editor shown in a host's window, and the memory an instance with its editor open and a second
// instance take.

#include "plugin/AGain.h"
#include "plugin/SettingsBlock.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XvfbServer.h"
#include "tests/vst/TestHost.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>
// After the benchmark library: Xlib's macros clash with names.
#include <X11/Xlib.h>

namespace {

// Host callback that answers the version query with 2400 and every other opcode with 0.
VstIntPtr hostAnswer(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float)
{
    return opcode == audioMasterVersion ? 2400 : 0;
}

void BM_GetChunk(benchmark::State& state)
{
    AGain effect(&hostAnswer);
    for (auto _ : state) {
        void* data = nullptr;
        // getChunk returns the chunk size and writes a pointer into data; both pass through
        // DoNotOptimize so the timed call is kept.
        benchmark::DoNotOptimize(effect.getChunk(&data, false));
        benchmark::DoNotOptimize(data);
    }
    // Throughput counts sizeof(SettingsBlock) per call, not the size getChunk returned.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(sizeof(SettingsBlock)));
    effect.close();
}
BENCHMARK(BM_GetChunk);

void BM_SetChunk(benchmark::State& state)
{
    AGain effect(&hostAnswer);
    void* data = nullptr;
    const VstInt32 size = effect.getChunk(&data, false);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // The chunk is copied once, before the loop, into a vector the benchmark owns, so the timed
    // loop holds only setChunk.
    std::vector<std::uint8_t> chunk(bytes, bytes + size);
    for (auto _ : state)
        benchmark::DoNotOptimize(effect.setChunk(chunk.data(), size, false));
    state.SetBytesProcessed(state.iterations() * size);
    effect.close();
}
BENCHMARK(BM_SetChunk);

// Resident memory of the process in kB.
double residentKB()
{
    long pages = 0;
    long resident = 0;
    // statm gives sizes in pages: total size first, resident set second. A missing file or short
    // read leaves 0. For example, 5000 resident pages of 4096 bytes give 20000 kB.
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

// A host's window on a private X server, with a maker folder of its own.
class HostWindow
{
public:
    HostWindow()
    {
        // HOME is set to the temporary folder first, so anything found through HOME during the run
        // lands there.
        setenv("HOME", home_.path().c_str(), 1);
        // Without a server, or when the display cannot be opened, display_ stays null and
        // available() is false, so the benchmarks skip.
        if (!server_.available())
            return;
        // DISPLAY is also set, so X connections opened later in the process reach the same private
        // server.
        setenv("DISPLAY", server_.displayName(), 1);
        display_ = XOpenDisplay(server_.displayName());
        if (!display_)
            return;
        window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 800, 600, 0, 0, 0);
        XMapWindow(display_, window_);
        // XSync waits until the server has handled the map, so the window exists before an editor
        // is placed in it.
        XSync(display_, False);
    }
    ~HostWindow()
    {
        if (display_)
            XCloseDisplay(display_);
    }
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    bool available() const { return display_ != nullptr; }
    // The X window id is passed as the opaque parent pointer that effEditOpen takes.
    void* parent() const { return reinterpret_cast<void*>(window_); }

private:
    qxtest::TempFolder home_;
    qxtest::XvfbServer server_;
    Display* display_ = nullptr;
    Window window_ = 0;
};

// Calls run in host order: open, mains on, editor rectangle, editor open in the parent, then one
// idle. The result is null only when instantiation fails.
AEffect* openWithEditor(qxtest::TestHost& host, void* parent)
{
    AEffect* effect = host.instantiate();
    if (!effect)
        return nullptr;
    host.call(effect, effOpen);
    host.call(effect, effMainsChanged, 0, 1);
    ERect* rect = nullptr;
    host.call(effect, effEditGetRect, 0, 0, &rect);
    host.call(effect, effEditOpen, 0, 0, parent);
    host.call(effect, effEditIdle);
    return effect;
}

void BM_LoadToEditorShown(benchmark::State& state)
{
    HostWindow window;
    if (!window.available()) {
        state.SkipWithError("no X server");
        return;
    }
    for (auto _ : state) {
        qxtest::TestHost host(QX_QUEXO_PLUGIN);
        AEffect* effect = openWithEditor(host, window.parent());
        // Timing pauses once the editor is shown, so closing and unloading stay out of the
        // load-to-editor time.
        state.PauseTiming();
        if (!effect) {
            state.SkipWithError("no effect");
            break;
        }
        host.call(effect, effEditClose);
        host.call(effect, effClose);
        host.unload();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadToEditorShown)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ResidentMemory(benchmark::State& state)
{
    HostWindow window;
    if (!window.available()) {
        state.SkipWithError("no X server");
        return;
    }
    for (auto _ : state) {
        // Each counter is a difference of two readings, so it isolates one step: loading the
        // library, the first instance with its editor, a bare second instance, then the second
        // editor.
        const double before = residentKB();
        qxtest::TestHost host(QX_QUEXO_PLUGIN);
        const double loaded = residentKB();
        AEffect* first = openWithEditor(host, window.parent());
        const double one = residentKB();
        AEffect* second = host.instantiate();
        const double two = residentKB();
        host.call(second, effEditOpen, 0, 0, window.parent());
        host.call(second, effEditIdle);
        const double twoEditors = residentKB();
        state.counters["library_kB"] = loaded - before;
        state.counters["first_with_editor_kB"] = one - loaded;
        state.counters["second_instance_kB"] = two - one;
        state.counters["second_editor_kB"] = twoEditors - two;
        host.call(second, effEditClose);
        host.call(second, effClose);
        if (first) {
            host.call(first, effEditClose);
            host.call(first, effClose);
        }
    }
}
BENCHMARK(BM_ResidentMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
