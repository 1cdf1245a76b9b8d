#pragma once

#include <afx/core/files/CFile.h>
#include <afx/core/strings/CString.h>

class CArchive;

// The file a series document was read from, held open so that Save As copies
// the very file read, even once its name is gone, and refuses to when the file
// has changed since it was read.
class SeriesSourceFile {
public:
    // Takes a descriptor of the file lpszPathName as it is now; a descriptor
    // that cannot be looked at is closed and leaves no source.
    void Take(int hFile, LPCTSTR lpszPathName);
    // Opens lpszPathName anew as the source (the copy a Save As has just made).
    void Open(LPCTSTR lpszPathName);
    // Takes over other's file, which leaves other without one.
    void TakeFrom(SeriesSourceFile& other);
    void Close() { m_file.Close(); }
    BOOL IsOpen() const { return m_file.IsOpen(); }

    // True when lpszPathName names the file held, by any name: the same name,
    // a hard link, or a symbolic link to it.
    BOOL IsNamedBy(LPCTSTR lpszPathName) const;

    // Stores the file's bytes into ar, byte for byte; fails the store with the
    // reason when the file has changed since it was taken or can no longer be read.
    void CopyInto(CArchive& ar);

private:
    CFile m_file;
    long long m_nSize = 0;
    long long m_nChangeTime = 0;
};
