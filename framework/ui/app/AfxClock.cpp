/*
 * Implements the clock interface on QTimer. The shared clock hands each caller a timer of its own,
 * which fires through the event loop of its thread.
 */
#include "AfxClock.h"

#include <QTimer>

namespace {

class ToolkitTimer : public AfxClock::Timer {
public:
    explicit ToolkitTimer(std::function<void()> timeout)
    {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        // The connection belongs to m_timer, so destroying the timer also ends any pending
        // callback.
        QObject::connect(&m_timer, &QTimer::timeout, std::move(timeout));
    }
    // QTimer restarts a running wait, as the interface demands.
    void start(int milliseconds) override { m_timer.start(milliseconds); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

class ToolkitClock : public AfxClock {
public:
    std::unique_ptr<Timer> createTimer(std::function<void()> timeout) override
    {
        return std::make_unique<ToolkitTimer>(std::move(timeout));
    }
};

} // namespace

AfxClock& AfxClock::toolkit()
{
    // Made on first use and shared; callers do not own it.
    static ToolkitClock clock;
    return clock;
}
