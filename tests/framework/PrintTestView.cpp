/*
 * Draws a recognisable page and records the printing hooks as they arrive, so that tests can check
 * both the order of a job and where its ink lies. The message map sends the print and preview
 * commands to the base view, which calls back into the overrides here. They append to routeLog()
 * and keep the drawing areas in statics, which outlive the view.
 */
#include "PrintTestView.h"

#include "TestApplication.h"

#include <afx/core/resources/AfxRes.h>
#include <afx/ui/drawing/CDC.h>
#include <afx/ui/printing/CPrintInfo.h>

IMPLEMENT_DYNCREATE(PrintTestView, CView)

BEGIN_MESSAGE_MAP(PrintTestView, CView)
ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
END_MESSAGE_MAP()

UINT PrintTestView::s_nPages = 0;
CRect PrintTestView::s_rectLastDraw;
CRect PrintTestView::s_rectBeginDraw;

void PrintTestView::OnDraw(CDC* pDC)
{
    CRect area;
    pDC->GetSurfaceArea(&area);
    CPen pen(PS_SOLID, 3, RGB(0, 0, 0));
    CPen* pOldPen = pDC->SelectObject(&pen);
    // The corners are inset by one unit because the pen is 3 wide: a line centred on 1 covers 0 to
    // 2 and stays inside the area.
    pDC->MoveTo(area.left + 1, area.top + 1);
    pDC->LineTo(area.right - 1, area.top + 1);
    pDC->LineTo(area.right - 1, area.bottom - 1);
    pDC->LineTo(area.left + 1, area.bottom - 1);
    pDC->LineTo(area.left + 1, area.top + 1);
    // The pen is back at the top left corner, so this draws the first diagonal; the second needs a
    // move.
    pDC->LineTo(area.right - 1, area.bottom - 1);
    pDC->MoveTo(area.right - 1, area.top + 1);
    pDC->LineTo(area.left + 1, area.bottom - 1);
    // The pen is a local object, so it must be deselected before it goes out of scope.
    pDC->SelectObject(pOldPen);
}

BOOL PrintTestView::OnPreparePrinting(CPrintInfo* pInfo)
{
    routeLog().push_back("prepare");
    // The last page is set before DoPreparePrinting, which receives the range in pInfo.
    if (s_nPages)
        pInfo->SetMaxPage(s_nPages);
    return DoPreparePrinting(pInfo);
}

void PrintTestView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    routeLog().push_back(pDC ? "begin" : "begin without a device context");
    s_rectBeginDraw = pInfo->m_rectDraw;
}

void PrintTestView::OnPrepareDC(CDC*, CPrintInfo* pInfo)
{
    // Drawing outside a print job passes no print info and is left out of the log.
    if (pInfo)
        routeLog().push_back("prepare DC " + std::to_string(pInfo->m_nCurPage));
}

void PrintTestView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    routeLog().push_back("print " + std::to_string(pInfo->m_nCurPage));
    // Noted before the base class draws the page.
    s_rectLastDraw = pInfo->m_rectDraw;
    CView::OnPrint(pDC, pInfo);
}

void PrintTestView::OnEndPrinting(CDC* pDC, CPrintInfo*)
{
    routeLog().push_back(pDC ? "end" : "end without a device context");
}
