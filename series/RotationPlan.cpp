#include "RotationPlan.h"

#include "SeriesEvaluation.h"
#include "SeriesSum.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// The unit roundoff of doubles, and the most an operation's rounding can add
// to its error when its result lies among the subnormals.
constexpr double u = 0x1p-53;
constexpr double underflow = 0x1p-1074;
// The most either exact evaluation's sine, and the kernel's sine and cosine of
// a seed or a step, are off the true value: two units in the last place of a
// value from 0.5 to 1. The C library's sin is within one, the kernel within
// 0.72 (tests/series/RotationBoundTest.cpp checks it on hard angles).
constexpr double sineError = 0x1p-52;
// Allowance for the rounding of the bound's own sums and products.
constexpr double sumMargin = 1.0 + 0x1p-20;
constexpr double evaluationMargin = 1.0 + 0x1p-30;
// A step known less well than this is left to the exact path: its error times
// the steps of a block must stay far below one, which the bound relies on.
constexpr double coarsestStep = 0x1p-30;
// The smallest dt * frequency whose low part is exact, and the largest angle
// worth seeding.
constexpr double finestCycles = 0x1p-900;
constexpr double largestAngle = 0x1p60;

int Lanes(SeriesRotation rotation)
{
    return rotation == SeriesRotation::Vectors512 ? LANES_512 : LANES_256;
}

} // namespace

bool RotationPlan::Make(std::span<const SeriesTerm> terms, double offset, double dt, int farthestColumn)
{
    m_table = terms;
    m_dOffset = offset;
    m_dt = dt;
    m_amplitude.clear();
    m_frequency.clear();
    m_phase.clear();
    m_stepCosine.clear();
    m_stepSine.clear();
    if (!KernelSineSupported() || !std::isfinite(offset) || !(dt > 0.0) || !std::isfinite(dt))
        return false;

    const double lastTime = std::fabs(static_cast<double>(farthestColumn)) * dt;
    double amplitudeSum = 0.0;
    double amplitudePhaseSum = 0.0;
    double amplitudeStepSum = 0.0;
    double amplitudeStepErrorSum = 0.0;
    int activeTerms = 0;
    for (const SeriesTerm& term : terms) {
        if (!(term.frequency > 0.0))
            continue;
        if (!std::isfinite(term.amplitude) || !std::isfinite(term.frequency) || !std::isfinite(term.phase))
            return false;
        const double cycles = dt * term.frequency;
        if (!(cycles >= finestCycles) ||
            !(lastTime * term.frequency * TWO_PI + std::fabs(term.phase) <= largestAngle))
            return false;
        const RotationStep step = KernelRotationStep(dt, term.frequency);
        if (!(step.error <= coarsestStep))
            return false;
        m_amplitude.push_back(term.amplitude);
        m_frequency.push_back(term.frequency);
        m_phase.push_back(term.phase);
        m_stepCosine.push_back(step.cosine);
        m_stepSine.push_back(step.sine);
        const double magnitude = std::fabs(term.amplitude);
        amplitudeSum += magnitude;
        amplitudePhaseSum += magnitude * std::fabs(term.phase);
        amplitudeStepSum += magnitude * (cycles * TWO_PI);
        amplitudeStepErrorSum += magnitude * step.error;
        ++activeTerms;
    }
    if (activeTerms == 0)
        return false;
    // Terms of no amplitude at no frequency fill the last group: they add
    // exactly zero to every sum.
    while (m_amplitude.size() % ROTATION_GROUP != 0) {
        m_amplitude.push_back(0.0);
        m_frequency.push_back(0.0);
        m_phase.push_back(0.0);
        m_stepCosine.push_back(1.0);
        m_stepSine.push_back(0.0);
    }

    amplitudeSum *= sumMargin;
    amplitudePhaseSum *= sumMargin;
    amplitudeStepSum *= sumMargin;
    amplitudeStepErrorSum *= sumMargin;
    if (!(amplitudeSum <= DBL_MAX / 4))
        return false;
    const double m = activeTerms;
    m_dAmplitudeSum = amplitudeSum;
    m_dBoundFixed =
        amplitudeSum * ((1.0 + std::sqrt(2.0)) * sineError + (2.0 * m + 2.0) * u * (1.0 + 0x1p-19)) +
        2.0 * u * amplitudePhaseSum + 3.0 * m * underflow;
    m_dBoundPerStep = (1.0 + 0x1p-20) * (std::sqrt(2.0) * amplitudeStepErrorSum + 3.0 * u * amplitudeSum);
    m_dBoundPerColumn = 4.0 * u * (1.0 + 0x1p-50) * amplitudeStepSum;
    return std::isfinite(m_dBoundFixed) && std::isfinite(m_dBoundPerStep) && std::isfinite(m_dBoundPerColumn);
}

double RotationPlan::Bound(int column, int steps) const
{
    const double seedColumn = static_cast<double>(column) - steps;
    return BoundAt(std::fabs(static_cast<double>(column)) + std::fabs(seedColumn), steps);
}

double RotationPlan::BoundAt(double columnSum, int steps) const
{
    return (m_dBoundFixed + m_dBoundPerStep * steps + m_dBoundPerColumn * columnSum) * evaluationMargin;
}

void RotationPlan::Enclose(int firstColumn, std::span<ColumnRange> ranges, double widestRange,
                           SeriesRotation rotation, SineMethod method) const
{
    const int lanes = Lanes(rotation);
    const int columnCount = static_cast<int>(ranges.size());
    for (int start = 0; start < columnCount;) {
        const int remaining = columnCount - start;
        const int steps = std::min(LONGEST_ROTATION, (remaining + lanes - 1) / lanes);
        const int segmentColumns = std::min(remaining, steps * lanes);
        const std::span<ColumnRange> segment =
            ranges.subspan(static_cast<std::size_t>(start), static_cast<std::size_t>(segmentColumns));
        const double farthest =
            std::max(std::fabs(static_cast<double>(firstColumn + start)),
                     std::fabs(static_cast<double>(firstColumn + start + segmentColumns - 1)));
        // The widest range of the block, with room for the rounding of its ends.
        const double widest = 2.0 * (BoundAt(2.0 * farthest, steps - 1) + m_dAmplitudeSum * 0x1p-50);
        if (widest <= widestRange)
            EncloseSegment(firstColumn + start, segment, steps, rotation, method);
        else
            EvaluateColumnsExactly(m_table, m_dOffset, m_dt, firstColumn + start, segment, method);
        start += segmentColumns;
    }
}

void RotationPlan::EncloseSegment(int firstColumn, std::span<ColumnRange> ranges, int steps,
                                  SeriesRotation rotation, SineMethod method) const
{
    const RotationTerms terms{m_amplitude.data(),
                              m_frequency.data(),
                              m_phase.data(),
                              m_stepCosine.data(),
                              m_stepSine.data(),
                              static_cast<int>(m_amplitude.size()),
                              m_dt};
    alignas(64) double sums[LONGEST_ROTATION * LANES_512];
    if (rotation == SeriesRotation::Vectors512)
        RotateSegment512(terms, firstColumn, steps, sums);
    else
        RotateSegment256(terms, firstColumn, steps, sums);

    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const int column = firstColumn + static_cast<int>(i);
        const double sum = sums[i];
        // The ends are rounded to nearest: the last two terms keep each on its
        // side of the bound.
        const double bound =
            Bound(column, static_cast<int>(i) % steps) + std::fabs(sum) * 0x1p-51 + 0x1p-1070;
        double lower = (sum - bound) + m_dOffset;
        double upper = (sum + bound) + m_dOffset;
        if (!std::isfinite(lower) || !std::isfinite(upper)) {
            EvaluateColumnsExactly(m_table, m_dOffset, m_dt, firstColumn, ranges, method);
            return;
        }
        // One value at both ends is the exact value, but for the sign of a zero.
        if (lower == upper && lower == 0.0) {
            lower = -DBL_TRUE_MIN;
            upper = DBL_TRUE_MIN;
        }
        ranges[i] = ColumnRange{lower, upper};
    }
}

void EvaluateColumnsExactly(std::span<const SeriesTerm> terms, double offset, double dt, int firstColumn,
                            std::span<ColumnRange> ranges, SineMethod method)
{
    constexpr int piece = 512;
    double values[piece];
    const int columnCount = static_cast<int>(ranges.size());
    for (int start = 0; start < columnCount; start += piece) {
        const int count = std::min(piece, columnCount - start);
        EvaluateSeriesColumns(terms, offset, dt, firstColumn + start,
                              std::span<double>(values, static_cast<std::size_t>(count)), method);
        const std::span<ColumnRange> pieceRanges =
            ranges.subspan(static_cast<std::size_t>(start), static_cast<std::size_t>(count));
        for (std::size_t i = 0; i < pieceRanges.size(); ++i)
            pieceRanges[i] = ExactColumn(values[i]);
    }
}
