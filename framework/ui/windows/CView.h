#pragma once

#include <afx/core/documents/AfxDocumentView.h>
#include <afx/ui/windows/CWnd.h>

class CDC;
class CDocument;
class CFrameWnd;
class CPreviewView;
class QPrinter;
struct CPrintInfo;

// What a view's tool hit test tells of a point: the tip's text, and the area,
// in client coordinates, within which it holds.
struct TOOLINFO {
    RECT rect{};
    CString strText;
};

// A window that shows a document. Every repaint erases the client area in the
// system's window colour and calls OnDraw with the window's paint device
// context; a change of size repaints the whole view.
class CView : public CWnd, public AfxDocumentView {
    DECLARE_DYNAMIC(CView)
public:
    ~CView() override;

    void OnDocumentAttached(CDocument* pDocument) override { m_pDocument = pDocument; }
    // Calls OnUpdate.
    void OnDocumentUpdated(AfxDocumentView* pSender, LPARAM lHint, CObject* pHint) override;

    CDocument* GetDocument() const { return m_pDocument; }
    // The frame of the first of the document's views that is in one, or null.
    static CFrameWnd* FrameOfDocument(const CDocument& doc);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    virtual void OnDraw(CDC* pDC) = 0;
    // Sets the device context up before OnDraw or OnPrint; the default leaves it as it is.
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    // After the document was opened or renewed: the default invalidates the whole view.
    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    // The tooltip for the point under the pointer, in client coordinates: the
    // hit's id with pTI filled in, or -1 for no tip, the default.
    virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const;

    // Print (ID_FILE_PRINT, after the print dialog) and direct print
    // (ID_FILE_PRINT_DIRECT, on the application's current printer without a
    // dialog); the page's device context lays the page out on the printable
    // area. A cancelled dialog ends the job silently; a printer that cannot
    // take the job is reported with the framework's message.
    void OnFilePrint();
    // The print preview in the frame, in the view's place, showing the pages as
    // they print on the current printer.
    void OnFilePrintPreview();

protected:
    CView();

    // The printing hooks, called by OnFilePrint and OnFilePrintPreview around the
    // one page: OnPreparePrinting (which normally returns DoPreparePrinting),
    // OnBeginPrinting, then OnPrepareDC and OnPrint per page, then OnEndPrinting.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    // Shows the print dialog unless the job is direct or a preview; false ends the job.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    // The preview ends: the default gives the frame back to the view and its
    // bars, then calls OnEndPrinting.
    virtual void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView);

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) override;
    void PostNcDestroy() override;

    CDocument* m_pDocument = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    friend class CPreviewView;
    friend class ViewWidget;
    // Erasing is done; draws the client area through the window's paint device context.
    void PaintClientArea();
    // The print job after OnPreparePrinting: true when its pages were printed.
    BOOL PrintJob(CPrintInfo& info);
    // The job's pages on the printer, for printing and for the preview alike;
    // false when the printer would not take a further page.
    BOOL PrintPages(CDC& dc, QPrinter& printer, CPrintInfo& info);

    // The command being dispatched to this view, which tells OnFilePrint whether
    // it prints directly.
    UINT m_nCommandInDispatch = 0;
};
