/*
 * Drives the whole program through its main frame by commands, key presses, menus and dropped
 * files, then reads the outcome from the caption, the actions' states and the document. Objects
 * that answer or record dialogs are created before the step that would open one, so that no test
 * waits for a user. State that the framework refreshes when idle or when a menu opens is read only
 * after run.idle() or run.openPopup(). The last group starts the program with one resource removed
 * and expects no window at all.
 */
#include "StartedProgram.h"

#include "AnsweringApp.h"
#include "FileNameAnswer.h"
#include "MessageRecorder.h"
#include "PrintDialogAnswer.h"
#include "TemporaryFolder.h"

#include "CSinuscribeDoc.h"
#include "SinuscribeResources.h"

#include <afx/core/resources/AfxRes.h>
#include <afx/ui/app/CRecentFileList.h>
#include <afx/ui/bars/CToolBar.h>
#include <afx/ui/bars/ToolBarDock.h>
#include <afx/ui/menus/CommandActions.h>

#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

const char squareWave[] = "FOURIER square\n1.27 50 0\n0.42 150 0\n";

// Lists the tool bar's command IDs in layout order. An entry whose widget is not a tool button,
// such as a separator, becomes 0, which lets one comparison check both the order and the grouping.
std::vector<UINT> toolBarItems(CFrameWnd* frame)
{
    auto* pToolBar = dynamic_cast<CToolBar*>(frame->GetControlBar(AFX_IDW_TOOLBAR));
    std::vector<UINT> items;
    QLayout* layout = pToolBar->dock()->widget()->layout();
    for (int i = 0; i < layout->count(); ++i) {
        auto* button = qobject_cast<QToolButton*>(layout->itemAt(i)->widget());
        items.push_back(button ? CommandActions::commandOf(button->defaultAction()) : 0);
    }
    return items;
}

// Finds the button by the command of its default action, not by its position. The result is null
// when no button has that command, and the callers use it unchecked for commands that the tool bar
// is known to hold.
QToolButton* toolButton(CFrameWnd* frame, UINT nID)
{
    auto* pToolBar = dynamic_cast<CToolBar*>(frame->GetControlBar(AFX_IDW_TOOLBAR));
    for (QToolButton* button : pToolBar->dock()->findChildren<QToolButton*>()) {
        if (CommandActions::commandOf(button->defaultAction()) == nID)
            return button;
    }
    return nullptr;
}

// Qt matches shortcuts only in the active window, so tests that send keys call this first. It
// returns void because ASSERT_TRUE may be used only in void functions.
void activate(QWidget* window)
{
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

TEST(MainFrame, StartsEmptyAt640By480WithTheCaptionOfAnUntitledDocument)
{
    StartedProgram run({});
    ASSERT_TRUE(run.started());
    EXPECT_EQ(run.window()->windowTitle(), "Untitled - sinuscribe");
    EXPECT_TRUE(run.window()->isVisible());
    // frameGeometry() includes the window manager's frame, whereas size() would give only the
    // client part.
    EXPECT_EQ(run.window()->frameGeometry().size(), QSize(640, 480)) << "the outer size, frame included";
    EXPECT_FALSE(run.document()->m_bLoaded);
    EXPECT_FALSE(run.window()->windowIcon().isNull());
}

TEST(MainFrame, ToolBarHasEightButtonsInFourGroupsWithoutHandlersDisabled)
{
    StartedProgram run({});
    ASSERT_TRUE(run.started());
    // Buttons are enabled or grayed in the idle pass, so their states mean nothing before it.
    run.idle();
    // The three zeros are the gaps between the four groups; the other eight entries are the
    // buttons.
    EXPECT_EQ(toolBarItems(run.frame()),
              (std::vector<UINT>{ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_EDIT_CUT, ID_EDIT_COPY,
                                 ID_EDIT_PASTE, 0, ID_FILE_PRINT, 0, ID_APP_ABOUT}));
    for (UINT nID : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_PRINT, ID_APP_ABOUT})
        EXPECT_TRUE(toolButton(run.frame(), nID)->isEnabled()) << nID;
    for (UINT nID : {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE})
        EXPECT_FALSE(toolButton(run.frame(), nID)->isEnabled()) << nID;
    QToolButton* open = toolButton(run.frame(), ID_FILE_OPEN);
    EXPECT_EQ(open->toolTip(), "Open");
    EXPECT_EQ(open->statusTip(), "Open an existing document");
}

TEST(MainFrame, EditItemsAreAlwaysGrayedAndTheirKeysAndThePaneKeysDoNothing)
{
    TemporaryFolder folder;
    const std::string path = folder.write("square.txt", squareWave);
    StartedProgram run({path});
    ASSERT_TRUE(run.started());
    activate(run.window());
    run.idle();
    // Opening the popup brings its items up to date, so their grayed state is read only
    // afterwards.
    QMenu* edit = run.openPopup("&Edit");
    ASSERT_NE(edit, nullptr);
    std::vector<QAction*> actions;
    for (UINT nID : {ID_EDIT_UNDO, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE}) {
        QAction* item = itemOf(edit, nID);
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->isEnabled()) << nID;
        actions.push_back(item);
    }
    CommandActions& commands = run.frame()->commandActions();
    actions.push_back(commands.action(ID_NEXT_PANE));
    actions.push_back(commands.action(ID_PREV_PANE));
    // A QSignalSpy is a QObject and can be neither copied nor moved, so the vector holds pointers.
    // The spies have to be connected before the first key is pressed, or a trigger would go
    // uncounted.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    spies.reserve(actions.size());
    for (QAction* action : actions)
        spies.push_back(std::make_unique<QSignalSpy>(action, &QAction::triggered));

    MessageRecorder messages;
    // Each Edit command is tried with both of its customary keys, for example Ctrl+X and
    // Shift+Delete for Cut; F6 and Shift+F6 are the pane keys.
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_Z, Qt::ControlModifier}, {Qt::Key_Backspace, Qt::AltModifier},
        {Qt::Key_X, Qt::ControlModifier}, {Qt::Key_Delete, Qt::ShiftModifier},
        {Qt::Key_C, Qt::ControlModifier}, {Qt::Key_Insert, Qt::ControlModifier},
        {Qt::Key_V, Qt::ControlModifier}, {Qt::Key_Insert, Qt::ShiftModifier},
        {Qt::Key_F6, Qt::NoModifier},     {Qt::Key_F6, Qt::ShiftModifier},
    };
    for (const auto& [key, modifiers] : keys)
        QTest::keyClick(run.window(), key, modifiers);
    for (const auto& spy : spies)
        EXPECT_EQ(spy->count(), 0);
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_TRUE(run.document()->m_bLoaded) << "the document is as it was";
}

TEST(MainFrame, ControlKeysDoWhatNewOpenSaveAndPrintDo)
{
    TemporaryFolder folder;
    const std::string path = folder.write("square.txt", squareWave);
    StartedProgram run({});
    ASSERT_TRUE(run.started());
    activate(run.window());
    run.idle();
    MessageRecorder messages;

    {
        // Returning bOpen accepts an Open prompt and cancels a Save prompt, so a key bound to the
        // wrong command could not write over the file. The block ends this answer before the next
        // key is sent.
        FileNameAnswer open([&](CString& fileName, BOOL bOpen) {
            fileName = path.c_str();
            return bOpen;
        });
        QTest::keyClick(run.window(), Qt::Key_O, Qt::ControlModifier);
    }
    EXPECT_TRUE(run.document()->m_bLoaded) << "Ctrl+O is File Open";
    EXPECT_EQ(run.window()->windowTitle(), "square.txt - sinuscribe");

    QTest::keyClick(run.window(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_FALSE(run.document()->m_bLoaded) << "Ctrl+N is File New";
    run.idle();
    EXPECT_EQ(run.window()->windowTitle(), "Untitled - sinuscribe");

    QTest::keyClick(run.window(), Qt::Key_S, Qt::ControlModifier);
    // The size is asserted, not just expected, because the next line reads the first message.
    ASSERT_EQ(messages.messages().size(), 1u) << "Ctrl+S is File Save, which has nothing to save";
    EXPECT_NE(messages.messages()[0].text.find("Nothing to save"), std::string::npos);

    // Must stay alive while Ctrl+P is handled, since it takes the place of the print dialog and
    // keeps the record of what was asked.
    const auto printDialog = PrintDialogAnswer::cancelling();
    QTest::keyClick(run.window(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(printDialog.asked().size(), 1u)
        << "Ctrl+P reaches the view's Print, which asks the print dialog";
    EXPECT_EQ(printDialog.asked()[0].kind, AfxPrintDialogKind::print);
    // The one message is still the one from Ctrl+S.
    EXPECT_EQ(messages.messages().size(), 1u) << "the cancelled print says nothing";
}

// The framework asks before it replaces or closes a document with changes;
// the series document never has any, whatever the user does with it, so no
// path ever asks. Every box is answered Cancel, which would keep the window.
TEST(MainFrame, TheSeriesDocumentIsNeverAskedAboutChanges)
{
    TemporaryFolder folder;
    const std::string path = folder.write("square.txt", squareWave);
    const std::string other = folder.write("other.txt", squareWave);
    StartedProgram run({path});
    ASSERT_TRUE(run.started());
    MessageRecorder messages;
    messages.answerWith(IDCANCEL);
    const std::string copy = folder.pathOf("copy.txt");
    // One answer serves both prompts: Open gets other.txt and Save As gets copy.txt, so saving
    // never touches the files that later steps open.
    FileNameAnswer answer([&](CString& fileName, BOOL bOpen) {
        fileName = bOpen ? other.c_str() : copy.c_str();
        return TRUE;
    });
    // The order matters for the recent file step: the drop has just put square.txt at the head of
    // the list, so the second entry is other.txt and choosing it really replaces the document.
    const std::vector<std::function<void()>> steps = {
        [&] { run.frame()->SendMessage(WM_COMMAND, ID_FILE_SAVE); },
        [&] { run.frame()->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS); },
        [&] { run.frame()->SendMessage(WM_COMMAND, ID_FILE_OPEN); },
        [&] { run.frame()->OnDropFiles({CString(path.c_str())}); },
        [&] { run.frame()->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1 + 1); },
        [&] { run.frame()->SendMessage(WM_COMMAND, ID_FILE_NEW); },
    };
    for (const auto& step : steps) {
        step();
        // Checked before the idle pass as well as through the caption after it, so a flag set by
        // the step itself is seen at once.
        EXPECT_FALSE(run.document()->IsModified());
        run.idle();
        // "[*]" is Qt's placeholder for the mark of a modified window, and windowTitle() returns
        // it unexpanded, so a caption prepared to show changes would be found here even while none
        // are pending.
        EXPECT_EQ(run.window()->windowTitle().indexOf("[*]"), -1);
    }
    run.frame()->SendMessage(WM_COMMAND, ID_APP_EXIT);
    EXPECT_EQ(run.frame(), nullptr) << "Exit was held up";
    // The streamed text is evaluated only when the expectation fails, that is when there is a
    // first message, so an empty list is never indexed.
    EXPECT_TRUE(messages.messages().empty()) << messages.messages()[0].text;
}

TEST(MainFrame, FileMenuShowsTheRecentFilePlaceThenTheFilesWithTheirPrompt)
{
    TemporaryFolder folder;
    const std::string first = folder.write("first.txt", squareWave);
    const std::string second = folder.write("second & third.txt", squareWave);
    StartedProgram run({});
    ASSERT_TRUE(run.started());
    // The list may already hold files when the program starts, and the grayed place item appears
    // only when it is empty. Removing entry 0 moves the rest up, so the loop ends with none left.
    while (run.app().m_pRecentFileList->GetSize() > 0)
        run.app().m_pRecentFileList->Remove(0);
    QMenu* file = run.openPopup("&File");
    QAction* place = itemOf(file, ID_FILE_MRU_FILE1);
    EXPECT_EQ(place->text(), "Recent File");
    EXPECT_FALSE(place->isEnabled());

    run.app().OpenDocumentFile(first.c_str());
    run.app().OpenDocumentFile(second.c_str());
    // The menu has to be opened again to replace the place item with the files; the actions
    // fetched before this are not used afterwards.
    run.openPopup("&File");
    QAction* newest = itemOf(file, ID_FILE_MRU_FILE1);
    QAction* older = itemOf(file, ID_FILE_MRU_FILE1 + 1);
    ASSERT_NE(older, nullptr);
    EXPECT_TRUE(newest->text().startsWith("&1 ")) << newest->text().toStdString();
    // In a Qt menu text a single ampersand marks the mnemonic and a doubled one shows as itself,
    // so "second & third.txt" has to appear as "second && third.txt".
    EXPECT_TRUE(newest->text().endsWith("second && third.txt")) << "an ampersand is no mnemonic";
    EXPECT_TRUE(older->text().startsWith("&2 "));
    EXPECT_EQ(newest->statusTip(), "Open this document");
    const QList<QAction*> items = file->actions();
    // Counts only the separators above the newest file. A changed count would mean that the
    // entries were inserted in another section of the menu.
    const auto separatorsBefore = std::count_if(items.begin(), items.begin() + items.indexOf(newest),
                                                [](QAction* item) { return item->isSeparator(); });
    EXPECT_EQ(separatorsBefore, 2) << "the entries stand where the grayed item stood";

    // first.txt was opened before second & third.txt, so it is the second entry, and the caption
    // proves that the entry opens its own file.
    older->trigger();
    EXPECT_EQ(run.window()->windowTitle(), "first.txt - sinuscribe");
}

TEST(MainFrame, BothViewItemsAreCheckedAtStart)
{
    StartedProgram run({});
    ASSERT_TRUE(run.started());
    QMenu* view = run.openPopup("&View");
    EXPECT_TRUE(itemOf(view, ID_VIEW_TOOLBAR)->isChecked());
    EXPECT_TRUE(itemOf(view, ID_VIEW_STATUS_BAR)->isChecked());
}

// A copy of the program's resources with one entry left out.
class ReducedResources {
public:
    // Each of these methods changes a fresh copy of the full set and leaves the rest as it is, so
    // a failed start can be put down to the one thing removed.
    AfxResourceSet withoutToolBar()
    {
        AfxResourceSet set = SinuscribeResources();
        set.toolbars = {};
        return set;
    }
    AfxResourceSet withoutBitmap()
    {
        AfxResourceSet set = SinuscribeResources();
        set.bitmaps = {};
        return set;
    }
    AfxResourceSet withoutString(UINT nID)
    {
        AfxResourceSet set = SinuscribeResources();
        // Without this a second call would append to the strings of the first, and the string left
        // out now could still be present from then.
        m_strings.clear();
        std::copy_if(set.strings.begin(), set.strings.end(), std::back_inserter(m_strings),
                     [nID](const AfxStringResource& string) { return string.nID != nID; });
        set.strings = m_strings;
        return set;
    }

private:
    // Held here and not in a local of withoutString, so the filtered strings outlive the call. A
    // set from withoutString should be used only while this object lives and before the next such
    // call.
    std::vector<AfxStringResource> m_strings;
};

struct MissingCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing; the
    // object to work on is passed in by the test.
    AfxResourceSet (*reduce)(ReducedResources&);
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its raw
// bytes.
void PrintTo(const MissingCase& row, std::ostream* os)
{
    *os << row.name;
}

class MissingProgramResource : public ::testing::TestWithParam<MissingCase> {};

TEST_P(MissingProgramResource, LeavesTheProgramWithoutAWindow)
{
    // Declared before the set and the program, and therefore destroyed after both, so the strings
    // remain valid for the whole run.
    ReducedResources resources;
    const AfxResourceSet reduced = GetParam().reduce(resources);
    StartedProgram run({}, &reduced);
    // The three checks look at the failure from different sides: the start reports it, the
    // application keeps no main window, and no half-built frame is left behind.
    EXPECT_FALSE(run.started());
    EXPECT_EQ(run.app().m_pMainWnd, nullptr);
    EXPECT_EQ(frameWindowCount(), 0);
}

// The rows cover the tool bar, its bitmap and the three status bar indicators. The last lambda
// turns each row's name into the test's name, so names must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    MainFrameOnCreate, MissingProgramResource,
    ::testing::Values(
        MissingCase{"ToolBar", [](ReducedResources& r) { return r.withoutToolBar(); }},
        MissingCase{"ToolBarBitmap", [](ReducedResources& r) { return r.withoutBitmap(); }},
        MissingCase{"Cap", [](ReducedResources& r) { return r.withoutString(ID_INDICATOR_CAPS); }},
        MissingCase{"Num", [](ReducedResources& r) { return r.withoutString(ID_INDICATOR_NUM); }},
        MissingCase{"Scrl", [](ReducedResources& r) { return r.withoutString(ID_INDICATOR_SCRL); }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
