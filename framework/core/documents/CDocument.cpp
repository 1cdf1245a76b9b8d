/*
 * Runs a document's life between file and views: opening, saving, asking about unsaved changes and
 * telling views of them. File Save and Save As end in DoSave, which settles a name, has
 * OnSaveDocument fill a temporary file through StoreTo, and takes the new name only after that
 * succeeded. Opening empties the document once the file is open, loads it through Serialize, and
 * leaves the open file in m_checkedFile, which OpenFileAgain hands on. The functions that meet a
 * failure show its message themselves, so callers just pass FALSE along.
 */
#include "CDocument.h"

#include <afx/core/app/CAppCore.h>
#include <afx/core/files/AfxReplaceFile.h>
#include <afx/core/files/AfxWholeRead.h>
#include <afx/core/files/CArchive.h>
#include <afx/core/files/CStdioFile.h>
#include <afx/core/resources/AfxRes.h>
#include <afx/core/strings/AfxQuotedName.h>

#include <algorithm>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
ON_COMMAND(ID_FILE_SAVE, OnFileSave)
ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

void CDocument::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = lpszTitle;
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU)
{
    m_strPathName = lpszPathName;
    // The title is cut from the stored path: "/data/run.txt" has its last slash at 5, so the title
    // is "run.txt". A name without a slash is its own title.
    const std::string& path = m_strPathName.str();
    const size_t slash = path.find_last_of('/');
    SetTitle(slash == std::string::npos ? path.c_str() : path.c_str() + slash + 1);
    if (CAppCore* pApp = AfxGetAppCore(); pApp && bAddToMRU)
        pApp->AddToRecentFileList(m_strPathName);
}

BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    CString prompt;
    prompt.Format("Save changes to %s?", m_strTitle.GetString());
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
        return DoFileSave();
    case IDNO:
        return TRUE;
    // Any answer but Yes or No counts as Cancel, so a caller that gets FALSE must leave the
    // document alone.
    default:
        return FALSE;
    }
}

BOOL CDocument::OnNewDocument()
{
    // The file kept from an earlier open belongs to the contents now being dropped.
    m_checkedFile.Close();
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName)
{
    CFile file;
    CFileException error;
    if (!file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &error)) {
        ReportOpenFailure(error);
        return FALSE;
    }

    // The old contents go only now that the file is open. From here on a failure leaves the
    // document without them.
    DeleteContents();
    SetModifiedFlag(FALSE);
    CArchive loadArchive(&file, CArchive::load);
    Serialize(loadArchive);
    loadArchive.Close();
    // Asked before the path is taken, so a load that broke off keeps the earlier path and title
    // and leaves no file in m_checkedFile.
    if (file.ReadFailed(error)) {
        ReportOpenFailure(error);
        return FALSE;
    }
    // Cleared a second time because Serialize may set the flag while it fills the document.
    SetModifiedFlag(FALSE);
    // Whoever asked for the open (a command, the command line, a recent-file
    // entry) puts the file on the recent-file list, or not.
    SetPathName(lpszPathName, FALSE);
    // Ownership of the open file moves to m_checkedFile, so it outlives this function for
    // OpenFileAgain.
    m_checkedFile.Attach(file.Detach(), lpszPathName);
    return TRUE;
}

BOOL CDocument::OpenDocumentWhole(LPCTSTR lpszPathName)
{
    // The open step may run more than once here, which works because each run clears the document
    // before loading. Only KeptChanging needs a message, the open step having reported its own
    // failures.
    const AfxReadOutcome read =
        AfxReadWhole(lpszPathName, [&] { return OnOpenDocument(lpszPathName) != FALSE; });
    if (read == AfxReadOutcome::KeptChanging)
        AfxMessageBox(AfxKeptChangingMessage(lpszPathName), MB_ICONEXCLAMATION);
    return read == AfxReadOutcome::Whole;
}

BOOL CDocument::TakeContentsOf(CDocument&)
{
    return FALSE;
}

BOOL CDocument::PromptForSaveName(CString& path) const
{
    CAppCore* pApp = AfxGetAppCore();
    return pApp && pApp->DoPromptFileName(path, FALSE);
}

BOOL CDocument::ReplaceFileWith(LPCTSTR lpszPathName, const AfxFileFiller& fill)
{
    CFileException error;
    CString notKept;
    // A save can succeed and still have something to tell: notKept then completes the sentence,
    // and the result stays TRUE.
    if (AfxReplaceFile(lpszPathName, fill, &error, &notKept)) {
        if (!notKept.IsEmpty()) {
            CString message;
            message.Format("Saved %s, but %s.", AfxQuotedName(lpszPathName).GetString(), notKept.GetString());
            AfxMessageBox(message, MB_ICONINFORMATION);
        }
        return TRUE;
    }
    ReportSaveFailure(error);
    return FALSE;
}

BOOL CDocument::StoreTo(const CString& temporaryPath, CString& reason)
{
    CFile file;
    CFileException error;
    if (!file.Open(temporaryPath, CFile::modeWrite, &error)) {
        reason = error.GetReason();
        return FALSE;
    }
    CArchive storeArchive(&file, CArchive::store);
    Serialize(storeArchive);
    // Closed before the failure is asked for, so that an error in writing out the last buffered
    // bytes counts too, and before CanReplaceWith looks at the file.
    storeArchive.Close();
    if (storeArchive.IsFailed()) {
        reason = storeArchive.GetFailure();
        return FALSE;
    }
    return CanReplaceWith(file, reason);
}

BOOL CDocument::CanReplaceWith(const CFile&, CString&)
{
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName)
{
    if (!ReplaceFileWith(lpszPathName, [this](const CString& temporaryPath, CString& reason) {
            return StoreTo(temporaryPath, reason);
        }))
        return FALSE;
    // Reached only once the file is in place; after a failed save the document still counts as
    // modified.
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
    // With a null name the current path is only what the prompt starts from, as in Save As on a
    // document that already has a file.
    CString path = lpszPathName ? CString(lpszPathName) : m_strPathName;
    if (!lpszPathName && !PromptForSaveName(path))
        return FALSE;
    if (!OnSaveDocument(path))
        return FALSE;
    if (bReplace)
        SetPathName(path);
    return TRUE;
}

BOOL CDocument::DoFileSave()
{
    return DoSave(m_strPathName.IsEmpty() ? nullptr : m_strPathName.GetString());
}

void CDocument::OnFileSave()
{
    DoFileSave();
}

void CDocument::OnFileSaveAs()
{
    DoSave(nullptr);
}

BOOL CDocument::OpenFileAgain(LPCTSTR lpszPathName, CStdioFile& file, CFileException* pError)
{
    // The names are compared as text, so another spelling of the same path opens the file anew.
    // The load has moved the read position, hence the seek. Detaching empties m_checkedFile, so
    // the kept file serves one call and the next opens by name.
    if (m_checkedFile.IsOpen() && m_checkedFile.GetFilePath() == CString(lpszPathName) &&
        m_checkedFile.SeekToBegin()) {
        file.Attach(m_checkedFile.Detach(), lpszPathName);
        file.SetTextMode(TRUE);
        return TRUE;
    }
    m_checkedFile.Close();
    return file.Open(lpszPathName, CFile::modeRead | CFile::typeText, pError);
}

void CDocument::ReportOpenFailure(const CFileException& error)
{
    CString message;
    message.Format("Cannot open %s: %s.", AfxQuotedName(error.m_strFileName).GetString(),
                   error.GetReason().GetString());
    AfxMessageBox(message, MB_ICONEXCLAMATION);
}

void CDocument::ReportSaveFailure(const CFileException& error)
{
    CString message;
    message.Format("Cannot save %s: %s.", AfxQuotedName(error.m_strFileName).GetString(),
                   error.GetReason().GetString());
    AfxMessageBox(message, MB_ICONEXCLAMATION);
}

void CDocument::AddView(AfxDocumentView* pView)
{
    // A view added twice is listed once, yet it is told of the document each time.
    if (std::find(m_viewList.begin(), m_viewList.end(), pView) == m_viewList.end())
        m_viewList.push_back(pView);
    pView->OnDocumentAttached(this);
}

void CDocument::RemoveView(AfxDocumentView* pView)
{
    m_viewList.erase(std::remove(m_viewList.begin(), m_viewList.end(), pView), m_viewList.end());
    pView->OnDocumentAttached(nullptr);
}

void CDocument::UpdateAllViews(AfxDocumentView* pSender, LPARAM lHint, CObject* pHint)
{
    // Walks a copy of the list, since a view may add or remove views while it handles the update,
    // which would invalidate iterators into m_viewList.
    for (AfxDocumentView* pView : std::vector<AfxDocumentView*>(m_viewList)) {
        if (pView != pSender)
            pView->OnDocumentUpdated(pSender, lHint, pHint);
    }
}

void CDocument::ReportNothingToSave()
{
    AfxMessageBox("Nothing to save: the document is empty.", MB_ICONINFORMATION);
}
