/*
 * Checks that opening a file whose reading hangs can be given up, by Esc or by opening another
 * file, without losing the document shown or leaving a stale status line. A hook in the test
 * document blocks the reading on a pipe, while OpenDocumentFile keeps the event loop running. A
 * polling timer notices the "Reading" line and then acts from inside that loop. The outer opening
 * returns after that, and the tests compare its result, the document and the status line.
 */
#include "StartedTestApp.h"

#include "MessageRecorder.h"
#include "TemporaryFolder.h"
#include "WaitUntil.h"

#include <afx/core/files/CFile.h>

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <unistd.h>

namespace {

// An open step that reads the file's first bytes and then waits inside a read
// that no one answers, as a read from a hung mount does, until the test lets
// it go.
class ReadThatHangs {
public:
    // The pipe must exist before the hook is installed, since the hook reads from it. The hook is
    // one static slot that captures this object, so two of these must not live at once.
    explicit ReadThatHangs(std::string path) : m_path(std::move(path))
    {
        EXPECT_EQ(::pipe(m_answer), 0);
        TestDocument::s_beforeOpening = [this](LPCTSTR lpszPathName) {
            // Other paths pass straight through, which lets a newer file open while this one
            // hangs.
            if (m_path != lpszPathName)
                return;
            CFile file;
            char bytes[4];
            EXPECT_TRUE(file.Open(lpszPathName, CFile::modeRead));
            // Taking four bytes before hanging gives the progress line its "4 bytes so far".
            EXPECT_EQ(file.Read(bytes, sizeof bytes), 4u);
            // Set before the blocking read, so that a test can see the hang from its own thread;
            // hence the atomic.
            m_bHanging = true;
            char byte = 0;
            // Nothing is in the pipe until the destructor writes its one byte, so the reading
            // stays here.
            EXPECT_EQ(::read(m_answer[0], &byte, 1), 1);
            m_bHanging = false;
        };
    }
    ~ReadThatHangs()
    {
        // The reading thread was left behind; it ends now, telling no one.
        EXPECT_EQ(::write(m_answer[1], "x", 1), 1);
        // The hook still uses this object and its descriptors, so the wait comes before the hook
        // is cleared and the pipe closed.
        waitUntil([&] { return !m_bHanging; });
        TestDocument::s_beforeOpening = nullptr;
        ::close(m_answer[0]);
        ::close(m_answer[1]);
    }
    bool hanging() const { return m_bHanging; }

private:
    std::string m_path;
    int m_answer[2] = {-1, -1};
    std::atomic<bool> m_bHanging{false};
};

class OpeningAFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(run.started());
        // Gives the frame a document first, so a test can see whether a given-up opening leaves it
        // in place.
        ASSERT_NE(run.app().OpenDocumentFile(shown.c_str()), nullptr);
    }

    // Does act from within the event loop once the status bar tells of the
    // reading, while OpenDocumentFile waits for it.
    void onceTold(const std::function<void()>& act)
    {
        // The caller is about to block in OpenDocumentFile, so the action has to come from a timer
        // that the waiting event loop serves. The frame's widget owns the timer in case the line
        // never appears.
        auto* pPoll = new QTimer(run.frame()->widget());
        QObject::connect(pPoll, &QTimer::timeout, [this, pPoll, act] {
            // rfind with position 0 matches at the very start or not at all, so this is a prefix
            // test.
            if (run.frame()->GetMessageText().str().rfind("Reading ", 0) != 0)
                return;
            // Kept before act runs, because act may change the line.
            told = run.frame()->GetMessageText().str();
            // The timer is still emitting this signal, so it cannot be deleted on the spot.
            pPoll->deleteLater();
            act();
        });
        pPoll->start(10);
    }

    // Members are built in this order: the folder before the files written into it, and the
    // recorder before the application whose messages it records.
    TemporaryFolder folder;
    const std::string shown = folder.write("shown.txt", "shown\n");
    const std::string hung = folder.write("hung.txt", "hung file\n");
    MessageRecorder messages;
    StartedTestApp run{std::initializer_list<std::string>{}};
    std::string told;
};

TEST_F(OpeningAFile, ThatNeverEndsSaysSoAndEscGivesItUpKeepingWhatWasShown)
{
    ReadThatHangs hanging(hung);
    onceTold([&] { QTest::keyClick(run.frame()->widget(), Qt::Key_Escape); });
    EXPECT_EQ(run.app().OpenDocumentFile(hung.c_str()), nullptr);
    EXPECT_EQ(told, "Reading hung.txt\u2026 4 bytes so far");
    // The pipe is not written to until hanging goes out of scope, so the reading is still blocked
    // here although the opening has returned.
    EXPECT_TRUE(hanging.hanging()) << "the reading was left behind, not waited for";
    EXPECT_EQ(run.document()->m_strText, "shown\n");
    EXPECT_EQ(run.document()->GetPathName().str(), shown);
    EXPECT_EQ(run.frame()->GetMessageText().str(), "");
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(OpeningAFile, ThatNeverEndsIsGivenUpForANewerOpening)
{
    ReadThatHangs hanging(hung);
    const std::string newer = folder.write("newer.txt", "newer\n");
    // This opening runs inside the one below, so it finishes first: the inner call returns the new
    // document and the outer one then returns null.
    onceTold([&] { EXPECT_NE(run.app().OpenDocumentFile(newer.c_str()), nullptr); });
    EXPECT_EQ(run.app().OpenDocumentFile(hung.c_str()), nullptr);
    EXPECT_EQ(run.document()->m_strText, "newer\n");
    EXPECT_EQ(run.document()->GetPathName().str(), newer);
}

// A menu opened during the reading shows its prompts; once it closes the
// reading's line is back while the reading runs, and gone once it ended.
TEST_F(OpeningAFile, AMenuOpenedDuringTheReadingLeavesTheLineToTheReading)
{
    ReadThatHangs hanging(hung);
    const std::string newer = folder.write("newer.txt", "newer\n");
    auto* window = static_cast<QMainWindow*>(run.frame()->widget());
    QAction* fileMenu = window->menuBar()->actions().front();
    QMenu* menu = fileMenu->menu();
    ASSERT_NE(menu, nullptr);
    QAction* item = menu->actions().front();
    ASSERT_FALSE(item->statusTip().isEmpty());
    // Opens the File menu on its first item and tells whether the status line now shows that
    // item's tip.
    const auto pointAtTheFirstItem = [&] {
        window->menuBar()->setActiveAction(fileMenu);
        menu->setActiveAction(item);
        return run.frame()->GetMessageText().str() == item->statusTip().toStdString();
    };
    std::string whileOpen, afterClosing, whileOpenAgain;
    // Covers the reading's line with a prompt, uncovers it by closing the menu, covers it again
    // and then opens the newer file with the menu still open. The lines are saved as they appear
    // and compared after the outer opening has returned.
    onceTold([&] {
        EXPECT_TRUE(pointAtTheFirstItem()) << "the prompt does not show";
        whileOpen = run.frame()->GetMessageText().str();
        menu->hide();
        afterClosing = run.frame()->GetMessageText().str();
        EXPECT_TRUE(pointAtTheFirstItem()) << "the prompt does not show again";
        EXPECT_NE(run.app().OpenDocumentFile(newer.c_str()), nullptr);
        whileOpenAgain = run.frame()->GetMessageText().str();
    });
    EXPECT_EQ(run.app().OpenDocumentFile(hung.c_str()), nullptr);
    EXPECT_EQ(whileOpen, item->statusTip().toStdString());
    // The lines can be compared exactly because the reading hangs at four bytes and its count
    // stands still.
    EXPECT_EQ(afterClosing, told);
    EXPECT_EQ(whileOpenAgain, item->statusTip().toStdString()) << "the prompt stays while the menu is open";
    // Hiding the menu now, with the reading over, uncovers whatever line the bar still kept.
    menu->hide();
    EXPECT_EQ(run.frame()->GetMessageText().str(), "") << "the ended reading's line came back";
    EXPECT_EQ(run.document()->m_strText, "newer\n");
}

} // namespace
