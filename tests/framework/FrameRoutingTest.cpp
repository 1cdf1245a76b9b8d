/*
 * Sends commands and key strokes to a started test application and checks who answers them, how
 * the menu items look afterwards, what the title says and what File New and File Open leave in
 * place. StartedTestApp supplies the running frame, document, view and application, and the
 * command handlers of the test classes write to routeLog(), which is how a test sees where a
 * command ended up. The three helpers find a pop-up, find an item in it and refresh the item's
 * state.
 */
#include "StartedTestApp.h"

#include "MessageRecorder.h"
#include "TemporaryFolder.h"

#include <afx/core/resources/AfxRes.h>
#include <afx/ui/menus/CommandActions.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The window has to be a QMainWindow, since the cast is not checked. The title is compared as
// stored, so the mnemonic belongs in it: "&Edit", not "Edit".
QMenu* popupTitled(QWidget* window, const QString& title)
{
    for (QAction* action : static_cast<QMainWindow*>(window)->menuBar()->actions()) {
        if (action->menu() && action->text() == title)
            return action->menu();
    }
    return nullptr;
}

// Separators are passed over before the command is asked for. The first item with the ID wins, and
// a null result means that the menu has none.
QAction* itemOf(QMenu* menu, UINT nID)
{
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator() && CommandActions::commandOf(action) == nID)
            return action;
    }
    return nullptr;
}

// Brings a pop-up's items up to date as opening it does.
void open(QMenu* menu)
{
    emit menu->aboutToShow();
}

struct RouteCase {
    const char* name;
    UINT nID;
    std::vector<std::string> handledBy;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show the parameter,
// so that a failure names the row.
void PrintTo(const RouteCase& row, std::ostream* os)
{
    *os << row.name;
}

class CommandRoute : public ::testing::TestWithParam<RouteCase> {};

TEST_P(CommandRoute, GoesToTheFirstMapOnTheRouteThatTakesIt)
{
    StartedTestApp run({});
    ASSERT_TRUE(run.started());
    run.frame()->SendMessage(WM_COMMAND, GetParam().nID);
    // The whole log is compared, so a command that went on to a second map after the first had
    // taken it would fail here: ID_TEST_SHARED may leave "view shared" and nothing more.
    EXPECT_EQ(routeLog(), GetParam().handledBy);
}

INSTANTIATE_TEST_SUITE_P(ViewDocumentFrameApplication, CommandRoute,
                         ::testing::Values(RouteCase{"ViewFirst", ID_TEST_SHARED, {"view shared"}},
                                           RouteCase{"DocumentAfterView", ID_TEST_DOCUMENT, {"document"}},
                                           RouteCase{"FrameAfterDocument", ID_TEST_FRAME, {"frame"}},
                                           RouteCase{"ApplicationLast", ID_TEST_APP, {"app"}},
                                           RouteCase{"NobodyTakesIt", 0x8FFF, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CommandState, ACommandNoMapTakesIsGrayedAndItsKeysDoNothing)
{
    StartedTestApp run({});
    ASSERT_TRUE(run.started());
    QWidget* window = run.frame()->widget();
    QApplication::setActiveWindow(window);
    // Qt matches window shortcuts only in the active window, so without this wait the key clicks
    // further down could be lost.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    run.idle();

    QMenu* edit = popupTitled(window, "&Edit");
    ASSERT_NE(edit, nullptr);
    open(edit);
    QAction* cut = itemOf(edit, ID_EDIT_CUT);
    ASSERT_NE(cut, nullptr);
    EXPECT_FALSE(cut->isEnabled());
    EXPECT_EQ(cut->shortcuts(), (QList<QKeySequence>{QKeySequence("Ctrl+X"), QKeySequence("Shift+Del")}));

    // The route is asked again when the command arrives, even if the item were stale.
    cut->setEnabled(true);
    run.frame()->SendMessage(WM_COMMAND, ID_EDIT_CUT);
    run.idle();
    // The item was forced on above, so finding it gray shows that its state was worked out anew.
    EXPECT_FALSE(cut->isEnabled());

    // Counted relative to now, because documents made during start-up are already in the number.
    const int newDocuments = run.document()->m_nNewDocuments;
    QTest::keyClick(window, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_F6);
    EXPECT_TRUE(routeLog().empty());
    // A key that does work comes last. It shows that key clicks reach the window, so the empty log
    // above means that nobody took the keys and not that they went astray.
    QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(run.document()->m_nNewDocuments, newDocuments + 1) << "Ctrl+N is File New";
}

TEST(CommandState, MenusAreBroughtUpToDateWhenTheyOpen)
{
    StartedTestApp run({});
    ASSERT_TRUE(run.started());
    QMenu* file = popupTitled(run.frame()->widget(), "&File");
    ASSERT_NE(file, nullptr);
    QAction* exit = itemOf(file, ID_APP_EXIT);
    // The state is made wrong on purpose, so only the refresh on opening can turn it right.
    exit->setEnabled(false);
    open(file);
    EXPECT_TRUE(exit->isEnabled()) << "Exit is in the application's base map";
    EXPECT_FALSE(itemOf(file, ID_FILE_PRINT)->isEnabled()) << "the test view does not print";
    EXPECT_FALSE(itemOf(file, ID_FILE_MRU_FILE1)->isEnabled());
    EXPECT_EQ(itemOf(file, ID_FILE_MRU_FILE1)->text(), "Recent File");
}

TEST(FrameTitle, NamesTheDocumentThenTheApplication)
{
    TemporaryFolder folder;
    const std::string path = folder.write("wave.txt", "FOURIER\n");
    {
        // The inner block ends this application before the second one starts with a file.
        StartedTestApp run({});
        ASSERT_TRUE(run.started());
        EXPECT_EQ(run.frame()->widget()->windowTitle(), "Untitled - Test");
        EXPECT_TRUE(run.frame()->widget()->isVisible());
    }
    StartedTestApp run({path});
    ASSERT_TRUE(run.started());
    EXPECT_EQ(run.frame()->widget()->windowTitle(), "wave.txt - Test");
}

TEST(StartUp, AFileThatCannotBeOpenedEndsItWithoutAWindow)
{
    TemporaryFolder folder;
    // Has to exist before the application does, because the message is raised while the
    // constructor of run goes through start-up.
    MessageRecorder messages;
    StartedTestApp run({folder.pathOf("missing.txt")});
    EXPECT_FALSE(run.started());
    EXPECT_EQ(run.app().StartUpExitCode(), 1);
    EXPECT_EQ(run.app().m_pMainWnd, nullptr);
    EXPECT_EQ(frameWindowCount(), 0);
    // An assertion that stops the test, since the next line reads element 0.
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].caption, "testpad");
}

TEST(SingleDocument, EveryNewAndOpenReusesTheOneDocumentAndRepaintsItsView)
{
    TemporaryFolder folder;
    const std::string path = folder.write("wave.txt", "FOURIER\n");
    StartedTestApp run({});
    ASSERT_TRUE(run.started());
    TestDocument* document = run.document();
    TestView* view = run.view();
    const int updates = view->m_nUpdates;
    run.frame()->SendMessage(WM_COMMAND, ID_FILE_NEW);
    ASSERT_NE(run.app().OpenDocumentFile(path.c_str()), nullptr);
    EXPECT_EQ(run.document(), document);
    EXPECT_EQ(run.view(), view);
    // One update for File New and one for the opened file, counted from the number taken before
    // both.
    EXPECT_EQ(view->m_nUpdates, updates + 2);
    EXPECT_EQ(frameWindowCount(), 1);
}

} // namespace
