#pragma once

#include <afx/ui/printing/CPrintPreviewState.h>
#include <afx/ui/windows/CView.h>

#include <QPointer>

#include <memory>

class CCmdUI;
class CommandActions;
class MeasuringPage;
class PreviewPages;

// The print preview. It takes the place of the view it previews in the frame
// and shows the view's pages exactly as they print: drawn through the view's
// OnPrint on a page device context with the printed page's area and units, on
// the current printer's paper, at the preview's own scale. Its own bar has Print, Next Page, Prev Page, Two
// Page, Zoom In, Zoom Out and Close; Close (or Escape, or closing the frame) ends the preview and gives the
// frame back to the view as it was.
//
// While it is shown it is the frame's active view: commands reach it first, and
// it disables those that make no sense in a preview (the document and bar
// commands, print setup).
class CPreviewView : public CView {
    DECLARE_DYNAMIC(CPreviewView)
public:
    CPreviewView();
    ~CPreviewView() override;

    // Starts the preview of pPrintView's job, after OnPreparePrinting: calls its
    // OnBeginPrinting and puts the preview in the frame.
    void SetPrintView(CView* pPrintView, std::unique_ptr<CPrintInfo> pInfo);
    // Hands the frame back to the view and its bars; the preview window stays
    // until it is destroyed.
    void LeavePreviewMode();

    void OnDraw(CDC*) override {}

    // Close: ends the preview; the preview window is destroyed soon after.
    void OnPreviewClose();

    // The pages the preview's widget shows, and the actions of the preview's bar.
    PreviewPages* pages() const;
    CommandActions& barActions() const { return *m_barActions; }

protected:
    QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) override;
    void PostNcDestroy() override;

    void OnPreviewPrint();
    void OnNextPage();
    void OnPrevPage();
    void OnNumPageChange();
    void OnZoomIn();
    void OnZoomOut();
    void OnUpdateNextPage(CCmdUI* pCmdUI);
    void OnUpdatePrevPage(CCmdUI* pCmdUI);
    void OnUpdateNumPageChange(CCmdUI* pCmdUI);
    void OnUpdateZoomIn(CCmdUI* pCmdUI);
    void OnUpdateZoomOut(CCmdUI* pCmdUI);
    void OnUpdateUnavailable(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()

private:
    // The view whose job this is, while it is still there.
    CView* printView() const;
    void DrawPage(CDC& dc, UINT nPage);
    void UpdateBar();

    QPointer<QWidget> m_printViewWidget;
    CView* m_pPrintView = nullptr;
    std::unique_ptr<CPrintInfo> m_pPreviewInfo;
    // The device context of the hooks around the pages (OnBeginPrinting,
    // OnEndPrinting): a page of the printer's, drawing nowhere.
    std::unique_ptr<MeasuringPage> m_pMeasuringPage;
    CPrintPreviewState m_previewState;
    std::unique_ptr<CommandActions> m_barActions;
    QPointer<PreviewPages> m_preview;
    bool m_bStarted = false;
    bool m_bEnded = false;
};
