#include "AfxWholeRead.h"

#include <afx/core/files/AfxContentDigest.h>
#include <afx/core/files/AfxReadRecord.h>
#include <afx/core/files/AfxReadStop.h>
#include <afx/core/strings/AfxQuotedName.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

// The calling thread's own inotify instance, kept as long as the thread lives:
// closing one waits for the kernel's grace period, milliseconds that would
// otherwise come between every reading and its result. Watches come and go
// on it, one reading at a time.
int threadsNotices()
{
    struct Instance {
        int hNotices = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ~Instance()
        {
            if (hNotices >= 0)
                ::close(hNotices);
        }
    };
    thread_local const Instance instance;
    return instance.hNotices;
}

// A watch on the file's contents for the length of one reading. A watch the
// kernel refuses watches nothing: the second reading then decides alone.
class WriteWatch {
public:
    explicit WriteWatch(LPCTSTR lpszPathName) : m_hNotices(threadsNotices())
    {
        // What an earlier reading's watch left queued is not this reading's.
        eventsOfThisWatch();
        m_watch = m_hNotices >= 0 ? ::inotify_add_watch(m_hNotices, lpszPathName, IN_MODIFY) : -1;
    }
    ~WriteWatch()
    {
        if (m_watch >= 0)
            ::inotify_rm_watch(m_hNotices, m_watch);
    }
    WriteWatch(const WriteWatch&) = delete;
    WriteWatch& operator=(const WriteWatch&) = delete;

    bool sawWrite() { return eventsOfThisWatch(); }

    // Whether a write comes within nMilliseconds; without a watch, none is seen.
    bool writeWithin(int nMilliseconds)
    {
        if (m_watch < 0)
            return false;
        pollfd notices{m_hNotices, POLLIN, 0};
        int ready = 0;
        do {
            ready = ::poll(&notices, 1, nMilliseconds);
        } while (ready < 0 && errno == EINTR);
        return ready > 0 && sawWrite();
    }

private:
    // Takes every queued event; true when one was a write under this watch.
    bool eventsOfThisWatch()
    {
        alignas(inotify_event) char buffer[16 * (sizeof(inotify_event) + NAME_MAX + 1)];
        bool bWritten = false;
        for (;;) {
            const ssize_t length = m_hNotices >= 0 ? ::read(m_hNotices, buffer, sizeof buffer) : -1;
            if (length < 0 && errno == EINTR)
                continue;
            if (length <= 0)
                return bWritten;
            for (ssize_t offset = 0; offset < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
                offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                bWritten = bWritten || (m_watch >= 0 && event->wd == m_watch && (event->mask & IN_MODIFY)) ||
                           (event->mask & IN_Q_OVERFLOW);
            }
        }
    }

    int m_hNotices;
    int m_watch = -1;
};

// Reads the pass's bytes again from its own descriptor of the file.
bool readsTheSameAgain(const AfxReadRecord::Pass& pass)
{
    const long long length = pass.digest.GetLength();
    AfxContentDigest again;
    char buffer[65536];
    while (again.GetLength() < length) {
        const size_t wanted =
            static_cast<size_t>(std::min<long long>(sizeof buffer, length - again.GetLength()));
        const ssize_t count = ::pread(pass.hFile, buffer, wanted, static_cast<off_t>(again.GetLength()));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0 || AfxReadStop::IsRequested())
            return false;
        again.Add(buffer, static_cast<size_t>(count));
    }
    if (!(again == pass.digest))
        return false;
    if (!pass.bReachedEnd)
        return true;
    ssize_t count = 0;
    do {
        count = ::pread(pass.hFile, buffer, 1, static_cast<off_t>(length));
    } while (count < 0 && errno == EINTR);
    return count == 0;
}

// Whether some program holds the file open for writing, as one does between
// the writes of one save: a read lease is refused while it does (fcntl's
// F_SETLEASE). The lease is given back at once; a writer opening the file in
// between waits only that long, and the lease's break signal is ignored.
// Where no lease can be had (a file of another owner, a file system without
// leases) nothing is known, and no writer is assumed.
bool isOpenForWriting(int hFile)
{
    static const bool bSignalIgnored = [] {
        struct sigaction action {};
        if (::sigaction(SIGIO, nullptr, &action) == 0 && action.sa_handler == SIG_DFL)
            std::signal(SIGIO, SIG_IGN);
        return true;
    }();
    (void)bSignalIgnored;
    if (::fcntl(hFile, F_SETLEASE, F_RDLCK) == 0) {
        ::fcntl(hFile, F_SETLEASE, F_UNLCK);
        return false;
    }
    return errno == EAGAIN;
}

bool sawOneState(const AfxReadRecord& record)
{
    const std::vector<AfxReadRecord::Pass>& passes = record.GetPasses();
    for (const AfxReadRecord::Pass& pass : passes) {
        if (pass.device != passes.front().device || pass.inode != passes.front().inode ||
            !readsTheSameAgain(pass))
            return false;
    }
    return true;
}

} // namespace

AfxReadOutcome AfxReadWhole(LPCTSTR lpszPathName, const std::function<bool()>& read,
                            std::atomic<long long>* pBytesRead)
{
    for (int attempt = 0; attempt < AfxWholeReadAttempts; ++attempt) {
        WriteWatch watch(lpszPathName);
        AfxReadRecord record(pBytesRead);
        bool bRead = false;
        {
            const AfxReadRecord::InPlace inPlace(record);
            bRead = read();
        }
        // A stopped reading found an end that is not the file's.
        if (!bRead || AfxReadStop::IsRequested())
            return AfxReadOutcome::Failed;
        // The notice of a write comes only after its bytes are in the file, so
        // it is looked at after the second reading, by when any write the
        // first one saw has been told.
        const bool bSameAgain = sawOneState(record);
        if (AfxReadStop::IsRequested())
            return AfxReadOutcome::Failed;
        if (!bSameAgain || watch.sawWrite())
            continue;
        // A file still open for writing may be between two writes of one
        // save: what was read counts once no write has come for a while.
        const std::vector<AfxReadRecord::Pass>& passes = record.GetPasses();
        if (passes.empty() || !isOpenForWriting(passes.front().hFile) ||
            !watch.writeWithin(AfxQuietMilliseconds))
            return AfxReadOutcome::Whole;
    }
    return AfxReadOutcome::KeptChanging;
}

CString AfxKeptChangingMessage(LPCTSTR lpszPathName)
{
    return AfxQuotedName(lpszPathName) + " kept changing while it was read.";
}
