/*
 * Keeps a descriptor of the file a document came from, with its size and a digest of the bytes
 * read, and streams that file into an archive while checking it against them. Take sets the source
 * after a reading. CopyInto leaves the digest of what it wrote in m_copied, which OpenCopy needs,
 * so OpenCopy follows a completed CopyInto on the same object.
 */
#include "SeriesSourceFile.h"

#include <afx/core/files/AfxIsSameFile.h>
#include <afx/core/files/CArchive.h>
#include <afx/core/strings/AfxQuotedName.h>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

void SeriesSourceFile::Take(int hFile, LPCTSTR lpszPathName, const CFile& reader)
{
    m_file.Close();
    struct stat status {};
    const AfxContentDigest* pRead = reader.GetReadDigest();
    if (hFile < 0 || !pRead || ::fstat(hFile, &status) != 0) {
        if (hFile >= 0)
            ::close(hFile);
        return;
    }
    m_file.Attach(hFile, lpszPathName);
    m_nSize = static_cast<long long>(status.st_size);
    m_read = *pRead;
    m_bReadWhole = reader.HasReadToEnd();
}

void SeriesSourceFile::OpenCopy(LPCTSTR lpszPathName)
{
    CFile file;
    struct stat status {};
    if (!file.Open(lpszPathName, CFile::modeRead) || ::fstat(file.GetHandle(), &status) != 0 ||
        status.st_size != m_copied.GetLength()) {
        m_file.Close();
        return;
    }
    m_file.Attach(file.Detach(), lpszPathName);
    m_nSize = static_cast<long long>(status.st_size);
    m_read = m_copied;
    m_bReadWhole = true;
}

// m_copied is not carried over, so a later OpenCopy here still answers to this object's own
// CopyInto.
void SeriesSourceFile::TakeFrom(SeriesSourceFile& other)
{
    const CString path = other.m_file.GetFilePath();
    m_file.Attach(other.m_file.Detach(), path);
    m_nSize = other.m_nSize;
    m_read = other.m_read;
    m_bReadWhole = other.m_bReadWhole;
}

BOOL SeriesSourceFile::IsNamedBy(LPCTSTR lpszPathName) const
{
    return m_file.IsOpen() && AfxIsSameFile(m_file.GetHandle(), lpszPathName);
}

void SeriesSourceFile::failChanged(CArchive& ar) const
{
    CString reason;
    reason.Format("The file it was read from, %s, has changed since it was opened",
                  AfxQuotedName(m_file.GetFilePath()).GetString());
    ar.Fail(reason);
}

// The bytes are compared as they are copied: what reaches the archive is then
// known to be what the document was read from, even when the file is being
// rewritten meanwhile, and a copy found to differ is thrown away by the save.
void SeriesSourceFile::CopyInto(CArchive& ar)
{
    const int source = m_file.GetHandle();
    struct stat status {};
    // Bytes past the part read have no digest to be checked against, so for a file read in part
    // the size must stand in for them.
    if (::fstat(source, &status) != 0 ||
        (!m_bReadWhole && static_cast<long long>(status.st_size) != m_nSize)) {
        failChanged(ar);
        return;
    }
    const long long readLength = m_read.GetLength();
    AfxContentDigest readPart;
    m_copied = AfxContentDigest();
    char buffer[65536];
    for (;;) {
        // The copied length doubles as the read offset, and pread leaves the descriptor's own
        // position alone.
        const ssize_t count =
            ::pread(source, buffer, sizeof buffer, static_cast<off_t>(m_copied.GetLength()));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            CString reason;
            reason.Format("The file it was read from, %s, can no longer be read",
                          AfxQuotedName(m_file.GetFilePath()).GetString());
            ar.Fail(reason);
            return;
        }
        // Only bytes within the part read enter the digest: with 100000 bytes read and full
        // buffers, the first pass adds 65536, the second 34464, later ones none.
        const long long inReadPart = std::clamp<long long>(readLength - m_copied.GetLength(), 0, count);
        readPart.Add(buffer, static_cast<size_t>(inReadPart));
        if (count == 0)
            break;
        // A file read whole that has since grown is refused before the surplus reaches the
        // archive.
        if (m_bReadWhole && m_copied.GetLength() + count > readLength) {
            failChanged(ar);
            return;
        }
        if (!ar.Write(buffer, static_cast<UINT>(count)))
            return;
        m_copied.Add(buffer, static_cast<size_t>(count));
    }
    // Checked again at the end, since the file may have shrunk or grown after the fstat above.
    if (!(readPart == m_read) || m_copied.GetLength() < readLength ||
        (!m_bReadWhole && m_copied.GetLength() != m_nSize))
        failChanged(ar);
}
