#include "CView.h"

#include <afx/core/app/CAppCore.h>
#include <afx/core/documents/CDocument.h>
#include <afx/core/resources/AfxRes.h>
#include <afx/core/strings/AfxQuotedName.h>
#include <afx/ui/app/CWinApp.h>
#include <afx/ui/drawing/CPaintDC.h>
#include <afx/ui/printing/AfxPrintDialog.h>
#include <afx/ui/printing/AfxPrinter.h>
#include <afx/ui/printing/CPageDC.h>
#include <afx/ui/printing/CPreviewView.h>
#include <afx/ui/printing/CPrintInfo.h>
#include <afx/ui/windows/CFrameWnd.h>
#include <afx/ui/windows/ViewWidget.h>

#include <QPainter>
#include <QPrinter>

#include <algorithm>

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_WM_CREATE()
ON_MESSAGE_VOID(WM_INITIALUPDATE, OnInitialUpdate)
END_MESSAGE_MAP()

CView::CView()
{
    m_bAutoDelete = TRUE;
}

CView::~CView()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

CFrameWnd* CView::FrameOfDocument(const CDocument& doc)
{
    for (AfxDocumentView* pDocumentView : doc.GetViews()) {
        auto* pView = dynamic_cast<CView*>(pDocumentView);
        if (CFrameWnd* pFrame = pView ? pView->GetParentFrame() : nullptr)
            return pFrame;
    }
    return nullptr;
}

void CView::OnDocumentUpdated(AfxDocumentView* pSender, LPARAM lHint, CObject* pHint)
{
    OnUpdate(dynamic_cast<CView*>(pSender), lHint, pHint);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs)
{
    return CWnd::PreCreateWindow(cs);
}

int CView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    auto* pContext = static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams);
    if (pContext && pContext->m_pCurrentDoc)
        pContext->m_pCurrentDoc->AddView(this);
    return 0;
}

QWidget* CView::CreateWidget(const CREATESTRUCT&, QWidget* parentWidget)
{
    return new ViewWidget(parentWidget);
}

void CView::PostNcDestroy()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
    CWnd::PostNcDestroy();
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    const UINT nOuterCommand = m_nCommandInDispatch;
    if (nCode == CN_COMMAND && !pHandlerInfo)
        m_nCommandInDispatch = nID;
    const BOOL handled = CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    m_nCommandInDispatch = nOuterCommand;
    if (handled)
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CView::OnPrepareDC(CDC*, CPrintInfo*) {}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, LPARAM, CObject*)
{
    Invalidate(TRUE);
}

INT_PTR CView::OnToolHitTest(CPoint, TOOLINFO*) const
{
    return -1;
}

void CView::PaintClientArea()
{
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

namespace {

void reportCannotPrint(const CDocument* pDocument, const CString& reason)
{
    CString name = pDocument ? pDocument->GetPathName() : CString();
    if (name.IsEmpty() && pDocument)
        name = pDocument->GetTitle();
    CString text = name.IsEmpty() ? CString("Cannot print") : "Cannot print " + AfxQuotedName(name);
    AfxMessageBox(text + ": " + reason + ".", MB_ICONEXCLAMATION);
}

} // namespace

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    CWinApp* pApp = AfxGetApp();
    if (!pInfo->m_pPrinter && pApp)
        pInfo->m_pPrinter = &pApp->printing().currentPrinter();
    if (!pInfo->m_pPrinter)
        return FALSE;
    QPrinter& printer = *pInfo->m_pPrinter;
    if (pInfo->m_bPreview)
        return TRUE;

    if (pInfo->m_bDirect) {
        CString problem;
        if (pApp && !pApp->printing().GetPrintToPrinter().IsEmpty())
            problem = AfxSelectPrinter(printer, pApp->printing().GetPrintToPrinter());
        if (problem.IsEmpty())
            problem = AfxPrinterProblem(printer);
        if (!problem.IsEmpty()) {
            reportCannotPrint(m_pDocument, problem);
            return FALSE;
        }
        return TRUE;
    }

    QWidget* owner = pApp && pApp->m_pMainWnd ? pApp->m_pMainWnd->widget() : nullptr;
    const AfxPrintDialogRequest request{AfxPrintDialogKind::print, printer, owner, pInfo->GetMinPage(),
                                        pInfo->GetMaxPage()};
    if (!(pApp ? pApp->DoPrintDialog(request) : AfxRunPrintDialog(request)))
        return FALSE;
    if (printer.printRange() == QPrinter::PageRange) {
        auto withinDocument = [pInfo](int page) {
            return std::clamp(static_cast<UINT>(std::max(page, 1)), pInfo->GetMinPage(), pInfo->GetMaxPage());
        };
        pInfo->SetPrintRange(withinDocument(printer.fromPage()), withinDocument(printer.toPage()));
    }
    return TRUE;
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrint(CDC* pDC, CPrintInfo*)
{
    OnDraw(pDC);
}

void CView::OnFilePrint()
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return;
    CPrintInfo info;
    info.m_bDirect = m_nCommandInDispatch == ID_FILE_PRINT_DIRECT;
    info.m_pPrinter = &pApp->printing().currentPrinter();
    const BOOL printed = OnPreparePrinting(&info) && PrintJob(info);
    if (info.m_bDirect)
        pApp->printing().NotePrintJobDone(printed);
}

BOOL CView::PrintJob(CPrintInfo& info)
{
    QPrinter& printer = *info.m_pPrinter;
    QPainter painter;
    if (!painter.begin(&printer)) {
        const CString problem = AfxPrinterProblem(printer);
        reportCannotPrint(m_pDocument, problem.IsEmpty() ? AfxPrinterOpenFailure(printer) : problem);
        return FALSE;
    }
    BOOL printed = FALSE;
    {
        CPageDC dc(painter);
        dc.GetSurfaceArea(&info.m_rectDraw);
        OnBeginPrinting(&dc, &info);
        printed = PrintPages(dc, printer, info);
        OnEndPrinting(&dc, &info);
    }
    if (!painter.end() || !printed) {
        reportCannotPrint(m_pDocument, AfxPrinterOpenFailure(printer));
        return FALSE;
    }
    return TRUE;
}

BOOL CView::PrintPages(CDC& dc, QPrinter& printer, CPrintInfo& info)
{
    for (info.m_nCurPage = info.GetFromPage(); info.m_nCurPage <= info.GetToPage(); ++info.m_nCurPage) {
        OnPrepareDC(&dc, &info);
        if (!info.m_bContinuePrinting)
            break;
        if (info.m_nCurPage != info.GetFromPage() && !printer.newPage())
            return FALSE;
        dc.GetSurfaceArea(&info.m_rectDraw);
        OnPrint(&dc, &info);
    }
    return TRUE;
}

void CView::OnFilePrintPreview()
{
    CWinApp* pApp = AfxGetApp();
    CFrameWnd* pFrame = GetParentFrame();
    if (!pApp || !pFrame)
        return;
    auto pInfo = std::make_unique<CPrintInfo>();
    pInfo->m_bPreview = TRUE;
    pInfo->m_pPrinter = &pApp->printing().currentPrinter();
    if (!OnPreparePrinting(pInfo.get()))
        return;
    auto* pPreview = new CPreviewView;
    if (!pPreview->Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 0, 0), pFrame, AFX_IDW_PANE_FIRST, nullptr))
        return;
    pPreview->SetPrintView(this, std::move(pInfo));
}

void CView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT, CPreviewView* pView)
{
    pView->LeavePreviewMode();
    OnEndPrinting(pDC, pInfo);
}
