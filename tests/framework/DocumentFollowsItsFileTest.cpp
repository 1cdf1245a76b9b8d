/*
 * Runs a small application on real files in temporary folders, changes those files as other
 * programs would, and checks when an open document takes the new contents, what it shows and what
 * it leaves alone. The path is the same throughout: a change reaches the event loop as a kernel
 * notice, the follower reads at once or starts a wait, and the text lands in the document, whose
 * views are then updated. One fixture lets the application follow files by itself; the other
 * attaches a follower whose waits run on a hand-moved clock, so delays are checked to the
 * millisecond. Readings finish outside the test's control, so their results are awaited with
 * waitUntil and not checked straight after the notices.
 */
#include "ManualClock.h"
#include "PrintTestView.h"
#include "StartedTestApp.h"

#include "MessageRecorder.h"
#include "RewrittenFile.h"
#include "TemporaryFolder.h"
#include "WaitUntil.h"

#include <afx/core/files/AfxReadStop.h>
#include <afx/core/files/CFile.h>
#include <afx/core/resources/AfxRes.h>
#include <afx/ui/app/CRecentFileList.h>
#include <afx/ui/app/DocumentFileFollower.h>
#include <afx/ui/printing/CPreviewView.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Makes a path comparable with the recent file list, whose entries are expected in absolute form.
// Symbolic links are not resolved.
std::string absolute(const std::string& path)
{
    return QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
}

// The kernel queues a change's notices before the call that made it returns,
// so one pass of the event loop hears them all.
void hearTheNotices()
{
    // This handles what is already queued and does not wait for more, so a reading started by a
    // notice may still be going on when it returns.
    QCoreApplication::processEvents();
}

// The inotify instances this process holds.
int inotifyInstances()
{
    int count = 0;
    // Links in /proc/self/fd to anonymous inodes point at no existing file, and QDir lists such
    // links only when QDir::System is given.
    for (const QString& name :
         QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        // readlink writes no terminating zero. Zeroing the buffer and offering one byte less than
        // its size keeps the last byte zero, so the text can be read as a C string.
        char target[64] = {};
        const std::string link = "/proc/self/fd/" + name.toStdString();
        // The descriptor that listed the folder is in the list too but may be closed by now;
        // readlink then returns -1 and the entry is skipped.
        if (::readlink(link.c_str(), target, sizeof target - 1) > 0 &&
            std::string(target) == "anon_inode:inotify")
            ++count;
    }
    return count;
}

// A view of the test's own that notes each time the document is shown anew.
class DocumentViewRecorder : public AfxDocumentView {
public:
    // Registers with the document for exactly as long as the recorder lives, so the document must
    // outlive it. What the callback captures must outlive it as well.
    DocumentViewRecorder(CDocument& document, std::function<void()> onUpdate)
        : m_document(document), m_onUpdate(std::move(onUpdate))
    {
        m_document.AddView(this);
    }
    ~DocumentViewRecorder() { m_document.RemoveView(this); }
    void OnDocumentAttached(CDocument*) override {}
    // Sender and hint are ignored: an update of any kind counts as one showing.
    void OnDocumentUpdated(AfxDocumentView*, LPARAM, CObject*) override { m_onUpdate(); }

private:
    CDocument& m_document;
    std::function<void()> m_onUpdate;
};

// Fixture in which the application itself does the following. The flag is static, so it is set
// before the application is built and cleared after it is gone; left set, it would carry over to
// later tests in this process, among them those that attach a follower of their own.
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

    TemporaryFolder folder;
    TemporaryFolder otherFolder;
    MessageRecorder messages;
    // Held by pointer so that SetUp can build it after the flag is set and TearDown can destroy it
    // before the flag is cleared.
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
    // The list is taken after the other file was added, so this file stands second. Were the
    // reading to go through File Open's bookkeeping, it would move back to the head and the later
    // comparison would fail.
    const std::vector<std::string> recentBefore = recentFilePaths(*run->app().m_pRecentFileList);
    ASSERT_EQ(recentBefore, (std::vector<std::string>{other, absolute(path)}));
    const int updatesBefore = run->view()->m_nUpdates;
    CString windowTitleBefore;
    run->frame()->GetWindowText(windowTitleBefore);

    folder.write("wave.txt", "second, and longer\n");

    // The first entry is from File Open, the second from reading the changed file.
    ASSERT_TRUE(waitUntil([&] { return doc->m_openedPaths.size() == 2; }));
    EXPECT_EQ(doc->m_openedPaths[1], path) << "read again from the path File Open gave";
    EXPECT_EQ(doc->m_strText, "second, and longer\n");
    EXPECT_EQ(doc->GetPathName().str(), path);
    EXPECT_EQ(doc->GetTitle().str(), "wave.txt");
    EXPECT_EQ(recentFilePaths(*run->app().m_pRecentFileList), recentBefore);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_GT(run->view()->m_nUpdates, updatesBefore) << "the view is told to repaint";
    // The title is compared after an idle pass, so that a title change made only at idle would
    // show up as well.
    run->idle();
    CString windowTitle;
    run->frame()->GetWindowText(windowTitle);
    EXPECT_EQ(windowTitle, windowTitleBefore);
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(DocumentFollowsItsFile, ClosingTheDocumentLetsGoOfTheKernelsNotices)
{
    // Counted relative to what the process already holds, since something else in it may have an
    // inotify instance. Opening the document must add one and closing it must give that one back.
    const int instancesBefore = inotifyInstances();
    const std::string path = folder.write("wave.txt", "first\n");
    ASSERT_NE(run->app().OpenDocumentFile(path.c_str()), nullptr);
    ASSERT_EQ(inotifyInstances(), instancesBefore + 1);
    run->app().CloseAllDocuments(FALSE);
    EXPECT_EQ(inotifyInstances(), instancesBefore);
}

// The parameter is the pause handed to RewrittenFile; zero means rewrites back to back.
class ARewrittenFile : public DocumentFollowsItsFile, public ::testing::WithParamInterface<int> {};

// However fast a file is rewritten in place, half by half with as many bytes,
// what the window shows is one of the versions the file held, never a mix.
TEST_P(ARewrittenFile, IsNeverShownTorn)
{
    // Both versions have the same length and differ in every byte, so a mix equals neither of them
    // and its size alone would not give it away. Half of each, for instance, is noted as
    // "bbbbbbbb...aaaaaaaa".
    const std::string first(4000, 'a');
    const std::string second(4000, 'b');
    const std::string path = folder.write("wave.txt", first);
    ASSERT_NE(run->app().OpenDocumentFile(path.c_str()), nullptr);
    TestDocument* doc = run->document();
    std::vector<std::string> torn;
    int nShown = 0;
    DocumentViewRecorder recorder(*doc, [&] {
        ++nShown;
        if (doc->m_strText != first && doc->m_strText != second)
            torn.push_back(doc->m_strText.substr(0, 8) + "..." +
                           doc->m_strText.substr(doc->m_strText.size() - 8));
    });
    {
        // The inner scope ends the rewriter before the final wait, so the file has stopped
        // changing when the last text is awaited. The result of the wait for 2000 rewrites is not
        // checked; fewer of them is no failure in itself.
        const RewrittenFile rewritten(path, first, second, GetParam());
        waitUntil([&] { return rewritten.rewrites() >= 2000; });
    }
    // The last version's own close was the last save.
    EXPECT_TRUE(waitUntil([&] { return doc->m_strText == first || doc->m_strText == second; }));
    EXPECT_TRUE(torn.empty()) << torn.size() << " of " << nShown << " shown torn";
    // Without pauses a new save may overtake each reading before it can be shown, so no showing is
    // demanded in that case.
    if (GetParam() > 0) {
        EXPECT_GT(nShown, 0) << "rewrites with pauses between them show";
    }
}

INSTANTIATE_TEST_SUITE_P(Follower, ARewrittenFile, ::testing::Values(0, 1000), [](const auto& info) {
    return info.param == 0 ? std::string("AsFastAsItCan") : "EveryMillisecond";
});

// A follower of the test's own on the document, whose waits run on a clock the
// test moves.
class FollowerOnAClock : public ::testing::Test {
protected:
    // Opens the file first, then hands the follower the file's present state as the one already
    // shown. Each test therefore starts with one entry in m_openedPaths and the text "first\n".
    void SetUp() override
    {
        ASSERT_TRUE(run->started());
        ASSERT_NE(run->app().OpenDocumentFile(path.c_str()), nullptr);
        follower = std::make_unique<DocumentFileFollower>(*doc(), clock);
        follower->follow(path, FileState::of(path));
    }
    TestDocument* doc() const { return run->document(); }
    std::string statusLine() const { return run->frame()->GetMessageText().str(); }

    // The order of the members matters: path is written into folder, and the follower uses both
    // the document in run and the clock. Members are destroyed in reverse, so the follower goes
    // before the things it refers to.
    TemporaryFolder folder;
    const std::string path = folder.write("wave.txt", "first\n");
    MessageRecorder messages;
    std::unique_ptr<StartedTestApp> run =
        std::make_unique<StartedTestApp>(std::initializer_list<std::string>{});
    // Moves only when a test advances it. Its running() gives the time left of each wait: a wait
    // of 250 after advance(249) is listed as 1.
    ManualClock clock;
    std::unique_ptr<DocumentFileFollower> follower;
};

using Waits = std::vector<int>;

// One way for a program to finish saving "second\n" under the followed name. The function returns
// void because GoogleTest's ASSERT macros, used in some rows, can only stand in such functions.
struct SaveRow {
    const char* name;
    std::function<void(const TemporaryFolder&, const std::string& path)> save;
};

// GoogleTest finds this by argument lookup and prints the row's name in its messages; without it
// the row would be shown as raw bytes.
void PrintTo(const SaveRow& row, std::ostream* os)
{
    *os << row.name;
}

class AFinishedSave : public FollowerOnAClock, public ::testing::WithParamInterface<SaveRow> {};

TEST_P(AFinishedSave, IsReadAtOnceWithNoWait)
{
    GetParam().save(folder, path);
    hearTheNotices();
    EXPECT_EQ(clock.running(), Waits{}) << "nothing waits on a clock";
    EXPECT_TRUE(waitUntil([&] { return doc()->m_strText == "second\n"; }));
    // One from SetUp's File Open and one for the save, so a save that causes several notices must
    // still be read once.
    EXPECT_EQ(doc()->m_openedPaths.size(), 2u);
    EXPECT_EQ(clock.running(), Waits{});
    EXPECT_TRUE(messages.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Follower, AFinishedSave,
    ::testing::Values(SaveRow{"ClosedAfterItWasWrittenInPlace",
                              [](const TemporaryFolder&, const std::string& path) {
                                  EXPECT_TRUE(rewriteInPlace(path, "second\n"));
                              }},
                      SaveRow{"WrittenAnewAndRenamedOver",
                              [](const TemporaryFolder& folder, const std::string& path) {
                                  // Written beside the target under another name, so the rename
                                  // stays within one file system, where it replaces the old file
                                  // in a single step.
                                  const std::string written = folder.write(".wave.txt.new", "second\n");
                                  ASSERT_EQ(::rename(written.c_str(), path.c_str()), 0);
                              }},
                      SaveRow{"LinkedOntoItsName",
                              [](const TemporaryFolder& folder, const std::string& path) {
                                  const std::string written = folder.write("wave.txt.saved", "second\n");
                                  // link refuses a name that exists, so the old name must go
                                  // first. Both notices are heard in one pass, and the check for
                                  // no running wait shows that the short absence starts no removal
                                  // wait.
                                  ASSERT_EQ(::unlink(path.c_str()), 0);
                                  ASSERT_EQ(::link(written.c_str(), path.c_str()), 0);
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FollowerOnAClock, AFileKeptOpenIsReadOnceItHasBeenQuietAQuarterSecondAndAgainWhenClosed)
{
    // The descriptor stays open over several writes, so no close marks the end of a save and only
    // the quiet on the clock can start a reading.
    const int file = ::open(path.c_str(), O_WRONLY | O_TRUNC);
    ASSERT_GE(file, 0);
    ASSERT_EQ(::write(file, "second", 6), 6);
    hearTheNotices();
    // 200 of the 250 pass before the second write, leaving 50. That write sets the wait back to
    // 250; 249 more leave 1, with the file still unread, and the last millisecond starts the
    // reading.
    ASSERT_EQ(clock.running(), Waits{250});
    clock.advance(200);
    ASSERT_EQ(::write(file, " line\n", 6), 6);
    hearTheNotices();
    EXPECT_EQ(clock.running(), Waits{250}) << "each write starts the quiet anew";
    clock.advance(249);
    EXPECT_EQ(clock.running(), Waits{1});
    EXPECT_EQ(doc()->m_openedPaths.size(), 1u);

    clock.advance(1);
    EXPECT_TRUE(waitUntil([&] { return doc()->m_strText == "second line\n"; }));

    ASSERT_EQ(::write(file, "third\n", 6), 6);
    ::close(file);
    hearTheNotices();
    EXPECT_EQ(clock.running(), Waits{}) << "the close ends the save, which is read at once";
    EXPECT_TRUE(waitUntil([&] { return doc()->m_strText == "second line\nthird\n"; }));
}

// What happens after the file was found empty. The function returns a string, so its checks use
// EXPECT; an ASSERT would not compile there.
struct AfterEmptyingRow {
    const char* name;
    // Given the follower waiting after it found the file emptied, does what
    // follows and returns the text then shown.
    std::function<std::string(ManualClock&, const std::string& path)> then;
    // Counts SetUp's File Open and the contents finally shown; finding the file empty adds
    // nothing.
    size_t nReadsTaken;
};

void PrintTo(const AfterEmptyingRow& row, std::ostream* os)
{
    *os << row.name;
}

class AFileFoundEmptied : public FollowerOnAClock, public ::testing::WithParamInterface<AfterEmptyingRow> {};

TEST_P(AFileFoundEmptied, WaitsAQuarterSecondForTheWriteThatFollows)
{
    // Emptied and closed, as a writer does that opens the file again to write it.
    ::close(::open(path.c_str(), O_WRONLY | O_TRUNC));
    hearTheNotices();
    // The wait need not have begun after one pass of the event loop, so its start is awaited.
    ASSERT_TRUE(waitUntil([&] { return clock.running() == Waits{250}; }));
    EXPECT_EQ(doc()->m_strText, "first\n") << "the empty file is not shown yet";

    const std::string shown = GetParam().then(clock, path);
    EXPECT_TRUE(waitUntil([&] { return doc()->m_openedPaths.size() == GetParam().nReadsTaken; }));
    EXPECT_EQ(doc()->m_strText, shown);
}

INSTANTIATE_TEST_SUITE_P(Follower, AFileFoundEmptied,
                         ::testing::Values(AfterEmptyingRow{"AndShowsTheWrite",
                                                            [](ManualClock& clock, const std::string& path) {
                                                                EXPECT_TRUE(rewriteInPlace(path, "second\n"));
                                                                hearTheNotices();
                                                                // The finished write ends the wait with the clock
                                                                // standing still, so the text comes without the rest
                                                                // of the quarter second.
                                                                EXPECT_EQ(clock.running(), Waits{});
                                                                return std::string("second\n");
                                                            },
                                                            2},
                                           AfterEmptyingRow{"AndShowsItEmptyWhenNoneComes",
                                                            [](ManualClock& clock, const std::string&) {
                                                                clock.advance(249);
                                                                EXPECT_EQ(clock.running(), Waits{1});
                                                                clock.advance(1);
                                                                return std::string();
                                                            },
                                                            2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FollowerOnAClock, ADocumentWithChangesKeepsThemAndSaysItsFileChanged)
{
    // The text is changed behind the document's back, so the modified flag has to be set by hand.
    doc()->m_strText = "edited\n";
    doc()->SetModifiedFlag();
    EXPECT_TRUE(rewriteInPlace(path, "second\n"));
    hearTheNotices();
    clock.advance(5);
    QCoreApplication::processEvents();
    EXPECT_EQ(doc()->m_strText, "edited\n");
    EXPECT_EQ(doc()->m_openedPaths.size(), 1u) << "the file was read over the changes";
    EXPECT_TRUE(doc()->IsModified());
    EXPECT_EQ(statusLine(), "wave.txt changed on disk; keeping the changes made here");

    // Once saved, the document follows its file again.
    doc()->SetModifiedFlag(FALSE);
    // Clearing the flag stands in for a save here. It is this further change that gets read, and
    // the notice in the status line must be gone afterwards.
    EXPECT_TRUE(rewriteInPlace(path, "third\n"));
    hearTheNotices();
    clock.advance(5);
    EXPECT_TRUE(waitUntil([&] { return doc()->m_strText == "third\n"; }));
    EXPECT_EQ(statusLine(), "");
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(FollowerOnAClock, ARemovedFileIsToldHalfASecondLaterAndItsGraphKept)
{
    ASSERT_EQ(::unlink(path.c_str()), 0);
    hearTheNotices();
    // One millisecond before the end nothing may be told yet; the last one brings the message,
    // while the document keeps its text.
    ASSERT_EQ(clock.running(), Waits{500});
    clock.advance(499);
    EXPECT_EQ(statusLine(), "");
    clock.advance(1);
    EXPECT_EQ(statusLine(), "wave.txt was removed; showing its last contents");
    EXPECT_EQ(doc()->m_strText, "first\n");
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(FollowerOnAClock, AFileRemovedAndWrittenAgainWithinTheGraceIsNoRemoval)
{
    ASSERT_EQ(::unlink(path.c_str()), 0);
    // Written before any notice is heard, so removal and new file arrive in the same pass.
    folder.write("wave.txt", "second\n");
    hearTheNotices();
    EXPECT_EQ(clock.running(), Waits{}) << "the new file ends the removal's grace";
    // Lets the whole grace go by, so a removal wait that had survived would now put its message in
    // the status line.
    clock.advance(500);
    EXPECT_TRUE(waitUntil([&] { return doc()->m_strText == "second\n"; }));
    EXPECT_EQ(statusLine(), "");
}

// A document whose first open step changes its own file as it reads it, as a
// writer would that is at work on the file meanwhile, through a descriptor it
// keeps open (so the write ends no save of its own).
class DocumentWrittenWhileRead : public TestDocument {
    // Dynamic creation lets an object be made from the runtime class of a document, and it then
    // has this class's open step and not TestDocument's.
    DECLARE_DYNCREATE(DocumentWrittenWhileRead)
public:
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override
    {
        const BOOL bOpened = TestDocument::OnOpenDocument(lpszPathName);
        // Taking the flag with exchange makes this happen once: the next reading finds it false
        // and leaves the file alone. The write comes after the base class has read, so "second\n"
        // is in memory while the file already holds "second\nmore\n".
        if (s_bWriteWhileRead.exchange(false)) {
            EXPECT_EQ(::write(s_hWriter, "more\n", 5), 5);
        }
        return bOpened;
    }
    // Static, so the test can arm it without holding the object whose open step runs, and atomic
    // because that step may run on another thread. s_hWriter is set before this flag and read only
    // after the flag was taken, which orders the two.
    static inline std::atomic<bool> s_bWriteWhileRead = false;
    static inline int s_hWriter = -1;
};

IMPLEMENT_DYNCREATE(DocumentWrittenWhileRead, TestDocument)

TEST_F(FollowerOnAClock, AReadingTornByAWriteIsNotShownAndTheFileIsReadAgainAtOnce)
{
    DocumentWrittenWhileRead document;
    ASSERT_TRUE(document.OnOpenDocument(path.c_str()));
    DocumentFileFollower followerOfDocument(document, clock);
    // The fixture's follower watches the same path on the same clock; left in place, its waits
    // would mix with those checked here.
    follower.reset();
    followerOfDocument.follow(path, FileState::of(path));
    std::vector<std::string> shown;
    // Added after the document's first opening, so it records only what the follower brings.
    DocumentViewRecorder recorder(document, [&] { shown.push_back(document.m_strText); });
    // O_APPEND puts the late write at the end of whatever the file holds by then. From offset 0 it
    // would turn "second\n" into "more\nd\n". Rewriting in place keeps the same file, so the
    // descriptor stays good.
    DocumentWrittenWhileRead::s_hWriter = ::open(path.c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(DocumentWrittenWhileRead::s_hWriter, 0);

    DocumentWrittenWhileRead::s_bWriteWhileRead = true;
    EXPECT_TRUE(rewriteInPlace(path, "second\n"));
    hearTheNotices();
    EXPECT_EQ(clock.running(), Waits{});
    EXPECT_TRUE(waitUntil([&] { return document.m_strText == "second\nmore\n"; }));
    EXPECT_EQ(shown, std::vector<std::string>{"second\nmore\n"}) << "\"second\" alone was read torn";
    EXPECT_EQ(document.m_openedPaths.size(), 3u) << "the save was read twice, the first reading torn";
    ::close(DocumentWrittenWhileRead::s_hWriter);
}

// A document whose first open step goes on reading until its reading is
// stopped, as the reading of a huge file would, and notes that it was.
class DocumentReadWithoutEnd : public TestDocument {
    DECLARE_DYNCREATE(DocumentReadWithoutEnd)
public:
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override
    {
        // Only the first open after the flag is set reads on and on; the reading of the newer save
        // finds it false and goes straight to the base class.
        if (s_bReadWithoutEnd.exchange(false)) {
            s_bReading = true;
            CFile file;
            EXPECT_TRUE(file.Open(lpszPathName, CFile::modeRead));
            char byte = 0;
            // A limit, so that a reading nobody stops fails the test after 30 seconds and does not
            // hang it.
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            // The file may be caught empty by a rewrite: only a stopped read ends.
            while (std::chrono::steady_clock::now() < giveUp) {
                file.SeekToBegin();
                // Read also returns 0 at the end of an empty file, so zero bytes count as stopped
                // only when a stop was requested too.
                if (file.Read(&byte, 1) == 0 && AfxReadStop::IsRequested())
                    break;
            }
            // Stays false when the loop ran into its time limit, which the test then reports.
            s_bStopped = AfxReadStop::IsRequested();
        }
        return TestDocument::OnOpenDocument(lpszPathName);
    }
    static inline std::atomic<bool> s_bReadWithoutEnd = false;
    static inline std::atomic<bool> s_bReading = false;
    static inline std::atomic<bool> s_bStopped = false;
};

IMPLEMENT_DYNCREATE(DocumentReadWithoutEnd, TestDocument)

TEST_F(FollowerOnAClock, ANewerSaveStopsAnOlderReadAndOnlyTheNewerIsShown)
{
    DocumentReadWithoutEnd document;
    ASSERT_TRUE(document.OnOpenDocument(path.c_str()));
    DocumentFileFollower followerOfDocument(document, clock);
    follower.reset();
    followerOfDocument.follow(path, FileState::of(path));

    DocumentReadWithoutEnd::s_bReadWithoutEnd = true;
    EXPECT_TRUE(rewriteInPlace(path, "second\n"));
    hearTheNotices();
    // The second save must come while the first is being read; without this wait it could arrive
    // before that reading had begun, and there would be nothing to stop.
    ASSERT_TRUE(waitUntil([&] { return DocumentReadWithoutEnd::s_bReading.load(); }));

    EXPECT_TRUE(rewriteInPlace(path, "third\n"));
    hearTheNotices();
    EXPECT_TRUE(waitUntil([&] { return document.m_strText == "third\n"; }));
    // Awaited separately, since the newer text may be shown before the older reading has noted its
    // stop.
    EXPECT_TRUE(waitUntil([&] { return DocumentReadWithoutEnd::s_bStopped.load(); }))
        << "the older read was stopped";
    // The document's own opening and the reading of "third\n" make two.
    EXPECT_EQ(document.m_openedPaths.size(), 2u) << "the stopped read is not taken";
}

// One way for the document to leave its first file. The path returned is checked against the
// document's own path before anything else is changed.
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

class FollowingEnds : public FollowerOnAClock, public ::testing::WithParamInterface<StopRow> {};

TEST_P(FollowingEnds, TheOldFileIsNoLongerReadAndTheNewOneIs)
{
    TemporaryFolder otherFolder;
    const std::string followed = GetParam().act(*run, otherFolder);
    // A name the document takes by itself is taken up when the application goes idle.
    const size_t nReads = doc()->m_openedPaths.size();
    ASSERT_EQ(doc()->GetPathName().str(), followed);
    bool bIdle = false;
    // Context object of the connection. It is declared after bIdle and so destroyed before it,
    // which ends the connection while the captured flag still exists.
    QObject idleWatch;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     &idleWatch, [&] { bIdle = true; });
    // aboutToBlock is sent when the event loop has nothing left to do and is about to sleep, so
    // the idle work has had its turn before the files are changed.
    ASSERT_TRUE(waitUntil([&] { return bIdle; }));

    EXPECT_TRUE(rewriteInPlace(path, "changed\n"));
    hearTheNotices();
    EXPECT_EQ(clock.running(), Waits{}) << "the old file is not followed";
    if (followed.empty())
        return;
    EXPECT_TRUE(rewriteInPlace(followed, "new\n"));
    hearTheNotices();
    EXPECT_EQ(clock.running(), Waits{});
    EXPECT_TRUE(waitUntil([&] { return doc()->m_strText == "new\n"; }));
    // Exactly one more reading, that of the new file; one of the old file, rewritten just before,
    // would make it two.
    EXPECT_EQ(doc()->m_openedPaths.size(), nReads + 1);
    EXPECT_EQ(doc()->m_openedPaths.back(), followed);
}

INSTANTIATE_TEST_SUITE_P(Follower, FollowingEnds,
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
                                                       // The document takes the copy's name in the course
                                                       // of saving, with no File Open involved, which is
                                                       // why the test waits for idle before it writes to
                                                       // the copy.
                                                       EXPECT_TRUE(app.document()->DoSave(copy.c_str()));
                                                       return copy;
                                                   }}),
                         [](const auto& info) { return std::string(info.param.name); });

class FollowerWithAPreview : public FollowerOnAClock {
protected:
    void SetUp() override
    {
        // The application built with the fixture must be gone before the next one is made;
        // assigning alone would construct the new one while the old still existed. The base SetUp
        // comes last, so the document it opens and the follower it attaches belong to the new
        // application.
        run.reset();
        run = std::make_unique<StartedTestApp>(std::initializer_list<std::string>{}, nullptr,
                                               RUNTIME_CLASS(PrintTestView));
        FollowerOnAClock::SetUp();
    }
};

TEST_F(FollowerWithAPreview, KeepsItsContentsWhileShownAndTheChangeIsReadOnceItEnds)
{
    // SendMessage returns after the command was handled, so the preview is already the active view
    // on the next line.
    run->frame()->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    auto* pPreview = dynamic_cast<CPreviewView*>(run->frame()->GetActiveView());
    ASSERT_NE(pPreview, nullptr);

    EXPECT_TRUE(rewriteInPlace(path, "second\n"));
    hearTheNotices();
    run->idle();
    EXPECT_EQ(doc()->m_strText, "first\n") << "not shown while the preview shows it";

    // The file is not touched again here: closing the preview must be enough for the earlier
    // change to be read.
    pPreview->OnPreviewClose();
    EXPECT_TRUE(waitUntil([&] { return doc()->m_strText == "second\n"; }));
}

} // namespace
