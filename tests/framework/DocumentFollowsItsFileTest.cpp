#include "PrintTestView.h"
#include "StartedTestApp.h"

#include "MessageRecorder.h"
#include "TemporaryFolder.h"
#include "WaitUntil.h"

#include "app/CRecentFileList.h"
#include "app/CSingleDocTemplate.h"
#include "app/DocumentFileFollower.h"
#include "printing/CPreviewView.h"
#include "resources/AfxRes.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sys/stat.h>

namespace {

std::string absolute(const std::string& path)
{
    return QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
}

class DocumentFollowsItsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp::s_bFollowsDocumentFiles = TRUE;
        run = std::make_unique<StartedTestApp>(std::initializer_list<std::string>{});
        ASSERT_TRUE(run->started());
    }
    void TearDown() override
    {
        run.reset();
        TestApp::s_bFollowsDocumentFiles = FALSE;
    }
    DocumentFileFollower* follower() const { return run->app().m_pTemplate->fileFollower(); }

    TemporaryFolder folder;
    TemporaryFolder otherFolder;
    MessageRecorder messages;
    std::unique_ptr<StartedTestApp> run;
};

TEST_F(DocumentFollowsItsFile, AChangeIsReadThroughTheOpenStepWithTitlePathAndRecentFilesLeftAlone)
{
    const std::string path = folder.write("wave.txt", "first\n");
    ASSERT_NE(run->app().OpenDocumentFile(path.c_str()), nullptr);
    TestDocument* doc = run->document();
    // Another file heads the list, so a second File Open of this one would show.
    const std::string other = otherFolder.write("other.txt", "other\n");
    run->app().AddToRecentFileList(other.c_str());
    const std::vector<std::string> recentBefore = recentFilePaths(*run->app().m_pRecentFileList);
    ASSERT_EQ(recentBefore, (std::vector<std::string>{other, absolute(path)}));
    const int updatesBefore = run->view()->m_nUpdates;
    CString windowTitleBefore;
    run->frame()->GetWindowText(windowTitleBefore);

    folder.write("wave.txt", "second, and longer\n");

    ASSERT_TRUE(waitUntil([&] { return doc->m_openedPaths.size() == 2; }));
    EXPECT_EQ(doc->m_openedPaths[1], path) << "read again from the path File Open gave";
    EXPECT_EQ(doc->GetPathName().str(), path);
    EXPECT_EQ(doc->GetTitle().str(), "wave.txt");
    EXPECT_EQ(recentFilePaths(*run->app().m_pRecentFileList), recentBefore);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_GT(run->view()->m_nUpdates, updatesBefore) << "the view is told to repaint";
    run->idle();
    CString windowTitle;
    run->frame()->GetWindowText(windowTitle);
    EXPECT_EQ(windowTitle, windowTitleBefore);
    EXPECT_TRUE(messages.messages().empty());
}

struct StopRow {
    const char* name;
    // Given the file first opened, does what ends its following and returns
    // the file followed afterwards ("" for none).
    std::function<std::string(StartedTestApp&, const TemporaryFolder& other)> act;
};

void PrintTo(const StopRow& row, std::ostream* os)
{
    *os << row.name;
}

class FollowingEnds : public DocumentFollowsItsFile, public ::testing::WithParamInterface<StopRow> {};

TEST_P(FollowingEnds, TheOldFileAndItsFolderAreNoLongerWatched)
{
    const std::string path = folder.write("wave.txt", "first\n");
    ASSERT_NE(run->app().OpenDocumentFile(path.c_str()), nullptr);
    ASSERT_TRUE(follower()->watchedPaths().contains(QString::fromStdString(path)));

    const std::string followed = GetParam().act(*run, otherFolder);
    // A name the document takes by itself is taken up when the application goes idle.
    EXPECT_TRUE(waitUntil([&] { return follower()->followedPath().str() == followed; }));

    std::vector<std::string> expected;
    if (!followed.empty())
        expected = {followed, otherFolder.path()};
    std::vector<std::string> watched;
    for (const QString& watchedPath : follower()->watchedPaths())
        watched.push_back(watchedPath.toStdString());
    std::sort(watched.begin(), watched.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(watched, expected);
}

INSTANTIATE_TEST_SUITE_P(Document, FollowingEnds,
                         ::testing::Values(StopRow{"FileNew",
                                                   [](StartedTestApp& app, const TemporaryFolder&) {
                                                       app.frame()->SendMessage(WM_COMMAND, ID_FILE_NEW);
                                                       return std::string();
                                                   }},
                                           StopRow{"OpeningAnotherFile",
                                                   [](StartedTestApp& app, const TemporaryFolder& other) {
                                                       std::string another =
                                                           other.write("other.txt", "other\n");
                                                       app.app().OpenDocumentFile(another.c_str());
                                                       return another;
                                                   }},
                                           StopRow{"SaveAsACopy",
                                                   [](StartedTestApp& app, const TemporaryFolder& other) {
                                                       std::string copy = other.pathOf("copy.txt");
                                                       EXPECT_TRUE(app.document()->DoSave(copy.c_str()));
                                                       return copy;
                                                   }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentFollowsItsFile, APreviewShownKeepsItsContentsAndTheChangeIsReadOnceItEnds)
{
    run.reset();
    run = std::make_unique<StartedTestApp>(std::initializer_list<std::string>{}, nullptr,
                                           RUNTIME_CLASS(PrintTestView));
    const std::string path = folder.write("wave.txt", "first\n");
    ASSERT_NE(run->app().OpenDocumentFile(path.c_str()), nullptr);
    TestDocument* doc = run->document();
    run->frame()->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    auto* pPreview = dynamic_cast<CPreviewView*>(run->frame()->GetActiveView());
    ASSERT_NE(pPreview, nullptr);

    folder.write("wave.txt", "second\n");
    ASSERT_TRUE(waitUntil([&] { return follower()->isWaitingForTheDocument(); }));
    EXPECT_EQ(doc->m_openedPaths.size(), 1u) << "not read while the preview shows it";

    pPreview->OnPreviewClose();
    EXPECT_TRUE(waitUntil([&] { return doc->m_openedPaths.size() == 2; }));
}

TEST_F(DocumentFollowsItsFile, ClosingTheDocumentEndsItsFollowing)
{
    const std::string path = folder.write("wave.txt", "first\n");
    ASSERT_NE(run->app().OpenDocumentFile(path.c_str()), nullptr);
    ASSERT_NE(follower(), nullptr);
    run->app().CloseAllDocuments(FALSE);
    EXPECT_EQ(follower(), nullptr);
}

} // namespace
