/*
 * Makes repeatable input for the benchmarks and attaches the counters by which their results are
 * compared. A case reports after its timing loop, because the processor time is divided by the
 * iterations done. ProcessCpuTime holds one starting reading, and Seconds gives the difference
 * from it.
 */
#include "BenchmarkSeries.h"

#include "ColumnWorkers.h"

#include <algorithm>
#include <cmath>
#include <random>

#include <sys/resource.h>

std::unique_ptr<CSinuscribeDoc> MakeBenchmarkDocument()
{
    auto doc = std::make_unique<CSinuscribeDoc>();
    doc->DeleteContents();
    std::mt19937_64 random(20240501);
    std::uniform_real_distribution<double> amplitude(-1.0, 1.0);
    std::uniform_real_distribution<double> phase(-3.0, 3.0);
    for (int harmonic = 1; harmonic <= MAX_TERMS; ++harmonic) {
        // Braces evaluate left to right, so the amplitude is drawn before the phase and the seed
        // yields the same pairs each run.
        const SeriesTerm term{amplitude(random), static_cast<double>(harmonic), phase(random)};
        doc->m_terms[doc->m_nTerms++] = term;
        doc->m_dAmplitudeSum += std::fabs(term.amplitude);
    }
    doc->m_dFundamental = 1.0;
    doc->m_bLoaded = 1;
    return doc;
}

void ReportColumns(benchmark::State& state, int columns)
{
    state.counters["columns"] = columns;
    // The work of one iteration: the library multiplies it by the iteration count and divides by
    // the measured time.
    state.counters["term-samples"] =
        benchmark::Counter(static_cast<double>(columns) * MAX_TERMS,
                           benchmark::Counter::kIsIterationInvariantRate, benchmark::Counter::kIs1000);
}

int BenchmarkThreadCount(std::int64_t named)
{
    return named > 0 ? static_cast<int>(named) : AffinityProcessorCount();
}

namespace {

double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

} // namespace

ProcessCpuTime::ProcessCpuTime() : m_start(ProcessCpuSeconds()) {}

double ProcessCpuTime::Seconds() const
{
    return ProcessCpuSeconds() - m_start;
}

void ReportThreads(benchmark::State& state, int threads, const ProcessCpuTime& cpu)
{
    state.counters["threads"] = threads;
    // At least 1 iteration is assumed, so a case that ran none doesn't divide by zero; 2 s over
    // 100 iterations gives 20 ms.
    state.counters["process-cpu-ms"] =
        cpu.Seconds() * 1e3 / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}
