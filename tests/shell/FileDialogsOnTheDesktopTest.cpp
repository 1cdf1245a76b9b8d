#include "DesktopWait.h"
#include "FileNameAnswer.h"
#include "ProgramOnTheDesktop.h"
#include "TemporaryFolder.h"

#include <afx/core/documents/CDocument.h>
#include <afx/core/resources/AfxRes.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QTimer>
#include <QTreeView>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Answers the program's file prompts with the framework's own dialog, as the
// program does outside the tests.
FileNameAnswer::Answer realDialog(StartedProgram& run)
{
    return [&run](CString& fileName, BOOL bOpenFileDialog) {
        return run.app().CWinApp::DoPromptFileName(fileName, bOpenFileDialog);
    };
}

// Sends nID; once a file dialog shows, lets look see it when ready says it is,
// then cancels it. False when no dialog of Qt's own was shown on the screen.
bool lookAtFileDialog(StartedProgram& run, UINT nID, const std::function<bool(QFileDialog&)>& ready,
                      const std::function<void(QFileDialog&)>& look)
{
    bool seen = false;
    int ticks = 0;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || seen)
            return;
        // A platform's own dialog stands in for Qt's, which is then never shown.
        const bool onScreen = !dialog->testAttribute(Qt::WA_DontShowOnScreen) && dialog->windowHandle() &&
                              dialog->windowHandle()->isExposed();
        if (onScreen && ready(*dialog)) {
            look(*dialog);
            seen = true;
        }
        if (seen || ++ticks * 25 > desktopEventBound)
            dialog->reject();
    });
    watcher.start(25);
    run.frame()->SendMessage(WM_COMMAND, nID);
    return seen;
}

bool hasRows(const QFileDialog& dialog)
{
    const auto* details = dialog.findChild<QTreeView*>("treeView");
    return details && details->model() && details->model()->rowCount(details->rootIndex()) > 0;
}

struct DialogRow {
    const char* name;
    UINT nID;
};

void PrintTo(const DialogRow& row, std::ostream* os)
{
    *os << row.name;
}

class FileDialog : public ProgramOnTheDesktop, public ::testing::WithParamInterface<DialogRow> {};

// Qt's own dialog under any platform theme (a GTK theme's would be GTK's), in
// its detail view, opens wide enough that no file's size, type or date is cut.
TEST_P(FileDialog, IsQtsOwnWithRoomForEveryColumnButTheName)
{
    TemporaryFolder folder;
    const std::string series = folder.write("sine.txt", "FOURIER\n" + std::string(832 - 8, ' '));
    ASSERT_NE(run.app().OpenDocumentFile(series.c_str()), nullptr);
    const FileNameAnswer answer(realDialog(run));

    int columnsLookedAt = 0;
    const bool shown = lookAtFileDialog(run, GetParam().nID, hasRows, [&](QFileDialog& dialog) {
        ASSERT_EQ(dialog.viewMode(), QFileDialog::Detail);
        auto* details = dialog.findChild<QTreeView*>("treeView");
        const QAbstractItemModel* model = details->model();
        const QFontMetrics metrics(details->font());
        for (int row = 0; row < model->rowCount(details->rootIndex()); ++row) {
            for (int column = 1; column < model->columnCount(details->rootIndex()); ++column) {
                const QModelIndex cell = model->index(row, column, details->rootIndex());
                const QString text = cell.data().toString();
                EXPECT_LE(metrics.horizontalAdvance(text), details->visualRect(cell).width())
                    << "column " << column << ": " << text.toStdString();
                ++columnsLookedAt;
            }
        }
    });

    ASSERT_TRUE(shown) << "Qt's own dialog showed on the screen";
    EXPECT_GE(columnsLookedAt, 3) << "size, type and date";
}

INSTANTIATE_TEST_SUITE_P(OpenAndSaveAs, FileDialog,
                         ::testing::Values(DialogRow{"Open", ID_FILE_OPEN},
                                           DialogRow{"SaveAs", ID_FILE_SAVE_AS}),
                         [](const auto& info) { return std::string(info.param.name); });

QString shownFolder(const QFileDialog& dialog)
{
    return dialog.directory().absolutePath();
}

// File Open starts where the user is: the shown file's folder, or with none
// the folder of the last file chosen in this run; not the working folder.
TEST_F(ProgramOnTheDesktop, FileOpenStartsInTheShownFilesFolderOrTheLastOneChosen)
{
    TemporaryFolder shown;
    TemporaryFolder chosen;
    const std::string series = shown.write("sine.txt", "FOURIER\n1 50 0\n");
    const std::string other = chosen.write("other.txt", "FOURIER\n1 60 0\n");
    ASSERT_NE(run.app().OpenDocumentFile(series.c_str()), nullptr);
    const FileNameAnswer answer(realDialog(run));
    const auto always = [](QFileDialog&) { return true; };

    QString startedIn;
    ASSERT_TRUE(
        lookAtFileDialog(run, ID_FILE_OPEN, always, [&](QFileDialog& d) { startedIn = shownFolder(d); }));
    EXPECT_EQ(startedIn.toStdString(), shown.path());

    // Chosen in the dialog, the other file; then File New shows none.
    bool accepted = false;
    QTimer chooser;
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        QDialog* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* nameField = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
        if (!nameField)
            return;
        nameField->setText(QString::fromStdString(other));
        dialog->accept();
        accepted = true;
    });
    chooser.start(25);
    run.frame()->SendMessage(WM_COMMAND, ID_FILE_OPEN);
    chooser.stop();
    ASSERT_TRUE(accepted);
    ASSERT_EQ(run.frame()->GetActiveDocument()->GetPathName().str(), other);
    run.frame()->SendMessage(WM_COMMAND, ID_FILE_NEW);
    ASSERT_TRUE(run.frame()->GetActiveDocument()->GetPathName().IsEmpty());

    ASSERT_TRUE(
        lookAtFileDialog(run, ID_FILE_OPEN, always, [&](QFileDialog& d) { startedIn = shownFolder(d); }));
    EXPECT_EQ(startedIn.toStdString(), chosen.path());
}

} // namespace
