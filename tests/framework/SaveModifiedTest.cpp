/*
 * Checks what happens to unsaved changes when their document is about to be replaced or closed.
 * ChangedDocument opens notes.txt and edits it in memory, so the file and the document differ and
 * a test can tell from the file whether a save took place. The central test crosses the ways of
 * leaving the document with the three answers to the question, while the other tests cover
 * untitled documents, closing without a question, unmodified documents and the change mark in the
 * title. Messages and file dialogs are answered by MessageRecorder and FileNameAnswer, which have
 * to be set up before the action that triggers them.
 */
#include "StartedTestApp.h"

#include "FileNameAnswer.h"
#include "MessageRecorder.h"
#include "TemporaryFolder.h"

#include <afx/core/resources/AfxRes.h>
#include <afx/ui/app/AfxSessionEnd.h>
#include <afx/ui/app/CRecentFileList.h>

#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <tuple>

namespace {

// A session manager as Qt hands one to the commit-data request.
class RecordedSessionEnd : public AfxSessionEnd {
public:
    // The flag is the reply given when the application asks for leave to interact; the other flags
    // record which calls it made.
    explicit RecordedSessionEnd(bool bAllowsInteraction) : m_bAllowsInteraction(bAllowsInteraction) {}
    bool allowsInteraction() override
    {
        m_bAsked = true;
        return m_bAllowsInteraction;
    }
    void release() override { m_bReleased = true; }
    void cancel() override { m_bCancelled = true; }

    bool m_bAllowsInteraction;
    bool m_bAsked = false;
    bool m_bReleased = false;
    bool m_bCancelled = false;
};

// The two texts differ, so reading the file back shows whether the edit was saved.
constexpr char savedText[] = "first\n";
constexpr char editedText[] = "edited\n";

// The test application started on notes.txt, whose text has then been edited.
class ChangedDocument : public ::testing::Test {
protected:
    // The file is opened before the edit, so the document has a path and Yes can save without
    // asking for a name.
    void SetUp() override
    {
        ASSERT_TRUE(run.started());
        ASSERT_NE(run.app().OpenDocumentFile(path.c_str()), nullptr);
        edit();
    }
    // Assigning the text does not mark the document as changed, so the flag is set by hand. Called
    // again after a new document or another file has been opened.
    void edit() const
    {
        run.document()->m_strText = editedText;
        run.document()->SetModifiedFlag();
    }
    // The main window pointer is null once the window has closed; documentPath() and other uses of
    // the document need it to be open.
    bool windowIsOpen() { return run.app().m_pMainWnd != nullptr; }
    std::string documentPath() const { return run.document()->GetPathName().str(); }

    // Members are built in this order: the folder has to exist before the two files are written
    // into it, and the recorder before the application runs.
    TemporaryFolder folder;
    const std::string path = folder.write("notes.txt", savedText);
    const std::string other = folder.write("other.txt", "other\n");
    MessageRecorder messages;
    StartedTestApp run{std::initializer_list<std::string>{}};
};

// A way of replacing or closing the document, and whether it went on.
struct PathRow {
    const char* name;
    // Performs the action; the answer to the question is already set by then.
    std::function<void(StartedTestApp& run, const std::string& other, RecordedSessionEnd& session)> act;
    std::function<bool(StartedTestApp& run, const std::string& other, const RecordedSessionEnd& session)>
        wentOn;
};

void PrintTo(const PathRow& row, std::ostream* os)
{
    *os << row.name;
}

// The null check makes a run that has lost its document count as not opened, rather than being
// dereferenced.
bool openedOther(StartedTestApp& run, const std::string& other, const RecordedSessionEnd&)
{
    return run.document() && run.document()->GetPathName().str() == other;
}

bool windowClosed(StartedTestApp& run, const std::string&, const RecordedSessionEnd&)
{
    return run.app().m_pMainWnd == nullptr;
}

const PathRow paths[] = {
    {"FileNew", [](StartedTestApp& run, const std::string&, RecordedSessionEnd&) { run.app().OnFileNew(); },
     [](StartedTestApp& run, const std::string&, const RecordedSessionEnd&) {
         // A new document has no path, while the kept one still has that of notes.txt, so an empty
         // path means that the document was replaced.
         return run.document()->GetPathName().IsEmpty();
     }},
    {"FileOpen",
     [](StartedTestApp& run, const std::string& other, RecordedSessionEnd&) {
         // Has to live until OnFileOpen returns, since its callback supplies the chosen name.
         FileNameAnswer answer([&](CString& fileName, BOOL) {
             fileName = other.c_str();
             return TRUE;
         });
         run.app().OnFileOpen();
     },
     openedOther},
    {"RecentFile",
     [](StartedTestApp& run, const std::string& other, RecordedSessionEnd&) {
         // The latest addition takes the first place in the list, ahead of notes.txt, so the first
         // recent-file command opens the other file.
         run.app().AddToRecentFileList(other.c_str());
         run.app().OnOpenRecentFile(ID_FILE_MRU_FILE1);
     },
     openedOther},
    {"Drop",
     [](StartedTestApp& run, const std::string& other, RecordedSessionEnd&) {
         run.frame()->OnDropFiles({CString(other.c_str())});
     },
     openedOther},
    {"Exit", [](StartedTestApp& run, const std::string&, RecordedSessionEnd&) { run.app().OnAppExit(); },
     windowClosed},
    {"ClosingTheWindow",
     [](StartedTestApp& run, const std::string&, RecordedSessionEnd&) { run.frame()->widget()->close(); },
     windowClosed},
    {"EndOfTheSession",
     [](StartedTestApp& run, const std::string&, RecordedSessionEnd& session) {
         run.app().OnCommitDataRequest(session);
     },
     [](StartedTestApp&, const std::string&, const RecordedSessionEnd& session) {
         // Going on means that leave to ask was sought, then given back, and the end of the
         // session not cancelled.
         return session.m_bAsked && session.m_bReleased && !session.m_bCancelled;
     }},
};

struct AnswerRow {
    const char* name;
    int button;
    // What the file holds afterwards and whether the document went on.
    const char* fileText;
    // Compared with the row's wentOn, so for Cancel the action must not have happened.
    bool bGoesOn;
};

const AnswerRow answers[] = {
    {"YesSavesAndGoesOn", IDYES, editedText, true},
    {"NoGoesOnWithoutSaving", IDNO, savedText, true},
    {"CancelKeepsEverything", IDCANCEL, savedText, false},
};

void PrintTo(const AnswerRow& row, std::ostream* os)
{
    *os << row.name;
}

class AskedBeforeLosingChanges : public ChangedDocument,
                                 public ::testing::WithParamInterface<std::tuple<PathRow, AnswerRow>> {};

// Runs once for each pair of path and answer. Whatever the path, exactly one question may appear,
// and the file and the document must then match the answer.
TEST_P(AskedBeforeLosingChanges, ByTheQuestionWhoseAnswerDecides)
{
    const auto& [pathRow, answer] = GetParam();
    messages.answerWith(answer.button);
    // This session allows interaction, so the question may be asked there too; the other paths
    // leave the object untouched.
    RecordedSessionEnd session(true);
    pathRow.act(run, other, session);

    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text, "Save changes to notes.txt?");
    EXPECT_EQ(messages.messages()[0].type, MB_YESNOCANCEL | MB_ICONQUESTION);
    EXPECT_EQ(readWholeFile(path), answer.fileText);
    EXPECT_EQ(pathRow.wentOn(run, other, session), answer.bGoesOn);
    if (!answer.bGoesOn) {
        // Fatal, because the checks below use the document of the open window.
        ASSERT_TRUE(windowIsOpen());
        EXPECT_EQ(documentPath(), path);
        EXPECT_EQ(run.document()->m_strText, editedText);
        EXPECT_TRUE(run.document()->IsModified());
    }
}

// Joins the two names with an underscore, as in "FileNew_CancelKeepsEverything", since test names
// may hold only letters, digits and underscores.
std::string pathAndAnswerName(const ::testing::TestParamInfo<std::tuple<PathRow, AnswerRow>>& info)
{
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Paths, AskedBeforeLosingChanges,
                         ::testing::Combine(::testing::ValuesIn(paths), ::testing::ValuesIn(answers)),
                         pathAndAnswerName);

TEST_F(ChangedDocument, ARecentFileKeepsItsEntryWhenTheDocumentIsKept)
{
    messages.answerWith(IDCANCEL);
    run.app().AddToRecentFileList(other.c_str());
    // Taken after the other file was added, so it shows whether the refused opening removed or
    // moved an entry.
    const std::vector<std::string> before = recentFilePaths(*run.app().m_pRecentFileList);
    run.app().OnOpenRecentFile(ID_FILE_MRU_FILE1);
    EXPECT_EQ(recentFilePaths(*run.app().m_pRecentFileList), before);
}

// Both files are dropped on the changed document. The one No covers the whole drop, and the file
// named last is the one that stays open.
TEST_F(ChangedDocument, NoIsAskedOnceForFilesDroppedTogether)
{
    messages.answerWith(IDNO);
    const std::string third = folder.write("third.txt", "third\n");
    run.frame()->OnDropFiles({CString(other.c_str()), CString(third.c_str())});
    EXPECT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(documentPath(), third);
}

// No only gives leave to discard: until a file has really been chosen, the edited text and its
// modified flag must survive.
TEST_F(ChangedDocument, AFileDialogCancelledAfterNoKeepsTheChanges)
{
    messages.answerWith(IDNO);
    FileNameAnswer cancel([](CString&, BOOL) { return FALSE; });
    run.app().OnFileOpen();
    EXPECT_EQ(run.document()->m_strText, editedText);
    EXPECT_TRUE(run.document()->IsModified());
}

struct UntitledRow {
    const char* name;
    // The Save As dialog's answer given the folder: a name, or none to cancel.
    std::function<std::optional<std::string>(const TemporaryFolder&)> saveAs;
    bool bGoesOn;
};

void PrintTo(const UntitledRow& row, std::ostream* os)
{
    *os << row.name;
}

class YesForAnUntitledDocument : public ChangedDocument, public ::testing::WithParamInterface<UntitledRow> {};

// Reaches an untitled document by answering No for notes.txt, then edits it and exits with Yes. As
// it has no path, saving has to ask for a name, and the window may close only if the file was
// written.
TEST_P(YesForAnUntitledDocument, AsksForANameAndGoesOnOnlyOnceSaved)
{
    messages.answerWith(IDNO);
    run.app().OnFileNew();
    edit();
    messages.answerWith(IDYES);
    const std::optional<std::string> name = GetParam().saveAs(folder);
    // Counts the name dialogs; a cancelled or failed save must not bring up a second one.
    int nPrompts = 0;
    FileNameAnswer answer([&](CString& fileName, BOOL bOpenFileDialog) {
        ++nPrompts;
        // FALSE tells that this is the dialog for saving, not the one for opening.
        EXPECT_FALSE(bOpenFileDialog);
        if (!name)
            return FALSE;
        fileName = name->c_str();
        return TRUE;
    });
    run.app().OnAppExit();

    // The first message is the question about notes.txt and the second the one about the untitled
    // document; at least two leaves room for a further message when saving fails.
    ASSERT_GE(messages.messages().size(), 2u);
    EXPECT_EQ(messages.messages()[1].text, "Save changes to Untitled?");
    EXPECT_EQ(nPrompts, 1);
    EXPECT_EQ(!windowIsOpen(), GetParam().bGoesOn);
    if (GetParam().bGoesOn)
        EXPECT_EQ(readWholeFile(*name), editedText);
    else
        EXPECT_EQ(run.document()->m_strText, editedText);
}

INSTANTIATE_TEST_SUITE_P(
    SaveAs, YesForAnUntitledDocument,
    ::testing::Values(
        UntitledRow{"NamedAndSaved", [](const TemporaryFolder& f) { return f.pathOf("named.txt"); }, true},
        UntitledRow{"NameCancelled", [](const TemporaryFolder&) { return std::nullopt; }, false},
        UntitledRow{"SaveFails", [](const TemporaryFolder& f) { return f.pathOf("missing/named.txt"); },
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChangedDocument, ATerminationSignalClosesAtOnceWithoutAsking)
{
    // If the question were asked, this answer would keep the window open, so a closed window also
    // shows that nobody was asked.
    messages.answerWith(IDCANCEL);
    run.app().CloseOnRequest();
    EXPECT_FALSE(windowIsOpen());
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(readWholeFile(path), savedText);
}

// When interaction is refused, the application may neither ask nor cancel the end of the session,
// and the document stays modified.
TEST_F(ChangedDocument, TheEndOfTheSessionWithoutLeaveToAskAsksNothing)
{
    RecordedSessionEnd session(false);
    run.app().OnCommitDataRequest(session);
    EXPECT_TRUE(session.m_bAsked);
    EXPECT_FALSE(session.m_bCancelled);
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_TRUE(run.document()->IsModified());
}

TEST_F(ChangedDocument, ADocumentWithoutChangesIsNeverAsked)
{
    run.document()->SetModifiedFlag(FALSE);
    RecordedSessionEnd session(true);
    run.app().OnCommitDataRequest(session);
    // Checked before the later commands: an unmodified document gives no reason even to seek
    // leave.
    EXPECT_FALSE(session.m_bAsked) << "leave to ask was sought for nothing";
    run.app().OnFileNew();
    run.app().OnAppExit();
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_FALSE(windowIsOpen());
}

// The title Qt shows for the window, its "[*]" placeholder worked out.
std::string shownTitle(StartedTestApp& run)
{
    // The idle pass comes first so that a title update still pending reaches the window before it
    // is read.
    run.idle();
    // Read from the QWindow, because QWidget::windowTitle() would return the text with its
    // placeholder still in it.
    return run.frame()->widget()->windowHandle()->title().toStdString();
}

TEST_F(ChangedDocument, TheTitleMarksTheChangesAfterTheDocumentsName)
{
    EXPECT_EQ(shownTitle(run), "notes.txt* - Test");
    run.document()->SetModifiedFlag(FALSE);
    EXPECT_EQ(shownTitle(run), "notes.txt - Test");
}

// Qt replaces "[*]" in a title by the change mark or by nothing, and shows it literally only when
// it is doubled. The name's own "[*]" must therefore survive, with the mark after the whole name.
TEST_F(ChangedDocument, ANameHoldingQtsPlaceholderIsShownAsItIs)
{
    const std::string odd = folder.write("a[*]b.txt", "odd\n");
    messages.answerWith(IDNO);
    ASSERT_NE(run.app().OpenDocumentFile(odd.c_str()), nullptr);
    EXPECT_EQ(shownTitle(run), "a[*]b.txt - Test");
    edit();
    EXPECT_EQ(shownTitle(run), "a[*]b.txt* - Test");
}

} // namespace
