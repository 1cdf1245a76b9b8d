/*
 * Checks that file names whose bytes are not UTF-8 survive the way through Qt, where each such
 * byte turns into U+FFFD. The fixture puts a folder and a file with Latin-1 names on disk; the
 * tests pass in what a dialog or a drop would bring and compare the result with the real bytes.
 * The entries must exist, since the text alone no longer tells which bytes were lost.
 */
#include <afx/ui/app/AfxQtFileName.h>

#include "RowTestName.h"
#include "TemporaryFolder.h"

#include <QFile>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <sys/stat.h>

namespace {

// A folder and a file whose names are Latin-1, not UTF-8.
class Latin1Names : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(::mkdir(folderBytes.c_str(), 0700), 0);
        fileBytes = folder.write("d\xE9p\xF4t/caf\xE9.txt", "FOURIER\n");
    }

    // The name as Qt hands it over: each byte that is no UTF-8 a U+FFFD.
    static QString asQtReadsIt(const std::string& bytes) { return QFile::decodeName(bytes.c_str()); }

    TemporaryFolder folder;
    // Built from folder, so it has to be declared after it.
    const std::string folderBytes = folder.pathOf("d\xE9p\xF4t");
    std::string fileBytes;
};

TEST_F(Latin1Names, QtLosesTheBytesThatAreNoUtf8)
{
    EXPECT_NE(QFile::encodeName(asQtReadsIt(fileBytes)).toStdString(), fileBytes)
        << "this Qt keeps such names itself; the recovery would not be needed";
}

TEST_F(Latin1Names, ADialogsChoiceIsFoundAgainByItsBytes)
{
    EXPECT_EQ(AfxFileNameFromQt(asQtReadsIt(fileBytes)).str(), fileBytes);
}

TEST_F(Latin1Names, ANewNameInSuchAFolderKeepsTheFolderBytes)
{
    EXPECT_EQ(AfxFileNameFromQt(asQtReadsIt(folderBytes) + "/new.png").str(), folderBytes + "/new.png");
}

TEST_F(Latin1Names, TwoEntriesThatReadTheSameAreLeftAsQtHasThem)
{
    // E8 and E9 both read as U+FFFD, so two files now match the name. The expected EF BF BD is
    // U+FFFD itself in UTF-8.
    folder.write("d\xE9p\xF4t/caf\xE8.txt", "FOURIER\n");
    EXPECT_EQ(AfxFileNameFromQt(asQtReadsIt(fileBytes)).str(), folderBytes + "/caf\xEF\xBF\xBD.txt")
        << "the folder is found again, the file is not guessed";
}

TEST_F(Latin1Names, AUtf8NameIsTakenAsItIs)
{
    EXPECT_EQ(AfxFileNameFromQt(QString::fromUtf8("/tmp/caf\xC3\xA9 R&D.txt")).str(),
              "/tmp/caf\xC3\xA9 R&D.txt");
}

TEST_F(Latin1Names, ADroppedUriListGivesTheBytesItEscapes)
{
    QMimeData data;
    const std::string uri = "file://" + folder.path() + "/d%E9p%F4t/caf%E9.txt";
    // In a URI list a line that begins with # is a comment, and lines end in CR LF.
    data.setData("text/uri-list", QByteArray::fromStdString("# a comment\r\n" + uri + "\r\n"));
    const std::vector<CString> files = AfxLocalFilesOf(data);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].str(), fileBytes);
}

TEST_F(Latin1Names, ADropFromAProgramThatDecodedTheNameIsFoundAgain)
{
    QMimeData data;
    // Here the URL already holds U+FFFD in place of the bytes, so undoing its escapes is not
    // enough.
    data.setUrls({QUrl::fromLocalFile(asQtReadsIt(fileBytes))});
    const std::vector<CString> files = AfxLocalFilesOf(data);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].str(), fileBytes);
}

TEST_F(Latin1Names, ADropOfNoLocalFileBringsNone)
{
    QMimeData data;
    data.setData("text/uri-list", "https://example.org/a.txt\r\n");
    EXPECT_TRUE(AfxLocalFilesOf(data).empty());
}

} // namespace
