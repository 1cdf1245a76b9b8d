#include "GraphLayout.h"

#include "CSinuscribeDoc.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

int sideLength(LONG from, LONG to)
{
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
    if (std::isnan(scaled))
        return axisRow;
    const double limit = 4.0 * (static_cast<double>(height) + 1.0);
    // The conversion truncates toward zero: 1.5 gives 1 and -1.7 gives -1.
    return axisRow - static_cast<int>(std::clamp(scaled, -limit, limit));
}

CurveSample GraphLayout::SampleAt(const CSinuscribeDoc& doc, int x) const
{
    const double time = x == 0 ? 0.0 : x * columnTime;
    const double value = doc.Evaluate(time);
    return CurveSample{time, value, RowOf(value)};
}
