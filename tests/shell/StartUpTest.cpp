/*
 * Starts the application inside the test process on different command lines and settings files,
 * then checks the window, document, recent-file list and exit code. The fixture clears the
 * settings file before each test, so a run finds there just what its own test, or an earlier run
 * within it, has written. The start happens in StartedProgram's constructor and the recent files
 * are saved when it is destroyed, so scope decides what the next run reads. Whatever must witness
 * the start, such as an event filter or a MessageRecorder, has to be in place before that
 * constructor runs.
 */
#include "StartedProgram.h"

#include "MessageRecorder.h"
#include "TemporaryFolder.h"

#include "CSinuscribeDoc.h"

#include <afx/core/resources/AfxRes.h>
#include <afx/ui/app/CRecentFileList.h>
#include <afx/ui/windows/FrameWindow.h>

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const char squareWave[] = "FOURIER square\n1.27 50 0\n0.42 150 0\n";

// XDG_CONFIG_HOME must be set before this is called: getenv gives null for an unset variable, and
// a std::string cannot be built from null.
std::string settingsFile()
{
    return std::string(std::getenv("XDG_CONFIG_HOME")) +
           "/Local AppWizard-Generated Applications/sinuscribe.ini";
}

// Each test starts from no settings at all.
class StartUp : public ::testing::Test {
protected:
    // With no file there, remove returns false, which is ignored. It does not remove a folder, so
    // a test that puts one at this path has to take it away itself.
    void SetUp() override { QFile::remove(QString::fromStdString(settingsFile())); }
};

std::vector<std::string> recentFiles(const StartedProgram& run)
{
    return recentFilePaths(*run.app().m_pRecentFileList);
}

// Notes whether the document was loaded when a frame window was first shown.
class ShowWatcher : public QObject {
public:
    // Installed on the application, this sees an event before its receiver does, so the document
    // is examined before the window handles its own showing.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The shown flag lets the first frame window's Show alone count; a later one cannot
        // overwrite loadedWhenShown with a better answer.
        if (event->type() == QEvent::Show && qobject_cast<FrameWindow*>(watched) && !shown) {
            shown = true;
            auto* pFrame = dynamic_cast<CFrameWnd*>(CWnd::FromWidget(static_cast<QWidget*>(watched)));
            auto* pDoc = pFrame ? dynamic_cast<CSinuscribeDoc*>(pFrame->GetActiveDocument()) : nullptr;
            loadedWhenShown = pDoc && pDoc->m_bLoaded;
        }
        // False passes the event on; true would swallow it and the window would miss its Show.
        return false;
    }
    bool shown = false;
    bool loadedWhenShown = false;
};

TEST_F(StartUp, AReadableFileIsOpenBeforeTheWindowShowsAndHeadsTheRecentFiles)
{
    TemporaryFolder folder;
    const std::string path = folder.write("square.txt", squareWave);
    ShowWatcher watcher;
    // The window is shown within the constructor below, so a filter installed after it would miss
    // the event.
    QApplication::instance()->installEventFilter(&watcher);
    StartedProgram run({path});
    QApplication::instance()->removeEventFilter(&watcher);
    ASSERT_TRUE(run.started());
    EXPECT_TRUE(watcher.shown);
    EXPECT_TRUE(watcher.loadedWhenShown);
    EXPECT_EQ(run.window()->windowTitle(), "square.txt - sinuscribe");
    // Checked first because front() on an empty vector is undefined.
    ASSERT_FALSE(recentFiles(run).empty());
    EXPECT_EQ(recentFiles(run).front(), path);
}

TEST_F(StartUp, AFileThatCannotBeOpenedShowsTheMessageAndEndsWithoutAWindow)
{
    TemporaryFolder folder;
    MessageRecorder messages;
    StartedProgram run({folder.pathOf("missing.txt")});
    EXPECT_FALSE(run.started());
    EXPECT_NE(run.app().StartUpExitCode(), 0);
    EXPECT_EQ(frameWindowCount(), 0);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].caption, "sinuscribe");
    EXPECT_NE(messages.messages()[0].text.find("missing.txt"), std::string::npos);
}

TEST_F(StartUp, UsageErrorsEndWithStatusTwoAndNoWindow)
{
    StartedProgram run({"--frobnicate"});
    EXPECT_FALSE(run.started());
    EXPECT_EQ(run.app().StartUpExitCode(), 2);
    EXPECT_EQ(frameWindowCount(), 0);
}

TEST_F(StartUp, RecentFilesKeepFourNewestFirstAcrossRestarts)
{
    TemporaryFolder folder;
    std::vector<std::string> paths;
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"})
        paths.push_back(folder.write(name, squareWave));
    {
        // The inner block ends this run, and so saves its list, before the second run reads the
        // settings.
        StartedProgram run({});
        ASSERT_TRUE(run.started());
        for (const std::string& path : paths)
            ASSERT_NE(run.app().OpenDocumentFile(path.c_str()), nullptr);
        // Opening a to e in turn gives d, c, b, a after four files; e then goes on top and a falls
        // off, leaving e, d, c, b.
        EXPECT_EQ(recentFiles(run), (std::vector<std::string>{paths[4], paths[3], paths[2], paths[1]}))
            << "the fifth drops the oldest";
        // c stands third in e, d, c, b; moved to the front it gives c, e, d, b, still four entries
        // with no duplicate.
        run.app().OpenDocumentFile(paths[2].c_str());
        EXPECT_EQ(recentFiles(run), (std::vector<std::string>{paths[2], paths[4], paths[3], paths[1]}))
            << "reopening moves an entry to the top";
    }
    EXPECT_TRUE(QFile::exists(QString::fromStdString(settingsFile())));
    StartedProgram restarted({});
    ASSERT_TRUE(restarted.started());
    EXPECT_EQ(recentFiles(restarted), (std::vector<std::string>{paths[2], paths[4], paths[3], paths[1]}));
    EXPECT_EQ(restarted.app().GetProfileFileName(), CString(settingsFile()));
}

// A list that cannot be kept, with the window still up (a session manager
// asks for the data first), is told in the status bar, naming the settings
// file and why; the end of the run does not try again.
TEST_F(StartUp, RecentFilesThatCannotBeKeptAreToldInTheStatusBar)
{
    TemporaryFolder folder;
    const std::string path = folder.write("square.txt", squareWave);
    StartedProgram run({path});
    ASSERT_TRUE(run.started());
    // A folder at the settings file's own path makes the save fail.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(settingsFile())));
    run.app().SaveStdProfileSettings();
    EXPECT_EQ(run.frame()->GetMessageText().str(),
              "Cannot keep the recent-file list in \"" + settingsFile() + "\": It is a folder, not a file.");
    // Cleared so that a second attempt would show by writing its message again.
    run.frame()->SetMessageText("");
    run.app().SaveStdProfileSettings();
    EXPECT_EQ(run.frame()->GetMessageText().str(), "");
    ASSERT_TRUE(QDir(QString::fromStdString(settingsFile())).removeRecursively());
}

TEST_F(StartUp, ARecentFileThatIsGoneIsDroppedAfterTheMessage)
{
    TemporaryFolder folder;
    const std::string kept = folder.write("kept.txt", squareWave);
    const std::string gone = folder.write("gone.txt", squareWave);
    StartedProgram run({kept});
    ASSERT_TRUE(run.started());
    run.app().OpenDocumentFile(gone.c_str());
    // Opening kept again leaves the list as kept, gone, with kept as the document on show.
    run.app().OpenDocumentFile(kept.c_str());
    std::remove(gone.c_str());
    MessageRecorder messages;
    // ID_FILE_MRU_FILE1 belongs to the first entry, so one more picks the second, the deleted
    // file.
    run.frame()->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1 + 1);
    EXPECT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(recentFiles(run), (std::vector<std::string>{kept}));
    EXPECT_EQ(run.window()->windowTitle(), "kept.txt - sinuscribe") << "the document is as it was";
    EXPECT_TRUE(run.document()->m_bLoaded);
}

TEST_F(StartUp, AFileDroppedOnTheWindowOpensAsFileOpenWould)
{
    TemporaryFolder folder;
    const std::string path = folder.write("dropped.txt", squareWave);
    StartedProgram run({});
    ASSERT_TRUE(run.started());
    // The events hold just a pointer to this data, so it has to outlive both of them.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    const QPoint middle = run.window()->rect().center();
    QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(run.window(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(run.window(), &drop);
    // Gives anything the drop has queued its turn before the checks.
    QApplication::processEvents();
    EXPECT_TRUE(run.document()->m_bLoaded);
    EXPECT_EQ(run.window()->windowTitle(), "dropped.txt - sinuscribe");
    EXPECT_EQ(recentFiles(run).front(), path);
}

struct FollowSettingRow {
    const char* name;
    // The settings file's text; null for no settings file.
    const char* settings;
    bool bFollows;
};

void PrintTo(const FollowSettingRow& row, std::ostream* os)
{
    *os << row.name;
}

// Deriving from StartUp keeps its SetUp, so the row with null settings really starts with no file.
class FollowSetting : public StartUp, public ::testing::WithParamInterface<FollowSettingRow> {};

TEST_P(FollowSetting, TheGraphFollowsItsFileUnlessTheSettingsSwitchItOff)
{
    if (const char* settings = GetParam().settings) {
        // Opening a QFile for writing does not create missing parent folders.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(QString::fromStdString(settingsFile())).path()));
        QFile file(QString::fromStdString(settingsFile()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The text may still be buffered here; the QFile closes and flushes it at the end of this
        // block, before the program starts.
        file.write(settings);
    }
    StartedProgram run({});
    ASSERT_TRUE(run.started());
    EXPECT_EQ(run.app().FollowsDocumentFiles() != FALSE, GetParam().bFollows);
}

// Following is on by default: it goes off for false in either case or for 0, and just under
// [Settings], so the same key under [General] changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Settings, FollowSetting,
    ::testing::Values(FollowSettingRow{"NoSettingsFile", nullptr, true},
                      FollowSettingRow{"OtherSettingsOnly", "[Recent File List]\nFile1=/tmp/a.txt\n", true},
                      FollowSettingRow{"SwitchedOff", "[Settings]\nFollowFileChanges=false\n", false},
                      FollowSettingRow{"SwitchedOffInCapitals", "[Settings]\nFollowFileChanges=FALSE\n",
                                       false},
                      FollowSettingRow{"SwitchedOffByZero", "[Settings]\nFollowFileChanges=0\n", false},
                      FollowSettingRow{"SwitchedOn", "[Settings]\nFollowFileChanges=true\n", true},
                      FollowSettingRow{"TheKeyInAnotherGroup", "[General]\nFollowFileChanges=false\n", true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
