/*
 * Compares the About dialog template and the version record with literal expected values. The
 * dialog is checked first as a whole and then control by control, with one parameterized test for
 * each row of a table. The version record is checked in the same way: its fixed numbers together,
 * its strings by position, and finally the display line built from it. Tests that call a lookup by
 * id derive from WithSinuscribeResources, while the version tests read SinuscribeResources()
 * directly.
 */
#include "ResourceSetFixture.h"

#include "resource.h"
#include <afx/core/app/CAppCore.h>
#include <afx/core/resources/AfxRes.h>
#include <afx/core/resources/AfxStyles.h>

#include <ostream>

namespace {

class AboutTemplateTest : public WithSinuscribeResources<> {};

TEST_F(AboutTemplateTest, IsAModalPopupWithCaptionAndFont)
{
    const AfxDialogResource* pDialog = AfxFindDialog(IDD_ABOUT);
    ASSERT_NE(pDialog, nullptr);
    EXPECT_EQ(pDialog->x, 0);
    EXPECT_EQ(pDialog->y, 0);
    EXPECT_EQ(pDialog->cx, 235);
    EXPECT_EQ(pDialog->cy, 55);
    const DWORD required = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    // Only the required bits are compared, so the template may carry further styles. Comparing
    // with the whole mask matters because WS_CAPTION consists of two bits, and a plain nonzero
    // test would pass with just one of them.
    EXPECT_EQ(pDialog->dwStyle & required, required);
    EXPECT_STREQ(pDialog->lpszCaption, "About sinuscribe");
    EXPECT_STREQ(pDialog->lpszFontName, "MS Sans Serif");
    EXPECT_EQ(pDialog->wPointSize, 8);
    // The control rows below cover indexes 0 to 3; this count is what catches a fifth control.
    EXPECT_EQ(pDialog->items.size(), 4u);
}

struct ControlRow {
    const char* name;
    size_t index;
    const char* className;
    DWORD dwStyle;
    // Positions and sizes are in dialog units, as in the template, not in pixels.
    short x, y, cx, cy;
    int nID;
    const char* text;
};

void PrintTo(const ControlRow& row, std::ostream* os)
{
    *os << row.name;
}

constexpr DWORD CHILD = WS_CHILD | WS_VISIBLE;

// Three controls share the id -1, so a row finds its control by index and not by id. The text
// "#128" follows the Win32 convention of naming a resource by its number, here for the icon.
// SS_LEFT is zero and adds no bit to the styles.
const ControlRow expectedControls[] = {
    {"MainIcon", 0, "STATIC", CHILD | SS_ICON, 11, 17, 20, 20, -1, "#128"},
    {"VersionLine", 1, "STATIC", CHILD | SS_LEFT | SS_NOPREFIX | WS_GROUP, 40, 10, 119, 8, -1,
     "sinuscribe Version 1.0"},
    {"CopyrightLine", 2, "STATIC", CHILD | SS_LEFT | WS_GROUP, 40, 25, 119, 8, -1, "Copyright (C) 2026"},
    {"DefaultOkButton", 3, "BUTTON", CHILD | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 178, 7, 50, 14, IDOK,
     "OK"},
};

class AboutControlTest : public WithSinuscribeResources<::testing::TestWithParam<ControlRow>> {};

TEST_P(AboutControlTest, ControlStandsInItsPlace)
{
    const AfxDialogResource* pDialog = AfxFindDialog(IDD_ABOUT);
    ASSERT_NE(pDialog, nullptr);
    ASSERT_LT(GetParam().index, pDialog->items.size());
    const AfxDialogItem& item = pDialog->items[GetParam().index];
    EXPECT_STREQ(item.lpszClass, GetParam().className);
    // Unlike the dialog's own style, this is an exact match: a missing or an additional bit fails.
    EXPECT_EQ(item.dwStyle, GetParam().dwStyle);
    EXPECT_EQ(item.x, GetParam().x);
    EXPECT_EQ(item.y, GetParam().y);
    EXPECT_EQ(item.cx, GetParam().cx);
    EXPECT_EQ(item.cy, GetParam().cy);
    EXPECT_EQ(item.nID, GetParam().nID);
    EXPECT_STREQ(item.lpszText, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Controls, AboutControlTest, ::testing::ValuesIn(expectedControls),
                         RowTestName<ControlRow>);

TEST(VersionRecord, FixedPart)
{
    const AfxVersionResource* pVersion = SinuscribeResources().version;
    ASSERT_NE(pVersion, nullptr);
    const WORD expected[4] = {1, 0, 0, 1};
    for (int i = 0; i < 4; ++i) {
        // The streamed index tells which of the four parts differs, since the values alone would
        // not.
        EXPECT_EQ(pVersion->fileVersion[i], expected[i]) << "file version part " << i;
        EXPECT_EQ(pVersion->productVersion[i], expected[i]) << "product version part " << i;
    }
    EXPECT_EQ(pVersion->dwFileFlagsMask, 0x3Fu);
    EXPECT_EQ(pVersion->dwFileFlags, 0u);
    EXPECT_EQ(pVersion->dwFileOS, 4u);
    EXPECT_EQ(pVersion->dwFileType, 1u);
    EXPECT_EQ(pVersion->dwFileSubtype, 0u);
    // The block name repeats the two numbers below in hexadecimal: 0409 is the language, and 04B0
    // is 1200, the code page.
    EXPECT_STREQ(pVersion->lpszStringBlock, "040904B0");
    EXPECT_EQ(pVersion->wLanguage, 0x0409);
    EXPECT_EQ(pVersion->wCodePage, 1200);
}

// The name serves twice, as the label of the test and as the key expected in the record, so it
// must be spelled exactly like the key.
struct VersionKeyRow {
    const char* name;
    size_t index;
    const char* value;
};

void PrintTo(const VersionKeyRow& row, std::ostream* os)
{
    *os << row.name;
}

class VersionKeyTest : public ::testing::TestWithParam<VersionKeyRow> {};

TEST_P(VersionKeyTest, KeyStandsInItsPlaceWithItsValue)
{
    const auto strings = SinuscribeResources().version->strings;
    ASSERT_LT(GetParam().index, strings.size());
    EXPECT_STREQ(strings[GetParam().index].lpszKey, GetParam().name);
    EXPECT_STREQ(strings[GetParam().index].lpszValue, GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Keys, VersionKeyTest,
                         ::testing::Values(VersionKeyRow{"CompanyName", 0, ""},
                                           VersionKeyRow{"FileDescription", 1, "sinuscribe MFC Application"},
                                           VersionKeyRow{"FileVersion", 2, "1, 0, 0, 1"},
                                           VersionKeyRow{"InternalName", 3, "sinuscribe"},
                                           VersionKeyRow{"LegalCopyright", 4, "Copyright (C) 2026"},
                                           VersionKeyRow{"LegalTrademarks", 5, ""},
                                           VersionKeyRow{"OriginalFilename", 6, "sinuscribe.EXE"},
                                           VersionKeyRow{"ProductName", 7, "sinuscribe Application"},
                                           VersionKeyRow{"ProductVersion", 8, "1, 0, 0, 1"}),
                         RowTestName<VersionKeyRow>);

TEST(VersionRecord, HasNineKeysAndGivesTheVersionLine)
{
    const AfxVersionResource& version = *SinuscribeResources().version;
    EXPECT_EQ(version.strings.size(), 9u);
    // The line joins the four parts with dots, unlike the record's own "1, 0, 0, 1" strings.
    EXPECT_EQ(AfxVersionLine(version), CString("sinuscribe 1.0.0.1"));
    // "Comments" is not among the nine keys, and a key that is absent must give null.
    EXPECT_EQ(AfxFindVersionString(version, "Comments"), nullptr);
}

} // namespace
