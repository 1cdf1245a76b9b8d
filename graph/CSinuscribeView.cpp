/*
 * Draws the document's graph on whatever device context the framework passes and describes it to
 * the status bar, tooltips and screen readers. A resize starts preparing columns for the new
 * client size, and OnDraw hands the current prepared columns to DrawGraph, whose returned peak
 * goes into the accessible description. The view has no fields of its own: its methods read the
 * document afresh, and the resize and the hit test both take their columns from GraphLayout.
 */
#include "CSinuscribeView.h"

#include "ColumnWorkers.h"
#include "GraphLayout.h"
#include "PreparedColumns.h"

#include <afx/core/resources/AfxRes.h>
#include <afx/ui/drawing/CDC.h>
#include <afx/ui/windows/CFrameWnd.h>

#include <span>

IMPLEMENT_DYNCREATE(CSinuscribeView, CView)

BEGIN_MESSAGE_MAP(CSinuscribeView, CView)
ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
ON_WM_SIZE()
END_MESSAGE_MAP()

CSinuscribeView::CSinuscribeView() = default;

CSinuscribeView::~CSinuscribeView() = default;

CSinuscribeDoc* CSinuscribeView::GetDocument() const
{
    // The cast is unchecked, and a null m_pDocument stays null, which OnToolHitTest and OnSize
    // test for before using it.
    return static_cast<CSinuscribeDoc*>(m_pDocument);
}

BOOL CSinuscribeView::PreCreateWindow(CREATESTRUCT& cs)
{
    return CView::PreCreateWindow(cs);
}

// Only a context belonging to this view's own window updates the accessible text; drawing on any
// other leaves it as it was.
void CSinuscribeView::OnDraw(CDC* pDC)
{
    const double peak = GetDocument()->DrawGraph(pDC, PreparedColumnsInUse::Current());
    if (CWnd::FromHandle(WindowFromDC(pDC->m_hDC)) == this)
        DescribeGraph(peak);
}

void CSinuscribeView::DescribeGraph(double dPeak)
{
    // The defaults stand until a file is loaded; a note on a missing series then takes the place
    // of the term count, frequency and peak.
    const CSinuscribeDoc* pDoc = GetDocument();
    CString name("Graph");
    CString description("No file is open");
    if (pDoc->m_bLoaded) {
        name = "Graph of " + pDoc->GetTitle();
        description = pDoc->GetNoSeriesNote();
        if (description.IsEmpty())
            description.Format("%d %s, %g Hz, A = %.5g", pDoc->m_nTerms,
                               pDoc->m_nTerms == 1 ? "term" : "terms", pDoc->m_dFundamental, dPeak);
    }
    SetAccessibleName(name);
    SetAccessibleDescription(description);
}

void CSinuscribeView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    CView::OnUpdate(pSender, lHint, pHint);
    CFrameWnd* pFrame = GetParentFrame();
    if (!pFrame)
        return;
    // The file's name gives way first where the pane is too narrow for the whole.
    if (const CString reason = GetDocument()->GetNoSeriesReason(); !reason.IsEmpty())
        pFrame->SetMessageText(GetDocument()->GetTitle(), reason);
    else
        pFrame->SetMessageText("");
}

INT_PTR CSinuscribeView::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    const CSinuscribeDoc* pDoc = GetDocument();
    if (pDoc == nullptr || !pDoc->m_bLoaded || pDoc->m_nTerms == 0)
        return -1;
    CRect client;
    GetClientRect(&client);
    const GraphLayout layout = GraphLayout::Of(client, *pDoc);
    if (point.x < 0 || point.x >= layout.columns || point.y < 0 || point.y >= layout.height)
        return -1;
    // A span of one value starting at the pointer's column evaluates that column alone.
    double value = 0.0;
    layout.EvaluateColumns(*pDoc, point.x, std::span<double>(&value, 1));
    pTI->strText.Format("t = %.4e s, y = %.4e", layout.TimeOf(point.x), value);
    pTI->rect = CRect(point.x, 0, point.x + 1, layout.height);
    // The column is also the hit's id, so columns 120 and 121 are different hits, each with a
    // rectangle one pixel wide.
    return point.x;
}

void CSinuscribeView::OnSize(UINT, int cx, int cy)
{
    CSinuscribeDoc* pDoc = GetDocument();
    PreparedColumns* pColumns = PreparedColumnsInUse::Current();
    if (pDoc == nullptr || !pDoc->m_bLoaded || pColumns == nullptr)
        return;
    pColumns->Prepare(GraphLayout::Of(CRect(0, 0, cx, cy), *pDoc), *pDoc, CurrentColumnWorkers());
}

BOOL CSinuscribeView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

void CSinuscribeView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CSinuscribeView::OnEndPrinting(CDC*, CPrintInfo*) {}
