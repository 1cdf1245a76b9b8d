/*
 * Asks the condition again after each 25 ms turn of an event loop.
 */
#include "DesktopWait.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

bool desktopWaitUntil(const std::function<bool()>& condition)
{
    const QDeadlineTimer deadline(desktopEventBound);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QEventLoop loop;
        // The timer ends the loop even when no event arrives.
        QTimer::singleShot(25, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}
