#include "BenchmarkSeries.h"
#include "ImageCanvas.h"

#include "CheckCommand.h"
#include "ColumnWorkers.h"
#include "GraphCsv.h"

#include <afx/ui/writers/AfxPngEncoder.h>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// The 25-term square wave of the examples.
const std::string squareWaveFile = std::string(SINUSCRIBE_EXAMPLES) + "/square-wave.txt";

// What the table export does with the 25-term example, beside what --check
// does with it: both read the file; the table then evaluates and formats the
// columns of 640x480.
void SquareWaveTable(benchmark::State& state)
{
    const auto doc = std::make_unique<CSinuscribeDoc>();
    for (auto _ : state) {
        doc->OnNewDocument();
        doc->OnOpenDocument(squareWaveFile.c_str());
        benchmark::DoNotOptimize(FormatCurveCsv(*doc, CSize(640, 480)));
    }
}

void SquareWaveCheck(benchmark::State& state)
{
    std::string report;
    for (auto _ : state)
        benchmark::DoNotOptimize(CheckSeriesFile(squareWaveFile.c_str(), report));
}

// The benchmark series' graph drawn as the PNG export draws it, then encoded
// on as many threads as the third argument says (0: one for each processor).
void PngEncoding(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    ColumnWorkers workers(BenchmarkThreadCount(state.range(2)));
    const auto doc = MakeBenchmarkDocument();
    ImageCanvas canvas(width, height);
    doc->DrawGraph(canvas.dc());
    const AfxPartRunner onWorkers = [&workers](int partCount, const std::function<void(int)>& work) {
        workers.Run(partCount, workers.ThreadCount(), work);
    };
    const ProcessCpuTime cpu;
    std::string png;
    CString reason;
    for (auto _ : state)
        AfxEncodePng(canvas.image(), png, reason, onWorkers);
    state.counters["bytes"] = static_cast<double>(png.size());
    // An encoding evaluates no columns: it pairs with no reference.
    state.counters["columns"] = 0;
    ReportThreads(state, workers.ThreadCount(), cpu);
}

BENCHMARK(SquareWaveTable)->Unit(benchmark::kMillisecond);
BENCHMARK(SquareWaveCheck)->Unit(benchmark::kMillisecond);
BENCHMARK(PngEncoding)
    ->ArgsProduct({{640}, {480}, {1, 0}})
    ->ArgsProduct({{1920}, {1080}, {1, 0}})
    ->ArgsProduct({{3840}, {2160}, {1, 0}})
    ->ArgsProduct({{7680}, {1080}, {1, 0}})
    ->Unit(benchmark::kMillisecond);

} // namespace
