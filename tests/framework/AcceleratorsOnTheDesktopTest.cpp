#include "DesktopWait.h"
#include "RowTestName.h"

#include <afx/core/resources/AfxRes.h>
#include <afx/core/resources/AfxResources.h>
#include <afx/ui/menus/AfxKeySequence.h>

#include <QAction>
#include <QProcess>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <vector>

namespace {

constexpr std::uint8_t CTRL = FVIRTKEY | FCONTROL;
constexpr std::uint8_t SHIFT = FVIRTKEY | FSHIFT;

// A classic program's table: the file keys, two keys for each editing command
// and the pane keys.
const ACCEL entries[] = {
    {CTRL, 'N', ID_FILE_NEW},
    {CTRL, 'O', ID_FILE_OPEN},
    {CTRL, 'P', ID_FILE_PRINT},
    {CTRL, 'Z', ID_EDIT_UNDO},
    {FVIRTKEY | FALT, VK_BACK, ID_EDIT_UNDO},
    {SHIFT, VK_DELETE, ID_EDIT_CUT},
    {CTRL, VK_INSERT, ID_EDIT_COPY},
    {SHIFT, VK_INSERT, ID_EDIT_PASTE},
    {FVIRTKEY, VK_F6, ID_NEXT_PANE},
    {SHIFT, VK_F6, ID_PREV_PANE},
};
const AfxAcceleratorResource table{1, entries};

struct KeyRow {
    const char* name;
    const char* keys; // as xdotool names them
    UINT nExpected;   // 0: no command fires
};

void PrintTo(const KeyRow& row, std::ostream* os)
{
    *os << row.name;
}

// Pressed after the keys under test; no row presses it.
constexpr const char* sentinelKey = "ctrl+o";
constexpr UINT sentinelCommand = ID_FILE_OPEN;

// Keys pressed on a real X server reach an accelerator table's shortcuts
// through the keyboard mapping, which the offscreen platform leaves out.
class AcceleratorsOnTheDesktopTest : public ::testing::TestWithParam<KeyRow> {};

TEST_P(AcceleratorsOnTheDesktopTest, FireExactlyTheirCommand)
{
    QWidget window;
    window.resize(200, 100);
    std::vector<UINT> fired;
    std::set<UINT> commands;
    for (const ACCEL& accel : table.entries)
        commands.insert(accel.cmd);
    for (const UINT nCmd : commands) {
        auto* action = new QAction(&window);
        action->setShortcuts(AfxCommandKeySequences(table, nCmd));
        QObject::connect(action, &QAction::triggered, [&fired, nCmd] { fired.push_back(nCmd); });
        window.addAction(action);
    }
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, desktopEventBound));

    // The sentinel's command fires after whatever the keys under test fire,
    // so once it has, every key has arrived.
    const int exitCode = QProcess::execute(
        "xdotool", {"key", "--clearmodifiers", QString::fromUtf8(GetParam().keys), sentinelKey});
    ASSERT_EQ(exitCode, 0) << "xdotool";
    ASSERT_TRUE(desktopWaitUntil([&] { return !fired.empty() && fired.back() == sentinelCommand; }))
        << "the sentinel key " << sentinelKey << " fired nothing";
    std::vector<UINT> expected;
    if (GetParam().nExpected != 0)
        expected.push_back(GetParam().nExpected);
    expected.push_back(sentinelCommand);
    EXPECT_EQ(fired, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, AcceleratorsOnTheDesktopTest,
    ::testing::Values(KeyRow{"CtrlN", "ctrl+n", ID_FILE_NEW}, KeyRow{"CtrlShiftN", "ctrl+shift+n", 0},
                      KeyRow{"CtrlP", "ctrl+p", ID_FILE_PRINT}, KeyRow{"CtrlZ", "ctrl+z", ID_EDIT_UNDO},
                      KeyRow{"CtrlShiftZ", "ctrl+shift+z", 0}, KeyRow{"CtrlAltZ", "ctrl+alt+z", 0},
                      KeyRow{"PlainZ", "z", 0}, KeyRow{"AltBackspace", "alt+BackSpace", ID_EDIT_UNDO},
                      KeyRow{"ShiftDelete", "shift+Delete", ID_EDIT_CUT},
                      KeyRow{"CtrlInsert", "ctrl+Insert", ID_EDIT_COPY},
                      KeyRow{"ShiftInsert", "shift+Insert", ID_EDIT_PASTE},
                      KeyRow{"CtrlShiftInsert", "ctrl+shift+Insert", 0}, KeyRow{"F6", "F6", ID_NEXT_PANE},
                      KeyRow{"ShiftF6", "shift+F6", ID_PREV_PANE}, KeyRow{"CtrlF6", "ctrl+F6", 0}),
    RowTestName<KeyRow>);

} // namespace
