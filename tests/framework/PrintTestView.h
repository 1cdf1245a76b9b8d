#pragma once

#include <afx/ui/windows/CView.h>

#include <string>
#include <vector>

// A view that draws a page-filling frame with both diagonals (black, 3 units
// wide) into the drawing area, and notes each printing hook it gets in
// routeLog(): "prepare", "begin", "prepare DC 1", "print 1", "end".
class PrintTestView : public CView {
    DECLARE_DYNCREATE(PrintTestView)
public:
    void OnDraw(CDC* pDC) override;

    // The pages the view's document has; 0 leaves the page range unset.
    static UINT s_nPages;
    // The drawing area of the last page printed, and the one the job's
    // OnBeginPrinting was given.
    static CRect s_rectLastDraw;
    static CRect s_rectBeginDraw;

protected:
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

    DECLARE_MESSAGE_MAP()
};
