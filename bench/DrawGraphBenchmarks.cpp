#include "BenchmarkSeries.h"
#include "ImageCanvas.h"

#include "ColumnWorkers.h"
#include "DiscardingSurface.h"
#include "GraphCsv.h"

#include <afx/ui/drawing/CDC.h>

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

// The same repaint with its columns shared out over as many threads as the
// third argument says (0: one for each processor this process may run on).
void DrawGraphImageOnThreads(benchmark::State& state)
{
    ColumnWorkers workers(BenchmarkThreadCount(state.range(2)));
    const ColumnWorkersInUse inUse(workers);
    const ProcessCpuTime cpu;
    DrawGraphImage(state);
    ReportThreads(state, workers.ThreadCount(), cpu);
}

// The table export's work: every column evaluated, then formatted.
void CurveCsvOnThreads(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    ColumnWorkers workers(BenchmarkThreadCount(state.range(2)));
    const ColumnWorkersInUse inUse(workers);
    const ProcessCpuTime cpu;
    const auto doc = MakeBenchmarkDocument();
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatCurveCsv(*doc, CSize(width, height)));
    ReportColumns(state, ColumnsForWidth(width));
    ReportThreads(state, workers.ThreadCount(), cpu);
}

BENCHMARK(DrawGraphDiscarding)
    ->Args({640, 480})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(DrawGraphImage)
    ->Args({640, 480})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(DrawGraphImageOnThreads)
    ->ArgsProduct({{1920}, {1080}, {1, 2, 4, 0}})
    ->ArgsProduct({{3840}, {2160}, {1, 2, 4, 0}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(CurveCsvOnThreads)->ArgsProduct({{7680}, {1080}, {1, 0}})->Unit(benchmark::kMillisecond);

} // namespace
