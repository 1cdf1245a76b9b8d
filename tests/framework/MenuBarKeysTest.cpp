/*
 * Checks which menu of a menu bar F10 activates when some of its menus are disabled. The
 * parameterised test builds a real window with three menus, sets their enabled state from the row,
 * installs the key handling and compares the bar's active action with the expected one.
 */
#include <afx/ui/menus/MenuBarKeys.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct F10Row {
    // Becomes the suffix of the test's name, so it may hold just letters, digits and underscores.
    const char* name;
    // Whether each of the bar's three menus can be used.
    std::vector<bool> enabled;
    // The menu F10 goes to, or -1 for none.
    int nTarget;
};

void PrintTo(const F10Row& row, std::ostream* os)
{
    *os << row.name;
}

class F10 : public ::testing::TestWithParam<F10Row> {};

TEST_P(F10, GoesToTheFirstMenuThatCanBeUsed)
{
    QMainWindow window;
    std::vector<QMenu*> menus;
    for (const char* title : {"&File", "&Edit", "&Help"})
        menus.push_back(window.menuBar()->addMenu(title));
    // The row is indexed by menu, so it must hold at least three values.
    for (size_t i = 0; i < menus.size(); ++i)
        menus[i]->menuAction()->setEnabled(GetParam().enabled[i]);
    AfxEnableMenuBarKeys(window.menuBar());
    window.show();
    // Activation may arrive later through the event loop, so the key waits for it.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QTest::keyClick(&window, Qt::Key_F10);
    // A target of 1 stands for the Edit menu's action; -1 becomes null, meaning no active action.
    QAction* expected = GetParam().nTarget < 0 ? nullptr : menus[GetParam().nTarget]->menuAction();
    EXPECT_EQ(window.menuBar()->activeAction(), expected);
}

INSTANTIATE_TEST_SUITE_P(MenuBar, F10,
                         ::testing::Values(F10Row{"OpensTheFirstMenu", {true, true, true}, 0},
                                           F10Row{"PassesOverADisabledFirstMenu", {false, true, true}, 1},
                                           F10Row{
                                               "DoesNothingWhenNoMenuCanBeUsed", {false, false, false}, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
