/*
 * Keeps a descriptor together with the file's size and modification time, and copies the file into
 * an archive only while both still match. Take records the two as it receives the descriptor; Open
 * goes through Take, and TakeFrom carries them over. CopyInto compares them with a fresh fstat
 * before it writes anything.
 */
#include "SeriesSourceFile.h"

#include <afx/core/files/AfxIsSameFile.h>
#include <afx/core/files/CArchive.h>
#include <afx/core/strings/AfxQuotedName.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

long long changeTimeOf(const struct stat& status)
{
    // 2 s and 5 ns give 2000000005, so changes within one second can still be told apart.
    return static_cast<long long>(status.st_mtim.tv_sec) * 1000000000LL + status.st_mtim.tv_nsec;
}

} // namespace

void SeriesSourceFile::Take(int hFile, LPCTSTR lpszPathName)
{
    m_file.Close();
    struct stat status {};
    if (hFile < 0 || ::fstat(hFile, &status) != 0) {
        // Take owns hFile from the call on, so it must close one it cannot use; the former source
        // is already closed by then.
        if (hFile >= 0)
            ::close(hFile);
        return;
    }
    m_file.Attach(hFile, lpszPathName);
    m_nSize = static_cast<long long>(status.st_size);
    m_nChangeTime = changeTimeOf(status);
}

void SeriesSourceFile::Open(LPCTSTR lpszPathName)
{
    CFile file;
    if (file.Open(lpszPathName, CFile::modeRead))
        Take(file.Detach(), lpszPathName);
    else
        m_file.Close();
}

void SeriesSourceFile::TakeFrom(SeriesSourceFile& other)
{
    const CString path = other.m_file.GetFilePath();
    m_file.Attach(other.m_file.Detach(), path);
    m_nSize = other.m_nSize;
    m_nChangeTime = other.m_nChangeTime;
}

BOOL SeriesSourceFile::IsNamedBy(LPCTSTR lpszPathName) const
{
    return m_file.IsOpen() && AfxIsSameFile(m_file.GetHandle(), lpszPathName);
}

void SeriesSourceFile::CopyInto(CArchive& ar)
{
    const int source = m_file.GetHandle();
    const CString& path = m_file.GetFilePath();
    struct stat status {};
    if (::fstat(source, &status) != 0 || static_cast<long long>(status.st_size) != m_nSize ||
        changeTimeOf(status) != m_nChangeTime) {
        CString reason;
        reason.Format("The file it was read from, %s, has changed since it was opened",
                      AfxQuotedName(path).GetString());
        ar.Fail(reason);
        return;
    }
    char buffer[65536];
    long long copied = 0;
    while (copied < m_nSize) {
        // pread takes its own offset and leaves the descriptor's position alone, so each call
        // copies from byte 0; after a short read the next continues at copied.
        const ssize_t count = ::pread(source, buffer, sizeof buffer, static_cast<off_t>(copied));
        if (count < 0 && errno == EINTR)
            continue;
        // A count of 0 means the file now ends before m_nSize, which fails the store like a read
        // error.
        if (count <= 0) {
            CString reason;
            reason.Format("The file it was read from, %s, can no longer be read",
                          AfxQuotedName(path).GetString());
            ar.Fail(reason);
            return;
        }
        if (!ar.Write(buffer, static_cast<UINT>(count)))
            return;
        copied += count;
    }
}
