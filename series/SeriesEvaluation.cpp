#include "SeriesEvaluation.h"

#include "KernelSeriesEvaluation.h"
#include "SeriesSum.h"

#include <cmath>

namespace {

double LibrarySine(double angle)
{
    return std::sin(angle);
}

int Count(std::span<const SeriesTerm> terms)
{
    return static_cast<int>(terms.size());
}

// Before the C library's sin path on a processor that has the vector units.
void ReleaseUpperRegisters()
{
    if (KernelSineSupported())
        KernelReleaseUpperRegisters();
}

} // namespace

double SeriesSine(double angle, SineMethod method)
{
    return method == SineMethod::Kernel ? KernelSine(angle) : LibrarySine(angle);
}

double EvaluateSeries(std::span<const SeriesTerm> terms, double offset, double t, SineMethod method)
{
    if (method == SineMethod::Kernel)
        return KernelEvaluateSeries(terms.data(), Count(terms), offset, t);
    ReleaseUpperRegisters();
    return SumSeries(terms.data(), Count(terms), offset, t, LibrarySine);
}

void EvaluateSeriesColumns(std::span<const SeriesTerm> terms, double offset, double dt, int firstColumn,
                           std::span<double> values, SineMethod method)
{
    const int columnCount = static_cast<int>(values.size());
    if (method == SineMethod::Kernel) {
        KernelEvaluateSeriesColumns(terms.data(), Count(terms), offset, dt, firstColumn, values.data(),
                                    columnCount);
        return;
    }
    ReleaseUpperRegisters();
    // Terms outer and columns inner: each column's sum still grows in table
    // order, and the C library's sin sees similar angles one after another.
    for (double& value : values)
        value = 0.0;
    for (const SeriesTerm& term : terms) {
        if (!(term.frequency > 0.0))
            continue;
        for (int i = 0; i < columnCount; ++i) {
            const double t = static_cast<double>(firstColumn + i) * dt;
            values[i] += term.amplitude * LibrarySine(TermAngle(term, t));
        }
    }
    for (double& value : values)
        value += offset;
}
