// A drawing of 500 layers of curves and arcs: reading its path data and building it, drawing it
// into a 500 × 300 rectangle, and both together, next to librsvg's rsvg-convert rendering the
// same document as a whole process. Drawings are built once per window and drawn at every redraw.

#include "kit/cairo/CairoOffscreenContext.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/RsvgOracle.h"
#include "tests/support/SvgExport.h"
#include "tests/support/TableDrawing.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using namespace qxtest;

namespace {

// Together with the 25 columns used below this gives 20 rows, since 500 / 25 = 20.
constexpr int kLayers = 500;
// kWidth and kHeight size every offscreen context and kDest, so each benchmark draws into the same
// 500 × 300 pixels.
constexpr int kWidth = 500;
constexpr int kHeight = 300;

// 25 columns by 20 rows of petals in a 1000 × 600 box, each a different hue.
std::vector<DrawingRow> petalRows()
{
    std::vector<DrawingRow> rows;
    char text[256];
    for (int i = 0; i < kLayers; ++i) {
        // The column steps by 40 and the row by 30. For example, i = 26 is column 1 of row 1, so x
        // = 48.25 and y = 50.5. The last layer, i = 499, starts at 968.25, 590.5.
        const double x = 40 * (i % 25) + 8.25;
        const double y = 30 * (i / 25) + 20.5;
        // Only the starting M is absolute; every later command is lowercase and so relative. Each
        // petal is therefore the same shape, moved to its own start point. The fixed text plus two
        // short numbers fits well inside the 256-byte buffer.
        std::snprintf(text, sizeof text,
                      "M %.2f %.2f c 4.5 -12.25 18 -14 24.75 -6.5 s 2.5 14.5 -6.25 16 q -7.5 1.5 -12.5 -2.75 "
                      "t -4 -4.5 a 6.5 4.25 30 0 1 -2 -2.25 z",
                      x, y);
        // 97 is odd, so layers 0 to 255 get 256 distinct values. Layer i + 256 repeats the value
        // of layer i; for example, layers 1 and 257 both get 97.
        const auto hue = static_cast<uint32>(i * 97 % 256);
        // Packs the value into the top byte, 255 minus it into the next byte, then 0x80 and 0xd0.
        // For hue 97 this gives 0x619E80D0.
        rows.push_back({DrawingRow::kPathData, hue << 24 | (255 - hue) << 16 | 0x8000 | 0xd0, text});
    }
    return rows;
}

// Covers the whole context, so each benchmark fills and draws over every pixel.
const CRect kDest(0, 0, kWidth, kHeight);

// The rows are made before the loop, so only constructing and building the drawing is timed. Each
// pass builds a new drawing from the same rows.
void buildDrawing(benchmark::State& state)
{
    const std::vector<DrawingRow> rows = petalRows();
    // build needs a context, but creating the context here keeps its cost out of the timing.
    Owned<CairoOffscreenContext> context(CairoOffscreenContext::create(kWidth, kHeight));
    for (auto _ : state) {
        TableDrawing drawing(rows);
        drawing.build(context.get());
        benchmark::DoNotOptimize(drawing.firstLayer());
    }
}
BENCHMARK(buildDrawing)->Unit(benchmark::kMillisecond);

// The drawing is built once before the loop, so only drawing it is measured.
void drawDrawing(benchmark::State& state)
{
    Owned<CairoOffscreenContext> context(CairoOffscreenContext::create(kWidth, kHeight));
    TableDrawing drawing(petalRows());
    drawing.build(context.get());
    context->setDrawMode(kAntiAliasing | kNonIntegralMode);
    for (auto _ : state) {
        // Filling white first clears the previous pass, so every pass paints the same picture
        // instead of layering antialiased edges over the last one.
        context->setFillColor(kWhiteCColor);
        context->drawRect(kDest, kDrawFilled);
        drawing.draw(context.get(), kDest);
        // Flushing inside the loop makes the timed work include finishing the drawing.
        context->flush();
    }
}
BENCHMARK(drawDrawing)->Unit(benchmark::kMillisecond);

// What rsvg-convert does for one document: read it, build it, draw it (and write a PNG).
void buildAndDrawDrawing(benchmark::State& state)
{
    const std::vector<DrawingRow> rows = petalRows();
    // Each pass writes over this one file, and the file is removed after the run.
    const std::string png = (std::filesystem::temp_directory_path() / "bench_artwork_ours.png").string();
    for (auto _ : state) {
        // The context is created, filled, built into and written out inside the loop, so each pass
        // pays every step once, as a fresh process would.
        Owned<CairoOffscreenContext> context(CairoOffscreenContext::create(kWidth, kHeight));
        context->setDrawMode(kAntiAliasing | kNonIntegralMode);
        context->setFillColor(kWhiteCColor);
        context->drawRect(kDest, kDrawFilled);
        TableDrawing drawing(rows);
        drawing.build(context.get());
        drawing.draw(context.get(), kDest);
        context->flush();
        context->getBitmap()->writePNG(png.c_str());
    }
    std::remove(png.c_str());
}
// Real time is used because the librsvg benchmark can only be timed in real time. Its work runs in
// a child process, whose CPU time this process does not count.
BENCHMARK(buildAndDrawDrawing)->Unit(benchmark::kMillisecond)->UseRealTime();

void librsvgWholeProcess(benchmark::State& state)
{
    Owned<CairoOffscreenContext> context(CairoOffscreenContext::create(kWidth, kHeight));
    TableDrawing drawing(petalRows());
    const CRect bounds = drawing.getBounds(context.get());
    const std::string base = (std::filesystem::temp_directory_path() / "bench_artwork_rsvg").string();
    {
        std::FILE* file = std::fopen((base + ".svg").c_str(), "w");
        const std::string svg =
            exportSvg(drawing, bounds, kDest, kWidth, kHeight, 3, 0, CPoint(), drawing.sourceTexts());
        std::fwrite(svg.data(), 1, svg.size(), file);
        std::fclose(file);
    }
    for (auto _ : state) {
        // A non-zero exit marks the run as failed and leaves the loop, so a single failure ends
        // the benchmark.
        if (runRsvg(base + ".svg", base + ".png") != 0) {
            state.SkipWithError("rsvg-convert (librsvg2-bin) is needed");
            break;
        }
    }
    // Both temporary files go when the run ends, including after a failed run.
    std::remove((base + ".svg").c_str());
    std::remove((base + ".png").c_str());
}
BENCHMARK(librsvgWholeProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
