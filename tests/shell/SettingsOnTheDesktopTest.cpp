/*
 * Runs the program on a desktop to check what the file dialog and Save As leave in its settings.
 * One suite shows the dialog itself, cancels it with a key press and compares the files in the
 * config folder before and after. The other replaces the dialog with a fixed answer and checks the
 * recent-file list and the first entry of the File menu. Both save or open files in a temporary
 * folder of their own.
 */
#include "DesktopInput.h"
#include "FileNameAnswer.h"
#include "MessageRecorder.h"
#include "ProgramOnTheDesktop.h"
#include "TemporaryFolder.h"

#include <afx/core/resources/AfxRes.h>
#include <afx/ui/app/AfxFileDialog.h>
#include <afx/ui/app/CRecentFileList.h>

#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QMenu>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct FileDialogRow {
    const char* name;
    BOOL bOpenFileDialog;
};

void PrintTo(const FileDialogRow& row, std::ostream* os)
{
    *os << row.name;
}

// Every file in the user's config folder, by its path there.
std::vector<std::string> configFiles()
{
    const QString folder = QString::fromLocal8Bit(std::getenv("XDG_CONFIG_HOME"));
    std::vector<std::string> files;
    // Hidden files and subfolders are included, so a dot file or a new folder's contents would
    // show up as well.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.push_back(it.next().mid(folder.size() + 1).toStdString());
    return files;
}

class FileDialogSettings : public ProgramOnTheDesktop, public ::testing::WithParamInterface<FileDialogRow> {};

// The program keeps no settings but its recent-file list: the file dialog,
// shown and cancelled, leaves no file of its own beside the program's.
TEST_P(FileDialogSettings, LeaveNoFileButTheProgramsOwnInTheConfigFolder)
{
    TemporaryFolder folder;
    // Adding an entry and saving makes the program write its settings now, so the list before the
    // dialog already holds that file and anything further must come from the dialog.
    run.app().AddToRecentFileList(folder.write("sine.txt", "FOURIER\n1 50 0\n").c_str());
    run.app().SaveStdProfileSettings();
    const std::vector<std::string> programsOwn{"Local AppWizard-Generated Applications/sinuscribe.ini"};
    ASSERT_EQ(configFiles(), programsOwn);

    bool cancelled = false;
    int ticks = 0;
    QTimer watcher;
    // The prompt below doesn't return until the dialog closes, so the key has to come from a timer
    // running in the dialog's own event loop.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<AfxFileDialog*>(QApplication::activeModalWidget());
        // Ticks count only while the dialog is up. At 25 ms each, 400 of them are about ten
        // seconds, after which the dialog is closed so that the test fails instead of hanging.
        if (dialog && ++ticks > 400)
            dialog->reject();
        // Keys go to the active window, so nothing is pressed until the dialog is that window, nor
        // again once a press has succeeded.
        if (!dialog || !dialog->isActiveWindow() || cancelled)
            return;
        cancelled = pressKeys({"Escape"});
    });
    watcher.start(25);
    CString fileName;
    // The qualified name calls CWinApp's own version even where the app's class overrides it, so
    // the real dialog appears.
    const BOOL chosen = run.app().CWinApp::DoPromptFileName(fileName, GetParam().bOpenFileDialog);
    watcher.stop();

    EXPECT_TRUE(cancelled) << "the dialog was shown, active, and Escape pressed";
    EXPECT_FALSE(chosen);
    EXPECT_EQ(configFiles(), programsOwn);
}

INSTANTIATE_TEST_SUITE_P(FileDialogs, FileDialogSettings,
                         ::testing::Values(FileDialogRow{"Open", TRUE}, FileDialogRow{"SaveAs", FALSE}),
                         [](const auto& info) { return std::string(info.param.name); });

// One name to save under, and whether it should then lead the recent-file list.
struct SaveAsRow {
    const char* name;
    const char* saveName;
    // A copy becomes the document's file and heads the list; an export does not.
    bool headsTheList;
};

void PrintTo(const SaveAsRow& row, std::ostream* os)
{
    *os << row.name;
}

class SaveAsRecentFiles : public ProgramOnTheDesktop, public ::testing::WithParamInterface<SaveAsRow> {};

TEST_P(SaveAsRecentFiles, ACopyHeadsTheRecentFileListAndAnExportStaysOut)
{
    const SaveAsRow& row = GetParam();
    CRecentFileList& recent = *run.app().m_pRecentFileList;
    while (recent.GetSize() > 0)
        recent.Remove(0);
    TemporaryFolder folder;
    const std::string series = folder.write("sine.txt", "FOURIER\n1 50 0\n");
    // Opening the series puts it on the emptied list, which is why each expected list ends with
    // it.
    ASSERT_NE(run.app().OpenDocumentFile(series.c_str()), nullptr);
    const std::string target = folder.pathOf(row.saveName);
    FileNameAnswer answer([&](CString& fileName, BOOL bOpenFileDialog) {
        fileName = target.c_str();
        // Accepts a save dialog and turns down an open one, so the target is never handed over as
        // a file to open.
        return !bOpenFileDialog;
    });
    MessageRecorder messages;

    // SendMessage returns once the command has been handled, so the file and the list can be
    // checked straight away.
    run.frame()->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS);

    ASSERT_TRUE(std::filesystem::exists(target)) << "Save As wrote " << target;
    EXPECT_TRUE(messages.messages().empty());
    // For copy.txt this is the copy followed by sine.txt; for graph.png or graph.csv it is
    // sine.txt alone.
    const std::vector<std::string> expected =
        row.headsTheList ? std::vector<std::string>{target, series} : std::vector<std::string>{series};
    EXPECT_EQ(recentFilePaths(recent), expected);
    QAction* first = itemOf(run.openPopup("&File"), ID_FILE_MRU_FILE1);
    ASSERT_NE(first, nullptr);
    const std::string firstName = std::filesystem::path(expected.front()).filename().string();
    // Looks only for the file name, as the entry's text also carries its number and may show a
    // shortened path.
    EXPECT_TRUE(first->text().contains(QString::fromStdString(firstName)))
        << first->text().toStdString() << " names " << firstName;
}

INSTANTIATE_TEST_SUITE_P(SaveAs, SaveAsRecentFiles,
                         ::testing::Values(SaveAsRow{"CopyOfTheSeries", "copy.txt", true},
                                           SaveAsRow{"PngExport", "graph.png", false},
                                           SaveAsRow{"CsvExport", "graph.csv", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
