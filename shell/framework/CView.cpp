/*
 * Ties a window to a document: creation joins the document's views, and destruction leaves them.
 * Painting and printing both end in OnDraw, and updates just invalidate the window so that it is
 * painted again. The printing hooks are defaults for a derived view to override.
 */
#include "CView.h"

#include "AfxMessageBox.h"
#include "AfxRes.h"
#include "CDocument.h"
#include "CPaintDC.h"
#include "CPrintInfo.h"
#include "ViewWidget.h"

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

BOOL CView::PreCreateWindow(CREATESTRUCT& cs)
{
    return CWnd::PreCreateWindow(cs);
}

int CView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The document comes in through the creation parameters; without a context the view joins none
    // here.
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
    // The view's own handlers come first, and the document is asked only about commands they leave
    // unhandled.
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CView::OnPrepareDC(CDC*, CPrintInfo*) {}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

// The sender and the hints are ignored, so the whole client area is redrawn whatever changed.
void CView::OnUpdate(CView*, LPARAM, CObject*)
{
    Invalidate(TRUE);
}

void CView::PaintClientArea()
{
    CPaintDC dc(this);
    // This must come before OnDraw, so that an override can set up the DC the drawing uses.
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

BOOL CView::OnPreparePrinting(CPrintInfo*)
{
    return TRUE;
}

BOOL CView::DoPreparePrinting(CPrintInfo*)
{
    return FALSE;
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrint(CDC* pDC, CPrintInfo*)
{
    OnDraw(pDC);
}

void CView::OnFilePrint()
{
    AfxMessageBox("Printing is not available in this build.", MB_ICONEXCLAMATION);
}

void CView::OnFilePrintPreview()
{
    AfxMessageBox("Print preview is not available in this build.", MB_ICONEXCLAMATION);
}
