#pragma once

#include "SeriesTerm.h"
#include "SineMethod.h"

#include <span>

class ColumnWorkers;

// The series' value from a term table, with the sine chosen by method. The
// document calls these with its own table and ActiveSineMethod(); tests and
// benchmarks choose the method themselves.

// The one sine the evaluation takes with this method.
double SeriesSine(double angle, SineMethod method);

// The series at t seconds, offset included.
double EvaluateSeries(std::span<const SeriesTerm> terms, double offset, double t, SineMethod method);

// values[i] becomes the series at (firstColumn + i) * dt, bit for bit what
// EvaluateSeries gives for that instant with the same method. The columns are
// worked through together, term by term, which is what makes it fast.
void EvaluateSeriesColumns(std::span<const SeriesTerm> terms, double offset, double dt, int firstColumn,
                           std::span<double> values, SineMethod method);

// The same columns with the same bits, shared out over the threads of workers.
// Each column's sum is formed by one thread exactly as above, so the bits do
// not depend on how many threads there are. A job too small to gain from more
// threads (too few columns times terms) stays on fewer, down to the calling
// thread alone.
void EvaluateSeriesColumns(std::span<const SeriesTerm> terms, double offset, double dt, int firstColumn,
                           std::span<double> values, SineMethod method, ColumnWorkers& workers);
