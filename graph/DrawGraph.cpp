#include "CurvePeak.h"
#include "GraphLayout.h"
#include "PreparedColumns.h"

#include "CSinuscribeDoc.h"

#include <afx/core/strings/CString.h>
#include <afx/ui/drawing/CDC.h>
#include <afx/ui/drawing/CPen.h>
#include <afx/ui/windows/CWnd.h>

#include <algorithm>
#include <optional>
#include <span>

namespace {

constexpr COLORREF CURVE_COLOUR = 0x0000FF;
constexpr COLORREF HEADING_COLOUR = 0x000000;
constexpr COLORREF LABEL_COLOUR = 0xFF0000;

constexpr int TICKS_PER_AXIS = 10;

// The client area of the window the device context paints. A device context
// of no window (a printer's page, an export) draws into the area its surface
// gives instead.
CRect drawingArea(CDC* pDC)
{
    CRect area;
    if (CWnd* pWnd = CWnd::FromHandle(WindowFromDC(pDC->m_hDC)))
        pWnd->GetClientRect(&area);
    else
        pDC->GetSurfaceArea(&area);
    return area;
}

void drawText(CDC* pDC, int x, int y, const CString& text)
{
    pDC->TextOut(x, y, text, text.GetLength());
}

// How many columns are evaluated together before their points are drawn: a
// buffer on the stack, so that a paint allocates nothing, and wide enough that
// a paint of a 3840-pixel screen is one job for the column workers.
constexpr int COLUMNS_PER_PIECE = 4096;

// The curve's points, column after column, and the largest value among them.
// Each column comes as a range around its exact value; a column whose range
// spans more than one row is evaluated again exactly, so every point stands
// where the exact evaluation puts it.
class CurveTrace {
public:
    CurveTrace(CDC* pDC, const CSinuscribeDoc& doc, const GraphLayout& layout)
        : m_pDC(pDC), m_doc(doc), m_layout(layout)
    {
    }

    void Add(int x, const ColumnRange& range)
    {
        const std::optional<int> certainRow = m_layout.CertainRowOf(range);
        const int row = certainRow ? *certainRow : m_layout.RowOf(ExactValue(x));
        m_peak.Add(x, range);
        if (x == 0)
            m_pDC->MoveTo(0, row);
        else
            m_pDC->LineTo(x, row);
    }

    double peak() const
    {
        return m_peak.Value([this](int x) { return ExactValue(x); });
    }

private:
    double ExactValue(int x) const { return m_doc.Evaluate(m_layout.TimeOf(x)); }

    CDC* m_pDC;
    const CSinuscribeDoc& m_doc;
    const GraphLayout& m_layout;
    CurvePeak m_peak;
};

// Draws the curve with curvePen and returns the largest value sampled; the
// pen found selected is selected again before returning. Columns prepared for
// exactly this layout and series are drawn as they are. Otherwise the columns
// are evaluated a piece at a time, all of a piece together; the points of a
// piece are drawn as its columns come in, while the later ones are still being
// evaluated.
double drawCurve(CDC* pDC, const CSinuscribeDoc& doc, const GraphLayout& layout, CPen& curvePen,
                 PreparedColumns* pPrepared)
{
    CPen* pEntryPen = pDC->SelectObject(&curvePen);
    CurveTrace trace(pDC, doc, layout);
    const std::span<const ColumnRange> prepared =
        pPrepared != nullptr ? pPrepared->Take(layout, doc) : std::span<const ColumnRange>();
    for (std::size_t x = 0; x < prepared.size(); ++x)
        trace.Add(static_cast<int>(x), prepared[x]);
    ColumnRange ranges[COLUMNS_PER_PIECE];
    for (int start = static_cast<int>(prepared.size()); start < layout.columns; start += COLUMNS_PER_PIECE) {
        const int count = std::min(COLUMNS_PER_PIECE, layout.columns - start);
        layout.EncloseColumns(doc, start, std::span<ColumnRange>(ranges, static_cast<std::size_t>(count)),
                              [&](int first, int runLength) {
                                  for (int i = first; i < first + runLength; ++i)
                                      trace.Add(start + i, ranges[i]);
                              });
    }
    pDC->SelectObject(pEntryPen);
    return trace.peak();
}

// Ten marks through the axis; the fourth carries the length of one interval,
// a tenth of the period.
void drawTimeTicks(CDC* pDC, const GraphLayout& layout, CString& text)
{
    const int M = layout.axisRow;
    const double interval = layout.period * 0.1;
    for (int i = 0; i < TICKS_PER_AXIS; ++i) {
        const int x = (i * layout.columns) / 10;
        pDC->MoveTo(x, M - 3);
        pDC->LineTo(x, M + 3);
        if (i == 3) {
            text.Format("%.2e", interval);
            drawText(pDC, x, M + 2, text);
        }
    }
}

// Ten marks at the right edge, one every fifth of the amplitude sum; the third
// carries the length of one interval.
void drawValueTicks(CDC* pDC, const CSinuscribeDoc& doc, const GraphLayout& layout, CString& text)
{
    const int W = layout.width;
    const int M = layout.axisRow;
    for (int i = 0; i < TICKS_PER_AXIS; ++i) {
        const int y = (i * M) / 5;
        pDC->MoveTo(W - 1, y);
        pDC->LineTo(W - 5, y);
        if (i == 2) {
            text.Format("%.2e", doc.m_dAmplitudeSum * 0.2);
            drawText(pDC, W - 69, y + M / 10 - 7, text);
        }
    }
}

} // namespace

double CSinuscribeDoc::DrawGraph(CDC* pDC, PreparedColumns* pPrepared)
{
    CPen curvePen(PS_SOLID, 1, CURVE_COLOUR);
    CString text;
    if (!m_bLoaded)
        return 0.0;

    const GraphLayout layout = GraphLayout::Of(drawingArea(pDC), *this);
    const int M = layout.axisRow;

    pDC->MoveTo(0, M);
    pDC->LineTo(layout.columns, M);

    const double peak = drawCurve(pDC, *this, layout, curvePen, pPrepared);

    pDC->SetTextColor(HEADING_COLOUR);
    text.Format("%.4f", m_dOffset);
    drawText(pDC, 0, M + 2, text);
    text.Format("Freq. %.4f Hz, A = %.4e", m_dFundamental, peak);
    drawText(pDC, 0, 0, text);

    pDC->SetTextColor(LABEL_COLOUR);
    drawTimeTicks(pDC, layout, text);
    drawValueTicks(pDC, *this, layout, text);
    return peak;
}
