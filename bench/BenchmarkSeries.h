#pragma once

#include "CSinuscribeDoc.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

// The benchmarks' series: the table full, harmonics 1 to MAX_TERMS of a 1 Hz
// fundamental, amplitudes in [-1, 1] and phases in [-3, 3] drawn from a fixed
// seed, loaded as the reader would leave it.
std::unique_ptr<CSinuscribeDoc> MakeBenchmarkDocument();

// The columns one paint samples for a client area of the given width.
inline constexpr int ColumnsForWidth(int width)
{
    return width + 1;
}

// Names the column count the case evaluates, which pairs it with the reference
// over as many columns, and reports the rate of term-samples.
void ReportColumns(benchmark::State& state, int columns);

// The threads a case runs on: the count it names, or for 0 one for each
// processor this process may run on.
int BenchmarkThreadCount(std::int64_t named);

// The processor time of the whole process, every thread's, since it was made.
class ProcessCpuTime {
public:
    ProcessCpuTime();
    double Seconds() const;

private:
    double m_start;
};

// Names the threads the case ran on, which pairs it with the same case on one
// thread, and reports the process's processor time per iteration since cpu
// was made: on a machine that other work keeps busy, that the time summed over
// the threads stays that of one thread says that sharing the work out adds none.
void ReportThreads(benchmark::State& state, int threads, const ProcessCpuTime& cpu);
