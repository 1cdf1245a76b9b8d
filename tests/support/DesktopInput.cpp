/*
 * Turns key presses, clicks and drags into argument lists for a single xdotool run each.
 */
#include "DesktopInput.h"

#include <QProcess>
#include <QStringList>

namespace {

bool xdotool(const QStringList& arguments)
{
    // execute returns a negative number when xdotool cannot start or crashes, so these count as
    // failures too.
    return QProcess::execute("xdotool", arguments) == 0;
}

QStringList moveTo(QPoint global)
{
    return {"mousemove", QString::number(global.x()), QString::number(global.y())};
}

} // namespace

bool pressKeys(std::initializer_list<const char*> keys)
{
    QStringList arguments{"key"};
    for (const char* key : keys)
        arguments << key;
    return xdotool(arguments);
}

bool clickAt(QPoint global)
{
    return xdotool(moveTo(global) << "click"
                                  << "1");
}

bool dragFromTo(QPoint from, QPoint to)
{
    QStringList arguments = moveTo(from) << "mousedown"
                                         << "1";
    // From (0, 0) to (100, 40) the pointer stops at (25, 10), (50, 20), (75, 30) and (100, 40).
    constexpr int steps = 4;
    for (int step = 1; step <= steps; ++step)
        arguments << moveTo(from + (to - from) * step / steps);
    return xdotool(arguments << "mouseup"
                             << "1");
}
