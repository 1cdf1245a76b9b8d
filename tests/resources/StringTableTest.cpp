/*
 * Checks the string table against a full list of ids and texts, and then the functions that read
 * it. One parameterized test loads each listed string, and another compares the sets of ids in
 * both directions, so that nothing is missing, added or repeated. Further tests split the document
 * string into its fields, split command strings into prompt and tooltip, and try ids that have no
 * string.
 */
#include "ResourceSetFixture.h"

#include "resource.h"
#include <afx/core/resources/AfxRes.h>

#include <set>
#include <string>
#include <vector>

namespace {

struct StringRow {
    const char* name;
    UINT nID;
    const char* text;
};

void PrintTo(const StringRow& row, std::ostream* os)
{
    *os << row.name;
}

// Rows are looked up by id, so their order is free, but each id may appear only once. In a
// command's string the text before the newline is the prompt and the text after it the tooltip.
// The sixteen recent-file ids, 0xE110 to 0xE11F, all carry the same prompt and have no tooltip.
const StringRow expectedStrings[] = {
    {"AppTitle", 0xE000, "sinuscribe"},
    {"DocumentString", 128, "sinuscribe\n\nSinusc\n\n\nSinuscribe.Document\nSinusc Document"},
    {"IdleMessage", 0xE001, "Ready"},
    {"IndicatorExt", 0xE700, "EXT"},
    {"IndicatorCaps", 0xE701, "CAP"},
    {"IndicatorNum", 0xE702, "NUM"},
    {"IndicatorScrl", 0xE703, "SCRL"},
    {"IndicatorOvr", 0xE704, "OVR"},
    {"IndicatorRec", 0xE705, "REC"},
    {"FileNew", 0xE100, "Create a new document\nNew"},
    {"FileOpen", 0xE101, "Open an existing document\nOpen"},
    {"FileSave", 0xE103, "Save the active document\nSave"},
    {"FileSaveAs", 0xE104, "Save the active document with a new name\nSave As"},
    {"FilePrintSetup", 0xE106, "Change the printer and printing options\nPrint Setup"},
    {"FilePrint", 0xE107, "Print the active document\nPrint"},
    {"FilePrintPreview", 0xE109, "Display full pages\nPrint Preview"},
    {"RecentFile1", 0xE110, "Open this document"},
    {"RecentFile2", 0xE111, "Open this document"},
    {"RecentFile3", 0xE112, "Open this document"},
    {"RecentFile4", 0xE113, "Open this document"},
    {"RecentFile5", 0xE114, "Open this document"},
    {"RecentFile6", 0xE115, "Open this document"},
    {"RecentFile7", 0xE116, "Open this document"},
    {"RecentFile8", 0xE117, "Open this document"},
    {"RecentFile9", 0xE118, "Open this document"},
    {"RecentFile10", 0xE119, "Open this document"},
    {"RecentFile11", 0xE11A, "Open this document"},
    {"RecentFile12", 0xE11B, "Open this document"},
    {"RecentFile13", 0xE11C, "Open this document"},
    {"RecentFile14", 0xE11D, "Open this document"},
    {"RecentFile15", 0xE11E, "Open this document"},
    {"RecentFile16", 0xE11F, "Open this document"},
    {"EditCopy", 0xE122, "Copy the selection and put it on the Clipboard\nCopy"},
    {"EditCut", 0xE123, "Cut the selection and put it on the Clipboard\nCut"},
    {"EditPaste", 0xE125, "Insert Clipboard contents\nPaste"},
    {"EditUndo", 0xE12B, "Undo the last action\nUndo"},
    {"AppAbout", 0xE140, "Display program information, version number and copyright\nAbout"},
    {"AppExit", 0xE141, "Quit the application; prompts to save documents\nExit"},
    {"NextPane", 0xE150, "Switch to the next window pane\nNext Pane"},
    {"PrevPane", 0xE151, "Switch back to the previous window pane\nPrevious Pane"},
    {"ViewToolbar", 0xE800, "Show or hide the toolbar\nToggle ToolBar"},
    {"ViewStatusBar", 0xE801, "Show or hide the status bar\nToggle StatusBar"},
    {"SysSize", 0xEF00, "Change the window size"},
    {"SysMove", 0xEF01, "Change the window position"},
    {"SysMinimize", 0xEF02, "Reduce the window to an icon"},
    {"SysMaximize", 0xEF03, "Enlarge the window to full size"},
    {"SysNextWindow", 0xEF04, "Switch to the next document window"},
    {"SysPrevWindow", 0xEF05, "Switch to the previous document window"},
    {"SysClose", 0xEF06, "Close the active window and prompts to save the documents"},
    {"SysRestore", 0xEF12, "Restore the window to normal size"},
    {"SysTaskList", 0xEF13, "Activate Task List"},
    {"PreviewClose", 0xF005, "Close print preview mode\nCancel Preview"},
    {"FileClose", 0xE102, "Close the active document\nClose"},
    {"FilePageSetup", 0xE105, "Change the printing options\nPage Setup"},
    {"EditClear", 0xE120, "Erase the selection\nErase"},
    {"EditClearAll", 0xE121, "Erase everything\nErase All"},
    {"EditFind", 0xE124, "Find the specified text\nFind"},
    {"EditRepeat", 0xE128, "Repeat the last action\nRepeat"},
    {"EditReplace", 0xE129, "Replace specific text with different text\nReplace"},
    {"EditSelectAll", 0xE12A, "Select the entire document\nSelect All"},
    {"EditRedo", 0xE12C, "Redo the previously undone action\nRedo"},
    {"WindowSplit", 0xE135, "Split the active window into panes\nSplit"},
};

class StringTableTest : public WithSinuscribeResources<::testing::TestWithParam<StringRow>> {};

TEST_P(StringTableTest, HoldsTheTextCharacterForCharacter)
{
    CString text;
    // Stops here on failure, because text would not hold the string and the comparison would only
    // add a misleading second error.
    ASSERT_TRUE(AfxLoadString(GetParam().nID, text));
    EXPECT_EQ(text.str(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Strings, StringTableTest, ::testing::ValuesIn(expectedStrings),
                         RowTestName<StringRow>);

TEST(StringTable, HoldsTheSixtyTwoStringsAndNoOthers)
{
    std::set<UINT> expectedIds;
    for (const StringRow& row : expectedStrings)
        expectedIds.insert(row.nID);
    // Guards the expected list itself: a row that repeats an id by mistake would shrink the set
    // below 62.
    ASSERT_EQ(expectedIds.size(), 62u);

    std::vector<UINT> ids;
    for (const AfxStringResource& string : SinuscribeResources().strings)
        ids.push_back(string.nID);
    // Set equality finds both missing and surplus ids but is blind to repeats. If 0xE100 stood
    // twice, the set would still hold 62 ids while the vector held 63, which the size comparison
    // below reports.
    EXPECT_EQ(std::set<UINT>(ids.begin(), ids.end()), expectedIds);
    EXPECT_EQ(ids.size(), expectedIds.size()) << "an id stands twice in the table";
}

class DocumentStringTest : public WithSinuscribeResources<> {};

// The document string is a list of fields separated by newlines, some of them empty. Its first
// field must equal the application title, and its third and seventh must follow from that title,
// so changing the title alone fails here.
TEST_F(DocumentStringTest, TypeNamesDeriveFromTheApplicationName)
{
    CString title;
    CString documentString;
    ASSERT_TRUE(title.LoadString(AFX_IDS_APP_TITLE));
    ASSERT_TRUE(documentString.LoadString(IDR_MAINWINDOW));

    std::vector<std::string> fields;
    std::string::size_type start = 0;
    for (;;) {
        const auto newline = documentString.str().find('\n', start);
        // In the last field newline is npos, and npos - start is still far larger than what
        // remains, so substr stops at the end of the string. Two newlines in a row give an empty
        // field: the first is at 10, so start becomes 11, the next is found at 11, and the length
        // is 0.
        fields.push_back(documentString.str().substr(start, newline - start));
        // Has to come after the push, or the last field would be lost, and before start moves on,
        // because npos + 1 wraps to 0 and the loop would begin again without end.
        if (newline == std::string::npos)
            break;
        start = newline + 1;
    }
    // Six newlines make seven fields; the indexes 2 and 6 used below depend on it.
    ASSERT_EQ(fields.size(), 7u);
    EXPECT_EQ(fields[0], title.str());
    std::string typeName = title.str().substr(0, 6);
    // Raises the first letter by its distance from 'a', so "sinusc" becomes "Sinusc". This works
    // only while the title begins with a lowercase ASCII letter.
    typeName[0] = static_cast<char>(typeName[0] - 'a' + 'A');
    EXPECT_EQ(fields[2], typeName);
    EXPECT_EQ(fields[6], fields[2] + " Document");
}

struct PromptRow {
    const char* name;
    UINT nID;
    const char* prompt;
    const char* tooltip;
};

void PrintTo(const PromptRow& row, std::ostream* os)
{
    *os << row.name;
}

class CommandPromptTest : public WithSinuscribeResources<::testing::TestWithParam<PromptRow>> {};

TEST_P(CommandPromptTest, SplitsAtTheNewline)
{
    EXPECT_EQ(AfxCommandPrompt(GetParam().nID).str(), GetParam().prompt);
    EXPECT_EQ(AfxCommandTooltip(GetParam().nID).str(), GetParam().tooltip);
}

// The rows cover a string with a newline, strings without one, where the whole text is the prompt
// and the tooltip is empty, and a command with no string, where both are empty. ID_FILE_MRU_FILE1
// + 3 is 0xE113, the fourth recent file.
INSTANTIATE_TEST_SUITE_P(
    Commands, CommandPromptTest,
    ::testing::Values(PromptRow{"PromptAndTooltip", ID_FILE_OPEN, "Open an existing document", "Open"},
                      PromptRow{"PromptWithoutTooltip", ID_FILE_MRU_FILE1 + 3, "Open this document", ""},
                      PromptRow{"IndicatorText", ID_INDICATOR_CAPS, "CAP", ""},
                      PromptRow{"DirectPrintHasNoString", ID_FILE_PRINT_DIRECT, "", ""}),
    RowTestName<PromptRow>);

class MissingStringTest : public WithSinuscribeResources<> {};

TEST_F(MissingStringTest, IsReportedAndLeavesTheTextAlone)
{
    // Starts with some text so that a failed load that cleared or overwrote it would show. Both
    // ways of loading, the free function and the CString member, run on the same object before it
    // is compared.
    CString text("unchanged");
    EXPECT_FALSE(AfxLoadString(ID_FILE_PRINT_DIRECT, text));
    EXPECT_FALSE(text.LoadString(0x7777));
    EXPECT_EQ(text, CString("unchanged"));
}

} // namespace
