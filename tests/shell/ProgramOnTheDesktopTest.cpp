#include "DesktopWait.h"
#include "StartedProgram.h"
#include "WaitUntil.h"

#include "bars/CStatusBar.h"
#include "bars/CToolBar.h"
#include "bars/ToolBarDock.h"
#include "menus/CommandActions.h"
#include "resources/AfxRes.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QProcess>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

void pressKey(const char* key)
{
    ASSERT_EQ(QProcess::execute("xdotool", {"key", key}), 0) << "xdotool key " << key;
}

CStatusBar* statusBarOf(CFrameWnd* frame)
{
    return dynamic_cast<CStatusBar*>(frame->GetControlBar(AFX_IDW_STATUS_BAR));
}

class ProgramOnTheDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(run.started());
        run.window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(run.window(), desktopEventBound));
    }
    StartedProgram run{std::initializer_list<std::string>{}};
};

TEST_F(ProgramOnTheDesktop, TheWindowIs640By480WithTheWindowManagersFrame)
{
    QWidget* window = run.window();
    ASSERT_TRUE(desktopWaitUntil([&] { return window->frameGeometry().size() == QSize(640, 480); }))
        << window->frameGeometry().width() << "x" << window->frameGeometry().height();
    EXPECT_LT(window->height(), 480) << "the window manager's title bar is part of the 480";
}

TEST_F(ProgramOnTheDesktop, RestingOnAButtonShowsItsPromptAndReadyComesBackAfter)
{
    auto* pToolBar = dynamic_cast<CToolBar*>(run.frame()->GetControlBar(AFX_IDW_TOOLBAR));
    QToolButton* open = nullptr;
    for (QToolButton* button : pToolBar->dock()->findChildren<QToolButton*>()) {
        if (CommandActions::commandOf(button->defaultAction()) == ID_FILE_OPEN)
            open = button;
    }
    ASSERT_NE(open, nullptr);
    QStatusBar* bar = statusBarOf(run.frame())->statusBar();
    QLabel* ready = bar->findChild<QLabel*>();
    ASSERT_TRUE(desktopWaitUntil([&] { return open->isVisible(); }));

    QCursor::setPos(open->mapToGlobal(open->rect().center()));
    EXPECT_TRUE(desktopWaitUntil([&] { return bar->currentMessage() == "Open an existing document"; }))
        << bar->currentMessage().toStdString();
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

class LockKeyPane : public ProgramOnTheDesktop, public ::testing::WithParamInterface<LockKeyRow> {};

TEST_P(LockKeyPane, ShowsItsTextWhileTheLockIsOnAndNothingWhileOff)
{
    CStatusBar* bar = statusBarOf(run.frame());
    const LockKeyRow& row = GetParam();
    ASSERT_TRUE(desktopWaitUntil([&] { return bar->GetPaneText(row.nPane).IsEmpty(); }))
        << "the lock starts off";
    pressKey(row.key);
    EXPECT_TRUE(desktopWaitUntil([&] { return bar->GetPaneText(row.nPane) == CString(row.text); }));
    pressKey(row.key);
    EXPECT_TRUE(desktopWaitUntil([&] { return bar->GetPaneText(row.nPane).IsEmpty(); }));
}

INSTANTIATE_TEST_SUITE_P(StatusBar, LockKeyPane,
                         ::testing::Values(LockKeyRow{"CapsLock", "Caps_Lock", 1, "CAP"},
                                           LockKeyRow{"NumLock", "Num_Lock", 2, "NUM"},
                                           LockKeyRow{"ScrollLock", "Scroll_Lock", 3, "SCRL"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
