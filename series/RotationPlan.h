#pragma once

#include "ColumnRange.h"
#include "RotatedColumns.h"
#include "SeriesRotation.h"
#include "SeriesTerm.h"
#include "SineMethod.h"

#include <span>
#include <vector>

// One paint's series made ready for evaluation by rotation: the terms of
// positive frequency with their steps, and the coefficients of the bound on how
// far a rotated sum can lie from the sum either exact evaluation forms (the
// kernel's or the C library's sine). How the bound is derived is in
// docs/hacking.md, "The rotation's bound".
class RotationPlan {
public:
    // False when the series cannot be rotated with a bound worth having (a
    // term or the offset not finite, a step too coarse, sums that could
    // overflow): its columns are then evaluated exactly. farthestColumn is the
    // column farthest from 0 the plan will be asked for.
    bool Make(std::span<const SeriesTerm> terms, double offset, double dt, int farthestColumn);

    // ranges[i] becomes a range around the value at column firstColumn + i
    // that evaluating it exactly with method gives. A block whose bound would
    // be wider than widestRange is evaluated exactly instead, as is one whose
    // sums are not finite.
    void Enclose(int firstColumn, std::span<ColumnRange> ranges, double widestRange, SeriesRotation rotation,
                 SineMethod method) const;

    // The bound at column n, rotated `steps` steps from its seed at column
    // n - steps, before the allowance for the rounding of the range's ends.
    double Bound(int column, int steps) const;

private:
    // The bound for a column n and its seed n0 with |n| + |n0| = columnSum.
    double BoundAt(double columnSum, int steps) const;
    void EncloseSegment(int firstColumn, std::span<ColumnRange> ranges, int steps, SeriesRotation rotation,
                        SineMethod method) const;

    std::span<const SeriesTerm> m_table;
    double m_dOffset = 0.0;
    double m_dt = 0.0;
    std::vector<double> m_amplitude;
    std::vector<double> m_frequency;
    std::vector<double> m_phase;
    std::vector<double> m_stepCosine;
    std::vector<double> m_stepSine;
    double m_dBoundFixed = 0.0;
    double m_dBoundPerStep = 0.0;
    double m_dBoundPerColumn = 0.0;
    double m_dAmplitudeSum = 0.0;
};

// Evaluates the columns exactly, each range the value twice.
void EvaluateColumnsExactly(std::span<const SeriesTerm> terms, double offset, double dt, int firstColumn,
                            std::span<ColumnRange> ranges, SineMethod method);
