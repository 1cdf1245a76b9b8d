#pragma once

#include "CSinuscribeDoc.h"

#include <benchmark/benchmark.h>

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
