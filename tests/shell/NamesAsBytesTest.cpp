/*
 * Checks that a file name which is not valid UTF-8 keeps its exact bytes on the way through the
 * program: from the command line or a drop into the document, into the recent files, out to the
 * settings file and back at the next start. A second group changes such a file on disk and waits
 * for the document to follow. The tests share one settings file, so it is deleted before a program
 * starts with a clean list.
 */
#include "StartedProgram.h"

#include "RowTestName.h"
#include "TemporaryFolder.h"
#include "WaitUntil.h"

#include "CSinuscribeDoc.h"

#include <afx/core/resources/AfxRes.h>
#include <afx/ui/app/CRecentFileList.h>

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <sys/stat.h>

namespace {

const char squareWave[] = "FOURIER square\n1.27 50 0\n0.42 150 0\n";

std::string settingsFile()
{
    // XDG_CONFIG_HOME must be set, since a string cannot be made from a null pointer.
    return std::string(std::getenv("XDG_CONFIG_HOME")) +
           "/Local AppWizard-Generated Applications/sinuscribe.ini";
}

// Every byte of a name escaped, as a file manager sends it in a drag.
std::string fileUriOf(const std::string& path)
{
    std::string uri = "file://";
    for (const char ch : path) {
        char escaped[4];
        // Without the cast a negative char would be widened with its sign, and \xE9 would print as
        // FFFFFFE9, cut off by the buffer. With it the byte gives "%E9", which with the closing
        // zero fills the four characters. Slashes stay as they are, to keep the folders apart.
        std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(ch));
        uri += ch == '/' ? std::string("/") : std::string(escaped);
    }
    return uri;
}

void dropUriList(const StartedProgram& run, const std::string& uri)
{
    QMimeData data;
    // Each line of a text/uri-list ends in a carriage return and a line feed, even when there is
    // only one.
    data.setData("text/uri-list", QByteArray::fromStdString(uri + "\r\n"));
    const QPoint middle = run.window()->rect().center();
    // The enter event comes before the drop, as in a real drag. Both events only point to the
    // data, which therefore has to outlive them.
    QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(run.window(), &enter);
    QDropEvent drop(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(run.window(), &drop);
    QApplication::processEvents();
}

struct OpenRouteRow {
    const char* name;
    // Opens the file at path in the running program; the command line opens
    // it at the start instead.
    std::function<void(const StartedProgram&, const std::string& path)> open;
};

void PrintTo(const OpenRouteRow& row, std::ostream* os)
{
    *os << row.name;
}

// A Latin-1 file in a Latin-1 folder, and no settings yet.
class Latin1File : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With the old settings gone the recent list starts empty, so the test can later expect
        // exactly one path in it.
        QFile::remove(QString::fromStdString(settingsFile()));
        // The byte E9 begins a longer sequence in UTF-8, and the letter p cannot continue it, so
        // this name cannot be read as UTF-8. The p also ends the hex escape in the literal, as it
        // is no hex digit.
        ASSERT_EQ(::mkdir(folder.pathOf("d\xE9p\xF4t").c_str(), 0700), 0);
        path = folder.write("d\xE9p\xF4t/caf\xE9 R&D.txt", squareWave);
    }

    TemporaryFolder folder;
    std::string path;
};

// The file opened each way a user can.
class NamesAsBytes : public Latin1File, public ::testing::WithParamInterface<OpenRouteRow> {};

TEST_P(NamesAsBytes, TheDocumentAndTheRecentFilesKeepTheNamesBytes)
{
    {
        // A row with an empty function stands for the command line: the path is then given to the
        // program as it starts.
        const bool bAtStart = !GetParam().open;
        StartedProgram run(bAtStart ? std::initializer_list<std::string>{path}
                                    : std::initializer_list<std::string>{});
        ASSERT_TRUE(run.started());
        if (!bAtStart)
            GetParam().open(run, path);
        ASSERT_TRUE(run.document()->m_bLoaded);
        EXPECT_EQ(run.document()->GetPathName().str(), path);
        ASSERT_FALSE(recentFilePaths(*run.app().m_pRecentFileList).empty());
        EXPECT_EQ(recentFilePaths(*run.app().m_pRecentFileList).front(), path);
    }
    // The first program has been destroyed at the end of the block above, so this one knows the
    // path only from the settings file.
    StartedProgram restarted({});
    ASSERT_TRUE(restarted.started());
    ASSERT_EQ(recentFilePaths(*restarted.app().m_pRecentFileList), std::vector<std::string>{path})
        << "the settings file gave back another name";
    // The list may hold the right bytes and still fail to open the file, so the entry is used as
    // well as compared.
    restarted.frame()->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1);
    EXPECT_TRUE(restarted.document()->m_bLoaded) << "the recent-file entry does not open the file";
    EXPECT_EQ(restarted.document()->GetPathName().str(), path);
}

INSTANTIATE_TEST_SUITE_P(Routes, NamesAsBytes,
                         ::testing::Values(OpenRouteRow{"TheCommandLine", nullptr},
                                           OpenRouteRow{
                                               "ADropFromAFileManager",
                                               [](const StartedProgram& run, const std::string& path) {
                                                   dropUriList(run, fileUriOf(path));
                                               }}),
                         RowTestName<OpenRouteRow>);

TEST(RecentFileStorage, AUtf8NameStaysReadableTextAndAnyOtherAByteArray)
{
    QFile::remove(QString::fromStdString(settingsFile()));
    {
        StartedProgram run({});
        ASSERT_TRUE(run.started());
        // The name added last becomes File1, so the Latin-1 name, added first, is looked for under
        // File2.
        run.app().AddToRecentFileList("/tmp/caf\xE9.txt");
        run.app().AddToRecentFileList("/tmp/caf\xC3\xA9.txt");
    }
    // Read only after the program is gone, so that its settings have been written out.
    const std::string settings = readWholeFile(settingsFile());
    EXPECT_NE(settings.find("File1=/tmp/caf\xC3\xA9.txt\n"), std::string::npos) << settings;
    // QSettings writes a byte array in this form; bytes that are not UTF-8 would not survive being
    // stored as text.
    EXPECT_NE(settings.find("File2=@ByteArray("), std::string::npos) << settings;
}

// One term more than the file the fixture writes, so the count going from 2 to 3 shows that the
// new content was read.
const char threeTerms[] = "FOURIER three\n1.27 50 0\n0.42 150 0\n0.25 250 0\n";

struct ChangeRow {
    const char* name;
    // Changes the file at path to hold three terms.
    std::function<bool(const std::string& path)> change;
};

void PrintTo(const ChangeRow& row, std::ostream* os)
{
    *os << row.name;
}

class Latin1FileFollowed : public Latin1File, public ::testing::WithParamInterface<ChangeRow> {};

TEST_P(Latin1FileFollowed, TheGraphFollowsEachWayTheFileChanges)
{
    StartedProgram run({path});
    ASSERT_TRUE(run.started());
    // Makes sure the old content is loaded before the change, or a count of 3 would prove nothing
    // about following.
    ASSERT_EQ(run.document()->m_nTerms, 2);
    ASSERT_TRUE(GetParam().change(path));
    // The change is noticed some time after it is made, so the count is polled up to a bound.
    EXPECT_TRUE(waitUntil([&] { return run.document()->m_nTerms == 3; }, 30000))
        << "the change to the Latin-1 name was not followed";
    EXPECT_EQ(run.document()->GetPathName().str(), path);
}

// The two ways differ in what is left on disk: a rewrite keeps the same file, while a rename puts
// another file under the name, which a watch on the old file alone would miss.
INSTANTIATE_TEST_SUITE_P(
    Changes, Latin1FileFollowed,
    ::testing::Values(ChangeRow{"RewrittenInPlace",
                                [](const std::string& path) { return rewriteInPlace(path, threeTerms); }},
                      ChangeRow{"ANewFileRenamedOverIt",
                                [](const std::string& path) {
                                    const std::string fresh = path + ".new";
                                    std::FILE* file = std::fopen(fresh.c_str(), "wb");
                                    // Closing flushes the buffered text, so its result counts too:
                                    // the rename takes place only once the new file is complete.
                                    const bool written =
                                        file && std::fputs(threeTerms, file) >= 0 && std::fclose(file) == 0;
                                    return written && std::rename(fresh.c_str(), path.c_str()) == 0;
                                }}),
    RowTestName<ChangeRow>);

} // namespace
