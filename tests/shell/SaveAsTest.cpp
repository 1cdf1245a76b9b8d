/*
 * Runs Save As in a started program with the file dialog answered by a preset name, then looks at
 * what reached the disk. An image name must give the view's pixels, and a text name a copy of the
 * series. A name that leads back to the series file must be refused with one message, leaving the
 * file, the loaded document and the folder's names as they were. The refusal cases differ in how
 * the name comes to mean that file: directly, through a link, by another path, or after a rename.
 */
#include "StartedProgram.h"

#include "AnsweringApp.h"
#include "RowTestName.h"
#include "TemporaryFolder.h"

#include "CSinuscribeDoc.h"

#include <afx/core/resources/AfxRes.h>
#include <afx/ui/windows/CView.h>

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <unistd.h>

namespace {

// Two terms, the count the refusal test expects the document still to hold afterwards.
const char squareWave[] = "FOURIER square\n1.27 50 0\n0.42 150 0\n";

// Save As from the running program, answering the file dialog with a name.
class SaveAsFromTheWindow : public ::testing::Test {
protected:
    void saveAs(const StartedProgram& run, const std::string& path)
    {
        m_answer = path;
        ASSERT_TRUE(run.frame()->OnCmdMsg(ID_FILE_SAVE_AS, CN_COMMAND, nullptr, nullptr));
    }

    TemporaryFolder folder;
    MessageRecorder messages;

private:
    // Must stay above m_saveAs, whose callback reads it: members are destroyed in reverse order,
    // so the callback goes first.
    std::string m_answer;
    FileNameAnswer m_saveAs{[this](CString& path, BOOL) {
        path = m_answer.c_str();
        // TRUE tells the caller that a name was chosen, as when the user accepts the dialog.
        return TRUE;
    }};
};

TEST_F(SaveAsFromTheWindow, AnImageIsTheViewAsItIsShown)
{
    const std::string series = folder.write("square.txt", squareWave);
    StartedProgram run({series});
    ASSERT_TRUE(run.started());
    QWidget* view = run.frame()->GetActiveView()->widget();
    run.window()->resize(500, 400);
    // Lets the resize reach the view before the save, so that the image and the later grab are
    // taken at the same size.
    QApplication::processEvents();

    const std::string image = folder.pathOf("square.png");
    saveAs(run, image);
    const QImage saved(QString::fromStdString(image));
    ASSERT_FALSE(saved.isNull()) << "no image was written";
    EXPECT_EQ(saved.size(), view->size());
    // QImage's comparison takes the pixel format into account, so the grab is first converted to
    // the format the file was read in.
    EXPECT_EQ(saved, view->grab().toImage().convertToFormat(saved.format()));
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(readWholeFile(series), squareWave);
}

TEST_F(SaveAsFromTheWindow, AnotherNameGetsACopyOfTheSeries)
{
    const std::string series = folder.write("square.txt", squareWave);
    StartedProgram run({series});
    ASSERT_TRUE(run.started());
    const std::string copy = folder.pathOf("copy.txt");
    saveAs(run, copy);
    EXPECT_EQ(readWholeFile(copy), squareWave);
    EXPECT_TRUE(messages.messages().empty());
}

// One way of naming the series file as the target. The target is a function because it needs the
// temporary folder's path and may change files while the program already has the series open.
struct OwnFileRow {
    const char* name;
    // The series file's name in the folder.
    const char* seriesName;
    // Makes the name the export is saved under from the series' path.
    std::function<std::string(const TemporaryFolder&, const std::string& series)> target;
};

void PrintTo(const OwnFileRow& row, std::ostream* os)
{
    *os << row.name;
}

// Takes saveAs and the message recorder from the fixture and adds the row as parameter.
class ExportOntoTheSeries : public SaveAsFromTheWindow, public ::testing::WithParamInterface<OwnFileRow> {};

TEST_P(ExportOntoTheSeries, IsRefusedAndTheSeriesIsKeptByteForByte)
{
    const std::string series = folder.write(GetParam().seriesName, squareWave);
    StartedProgram run({series});
    ASSERT_TRUE(run.started());
    const std::string target = GetParam().target(folder, series);
    // Listed after target has run, so the links it makes count among the names that were there
    // before. Any further name then comes from the save.
    const std::vector<std::string> namesBefore = namesIn(folder.path());
    saveAs(run, target);
    // Holds for the rename rows too, since the file that takes the series' name is written with
    // the same text.
    EXPECT_EQ(readWholeFile(series), squareWave);
    ASSERT_EQ(messages.messages().size(), 1u);
    // The message quotes the name as it was given, even when that is a link or a path with "/./"
    // in it.
    EXPECT_EQ(messages.messages()[0].text,
              "Cannot save \"" + target + "\": it is the series file being exported.");
    EXPECT_TRUE(run.document()->m_bLoaded);
    EXPECT_EQ(run.document()->m_nTerms, 2);
    EXPECT_EQ(namesIn(folder.path()), namesBefore) << "something was left in the folder";
}

INSTANTIATE_TEST_SUITE_P(
    Names, ExportOntoTheSeries,
    ::testing::Values(OwnFileRow{"ItsOwnName", "wave.csv",
                                 [](const TemporaryFolder&, const std::string& series) { return series; }},
                      OwnFileRow{"AHardLink", "wave.txt",
                                 [](const TemporaryFolder& folder, const std::string& series) {
                                     // The link ends in .svg while the series ends in .txt, so
                                     // neither the name nor its ending shows that both are one
                                     // file.
                                     std::string link = folder.pathOf("wave.svg");
                                     EXPECT_EQ(::link(series.c_str(), link.c_str()), 0);
                                     return link;
                                 }},
                      OwnFileRow{"ASymbolicLink", "wave.txt",
                                 [](const TemporaryFolder& folder, const std::string& series) {
                                     // Here the link is a file of its own that points to the
                                     // series, so the match appears only once it is followed.
                                     std::string link = folder.pathOf("wave.svg");
                                     EXPECT_EQ(::symlink(series.c_str(), link.c_str()), 0);
                                     return link;
                                 }},
                      OwnFileRow{"ItsNameThroughAnotherPath", "wave.pdf",
                                 [](const TemporaryFolder& folder, const std::string&) {
                                     // The text differs from the series' path only by "/./", which
                                     // a plain comparison of strings would miss.
                                     return folder.path() + "/./wave.pdf";
                                 }},
                      // Each of the two files is refused on its own: the one
                      // read, and the one now under the document's name.
                      OwnFileRow{"TheFileReadAfterAnotherTookItsName", "wave.txt",
                                 [](const TemporaryFolder& folder, const std::string& series) {
                                     std::string link = folder.pathOf("wave.svg");
                                     // After this both names mean the file the program read. The
                                     // rename below gives wave.txt to a new file, so wave.svg is
                                     // then the only name left for the one that was read.
                                     EXPECT_EQ(::link(series.c_str(), link.c_str()), 0);
                                     const std::string taking = folder.write(".wave.txt.new", squareWave);
                                     EXPECT_EQ(::rename(taking.c_str(), series.c_str()), 0);
                                     return link;
                                 }},
                      OwnFileRow{"TheFileThatTookItsName", "wave.csv",
                                 [](const TemporaryFolder& folder, const std::string& series) {
                                     const std::string taking = folder.write(".wave.csv.new", squareWave);
                                     // The rename puts a different file under the document's name:
                                     // the path is unchanged, but it no longer leads to the file
                                     // that was read.
                                     EXPECT_EQ(::rename(taking.c_str(), series.c_str()), 0);
                                     return series;
                                 }}),
    RowTestName<OwnFileRow>);

} // namespace
