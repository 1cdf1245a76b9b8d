/*
 * Records what is read from files on a thread while an InPlace object is alive there. NoteRead
 * hands each read to the innermost record, whose note keeps one pass per reader and reading, with
 * a digest, the file's identity and a descriptor of its own until Clear.
 */
#include "AfxReadRecord.h"

#include <afx/core/files/CFile.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Returned by reference so that InPlace can both save and replace the thread's pointer.
AfxReadRecord*& innermostRecord()
{
    thread_local AfxReadRecord* pRecord = nullptr;
    return pRecord;
}

} // namespace

AfxReadRecord::~AfxReadRecord()
{
    Clear();
}

void AfxReadRecord::Clear()
{
    for (const Pass& pass : m_passes)
        ::close(pass.hFile);
    m_passes.clear();
}

AfxReadRecord::InPlace::InPlace(AfxReadRecord& record) : m_pOuter(innermostRecord())
{
    innermostRecord() = &record;
}

AfxReadRecord::InPlace::~InPlace()
{
    // Brings back the outer record, so InPlace objects must end in the reverse order of their
    // making.
    innermostRecord() = m_pOuter;
}

void AfxReadRecord::NoteRead(const CFile& file, UINT nCount)
{
    if (AfxReadRecord* pRecord = innermostRecord())
        pRecord->note(file, nCount);
}

void AfxReadRecord::note(const CFile& file, UINT nCount)
{
    if (m_pBytesRead)
        m_pBytesRead->fetch_add(nCount, std::memory_order_relaxed);
    const AfxContentDigest* pDigest = file.GetReadDigest();
    if (!pDigest)
        return;
    // A reading from the file's start is a pass of its own; one that goes on
    // updates the pass of the same reader.
    Pass* pPass = nullptr;
    for (auto it = m_passes.rbegin(); it != m_passes.rend() && !pPass; ++it) {
        if (it->pReader == &file && it->nReaderPass == file.GetReadPass())
            pPass = &*it;
    }
    if (!pPass) {
        // A digest longer than this read covers earlier bytes that no pass here recorded, so
        // nothing is started.
        if (pDigest->GetLength() != nCount)
            return;
        struct stat status {};
        // The duplicate stays open after the reader closes its own, which keeps the inode number
        // from being reused.
        const int hFile = ::fcntl(file.GetHandle(), F_DUPFD_CLOEXEC, 0);
        if (hFile < 0 || ::fstat(hFile, &status) != 0) {
            if (hFile >= 0)
                ::close(hFile);
            return;
        }
        pPass = &m_passes.emplace_back(
            Pass{&file, file.GetReadPass(), status.st_dev, status.st_ino, hFile, {}, false});
    }
    pPass->digest = *pDigest;
    pPass->bReachedEnd = file.HasReadToEnd();
}
