/*
 * Asks the window manager, through the xprop program, what it allows for a window, and judges the
 * printed text by the action names in it.
 */
#include "WindowManagerActions.h"

#include <QProcess>
#include <QWidget>

QString allowedActions(const QWidget* window)
{
    QProcess xprop;
    xprop.start("xprop", {"-id", QString::number(window->winId()), "_NET_WM_ALLOWED_ACTIONS"});
    xprop.waitForFinished();
    return QString::fromUtf8(xprop.readAllStandardOutput());
}

::testing::AssertionResult offersOnlyModalBoxActions(const QString& actions)
{
    // The required names come first: empty output, as when xprop could not start, fails here
    // instead of passing the checks for absent names below.
    for (const char* action : {"_NET_WM_ACTION_MOVE", "_NET_WM_ACTION_CLOSE"}) {
        if (!actions.contains(action))
            return ::testing::AssertionFailure() << "no " << action << " in " << actions.toStdString();
    }
    for (const char* action : {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                               "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_FULLSCREEN"}) {
        if (actions.contains(action))
            return ::testing::AssertionFailure() << action << " in " << actions.toStdString();
    }
    return ::testing::AssertionSuccess();
}
