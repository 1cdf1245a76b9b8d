#pragma once

#include <afx/core/files/AfxContentDigest.h>
#include <afx/core/files/CFileException.h>
#include <afx/core/strings/CString.h>

#include <cstddef>

// A file on disk behind a POSIX descriptor.
//
// Opening for reading accepts regular files only and never waits: a FIFO with
// no writer, a device or a folder is refused with a reason, not blocked on.
class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareDenyWrite = 0x0020,
        modeCreate = 0x1000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };

    CFile() = default;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    virtual ~CFile();

    virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
    virtual void Close();

    // Reads up to nCount bytes; returns how many, 0 at the end of the file, on
    // an error, or once the thread's reading has been stopped (AfxReadStop).
    // After an error every read gives 0 and ReadFailed tells it, so a reader
    // can tell a file that ends from one that could not be read to its end.
    virtual UINT Read(void* lpBuf, UINT nCount);
    // True when a read failed; error then names the file and the system's
    // reason. A reading stopped on request (AfxReadStop) is no read error.
    BOOL ReadFailed(CFileException& error) const;
    // Writes all nCount bytes; false with the reason in pError when it cannot.
    BOOL Write(const void* lpBuf, UINT nCount, CFileException* pError = nullptr);
    // Rewinds to the start; false when the descriptor cannot seek.
    BOOL SeekToBegin();

    // The digest of every byte read since the file was opened, attached at its
    // start or rewound; null when the reading did not begin at the start.
    const AfxContentDigest* GetReadDigest() const { return m_bReadFromStart ? &m_readDigest : nullptr; }
    // Whether a read since then found the file's end.
    BOOL HasReadToEnd() const { return m_bReadToEnd; }
    // A number no other reading from a start has had in this run: it changes
    // with every open, attach and rewind.
    unsigned GetReadPass() const { return m_nReadPass; }

    BOOL IsOpen() const { return m_hFile >= 0; }
    int GetHandle() const { return m_hFile; }
    const CString& GetFilePath() const { return m_strFileName; }

    // Takes over an open descriptor, or gives up the one held without closing it.
    void Attach(int hFile, LPCTSTR lpszFileName);
    int Detach();

protected:
    int m_hFile = -1;
    CString m_strFileName;
    int m_nReadError = 0;

private:
    // A new reading, from where the descriptor stands.
    void beginReading();

    AfxContentDigest m_readDigest;
    bool m_bReadFromStart = false;
    bool m_bReadToEnd = false;
    unsigned m_nReadPass = 0;
};
