/*
 * Spreads one column evaluation over a worker pool by handing ShareColumnsOut a callback that runs
 * the overload without workers on one stretch of values at a time.
 */
#include "SeriesEvaluation.h"

#include "ColumnSharing.h"

void EvaluateSeriesColumns(std::span<const SeriesTerm> terms, double offset, double dt, int firstColumn,
                           std::span<double> values, SineMethod method, ColumnWorkers& workers)
{
    EvaluateSeriesColumns(terms, offset, dt, firstColumn, values, method, workers, [](int, int) {});
}

void EvaluateSeriesColumns(std::span<const SeriesTerm> terms, double offset, double dt, int firstColumn,
                           std::span<double> values, SineMethod method, ColumnWorkers& workers,
                           const ColumnsReady& ready)
{
    ShareColumnsOut(
        static_cast<int>(values.size()), static_cast<std::int64_t>(terms.size()), EXACT_COLUMN_SHARING,
        workers,
        [&](int start, int count) {
            // Both the first column and the output move by start: with firstColumn 20, a share
            // starting at 100 evaluates from column 120 into values[100] onward.
            EvaluateSeriesColumns(
                terms, offset, dt, firstColumn + start,
                values.subspan(static_cast<std::size_t>(start), static_cast<std::size_t>(count)), method);
        },
        ready);
}
