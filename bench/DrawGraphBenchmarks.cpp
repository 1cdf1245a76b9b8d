#include "BenchmarkSeries.h"
#include "ImageCanvas.h"

#include "drawing/CDC.h"
#include "drawing/DiscardingSurface.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A whole repaint onto a device context that drops what it is given: the
// evaluation and the drawing routine's own work, no rasteriser.
void DrawGraphDiscarding(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const auto doc = MakeBenchmarkDocument();
    CDC dc(std::make_unique<DiscardingSurface>(CRect(0, 0, width, height)));
    for (auto _ : state)
        doc->DrawGraph(&dc);
    ReportColumns(state, ColumnsForWidth(width));
}

// A whole repaint onto an image, as the PNG export paints it: the evaluation,
// the routine and the rasterising of the curve's points and the texts.
void DrawGraphImage(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const auto doc = MakeBenchmarkDocument();
    ImageCanvas canvas(width, height);
    for (auto _ : state)
        doc->DrawGraph(canvas.dc());
    ReportColumns(state, ColumnsForWidth(width));
}

BENCHMARK(DrawGraphDiscarding)->Args({640, 480})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(DrawGraphImage)->Args({640, 480})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

} // namespace
