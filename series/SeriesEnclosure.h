#pragma once

#include "ColumnRange.h"
#include "SeriesEvaluation.h"
#include "SeriesRotation.h"
#include "SeriesTerm.h"
#include "SineMethod.h"

#include <span>

class ColumnWorkers;

// Series of fewer terms than this are evaluated exactly, column by column,
// whatever the rotation: with so few sines the kernel is as fast, and the
// rotation's seeds and bound cost more than they save.
inline constexpr int FEWEST_TERMS_TO_ROTATE = 8;

// ranges[i] becomes a range around the value EvaluateSeriesColumns gives with
// method at (firstColumn + i) * dt. With rotation Off, or for a series it cannot
// bound, every column is evaluated exactly; otherwise by rotation, and any
// block of columns whose ranges would be wider than widestRange exactly.
void EncloseSeriesColumns(std::span<const SeriesTerm> terms, double offset, double dt, int firstColumn,
                          std::span<ColumnRange> ranges, double widestRange, SineMethod method,
                          SeriesRotation rotation);

// The same, shared out over the threads of workers, and on the calling thread
// ready is told of the columns in order, a run at a time, as soon as they are
// done, while later ones are still being worked on.
void EncloseSeriesColumns(std::span<const SeriesTerm> terms, double offset, double dt, int firstColumn,
                          std::span<ColumnRange> ranges, double widestRange, SineMethod method,
                          SeriesRotation rotation, ColumnWorkers& workers, const ColumnsReady& ready);
