/*
 * Drives the program's main window with real pointer and key input and checks its size, status bar
 * prompts, lock-key panes, grayed menu items and floating tool bar. The fixture has started the
 * program and made its window active before a test body runs. A test then sends input and polls
 * with desktopWaitUntil, because the window system and the event loop deliver the effect some time
 * later. The lock keys belong to the whole desktop, so the test that switches one on also switches
 * it off.
 */
#include "ProgramOnTheDesktop.h"
#include "DesktopInput.h"
#include "DesktopWait.h"
#include "WaitUntil.h"

#include <afx/core/resources/AfxRes.h>
#include <afx/ui/app/CRecentFileList.h>
#include <afx/ui/bars/CStatusBar.h>
#include <afx/ui/bars/CToolBar.h>
#include <afx/ui/bars/ToolBarDock.h>
#include <afx/ui/menus/CommandActions.h>

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

TEST_F(ProgramOnTheDesktop, TheWindowIs640By480WithTheWindowManagersFrame)
{
    QWidget* window = run.window();
    // frameGeometry includes the window manager's frame, which may be known only some time after
    // the window is shown, so the size is polled and not read once.
    ASSERT_TRUE(desktopWaitUntil([&] { return window->frameGeometry().size() == QSize(640, 480); }))
        << window->frameGeometry().width() << "x" << window->frameGeometry().height();
    EXPECT_LT(window->height(), 480) << "the window manager's title bar is part of the 480";
}

TEST_F(ProgramOnTheDesktop, RestingOnAButtonShowsItsPromptAndReadyComesBackAfter)
{
    auto* pToolBar = dynamic_cast<CToolBar*>(run.frame()->GetControlBar(AFX_IDW_TOOLBAR));
    QToolButton* open = nullptr;
    for (QToolButton* button : pToolBar->dock()->findChildren<QToolButton*>()) {
        // Buttons are told apart by the command of their action, which does not depend on their
        // position in the bar.
        if (CommandActions::commandOf(button->defaultAction()) == ID_FILE_OPEN)
            open = button;
    }
    ASSERT_NE(open, nullptr);
    QStatusBar* bar = statusBarOf(run.frame())->statusBar();
    // Takes the first label found below the status bar; the last check of the test confirms that
    // it is the one that reads "Ready".
    QLabel* ready = bar->findChild<QLabel*>();
    ASSERT_TRUE(desktopWaitUntil([&] { return open->isVisible(); }));

    QCursor::setPos(open->mapToGlobal(open->rect().center()));
    EXPECT_TRUE(desktopWaitUntil([&] { return bar->currentMessage() == "Open an existing document"; }))
        << bar->currentMessage().toStdString();
    // The middle of the window is away from the button, so the prompt should go. QStatusBar hides
    // its normal widgets while a temporary message shows, hence the wait for both the empty
    // message and the visible label.
    QCursor::setPos(run.window()->mapToGlobal(run.window()->rect().center()));
    EXPECT_TRUE(desktopWaitUntil([&] { return bar->currentMessage().isEmpty() && ready->isVisible(); }));
    EXPECT_EQ(ready->text(), "Ready");
}

struct LockKeyRow {
    const char* name;
    const char* key;
    int nPane;
    const char* text;
};

void PrintTo(const LockKeyRow& row, std::ostream* os)
{
    *os << row.name;
}

// WithParamInterface and not TestWithParam, because ProgramOnTheDesktop already derives from
// ::testing::Test and a second Test base would be ambiguous.
class LockKeyPane : public ProgramOnTheDesktop, public ::testing::WithParamInterface<LockKeyRow> {};

TEST_P(LockKeyPane, ShowsItsTextWhileTheLockIsOnAndNothingWhileOff)
{
    CStatusBar* bar = statusBarOf(run.frame());
    const LockKeyRow& row = GetParam();
    // If the lock were already on, the first press would switch it off and the checks below would
    // run the wrong way round, so the test stops before it sends a key.
    ASSERT_TRUE(desktopWaitUntil([&] { return bar->GetPaneText(row.nPane).IsEmpty(); }))
        << "the lock starts off";
    ASSERT_TRUE(pressKeys({row.key}));
    // An EXPECT lets the test go on after a failure, so the second press still switches the lock
    // off for the tests that follow.
    EXPECT_TRUE(desktopWaitUntil([&] { return bar->GetPaneText(row.nPane) == CString(row.text); }));
    ASSERT_TRUE(pressKeys({row.key}));
    EXPECT_TRUE(desktopWaitUntil([&] { return bar->GetPaneText(row.nPane).IsEmpty(); }));
}

INSTANTIATE_TEST_SUITE_P(StatusBar, LockKeyPane,
                         ::testing::Values(LockKeyRow{"CapsLock", "Caps_Lock", 1, "CAP"},
                                           LockKeyRow{"NumLock", "Num_Lock", 2, "NUM"},
                                           LockKeyRow{"ScrollLock", "Scroll_Lock", 3, "SCRL"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct GrayedItemRow {
    const char* name;
    // Compared with the action's whole text, so the ampersand of the mnemonic belongs to it.
    const char* menuTitle;
    UINT nID;
    // The keys that open the menu and highlight the item, as xdotool names them;
    // none: the pointer opens the menu and rests on the item.
    std::vector<const char*> keys;
    const char* prompt;
};

void PrintTo(const GrayedItemRow& row, std::ostream* os)
{
    *os << row.name;
}

class GrayedItemPrompt : public ProgramOnTheDesktop, public ::testing::WithParamInterface<GrayedItemRow> {};

TEST_P(GrayedItemPrompt, ShowsWhileTheItemIsHighlighted)
{
    const GrayedItemRow& row = GetParam();
    // The recent-file list empty, so the File menu shows its grayed placeholder.
    while (run.app().m_pRecentFileList->GetSize() > 0)
        run.app().m_pRecentFileList->Remove(0);
    QMenuBar* menuBar = static_cast<QMainWindow*>(run.window())->menuBar();
    QAction* title = nullptr;
    for (QAction* action : menuBar->actions()) {
        if (action->text() == row.menuTitle)
            title = action;
    }
    ASSERT_NE(title, nullptr);
    QMenu* menu = title->menu();
    QAction* item = itemOf(menu, row.nID);
    ASSERT_NE(item, nullptr);
    QStatusBar* bar = statusBarOf(run.frame())->statusBar();

    if (row.keys.empty()) {
        ASSERT_TRUE(clickAt(menuBar->mapToGlobal(menuBar->actionGeometry(title).center())));
        ASSERT_TRUE(desktopWaitUntil([&] { return menu->isVisible(); }));
        // The item's rectangle is relative to the menu, so it is mapped to the screen once the
        // menu is visible. The pointer only rests there; a click could close the menu.
        QCursor::setPos(menu->mapToGlobal(menu->actionGeometry(item).center()));
    } else {
        // The keys go out one by one. "alt+e" alone already highlights Undo, as the first row
        // checks, and each "Down" then moves the highlight on until Paste is reached.
        for (const char* key : row.keys)
            ASSERT_TRUE(pressKeys({key}));
    }
    EXPECT_TRUE(desktopWaitUntil([&] {
        // Both must hold at the same moment, so a prompt left over from another item does not
        // pass.
        return menu->activeAction() == item && bar->currentMessage() == row.prompt;
    })) << "highlighted: "
        << (menu->activeAction() ? menu->activeAction()->text().toStdString() : "nothing")
        << ", status bar: " << bar->currentMessage().toStdString();
    EXPECT_FALSE(item->isEnabled()) << "the item is grayed";
    ASSERT_TRUE(pressKeys({"Escape", "Escape"}));
    EXPECT_TRUE(desktopWaitUntil([&] { return !menu->isVisible(); }));
}

INSTANTIATE_TEST_SUITE_P(
    Menus, GrayedItemPrompt,
    ::testing::Values(
        GrayedItemRow{"UndoHighlightedByAltE", "&Edit", ID_EDIT_UNDO, {"alt+e"}, "Undo the last action"},
        GrayedItemRow{"PasteReachedByTheArrowKeys",
                      "&Edit",
                      ID_EDIT_PASTE,
                      {"alt+e", "Down", "Down", "Down"},
                      "Insert Clipboard contents"},
        GrayedItemRow{
            "CutUnderThePointer", "&Edit", ID_EDIT_CUT, {}, "Cut the selection and put it on the Clipboard"},
        GrayedItemRow{"RecentFileUnderThePointer", "&File", ID_FILE_MRU_FILE1, {}, "Open this document"}),
    [](const auto& info) { return std::string(info.param.name); });

struct FloatingEdgeRow {
    const char* name;
    // The edge the pointer drags: the right one, or the bottom one.
    bool rightEdge;
    // How far inside the bar's outermost pixel the drag starts.
    int inset;
    // In pixels along the dragged axis: -126 moves the right edge to the left, 48 moves the bottom
    // edge down.
    int distance;
};

void PrintTo(const FloatingEdgeRow& row, std::ostream* os)
{
    *os << row.name;
}

std::vector<QToolButton*> buttonsOf(ToolBarDock* dock)
{
    const auto buttons = dock->widget()->findChildren<QToolButton*>();
    return {buttons.begin(), buttons.end()};
}

// A button that Qt calls visible but that is cut off at the bar's edge does not count: its whole
// rectangle must lie inside.
bool everyButtonShows(ToolBarDock* dock)
{
    const QRect inside = dock->widget()->rect();
    for (QToolButton* button : buttonsOf(dock)) {
        if (!button->isVisible() || !inside.contains(button->geometry()))
            return false;
    }
    return true;
}

// Counts the different top positions: buttons at y 2, 2, 2 and 26 make two rows. This needs the
// buttons of one row to share the same top.
int rowsOf(ToolBarDock* dock)
{
    std::set<int> tops;
    for (QToolButton* button : buttonsOf(dock))
        tops.insert(button->y());
    return static_cast<int>(tops.size());
}

class FloatingToolBar : public ProgramOnTheDesktop, public ::testing::WithParamInterface<FloatingEdgeRow> {};

// A floating bar dragged by one edge takes the other side's length its rows
// need: every button stays in sight and no row is left empty.
TEST_P(FloatingToolBar, DraggedByOneEdgeFitsTheOtherToItsRows)
{
    const FloatingEdgeRow& row = GetParam();
    ToolBarDock* dock = dynamic_cast<CToolBar*>(run.frame()->GetControlBar(AFX_IDW_TOOLBAR))->dock();
    dock->setFloating(true);
    // The size read below is the measure for the later checks, so the bar must first have settled
    // at its size hint.
    ASSERT_TRUE(desktopWaitUntil([&] { return dock->isVisible() && dock->size() == dock->sizeHint(); }));
    ASSERT_EQ(rowsOf(dock), 1) << "torn off, the bar floats in one row";
    const QSize oneRow = dock->size();
    const QRect frame = dock->frameGeometry();
    // QRect::right() and bottom() name the last pixel inside. A frame that starts at x 100 and is
    // 300 wide has right() 399, so inset 0 grabs at 399 and inset 3 at 396.
    const QPoint from = row.rightEdge ? QPoint(frame.right() - row.inset, frame.center().y())
                                      : QPoint(frame.center().x(), frame.bottom() - row.inset);
    const QPoint to = from + (row.rightEdge ? QPoint(row.distance, 0) : QPoint(0, row.distance));

    ASSERT_TRUE(dragFromTo(from, to));
    EXPECT_TRUE(desktopWaitUntil([&] {
        // The bar has to get narrower in the bottom-edge rows too: pulling it lower makes room for
        // more rows, and those need less width.
        return rowsOf(dock) > 1 && dock->width() < oneRow.width() && everyButtonShows(dock);
    })) << dock->width()
        << "x" << dock->height() << " in " << rowsOf(dock) << " rows";
    // Only a right-edge drag sets the width directly: a bar 300 wide dragged by -126 should end at
    // 174, give or take a pixel. After a bottom-edge drag the width follows from the rows.
    if (row.rightEdge) {
        EXPECT_NEAR(dock->width(), oneRow.width() + row.distance, 1) << "the width the user gave it";
    }
    int lowest = 0;
    for (QToolButton* button : buttonsOf(dock))
        lowest = std::max(lowest, button->geometry().bottom());
    // A spare row would leave at least a button's height free. With the inner widget 60 high, the
    // lowest button ending at 52 and buttons 24 high, 8 is left and the check passes.
    EXPECT_LT(dock->widget()->height() - lowest, buttonsOf(dock).front()->height())
        << "no empty row below the buttons";
    dock->setFloating(false);
}

INSTANTIATE_TEST_SUITE_P(
    ToolBar, FloatingToolBar,
    ::testing::Values(FloatingEdgeRow{"NarrowedByItsRightEdge", true, 0, -126},
                      FloatingEdgeRow{"NarrowedByItsRightBordersInnerEdge", true, 3, -126},
                      FloatingEdgeRow{"LoweredByItsBottomEdge", false, 0, 48},
                      FloatingEdgeRow{"LoweredByItsBottomBordersInnerEdge", false, 3, 48}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
