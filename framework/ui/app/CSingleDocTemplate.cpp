/*
 * Runs the life of a single document: made on the first New or Open, reused by later ones, deleted
 * on closing. OpenDocumentFile finds or makes the document and its frame, fills the document from
 * a file or as new, and then shows the frame. It notes which of the two it made in this call, so
 * that a failure undoes just those. Closing goes in the reverse order of making: follower, frame,
 * document.
 */
#include "CSingleDocTemplate.h"

#include <afx/core/app/CAppCore.h>
#include <afx/core/documents/CDocument.h>
#include <afx/ui/app/CWinApp.h>
#include <afx/ui/app/DocumentFileFollower.h>
#include <afx/ui/app/DocumentOpening.h>
#include <afx/ui/windows/CFrameWnd.h>
#include <afx/ui/windows/CView.h>

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                                       const CRuntimeClass* pFrameClass, const CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    CloseAllDocuments(TRUE);
}

// Takes ownership; a document held before is deleted by the reset.
void CSingleDocTemplate::AddDocument(CDocument* pDoc)
{
    m_pOnlyDoc.reset(pDoc);
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* pDocument = m_pOnlyDoc.get();
    const bool bCreatedDocument = pDocument == nullptr;
    if (bCreatedDocument) {
        pDocument = CreateNewDocument();
        if (!pDocument) {
            AfxMessageBox("Failed to create empty document.", MB_ICONSTOP);
            return nullptr;
        }
    }

    // A document can be without a frame, so document and frame are looked for separately and each
    // is made when missing.
    CFrameWnd* pFrame = CView::FrameOfDocument(*pDocument);
    const bool bCreatedFrame = pFrame == nullptr;
    if (bCreatedFrame) {
        pFrame = CreateNewFrame(pDocument, nullptr);
        if (!pFrame) {
            if (bCreatedDocument)
                m_pOnlyDoc.reset();
            return nullptr;
        }
    }

    // A failure leaves no half-made window behind, and a document that was
    // already shown keeps what it held (the open step has left it unchanged).
    auto abandon = [&] {
        // The follower holds a reference to the document, so it goes before it; the frame also
        // goes while its document still exists.
        if (bCreatedDocument)
            m_pFollower.reset();
        if (bCreatedFrame)
            pFrame->DestroyWindow();
        if (bCreatedDocument)
            m_pOnlyDoc.reset();
        return nullptr;
    };
    if (bCreatedDocument && AfxGetApp() && AfxGetApp()->FollowsDocumentFiles() &&
        QCoreApplication::instance())
        m_pFollower = std::make_unique<DocumentFileFollower>(*pDocument);
    if (!lpszPathName) {
        SetDefaultTitle(pDocument);
        if (!pDocument->OnNewDocument())
            return abandon();
        if (m_pFollower)
            m_pFollower->stop();
    } else {
        // Taken before the opening, because the NotTaken branch clears the flag before the
        // document has read anything.
        const BOOL bWasModified = pDocument->IsModified();
        FileState beforeOpening;
        // A QPointer turns null when its widget is deleted, which makes it fit to test after the
        // opening, when pFrame itself may dangle.
        const QPointer<QWidget> frameWidget = pFrame->widget();
        const bool bPrinting = AfxGetApp() && AfxGetApp()->printing().IsPrintRequest();
        const DocumentOpening::Result opening =
            DocumentOpening::Open(*pDocument, lpszPathName, bPrinting, beforeOpening);
        // The window may have been closed while the file was read.
        if (!frameWidget || m_pOnlyDoc.get() != pDocument)
            return nullptr;
        BOOL bOpened = opening == DocumentOpening::Result::Opened;
        if (bOpened) {
            pDocument->SetModifiedFlag(FALSE);
            pDocument->SetPathName(lpszPathName, FALSE);
        } else if (opening == DocumentOpening::Result::NotTaken) {
            // Here the document reads the file by its own OnOpenDocument. The file's state is
            // taken before that, so that the follower starts from the state that preceded the
            // reading.
            pDocument->SetModifiedFlag(FALSE);
            beforeOpening = FileState::of(lpszPathName);
            bOpened = pDocument->OnOpenDocument(lpszPathName);
        }
        if (!bOpened) {
            // With both document and frame from an earlier call, abandon() only returns null, so
            // the old modified flag is put back and the views redrawn here.
            if (!bCreatedDocument && !bCreatedFrame) {
                pDocument->SetModifiedFlag(bWasModified);
                pDocument->UpdateAllViews(nullptr);
            }
            return abandon();
        }
        if (m_pFollower)
            m_pFollower->follow(pDocument->GetPathName(), beforeOpening);
    }

    if (CWinApp* pApp = AfxGetApp(); bCreatedFrame && pApp && !pApp->m_pMainWnd)
        pApp->m_pMainWnd = pFrame;
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}

BOOL CSingleDocTemplate::SaveAllModified()
{
    return !m_pOnlyDoc || m_pOnlyDoc->SaveModified();
}

BOOL CSingleDocTemplate::HasModifiedDocument() const
{
    return m_pOnlyDoc && m_pOnlyDoc->IsModified();
}

void CSingleDocTemplate::CloseAllDocuments(BOOL)
{
    // The follower goes before the document it refers to, and the frame is looked up through the
    // document, so the document goes last.
    m_pFollower.reset();
    if (!m_pOnlyDoc)
        return;
    if (CFrameWnd* pFrame = (m_pOnlyDoc ? CView::FrameOfDocument(*m_pOnlyDoc) : nullptr))
        pFrame->DestroyWindow();
    m_pOnlyDoc.reset();
}
