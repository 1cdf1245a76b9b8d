/*
 * Checks what Save, Save As and exports leave on disk, in the document's path name and in the
 * messages shown. The fixture opens source.txt, answers the file name prompt from a string and
 * sends commands through the document's OnCmdMsg. A plain save copies the bytes of the file that
 * was read, not the terms in memory, while an export takes its contents from a writer function
 * supplied by the application. Two parameterised suites change the source in place before a copy,
 * or make a save fail and expect the target, the folder and the path name to stay as they were.
 */
#include "CSinuscribeDoc.h"
#include "SeriesExporter.h"

#include <afx/core/resources/AfxRes.h>

#include "AnsweringApp.h"
#include "FileSizeLimit.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The first line takes bytes 0 to 13, so the data starts at byte 14; a case below changes a byte
// by its offset.
const std::string kSeries = "FOURIER saved\n4 1 0.5\n2 0 0\n";

// A test application that writes exports for Save As as the test says: for
// every name while exportWriterFor is set, for none otherwise.
class ExportingTestApp : public CoreTestApp, public SeriesExporter {
public:
    using CoreTestApp::CoreTestApp;

    // An empty filler means that no export is wanted for this name, and the save then falls back
    // to copying the series file.
    AfxFileFiller ExportWriterFor(CSinuscribeDoc& doc, const CString& path) override
    {
        return exportWriterFor ? exportWriterFor(doc, path) : AfxFileFiller();
    }

    std::function<AfxFileFiller(CSinuscribeDoc& doc, const CString& path)> exportWriterFor;
};

// The series document's save rules, through the framework's save.
class DocumentSaveTest : public ::testing::Test {
protected:
    // The document comes from its member initialiser, so it already exists when this body runs.
    DocumentSaveTest() { doc->OnNewDocument(); }

    std::string openSource()
    {
        std::string path = folder.write("source.txt", kSeries);
        // EXPECT is needed here because ASSERT only compiles in functions that return void.
        EXPECT_TRUE(doc->OnOpenDocument(path.c_str()));
        return path;
    }

    // The result tells whether the command was handled, not whether anything was saved: it is TRUE
    // even in tests where the save is refused with a message.
    BOOL command(UINT nID) { return doc->OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr); }

    void expectOneMessage(const std::string& text)
    {
        // The count is asserted first because the next lines index the list. It covers all
        // messages since the test began, so an earlier one would fail this check too.
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.messages()[0].text, text);
        EXPECT_EQ(messages.messages()[0].caption, "testpad");
    }

    TemporaryFolder folder;
    ExportingTestApp app{nullptr, "testpad"};
    MessageRecorder messages;
    const std::unique_ptr<CSinuscribeDoc> doc = std::make_unique<CSinuscribeDoc>();
    // The name the prompt gives back; while it is empty the prompt counts as cancelled.
    std::string answer;
    int prompts = 0;

private:
    // Declared last, so it is destroyed before the answer and the counter that its lambda reaches
    // through this.
    FileNameAnswer m_saveAs{[this](CString& path, BOOL) {
        ++prompts;
        if (answer.empty())
            return FALSE;
        path = answer.c_str();
        return TRUE;
    }};
};

TEST_F(DocumentSaveTest, SaveOfAnOpenedDocumentStoresNothing)
{
    const std::string source = openSource();
    struct stat before {};
    ASSERT_EQ(::stat(source.c_str(), &before), 0);
    // Marks the document as changed so that the check below can see the save clear the flag.
    doc->SetModifiedFlag(TRUE);
    EXPECT_TRUE(command(ID_FILE_SAVE));
    struct stat after {};
    ASSERT_EQ(::stat(source.c_str(), &after), 0);
    // A new inode would mean the file was replaced by another; a new modification time would mean
    // it was written in place. Equal contents alone would show neither.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(readWholeFile(source), kSeries);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(prompts, 0);
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(DocumentSaveTest, SaveOfADocumentWhoseFileWasRemovedWritesItAgain)
{
    const std::string source = openSource();
    ASSERT_EQ(::unlink(source.c_str()), 0);
    // The name is gone but the document can still supply the bytes it read, so the file returns
    // under its old name without a prompt.
    EXPECT_TRUE(command(ID_FILE_SAVE));
    EXPECT_EQ(readWholeFile(source), kSeries);
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"source.txt"}));
    EXPECT_EQ(prompts, 0);
    EXPECT_TRUE(messages.messages().empty());
    // The file written again is the document's file from then on.
    ASSERT_EQ(::unlink(source.c_str()), 0);
    EXPECT_TRUE(command(ID_FILE_SAVE));
    EXPECT_EQ(readWholeFile(source), kSeries);
}

TEST_F(DocumentSaveTest, SaveOfADocumentWhoseFolderWasRemovedSaysWhy)
{
    const std::string shelf = folder.pathOf("shelf");
    ASSERT_TRUE(std::filesystem::create_directory(shelf));
    const std::string source = shelf + "/wave.txt";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // document opens it.
    std::ofstream(source, std::ios::binary) << kSeries;
    ASSERT_TRUE(doc->OnOpenDocument(source.c_str()));
    std::filesystem::remove_all(shelf);
    // The outcome is judged by the disk and the message, not by the command's result.
    command(ID_FILE_SAVE);
    EXPECT_FALSE(std::filesystem::exists(source));
    expectOneMessage("Cannot save \"" + source + "\": No such file or directory.");
    // The save must not create the missing folder again.
    EXPECT_FALSE(std::filesystem::exists(shelf));
}

TEST_F(DocumentSaveTest, SaveAsWritesACopyAndTakesItsName)
{
    openSource();
    answer = folder.pathOf("copy.txt");
    EXPECT_TRUE(command(ID_FILE_SAVE_AS));
    EXPECT_EQ(readWholeFile(answer), kSeries);
    EXPECT_EQ(doc->GetPathName(), CString(answer));
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"copy.txt", "source.txt"}));
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(DocumentSaveTest, SaveAsOntoItsOwnFileKeepsEveryByte)
{
    const std::string source = openSource();
    // Source and target are one file here, so a save that emptied its target first would destroy
    // the bytes it is about to copy.
    answer = source;
    EXPECT_TRUE(command(ID_FILE_SAVE_AS));
    EXPECT_EQ(readWholeFile(source), kSeries);
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"source.txt"}));
}

TEST_F(DocumentSaveTest, SaveAsReplacesAnOldFileAndKeepsItsPermissions)
{
    openSource();
    answer = folder.write("old.txt", "old contents\n");
    // The old file gets a mode of its own, which the file that takes its place must carry over.
    ASSERT_EQ(::chmod(answer.c_str(), 0640), 0);
    EXPECT_TRUE(command(ID_FILE_SAVE_AS));
    EXPECT_EQ(readWholeFile(answer), kSeries);
    struct stat status {};
    ASSERT_EQ(::stat(answer.c_str(), &status), 0);
    // The mask drops the file type bits and leaves the permission bits to compare.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST_F(DocumentSaveTest, CopyIsOfTheFileAsReadThoughItsNameIsGone)
{
    const std::string source = openSource();
    // The rename puts a different file under the source's name. The copy must hold the bytes the
    // document opened, not "FOURIER other".
    ASSERT_EQ(::rename(folder.write("other.txt", "FOURIER other\n").c_str(), source.c_str()), 0);
    answer = folder.pathOf("copy.txt");
    EXPECT_TRUE(command(ID_FILE_SAVE_AS));
    EXPECT_EQ(readWholeFile(answer), kSeries);
}

// Changes made to the file read, in place, after it was opened.
void changeByte(const std::string& path, off_t at, char byte)
{
    // Opened without O_TRUNC, so the file keeps its length and its inode and only one byte
    // differs.
    const int file = ::open(path.c_str(), O_WRONLY);
    ASSERT_EQ(::pwrite(file, &byte, 1, at), 1);
    ::close(file);
}

void putTimesBack(const std::string& path, const struct stat& before)
{
    // utimensat expects the access time first and the modification time second.
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

struct SourceChange {
    const char* name;
    std::function<void(const std::string& source)> change;
    // True when the bytes are still those that were read, so Save As must make the copy.
    bool bCopied;
};

void PrintTo(const SourceChange& row, std::ostream* os)
{
    *os << row.name;
}

class SourceChangedInPlace : public DocumentSaveTest, public ::testing::WithParamInterface<SourceChange> {};

// What Save As copies is what the window shows: the bytes the document was
// read from, told by their contents, whatever the file's times say.
TEST_P(SourceChangedInPlace, IsCopiedOnlyWhenItsBytesAreThoseRead)
{
    const std::string source = openSource();
    GetParam().change(source);
    answer = folder.pathOf("copy.txt");
    // TRUE in both outcomes, since a refused copy is still a handled command.
    EXPECT_TRUE(command(ID_FILE_SAVE_AS));
    if (GetParam().bCopied) {
        EXPECT_EQ(readWholeFile(answer), kSeries);
        EXPECT_EQ(doc->GetPathName(), CString(answer));
        EXPECT_TRUE(messages.messages().empty());
        return;
    }
    EXPECT_FALSE(std::filesystem::exists(answer));
    expectOneMessage("Cannot save \"" + answer + "\": The file it was read from, \"" + source +
                     "\", has changed since it was opened.");
    // After a refusal the document keeps its old name; taking the new one would point it at a file
    // that does not exist.
    EXPECT_EQ(doc->GetPathName(), CString(source));
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"source.txt"}) << "no copy left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Copy, SourceChangedInPlace,
    ::testing::Values(SourceChange{"EmptiedAndWrittenShorter",
                                   [](const std::string& source) {
                                       // Truncating keeps the inode, so the change reaches the
                                       // very file the document has read. The stream closes when
                                       // the lambda returns, before the copy starts.
                                       std::ofstream rewrite(source, std::ios::binary | std::ios::trunc);
                                       rewrite << "FOURIER\n";
                                   },
                                   false},
                      SourceChange{"OneByteChangedAndItsTimesPutBack",
                                   [](const std::string& source) {
                                       struct stat before {};
                                       ASSERT_EQ(::stat(source.c_str(), &before), 0);
                                       // Byte 15 is the blank after the 4, so "4 1 0.5" becomes
                                       // "451 0.5". The size stays the same and the times are put
                                       // back, which leaves only the contents to give the change
                                       // away.
                                       changeByte(source, 15, '5');
                                       putTimesBack(source, before);
                                   },
                                   false},
                      SourceChange{"GrownByALine",
                                   [](const std::string& source) {
                                       // The bytes that were read are all still there at the
                                       // front, yet the longer file counts as changed.
                                       std::ofstream append(source, std::ios::binary | std::ios::app);
                                       append << "1 2 0\n";
                                   },
                                   false},
                      SourceChange{"WrittenAgainWithTheSameBytes",
                                   [](const std::string& source) {
                                       // The write gives the file new times but the same bytes, so
                                       // the copy is allowed.
                                       std::ofstream rewrite(source, std::ios::binary | std::ios::trunc);
                                       rewrite << kSeries;
                                   },
                                   true}),
    [](const auto& info) { return std::string(info.param.name); });

// A series file is never emptied by a save, not even into a copy of an empty
// file the document was read from.
TEST_F(DocumentSaveTest, CopyOfAnEmptySourceLeavesTheTargetAsItWas)
{
    const std::string source = folder.write("empty-source.txt", "");
    // An empty file opens as a loaded document without terms, so the save gets as far as the copy
    // and fails there with a different message from that of a new document.
    ASSERT_TRUE(doc->OnOpenDocument(source.c_str()));
    answer = folder.write("old.txt", kSeries);
    EXPECT_TRUE(command(ID_FILE_SAVE_AS));
    EXPECT_EQ(readWholeFile(answer), kSeries);
    expectOneMessage("Cannot save \"" + answer +
                     "\": The document stored nothing, so the file is left as it was.");
    EXPECT_EQ(doc->GetPathName(), CString(source));
}

TEST_F(DocumentSaveTest, EmptyDocumentHasNothingToSave)
{
    ASSERT_TRUE(doc->OnNewDocument());
    answer = folder.pathOf("empty.txt");
    // Each pass asks twice, once by command and once directly, so two passes make the four
    // messages counted below.
    for (UINT nID : {ID_FILE_SAVE, ID_FILE_SAVE_AS}) {
        SCOPED_TRACE(nID);
        EXPECT_TRUE(command(nID));
        EXPECT_FALSE(doc->OnSaveDocument(answer.c_str()));
    }
    EXPECT_EQ(prompts, 0) << "no name is asked for what cannot be saved";
    EXPECT_TRUE(namesIn(folder.path()).empty());
    ASSERT_EQ(messages.messages().size(), 4u);
    for (const auto& message : messages.messages())
        EXPECT_EQ(message.text, "Nothing to save: the document is empty.");
}

TEST_F(DocumentSaveTest, CancelledSaveAsWritesNothing)
{
    openSource();
    // A null name makes DoSave ask for one. The empty answer cancels the prompt, which gives FALSE
    // but no message.
    EXPECT_FALSE(doc->DoSave(nullptr));
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"source.txt"}));
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(DocumentSaveTest, ExportIsWrittenBesideTheTargetAndRenamedIntoPlace)
{
    const std::string source = openSource();
    std::string named;
    std::string writtenTo;
    // The writer captures locals of this test by reference; they outlive the save, which runs
    // within the test.
    app.exportWriterFor = [&](CSinuscribeDoc& exported, const CString& path) -> AfxFileFiller {
        EXPECT_EQ(&exported, doc.get());
        named = path.str();
        return [&](const CString& temporaryPath, CString&) {
            writtenTo = temporaryPath.str();
            std::ofstream(writtenTo, std::ios::binary) << "picture";
            return TRUE;
        };
    };
    answer = folder.pathOf("graph.PNG");
    EXPECT_TRUE(command(ID_FILE_SAVE_AS));
    EXPECT_EQ(readWholeFile(answer), "picture");
    EXPECT_EQ(named, answer) << "the exporter picks its form by the target's name";
    // The writer is handed a temporary path, so the target's name appears only once the picture is
    // complete.
    EXPECT_NE(writtenTo, answer);
    EXPECT_EQ(doc->GetPathName(), CString(source)) << "an export does not become the document's file";
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"graph.PNG", "source.txt"}));
}

// The series document handles no command itself: Save As reaches the
// framework's handler through its base's map and copies the series file whole.
TEST(DocumentSave, SaveAsOfASeriesCopiesEveryTerm)
{
    TemporaryFolder folder;
    CoreTestApp app{nullptr, "testpad"};
    MessageRecorder messages;
    std::string contents = "FOURIER\n";
    // Five lines more than the table holds: the document keeps MAX_TERMS terms, but the copy must
    // have every line, which a file written from the table would not.
    for (int i = 1; i <= MAX_TERMS + 5; ++i)
        contents += "1 " + std::to_string(i) + " 0\n";
    const auto doc = std::make_unique<CSinuscribeDoc>();
    doc->OnNewDocument();
    ASSERT_TRUE(doc->OnOpenDocument(folder.write("full.txt", contents).c_str()));
    const std::string copy = folder.pathOf("copy.txt");
    {
        // The prompt's answer is needed only while the command runs, so it lives in a block of its
        // own.
        FileNameAnswer saveAs([&](CString& path, BOOL) {
            path = copy.c_str();
            return TRUE;
        });
        EXPECT_TRUE(doc->OnCmdMsg(ID_FILE_SAVE_AS, CN_COMMAND, nullptr, nullptr));
    }
    EXPECT_EQ(readWholeFile(copy), contents);
    EXPECT_EQ(doc->m_nTerms, MAX_TERMS);
    EXPECT_TRUE(messages.messages().empty());
}

// Without an application that writes exports every name gets the copy.
TEST_F(DocumentSaveTest, WithoutAnExporterANameOfAnExportGetsTheCopy)
{
    // The writer function is left unset, so even a name ending in .png receives the series text
    // and becomes the document's name.
    openSource();
    answer = folder.pathOf("graph.png");
    EXPECT_TRUE(command(ID_FILE_SAVE_AS));
    EXPECT_EQ(readWholeFile(answer), kSeries);
    EXPECT_EQ(doc->GetPathName(), CString(answer));
}

// Every way the series' own save can fail leaves the target as it was and
// says why; the framework's tests go through the targets it refuses.
struct FailedSaveCase {
    const char* name;
    // Makes the target within the test's own folder and returns its path. It may name a file that
    // cannot exist, as in the missing folder case.
    std::string (*makeTarget)(const TemporaryFolder& folder);
    // Written without the final full stop, which the test adds when it builds the message.
    const char* reason;
    // Set up the failure, once the source is open; may be null.
    void (*arrange)(ExportingTestApp& app);
};

void PrintTo(const FailedSaveCase& c, std::ostream* out)
{
    *out << c.name;
}

class FailedSaveTest : public DocumentSaveTest, public ::testing::WithParamInterface<FailedSaveCase> {
    FileSizeLimit m_fileSizeLimit;
};

TEST_P(FailedSaveTest, LeavesTheTargetWholeAndSaysWhy)
{
    // The added blanks make the source far longer than the limit of 4096 bytes, so the copy starts
    // and then fails part way.
    const std::string source = folder.write("source.txt", kSeries + std::string(100000, ' '));
    ASSERT_TRUE(doc->OnOpenDocument(source.c_str()));
    const std::string target = GetParam().makeTarget(folder);
    const std::string before = contentsOfRegularFile(target);
    const std::vector<std::string> namesBefore = namesIn(folder.path());
    // Runs only after the source and the target are written, because a file size limit set earlier
    // would already stop the test from writing its own source.
    if (GetParam().arrange)
        GetParam().arrange(app);
    // The name is passed directly, so no prompt takes part, and the result is that of the save
    // itself.
    EXPECT_FALSE(doc->OnSaveDocument(target.c_str()));
    EXPECT_EQ(contentsOfRegularFile(target), before);
    EXPECT_EQ(namesIn(folder.path()), namesBefore) << "no temporary file is left behind";
    expectOneMessage("Cannot save \"" + target + "\": " + GetParam().reason + ".");
    EXPECT_EQ(doc->GetPathName(), CString(source));
}

INSTANTIATE_TEST_SUITE_P(
    Targets, FailedSaveTest,
    ::testing::Values(
        // A limit on file size fails the copy part way, as a full disk does.
        FailedSaveCase{"WriteFailsPartWay",
                       [](const TemporaryFolder& f) { return f.write("old.txt", "old\n"); }, "File too large",
                       [](ExportingTestApp&) { FileSizeLimit::Limit(4096); }},
        FailedSaveCase{"ExportWriterFails",
                       [](const TemporaryFolder& f) { return f.write("old.svg", "<svg/>"); },
                       "No space left on device",
                       [](ExportingTestApp& app) {
                           app.exportWriterFor = [](CSinuscribeDoc&, const CString&) -> AfxFileFiller {
                               return [](const CString& path, CString& reason) {
                                   // Leaves part of a picture in the temporary file before
                                   // failing; none of it may reach old.svg.
                                   std::ofstream(path.str(), std::ios::binary) << "<sv";
                                   // The writer's own text becomes the reason shown in the
                                   // message.
                                   reason = "No space left on device";
                                   return FALSE;
                               };
                           };
                       }},
        FailedSaveCase{"ExportIntoAMissingFolder",
                       [](const TemporaryFolder& f) { return f.pathOf("missing/graph.png"); },
                       "No such file or directory",
                       [](ExportingTestApp& app) {
                           app.exportWriterFor = [](CSinuscribeDoc&, const CString&) -> AfxFileFiller {
                               // This writer reports success without writing, so the reason in the
                               // message can only come from the missing folder.
                               return [](const CString&, CString&) { return TRUE; };
                           };
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
