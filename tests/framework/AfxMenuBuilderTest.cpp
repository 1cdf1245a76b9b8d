/*
 * Builds menus from the test resources and compares them with what the resources describe.
 * ActionMaker supplies the actions and records each request, so the tests can tell which items
 * asked for one and that the builder used the caller's own objects. Broken menus must leave both
 * the menu bar and that record empty.
 */
#include "TestResources.h"

#include "AnsweringApp.h"

#include <afx/core/resources/AfxRes.h>
#include <afx/ui/menus/AfxMenuBuilder.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// Stands in for the frame: one action per command, made on first request.
class ActionMaker {
public:
    QAction* operator()(UINT nID)
    {
        requests.push_back(nID);
        // A reference to the map's slot, null for a new ID, so the action made below is stored for
        // later requests.
        QAction*& action = actions[nID];
        if (!action)
            action = new QAction(&owner);
        return action;
    }

    // Parent of every action made here, so they are deleted along with the maker.
    QObject owner;
    std::map<UINT, QAction*> actions;
    std::vector<UINT> requests;
};

QStringList itemTexts(const QMenu* menu)
{
    QStringList texts;
    // Separators have no text to compare, so they are shown as "-".
    for (const QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// The test program's menu bar, built from its resources.
class MenuBarBuildTest : public ::testing::Test {
protected:
    TestResources resources;
    CoreTestApp app{&resources.set()};
};

TEST_F(MenuBarBuildTest, BuildsTheMainMenuWithTheCallersActions)
{
    QMenuBar menuBar;
    ActionMaker maker;
    // The lambda holds maker by reference: its QObject member makes it uncopyable, and the test
    // reads its records afterwards.
    ASSERT_TRUE(AfxBuildMenuBar(&menuBar, IDR_TESTWINDOW, [&maker](UINT nID) { return maker(nID); }));

    const QList<QAction*> popups = menuBar.actions();
    ASSERT_EQ(popups.size(), 4);
    EXPECT_EQ(popups[0]->text(), "&File");
    EXPECT_EQ(popups[3]->text(), "&Help");
    ASSERT_NE(popups[0]->menu(), nullptr);
    EXPECT_EQ(itemTexts(popups[0]->menu()),
              (QStringList{"&New\tCtrl+N", "&Open...", "&Print...", "-", "Recent File", "-", "E&xit"}));
    EXPECT_EQ(itemTexts(popups[1]->menu()), (QStringList{"Cu&t\tCtrl+X"}));
    EXPECT_EQ(itemTexts(popups[2]->menu()), (QStringList{"&Toolbar", "&Status Bar"}));
    EXPECT_EQ(itemTexts(popups[3]->menu()), (QStringList{"&About..."}));

    EXPECT_EQ(popups[0]->menu()->actions()[1], maker.actions[ID_FILE_OPEN]) << "the caller's own action";
    EXPECT_FALSE(maker.actions[ID_FILE_MRU_FILE1]->isEnabled()) << "grayed in the resource";
    EXPECT_TRUE(maker.actions[ID_FILE_NEW]->isEnabled());
    // Five in File, one in the second menu, two in the third and one in Help make 9; popups and
    // separators ask for nothing.
    EXPECT_EQ(maker.requests.size(), 9u) << "one request per command item";
}

TEST_F(MenuBarBuildTest, LeavesOutItemsWithoutAnAction)
{
    QMenuBar menuBar;
    ActionMaker maker;
    ASSERT_TRUE(AfxBuildMenuBar(&menuBar, IDR_TESTWINDOW,
                                [&maker](UINT nID) { return nID == ID_APP_EXIT ? nullptr : maker(nID); }));
    const QStringList fileItems = itemTexts(menuBar.actions()[0]->menu());
    // File has seven entries, two of them separators. Leaving out Exit makes six, so the separator
    // before it stays.
    EXPECT_EQ(fileItems.size(), 6);
    EXPECT_FALSE(fileItems.contains("E&xit"));
}

TEST_F(MenuBarBuildTest, MissingOrMalformedMenuIsReportedAndBuildsNothing)
{
    QMenuBar menuBar;
    ActionMaker maker;
    const auto actionFor = [&maker](UINT nID) { return maker(nID); };
    EXPECT_FALSE(AfxBuildMenuBar(&menuBar, IDR_TESTWINDOW + 1, actionFor));

    // Neither entry carries MF_END, so both the popup and the top level are left unclosed.
    const AfxMenuItem unfinished[] = {{MF_POPUP, 0, "&File"}, {0, ID_FILE_NEW, "&New"}};
    const AfxMenuResource broken[] = {{IDR_TESTWINDOW, unfinished}};
    AfxResourceSet withBrokenMenu = resources.set();
    withBrokenMenu.menus = broken;
    const CoreTestApp brokenApp(&withBrokenMenu);
    EXPECT_FALSE(AfxBuildMenuBar(&menuBar, IDR_TESTWINDOW, actionFor));
    // Both failed builds used this menu bar and maker, so these two checks cover them together.
    EXPECT_TRUE(menuBar.actions().isEmpty());
    EXPECT_TRUE(maker.requests.empty());
}

TEST(MenuText, CheckedItemsStartChecked)
{
    QMenu menu;
    ActionMaker maker;
    const auto items = AfxParseMenu(std::vector<AfxMenuItem>{{MF_CHECKED | MF_END, 7, "&Ruler\tF2"}});
    ASSERT_TRUE(items.has_value());
    AfxAppendMenuItems(&menu, *items, [&maker](UINT nID) { return maker(nID); });
    ASSERT_EQ(menu.actions().size(), 1);
    // The maker's actions are plain ones, and QAction reports checked only when it is checkable,
    // so the builder must have set both.
    EXPECT_TRUE(menu.actions()[0]->isChecked());
    EXPECT_EQ(menu.actions()[0]->text(), "&Ruler\tF2");
}

} // namespace
