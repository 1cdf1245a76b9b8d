/*
 * Records the drawing of a document instead of rasterising it, picks the curve's points out of the
 * recorded operations, and compares each point's row with one computed separately from the series'
 * terms.
 */
#include "CurveRowCheck.h"

#include "CSinuscribeDoc.h"
#include "GraphLayout.h"
#include "RecordingSurface.h"
#include "SeriesEvaluation.h"

#include <afx/ui/drawing/CDC.h>

#include <memory>
#include <span>
#include <vector>

namespace {

// The curve's points in order: what lies between the first two pen selections.
std::vector<CPoint> CurvePoints(const std::vector<AfxDrawingOperation>& operations)
{
    std::vector<CPoint> points;
    std::size_t i = 0;
    while (i < operations.size() && operations[i].kind != AfxDrawingOperation::selectPen)
        ++i;
    // The first increment steps past the pen selection itself; with no selection recorded, i is
    // already past the end and the result is empty.
    for (++i; i < operations.size() && operations[i].kind != AfxDrawingOperation::selectPen; ++i)
        points.push_back(operations[i].point);
    return points;
}

} // namespace

int CountMovedCurveRows(CSinuscribeDoc& doc, int width, int height)
{
    const CRect area(0, 0, width, height);
    auto surface = std::make_unique<RecordingSurface>(area);
    // Taken before the move below empties the pointer; it stays good only while dc keeps the
    // surface.
    const RecordingSurface& recording = *surface;
    CDC dc(std::move(surface));
    doc.DrawGraph(&dc);

    const std::vector<CPoint> points = CurvePoints(recording.operations());
    const GraphLayout layout = GraphLayout::Of(area, doc);
    // Also keeps the indexing by column below within points.
    if (static_cast<int>(points.size()) != layout.columns)
        return -1;
    const std::span<const SeriesTerm> terms(doc.m_terms, static_cast<std::size_t>(doc.m_nTerms));
    int moved = 0;
    for (int x = 0; x < layout.columns; ++x) {
        // Zero times an infinite columnTime would be NaN, so column 0 gets its time directly.
        const double t = x == 0 ? 0.0 : x * layout.columnTime;
        const int row = layout.RowOf(EvaluateSeries(terms, doc.m_dOffset, t, SineMethod::Library));
        // Counts columns, not distance: rows 10, 14, 9 against 10, 11, 9 add 1.
        if (points[static_cast<std::size_t>(x)].y != row)
            ++moved;
    }
    return moved;
}
