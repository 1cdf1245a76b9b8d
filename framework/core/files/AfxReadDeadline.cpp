/*
 * Runs a timer thread that waits for the limit or the destructor, whichever comes first, and at
 * the limit sets the flag m_stop was built on.
 */
#include "AfxReadDeadline.h"

AfxReadDeadline::AfxReadDeadline(std::chrono::steady_clock::duration limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    m_timer = std::thread([this, deadline] {
        std::unique_lock lock(m_mutex);
        if (!m_ended.wait_until(lock, deadline, [this] { return m_bEnded; }))
            m_bPassed.store(true);
    });
}

AfxReadDeadline::~AfxReadDeadline()
{
    {
        const std::lock_guard lock(m_mutex);
        m_bEnded = true;
    }
    m_ended.notify_one();
    m_timer.join();
}
