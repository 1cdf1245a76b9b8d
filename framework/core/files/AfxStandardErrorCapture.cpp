/*
 * Swaps descriptor 2 for a file in memory and back, so output that bypasses stdio is caught too.
 * The constructor starts the capture, Restore ends it, and the captured text can be searched until
 * the destructor closes the file.
 */
#include "AfxStandardErrorCapture.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

AfxStandardErrorCapture::AfxStandardErrorCapture()
{
    std::fflush(stderr);
    m_hCapture = ::memfd_create("captured-errors", MFD_CLOEXEC);
    if (m_hCapture < 0)
        return;
    // The copy gets number 3 or above, so it cannot land in the slot of a standard stream that
    // happens to be closed.
    m_hOriginal = ::fcntl(2, F_DUPFD_CLOEXEC, 3);
    if (m_hOriginal < 0 || ::dup2(m_hCapture, 2) < 0) {
        if (m_hOriginal >= 0)
            ::close(m_hOriginal);
        m_hOriginal = -1;
        ::close(m_hCapture);
        m_hCapture = -1;
    }
}

AfxStandardErrorCapture::~AfxStandardErrorCapture()
{
    Restore();
    if (m_hCapture >= 0)
        ::close(m_hCapture);
}

void AfxStandardErrorCapture::Restore()
{
    if (m_hOriginal < 0)
        return;
    std::fflush(stderr);
    ::dup2(m_hOriginal, 2);
    ::close(m_hOriginal);
    m_hOriginal = -1;
}

std::string AfxStandardErrorCapture::FirstLineStartingWith(std::string_view prefix) const
{
    if (m_hCapture < 0)
        return {};
    std::string captured;
    char buffer[4096];
    // pread leaves alone the file offset that descriptor 2 shares, so later captured writes still
    // land at the end.
    for (ssize_t count;
         (count = ::pread(m_hCapture, buffer, sizeof buffer, static_cast<off_t>(captured.size()))) > 0;)
        captured.append(buffer, static_cast<size_t>(count));
    for (size_t start = 0; start < captured.size();) {
        const size_t end = std::min(captured.find('\n', start), captured.size());
        const std::string_view line(captured.data() + start, end - start);
        if (line.starts_with(prefix))
            return std::string(line);
        start = end + 1;
    }
    return {};
}
