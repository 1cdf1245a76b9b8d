#include "DesktopWait.h"
#include "StartedProgram.h"
#include "TemporaryFolder.h"

#include <afx/ui/windows/CView.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

// The program on a Wayland compositor (a headless Weston that
// run-on-weston.sh starts and stops): it opens a series, shows its graph and
// says nothing on standard error; the X11-only pieces step aside.

namespace {

const std::string kSine = "FOURIER\n1 50 3.141592653589793\n";

int redPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
    }
    return count;
}

// The compositor's screen, through its screenshooter, which writes a PNG
// into the folder it runs in.
QImage screenOfTheCompositor(const TemporaryFolder& folder)
{
    QProcess shooter;
    shooter.setWorkingDirectory(QString::fromStdString(folder.path()));
    shooter.start("weston-screenshooter", {});
    if (!shooter.waitForFinished(desktopEventBound) || shooter.exitCode() != 0)
        return QImage();
    QDir dir(QString::fromStdString(folder.path()));
    QImage screen;
    for (const QString& name : dir.entryList({"wayland-screenshot-*.png"})) {
        screen = QImage(dir.filePath(name)).convertToFormat(QImage::Format_RGB32);
        dir.remove(name);
    }
    return screen;
}

// Messages Qt gives while a test runs, which would reach standard error.
std::vector<std::string> g_messages;

void keepMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_messages.push_back(message.toStdString());
}

TEST(ProgramOnWayland, OpensAFileShowsItsGraphAndPrintsNothing)
{
    TemporaryFolder folder;
    const std::string series = folder.write("sine & co.txt", kSine);
    QProcess program;
    program.start(SINUSCRIBE_PROGRAM, {QString::fromStdString(series)});
    ASSERT_TRUE(program.waitForStarted(desktopEventBound));
    // The curve, drawn in red, is on the compositor's screen.
    EXPECT_TRUE(desktopWaitUntil([&] { return redPixels(screenOfTheCompositor(folder)) > 500; }));
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(desktopEventBound));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(program.readAllStandardError().toStdString(), "");
}

TEST(ProgramOnWayland, ShowsTheGraphItExportsAndGivesNoWarningOpeningAFileWhileShown)
{
    ASSERT_EQ(QGuiApplication::platformName(), "wayland");
    TemporaryFolder folder;
    const std::string series = folder.write("sine.txt", kSine);
    g_messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
    {
        StartedProgram run{std::initializer_list<std::string>{}};
        ASSERT_TRUE(run.started());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(run.window(), desktopEventBound));
        ASSERT_NE(run.app().OpenDocumentFile(series.c_str()), nullptr);
        QWidget* view = run.frame()->GetActiveView()->widget();
        QImage exported;
        QImage shown;
        EXPECT_TRUE(desktopWaitUntil([&] {
            const std::string out = folder.pathOf("graph.png");
            QProcess exporter;
            exporter.start(SINUSCRIBE_PROGRAM,
                           {"--export", QString::fromStdString(out), "--size",
                            QStringLiteral("%1x%2").arg(view->width()).arg(view->height()),
                            QString::fromStdString(series)});
            exporter.waitForFinished(desktopEventBound);
            exported = QImage(QString::fromStdString(out)).convertToFormat(QImage::Format_RGB32);
            shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
            return !exported.isNull() && shown == exported;
        }));
        // Idle time refreshes the bars, the lock-key panes among them.
        run.idle();
    }
    qInstallMessageHandler(previous);
    EXPECT_TRUE(g_messages.empty()) << g_messages.front();
}

} // namespace
