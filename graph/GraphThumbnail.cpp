/*
 * Draws a small picture of the series, the axis first and the curve over it, and writes it as a
 * PNG. WriteGraphThumbnail puts a one-thread set of workers in use, then the PNG writer calls back
 * into DrawGraphThumbnail, which evaluates the whole row of columns before drawing the curve.
 */
#include "GraphThumbnail.h"

#include "GraphLayout.h"

#include "CSinuscribeDoc.h"
#include "ColumnWorkers.h"

#include <afx/ui/drawing/CDC.h>
#include <afx/ui/drawing/CPen.h>
#include <afx/ui/writers/AfxExportWriters.h>

#include <algorithm>
#include <vector>

namespace {

constexpr COLORREF THUMBNAIL_CURVE_COLOUR = 0x0000FF;
constexpr COLORREF THUMBNAIL_AXIS_COLOUR = 0x000000;

// The side on which the window's one-pixel pen is drawn one pixel wide; a
// larger picture draws both lines proportionally wider, as if the window's
// drawing at that side were enlarged.
constexpr int ONE_PIXEL_PEN_SIDE = 128;

int penWidthFor(int nWidth)
{
    // Rounds to the nearest whole width: 191 gives 1, 192 gives 2, and a side under 64 is raised
    // from 0 to 1.
    return std::max(1, (nWidth + ONE_PIXEL_PEN_SIDE / 2) / ONE_PIXEL_PEN_SIDE);
}

} // namespace

CSize GraphThumbnailSize(int nLongestSide)
{
    // Adding 2 before dividing by 4 rounds to nearest: 128 gives 386 / 4 = 96.
    return CSize(nLongestSide, std::max(1, (nLongestSide * 3 + 2) / 4));
}

void DrawGraphThumbnail(const CSinuscribeDoc& doc, CDC* pDC)
{
    CRect area;
    pDC->GetSurfaceArea(&area);
    const GraphLayout layout = GraphLayout::Of(area, doc);
    const int penWidth = penWidthFor(layout.width);
    CPen axisPen(PS_SOLID, penWidth, THUMBNAIL_AXIS_COLOUR);
    CPen curvePen(PS_SOLID, penWidth, THUMBNAIL_CURVE_COLOUR);

    CPen* pEntryPen = pDC->SelectObject(&axisPen);
    pDC->MoveTo(0, layout.axisRow);
    pDC->LineTo(layout.columns, layout.axisRow);

    std::vector<double> values(static_cast<size_t>(layout.columns));
    layout.EvaluateColumns(doc, 0, values);
    pDC->SelectObject(&curvePen);
    // values[0] exists even for an empty area, since a layout has at least one column.
    pDC->MoveTo(0, layout.RowOf(values[0]));
    for (int x = 1; x < layout.columns; ++x)
        pDC->LineTo(x, layout.RowOf(values[static_cast<size_t>(x)]));
    // The local pens are destroyed on return, so neither may be left selected.
    pDC->SelectObject(pEntryPen);
}

BOOL WriteGraphThumbnail(const CSinuscribeDoc& doc, LPCTSTR lpszPathName, int nLongestSide, CString& reason)
{
    // Declared before inUse, so that it is destroyed after the object that refers to it.
    ColumnWorkers callingThreadOnly(1);
    const ColumnWorkersInUse inUse(callingThreadOnly);
    return AfxWritePngFile(
        lpszPathName, GraphThumbnailSize(nLongestSide), [&doc](CDC* pDC) { DrawGraphThumbnail(doc, pDC); },
        reason);
}
