#pragma once

#include <afx/core/files/AfxContentDigest.h>
#include <afx/core/objects/AfxTypes.h>

#include <sys/types.h>

#include <atomic>
#include <vector>

class CFile;

// What the reading on one thread took from files, kept while the record is in
// place on that thread: for each reading of a file from its start (a pass),
// which file it was, a descriptor of it, how many bytes were read and their
// digest, and whether the reading found the file's end. A reading can then be
// checked against the file as it stands (AfxReadWhole).
class AfxReadRecord {
public:
    struct Pass {
        const CFile* pReader;
        unsigned nReaderPass; // the reader's own count of readings from the start
        dev_t device;
        ino_t inode;
        int hFile; // the record's own descriptor of the file read
        AfxContentDigest digest;
        bool bReachedEnd;
    };

    // pBytesRead, when given, counts every byte read while the record is in
    // place, for another thread to show.
    explicit AfxReadRecord(std::atomic<long long>* pBytesRead = nullptr) : m_pBytesRead(pBytesRead) {}
    ~AfxReadRecord();
    AfxReadRecord(const AfxReadRecord&) = delete;
    AfxReadRecord& operator=(const AfxReadRecord&) = delete;

    const std::vector<Pass>& GetPasses() const { return m_passes; }
    // Forgets the passes, for a reading done again.
    void Clear();

    // Called by CFile after each read on the calling thread that gave bytes or
    // found the end: the innermost record in place there notes it.
    static void NoteRead(const CFile& file, UINT nCount);

    // Puts a record in place on the calling thread for its lifetime.
    class InPlace {
    public:
        explicit InPlace(AfxReadRecord& record);
        ~InPlace();
        InPlace(const InPlace&) = delete;
        InPlace& operator=(const InPlace&) = delete;

    private:
        AfxReadRecord* m_pOuter;
    };

private:
    void note(const CFile& file, UINT nCount);

    std::vector<Pass> m_passes;
    std::atomic<long long>* m_pBytesRead;
};
