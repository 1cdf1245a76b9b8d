#pragma once

#include "CSinuscribeDoc.h"

#include "windows/CView.h"

// The one view: it shows the document's graph by handing every device context
// it gets (the window's, a printed page's, a preview page's) to DrawGraph.
class CSinuscribeView : public CView {
protected:
    CSinuscribeView();
    DECLARE_DYNCREATE(CSinuscribeView)

public:
    ~CSinuscribeView() override;

    CSinuscribeDoc* GetDocument() const;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnDraw(CDC* pDC) override;

protected:
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

    DECLARE_MESSAGE_MAP()
};
