#pragma once

#include <afx/core/files/AfxContentDigest.h>
#include <afx/core/files/CFile.h>
#include <afx/core/strings/CString.h>

class CArchive;

// The file a series document was read from, held open so that Save As copies
// the very file read, even once its name is gone, and refuses to when its
// bytes are no longer those the document was read from.
class SeriesSourceFile {
public:
    // Takes a descriptor of the file lpszPathName, which reader has just read
    // from its start: the bytes it read are those a copy must begin with, and
    // when it read to the end, all of them. A descriptor that cannot be looked
    // at is closed and leaves no source.
    void Take(int hFile, LPCTSTR lpszPathName, const CFile& reader);
    // Opens lpszPathName anew as the source: the copy CopyInto has just made,
    // whose bytes are those it copied.
    void OpenCopy(LPCTSTR lpszPathName);
    // Takes over other's file, which leaves other without one.
    void TakeFrom(SeriesSourceFile& other);
    void Close() { m_file.Close(); }
    BOOL IsOpen() const { return m_file.IsOpen(); }

    // True when lpszPathName names the file held, by any name: the same name,
    // a hard link, or a symbolic link to it.
    BOOL IsNamedBy(LPCTSTR lpszPathName) const;

    // Stores the file's bytes into ar, byte for byte; fails the store with the
    // reason when they differ from those the document was read from (compared
    // by content: a file changed and given back its old times is changed) or
    // can no longer be read.
    void CopyInto(CArchive& ar);

private:
    void failChanged(CArchive& ar) const;

    CFile m_file;
    // The file's size when it was read; a copy of a file read only in part
    // (its table full) must have it still.
    long long m_nSize = 0;
    // The bytes read from the file's start, and whether they were all of it.
    AfxContentDigest m_read;
    bool m_bReadWhole = false;
    // What the last CopyInto wrote, all of it.
    AfxContentDigest m_copied;
};
