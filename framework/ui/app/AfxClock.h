#pragma once

#include <functional>
#include <memory>

// Where the framework's waits measured in time come from: the toolkit's timers,
// or a clock of the caller's (one whose time moves only when told, for
// instance), so that rules about time can be watched at work.
class AfxClock {
public:
    // Calls its timeout once, the given time after it was last started.
    class Timer {
    public:
        virtual ~Timer() = default;
        // Starts the wait anew; a wait already running is given up.
        virtual void start(int milliseconds) = 0;
        virtual void stop() = 0;
        virtual bool isActive() const = 0;
    };

    virtual ~AfxClock() = default;
    virtual std::unique_ptr<Timer> createTimer(std::function<void()> timeout) = 0;

    // The toolkit's precise timers, run by the thread's event loop.
    static AfxClock& toolkit();
};
