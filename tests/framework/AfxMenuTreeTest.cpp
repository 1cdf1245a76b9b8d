/*
 * Checks the parser that turns a flat list of menu items into a tree, and the splitting of an
 * item's text into label, shortcut and plain name. In the flat list MF_POPUP opens a level and
 * MF_END marks a level's last item; a list that breaks this nesting is refused whole.
 */
#include <afx/core/resources/AfxMenuTree.h>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

TEST(AfxParseMenu, NestsPopupsAndKeepsFlagsWithoutEnd)
{
    // "Deep" ends More, so the separator after it belongs to File again, and "Last" ends File.
    // Help carries MF_END itself as the last top-level item, and "About" then ends Help's own
    // level.
    const AfxMenuItem items[] = {
        {MF_POPUP, 0, "&File"},          {0, 100, "&Open\tCtrl+O"},
        {MF_POPUP, 0, "&More"},          {MF_END | MF_CHECKED, 101, "Deep"},
        {MF_SEPARATOR, 0, ""},           {MF_END | MF_GRAYED, 102, "Last"},
        {MF_POPUP | MF_END, 0, "&Help"}, {MF_END, 103, "About"},
    };
    const auto menu = AfxParseMenu(items);
    ASSERT_TRUE(menu.has_value());
    ASSERT_EQ(menu->size(), 2u);
    const AfxMenuNode& file = (*menu)[0];
    EXPECT_TRUE(file.IsPopup());
    EXPECT_EQ(file.strText, CString("&File"));
    // Open, More, the separator and Last; "Deep" counts under More.
    ASSERT_EQ(file.children.size(), 4u);
    EXPECT_EQ(file.children[0].nID, 100u);
    ASSERT_EQ(file.children[1].children.size(), 1u);
    EXPECT_TRUE(file.children[1].children[0].IsChecked());
    // MF_END only shapes the list, so it is dropped from the stored flags, while MF_POPUP and
    // MF_CHECKED stay.
    EXPECT_EQ(file.children[1].children[0].nFlags, MF_CHECKED);
    EXPECT_TRUE(file.children[2].IsSeparator());
    EXPECT_TRUE(file.children[3].IsGrayed());
    EXPECT_EQ((*menu)[1].nFlags, MF_POPUP);
    ASSERT_EQ((*menu)[1].children.size(), 1u);
    EXPECT_EQ((*menu)[1].children[0].nID, 103u);
}

struct BrokenMenuCase {
    const char* name;
    std::vector<AfxMenuItem> items;
};

void PrintTo(const BrokenMenuCase& row, std::ostream* os)
{
    *os << row.name;
}

class BrokenMenuTest : public ::testing::TestWithParam<BrokenMenuCase> {};

TEST_P(BrokenMenuTest, IsRefused)
{
    EXPECT_FALSE(AfxParseMenu(GetParam().items).has_value());
}

// In the first File row "x" ends the popup but nothing ends the top level. In the last row "x"
// ends the popup and, as File was the last top-level item, the whole menu, which leaves "y" over.
INSTANTIATE_TEST_SUITE_P(
    Menus, BrokenMenuTest,
    ::testing::Values(BrokenMenuCase{"Empty", {}},
                      BrokenMenuCase{"TopLevelWithoutEnd", {{MF_POPUP, 0, "&File"}, {MF_END, 1, "x"}}},
                      BrokenMenuCase{"PopupWithoutEnd", {{MF_POPUP | MF_END, 0, "&File"}, {0, 1, "x"}}},
                      BrokenMenuCase{"PopupWithoutItems", {{MF_POPUP | MF_END, 0, "&File"}}},
                      BrokenMenuCase{"ItemsAfterTheEnd",
                                     {{MF_POPUP | MF_END, 0, "&File"}, {MF_END, 1, "x"}, {0, 2, "y"}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct MenuTextCase {
    const char* name;
    const char* text;
    const char* label;
    const char* shortcut;
    const char* plain;
};

void PrintTo(const MenuTextCase& row, std::ostream* os)
{
    *os << row.name;
}

class MenuTextTest : public ::testing::TestWithParam<MenuTextCase> {};

TEST_P(MenuTextTest, SplitsAtTheTabAndReadsTheMnemonic)
{
    const AfxMenuText text = AfxSplitMenuText(GetParam().text);
    EXPECT_EQ(text.strLabel.str(), GetParam().label);
    EXPECT_EQ(text.strShortcut.str(), GetParam().shortcut);
    // The plain text is made from the label, which still has its ampersands, and not from the full
    // text.
    EXPECT_EQ(AfxStripMnemonic(text.strLabel).str(), GetParam().plain);
}

// A doubled ampersand stands for a literal one, so "Fish && &Chips" reads "Fish & Chips", and a
// trailing one with nothing to mark is dropped. A tab with nothing after it gives the same empty
// shortcut as no tab.
INSTANTIATE_TEST_SUITE_P(
    Texts, MenuTextTest,
    ::testing::Values(
        MenuTextCase{"WithShortcut", "&Open...\tCtrl+O", "&Open...", "Ctrl+O", "Open..."},
        MenuTextCase{"WithoutShortcut", "Print Pre&view", "Print Pre&view", "", "Print Preview"},
        MenuTextCase{"NoMnemonic", "Recent File", "Recent File", "", "Recent File"},
        MenuTextCase{"DoubledAmpersand", "Fish && &Chips", "Fish && &Chips", "", "Fish & Chips"},
        MenuTextCase{"TrailingAmpersand", "Odd&", "Odd&", "", "Odd"},
        MenuTextCase{"EmptyShortcut", "Label\t", "Label", "", "Label"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
