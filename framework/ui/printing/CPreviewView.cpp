#include "printing/CPreviewView.h"

#include "commands/CCmdUI.h"
#include "menus/CommandActions.h"
#include "printing/CPageDC.h"
#include "printing/CPrintInfo.h"
#include "printing/MeasuringPage.h"
#include "resources/AfxRes.h"
#include "resources/AfxResources.h"
#include "windows/CFrameWnd.h"

#include <QAction>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CPreviewView, CView)

BEGIN_MESSAGE_MAP(CPreviewView, CView)
ON_COMMAND(AFX_ID_PREVIEW_CLOSE, OnPreviewClose)
ON_COMMAND(AFX_ID_PREVIEW_PRINT, OnPreviewPrint)
ON_COMMAND(ID_FILE_PRINT, OnPreviewPrint)
ON_COMMAND(AFX_ID_PREVIEW_NEXT, OnNextPage)
ON_COMMAND(AFX_ID_PREVIEW_PREV, OnPrevPage)
ON_COMMAND(AFX_ID_PREVIEW_NUMPAGE, OnNumPageChange)
ON_COMMAND(AFX_ID_PREVIEW_ZOOMIN, OnZoomIn)
ON_COMMAND(AFX_ID_PREVIEW_ZOOMOUT, OnZoomOut)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NEXT, OnUpdateNextPage)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_PREV, OnUpdatePrevPage)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NUMPAGE, OnUpdateNumPageChange)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMIN, OnUpdateZoomIn)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMOUT, OnUpdateZoomOut)
// The document, the bars and the printer stay as they are while their
// pages are shown.
ON_UPDATE_COMMAND_UI_RANGE(ID_FILE_NEW, ID_FILE_PRINT_SETUP, OnUpdateUnavailable)
ON_UPDATE_COMMAND_UI_RANGE(ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW, OnUpdateUnavailable)
ON_UPDATE_COMMAND_UI_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnUpdateUnavailable)
ON_UPDATE_COMMAND_UI_RANGE(ID_EDIT_CLEAR, ID_EDIT_REDO, OnUpdateUnavailable)
ON_UPDATE_COMMAND_UI_RANGE(ID_NEXT_PANE, ID_PREV_PANE, OnUpdateUnavailable)
ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, OnUpdateUnavailable)
END_MESSAGE_MAP()

namespace {

struct PreviewButton {
    UINT nID;
    const char* label;
};

constexpr PreviewButton previewButtons[] = {
    {AFX_ID_PREVIEW_PRINT, "&Print..."}, {AFX_ID_PREVIEW_NEXT, "&Next Page"},
    {AFX_ID_PREVIEW_PREV, "Pr&ev Page"}, {AFX_ID_PREVIEW_NUMPAGE, "&Two Page"},
    {AFX_ID_PREVIEW_ZOOMIN, "Zoom &In"}, {AFX_ID_PREVIEW_ZOOMOUT, "Zoom &Out"},
    {AFX_ID_PREVIEW_CLOSE, "&Close"},
};

// Zoom In twice from the whole page, each step doubling.
constexpr int maxZoomLevel = 2;

} // namespace

CPreviewView::CPreviewView() = default;

CPreviewView::~CPreviewView() = default;

QPrintPreviewWidget* CPreviewView::previewWidget() const
{
    return m_preview;
}

QWidget* CPreviewView::CreateWidget(const CREATESTRUCT&, QWidget* parentWidget)
{
    auto* container = new QWidget(parentWidget);
    auto* layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QToolBar(container);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->setMovable(false);
    layout->addWidget(bar);

    m_barActions = std::make_unique<CommandActions>(this, container);
    for (const PreviewButton& button : previewButtons) {
        QAction* action = m_barActions->action(button.nID);
        action->setText(QString::fromUtf8(button.label));
        bar->addAction(action);
    }
    // Close in the preview has the prompt of the frame's Close while a preview is shown.
    QAction* close = m_barActions->action(AFX_ID_PREVIEW_CLOSE);
    close->setStatusTip(QString::fromUtf8(AfxCommandPrompt(AFX_IDS_PREVIEW_CLOSE).GetString()));
    close->setToolTip(QString::fromUtf8(AfxCommandTooltip(AFX_IDS_PREVIEW_CLOSE).GetString()));
    close->setShortcut(QKeySequence(Qt::Key_Escape));
    return container;
}

void CPreviewView::SetPrintView(CView* pPrintView, std::unique_ptr<CPrintInfo> pInfo)
{
    m_pPrintView = pPrintView;
    m_printViewWidget = pPrintView->widget();
    m_pDocument = pPrintView->GetDocument();
    m_pPreviewInfo = std::move(pInfo);
    QPrinter& printer = *m_pPreviewInfo->m_pPrinter;

    m_pMeasuringPage = std::make_unique<MeasuringPage>(printer);
    m_bStarted = true;
    pPrintView->OnBeginPrinting(&m_pMeasuringPage->dc(), m_pPreviewInfo.get());

    m_preview = new QPrintPreviewWidget(&printer, widget());
    m_preview->setZoomMode(QPrintPreviewWidget::FitInView);
    widget()->layout()->addWidget(m_preview);
    QObject::connect(m_preview, &QPrintPreviewWidget::paintRequested, m_preview,
                     [this](QPrinter* pagePrinter) { DrawPages(*pagePrinter); });
    QObject::connect(m_preview, &QPrintPreviewWidget::previewChanged, m_preview, [this] { UpdateBar(); });

    m_previewState.pPreviewView = this;
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->OnSetPreviewMode(TRUE, &m_previewState);
    UpdateBar();
}

void CPreviewView::LeavePreviewMode()
{
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->OnSetPreviewMode(FALSE, &m_previewState);
}

CView* CPreviewView::printView() const
{
    return m_printViewWidget && CWnd::FromWidget(m_printViewWidget) == m_pPrintView ? m_pPrintView : nullptr;
}

void CPreviewView::DrawPages(QPrinter& printer)
{
    CView* pView = printView();
    if (!pView)
        return;
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    CPageDC dc(painter);
    pView->PrintPages(dc, printer, *m_pPreviewInfo);
}

void CPreviewView::OnPreviewClose()
{
    if (m_bEnded)
        return;
    m_bEnded = true;
    if (CView* pView = printView())
        pView->OnEndPrintPreview(&m_pMeasuringPage->dc(), m_pPreviewInfo.get(), CPoint(0, 0), this);
    else
        LeavePreviewMode();
    // Close may come from one of the preview's own commands, still on the
    // stack; the preview window goes once control is back in the event loop.
    QWidget* container = widget();
    QMetaObject::invokeMethod(
        container,
        [this, container] {
            if (CWnd::FromWidget(container) == this)
                DestroyWindow();
        },
        Qt::QueuedConnection);
}

void CPreviewView::PostNcDestroy()
{
    if (m_preview)
        QObject::disconnect(m_preview, nullptr, nullptr, nullptr);
    // A frame that goes during the preview ends the job with it.
    if (m_bStarted && !m_bEnded) {
        m_bEnded = true;
        if (CView* pView = printView())
            pView->OnEndPrinting(&m_pMeasuringPage->dc(), m_pPreviewInfo.get());
    }
    CView::PostNcDestroy();
}

void CPreviewView::OnPreviewPrint()
{
    CView* pView = printView();
    OnPreviewClose();
    if (pView)
        pView->SendMessage(WM_COMMAND, ID_FILE_PRINT);
}

void CPreviewView::OnNextPage()
{
    m_preview->setCurrentPage(m_preview->currentPage() + 1);
    UpdateBar();
}

void CPreviewView::OnPrevPage()
{
    m_preview->setCurrentPage(m_preview->currentPage() - 1);
    UpdateBar();
}

void CPreviewView::OnNumPageChange()
{
    const bool facing = m_preview->viewMode() == QPrintPreviewWidget::FacingPagesView;
    m_preview->setViewMode(facing ? QPrintPreviewWidget::SinglePageView
                                  : QPrintPreviewWidget::FacingPagesView);
    SetZoomLevel(m_nZoomLevel);
    UpdateBar();
}

void CPreviewView::OnZoomIn()
{
    SetZoomLevel(m_nZoomLevel + 1);
    UpdateBar();
}

void CPreviewView::OnZoomOut()
{
    SetZoomLevel(m_nZoomLevel - 1);
    UpdateBar();
}

void CPreviewView::SetZoomLevel(int nLevel)
{
    m_nZoomLevel = std::clamp(nLevel, 0, maxZoomLevel);
    if (m_nZoomLevel == 0) {
        m_preview->setZoomMode(QPrintPreviewWidget::FitInView);
        return;
    }
    if (m_preview->zoomMode() == QPrintPreviewWidget::FitInView)
        m_dFitZoom = m_preview->zoomFactor();
    m_preview->setZoomFactor(m_dFitZoom * std::ldexp(1.0, m_nZoomLevel));
}

void CPreviewView::OnUpdateNextPage(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_preview && m_preview->currentPage() < m_preview->pageCount());
}

void CPreviewView::OnUpdatePrevPage(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_preview && m_preview->currentPage() > 1);
}

void CPreviewView::OnUpdateNumPageChange(CCmdUI* pCmdUI)
{
    const bool facing = m_preview && m_preview->viewMode() == QPrintPreviewWidget::FacingPagesView;
    pCmdUI->SetText(facing ? "&One Page" : "&Two Page");
    pCmdUI->Enable(m_preview != nullptr);
}

void CPreviewView::OnUpdateZoomIn(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_preview && m_nZoomLevel < maxZoomLevel);
}

void CPreviewView::OnUpdateZoomOut(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_preview && m_nZoomLevel > 0);
}

void CPreviewView::OnUpdateUnavailable(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(FALSE);
}

void CPreviewView::UpdateBar()
{
    for (const PreviewButton& button : previewButtons)
        m_barActions->update(button.nID, this);
}
