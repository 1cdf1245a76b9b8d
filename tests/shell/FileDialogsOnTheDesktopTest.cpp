#include "CSinuscribeDoc.h"
#include "DesktopInput.h"
#include "DesktopWait.h"
#include "FileNameAnswer.h"
#include "MessageRecorder.h"
#include "ProgramOnTheDesktop.h"
#include "TemporaryFolder.h"

#include <afx/core/documents/CDocument.h>
#include <afx/core/resources/AfxRes.h>
#include <afx/ui/app/AfxFileDialog.h>
#include <afx/ui/app/FolderEntriesModel.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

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
// then cancels it. False when no dialog was shown on the screen.
bool lookAtFileDialog(StartedProgram& run, UINT nID, const std::function<bool(AfxFileDialog&)>& ready,
                      const std::function<void(AfxFileDialog&)>& look)
{
    bool seen = false;
    int ticks = 0;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<AfxFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || seen)
            return;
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

bool hasRows(const AfxFileDialog& dialog)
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

// The dialog opens wide enough that no file's size, type or date is cut, in
// a folder with more files than it shows at once, so that a scroll bar runs
// down beside them and none across.
TEST_P(FileDialog, HasRoomForEveryColumnButTheName)
{
    TemporaryFolder folder;
    const std::string series = folder.write("sine.txt", "FOURIER\n" + std::string(832 - 8, ' '));
    for (int file = 0; file < 60; ++file)
        folder.write("wave " + std::to_string(file) + ".txt", "FOURIER\n1 50 0\n");
    ASSERT_NE(run.app().OpenDocumentFile(series.c_str()), nullptr);
    const FileNameAnswer answer(realDialog(run));

    int columnsLookedAt = 0;
    const bool shown = lookAtFileDialog(run, GetParam().nID, hasRows, [&](AfxFileDialog& dialog) {
        auto* details = dialog.findChild<QTreeView*>("treeView");
        const QAbstractItemModel* model = details->model();
        const QFontMetrics metrics(details->font());
        // A compositor without a seat has no keyboard to type with.
        if (AfxHasKeyboard()) {
            EXPECT_TRUE(dialog.findChild<QLineEdit*>("fileNameEdit")->hasFocus())
                << "a name can be typed at once";
        }
        EXPECT_TRUE(details->verticalScrollBar()->isVisible()) << "more files than the view shows";
        EXPECT_FALSE(details->horizontalScrollBar()->isVisible());
        for (int row = 0; row < model->rowCount(details->rootIndex()); ++row) {
            for (int column = 1; column < model->columnCount(details->rootIndex()); ++column) {
                const QModelIndex cell = model->index(row, column, details->rootIndex());
                const QString text = cell.data().toString();
                EXPECT_LE(metrics.horizontalAdvance(text), details->visualRect(cell).width())
                    << "column " << column << ": " << text.toStdString();
                EXPECT_LE(details->visualRect(cell).right(), details->viewport()->width())
                    << "column " << column << " runs past the view";
                ++columnsLookedAt;
            }
        }
    });

    ASSERT_TRUE(shown) << "the dialog showed on the screen";
    EXPECT_GE(columnsLookedAt, 3 * 61) << "size, type and date of every file";
}

INSTANTIATE_TEST_SUITE_P(OpenAndSaveAs, FileDialog,
                         ::testing::Values(DialogRow{"Open", ID_FILE_OPEN},
                                           DialogRow{"SaveAs", ID_FILE_SAVE_AS}),
                         [](const auto& info) { return std::string(info.param.name); });

std::string shownFolder(const AfxFileDialog& dialog)
{
    return dialog.folder();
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
    const auto always = [](AfxFileDialog&) { return true; };

    std::string startedIn;
    ASSERT_TRUE(
        lookAtFileDialog(run, ID_FILE_OPEN, always, [&](AfxFileDialog& d) { startedIn = shownFolder(d); }));
    EXPECT_EQ(startedIn, shown.path());

    // Chosen in the dialog, the other file; then File New shows none.
    bool accepted = false;
    QTimer chooser;
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        QDialog* dialog = qobject_cast<AfxFileDialog*>(QApplication::activeModalWidget());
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
        lookAtFileDialog(run, ID_FILE_OPEN, always, [&](AfxFileDialog& d) { startedIn = shownFolder(d); }));
    EXPECT_EQ(startedIn, chosen.path());
}

struct PickRow {
    const char* name;
    const char* entry;
    // The program's message, or empty when the series opens.
    const char* message;
};

void PrintTo(const PickRow& row, std::ostream* os)
{
    *os << row.name;
}

class PickedInFileOpen : public ProgramOnTheDesktop, public ::testing::WithParamInterface<PickRow> {};

// Picked in File Open's list and opened with Enter, as a user does: a series
// named in Latin-1 shows its graph under its own bytes; a pipe, a device and
// a link to nothing get the program's own message, as on the command line,
// and the series shown stays.
TEST_P(PickedInFileOpen, OpensOrGetsTheProgramsOwnMessage)
{
    TemporaryFolder folder;
    const std::string shown = folder.write("sine.txt", "FOURIER\n1 50 0\n");
    folder.write("caf\xE9.txt", "FOURIER\n1 50 0\n0.5 150 0\n");
    ASSERT_EQ(::mkfifo(folder.pathOf("pipe").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/null", folder.pathOf("null").c_str()), 0);
    ASSERT_EQ(::symlink("nowhere", folder.pathOf("dangling").c_str()), 0);
    ASSERT_NE(run.app().OpenDocumentFile(shown.c_str()), nullptr);
    const FileNameAnswer answer(realDialog(run));
    MessageRecorder messages;

    bool picked = false;
    int ticks = 0;
    QTimer picker;
    QObject::connect(&picker, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<AfxFileDialog*>(QApplication::activeModalWidget());
        if (dialog && ++ticks * 25 > desktopEventBound)
            dialog->reject();
        if (!dialog || !dialog->isActiveWindow() || picked)
            return;
        auto* view = dialog->findChild<QTreeView*>("treeView");
        const auto* entries = static_cast<const FolderEntriesModel*>(view->model());
        const int row = entries->rowOf(GetParam().entry);
        if (row < 0)
            return;
        view->setFocus();
        view->setCurrentIndex(entries->index(row, FolderEntriesModel::NameColumn));
        picked = pressKeys({"Return"});
    });
    picker.start(25);
    run.frame()->SendMessage(WM_COMMAND, ID_FILE_OPEN);
    picker.stop();

    ASSERT_TRUE(picked) << "the entry was listed and Enter pressed on it";
    if (*GetParam().message) {
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_NE(messages.messages()[0].text.find(GetParam().message), std::string::npos)
            << messages.messages()[0].text;
        EXPECT_EQ(run.document()->GetPathName().str(), shown);
    } else {
        EXPECT_TRUE(messages.messages().empty());
        EXPECT_EQ(run.document()->GetPathName().str(), folder.pathOf(GetParam().entry));
        EXPECT_EQ(run.document()->m_nTerms, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Entries, PickedInFileOpen,
                         ::testing::Values(PickRow{"Latin1Name", "caf\xE9.txt", ""},
                                           PickRow{"Pipe", "pipe", "It is a pipe, not a file."},
                                           PickRow{"LinkToADevice", "null", "It is a device, not a file."},
                                           PickRow{"DanglingLink", "dangling", "No such file or directory."}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
