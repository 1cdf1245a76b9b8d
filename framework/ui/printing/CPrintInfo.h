#pragma once

#include <afx/core/objects/CRect.h>

class QPrinter;

// What one print job or preview knows about itself while the view's printing
// hooks run: whether it goes without a dialog, whether it is a preview, the
// printer, the page range and the page being drawn with the area to draw it in.
//
// A job whose view sets no page range has one page.
struct CPrintInfo {
    BOOL m_bDirect = FALSE;
    BOOL m_bPreview = FALSE;
    // OnPrepareDC may clear it to end the job before the page it is given.
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    UINT m_nNumPreviewPages = 1;
    // The page's drawing area in the device context's units: set before
    // OnBeginPrinting, so that a view can count its pages there (SetMaxPage),
    // and again before each OnPrint.
    CRect m_rectDraw;
    void* m_lpUserData = nullptr;
    // The printer the job goes to; for a preview, the one it shows the pages for.
    QPrinter* m_pPrinter = nullptr;

    void SetMaxPage(UINT nMaxPage) { m_nMaxPage = nMaxPage; }
    UINT GetMinPage() const { return m_nMinPage; }
    UINT GetMaxPage() const { return m_nMaxPage; }
    // The pages the job prints: the range the print dialog chose within the
    // document's, otherwise all of the document's.
    UINT GetFromPage() const { return m_nFromPage ? m_nFromPage : m_nMinPage; }
    UINT GetToPage() const { return m_nToPage ? m_nToPage : m_nMaxPage; }
    void SetPrintRange(UINT nFromPage, UINT nToPage)
    {
        m_nFromPage = nFromPage;
        m_nToPage = nToPage;
    }

private:
    UINT m_nMinPage = 1;
    UINT m_nMaxPage = 1;
    UINT m_nFromPage = 0;
    UINT m_nToPage = 0;
};
