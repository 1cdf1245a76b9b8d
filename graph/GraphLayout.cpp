/*
 * Turns a drawing area and a series into the numbers that map columns to times and values to rows,
 * then evaluates columns through the document with that mapping. Both column evaluators treat
 * column 0 apart and pass the rest on in one call, shifting the reported indices back to the
 * caller's.
 */
#include "GraphLayout.h"

#include "CSinuscribeDoc.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

int sideLength(LONG from, LONG to)
{
    // The subtraction is done in 64 bits because two LONGs can differ by more than a LONG holds; a
    // reversed area gives 0, which still leaves one column.
    const std::int64_t length = static_cast<std::int64_t>(to) - from;
    return static_cast<int>(std::clamp<std::int64_t>(length, 0, GraphLayout::LARGEST_SIDE));
}

} // namespace

GraphLayout GraphLayout::Of(const RECT& area, const CSinuscribeDoc& doc)
{
    GraphLayout layout;
    layout.width = sideLength(area.left, area.right);
    layout.height = sideLength(area.top, area.bottom);
    layout.columns = layout.width + 1;
    // A 640 by 480 area gives 641 columns and axis row 240.
    layout.axisRow = (layout.height + 1) / 2;
    layout.period = 1.0 / doc.m_dFundamental;
    layout.columnTime = layout.period / layout.columns;
    layout.rowsPerUnit = layout.axisRow / doc.m_dAmplitudeSum;
    layout.offset = doc.m_dOffset;
    return layout;
}

int GraphLayout::RowOf(double value) const
{
    const double scaled = (value - offset) * rowsPerUnit + 0.5;
    // This must precede the clamp, which lets a NaN through to a conversion to int that is
    // undefined for it.
    if (std::isnan(scaled))
        return axisRow;
    // With the largest height the limit is about 67 million, so the conversion stays within int.
    // For axis row 240, amplitude sum 2 and offset 0, a value of 1 scales to 120.5 and lands on
    // row 120.
    const double limit = 4.0 * (static_cast<double>(height) + 1.0);
    // The conversion truncates toward zero: 1.5 gives 1 and -1.7 gives -1.
    return axisRow - static_cast<int>(std::clamp(scaled, -limit, limit));
}

std::optional<int> GraphLayout::CertainRowOf(const ColumnRange& range) const
{
    const int row = RowOf(range.lower);
    if (IsExactColumn(range) || RowOf(range.upper) == row)
        return row;
    return std::nullopt;
}

double GraphLayout::WidestUsefulRange() const
{
    constexpr double usefulRowFraction = 1.0 / 16;
    // Dividing rows by rows per unit gives the width in the series' units: at 120 rows per unit it
    // is 1/1920.
    return usefulRowFraction / rowsPerUnit;
}

double GraphLayout::TimeOf(int x) const
{
    return x == 0 ? 0.0 : x * columnTime;
}

CurveSample GraphLayout::SampleAt(const CSinuscribeDoc& doc, int x) const
{
    const double time = TimeOf(x);
    const double value = doc.Evaluate(time);
    return CurveSample{time, value, RowOf(value)};
}

void GraphLayout::EvaluateColumns(const CSinuscribeDoc& doc, int firstColumn, std::span<double> values) const
{
    EvaluateColumns(doc, firstColumn, values, [](int, int) {});
}

void GraphLayout::EvaluateColumns(const CSinuscribeDoc& doc, int firstColumn, std::span<double> values,
                                  const ColumnsReady& ready) const
{
    // The first column's instant is 0 itself, not 0 * dt, which is no number
    // when dt is infinite.
    const int skipped = firstColumn == 0 && !values.empty() ? 1 : 0;
    if (skipped != 0) {
        values[0] = doc.Evaluate(TimeOf(0));
        ready(0, 1);
    }
    // When column 0 was skipped, index 0 of the subspan is values[1], so a reported run (0, 4) is
    // passed on as (1, 4).
    doc.EvaluateColumns(columnTime, firstColumn + skipped, values.subspan(static_cast<std::size_t>(skipped)),
                        [&](int first, int count) { ready(first + skipped, count); });
}

void GraphLayout::EncloseColumns(const CSinuscribeDoc& doc, int firstColumn, std::span<ColumnRange> ranges,
                                 const ColumnsReady& ready) const
{
    const int skipped = firstColumn == 0 && !ranges.empty() ? 1 : 0;
    if (skipped != 0) {
        ranges[0] = ExactColumn(doc.Evaluate(TimeOf(0)));
        ready(0, 1);
    }
    doc.EncloseColumns(columnTime, firstColumn + skipped, ranges.subspan(static_cast<std::size_t>(skipped)),
                       WidestUsefulRange(), [&](int first, int count) { ready(first + skipped, count); });
}
