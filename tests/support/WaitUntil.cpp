/*
 * Checks the condition between event loops of 25 ms: a limit of 60 gives three rounds, then a last
 * check.
 */
#include "WaitUntil.h"

#include <QEventLoop>
#include <QTimer>

bool waitUntil(const std::function<bool()>& condition, int milliseconds)
{
    for (int waited = 0; waited < milliseconds; waited += 25) {
        if (condition())
            return true;
        QEventLoop loop;
        QTimer::singleShot(25, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return condition();
}
