#include "DesktopInput.h"
#include "ProgramOnTheDesktop.h"
#include "TemporaryFolder.h"

#include "app/CRecentFileList.h"

#include <QApplication>
#include <QDirIterator>
#include <QFileDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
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
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.push_back(it.next().mid(folder.size() + 1).toStdString());
    return files;
}

class FileDialogSettings : public ProgramOnTheDesktop, public ::testing::WithParamInterface<FileDialogRow> {};

// The program keeps no settings but its recent-file list: Qt's file dialog,
// shown and cancelled, leaves no file of its own beside the program's.
TEST_P(FileDialogSettings, LeaveNoFileButTheProgramsOwnInTheConfigFolder)
{
    TemporaryFolder folder;
    run.app().AddToRecentFileList(folder.write("sine.txt", "FOURIER\n1 50 0\n").c_str());
    run.app().SaveStdProfileSettings();
    const std::vector<std::string> programsOwn{"Local AppWizard-Generated Applications/sinuscribe.ini"};
    ASSERT_EQ(configFiles(), programsOwn);

    bool cancelled = false;
    int ticks = 0;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog && ++ticks > 400)
            dialog->reject();
        if (!dialog || !dialog->isActiveWindow() || cancelled)
            return;
        cancelled = pressKeys({"Escape"});
    });
    watcher.start(25);
    CString fileName;
    const BOOL chosen = run.app().CWinApp::DoPromptFileName(fileName, GetParam().bOpenFileDialog);
    watcher.stop();

    EXPECT_TRUE(cancelled) << "the dialog was shown, active, and Escape pressed";
    EXPECT_FALSE(chosen);
    EXPECT_EQ(configFiles(), programsOwn);
}

INSTANTIATE_TEST_SUITE_P(FileDialogs, FileDialogSettings,
                         ::testing::Values(FileDialogRow{"Open", TRUE}, FileDialogRow{"SaveAs", FALSE}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
