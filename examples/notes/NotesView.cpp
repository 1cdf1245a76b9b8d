/*
 * Shows the document's text in a Qt editor that lies inside the view, and prints it page by page.
 * Typing goes through the textChanged signal into the document, and ShowDocumentText brings the
 * document's text back, with m_bShowingDocument cutting the loop between the two. Printing needs
 * its order: OnBeginPrinting breaks the text into pages, OnPrint draws one of them, and
 * OnEndPrinting drops them.
 */
#include "NotesView.h"

#include "NotesDoc.h"

#include <afx/core/resources/AfxRes.h>
#include <afx/ui/drawing/CDC.h>
#include <afx/ui/printing/CPrintInfo.h>
#include <afx/ui/windows/CFrameWnd.h>

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(NotesView, CView)

BEGIN_MESSAGE_MAP(NotesView, CView)
ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
END_MESSAGE_MAP()

namespace {

constexpr char printFace[] = "DejaVu Sans Mono";

} // namespace

NotesDoc* NotesView::GetDocument() const
{
    return dynamic_cast<NotesDoc*>(CView::GetDocument());
}

// The editor paints the view; the framework's white under it never shows.
void NotesView::OnDraw(CDC*) {}

void NotesView::OnInitialUpdate()
{
    // The editor is made on the first call only; a later call just reloads the text.
    if (!m_editor) {
        m_editor = new QPlainTextEdit(widget());
        m_editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        m_editor->setTabStopDistance(NotesPages::tabWidth * m_editor->fontMetrics().horizontalAdvance(' '));
        m_editor->setFrameShape(QFrame::NoFrame);
        auto* layout = new QVBoxLayout(widget());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_editor);
        widget()->setFocusProxy(m_editor);
        // The document is asked for at each signal, not captured, so edits go to the one the view
        // has at that moment.
        QObject::connect(m_editor, &QPlainTextEdit::textChanged, m_editor, [this] {
            if (!m_bShowingDocument && GetDocument())
                GetDocument()->SetText(m_editor->toPlainText().toStdString());
        });
    }
    ShowDocumentText();
}

void NotesView::OnUpdate(CView*, LPARAM, CObject*)
{
    ShowDocumentText();
}

void NotesView::ShowDocumentText()
{
    NotesDoc* pDoc = GetDocument();
    if (!m_editor || !pDoc)
        return;
    // setPlainText emits textChanged before it returns. Without the flag, showing a text would
    // write it back as an edit, with invalid UTF-8 already replaced.
    m_bShowingDocument = true;
    const std::string& text = pDoc->GetText();
    m_editor->setPlainText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    m_bShowingDocument = false;
    // Bytes that are not UTF-8 would not come back as they were: such a file
    // is shown, and can be printed and saved under another name, but not edited.
    const bool bEditable = pDoc->IsEditable();
    m_editor->setReadOnly(!bEditable);
    // The empty message clears a read-only notice left by the file shown before.
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->SetMessageText(bEditable ? ""
                                         : pDoc->GetTitle() + " is not UTF-8 text: it is shown read-only");
}

BOOL NotesView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

// The page's area is known here, so the pages are counted before the first
// is printed or previewed.
void NotesView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    CFont font;
    font.CreatePointFont(printPointSize, printFace, pDC);
    // The lines are measured in the font OnPrint draws with; the two must stay alike, or lines
    // would not fit their pages.
    CFont* pOldFont = pDC->SelectObject(&font);
    m_pPages = std::make_unique<NotesPages>(GetDocument()->GetText(), *pDC, pInfo->m_rectDraw.Width(),
                                            pInfo->m_rectDraw.Height());
    pInfo->SetMaxPage(m_pPages->PageCount());
    // The old font goes back in before the local font is destroyed, so the context is not left
    // holding a dead one.
    pDC->SelectObject(pOldFont);
}

void NotesView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (!m_pPages)
        return;
    CFont font;
    font.CreatePointFont(printPointSize, printFace, pDC);
    CFont* pOldFont = pDC->SelectObject(&font);
    int y = pInfo->m_rectDraw.top;
    for (const std::string& line : m_pPages->LinesOf(pInfo->m_nCurPage)) {
        pDC->TextOut(pInfo->m_rectDraw.left, y, line.c_str(), static_cast<int>(line.size()));
        y += m_pPages->LineHeight();
    }
    pDC->SelectObject(pOldFont);
}

void NotesView::OnEndPrinting(CDC*, CPrintInfo*)
{
    m_pPages.reset();
}
