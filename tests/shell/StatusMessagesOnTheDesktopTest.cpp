#include "DesktopInput.h"
#include "DesktopWait.h"
#include "ProgramOnTheDesktop.h"

#include "TemporaryFolder.h"

#include "CSinuscribeDoc.h"

#include <afx/ui/app/CRecentFileList.h>
#include <afx/ui/bars/CStatusBar.h>
#include <afx/ui/bars/MessageStatusBar.h>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct NoSeriesRow {
    const char* name;
    const char* fileName;
    std::string contents;
    // The status line, in the check command's words for the file.
    const char* line;
};

void PrintTo(const NoSeriesRow& row, std::ostream* os)
{
    *os << row.name;
}

class NoSeriesOnTheDesktop : public ProgramOnTheDesktop, public ::testing::WithParamInterface<NoSeriesRow> {};

// A file that gives no series still opens, with its empty graph, title and
// recent-file entry; the status bar says why.
TEST_P(NoSeriesOnTheDesktop, OpensAndTheStatusBarSaysWhy)
{
    const NoSeriesRow& row = GetParam();
    TemporaryFolder folder;
    const std::string path = folder.write(row.fileName, row.contents);
    ASSERT_NE(run.app().OpenDocumentFile(path.c_str()), nullptr);
    EXPECT_TRUE(desktopWaitUntil([&] { return run.frame()->GetMessageText().str() == row.line; }))
        << run.frame()->GetMessageText().str();
    EXPECT_EQ(run.document()->m_bLoaded, 1);
    EXPECT_EQ(run.document()->m_nTerms, 0);
    EXPECT_EQ(run.document()->GetTitle(), CString(row.fileName));
    EXPECT_EQ((*run.app().m_pRecentFileList)[0], CString(path));

    // A series opened next takes the line away.
    const std::string series = folder.write("series.txt", "FOURIER\n1 50 0\n");
    ASSERT_NE(run.app().OpenDocumentFile(series.c_str()), nullptr);
    EXPECT_TRUE(desktopWaitUntil([&] { return run.frame()->GetMessageText().IsEmpty(); }))
        << run.frame()->GetMessageText().str();
}

INSTANTIATE_TEST_SUITE_P(
    Files, NoSeriesOnTheDesktop,
    ::testing::Values(
        NoSeriesRow{
            "AnImage", "shown.png", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16),
            "shown.png has no header: it has fewer than seven characters, \"\\x89PNG\", so no terms were "
            "read"},
        NoSeriesRow{
            "AnotherWord", "notes.txt", "FOOTNOTES\n1 50 0\n",
            "notes.txt has no header: it does not begin with FOURIER but \"FOOTNOT\", so no terms were "
            "read"},
        NoSeriesRow{
            "LowerCaseKeyword", "wave.txt", "Fourier\n1 50 0\n",
            "wave.txt has no header: the keyword must be upper case, not \"Fourier\", so no terms were "
            "read"},
        NoSeriesRow{"AnEmptyFile", "empty.txt", "", "empty.txt is empty: no header, no terms"},
        NoSeriesRow{"OnlyTheHeader", "header.txt", "FOURIER nothing yet\n",
                    "header.txt has the FOURIER header but no terms"}),
    [](const auto& info) { return std::string(info.param.name); });

// Named on the command line, the file is read before the window shows: the
// line is there when it does, over the message pane.
TEST(NoSeriesAtStartOnTheDesktop, TheLineShowsWithTheWindow)
{
    TemporaryFolder folder;
    const std::string path = folder.write("empty.txt", "");
    StartedProgram run{{path}};
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(run.window(), desktopEventBound));
    auto* bar = qobject_cast<MessageStatusBar*>(statusBarOf(run.frame())->statusBar());
    ASSERT_NE(bar, nullptr);
    QLabel* ready = bar->findChild<QLabel*>();
    EXPECT_TRUE(desktopWaitUntil([&] { return bar->isVisible() && !ready->isVisible(); }));
    EXPECT_EQ(bar->shownMessage(), "empty.txt is empty: no header, no terms");
}

struct ElisionRow {
    const char* name;
    int nRepeats;
    bool bElided;
};

void PrintTo(const ElisionRow& row, std::ostream* os)
{
    *os << row.name;
}

class MessageInItsPane : public ProgramOnTheDesktop, public ::testing::WithParamInterface<ElisionRow> {};

// A message longer than its pane keeps its beginning and its end with an
// ellipsis between, and the whole message is the pane's tooltip; one that
// fits shows whole, with no tooltip.
TEST_P(MessageInItsPane, IsElidedInTheMiddleWithTheWholeTextAsTooltip)
{
    const ElisionRow& row = GetParam();
    auto* bar = qobject_cast<MessageStatusBar*>(statusBarOf(run.frame())->statusBar());
    ASSERT_NE(bar, nullptr);
    std::string text = "Start of the message";
    for (int i = 0; i < row.nRepeats; ++i)
        text += ", and more";
    text += ", end of it";
    run.frame()->SetMessageText(text.c_str());
    const QString whole = QString::fromStdString(text);
    ASSERT_TRUE(desktopWaitUntil([&] { return bar->currentMessage() == whole; }));
    const QString shown = bar->shownMessage();
    if (!row.bElided) {
        EXPECT_EQ(shown, whole);
        EXPECT_TRUE(bar->toolTip().isEmpty()) << bar->toolTip().toStdString();
        return;
    }
    EXPECT_LT(shown.size(), whole.size());
    const qsizetype ellipsis = shown.indexOf(QChar(0x2026));
    ASSERT_GT(ellipsis, 0) << shown.toStdString();
    EXPECT_TRUE(whole.startsWith(shown.left(ellipsis))) << shown.toStdString();
    EXPECT_TRUE(whole.endsWith(shown.mid(ellipsis + 1))) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith("Start") && shown.endsWith("end of it")) << shown.toStdString();
    EXPECT_LE(bar->fontMetrics().horizontalAdvance(shown), bar->width());
    EXPECT_EQ(bar->toolTip(), whole);

    // Wide enough, the window shows it whole and the tooltip goes.
    run.window()->resize(bar->fontMetrics().horizontalAdvance(whole) + 400, run.window()->height());
    EXPECT_TRUE(desktopWaitUntil([&] { return bar->shownMessage() == whole && bar->toolTip().isEmpty(); }))
        << bar->shownMessage().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Lengths, MessageInItsPane,
                         ::testing::Values(ElisionRow{"Short", 1, false},
                                           ElisionRow{"LongerThanThePane", 30, true}),
                         [](const auto& info) { return std::string(info.param.name); });

const char notes[] = "FOOTNOTES\n1 50 0\n";
const char notesReason[] =
    "has no header: it does not begin with FOURIER but \"FOOTNOT\", so no terms were read";

// The reason a file gives no series stays in the message pane: a menu's
// prompts show over it while the menu is open, and it is back once it closes.
TEST_F(ProgramOnTheDesktop, TheNoSeriesReasonComesBackAfterAMenuCloses)
{
    TemporaryFolder folder;
    ASSERT_NE(run.app().OpenDocumentFile(folder.write("notes.txt", notes).c_str()), nullptr);
    const std::string line = std::string("notes.txt ") + notesReason;
    ASSERT_TRUE(desktopWaitUntil([&] { return run.frame()->GetMessageText().str() == line; }));

    ASSERT_TRUE(pressKeys({"alt+f"}));
    ASSERT_TRUE(desktopWaitUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }));
    ASSERT_TRUE(pressKeys({"Down"}));
    EXPECT_TRUE(desktopWaitUntil([&] {
        return run.frame()->GetMessageText().str() == "Open an existing document";
    })) << run.frame()->GetMessageText().str();
    ASSERT_TRUE(pressKeys({"Escape", "Escape"}));
    ASSERT_TRUE(desktopWaitUntil([] { return !QApplication::activePopupWidget(); }));
    EXPECT_TRUE(desktopWaitUntil([&] { return run.frame()->GetMessageText().str() == line; }))
        << run.frame()->GetMessageText().str();
}

// Too long for the pane, the line keeps the reason and cuts the file's name
// in its middle; narrower still, it keeps the reason's first words.
TEST_F(ProgramOnTheDesktop, ALongLineCutsTheFileNameFirstThenTheReasonsEnd)
{
    TemporaryFolder folder;
    const std::string name = "measurements-" + std::string(120, 'n') + "-end.txt";
    ASSERT_NE(run.app().OpenDocumentFile(folder.write(name, notes).c_str()), nullptr);
    auto* bar = qobject_cast<MessageStatusBar*>(statusBarOf(run.frame())->statusBar());
    ASSERT_NE(bar, nullptr);
    const QString reason = QString(" ") + notesReason;
    const QString ellipsis(QChar(0x2026));
    // Room for the reason and some of the name beside the indicator panes.
    run.window()->resize(bar->fontMetrics().horizontalAdvance(reason + QString(40, 'n')),
                         run.window()->height());
    ASSERT_TRUE(desktopWaitUntil([&] { return bar->shownMessage().endsWith(reason); }))
        << bar->shownMessage().toStdString();
    const QString shown = bar->shownMessage();
    EXPECT_TRUE(shown.startsWith("measure")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(ellipsis + QString("n"))) << shown.toStdString();
    EXPECT_LE(bar->fontMetrics().horizontalAdvance(shown), bar->width());
    EXPECT_EQ(bar->toolTip().toStdString(), name + reason.toStdString());

    run.window()->resize(bar->fontMetrics().horizontalAdvance(reason) * 3 / 4, run.window()->height());
    EXPECT_TRUE(desktopWaitUntil([&] { return bar->shownMessage().startsWith(ellipsis + " has no header"); }))
        << bar->shownMessage().toStdString();
    EXPECT_TRUE(bar->shownMessage().endsWith(ellipsis)) << bar->shownMessage().toStdString();
}

} // namespace
