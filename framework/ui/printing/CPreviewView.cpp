/*
 * Runs one print job as a preview in the frame. CreateWidget builds the bar, and SetPrintView must
 * come after it, since it adds the pages to that layout, begins the job in the previewed view and
 * switches the frame over. PreviewPages then calls back into DrawPage, which has the view prepare
 * and print each page with the one shared CPrintInfo. Bar commands change the page, spread or zoom
 * and then refresh the bar. The flags m_bStarted and m_bEnded let closing and window destruction
 * end the job only once between them.
 */
#include "CPreviewView.h"

#include <afx/core/commands/CCmdUI.h>
#include <afx/core/resources/AfxRes.h>
#include <afx/core/resources/AfxResources.h>
#include <afx/ui/menus/CommandActions.h>
#include <afx/ui/printing/CPageDC.h>
#include <afx/ui/printing/CPrintInfo.h>
#include <afx/ui/printing/MeasuringPage.h>
#include <afx/ui/printing/PreviewPages.h>
#include <afx/ui/windows/CFrameWnd.h>

#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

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

// The bar's buttons with their labels and the prompts they show in the status
// bar, unless the application's string table has its own for the command.
struct PreviewButton {
    UINT nID;
    const char* label;
    const char* prompt;
};

// The order here is the order of the buttons on the bar; CreateWidget and UpdateBar both walk this
// table.
constexpr PreviewButton previewButtons[] = {
    {AFX_ID_PREVIEW_PRINT, "&Print...", "Print the pages shown"},
    {AFX_ID_PREVIEW_NEXT, "&Next Page", "Go to the next page"},
    {AFX_ID_PREVIEW_PREV, "Pr&ev Page", "Go to the previous page"},
    {AFX_ID_PREVIEW_NUMPAGE, "&Two Page", "Show one page or two pages at a time"},
    {AFX_ID_PREVIEW_ZOOMIN, "Zoom &In", "Magnify the pages"},
    {AFX_ID_PREVIEW_ZOOMOUT, "Zoom &Out", "Show more of the pages"},
    {AFX_ID_PREVIEW_CLOSE, "&Close", "Leave the preview"},
};

// Zoom In twice from the whole page, each step doubling.
constexpr int maxZoomLevel = 2;

} // namespace

CPreviewView::CPreviewView() = default;

// Defined here, where the types held by unique_ptr are complete; the header only declares some of
// them.
CPreviewView::~CPreviewView() = default;

PreviewPages* CPreviewView::pages() const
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

    // The actions send their commands to this view, so the message map above handles them.
    m_barActions = std::make_unique<CommandActions>(this, container);
    for (const PreviewButton& button : previewButtons) {
        QAction* action = m_barActions->action(button.nID);
        action->setText(QString::fromUtf8(button.label));
        // The action arrives with any prompt the string table has, so the built-in one only fills
        // a gap.
        if (action->statusTip().isEmpty())
            action->setStatusTip(QString::fromUtf8(button.prompt));
        bar->addAction(action);
    }
    // Close in the preview has the prompt of the frame's Close while a preview is shown.
    QAction* close = m_barActions->action(AFX_ID_PREVIEW_CLOSE);
    const CString closePrompt = AfxCommandPrompt(AFX_IDS_PREVIEW_CLOSE);
    if (!closePrompt.IsEmpty()) {
        close->setStatusTip(QString::fromUtf8(closePrompt.GetString()));
        close->setToolTip(QString::fromUtf8(AfxCommandTooltip(AFX_IDS_PREVIEW_CLOSE).GetString()));
    }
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
    // Set before OnBeginPrinting, so that from here on PostNcDestroy knows there is a job to end.
    m_bStarted = true;
    m_pMeasuringPage->dc().GetSurfaceArea(&m_pPreviewInfo->m_rectDraw);
    pPrintView->OnBeginPrinting(&m_pMeasuringPage->dc(), m_pPreviewInfo.get());

    // Counted after OnBeginPrinting, so a page range the view sets there is taken into account.
    // Both ends belong to the range: pages 3 to 7 make 5.
    const UINT nPages = m_pPreviewInfo->GetToPage() - m_pPreviewInfo->GetFromPage() + 1;
    // The pages widget is a child of the preview's widget and goes with it; m_preview is a
    // QPointer, so it then becomes null, which the update handlers test for.
    m_preview = new PreviewPages(
        printer, static_cast<int>(nPages), [this](CDC& dc, UINT nPage) { DrawPage(dc, nPage); }, widget());
    widget()->layout()->addWidget(m_preview);

    // The frame is given the address of this member, and LeavePreviewMode passes the same object
    // back, so it has to live through the whole preview.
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
    // m_pPrintView may outlive its view, so it is only compared here and not dereferenced. The
    // QPointer becomes null when the widget is deleted, and the FromWidget test catches a widget
    // that no longer belongs to that view.
    return m_printViewWidget && CWnd::FromWidget(m_printViewWidget) == m_pPrintView ? m_pPrintView : nullptr;
}

void CPreviewView::DrawPage(CDC& dc, UINT nPage)
{
    CView* pView = printView();
    if (!pView)
        return;
    CPrintInfo& info = *m_pPreviewInfo;
    // nPage counts from 1 within the preview: with a job starting at page 3, preview page 2 is
    // document page 3 + 2 - 1 = 4.
    info.m_nCurPage = info.GetFromPage() + nPage - 1;
    // Set again for each page because the info is shared: a view that clears it in OnPrepareDC for
    // one page would otherwise leave all later pages blank.
    info.m_bContinuePrinting = TRUE;
    pView->OnPrepareDC(&dc, &info);
    if (!info.m_bContinuePrinting)
        return;
    dc.GetSurfaceArea(&info.m_rectDraw);
    pView->OnPrint(&dc, &info);
}

void CPreviewView::OnPreviewClose()
{
    if (m_bEnded)
        return;
    // Set before the view is called, so a second Close returns at once and PostNcDestroy does not
    // end the job again.
    m_bEnded = true;
    if (CView* pView = printView())
        pView->OnEndPrintPreview(&m_pMeasuringPage->dc(), m_pPreviewInfo.get(), CPoint(0, 0), this);
    else
        LeavePreviewMode();
    // Close may come from one of the preview's own commands, still on the
    // stack; the preview window goes once control is back in the event loop.
    QWidget* container = widget();
    // With the container as context, Qt drops the queued call if the container is deleted first,
    // so the lambda does not run on a preview that went with it. The FromWidget test covers a
    // container that has since been detached from this object.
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
    // A frame that goes during the preview ends the job with it.
    if (m_bStarted && !m_bEnded) {
        m_bEnded = true;
        // Only OnEndPrinting is called here, not OnEndPrintPreview: the window is already going,
        // so there is no preview left to close.
        if (CView* pView = printView())
            pView->OnEndPrinting(&m_pMeasuringPage->dc(), m_pPreviewInfo.get());
    }
    // Kept last, because in MFC the base class deletes the view here and no member may be used
    // afterwards.
    CView::PostNcDestroy();
}

void CPreviewView::OnPreviewPrint()
{
    // The view is looked up first and the preview closed before the command is sent. The command
    // goes straight to that view, since this class maps ID_FILE_PRINT to this very handler. If the
    // view is gone, the preview just closes.
    CView* pView = printView();
    OnPreviewClose();
    if (pView)
        pView->SendMessage(WM_COMMAND, ID_FILE_PRINT);
}

void CPreviewView::OnNextPage()
{
    m_preview->setCurrentPage(m_preview->currentPage() + 1);
    // Refreshed at once, so that reaching the last page disables Next Page without waiting for
    // another update.
    UpdateBar();
}

void CPreviewView::OnPrevPage()
{
    m_preview->setCurrentPage(m_preview->currentPage() - 1);
    UpdateBar();
}

void CPreviewView::OnNumPageChange()
{
    m_preview->setTwoPages(!m_preview->twoPages());
    UpdateBar();
}

void CPreviewView::OnZoomIn()
{
    // Capped at the highest level: from level 2, min(3, 2) stays at 2.
    m_preview->setZoomLevel(std::min(m_preview->zoomLevel() + 1, maxZoomLevel));
    UpdateBar();
}

void CPreviewView::OnZoomOut()
{
    m_preview->setZoomLevel(m_preview->zoomLevel() - 1);
    UpdateBar();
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
    // The label names what a click will do, not the current state: it offers One Page while two
    // are shown.
    pCmdUI->SetText(m_preview && m_preview->twoPages() ? "&One Page" : "&Two Page");
    pCmdUI->Enable(m_preview != nullptr);
}

void CPreviewView::OnUpdateZoomIn(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_preview && m_preview->zoomLevel() < maxZoomLevel);
}

void CPreviewView::OnUpdateZoomOut(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_preview && m_preview->zoomLevel() > 0);
}

void CPreviewView::OnUpdateUnavailable(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(FALSE);
}

void CPreviewView::UpdateBar()
{
    // Each button's state is asked from this view as the target, which leads to the OnUpdate
    // handlers above.
    for (const PreviewButton& button : previewButtons)
        m_barActions->update(button.nID, this);
}
