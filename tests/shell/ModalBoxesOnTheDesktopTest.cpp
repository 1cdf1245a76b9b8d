#include "DesktopWait.h"
#include "StartedProgram.h"
#include "TemporaryFolder.h"
#include "WindowManagerActions.h"

#include <afx/core/resources/AfxRes.h>
#include <afx/ui/app/CWinApp.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

struct ModalBoxRow {
    const char* name;
    // Runs the box modally; returns when it is closed.
    std::function<void(StartedProgram&)> open;
    // The object name of the button in the box that opens a second box over
    // it; none: the box is closed as soon as it has been looked at.
    const char* buttonForBoxOver;
};

void PrintTo(const ModalBoxRow& row, std::ostream* os)
{
    *os << row.name;
}

struct SeenBox {
    QString title;
    QString actions;
};

// The boxes as the window manager has framed them, looked at from within their
// own loops: each once it is framed and offered some actions, then closed, the
// first after opening the box over it if the row asks for one.
std::vector<SeenBox> openBoxes(StartedProgram& run, const ModalBoxRow& row)
{
    std::vector<SeenBox> seen;
    std::vector<QDialog*> lookedAt;
    bool waitingForBoxOver = false;
    QTimer watcher;
    const QDeadlineTimer deadline(desktopEventBound);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (deadline.hasExpired()) {
            box->reject();
            return;
        }
        if (std::find(lookedAt.begin(), lookedAt.end(), box) != lookedAt.end()) {
            if (!waitingForBoxOver)
                box->reject();
            return;
        }
        const bool framed = box->windowHandle() && !box->windowHandle()->frameMargins().isNull();
        const QString actions = framed ? allowedActions(box) : QString();
        if (!actions.contains("_NET_WM_ACTION_CLOSE"))
            return;
        lookedAt.push_back(box);
        seen.push_back({box->windowTitle(), actions});
        waitingForBoxOver = row.buttonForBoxOver && seen.size() == 1;
        if (!waitingForBoxOver) {
            box->reject();
            return;
        }
        if (auto* button = box->findChild<QPushButton*>(row.buttonForBoxOver))
            QTimer::singleShot(0, button, &QPushButton::click);
    });
    watcher.start(25);
    row.open(run);
    return seen;
}

class ModalBox : public ::testing::TestWithParam<ModalBoxRow> {};

// Under openbox every box the framework shows, its own and Qt's, offers moving
// and closing only, as the about box does.
TEST_P(ModalBox, OffersOnlyMoveAndClose)
{
    TemporaryFolder folder;
    StartedProgram run({folder.write("sine.txt", "FOURIER\n1 50 0\n")});
    ASSERT_TRUE(run.started());
    run.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(run.window(), desktopEventBound));

    const std::vector<SeenBox> seen = openBoxes(run, GetParam());

    ASSERT_EQ(seen.size(), GetParam().buttonForBoxOver ? 2U : 1U) << "the boxes were shown and framed";
    for (const SeenBox& box : seen)
        EXPECT_TRUE(offersOnlyModalBoxActions(box.actions)) << box.title.toStdString();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "every box is closed";
}

// The framework's own ways to the boxes, past the test application's answers.
void showMessage(StartedProgram& run)
{
    run.app().CWinApp::DoMessageBox("Nothing to save: the document is empty.", MB_ICONINFORMATION);
}

void promptForName(StartedProgram& run, BOOL bOpenFileDialog)
{
    CString name;
    run.app().CWinApp::DoPromptFileName(name, bOpenFileDialog);
}

void sendCommand(StartedProgram& run, UINT nID)
{
    run.frame()->SendMessage(WM_COMMAND, nID);
}

INSTANTIATE_TEST_SUITE_P(
    FrameworkAndQt, ModalBox,
    ::testing::Values(
        ModalBoxRow{"MessageBox", showMessage, nullptr},
        ModalBoxRow{"PrintDialog", [](StartedProgram& run) { sendCommand(run, ID_FILE_PRINT); }, nullptr},
        ModalBoxRow{"PrintSetupDialog", [](StartedProgram& run) { sendCommand(run, ID_FILE_PRINT_SETUP); },
                    nullptr},
        ModalBoxRow{"PrintPropertiesOverThePrintDialog",
                    [](StartedProgram& run) { sendCommand(run, ID_FILE_PRINT); }, "properties"},
        ModalBoxRow{"OpenDialog", [](StartedProgram& run) { promptForName(run, TRUE); }, nullptr},
        ModalBoxRow{"SaveAsDialog", [](StartedProgram& run) { promptForName(run, FALSE); }, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

QString xprop(const QStringList& arguments)
{
    QProcess process;
    process.start("xprop", arguments);
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The window the running window manager names itself on (EWMH).
QString windowManagerCheckWindow()
{
    const QString line = xprop({"-root", "_NET_SUPPORTING_WM_CHECK"});
    return line.mid(line.lastIndexOf(' ') + 1).trimmed();
}

// The window types a modal box gets once shown, as xprop prints them.
QString typesOfAMessageBox(StartedProgram& run)
{
    QString types;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        types = xprop({"-id", QString::number(box->winId()), "_NET_WM_WINDOW_TYPE"});
        box->reject();
    });
    watcher.start(25);
    showMessage(run);
    return types;
}

// Only openbox, which takes minimise away from no dialog whatever its hints
// say, gets the toolbar type first; under a window manager of another name the
// box is a plain dialog.
TEST(ModalBoxType, IsAToolbarDialogUnderOpenboxAndAPlainDialogUnderAnother)
{
    TemporaryFolder folder;
    StartedProgram run({folder.write("sine.txt", "FOURIER\n1 50 0\n")});
    ASSERT_TRUE(run.started());
    const QString check = windowManagerCheckWindow();
    ASSERT_TRUE(xprop({"-id", check, "_NET_WM_NAME"}).contains("\"Openbox\""));

    EXPECT_TRUE(typesOfAMessageBox(run).contains("_NET_WM_WINDOW_TYPE_TOOLBAR, _NET_WM_WINDOW_TYPE_DIALOG"));

    QProcess::execute("xprop", {"-id", check, "-f", "_NET_WM_NAME", "8u", "-set", "_NET_WM_NAME", "Another"});
    const QString underAnother = typesOfAMessageBox(run);
    QProcess::execute("xprop", {"-id", check, "-f", "_NET_WM_NAME", "8u", "-set", "_NET_WM_NAME", "Openbox"});
    EXPECT_TRUE(underAnother.contains("= _NET_WM_WINDOW_TYPE_DIALOG")) << underAnother.toStdString();
    EXPECT_FALSE(underAnother.contains("TOOLBAR")) << underAnother.toStdString();
}

} // namespace
