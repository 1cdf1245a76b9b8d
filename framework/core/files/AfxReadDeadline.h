#pragma once

#include <afx/core/files/AfxReadStop.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// A time limit on the reading done on the thread that makes it: once the time
// has passed, every CFile read on that thread finds the end of its file
// (AfxReadStop), so a file of any size is read for that long at most. The
// reader then sees a file cut short, so whoever sets the limit asks HasPassed
// before trusting what was read.
class AfxReadDeadline {
public:
    explicit AfxReadDeadline(std::chrono::steady_clock::duration limit);
    ~AfxReadDeadline();
    AfxReadDeadline(const AfxReadDeadline&) = delete;
    AfxReadDeadline& operator=(const AfxReadDeadline&) = delete;

    // Whether the time ran out, and so the reading may have been cut short.
    bool HasPassed() const { return m_bPassed.load(); }

private:
    std::atomic<bool> m_bPassed{false};
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_bEnded = false;
    AfxReadStop m_stop{m_bPassed};
    std::thread m_timer;
};
