/*
 * Wraps a descriptor and keeps account of what is read through it. Open, Attach and SeekToBegin
 * each start a new reading through beginReading, and Read then feeds the digest, the end flag and
 * AfxReadRecord. A read error stops further reads until the next Open or Attach; a rewind does not
 * clear it.
 */
#include "CFile.h"

#include <afx/core/files/AfxReadRecord.h>
#include <afx/core/files/AfxReadStop.h>

#include <atomic>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<unsigned> readPasses{0};

} // namespace

CFile::~CFile()
{
    // In a destructor this reaches CFile's own Close, not an override.
    Close();
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    Close();
    CFileException error;
    int flags = O_CLOEXEC | O_NOCTTY;
    // The low two bits choose the access; modeCreate has an effect only together with a writing
    // mode.
    const UINT access = nOpenFlags & 0x0003;
    if (access == modeRead)
        flags |= O_RDONLY | O_NONBLOCK;
    else
        flags |=
            (access == modeWrite ? O_WRONLY : O_RDWR) | ((nOpenFlags & modeCreate) ? O_CREAT | O_TRUNC : 0);

    int hFile = -1;
    do {
        hFile = ::open(lpszFileName, flags, 0666);
    } while (hFile < 0 && errno == EINTR);
    if (hFile < 0) {
        error.SetFromOsError(errno, lpszFileName);
        if (pError)
            *pError = error;
        return FALSE;
    }

    struct stat status {};
    // The open descriptor is examined, not the path, so the answer is about the very file that
    // will be read.
    if (::fstat(hFile, &status) != 0 || !S_ISREG(status.st_mode)) {
        error.SetNotRegularFile(static_cast<int>(status.st_mode), lpszFileName);
        ::close(hFile);
        if (pError)
            *pError = error;
        return FALSE;
    }
    // Not waiting was wanted for the open alone; the descriptor goes back to ordinary blocking
    // reads.
    if (flags & O_NONBLOCK)
        ::fcntl(hFile, F_SETFL, ::fcntl(hFile, F_GETFL) & ~O_NONBLOCK);

    m_hFile = hFile;
    m_strFileName = lpszFileName;
    m_nReadError = 0;
    beginReading();
    return TRUE;
}

void CFile::beginReading()
{
    m_readDigest = AfxContentDigest();
    // A descriptor that cannot seek, or stands past the start, fails this test, and GetReadDigest
    // then gives null.
    m_bReadFromStart = m_hFile >= 0 && ::lseek(m_hFile, 0, SEEK_CUR) == 0;
    m_bReadToEnd = false;
    // Counting up before use makes the first pass 1, which leaves 0 for an object that has begun
    // no reading.
    m_nReadPass = ++readPasses;
}

void CFile::Close()
{
    if (m_hFile >= 0)
        ::close(m_hFile);
    m_hFile = -1;
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    if (m_hFile < 0 || m_nReadError != 0 || AfxReadStop::IsRequested())
        return 0;
    ssize_t count = 0;
    do {
        count = ::read(m_hFile, lpBuf, nCount);
    } while (count < 0 && errno == EINTR);
    if (count < 0) {
        m_nReadError = errno;
        return 0;
    }
    if (m_bReadFromStart)
        m_readDigest.Add(lpBuf, static_cast<size_t>(count));
    if (count == 0)
        m_bReadToEnd = true;
    AfxReadRecord::NoteRead(*this, static_cast<UINT>(count));
    return static_cast<UINT>(count);
}

BOOL CFile::ReadFailed(CFileException& error) const
{
    if (m_nReadError == 0)
        return FALSE;
    error.SetFromOsError(m_nReadError, m_strFileName);
    return TRUE;
}

BOOL CFile::Write(const void* lpBuf, UINT nCount, CFileException* pError)
{
    const char* bytes = static_cast<const char*>(lpBuf);
    // The system may take fewer bytes than asked: if 4 of 10 go out, the next turn writes 6 from
    // bytes + 4.
    while (nCount > 0) {
        const ssize_t written = ::write(m_hFile, bytes, nCount);
        if (written < 0 && errno == EINTR)
            continue;
        // A write that returns 0 sets no errno, so EIO stands in as the reason.
        if (written <= 0) {
            if (pError)
                pError->SetFromOsError(written < 0 ? errno : EIO, m_strFileName);
            return FALSE;
        }
        bytes += written;
        nCount -= static_cast<UINT>(written);
    }
    return TRUE;
}

BOOL CFile::SeekToBegin()
{
    if (m_hFile < 0 || ::lseek(m_hFile, 0, SEEK_SET) != 0)
        return FALSE;
    beginReading();
    return TRUE;
}

void CFile::Attach(int hFile, LPCTSTR lpszFileName)
{
    // Close is virtual, so a CStdioFile also drops its buffered bytes before the new descriptor
    // comes in.
    Close();
    m_hFile = hFile;
    m_strFileName = lpszFileName;
    m_nReadError = 0;
    beginReading();
}

int CFile::Detach()
{
    const int hFile = m_hFile;
    m_hFile = -1;
    return hFile;
}
