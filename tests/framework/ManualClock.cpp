/*
 * Implements a clock for tests whose timers fire from within advance. Timers enter themselves in
 * the clock's list when made and leave it when destroyed, so the clock has to outlive them.
 */
#include "ManualClock.h"

#include <algorithm>
#include <climits>

class ManualClock::ManualTimer : public AfxClock::Timer {
public:
    ManualTimer(ManualClock& clock, std::function<void()> timeout)
        : m_clock(clock), m_timeout(std::move(timeout))
    {
        m_clock.m_timers.push_back(this);
    }
    ~ManualTimer() override { std::erase(m_clock.m_timers, this); }
    void start(int milliseconds) override { m_due = m_clock.m_now + milliseconds; }
    void stop() override { m_due = -1; }
    bool isActive() const override { return m_due >= 0; }

    long long due() const { return m_due; }
    void fire()
    {
        // Cleared before the call, so that a timeout may start its own timer again without losing
        // the new moment.
        m_due = -1;
        m_timeout();
    }

private:
    ManualClock& m_clock;
    std::function<void()> m_timeout;
    // Minus one means not running. Time starts at 0 and moves forward, which keeps real moments
    // from being negative.
    long long m_due = -1;
};

ManualClock::ManualClock() = default;

ManualClock::~ManualClock() = default;

std::unique_ptr<AfxClock::Timer> ManualClock::createTimer(std::function<void()> timeout)
{
    return std::make_unique<ManualTimer>(*this, std::move(timeout));
}

void ManualClock::advance(int milliseconds)
{
    const long long end = m_now + milliseconds;
    // The list is searched afresh after each firing, because a timeout may start or stop timers. A
    // timer of 10 ms that restarts itself fires at 10 and 20 during advance(25), and the clock
    // then stands at 25.
    for (;;) {
        ManualTimer* pNext = nullptr;
        for (ManualTimer* pTimer : m_timers) {
            // With equal moments the strict comparison keeps the timer that was created first.
            if (pTimer->isActive() && pTimer->due() <= end && (!pNext || pTimer->due() < pNext->due()))
                pNext = pTimer;
        }
        if (!pNext)
            break;
        m_now = pNext->due();
        pNext->fire();
    }
    m_now = end;
}

std::vector<int> ManualClock::running() const
{
    std::vector<int> left;
    for (const ManualTimer* pTimer : m_timers) {
        if (pTimer->isActive())
            left.push_back(static_cast<int>(pTimer->due() - m_now));
    }
    std::sort(left.begin(), left.end());
    return left;
}
