#include "BenchmarkSeries.h"
#include "ImageCanvas.h"

#include "ColumnWorkers.h"
#include "SeriesEnclosure.h"
#include "SeriesEvaluation.h"
#include "SeriesRotation.h"

#include <benchmark/benchmark.h>

#include <limits>
#include <span>
#include <vector>

namespace {

SeriesRotation RotationNamed(std::int64_t bits)
{
    return bits == 512   ? SeriesRotation::Vectors512
           : bits == 256 ? SeriesRotation::Vectors256
                         : SeriesRotation::Off;
}

bool SkipUnsupported(benchmark::State& state, SeriesRotation rotation)
{
    if (rotation > WidestSupportedRotation()) {
        state.SkipWithError("the processor lacks the vectors");
        return true;
    }
    return false;
}

// One paint's columns by rotation on one core, the vectors' width in bits the
// second argument (0: every column exactly, as the exact kernel evaluates
// them): the cost per term-sample beside the exact kernel's. Every range is
// asked to be narrow enough for a 2160-row graph of the series.
void EncloseColumns(benchmark::State& state)
{
    const SeriesRotation rotation = RotationNamed(state.range(1));
    if (SkipUnsupported(state, rotation))
        return;
    const auto doc = MakeBenchmarkDocument();
    const int columns = static_cast<int>(state.range(0));
    const std::span<const SeriesTerm> terms(doc->m_terms, static_cast<std::size_t>(doc->m_nTerms));
    const double widestRange = doc->m_dAmplitudeSum / 1080 / 16;
    std::vector<ColumnRange> ranges(static_cast<std::size_t>(columns));
    for (auto _ : state) {
        EncloseSeriesColumns(terms, doc->m_dOffset, 1.0 / columns, 0, ranges, widestRange, ActiveSineMethod(),
                             rotation);
        benchmark::DoNotOptimize(ranges.data());
        benchmark::ClobberMemory();
    }
    ReportColumns(state, columns);
}

// A whole repaint of the full series onto an image on ONE thread, the
// rotation's vectors named as above.
void DrawGraphImageRotated(benchmark::State& state)
{
    const SeriesRotation rotation = RotationNamed(state.range(2));
    if (SkipUnsupported(state, rotation))
        return;
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    ColumnWorkers workers(1);
    const ColumnWorkersInUse workersInUse(workers);
    const SeriesRotationInUse rotationInUse(rotation);
    const auto doc = MakeBenchmarkDocument();
    ImageCanvas canvas(width, height);
    for (auto _ : state)
        doc->DrawGraph(canvas.dc());
    ReportColumns(state, ColumnsForWidth(width));
}

BENCHMARK(EncloseColumns)
    ->ArgsProduct({{ColumnsForWidth(1920), ColumnsForWidth(3840)}, {0, 256, 512}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(DrawGraphImageRotated)->ArgsProduct({{3840}, {2160}, {0, 256, 512}})->Unit(benchmark::kMillisecond);

} // namespace
