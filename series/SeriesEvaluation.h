#pragma once

#include "SeriesTerm.h"
#include "SineMethod.h"

#include <span>

class ColumnWorkers;

// The series' value from a term table, with the sine chosen by method. The
// document calls these with its own table and ActiveSineMethod(); a caller
// that compares the methods names one itself.

// The one sine the evaluation takes with this method.
double SeriesSine(double angle, SineMethod method);

// The series at t seconds, offset included.
double EvaluateSeries(std::span<const SeriesTerm> terms, double offset, double t, SineMethod method);

// values[i] becomes the series at (firstColumn + i) * dt, bit for bit what
// EvaluateSeries gives for that instant with the same method. The columns are
// worked through together, term by term, which is what makes it fast.
void EvaluateSeriesColumns(std::span<const SeriesTerm> terms, double offset, double dt, int firstColumn,
                           std::span<double> values, SineMethod method);

// Told of a run of columns once every one of them is evaluated: the index of
// the first in values and how many there are. It refers to a callable of the
// caller's (a lambda, say), which must outlive it.
class ColumnsReady {
public:
    template <typename Callable>
    ColumnsReady(const Callable& callable)
        : m_context(&callable), m_function([](const void* context, int first, int count) {
              (*static_cast<const Callable*>(context))(first, count);
          })
    {
    }
    void operator()(int first, int count) const { m_function(m_context, first, count); }

private:
    const void* m_context;
    void (*m_function)(const void*, int, int);
};

// The same columns with the same bits, shared out over the threads of workers.
// Each column's sum is formed by one thread exactly as above, so the bits do
// not depend on how many threads there are. A job too small to gain from more
// threads (too few columns times terms) stays on fewer, down to the calling
// thread alone.
void EvaluateSeriesColumns(std::span<const SeriesTerm> terms, double offset, double dt, int firstColumn,
                           std::span<double> values, SineMethod method, ColumnWorkers& workers);

// The same, and on the calling thread ready is told of the columns in order, a
// run at a time, as soon as they are evaluated, while later ones are still
// being worked on: every column is in exactly one run.
void EvaluateSeriesColumns(std::span<const SeriesTerm> terms, double offset, double dt, int firstColumn,
                           std::span<double> values, SineMethod method, ColumnWorkers& workers,
                           const ColumnsReady& ready);
