/*
 * Holds the main window's menu, accelerators and toolbar to literal tables of expected values.
 * Each menu or accelerator row becomes one parameterized test, which finds the resource by
 * IDR_MAINWINDOW and compares the entry at the row's index, so order counts as much as content.
 * Separate tests compare the totals, because an extra entry at the end would pass every row test.
 * The rest parse the flat menu into a tree, compare the toolbar as a whole, and ask each lookup
 * for an id it must not find.
 */
#include "ResourceSetFixture.h"

#include "resource.h"
#include <afx/core/resources/AfxMenuTree.h>
#include <afx/core/resources/AfxRes.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct MenuRow {
    const char* name;
    size_t index;
    UINT nFlags;
    UINT nID;
    const char* text;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of MenuRow. Without it a failure would show the row as raw bytes.
void PrintTo(const MenuRow& row, std::ostream* os)
{
    *os << row.name;
}

// Rows follow the flat order of a menu template: a popup comes just before its own items, and
// MF_END marks the last item of a level. Row 22 carries MF_POPUP and MF_END together because Help
// is the last popup on the bar, and row 23 then ends Help's own list.
const MenuRow expectedMenu[] = {
    {"FilePopup", 0, MF_POPUP, 0, "&File"},
    {"FileNew", 1, 0, 0xE100, "&New\tCtrl+N"},
    {"FileOpen", 2, 0, 0xE101, "&Open...\tCtrl+O"},
    {"FileSave", 3, 0, 0xE103, "&Save\tCtrl+S"},
    {"FileSaveAs", 4, 0, 0xE104, "Save &As..."},
    {"FileSeparatorBeforePrint", 5, MF_SEPARATOR, 0, ""},
    {"FilePrint", 6, 0, 0xE107, "&Print...\tCtrl+P"},
    {"FilePrintPreview", 7, 0, 0xE109, "Print Pre&view"},
    {"FilePrintSetup", 8, 0, 0xE106, "P&rint Setup..."},
    {"FileSeparatorBeforeRecent", 9, MF_SEPARATOR, 0, ""},
    {"FileRecentFileGrayed", 10, MF_GRAYED, 0xE110, "Recent File"},
    {"FileSeparatorBeforeExit", 11, MF_SEPARATOR, 0, ""},
    {"FileExitEndsPopup", 12, MF_END, 0xE141, "E&xit"},
    {"EditPopup", 13, MF_POPUP, 0, "&Edit"},
    {"EditUndo", 14, 0, 0xE12B, "&Undo\tCtrl+Z"},
    {"EditSeparator", 15, MF_SEPARATOR, 0, ""},
    {"EditCut", 16, 0, 0xE123, "Cu&t\tCtrl+X"},
    {"EditCopy", 17, 0, 0xE122, "&Copy\tCtrl+C"},
    {"EditPasteEndsPopup", 18, MF_END, 0xE125, "&Paste\tCtrl+V"},
    {"ViewPopup", 19, MF_POPUP, 0, "&View"},
    {"ViewToolbar", 20, 0, 0xE800, "&Toolbar"},
    {"ViewStatusBarEndsPopup", 21, MF_END, 0xE801, "&Status Bar"},
    {"HelpPopupEndsBar", 22, MF_POPUP | MF_END, 0, "&Help"},
    {"HelpAboutEndsPopup", 23, MF_END, 0xE140, "&About sinuscribe..."},
};

class MainMenuTest : public WithSinuscribeResources<::testing::TestWithParam<MenuRow>> {};

TEST_P(MainMenuTest, ItemStandsInItsPlace)
{
    const AfxMenuResource* pMenu = AfxFindMenu(IDR_MAINWINDOW);
    ASSERT_NE(pMenu, nullptr);
    // The ASSERT checks leave the test before a null pointer or a bad index is used. The field
    // checks below are EXPECT, so one run reports every field that differs.
    ASSERT_LT(GetParam().index, pMenu->items.size());
    const AfxMenuItem& item = pMenu->items[GetParam().index];
    EXPECT_EQ(item.nFlags, GetParam().nFlags);
    EXPECT_EQ(item.nID, GetParam().nID);
    EXPECT_STREQ(item.lpszText, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Items, MainMenuTest, ::testing::ValuesIn(expectedMenu), RowTestName<MenuRow>);

TEST(MainMenu, HasNoItemsBeyondTheTable)
{
    // Must hold before menus[0] is read here and justifies looking at that one menu alone.
    ASSERT_EQ(SinuscribeResources().menus.size(), 1u);
    EXPECT_EQ(SinuscribeResources().menus[0].items.size(), std::size(expectedMenu));
}

TEST(MainMenu, FormsFourPopupsWithTheirItems)
{
    const auto menu = AfxParseMenu(SinuscribeResources().menus[0].items);
    ASSERT_TRUE(menu.has_value());
    std::vector<std::string> titles;
    std::vector<size_t> sizes;
    for (const AfxMenuNode& popup : *menu) {
        titles.push_back(popup.strText.str());
        sizes.push_back(popup.children.size());
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"&File", "&Edit", "&View", "&Help"}));
    // The sizes follow from the table: rows 1 to 12 belong to File, 14 to 18 to Edit, 20 and 21 to
    // View, and 23 to Help. With the four popup rows that makes 24.
    EXPECT_EQ(sizes, (std::vector<size_t>{12, 5, 2, 1}));
    // The popup itself is row 0 of the flat table, so child 9 is row 10, the grayed recent-file
    // item.
    const AfxMenuNode& recentFile = (*menu)[0].children[9];
    EXPECT_TRUE(recentFile.IsGrayed());
    EXPECT_EQ(recentFile.nID, ID_FILE_MRU_FILE1);
}

struct AcceleratorRow {
    const char* name;
    size_t index;
    std::uint8_t fVirt;
    WORD key;
    WORD cmd;
};

void PrintTo(const AcceleratorRow& row, std::ostream* os)
{
    *os << row.name;
}

constexpr std::uint8_t V = FVIRTKEY;

// FVIRTKEY makes key a virtual-key code instead of a character, so 0x4E means the N key whatever
// its case. Some commands have two shortcuts: Ctrl+Z and Alt+Backspace both send 0xE12B. fVirt is
// compared exactly, so an additional flag such as FNOINVERT fails the row.
const AcceleratorRow expectedAccelerators[] = {
    {"CtrlN", 0, V | FCONTROL, 0x4E, 0xE100},
    {"CtrlO", 1, V | FCONTROL, 0x4F, 0xE101},
    {"CtrlS", 2, V | FCONTROL, 0x53, 0xE103},
    {"CtrlP", 3, V | FCONTROL, 0x50, 0xE107},
    {"CtrlZ", 4, V | FCONTROL, 0x5A, 0xE12B},
    {"CtrlX", 5, V | FCONTROL, 0x58, 0xE123},
    {"CtrlC", 6, V | FCONTROL, 0x43, 0xE122},
    {"CtrlV", 7, V | FCONTROL, 0x56, 0xE125},
    {"AltBackspace", 8, V | FALT, 0x08, 0xE12B},
    {"ShiftDelete", 9, V | FSHIFT, 0x2E, 0xE123},
    {"CtrlInsert", 10, V | FCONTROL, 0x2D, 0xE122},
    {"ShiftInsert", 11, V | FSHIFT, 0x2D, 0xE125},
    {"F6", 12, V, 0x75, 0xE150},
    {"ShiftF6", 13, V | FSHIFT, 0x75, 0xE151},
};

class MainAcceleratorTest : public WithSinuscribeResources<::testing::TestWithParam<AcceleratorRow>> {};

TEST_P(MainAcceleratorTest, EntryStandsInItsPlace)
{
    const AfxAcceleratorResource* pTable = AfxFindAccelerators(IDR_MAINWINDOW);
    ASSERT_NE(pTable, nullptr);
    ASSERT_LT(GetParam().index, pTable->entries.size());
    const ACCEL& entry = pTable->entries[GetParam().index];
    EXPECT_EQ(entry.fVirt, GetParam().fVirt);
    EXPECT_EQ(entry.key, GetParam().key);
    EXPECT_EQ(entry.cmd, GetParam().cmd);
}

INSTANTIATE_TEST_SUITE_P(Entries, MainAcceleratorTest, ::testing::ValuesIn(expectedAccelerators),
                         RowTestName<AcceleratorRow>);

TEST(MainAccelerators, HasFourteenEntries)
{
    ASSERT_EQ(SinuscribeResources().accelerators.size(), 1u);
    // Matches rows 0 to 13 above; a new accelerator needs both a row and a higher count here.
    EXPECT_EQ(SinuscribeResources().accelerators[0].entries.size(), 14u);
}

class ResourceLookupTest : public WithSinuscribeResources<> {};

TEST_F(ResourceLookupTest, MainToolBarHasElevenItemsOfSixteenByFifteen)
{
    const AfxToolBarResource* pToolBar = AfxFindToolBar(IDR_MAINWINDOW);
    ASSERT_NE(pToolBar, nullptr);
    EXPECT_EQ(pToolBar->wVersion, 1);
    EXPECT_EQ(pToolBar->wWidth, 16);
    EXPECT_EQ(pToolBar->wHeight, 15);
    const std::vector<WORD> items(pToolBar->items.begin(), pToolBar->items.end());
    // A zero stands for a separator, so the eleven items are eight buttons and three gaps.
    const std::vector<WORD> expected{0xE100, 0xE101, 0xE103, 0, 0xE123, 0xE122, 0xE125, 0, 0xE107, 0, 0xE140};
    EXPECT_EQ(items, expected);
}

// The ids are in use for other kinds of resource: IDR_MAINWINDOW finds a menu and IDD_ABOUT a
// dialog. A lookup that matched the number but ignored the kind would fail here.
TEST_F(ResourceLookupTest, UnknownIdsAreNull)
{
    EXPECT_EQ(AfxFindMenu(IDI_DOCUMENT), nullptr);
    EXPECT_EQ(AfxFindAccelerators(IDD_ABOUT), nullptr);
    EXPECT_EQ(AfxFindToolBar(IDI_DOCUMENT), nullptr);
    EXPECT_EQ(AfxFindBitmap(IDI_DOCUMENT), nullptr);
    EXPECT_EQ(AfxFindIcon(IDD_ABOUT), nullptr);
    EXPECT_EQ(AfxFindDialog(IDR_MAINWINDOW), nullptr);
}

} // namespace
