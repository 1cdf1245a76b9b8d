#include "SeriesEnclosure.h"

#include "ColumnSharing.h"
#include "RotationPlan.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

// Parts of whole blocks of four lanes of the longest rotation: a rotated
// term-sample costs some sixth of the kernel's, so a part takes about as long
// as one of the exact path's.
constexpr ColumnSharing ROTATED_SHARING{std::int64_t{1} << 19, LONGEST_ROTATION* LANES_256};

bool Rotates(std::span<const SeriesTerm> terms, SeriesRotation rotation)
{
    return rotation != SeriesRotation::Off &&
           terms.size() >= static_cast<std::size_t>(FEWEST_TERMS_TO_ROTATE);
}

// A plan that cannot be had, not even for want of memory, leaves every column
// to the exact path.
bool MakePlan(RotationPlan& plan, std::span<const SeriesTerm> terms, double offset, double dt,
              int firstColumn, std::span<ColumnRange> ranges)
{
    try {
        const int lastColumn = firstColumn + static_cast<int>(ranges.size()) - 1;
        return plan.Make(terms, offset, dt, std::max(std::abs(firstColumn), std::abs(lastColumn)));
    } catch (const std::bad_alloc&) {
        return false;
    }
}

} // namespace

void EncloseSeriesColumns(std::span<const SeriesTerm> terms, double offset, double dt, int firstColumn,
                          std::span<ColumnRange> ranges, double widestRange, SineMethod method,
                          SeriesRotation rotation)
{
    RotationPlan plan;
    if (Rotates(terms, rotation) && MakePlan(plan, terms, offset, dt, firstColumn, ranges))
        plan.Enclose(firstColumn, ranges, widestRange, rotation, method);
    else
        EvaluateColumnsExactly(terms, offset, dt, firstColumn, ranges, method);
}

void EncloseSeriesColumns(std::span<const SeriesTerm> terms, double offset, double dt, int firstColumn,
                          std::span<ColumnRange> ranges, double widestRange, SineMethod method,
                          SeriesRotation rotation, ColumnWorkers& workers, const ColumnsReady& ready)
{
    const int columnCount = static_cast<int>(ranges.size());
    const auto part = [&](int start, int count) {
        return ranges.subspan(static_cast<std::size_t>(start), static_cast<std::size_t>(count));
    };
    RotationPlan plan;
    if (Rotates(terms, rotation) && MakePlan(plan, terms, offset, dt, firstColumn, ranges)) {
        ShareColumnsOut(
            columnCount, static_cast<std::int64_t>(terms.size()), ROTATED_SHARING, workers,
            [&](int start, int count) {
                plan.Enclose(firstColumn + start, part(start, count), widestRange, rotation, method);
            },
            ready);
        return;
    }
    ShareColumnsOut(
        columnCount, static_cast<std::int64_t>(terms.size()), EXACT_COLUMN_SHARING, workers,
        [&](int start, int count) {
            EvaluateColumnsExactly(terms, offset, dt, firstColumn + start, part(start, count), method);
        },
        ready);
}
