/*
 * Checks the path from an accelerator entry to a working shortcut: one entry to its key sequence,
 * a command to all its sequences, and a real action firing on simulated keys.
 */
#include "RowTestName.h"

#include <afx/core/resources/AfxResources.h>
#include <afx/ui/menus/AfxKeySequence.h>

#include <QAction>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// FVIRTKEY marks the key as a virtual-key code, not a character. Letters and digits have their
// ASCII values as codes, which is why 'N' can stand beside VK_F6.
constexpr std::uint8_t CTRL = FVIRTKEY | FCONTROL;
constexpr std::uint8_t SHIFT = FVIRTKEY | FSHIFT;
constexpr std::uint8_t ALT = FVIRTKEY | FALT;

struct SequenceRow {
    const char* name;
    ACCEL accel;
    const char* sequence; // in Qt's portable text form
};

void PrintTo(const SequenceRow& row, std::ostream* os)
{
    *os << row.name;
}

class AcceleratorSequenceTest : public ::testing::TestWithParam<SequenceRow> {};

TEST_P(AcceleratorSequenceTest, BecomesItsKeySequence)
{
    // The sequences are compared as objects; the text form is printed only when they differ.
    const QKeySequence sequence = AfxKeySequenceFromAccel(GetParam().accel);
    EXPECT_EQ(sequence, QKeySequence(QString::fromUtf8(GetParam().sequence)))
        << sequence.toString().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Entries, AcceleratorSequenceTest,
    ::testing::Values(SequenceRow{"CtrlN", {CTRL, 'N', 1}, "Ctrl+N"},
                      SequenceRow{"CtrlZ", {CTRL, 'Z', 1}, "Ctrl+Z"},
                      SequenceRow{"AltBackspace", {ALT, VK_BACK, 1}, "Alt+Backspace"},
                      SequenceRow{"ShiftDelete", {SHIFT, VK_DELETE, 1}, "Shift+Del"},
                      SequenceRow{"CtrlInsert", {CTRL, VK_INSERT, 1}, "Ctrl+Ins"},
                      SequenceRow{"ShiftInsert", {SHIFT, VK_INSERT, 1}, "Shift+Ins"},
                      SequenceRow{"F6", {FVIRTKEY, VK_F6, 1}, "F6"},
                      SequenceRow{"ShiftF6", {SHIFT, VK_F6, 1}, "Shift+F6"},
                      SequenceRow{"CtrlShiftAltS", {CTRL | FSHIFT | FALT, 'S', 1}, "Ctrl+Shift+Alt+S"}),
    RowTestName<SequenceRow>);

// Command 7 has the first and third entries, so it gets Ctrl+Z and then Alt+Backspace, with
// command 8's entry passed over. The order matters because QAction takes the first of its
// shortcuts as the primary one.
TEST(CommandKeySequences, GatherEveryEntryOfTheCommandInOrder)
{
    const ACCEL entries[] = {{CTRL, 'Z', 7}, {CTRL, 'X', 8}, {ALT, VK_BACK, 7}};
    const AfxAcceleratorResource table{1, entries};
    EXPECT_EQ(AfxCommandKeySequences(table, 7),
              (QList<QKeySequence>{QKeySequence("Ctrl+Z"), QKeySequence("Alt+Backspace")}));
    // A command with no entry gets an empty list, not a list holding an empty sequence.
    EXPECT_EQ(AfxCommandKeySequences(table, 9), QList<QKeySequence>{});
}

TEST(KeySequence, KeysWithoutQtCounterpartAndCharacterEntriesAreEmpty)
{
    EXPECT_TRUE(AfxKeySequenceFromAccel({FVIRTKEY | FCONTROL, 0xFF, 1}).isEmpty());
    // Without FVIRTKEY the 'Z' is a character code, so the entry gives no sequence even though
    // FCONTROL is set.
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
    // The action is a stack object with the window as its parent. Declared second, it is destroyed
    // first and leaves the window's children; the other way round the window would delete it.
    QAction action(&window);
    action.setShortcut(AfxKeySequenceFromAccel(GetParam().accel));
    window.addAction(&action);
    int triggered = 0;
    QObject::connect(&action, &QAction::triggered, [&triggered] { ++triggered; });
    window.show();
    // A shortcut like this one fires only while its window is active, so a key sent earlier would
    // be lost.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, GetParam().key, GetParam().modifiers);
    // Counting, where a flag would do for a yes or no, also catches a shortcut that fires twice.
    EXPECT_EQ(triggered, GetParam().fires ? 1 : 0);
}

// The rows that must not fire press the right key with a modifier too many, such as Ctrl+Shift+Z
// against Ctrl+Z, or with one missing, as plain Z does.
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
