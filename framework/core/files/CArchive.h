#pragma once

#include <afx/core/objects/AfxTypes.h>
#include <afx/core/strings/CString.h>

class CFile;

// The stream a document's Serialize is handed: a file and a direction. A store
// keeps its first failure, a write that failed or one that Serialize reports
// with Fail, and the framework then saves nothing of it.
class CArchive {
public:
    enum Mode : UINT { store = 0, load = 1 };

    CArchive(CFile* pFile, UINT nMode) : m_pFile(pFile), m_nMode(nMode) {}

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    void Close() { m_pFile = nullptr; }

    // Loads up to nMax bytes; returns how many, 0 at the end of the file.
    UINT Read(void* lpBuf, UINT nMax);
    // Stores nCount bytes; false, with nothing more written, once the store has failed.
    BOOL Write(const void* lpBuf, UINT nCount);
    // Marks the store as failed for strReason; a later failure keeps the first reason.
    void Fail(const CString& strReason);
    BOOL IsFailed() const { return !m_strFailure.IsEmpty(); }
    const CString& GetFailure() const { return m_strFailure; }

private:
    CFile* m_pFile;
    UINT m_nMode;
    CString m_strFailure;
};
