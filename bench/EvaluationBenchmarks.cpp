#include "BenchmarkSeries.h"

#include "ColumnWorkers.h"
#include "SeriesEvaluation.h"

#include <benchmark/benchmark.h>

#include <span>
#include <vector>

namespace {

double PaintPeriodStep(int columns)
{
    return 1.0 / columns;
}

// What a paint costs when evaluated as the document's arithmetic describes it:
// the C library's sin, one column after the other, each over every term.
void Reference(benchmark::State& state)
{
    const auto doc = MakeBenchmarkDocument();
    const int columns = static_cast<int>(state.range(0));
    const std::span<const SeriesTerm> terms(doc->m_terms, static_cast<std::size_t>(doc->m_nTerms));
    const double dt = PaintPeriodStep(columns);
    for (auto _ : state) {
        for (int x = 0; x < columns; ++x)
            benchmark::DoNotOptimize(EvaluateSeries(terms, doc->m_dOffset, x * dt, SineMethod::Library));
    }
    ReportColumns(state, columns);
}

// The document's Evaluate, one column after the other, with the active sine.
void Evaluate(benchmark::State& state)
{
    const auto doc = MakeBenchmarkDocument();
    const int columns = static_cast<int>(state.range(0));
    const double dt = PaintPeriodStep(columns);
    for (auto _ : state) {
        for (int x = 0; x < columns; ++x)
            benchmark::DoNotOptimize(doc->Evaluate(x * dt));
    }
    ReportColumns(state, columns);
}

// All columns at once, term by term, with the sine named by the argument.
void EvaluateColumns(benchmark::State& state, SineMethod method)
{
    if (method == SineMethod::Kernel && !KernelSineSupported()) {
        state.SkipWithError("the processor lacks AVX2 or FMA");
        return;
    }
    const auto doc = MakeBenchmarkDocument();
    const int columns = static_cast<int>(state.range(0));
    const std::span<const SeriesTerm> terms(doc->m_terms, static_cast<std::size_t>(doc->m_nTerms));
    std::vector<double> values(static_cast<std::size_t>(columns));
    for (auto _ : state) {
        EvaluateSeriesColumns(terms, doc->m_dOffset, PaintPeriodStep(columns), 0, values, method);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    ReportColumns(state, columns);
}

// The document's way: all columns at once, shared out over as many threads as
// the second argument says (0: one for each processor this process may run on).
void EvaluateColumnsOnThreads(benchmark::State& state)
{
    const auto doc = MakeBenchmarkDocument();
    const int columns = static_cast<int>(state.range(0));
    ColumnWorkers workers(BenchmarkThreadCount(state.range(1)));
    const ColumnWorkersInUse inUse(workers);
    const ProcessCpuTime cpu;
    std::vector<double> values(static_cast<std::size_t>(columns));
    for (auto _ : state) {
        doc->EvaluateColumns(PaintPeriodStep(columns), 0, values);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    ReportColumns(state, columns);
    ReportThreads(state, workers.ThreadCount(), cpu);
}

const int kNarrow = ColumnsForWidth(640);
const int kWide = ColumnsForWidth(1920);
const int kScreenOf4K = ColumnsForWidth(3840);
const int kTableWidth = ColumnsForWidth(7680);

BENCHMARK(Reference)
    ->Arg(kNarrow)
    ->Arg(kWide)
    ->Arg(kScreenOf4K)
    ->Arg(kTableWidth)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Evaluate)->Arg(kWide)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EvaluateColumns, Library, SineMethod::Library)->Arg(kWide)->Unit(benchmark::kMillisecond);
BENCHMARK(EvaluateColumnsOnThreads)
    ->ArgsProduct({{kWide, kScreenOf4K}, {1, 2, 4, 0}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EvaluateColumns, Kernel, SineMethod::Kernel)->Arg(kWide)->Unit(benchmark::kMillisecond);

} // namespace
