#include "CSinuscribeView.h"

#include "resources/AfxRes.h"

IMPLEMENT_DYNCREATE(CSinuscribeView, CView)

BEGIN_MESSAGE_MAP(CSinuscribeView, CView)
ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
END_MESSAGE_MAP()

CSinuscribeView::CSinuscribeView() = default;

CSinuscribeView::~CSinuscribeView() = default;

CSinuscribeDoc* CSinuscribeView::GetDocument() const
{
    return static_cast<CSinuscribeDoc*>(m_pDocument);
}

BOOL CSinuscribeView::PreCreateWindow(CREATESTRUCT& cs)
{
    return CView::PreCreateWindow(cs);
}

void CSinuscribeView::OnDraw(CDC* pDC)
{
    GetDocument()->DrawGraph(pDC);
}

BOOL CSinuscribeView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

void CSinuscribeView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CSinuscribeView::OnEndPrinting(CDC*, CPrintInfo*) {}
