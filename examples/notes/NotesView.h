#pragma once

#include "NotesPages.h"

#include <afx/ui/windows/CView.h>

#include <memory>

class NotesDoc;
class QPlainTextEdit;

// The document's text in an editor that fills the view. Each edit goes into
// the document, which then has changes to save. The text prints in a 10-point
// monospaced font, as many lines a page as fit its height (NotesPages), and
// the print preview shows the same pages.
class NotesView : public CView {
    DECLARE_DYNCREATE(NotesView)
public:
    NotesDoc* GetDocument() const;
    QPlainTextEdit* editor() const { return m_editor; }

    void OnDraw(CDC* pDC) override;
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

    // The printing font's size, in tenths of a point.
    static constexpr int printPointSize = 100;

protected:
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

    DECLARE_MESSAGE_MAP()

private:
    // Shows the document's text, without taking it for an edit.
    void ShowDocumentText();

    QPlainTextEdit* m_editor = nullptr;
    bool m_bShowingDocument = false;
    std::unique_ptr<NotesPages> m_pPages;
};
