/*
 * Starts the program on a real desktop with wave.txt open, changes that file on disk in several
 * ways, and checks what the window shows afterwards. The fixture writes the first series, opens
 * it, waits until the screen agrees with the view, and then keeps a picture and begins collecting
 * status bar texts. The tests alter the file and poll until the document's fields and the X
 * server's pixels match the expected series, or until the status line reads as expected. The
 * collected texts tell how often a line appeared, and the recorder whether a message box did.
 */
#include "DesktopWait.h"
#include "StartedProgram.h"

#include "MessageRecorder.h"
#include "TemporaryFolder.h"

#include "CSinuscribeDoc.h"

#include <afx/ui/windows/CView.h>

#include <QImage>
#include <QScreen>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Three series told apart by their terms and their lowest frequency.
struct Series {
    const char* contents;
    int nTerms;
    double dFundamental;
};
// Both numbers differ between the series (1, 2 and 3 terms; 50, 20 and 10 as lowest frequency), so
// a document filled partly from one and partly from another matches none of them.
const Series first{"FOURIER first\n1 50 0\n", 1, 50.0};
const Series second{"FOURIER second\n1 20 0\n0.5 60 0\n", 2, 20.0};
const Series third{"FOURIER third\n2 10 0\n0.3 30 0\n0.1 50 0\n", 3, 10.0};

const std::string removed = "wave.txt was removed; showing its last contents";

void renameOver(const TemporaryFolder& folder, const std::string& path, const char* contents,
                mode_t mode = 0644)
{
    // The new text is written beside the target because rename works only within one file system.
    // The mode is set before the rename, so the path goes from the old file to the finished new
    // one in a single step, permissions included.
    const std::string temporary = folder.write(".wave.txt.new", contents);
    ASSERT_EQ(::chmod(temporary.c_str(), mode), 0);
    ASSERT_EQ(::rename(temporary.c_str(), path.c_str()), 0);
}

class FollowingTheFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(run.started());
        run.window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(run.window(), desktopEventBound));
        ASSERT_TRUE(desktopWaitUntil([&] { return showsOnScreen(first); }));
        // Taken once the first graph is on the screen; an earlier grab could hold an unfinished
        // window, and later comparisons with it would prove nothing.
        before = onScreen();
        // Connected after the first graph is up, so texts from the start are not counted. Clearing
        // the bar also emits this signal, with an empty text, which timesShown passes over because
        // it compares whole strings.
        QObject::connect(statusBar(), &QStatusBar::messageChanged,
                         [this](const QString& text) { shownMessages.push_back(text.toStdString()); });
    }

    QWidget* view() const { return run.frame()->GetActiveView()->widget(); }
    QStatusBar* statusBar() const { return run.window()->findChild<QStatusBar*>(); }
    // What the X server shows in the view's place.
    QImage onScreen() const
    {
        // The grab goes through the top-level window's id, so the view's corner is needed in that
        // window's coordinates.
        const QPoint corner = view()->mapTo(run.window(), QPoint(0, 0));
        return view()
            ->screen()
            ->grabWindow(run.window()->winId(), corner.x(), corner.y(), view()->width(), view()->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    // The frequencies are whole numbers, which a double holds exactly, so == needs no tolerance.
    bool holds(const Series& series) const
    {
        const CSinuscribeDoc* doc = run.document();
        return doc->m_bLoaded && doc->m_nTerms == series.nTerms && doc->m_dFundamental == series.dFundamental;
    }
    // The document holds the series and the screen shows what the view draws for it now.
    bool showsOnScreen(const Series& series) const
    {
        // The document is checked first, which skips both grabs while it has other contents. Both
        // images are RGB32 because QImage equality also depends on the format.
        return holds(series) && onScreen() == view()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    int timesShown(const std::string& text) const
    {
        return static_cast<int>(std::count(shownMessages.begin(), shownMessages.end(), text));
    }

    // Members are built from top to bottom: the file must be in the folder before the program
    // starts with its path, and the recorder is in place before the program runs.
    TemporaryFolder folder;
    const std::string path = folder.write("wave.txt", first.contents);
    MessageRecorder messages;
    StartedProgram run{{path}};
    QImage before;
    std::vector<std::string> shownMessages;
};

struct SaveRow {
    const char* name;
    std::function<void(const TemporaryFolder&, const std::string& path)> save;
    // Points at one of the constants above: the contents the path has once save returns.
    const Series* shown;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the row's
// bytes.
void PrintTo(const SaveRow& row, std::ostream* os)
{
    *os << row.name;
}

class SavedInAnEditor : public FollowingTheFile, public ::testing::WithParamInterface<SaveRow> {};

TEST_P(SavedInAnEditor, ShowsTheNewGraphWithoutAClick)
{
    GetParam().save(folder, path);
    EXPECT_TRUE(desktopWaitUntil([&] { return showsOnScreen(*GetParam().shown); }));
    EXPECT_NE(onScreen(), before);
    // One row leaves no file at the path for a moment, between moving the old one aside and
    // writing the new one; that gap must not be reported as a removal.
    EXPECT_EQ(timesShown(removed), 0);
    EXPECT_EQ(run.document()->GetPathName().str(), path);
    EXPECT_FALSE(run.document()->IsModified());
    EXPECT_TRUE(messages.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Desktop, SavedInAnEditor,
    ::testing::Values(SaveRow{"RewrittenInPlace",
                              [](const TemporaryFolder&, const std::string& path) {
                                  EXPECT_TRUE(rewriteInPlace(path, second.contents));
                              },
                              &second},
                      SaveRow{"WrittenAnewAndRenamedOver",
                              [](const TemporaryFolder& folder, const std::string& path) {
                                  renameOver(folder, path, second.contents);
                              },
                              &second},
                      SaveRow{"OldFileMovedAsideThenWrittenAnew",
                              [](const TemporaryFolder& folder, const std::string& path) {
                                  const std::string aside = folder.pathOf("wave.txt~");
                                  ASSERT_EQ(::rename(path.c_str(), aside.c_str()), 0);
                                  folder.write("wave.txt", second.contents);
                                  ASSERT_EQ(::unlink(aside.c_str()), 0);
                              },
                              &second},
                      SaveRow{"SavedTwiceInQuickSuccession",
                              [](const TemporaryFolder& folder, const std::string& path) {
                                  renameOver(folder, path, second.contents);
                                  // This rewrite comes right after the rename, on what is by then
                                  // another file at the same path. The last contents must win: a
                                  // program that stopped at second would fail the row.
                                  EXPECT_TRUE(rewriteInPlace(path, third.contents));
                              },
                              &third}),
    [](const auto& info) { return std::string(info.param.name); });

// Calls onPaint at each repaint of a widget while it lives.
class PaintWatch : public QObject {
public:
    PaintWatch(QWidget* widget, std::function<void()> onPaint)
        : m_widget(widget), m_onPaint(std::move(onPaint))
    {
        m_widget->installEventFilter(this);
    }
    // The widget must outlive the watch, as this calls through the stored pointer.
    ~PaintWatch() override { m_widget->removeEventFilter(this); }
    // A filter gets the event before the widget does, so onPaint sees the document just as the
    // frame is about to be drawn from it.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            m_onPaint();
        // False lets the event go on to the widget; true would swallow the paint.
        return false;
    }

private:
    QWidget* m_widget;
    std::function<void()> m_onPaint;
};

class RewrittenRepeatedly : public FollowingTheFile, public ::testing::WithParamInterface<int> {};

TEST_P(RewrittenRepeatedly, NeverShowsAFileCaughtHalfWritten)
{
    // The parameter is saves per second: 50 gives 20000 microseconds, so the 20 saves start within
    // 380 ms; 5 gives 200000 microseconds and 3.8 s.
    const auto period = std::chrono::microseconds(1000000 / GetParam());
    constexpr int nSaves = 20;
    int nFrames = 0;
    int nTorn = 0;
    PaintWatch watch(view(), [&] {
        ++nFrames;
        // The first series counts as whole too, because frames may be painted before any save has
        // been read.
        if (!holds(first) && !holds(second) && !holds(third))
            ++nTorn;
    });
    // Set on the writer's thread and read on this one, hence atomic; the writer never touches the
    // frame counters.
    std::atomic<bool> bWritten = false;
    std::thread writer([&] {
        const auto start = std::chrono::steady_clock::now();
        for (int save = 0; save < nSaves; ++save) {
            // Each save has its own moment counted from start, so the time a write takes does not
            // add up over the later ones.
            std::this_thread::sleep_until(start + save * period);
            // Even saves write second and odd ones third; the last is number 19, so the file ends
            // as third.
            EXPECT_TRUE(rewriteInPlace(path, save % 2 == 0 ? second.contents : third.contents));
        }
        bWritten = true;
    });
    // The third series is on disk as early as save 1, so without bWritten the wait could end long
    // before the last save.
    const bool bShown = desktopWaitUntil([&] { return bWritten && showsOnScreen(third); });
    // Joined before the function can end: destroying a joinable std::thread terminates the
    // process, and the writer uses locals of this test.
    writer.join();
    EXPECT_TRUE(bShown) << "the last save is shown";
    EXPECT_GT(nFrames, 0);
    EXPECT_EQ(nTorn, 0) << "of " << nFrames << " frames";
}

INSTANTIATE_TEST_SUITE_P(Desktop, RewrittenRepeatedly, ::testing::Values(5, 10, 20, 50),
                         [](const auto& info) { return std::to_string(info.param) + "TimesASecond"; });

TEST_F(FollowingTheFile, ARemovedFileLeavesTheGraphSaysSoOnceAndIsFollowedWhenItComesBack)
{
    ASSERT_EQ(::unlink(path.c_str()), 0);
    // Waiting for the line shows that the program has noticed the removal; the graph checks below
    // could otherwise pass before it had.
    ASSERT_TRUE(desktopWaitUntil([&] { return run.frame()->GetMessageText().str() == removed; }));
    EXPECT_TRUE(showsOnScreen(first));
    EXPECT_EQ(onScreen(), before);

    // Another file of the folder changing says nothing new.
    folder.write("neighbour.txt", "x");
    folder.write("wave.txt", second.contents);
    EXPECT_TRUE(desktopWaitUntil([&] { return showsOnScreen(second); }));
    // Counted at the end, so a repeat caused by the neighbour's change or by the file's return
    // would be caught.
    EXPECT_EQ(timesShown(removed), 1);
    EXPECT_TRUE(run.frame()->GetMessageText().IsEmpty()) << "the line goes with the state it told";
    EXPECT_TRUE(messages.messages().empty());
}

struct FailureRow {
    const char* name;
    std::function<void(const TemporaryFolder&, const std::string& path)> replace;
    const char* reason;
};

void PrintTo(const FailureRow& row, std::ostream* os)
{
    *os << row.name;
}

class UnreadableAgain : public FollowingTheFile, public ::testing::WithParamInterface<FailureRow> {};

TEST_P(UnreadableAgain, KeepsTheGraphSaysWhyOnceInTheStatusBarAndFollowsTheFileWhenItIsBack)
{
    // The other two rows depend on what kind of thing is at the path, not on permissions, so they
    // run for root too.
    if (std::string(GetParam().name) == "PermissionTakenAway" && ::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    GetParam().replace(folder, path);
    // The status bar names the file by its name; the whole path is for the box and standard error.
    const std::string line =
        "Cannot open \"wave.txt\": " + std::string(GetParam().reason) + "; showing its last contents";
    // For the first row the line is: Cannot open "wave.txt": Permission denied; showing its last
    // contents.
    ASSERT_TRUE(desktopWaitUntil([&] { return run.frame()->GetMessageText().str() == line; }))
        << run.frame()->GetMessageText().str();
    EXPECT_TRUE(showsOnScreen(first));
    EXPECT_EQ(onScreen(), before);
    EXPECT_TRUE(messages.messages().empty()) << "no message box";

    ::rmdir(path.c_str());
    ::unlink(path.c_str());
    // One of the two removals has cleared the path by now: rmdir takes only a folder, unlink the
    // file or the pipe. Without that, rename could not put a file where the folder was.
    renameOver(folder, path, second.contents);
    EXPECT_TRUE(desktopWaitUntil([&] { return showsOnScreen(second); }));
    EXPECT_EQ(timesShown(line), 1);
    EXPECT_TRUE(messages.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Desktop, UnreadableAgain,
                         ::testing::Values(FailureRow{"PermissionTakenAway",
                                                      [](const TemporaryFolder& folder,
                                                         const std::string& path) {
                                                          // With mode 0 set before the rename, the new file is
                                                          // unreadable from the moment it appears at the path.
                                                          renameOver(folder, path, second.contents, 0);
                                                      },
                                                      "Permission denied"},
                                           FailureRow{"AFolderInItsPlace",
                                                      [](const TemporaryFolder&, const std::string& path) {
                                                          ASSERT_EQ(::unlink(path.c_str()), 0);
                                                          ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
                                                      },
                                                      "It is a folder, not a file"},
                                           FailureRow{"APipeInItsPlace",
                                                      [](const TemporaryFolder&, const std::string& path) {
                                                          ASSERT_EQ(::unlink(path.c_str()), 0);
                                                          // A blocking open of a pipe for reading waits for a
                                                          // writer, and none comes here, so a program that
                                                          // simply opened the path would hang and never show
                                                          // the line.
                                                          ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
                                                      },
                                                      "It is a pipe, not a file"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
