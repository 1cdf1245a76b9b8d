#include "ResourceSetFixture.h"

#include "menus/AfxKeySequence.h"
#include "resource.h"
#include "resources/AfxRes.h"

#include <QAction>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct SequenceRow {
    const char* name;
    size_t index;
    const char* sequence; // in Qt's portable text form
};

void PrintTo(const SequenceRow& row, std::ostream* os)
{
    *os << row.name;
}

class MainAcceleratorSequenceTest : public WithSinuscribeResources<::testing::TestWithParam<SequenceRow>> {};

TEST_P(MainAcceleratorSequenceTest, BecomesItsKeySequence)
{
    const AfxAcceleratorResource* pTable = AfxFindAccelerators(IDR_MAINWINDOW);
    ASSERT_NE(pTable, nullptr);
    ASSERT_LT(GetParam().index, pTable->entries.size());
    const QKeySequence sequence = AfxKeySequenceFromAccel(pTable->entries[GetParam().index]);
    EXPECT_EQ(sequence, QKeySequence(QString::fromUtf8(GetParam().sequence)))
        << sequence.toString().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Entries, MainAcceleratorSequenceTest,
    ::testing::Values(SequenceRow{"CtrlN", 0, "Ctrl+N"}, SequenceRow{"CtrlO", 1, "Ctrl+O"},
                      SequenceRow{"CtrlS", 2, "Ctrl+S"}, SequenceRow{"CtrlP", 3, "Ctrl+P"},
                      SequenceRow{"CtrlZ", 4, "Ctrl+Z"}, SequenceRow{"CtrlX", 5, "Ctrl+X"},
                      SequenceRow{"CtrlC", 6, "Ctrl+C"}, SequenceRow{"CtrlV", 7, "Ctrl+V"},
                      SequenceRow{"AltBackspace", 8, "Alt+Backspace"},
                      SequenceRow{"ShiftDelete", 9, "Shift+Del"}, SequenceRow{"CtrlInsert", 10, "Ctrl+Ins"},
                      SequenceRow{"ShiftInsert", 11, "Shift+Ins"}, SequenceRow{"F6", 12, "F6"},
                      SequenceRow{"ShiftF6", 13, "Shift+F6"}),
    RowTestName<SequenceRow>);

class CommandKeySequenceTest : public WithSinuscribeResources<> {};

TEST_F(CommandKeySequenceTest, GathersEveryEntryOfTheCommandInOrder)
{
    const AfxAcceleratorResource& table = *AfxFindAccelerators(IDR_MAINWINDOW);
    EXPECT_EQ(AfxCommandKeySequences(table, ID_EDIT_UNDO),
              (QList<QKeySequence>{QKeySequence("Ctrl+Z"), QKeySequence("Alt+Backspace")}));
    EXPECT_EQ(AfxCommandKeySequences(table, ID_FILE_SAVE_AS), QList<QKeySequence>{});
}

TEST(KeySequence, KeysWithoutQtCounterpartAndCharacterEntriesAreEmpty)
{
    EXPECT_TRUE(AfxKeySequenceFromAccel({FVIRTKEY | FCONTROL, 0xFF, 1}).isEmpty());
    EXPECT_TRUE(AfxKeySequenceFromAccel({FCONTROL, 'Z', 1}).isEmpty());
}

struct FiringRow {
    const char* name;
    ACCEL accel;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool fires;
};

void PrintTo(const FiringRow& row, std::ostream* os)
{
    *os << row.name;
}

class ShortcutFiringTest : public ::testing::TestWithParam<FiringRow> {};

TEST_P(ShortcutFiringTest, FiresOnlyWithExactlyItsModifiers)
{
    QWidget window;
    QAction action(&window);
    action.setShortcut(AfxKeySequenceFromAccel(GetParam().accel));
    window.addAction(&action);
    int triggered = 0;
    QObject::connect(&action, &QAction::triggered, [&triggered] { ++triggered; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, GetParam().key, GetParam().modifiers);
    EXPECT_EQ(triggered, GetParam().fires ? 1 : 0);
}

constexpr std::uint8_t CTRL = FVIRTKEY | FCONTROL;
constexpr std::uint8_t SHIFT = FVIRTKEY | FSHIFT;

INSTANTIATE_TEST_SUITE_P(
    Keys, ShortcutFiringTest,
    ::testing::Values(
        FiringRow{"CtrlZFires", {CTRL, 'Z', 1}, Qt::Key_Z, Qt::ControlModifier, true},
        FiringRow{"CtrlShiftZDoesNotFireCtrlZ",
                  {CTRL, 'Z', 1},
                  Qt::Key_Z,
                  Qt::ControlModifier | Qt::ShiftModifier,
                  false},
        FiringRow{"CtrlAltZDoesNotFireCtrlZ",
                  {CTRL, 'Z', 1},
                  Qt::Key_Z,
                  Qt::ControlModifier | Qt::AltModifier,
                  false},
        FiringRow{"PlainZDoesNotFireCtrlZ", {CTRL, 'Z', 1}, Qt::Key_Z, Qt::NoModifier, false},
        FiringRow{
            "AltBackspaceFires", {FVIRTKEY | FALT, VK_BACK, 1}, Qt::Key_Backspace, Qt::AltModifier, true},
        FiringRow{"ShiftInsertFires", {SHIFT, VK_INSERT, 1}, Qt::Key_Insert, Qt::ShiftModifier, true},
        FiringRow{"CtrlShiftInsertDoesNotFireShiftInsert",
                  {SHIFT, VK_INSERT, 1},
                  Qt::Key_Insert,
                  Qt::ControlModifier | Qt::ShiftModifier,
                  false},
        FiringRow{"F6Fires", {FVIRTKEY, VK_F6, 1}, Qt::Key_F6, Qt::NoModifier, true},
        FiringRow{"ShiftF6DoesNotFireF6", {FVIRTKEY, VK_F6, 1}, Qt::Key_F6, Qt::ShiftModifier, false}),
    RowTestName<FiringRow>);

} // namespace
