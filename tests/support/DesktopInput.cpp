/*
 * Acts as the user's keyboard and mouse by running xdotool, one process for each call, and waiting
 * for it to exit. Actions that belong together, such as a move and a click, are chained in one
 * argument list and so run in order within one process.
 */
#include "DesktopInput.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStringList>

#include <cmath>

namespace {

bool xdotool(const QStringList& arguments)
{
    return QProcess::execute("xdotool", arguments) == 0;
}

// Qt's positions are in its own pixels, which a scale factor makes larger than
// the X server's: xdotool takes the server's.
QStringList moveTo(QPoint global)
{
    // A point outside the screens is scaled as on the primary one; with no screen at all it passes
    // unchanged.
    const QScreen* screen = QGuiApplication::screenAt(global);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    const double scale = screen ? screen->devicePixelRatio() : 1.0;
    // Only the distance from the screen's corner is scaled: with the corner at 1000 and a scale of
    // 2, x = 1100 becomes 1000 + 200 = 1200.
    const QPoint native(origin.x() + static_cast<int>(std::lround((global.x() - origin.x()) * scale)),
                        origin.y() + static_cast<int>(std::lround((global.y() - origin.y()) * scale)));
    return {"mousemove", QString::number(native.x()), QString::number(native.y())};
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

bool movePointerTo(QPoint global)
{
    return xdotool(moveTo(global));
}

namespace {

QStringList pressAndMoveArguments(QPoint from, QPoint to)
{
    QStringList arguments = moveTo(from) << "mousedown"
                                         << "1";
    constexpr int steps = 4;
    // The last step lands exactly on the target: a drag of 100 pixels passes 25, 50, 75 and 100.
    for (int step = 1; step <= steps; ++step)
        arguments << moveTo(from + (to - from) * step / steps);
    return arguments;
}

} // namespace

bool pressAndMove(QPoint from, QPoint to)
{
    return xdotool(pressAndMoveArguments(from, to));
}

bool releaseButton()
{
    return xdotool({"mouseup", "1"});
}

bool dragFromTo(QPoint from, QPoint to)
{
    return xdotool(pressAndMoveArguments(from, to) << "mouseup"
                                                   << "1");
}
