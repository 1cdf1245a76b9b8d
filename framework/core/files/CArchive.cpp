/*
 * Passes bytes between a document and its CFile, and refuses every write after the first failure.
 */
#include "CArchive.h"

#include <afx/core/files/CFile.h>

UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    return m_pFile && IsLoading() ? m_pFile->Read(lpBuf, nMax) : 0;
}

BOOL CArchive::Write(const void* lpBuf, UINT nCount)
{
    if (IsFailed())
        return FALSE;
    if (!m_pFile || !IsStoring()) {
        Fail("The archive is not open for storing");
        return FALSE;
    }
    CFileException error;
    if (!m_pFile->Write(lpBuf, nCount, &error)) {
        Fail(error.GetReason());
        return FALSE;
    }
    return TRUE;
}

void CArchive::Fail(const CString& strReason)
{
    // IsFailed tests whether this text is empty, so an empty reason is given words of its own;
    // otherwise the failure would go unnoticed.
    if (!IsFailed())
        m_strFailure = strReason.IsEmpty() ? CString("The document could not be stored") : strReason;
}
