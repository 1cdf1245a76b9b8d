/*
 * Opens the About box on a real desktop and checks its place, focus and the actions the window
 * manager allows it. The helper sends the About command, samples the box from a timer inside its
 * modal loop and cancels it, and the test then judges the last sample. The main window must have
 * its full frame first, since the box is measured against that rectangle.
 */
#include "DesktopWait.h"
#include "ProgramOnTheDesktop.h"
#include "WindowManagerActions.h"

#include <afx/core/resources/AfxRes.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct SeenBox {
    QRect frame;
    QString actions;
    bool active = false;
};

// The box as the window manager has framed it: the About command runs it
// modally, so it is looked at from within its own loop, then cancelled.
SeenBox openAboutBox(StartedProgram& run, const QRect& mainFrame)
{
    SeenBox seen;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box || !box->windowHandle() || box->windowHandle()->frameMargins().isNull())
            return;
        seen.frame = box->frameGeometry();
        seen.actions = allowedActions(box);
        seen.active = box->isActiveWindow();
        const QPoint offCentre = seen.frame.center() - mainFrame.center();
        // Frame, focus and actions may settle at different moments, so each framed sample
        // overwrites the last. After 201 counted ticks of 25 ms, about five seconds, the box
        // closes anyway and the test's expectations report what is still wrong.
        const bool settled = seen.active && seen.actions.contains("_NET_WM_ACTION_CLOSE") &&
                             std::abs(offCentre.x()) <= 2 && std::abs(offCentre.y()) <= 2;
        if (settled || watcher.property("ticks").toInt() > 200)
            box->reject();
        watcher.setProperty("ticks", watcher.property("ticks").toInt() + 1);
    });
    watcher.start(25);
    run.frame()->SendMessage(WM_COMMAND, ID_APP_ABOUT);
    return seen;
}

TEST_F(ProgramOnTheDesktop, TheAboutBoxOpensCentredOverTheMainWindowAndOffersOnlyMoveAndClose)
{
    QWidget* window = run.window();
    ASSERT_TRUE(desktopWaitUntil([&] { return window->frameGeometry().size() == QSize(640, 480); }));
    const QRect mainFrame = window->frameGeometry();

    const SeenBox box = openAboutBox(run, mainFrame);

    // A default QRect is null, so this fails when no framed sample was taken.
    ASSERT_FALSE(box.frame.isNull()) << "the box was shown and framed";
    EXPECT_TRUE(box.active) << "the box has the focus";
    const QPoint offCentre = box.frame.center() - mainFrame.center();
    EXPECT_LE(std::abs(offCentre.x()), 2) << "outer frames' centres " << offCentre.x() << " apart across";
    EXPECT_LE(std::abs(offCentre.y()), 2) << "outer frames' centres " << offCentre.y() << " apart down";
    EXPECT_TRUE(offersOnlyModalBoxActions(box.actions));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the box is closed";
}

} // namespace
