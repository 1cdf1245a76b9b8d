/*
 * Keeps a document's path, title and modified flag in step as it is emptied or loaded. A
 * successful load leaves its open file in m_checkedFile, and OpenFileAgain passes that same file
 * on for a second reading instead of looking the path up again.
 */
#include "CDocument.h"

#include "AfxMessageBox.h"
#include "CArchive.h"
#include "CStdioFile.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
END_MESSAGE_MAP()

void CDocument::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = lpszTitle;
}

void CDocument::SetPathName(LPCTSTR lpszPathName)
{
    m_strPathName = lpszPathName;
    const std::string& path = m_strPathName.str();
    // "/data/wave.txt" gets the title "wave.txt"; a path with no slash is the title whole.
    const size_t slash = path.find_last_of('/');
    SetTitle(slash == std::string::npos ? path.c_str() : path.c_str() + slash + 1);
}

BOOL CDocument::OnNewDocument()
{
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

    // The old contents go only once the file is open, so a failed open leaves the document
    // untouched.
    DeleteContents();
    SetModifiedFlag(FALSE);
    CArchive loadArchive(&file, CArchive::load);
    Serialize(loadArchive);
    loadArchive.Close();
    SetModifiedFlag(FALSE);
    SetPathName(lpszPathName);

    m_checkedFile.Attach(file.Detach(), lpszPathName);
    return TRUE;
}

BOOL CDocument::OpenFileAgain(LPCTSTR lpszPathName, CStdioFile& file, CFileException* pError)
{
    if (m_checkedFile.IsOpen() && m_checkedFile.GetFilePath() == CString(lpszPathName) &&
        m_checkedFile.SeekToBegin()) {
        file.Attach(m_checkedFile.Detach(), lpszPathName);
        // The kept file was opened without typeText, so text mode is set here to match the fresh
        // open below.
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
