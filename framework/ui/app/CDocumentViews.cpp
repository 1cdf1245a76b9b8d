/*
 * Keeps a document's list of views in step with each view's pointer back to the document, and
 * passes changes on to the views.
 */
#include "documents/CDocument.h"

#include "windows/CView.h"

#include <algorithm>

void CDocument::AddView(CView* pView)
{
    if (std::find(m_viewList.begin(), m_viewList.end(), pView) == m_viewList.end())
        m_viewList.push_back(pView);
    pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView)
{
    m_viewList.erase(std::remove(m_viewList.begin(), m_viewList.end(), pView), m_viewList.end());
    pView->m_pDocument = nullptr;
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    // The loop walks a copy, so an OnUpdate that adds or removes views does not invalidate it.
    for (CView* pView : std::vector<CView*>(m_viewList)) {
        if (pView != pSender)
            pView->OnUpdate(pSender, lHint, pHint);
    }
}
