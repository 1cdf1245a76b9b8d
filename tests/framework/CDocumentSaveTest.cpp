/*
 * These tests save documents to real files in a temporary folder, through the save commands,
 * DoSave and OnSaveDocument. TextDocument supplies the bytes, and can fail in the middle of
 * storing or refuse the finished store. The fixture scripts the answer to the Save As prompt,
 * counts the prompts and records the messages shown. The plain tests check contents, name,
 * permissions and modified flag after a save. The parameterised test arranges one failure per row
 * and compares the target and its folder before and after.
 */
#include <afx/core/documents/CDocument.h>
#include <afx/core/files/CArchive.h>
#include <afx/core/resources/AfxRes.h>

#include "AnsweringApp.h"
#include "FileSizeLimit.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// A document whose contents are a text it stores whole, or a reason its store
// fails for, or a reason it refuses what it stored for.
class TextDocument : public CDocument {
public:
    void Serialize(CArchive& ar) override
    {
        // Loading does nothing, so m_strText holds only what a test put there and can be compared
        // with the saved file.
        if (!ar.IsStoring())
            return;
        // Four bytes go out before the failure, so the store breaks off with something already
        // written. A save that wrote straight into the target would then show up as a changed
        // target.
        if (!m_strStoreFailure.empty()) {
            ar.Write("half", 4);
            ar.Fail(CString(m_strStoreFailure));
            return;
        }
        ar.Write(m_strText.data(), static_cast<UINT>(m_strText.size()));
    }

    BOOL CanReplaceWith(const CFile& stored, CString& reason) override
    {
        // The size is taken from the open descriptor, so it counts only bytes that have reached
        // the file. Text still held in a buffer would show as a size that is too small.
        struct stat status {};
        EXPECT_EQ(::fstat(stored.GetHandle(), &status), 0);
        m_storedSize = status.st_size;
        // A test makes the document refuse just by setting m_strRefusal; while that is empty,
        // every store is accepted.
        if (m_strRefusal.empty())
            return TRUE;
        reason = m_strRefusal.c_str();
        return FALSE;
    }

    std::string m_strText = "testpad's text\n";
    std::string m_strStoreFailure;
    std::string m_strRefusal;
    // No file has the size -1, so a document that was never asked can be told from one asked about
    // an empty store, which records 0.
    off_t m_storedSize = -1;
};

class CDocumentSaveTest : public ::testing::Test {
protected:
    BOOL command(UINT nID) { return doc.OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr); }

    void expectOneMessage(const std::string& text)
    {
        // This must be an ASSERT, as the next lines index the first message. It leaves only this
        // helper: the calling test carries on after a failure here.
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.messages()[0].text, text);
        EXPECT_EQ(messages.messages()[0].caption, "testpad");
    }

    TemporaryFolder folder;
    CoreTestApp app{nullptr, "testpad"};
    MessageRecorder messages;
    TextDocument doc;
    std::string answer;
    int prompts = 0;

private:
    // Declared last because the callback uses answer and prompts: members are built in order and
    // destroyed in reverse, so both exist for as long as the callback can run.
    FileNameAnswer m_saveAs{[this](CString& path, BOOL bOpenFileDialog) {
        EXPECT_FALSE(bOpenFileDialog);
        ++prompts;
        // An empty answer plays the user who cancels. It is the default, so a test that expects a
        // name to be asked for must set answer first.
        if (answer.empty())
            return FALSE;
        path = answer.c_str();
        return TRUE;
    }};
};

TEST_F(CDocumentSaveTest, SaveAsStoresThroughSerializeAndTakesTheName)
{
    answer = folder.pathOf("notes.txt");
    doc.SetModifiedFlag(TRUE);
    EXPECT_TRUE(command(ID_FILE_SAVE_AS));
    EXPECT_EQ(readWholeFile(answer), doc.m_strText);
    EXPECT_EQ(doc.GetPathName(), CString(answer));
    EXPECT_EQ(doc.GetTitle(), CString("notes.txt"));
    EXPECT_FALSE(doc.IsModified());
    // The exact listing also shows that no working file stays beside the saved one.
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"notes.txt"}));
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(CDocumentSaveTest, SaveUnderItsOwnNameReplacesTheFileAndKeepsItsPermissions)
{
    const std::string path = folder.write("notes.txt", "old contents\n");
    // Mode 0640 differs from the 0644 that a new file gets under the common umask of 022, so a
    // replacement that did not copy the old mode would be noticed.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    doc.SetPathName(path.c_str());
    EXPECT_TRUE(command(ID_FILE_SAVE));
    EXPECT_EQ(prompts, 0);
    EXPECT_EQ(readWholeFile(path), doc.m_strText);
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    // The mask drops the file type bits of st_mode and keeps the permission, set-id and sticky
    // bits.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

// An empty text is a document like any other: whether a store may be empty
// is the document's to say.
TEST_F(CDocumentSaveTest, EmptyStoreReplacesTheFile)
{
    const std::string path = folder.write("notes.txt", "old contents\n");
    doc.SetPathName(path.c_str());
    doc.m_strText.clear();
    EXPECT_TRUE(command(ID_FILE_SAVE));
    EXPECT_EQ(readWholeFile(path), "");
    // A recorded 0, not the initial -1, proves that the document was asked even though it stored
    // nothing.
    EXPECT_EQ(doc.m_storedSize, 0);
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(CDocumentSaveTest, DocumentIsAskedAboutTheWholeStore)
{
    const std::string path = folder.pathOf("notes.txt");
    EXPECT_TRUE(doc.DoSave(path.c_str()));
    // The default text is 15 bytes long with its line feed, and all 15 must be in the file by the
    // time CanReplaceWith runs. Asking before the last buffered bytes were written would give a
    // smaller number.
    EXPECT_EQ(doc.m_storedSize, static_cast<off_t>(doc.m_strText.size()));
}

TEST_F(CDocumentSaveTest, SaveWithoutANameAsksForOne)
{
    answer = folder.pathOf("first.txt");
    EXPECT_TRUE(command(ID_FILE_SAVE));
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(readWholeFile(answer), doc.m_strText);
    EXPECT_EQ(doc.GetPathName(), CString(answer));
}

TEST_F(CDocumentSaveTest, CopyUnderAnotherNameKeepsTheDocumentsName)
{
    doc.SetPathName(folder.pathOf("notes.txt").c_str());
    const std::string copy = folder.pathOf("copy.txt");
    // The FALSE asks for a copy: the file is written, but the document keeps the path set above.
    // With the argument left out, as in the other tests, the document is saved under the name
    // given.
    EXPECT_TRUE(doc.DoSave(copy.c_str(), FALSE));
    EXPECT_EQ(readWholeFile(copy), doc.m_strText);
    EXPECT_EQ(doc.GetPathName(), CString(folder.pathOf("notes.txt")));
}

TEST_F(CDocumentSaveTest, CancelledSaveAsWritesNothing)
{
    // A null path makes DoSave ask for a name, and the unset answer cancels. The result is FALSE,
    // yet no message may appear, since a cancel is the user's choice and not a failure.
    EXPECT_FALSE(doc.DoSave(nullptr));
    EXPECT_EQ(prompts, 1);
    EXPECT_TRUE(namesIn(folder.path()).empty());
    EXPECT_TRUE(messages.messages().empty());
}

// Every way a save can fail leaves the target as it was, leaves nothing
// behind and says why.
struct FailedSaveCase {
    const char* name;
    // Runs inside the test because it needs that test's own folder. It creates whatever the case
    // requires and returns the path to save to.
    std::string (*makeTarget)(const TemporaryFolder& folder);
    // Given without a full stop, as the test adds one when it builds the expected message.
    const char* reason;
    // Sets up the failure; may be null.
    void (*arrange)(TextDocument& doc);
};

// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of the raw bytes of the struct.
void PrintTo(const FailedSaveCase& c, std::ostream* out)
{
    *out << c.name;
}

class FailedSaveTest : public CDocumentSaveTest, public ::testing::WithParamInterface<FailedSaveCase> {
    // Lives exactly as long as one test: it is built after the fixture's members and destroyed
    // before them, around any limit that arrange sets.
    FileSizeLimit m_fileSizeLimit;
};

TEST_P(FailedSaveTest, LeavesTheTargetWholeAndSaysWhy)
{
    const std::string path = folder.pathOf("notes.txt");
    doc.SetPathName(path.c_str());
    doc.SetModifiedFlag(TRUE);
    const std::string target = GetParam().makeTarget(folder);
    // The state before is taken once makeTarget has created its files and before arrange sets up
    // the failure, so only the save itself can cause a difference. Targets may be folders or
    // devices, and /dev/full yields zeros without end, hence the helper for regular files.
    const std::string before = contentsOfRegularFile(target);
    const std::vector<std::string> namesBefore = namesIn(folder.path());
    if (GetParam().arrange)
        GetParam().arrange(doc);
    EXPECT_FALSE(doc.OnSaveDocument(target.c_str()));
    EXPECT_EQ(contentsOfRegularFile(target), before);
    EXPECT_EQ(namesIn(folder.path()), namesBefore) << "no temporary file is left behind";
    expectOneMessage("Cannot save \"" + target + "\": " + GetParam().reason + ".");
    EXPECT_TRUE(doc.IsModified());
    // The document's path is notes.txt, which no row uses as its target, so a failed save that
    // still took the new name would be caught here.
    EXPECT_EQ(doc.GetPathName(), CString(path));
}

// "Not a directory", "No such file or directory" and "File too large" are the C library's words
// for ENOTDIR, ENOENT and EFBIG. The other reasons are worded by the framework or handed over by
// the document.
INSTANTIATE_TEST_SUITE_P(
    Targets, FailedSaveTest,
    ::testing::Values(
        FailedSaveCase{"TargetIsAFolder",
                       [](const TemporaryFolder& f) {
                           std::filesystem::create_directory(f.pathOf("folder"));
                           return f.pathOf("folder");
                       },
                       "It is a folder, not a file", nullptr},
        FailedSaveCase{"PathUnderAFile",
                       [](const TemporaryFolder& f) { return f.write("plain.txt", "x") + "/copy.txt"; },
                       "Not a directory", nullptr},
        FailedSaveCase{"MissingFolder", [](const TemporaryFolder& f) { return f.pathOf("missing/copy.txt"); },
                       "No such file or directory", nullptr},
        FailedSaveCase{"FullDevice", [](const TemporaryFolder&) { return std::string("/dev/full"); },
                       "It is a device, not a file", nullptr},
        // A limit on file size fails the store part way, as a full disk does.
        FailedSaveCase{"WriteFailsPartWay",
                       [](const TemporaryFolder& f) { return f.write("old.txt", "old\n"); }, "File too large",
                       [](TextDocument& doc) {
                           // The text is far larger than the 4096 byte limit, so writing starts
                           // well and fails later, with the old target still to be kept.
                           doc.m_strText = std::string(100000, 'x');
                           FileSizeLimit::Limit(4096);
                       }},
        FailedSaveCase{
            "SerializeFailsTheStore", [](const TemporaryFolder& f) { return f.write("old.txt", "old\n"); },
            "The text has gone", [](TextDocument& doc) { doc.m_strStoreFailure = "The text has gone"; }},
        FailedSaveCase{
            "DocumentRefusesItsStore", [](const TemporaryFolder& f) { return f.write("old.txt", "old\n"); },
            "The text is not whole", [](TextDocument& doc) { doc.m_strRefusal = "The text is not whole"; }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
