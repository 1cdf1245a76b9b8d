#pragma once

#include "SeriesTerm.h"

// The document's arithmetic for one instant, with the sine passed in: per term of
// positive frequency, in table order, t * frequency, * 2 pi, + phase, the sine,
// * amplitude, added to the running sum; the offset added once at the end.
// Internal linkage, because sources compiled for different processors include it.
namespace {

inline constexpr double TWO_PI = 6.283185307179586;

// The angle of one term at t, each operation rounded on its own.
inline double TermAngle(const SeriesTerm& term, double t)
{
    const double cycles = t * term.frequency;
    return cycles * TWO_PI + term.phase;
}

template <typename Sine>
inline double SumSeries(const SeriesTerm* terms, int count, double offset, double t, Sine sine)
{
    double sum = 0.0;
    for (int i = 0; i < count; ++i) {
        const SeriesTerm& term = terms[i];
        if (!(term.frequency > 0.0))
            continue;
        sum += term.amplitude * sine(TermAngle(term, t));
    }
    return sum + offset;
}

} // namespace
