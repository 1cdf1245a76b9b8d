/*
 * These tests cover opening a document, starting a new one and telling views about changes.
 * RecordingDocument logs the calls the framework makes on it, so the tests can check their order
 * and also that a refused open made none. Opening is tried with a good file, with paths that are
 * not readable files and with a file the user may not read. RecordingView notes its attached
 * document and the updates it receives.
 */
#include <afx/core/documents/CDocument.h>
#include <afx/core/files/CArchive.h>

#include "AnsweringApp.h"
#include "TemporaryFolder.h"
#include "WithoutRoot.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

// Both overrides only log. DeleteContents clears nothing and Serialize reads nothing, so what
// changes in path, title and modified flag comes from CDocument itself.
class RecordingDocument : public CDocument {
public:
    std::vector<std::string> steps;
    void DeleteContents() override { steps.push_back("DeleteContents"); }
    void Serialize(CArchive& ar) override { steps.push_back(ar.IsLoading() ? "load" : "store"); }
};

TEST(DocumentOpenStep, ClearsThenLoadsAndTakesThePath)
{
    TemporaryFolder folder;
    CoreTestApp app{nullptr, "testpad"};
    MessageRecorder messages;
    RecordingDocument doc;
    // Set beforehand so that the check below proves that opening clears the flag; a new document
    // might be unmodified anyway.
    doc.SetModifiedFlag(TRUE);
    const std::string path = folder.write("wave.txt", "FOURIER\n");
    ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
    EXPECT_EQ(doc.steps, (std::vector<std::string>{"DeleteContents", "load"}));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetPathName(), CString(path));
    EXPECT_EQ(doc.GetTitle(), CString("wave.txt"));
    EXPECT_TRUE(messages.messages().empty());
}

struct RefusedCase {
    const char* name;
    std::string (*makePath)(const TemporaryFolder&);
    std::string reason;
};

// Lets GoogleTest print the row's name in its output instead of the bytes of the struct.
void PrintTo(const RefusedCase& row, std::ostream* os)
{
    *os << row.name;
}

class RefusedPathTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedPathTest, ReportsAndLeavesTheDocumentUntouched)
{
    TemporaryFolder folder;
    CoreTestApp app{nullptr, "testpad"};
    MessageRecorder messages;
    RecordingDocument doc;
    const std::string path = GetParam().makePath(folder);
    EXPECT_FALSE(doc.OnOpenDocument(path.c_str()));
    // No step at all means that the path was refused before DeleteContents ran, so a failed open
    // cannot cost the user the text already loaded.
    EXPECT_TRUE(doc.steps.empty());
    EXPECT_TRUE(doc.GetPathName().IsEmpty());
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].caption, "testpad");
    EXPECT_EQ(messages.messages()[0].text, "Cannot open \"" + path + "\": " + GetParam().reason + ".");
}

// Each row gives a path that cannot be opened as a document. The device row matters because
// /dev/null opens and reads without error, as if it were an empty file, so only a check of the
// file's type can refuse it.
INSTANTIATE_TEST_SUITE_P(
    Paths, RefusedPathTest,
    ::testing::Values(RefusedCase{"Missing", [](const TemporaryFolder& f) { return f.pathOf("missing.txt"); },
                                  "No such file or directory"},
                      RefusedCase{"Folder", [](const TemporaryFolder& f) { return f.path(); },
                                  "It is a folder, not a file"},
                      RefusedCase{"FifoWithNoWriter",
                                  [](const TemporaryFolder& f) {
                                      // A plain open of a pipe for reading waits until some
                                      // process opens it for writing. None ever does here, so code
                                      // that opened first and checked the type afterwards would
                                      // hang the test.
                                      std::string path = f.pathOf("pipe");
                                      ::mkfifo(path.c_str(), 0600);
                                      return path;
                                  },
                                  "It is a pipe, not a file"},
                      RefusedCase{"Device", [](const TemporaryFolder&) { return std::string("/dev/null"); },
                                  "It is a device, not a file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DocumentOpenStep, RefusesAFileItMayNotRead)
{
    TemporaryFolder folder;
    CoreTestApp app{nullptr, "testpad"};
    MessageRecorder messages;
    RecordingDocument doc;
    const std::string path = folder.write("secret.txt", "FOURIER\n");
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    // The folder must be open to other users: if it could not be entered, the same "Permission
    // denied" would come from the folder and the file's own mode would go untested.
    ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
    const std::string expected = "Cannot open \"" + path + "\": Permission denied.";
    // Root may read a file whatever its mode, so the open has to be tried without root's rights.
    // The callback makes its checks itself and returns a text naming the first one that failed,
    // which then shows up in the test's output.
    EXPECT_EQ(WithoutRoot([&]() -> std::string {
                  if (doc.OnOpenDocument(path.c_str()))
                      return "the open succeeded";
                  if (messages.messages().size() != 1)
                      return std::to_string(messages.messages().size()) + " messages instead of one";
                  if (messages.messages()[0].text != expected)
                      return "the message is '" + messages.messages()[0].text + "'";
                  return "";
              }),
              "");
}

TEST(DocumentNewStep, ClearsAndForgetsThePath)
{
    TemporaryFolder folder;
    RecordingDocument doc;
    ASSERT_TRUE(doc.OnOpenDocument(folder.write("a.txt", "").c_str()));
    doc.SetModifiedFlag(TRUE);
    // Drops the steps logged by the open above, so that only those of OnNewDocument are compared.
    doc.steps.clear();
    EXPECT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.steps, (std::vector<std::string>{"DeleteContents"}));
    EXPECT_TRUE(doc.GetPathName().IsEmpty());
    EXPECT_FALSE(doc.IsModified());
}

// A view as the core sees one: it keeps what its document told it.
class RecordingView : public AfxDocumentView {
public:
    void OnDocumentAttached(CDocument* pDocument) override { shown = pDocument; }
    void OnDocumentUpdated(AfxDocumentView* pSender, LPARAM lHint, CObject*) override
    {
        updates.push_back({pSender, lHint});
    }
    // Follows OnDocumentAttached: the document after AddView, null again after RemoveView.
    CDocument* shown = nullptr;
    std::vector<std::pair<AfxDocumentView*, LPARAM>> updates;
};

TEST(DocumentViews, EveryViewButTheSenderHearsOfAnUpdate)
{
    RecordingDocument doc;
    RecordingView sender;
    RecordingView other;
    doc.AddView(&sender);
    doc.AddView(&other);
    // The second AddView of the same view must change nothing; listed twice, it would hear each
    // update twice.
    doc.AddView(&other);
    EXPECT_EQ(doc.GetViews(), (std::vector<AfxDocumentView*>{&sender, &other})) << "a view is listed once";
    EXPECT_EQ(other.shown, &doc);
    doc.UpdateAllViews(&sender, 7);
    EXPECT_TRUE(sender.updates.empty());
    EXPECT_EQ(other.updates, (std::vector<std::pair<AfxDocumentView*, LPARAM>>{{&sender, 7}}));
    doc.RemoveView(&other);
    EXPECT_EQ(other.shown, nullptr);
    // With no sender nobody is left out, so the first view now gets its first update. The removed
    // view stays at the one it had from the call with hint 7.
    doc.UpdateAllViews(nullptr);
    EXPECT_EQ(sender.updates.size(), 1u);
    EXPECT_EQ(other.updates.size(), 1u) << "a removed view hears nothing more";
}

} // namespace
