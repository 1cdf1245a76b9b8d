#pragma once

#include "ColumnWorkers.h"
#include "SeriesEvaluation.h"

#include <algorithm>
#include <cstdint>

// How an evaluation's columns are shared out over the column workers.
struct ColumnSharing {
    // A thread takes part only when it has at least this many term-samples
    // (columns times terms) to work on: waking a worker and handing it a part
    // costs some tens of microseconds.
    std::int64_t termSamplesPerThread;
    // Parts start on a multiple of this many columns, and hold at least as many.
    int partColumns;
};

// The exact path's sharing: some 0.1 ms of work with the kernel's sine, 1 ms
// with the C library's, on parts that start on a whole block of the kernel's
// columns.
inline constexpr ColumnSharing EXACT_COLUMN_SHARING{std::int64_t{1} << 16, 8};

// Calls evaluate(start, count) for parts of the columns 0 to columnCount - 1 on
// the threads of workers, and on the calling thread ready(first, count) for
// the columns in order, a run at a time, as soon as they are done: every
// column is in exactly one run. A job too small to gain from more threads
// stays on fewer, down to the calling thread alone.
template <typename Evaluate>
void ShareColumnsOut(int columnCount, std::int64_t termCount, const ColumnSharing& sharing,
                     ColumnWorkers& workers, const Evaluate& evaluate, const ColumnsReady& ready)
{
    // Many parts per thread, so that a thread the system holds back for a while
    // leaves its share to the others, and the calling thread, which also draws
    // the columns as they come in, ends at most a small part after the rest.
    constexpr int partsPerThread = 16;
    const std::int64_t termSamples =
        static_cast<std::int64_t>(columnCount) * std::max<std::int64_t>(termCount, 1);
    const int threadCount = static_cast<int>(
        std::clamp<std::int64_t>(termSamples / sharing.termSamplesPerThread, 1, workers.ThreadCount()));
    if (threadCount == 1) {
        evaluate(0, columnCount);
        if (columnCount > 0)
            ready(0, columnCount);
        return;
    }
    const int wantedParts = threadCount * partsPerThread;
    const int columnsPerPart = ((columnCount + wantedParts - 1) / wantedParts + sharing.partColumns - 1) /
                               sharing.partColumns * sharing.partColumns;
    const int partCount = (columnCount + columnsPerPart - 1) / columnsPerPart;
    int columnsReported = 0;
    workers.Run(
        partCount, threadCount,
        [&](int part) {
            const int start = part * columnsPerPart;
            evaluate(start, std::min(columnsPerPart, columnCount - start));
        },
        [&](int partsDone) {
            const int columnsDone = std::min(partsDone * columnsPerPart, columnCount);
            ready(columnsReported, columnsDone - columnsReported);
            columnsReported = columnsDone;
        });
}
