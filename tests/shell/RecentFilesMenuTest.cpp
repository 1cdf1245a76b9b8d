/*
 * Drives a started program through opening files and checks the recent-file list and its entries
 * in the File menu. The fixture starts the program and empties the list, so each test sees just
 * the files it opens itself. One test compares the stored paths after opening the same file under
 * several spellings. The other opens two files with long paths, shows the popup and reads the
 * entries' text and tooltips.
 */
#include "StartedProgram.h"

#include "TemporaryFolder.h"

#include <afx/core/files/AfxAbsolutePath.h>
#include <afx/core/resources/AfxRes.h>
#include <afx/ui/app/CRecentFileList.h>

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QToolTip>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

const char sine[] = "FOURIER\n1 50 0\n";

std::vector<std::string> recentFiles(const StartedProgram& run)
{
    return recentFilePaths(*run.app().m_pRecentFileList);
}

class RecentFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The assertion has to come first, as the next line already uses the running app. The
        // tests compare or index the list from its top, so entries left in it would shift their
        // results.
        ASSERT_TRUE(run.started());
        CRecentFileList& recent = *run.app().m_pRecentFileList;
        while (recent.GetSize() > 0)
            recent.Remove(0);
    }

    // Declared before run and so destroyed after it: the program ends while the files it opened
    // still exist.
    TemporaryFolder folder;
    StartedProgram run{std::initializer_list<std::string>{}};
};

// "../src/wave.txt" from the build folder and the file's absolute path are one
// entry, in the spelling used last, each time.
TEST_F(RecentFiles, HoldEachFileOnceInTheSpellingUsedLast)
{
    std::filesystem::create_directories(folder.pathOf("build"));
    std::filesystem::create_directories(folder.pathOf("src"));
    const std::string absolute = folder.write("src/wave.txt", sine);
    const std::string other = folder.write("src/other.txt", sine);
    // The current folder belongs to the whole process, so it is kept here and put back before the
    // expectations run.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.pathOf("build"));
    // Worked out while build is the current folder, because a relative path resolves against it;
    // after the restore the same text would name another place.
    const std::string relativeSpelling = AfxAbsolutePath("../src/wave.txt").str();

    run.app().OpenDocumentFile(other.c_str());
    run.app().OpenDocumentFile("../src/wave.txt");
    const std::vector<std::string> afterRelative = recentFiles(run);
    run.app().OpenDocumentFile(absolute.c_str());
    const std::vector<std::string> afterAbsolute = recentFiles(run);
    run.app().OpenDocumentFile("../src/./wave.txt");
    const std::vector<std::string> afterRelativeAgain = recentFiles(run);
    std::filesystem::current_path(before);

    EXPECT_EQ(afterRelative, (std::vector<std::string>{relativeSpelling, other}));
    EXPECT_EQ(afterAbsolute, (std::vector<std::string>{absolute, other}));
    EXPECT_EQ(afterRelativeAgain, (std::vector<std::string>{relativeSpelling, other}));
}

// Sends the menu the help event that a resting mouse would cause, aimed at the middle of the item,
// and reads the tooltip then showing. sendEvent returns after the event is handled, so no waiting
// is needed. The text is shared by the whole application.
QString tooltipOver(QMenu* menu, QAction* item)
{
    const QPoint centre = menu->actionGeometry(item).center();
    QHelpEvent help(QEvent::ToolTip, centre, menu->mapToGlobal(centre));
    QApplication::sendEvent(menu, &help);
    return QToolTip::text();
}

// A long entry leaves the File menu no wider than the window; the menu shows
// the start of its folders and its whole name where that fits, and its tooltip
// the whole path.
TEST_F(RecentFiles, LongEntriesAreShortenedToTheWindowAndWholeInTheirTooltips)
{
    const std::string deep = "a folder with a long name/and another one inside it/and a third, deeper still";
    std::filesystem::create_directories(folder.pathOf(deep));
    // 200 letters and the 8 of "-end.txt" make 208, within the 255 bytes Linux file systems
    // commonly allow for a name.
    const std::string longName = std::string(200, 'x') + "-end.txt";
    const std::string longFile = folder.write(longName, sine);
    const std::string deepFile = folder.write(deep + "/wave.txt", sine);
    ASSERT_NE(run.app().OpenDocumentFile(longFile.c_str()), nullptr);
    ASSERT_NE(run.app().OpenDocumentFile(deepFile.c_str()), nullptr);

    QMenu* file = run.openPopup("&File");
    ASSERT_NE(file, nullptr);
    file->popup(run.window()->mapToGlobal(QPoint(0, 0)));
    EXPECT_LE(file->sizeHint().width(), run.window()->width());

    // The file opened last comes first, so the deep file is entry 1 and the long name entry 2.
    QAction* deepEntry = itemOf(file, ID_FILE_MRU_FILE1);
    QAction* longEntry = itemOf(file, ID_FILE_MRU_FILE1 + 1);
    ASSERT_NE(deepEntry, nullptr);
    ASSERT_NE(longEntry, nullptr);
    const QString deepText = deepEntry->text();
    EXPECT_TRUE(deepText.startsWith("&1 " + QString::fromStdString(folder.path()).left(4)))
        << deepText.toStdString();
    EXPECT_TRUE(deepText.endsWith(QString(QChar(0x2026)) + "/wave.txt")) << deepText.toStdString();
    EXPECT_TRUE(longEntry->text().endsWith("-end.txt")) << longEntry->text().toStdString();

    // Asked before the two entries, while neither of their tooltips has been shown yet.
    EXPECT_TRUE(tooltipOver(file, itemOf(file, ID_FILE_NEW)).isEmpty()) << "other items show no tooltip";
    EXPECT_EQ(tooltipOver(file, deepEntry).toStdString(), deepFile);
    EXPECT_EQ(tooltipOver(file, longEntry).toStdString(), longFile);
    file->hide();
}

} // namespace
