#pragma once

#include "CSinuscribeDoc.h"

#include <afx/ui/windows/CView.h>

// The one view: it shows the document's graph by handing every device context
// it gets (the window's, a printed page's, a preview page's) to DrawGraph.
// When it is resized it starts evaluating the columns of its new size at
// once, into the run's prepared columns (PreparedColumnsInUse), for the paint
// that follows to take.
class CSinuscribeView : public CView {
protected:
    CSinuscribeView();
    DECLARE_DYNCREATE(CSinuscribeView)

public:
    ~CSinuscribeView() override;

    CSinuscribeDoc* GetDocument() const;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnDraw(CDC* pDC) override;
    // After an open, a new document or a reading again: besides the redraw, the
    // status bar says why a file gave no series, once, and what it said goes
    // with the next document.
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    // Over the graph, the time and the series' value of the column under the
    // pointer, evaluated as the curve and the CSV export evaluate it.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

protected:
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnSize(UINT nType, int cx, int cy);
    // What a screen reader reads for the graph: "Graph of wave.txt", and what
    // the heading gives with the term count, "25 terms, 50 Hz, A = 1.1788",
    // or why the file gave no series. Told at every paint of the window.
    void DescribeGraph(double dPeak);

    DECLARE_MESSAGE_MAP()
};
