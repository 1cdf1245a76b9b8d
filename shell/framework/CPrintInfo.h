#pragma once

#include "CRect.h"
#include "CString.h"

// What one print job or preview knows about itself while the view's printing
// hooks run: whether it goes without a dialog, whether it is a preview, the
// page range and the page being drawn with the area to draw it in.
struct CPrintInfo {
    BOOL m_bDirect = FALSE;
    BOOL m_bPreview = FALSE;
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    UINT m_nNumPreviewPages = 1;
    CRect m_rectDraw;
    void* m_lpUserData = nullptr;

    void SetMinPage(UINT nMinPage) { m_nMinPage = nMinPage; }
    void SetMaxPage(UINT nMaxPage) { m_nMaxPage = nMaxPage; }
    UINT GetMinPage() const { return m_nMinPage; }
    UINT GetMaxPage() const { return m_nMaxPage; }

private:
    UINT m_nMinPage = 1;
    UINT m_nMaxPage = 1;
};
