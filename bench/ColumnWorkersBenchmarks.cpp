#include "BenchmarkSeries.h"

#include "ColumnWorkers.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// One job of the size a paint hands the pool: 16 parts a thread, each some
// microseconds of arithmetic. The time per job is the work's share on each
// thread plus what the caller waits for beyond it: with every core busy,
// workers that the system wakes late.
void ColumnWorkersJob(benchmark::State& state)
{
    const int threadCount = BenchmarkThreadCount(state.range(0));
    const int partCount = threadCount * 16;
    const int stepsPerPart = static_cast<int>(state.range(1));
    ColumnWorkers workers(threadCount);
    workers.Start();
    std::vector<double> sums(static_cast<std::size_t>(partCount));
    for (auto _ : state) {
        workers.Run(partCount, threadCount, [&](int part) {
            double sum = 0;
            for (int step = 0; step < stepsPerPart; ++step)
                sum += std::sqrt(static_cast<double>(part + step));
            sums[static_cast<std::size_t>(part)] = sum;
        });
        benchmark::DoNotOptimize(sums.data());
    }
    state.counters["threads"] = threadCount;
}

} // namespace

BENCHMARK(ColumnWorkersJob)
    ->ArgNames({"threads", "steps"})
    ->ArgsProduct({{2, 4}, {200, 2000}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
