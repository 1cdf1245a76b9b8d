#include "SeriesEvaluation.h"

#include "ColumnWorkers.h"

#include <algorithm>
#include <cstdint>

namespace {

// Waking a worker and handing it a part costs some tens of microseconds; a
// thread takes part only when it has at least this many term-samples to work
// on (some 0.1 ms with the kernel's sine, 1 ms with the C library's).
constexpr std::int64_t TERM_SAMPLES_PER_THREAD = std::int64_t{1} << 16;
// Many parts per thread, so that a thread the system holds back for a while
// leaves its share to the others, and the calling thread, which also draws
// the columns as they come in, ends at most a small part after the rest.
constexpr int PARTS_PER_THREAD = 16;
// Parts start on a whole block of the kernel's columns.
constexpr int COLUMN_ALIGNMENT = 8;

} // namespace

void EvaluateSeriesColumns(std::span<const SeriesTerm> terms, double offset, double dt, int firstColumn,
                           std::span<double> values, SineMethod method, ColumnWorkers& workers)
{
    EvaluateSeriesColumns(terms, offset, dt, firstColumn, values, method, workers, [](int, int) {});
}

void EvaluateSeriesColumns(std::span<const SeriesTerm> terms, double offset, double dt, int firstColumn,
                           std::span<double> values, SineMethod method, ColumnWorkers& workers,
                           const ColumnsReady& ready)
{
    const int columnCount = static_cast<int>(values.size());
    const std::int64_t termSamples = static_cast<std::int64_t>(columnCount) *
                                     std::max<std::int64_t>(static_cast<std::int64_t>(terms.size()), 1);
    const int threadCount = static_cast<int>(
        std::clamp<std::int64_t>(termSamples / TERM_SAMPLES_PER_THREAD, 1, workers.ThreadCount()));
    if (threadCount == 1) {
        EvaluateSeriesColumns(terms, offset, dt, firstColumn, values, method);
        if (columnCount > 0)
            ready(0, columnCount);
        return;
    }
    const int wantedParts = threadCount * PARTS_PER_THREAD;
    const int columnsPerPart = ((columnCount + wantedParts - 1) / wantedParts + COLUMN_ALIGNMENT - 1) /
                               COLUMN_ALIGNMENT * COLUMN_ALIGNMENT;
    const int partCount = (columnCount + columnsPerPart - 1) / columnsPerPart;
    int columnsReported = 0;
    workers.Run(
        partCount, threadCount,
        [&](int part) {
            const int start = part * columnsPerPart;
            const int count = std::min(columnsPerPart, columnCount - start);
            EvaluateSeriesColumns(
                terms, offset, dt, firstColumn + start,
                values.subspan(static_cast<std::size_t>(start), static_cast<std::size_t>(count)), method);
        },
        [&](int partsDone) {
            const int columnsDone = std::min(partsDone * columnsPerPart, columnCount);
            ready(columnsReported, columnsDone - columnsReported);
            columnsReported = columnsDone;
        });
}
