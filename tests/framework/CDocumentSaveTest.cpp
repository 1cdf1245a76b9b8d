#include "documents/AfxSaveHooks.h"
#include "documents/CDocument.h"
#include "resources/AfxRes.h"

#include "AnsweringApp.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace {

const std::string kSeries = "FOURIER saved\n4 1 0.5\n2 0 0\n";

class CDocumentSaveTest : public ::testing::Test {
protected:
    CDocumentSaveTest() { m_previousWriter = AfxSetExportWriter(nullptr); }
    ~CDocumentSaveTest() override { AfxSetExportWriter(std::move(m_previousWriter)); }

    std::string openSource()
    {
        const std::string path = folder.write("source.txt", kSeries);
        EXPECT_TRUE(doc.OnOpenDocument(path.c_str()));
        return path;
    }

    BOOL command(UINT nID) { return doc.OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr); }

    void expectOneMessage(const std::string& text)
    {
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.messages()[0].text, text);
        EXPECT_EQ(messages.messages()[0].caption, "testpad");
    }

    TemporaryFolder folder;
    CoreTestApp app{nullptr, "testpad"};
    MessageRecorder messages;
    CDocument doc;
    std::string answer;
    int prompts = 0;

private:
    FileNameAnswer m_saveAs{[this](CString& path, BOOL) {
        ++prompts;
        if (answer.empty())
            return FALSE;
        path = answer.c_str();
        return TRUE;
    }};
    AfxExportWriter m_previousWriter;
};

TEST_F(CDocumentSaveTest, SaveOfAnOpenedDocumentStoresNothing)
{
    const std::string source = openSource();
    struct stat before {};
    ASSERT_EQ(::stat(source.c_str(), &before), 0);
    doc.SetModifiedFlag(TRUE);
    EXPECT_TRUE(command(ID_FILE_SAVE));
    struct stat after {};
    ASSERT_EQ(::stat(source.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(readWholeFile(source), kSeries);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(prompts, 0);
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(CDocumentSaveTest, SaveAsWritesACopyAndTakesItsName)
{
    openSource();
    answer = folder.pathOf("copy.txt");
    EXPECT_TRUE(command(ID_FILE_SAVE_AS));
    EXPECT_EQ(readWholeFile(answer), kSeries);
    EXPECT_EQ(doc.GetPathName(), CString(answer));
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"copy.txt", "source.txt"}));
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(CDocumentSaveTest, SaveAsOntoItsOwnFileKeepsEveryByte)
{
    const std::string source = openSource();
    answer = source;
    EXPECT_TRUE(command(ID_FILE_SAVE_AS));
    EXPECT_EQ(readWholeFile(source), kSeries);
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"source.txt"}));
}

TEST_F(CDocumentSaveTest, SaveAsReplacesAnOldFileAndKeepsItsPermissions)
{
    openSource();
    answer = folder.write("old.txt", "old contents\n");
    ASSERT_EQ(::chmod(answer.c_str(), 0640), 0);
    EXPECT_TRUE(command(ID_FILE_SAVE_AS));
    EXPECT_EQ(readWholeFile(answer), kSeries);
    struct stat status {};
    ASSERT_EQ(::stat(answer.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST_F(CDocumentSaveTest, CopyIsOfTheFileAsReadThoughItsNameIsGone)
{
    const std::string source = openSource();
    ASSERT_EQ(::rename(folder.write("other.txt", "FOURIER other\n").c_str(), source.c_str()), 0);
    answer = folder.pathOf("copy.txt");
    EXPECT_TRUE(command(ID_FILE_SAVE_AS));
    EXPECT_EQ(readWholeFile(answer), kSeries);
}

TEST_F(CDocumentSaveTest, SourceChangedInPlaceIsNotCopied)
{
    const std::string source = openSource();
    {
        std::ofstream rewrite(source, std::ios::binary | std::ios::trunc);
        rewrite << "FOURIER\n";
    }
    answer = folder.pathOf("copy.txt");
    EXPECT_TRUE(command(ID_FILE_SAVE_AS));
    EXPECT_FALSE(std::filesystem::exists(answer));
    expectOneMessage("Cannot save \"" + answer + "\": The file it was read from, \"" + source +
                     "\", has changed since it was opened.");
    EXPECT_EQ(doc.GetPathName(), CString(source));
}

TEST_F(CDocumentSaveTest, EmptyDocumentHasNothingToSave)
{
    ASSERT_TRUE(doc.OnNewDocument());
    answer = folder.pathOf("empty.txt");
    for (UINT nID : {ID_FILE_SAVE, ID_FILE_SAVE_AS}) {
        SCOPED_TRACE(nID);
        EXPECT_TRUE(command(nID));
        EXPECT_FALSE(doc.OnSaveDocument(answer.c_str()));
    }
    EXPECT_EQ(prompts, 0) << "no name is asked for what cannot be saved";
    EXPECT_TRUE(namesIn(folder.path()).empty());
    ASSERT_EQ(messages.messages().size(), 4u);
    for (const auto& message : messages.messages())
        EXPECT_EQ(message.text, "Nothing to save: the document is empty.");
}

TEST_F(CDocumentSaveTest, CancelledSaveAsWritesNothing)
{
    openSource();
    EXPECT_FALSE(doc.DoSave(nullptr));
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"source.txt"}));
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(CDocumentSaveTest, ExportIsWrittenBesideTheTargetAndRenamedIntoPlace)
{
    const std::string source = openSource();
    std::string named;
    std::string writtenTo;
    AfxSetExportWriter([&](CDocument& exported, const CString& path, const CString& temporaryPath, CString&) {
        EXPECT_EQ(&exported, &doc);
        named = path.str();
        writtenTo = temporaryPath.str();
        std::ofstream(writtenTo, std::ios::binary) << "picture";
        return TRUE;
    });
    answer = folder.pathOf("graph.PNG");
    EXPECT_TRUE(command(ID_FILE_SAVE_AS));
    EXPECT_EQ(readWholeFile(answer), "picture");
    EXPECT_EQ(named, answer) << "the writer picks its form by the target's name";
    EXPECT_NE(writtenTo, answer);
    EXPECT_EQ(doc.GetPathName(), CString(source)) << "an export does not become the document's file";
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"graph.PNG", "source.txt"}));
}

// Every way a save can fail leaves the target as it was and says why.
struct FailedSaveCase {
    const char* name;
    std::string (*makeTarget)(const TemporaryFolder& folder);
    const char* reason;
    // Set up the failure, once the source is open; may be null.
    void (*arrange)();
};

void PrintTo(const FailedSaveCase& c, std::ostream* out)
{
    *out << c.name;
}

class FailedSaveTest : public CDocumentSaveTest, public ::testing::WithParamInterface<FailedSaveCase> {
protected:
    FailedSaveTest() { ::getrlimit(RLIMIT_FSIZE, &m_fileSizeLimit); }
    ~FailedSaveTest() override
    {
        ::setrlimit(RLIMIT_FSIZE, &m_fileSizeLimit);
        std::signal(SIGXFSZ, SIG_DFL);
    }

private:
    rlimit m_fileSizeLimit{};
};

// A device is never read: /dev/full would give zeros without end.
std::string contentsOfRegularFile(const std::string& path)
{
    return std::filesystem::is_regular_file(path) ? readWholeFile(path) : std::string("(not a file)");
}

TEST_P(FailedSaveTest, LeavesTheTargetWholeAndSaysWhy)
{
    const std::string source = folder.write("source.txt", kSeries + std::string(100000, ' '));
    ASSERT_TRUE(doc.OnOpenDocument(source.c_str()));
    const std::string target = GetParam().makeTarget(folder);
    const std::string before = contentsOfRegularFile(target);
    const std::vector<std::string> namesBefore = namesIn(folder.path());
    if (GetParam().arrange)
        GetParam().arrange();
    EXPECT_FALSE(doc.OnSaveDocument(target.c_str()));
    EXPECT_EQ(contentsOfRegularFile(target), before);
    EXPECT_EQ(namesIn(folder.path()), namesBefore) << "no temporary file is left behind";
    expectOneMessage("Cannot save \"" + target + "\": " + GetParam().reason + ".");
    EXPECT_EQ(doc.GetPathName(), CString(source));
}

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
        // A limit on file size fails the copy part way, as a full disk does.
        FailedSaveCase{"WriteFailsPartWay",
                       [](const TemporaryFolder& f) { return f.write("old.txt", "old\n"); }, "File too large",
                       [] {
                           std::signal(SIGXFSZ, SIG_IGN);
                           rlimit small{4096, RLIM_INFINITY};
                           ::setrlimit(RLIMIT_FSIZE, &small);
                       }},
        FailedSaveCase{"NoExportWriter", [](const TemporaryFolder& f) { return f.write("old.csv", "old\n"); },
                       "This program has no export writer for that form", nullptr},
        FailedSaveCase{
            "ExportWriterFails", [](const TemporaryFolder& f) { return f.write("old.svg", "<svg/>"); },
            "No space left on device",
            [] {
                AfxSetExportWriter([](CDocument&, const CString&, const CString& path, CString& reason) {
                    std::ofstream(path.str(), std::ios::binary) << "<sv";
                    reason = "No space left on device";
                    return FALSE;
                });
            }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
