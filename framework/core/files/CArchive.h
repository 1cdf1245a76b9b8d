#pragma once

#include "objects/AfxTypes.h"

class CFile;

// The stream a document's Serialize is handed: a file and a direction.
class CArchive {
public:
    enum Mode : UINT { store = 0, load = 1 };

    CArchive(CFile* pFile, UINT nMode) : m_pFile(pFile), m_nMode(nMode) {}

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    CFile* GetFile() const { return m_pFile; }
    void Close() { m_pFile = nullptr; }

private:
    CFile* m_pFile;
    UINT m_nMode;
};
