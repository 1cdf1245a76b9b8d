#include "documents/CDocument.h"

#include "app/CAppCore.h"
#include "documents/AfxSaveHooks.h"
#include "files/AfxReplaceFile.h"
#include "files/CArchive.h"
#include "files/CStdioFile.h"
#include "resources/AfxRes.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
ON_COMMAND(ID_FILE_SAVE, OnFileSave)
ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

namespace {

long long changeTimeOf(const struct stat& status)
{
    return static_cast<long long>(status.st_mtim.tv_sec) * 1000000000LL + status.st_mtim.tv_nsec;
}

BOOL promptForSaveFileName(CString& path)
{
    CAppCore* pApp = AfxGetAppCore();
    return pApp && pApp->DoPromptFileName(path, FALSE);
}

void reportSaveFailure(const CFileException& error)
{
    CString message;
    message.Format("Cannot save \"%s\": %s.", error.m_strFileName.GetString(), error.GetReason().GetString());
    AfxMessageBox(message, MB_ICONEXCLAMATION);
}

} // namespace

void CDocument::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = lpszTitle;
}

void CDocument::SetPathName(LPCTSTR lpszPathName)
{
    m_strPathName = lpszPathName;
    const std::string& path = m_strPathName.str();
    const size_t slash = path.find_last_of('/');
    SetTitle(slash == std::string::npos ? path.c_str() : path.c_str() + slash + 1);
}

BOOL CDocument::OnNewDocument()
{
    m_checkedFile.Close();
    m_sourceFile.Close();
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

    DeleteContents();
    SetModifiedFlag(FALSE);
    CArchive loadArchive(&file, CArchive::load);
    Serialize(loadArchive);
    loadArchive.Close();
    SetModifiedFlag(FALSE);
    SetPathName(lpszPathName);

    TakeSource(::fcntl(file.GetHandle(), F_DUPFD_CLOEXEC, 0), lpszPathName);
    m_checkedFile.Attach(file.Detach(), lpszPathName);
    return TRUE;
}

void CDocument::TakeSource(int hFile, LPCTSTR lpszPathName)
{
    m_sourceFile.Close();
    struct stat status {};
    if (hFile < 0 || ::fstat(hFile, &status) != 0) {
        if (hFile >= 0)
            ::close(hFile);
        return;
    }
    m_sourceFile.Attach(hFile, lpszPathName);
    m_nSourceSize = static_cast<long long>(status.st_size);
    m_nSourceChangeTime = changeTimeOf(status);
}

BOOL CDocument::CopySourceTo(const CString& path, CString& reason)
{
    const int source = m_sourceFile.GetHandle();
    struct stat status {};
    if (::fstat(source, &status) != 0 || static_cast<long long>(status.st_size) != m_nSourceSize ||
        changeTimeOf(status) != m_nSourceChangeTime) {
        reason.Format("The file it was read from, \"%s\", has changed since it was opened",
                      m_sourceFile.GetFilePath().GetString());
        return FALSE;
    }
    CFile copy;
    CFileException error;
    if (!copy.Open(path, CFile::modeWrite, &error)) {
        reason = error.GetReason();
        return FALSE;
    }
    char buffer[65536];
    long long copied = 0;
    while (copied < m_nSourceSize) {
        const ssize_t count = ::pread(source, buffer, sizeof buffer, static_cast<off_t>(copied));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            reason.Format("The file it was read from, \"%s\", can no longer be read",
                          m_sourceFile.GetFilePath().GetString());
            return FALSE;
        }
        if (!copy.Write(buffer, static_cast<UINT>(count), &error)) {
            reason = error.GetReason();
            return FALSE;
        }
        copied += count;
    }
    return TRUE;
}

BOOL CDocument::HasSomethingToSave() const
{
    if (m_sourceFile.IsOpen())
        return TRUE;
    AfxMessageBox("Nothing to save: the document is empty.", MB_ICONINFORMATION);
    return FALSE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName)
{
    if (!HasSomethingToSave())
        return FALSE;
    const CString path(lpszPathName);
    const bool bExport = AfxIsExportFileName(path);
    CFileException error;
    const BOOL bSaved = AfxReplaceFile(
        lpszPathName,
        [&](const CString& temporaryPath, CString& reason) {
            return bExport ? AfxWriteExport(*this, path, temporaryPath, reason)
                           : CopySourceTo(temporaryPath, reason);
        },
        &error);
    if (!bSaved) {
        reportSaveFailure(error);
        return FALSE;
    }
    return TRUE;
}

BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
    if (!HasSomethingToSave())
        return FALSE;
    CString path = lpszPathName ? CString(lpszPathName) : m_strPathName;
    if (!lpszPathName && !promptForSaveFileName(path))
        return FALSE;
    if (!OnSaveDocument(path))
        return FALSE;
    // A copy is the document's file from now on; an export is only a picture of it.
    if (bReplace && !AfxIsExportFileName(path)) {
        CFile copy;
        if (copy.Open(path, CFile::modeRead))
            TakeSource(copy.Detach(), path);
        SetPathName(path);
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::DoFileSave()
{
    if (m_strPathName.IsEmpty() || !m_sourceFile.IsOpen())
        return DoSave(nullptr);
    SetModifiedFlag(FALSE);
    return TRUE;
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
    message.Format("Cannot open \"%s\": %s.", error.m_strFileName.GetString(), error.GetReason().GetString());
    AfxMessageBox(message, MB_ICONEXCLAMATION);
}

void CDocument::AddView(AfxDocumentView* pView)
{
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
    for (AfxDocumentView* pView : std::vector<AfxDocumentView*>(m_viewList)) {
        if (pView != pSender)
            pView->OnDocumentUpdated(pSender, lHint, pHint);
    }
}
