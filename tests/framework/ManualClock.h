#pragma once

#include <afx/ui/app/AfxClock.h>

#include <memory>
#include <vector>

// A clock whose time moves only when the test moves it: each timer started on
// it fires during the advance that reaches its moment, in the order of their
// moments.
class ManualClock : public AfxClock {
public:
    ManualClock();
    ~ManualClock() override;

    std::unique_ptr<Timer> createTimer(std::function<void()> timeout) override;

    // Moves the time on, firing the timers due meanwhile.
    void advance(int milliseconds);
    // The milliseconds left to each running timer, shortest first.
    std::vector<int> running() const;

    class ManualTimer;

private:
    long long m_now = 0;
    std::vector<ManualTimer*> m_timers;
};
