#include "windows/CFrameWnd.h"

#include "bars/CControlBar.h"
#include "printing/CPreviewView.h"
#include "printing/CPrintPreviewState.h"
#include "resources/AfxRes.h"
#include "windows/CView.h"
#include "windows/FrameWindow.h"

void CFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)
{
    FrameWindow* window = frameWindow();
    if (!window)
        return;
    if (bPreview) {
        pState->pViewActiveOld = GetActiveView();
        for (QWidget* child : window->findChildren<QWidget*>()) {
            auto* pBar = dynamic_cast<CControlBar*>(CWnd::FromWidget(child));
            if (!pBar || pBar->GetDlgCtrlID() == static_cast<int>(AFX_IDW_STATUS_BAR) || !pBar->IsVisible())
                continue;
            pState->hiddenBars.push_back(static_cast<UINT>(pBar->GetDlgCtrlID()));
            ShowControlBar(pBar, FALSE, FALSE);
        }
        // The view stays a child of the frame while it waits, so that it goes
        // with the frame should the frame close during the preview.
        QWidget* view = window->takeCentralWidget();
        if (view) {
            view->hide();
            view->setParent(window);
        }
        pState->viewWidget = view;
        window->setCentralWidget(pState->pPreviewView->widget());
        pState->pPreviewView->widget()->show();
        pState->pPreviewView->widget()->setFocus();
        SetActiveView(pState->pPreviewView);
        return;
    }

    if (QWidget* preview = window->takeCentralWidget()) {
        preview->hide();
        preview->setParent(window);
    }
    if (pState->viewWidget) {
        window->setCentralWidget(pState->viewWidget);
        pState->viewWidget->show();
        pState->viewWidget->setFocus();
    }
    for (UINT nID : pState->hiddenBars) {
        if (CControlBar* pBar = GetControlBar(nID))
            ShowControlBar(pBar, TRUE, FALSE);
    }
    pState->hiddenBars.clear();
    SetActiveView(pState->pViewActiveOld);
}

BOOL CFrameWnd::DestroyWindow()
{
    if (auto* pPreview = dynamic_cast<CPreviewView*>(GetActiveView()))
        pPreview->OnPreviewClose();
    return CWnd::DestroyWindow();
}
