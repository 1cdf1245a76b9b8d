/*
 * Drives the editor through its commands, prompts and printing with no one at the screen, and
 * checks the files, titles and pages that come out. The NotesEditor fixture starts an
 * AnsweredNotesApp on a temporary file and ends it after each test. AChange pairs the ways of
 * leaving a changed document with the answers to the save question, while PageOfText measures line
 * breaking on a PDF page without an editor. Messages gather in m_messages, so a test can also
 * check that nothing was asked.
 */
#include "NotesApp.h"
#include "NotesDoc.h"
#include "NotesPages.h"
#include "NotesView.h"

#include <afx/core/resources/AfxRes.h>
#include <afx/ui/app/AfxSessionEnd.h>
#include <afx/ui/app/CRecentFileList.h>
#include <afx/ui/drawing/CPainterDC.h>
#include <afx/ui/printing/AfxPrintDialog.h>
#include <afx/ui/printing/CPageDC.h>
#include <afx/ui/printing/CPreviewView.h>
#include <afx/ui/printing/PreviewPages.h>
#include <afx/ui/windows/CFrameWnd.h>

#include <QBuffer>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <sys/inotify.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

// The editor with its questions answered by the test: every message box gets
// m_nAnswer, every file prompt m_prompt's answer, and the print dialog prints
// to the PDF file m_strPdf.
class AnsweredNotesApp : public NotesApp {
public:
    // The type is ignored: the caller gets m_nAnswer even if its box has no such button.
    int DoMessageBox(LPCTSTR lpszPrompt, UINT) override
    {
        m_messages.emplace_back(lpszPrompt);
        return m_nAnswer;
    }
    BOOL DoPromptFileName(CString& fileName, BOOL bOpenFileDialog) override
    {
        // Without a prompt set the file dialog counts as cancelled; calling an empty std::function
        // would throw.
        return m_prompt && m_prompt(fileName, bOpenFileDialog);
    }
    BOOL DoPrintDialog(const AfxPrintDialogRequest& request) override
    {
        // The request's printer is changed in place, and TRUE stands for the user's OK.
        request.printer.setOutputFormat(QPrinter::PdfFormat);
        request.printer.setOutputFileName(QString::fromStdString(m_strPdf));
        return TRUE;
    }

    std::vector<std::string> m_messages;
    int m_nAnswer = IDCANCEL;
    std::function<BOOL(CString&, BOOL)> m_prompt;
    std::string m_strPdf;
};

std::string readFile(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    // A text no test writes, so a missing file is told apart from an empty one in a failed
    // comparison.
    if (!file.open(QIODevice::ReadOnly))
        return "(missing)";
    return file.readAll().toStdString();
}

void writeFile(const std::string& path, const std::string& contents)
{
    QFile file(QString::fromStdString(path));
    // A fatal assertion can only stand in a function that returns void, and it leaves just this
    // function, not the test that called it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents.data(), static_cast<qint64>(contents.size()));
}

// The editor started on a file of its own, as `notes FILE` starts it.
class NotesEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeFile(path, "first line\n");
        writeFile(other, "other\n");
        start({path});
    }
    void TearDown() override { end(); }

    // The pointers in m_argv point into the strings of m_arguments, so they are taken only once
    // that vector is complete. Both are members, so the arguments stay valid after start returns.
    void start(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), "notes");
        m_arguments = arguments;
        m_argv.clear();
        for (std::string& argument : m_arguments)
            m_argv.push_back(argument.data());
        AfxWinInit(&app, static_cast<int>(m_argv.size()), m_argv.data());
        ASSERT_TRUE(app.InitInstance());
        QApplication::processEvents();
    }
    void end()
    {
        app.ExitInstance();
        AfxWinTerm();
    }
    CFrameWnd* frame() const { return dynamic_cast<CFrameWnd*>(app.m_pMainWnd); }
    // Null when the window is gone or when another kind of view, such as the print preview, is
    // active.
    NotesView* view() const { return frame() ? dynamic_cast<NotesView*>(frame()->GetActiveView()) : nullptr; }
    NotesDoc* document() const
    {
        return frame() ? dynamic_cast<NotesDoc*>(frame()->GetActiveDocument()) : nullptr;
    }
    // SendMessage returns after the command has been handled, so the next line of a test can check
    // its effect. The window must still be open.
    void command(UINT nID) const { frame()->SendMessage(WM_COMMAND, nID); }
    // Types at the start of the text, as a user would.
    void type(const QString& keys) const
    {
        // From the start, typing "new " turns "first line\n" into "new first line\n", the text the
        // tests look for.
        view()->editor()->moveCursor(QTextCursor::Start);
        QTest::keyClicks(view()->editor(), keys);
    }
    std::string shownTitle()
    {
        // No message loop runs in a test, so pending events and one idle round are run by hand
        // before the title is read from the native window.
        QApplication::processEvents();
        app.OnIdle(0);
        return frame()->widget()->windowHandle()->title().toStdString();
    }

    // Must stay declared before path and other: members are initialised in the order of
    // declaration, and both names are built from this folder.
    QTemporaryDir folder;
    const std::string path = folder.filePath("first.txt").toStdString();
    // The ampersand is deliberate test data: in a menu text, where recent files appear, it would
    // mark the next character as a mnemonic.
    const std::string other = folder.filePath("other & more.txt").toStdString();
    AnsweredNotesApp app;

private:
    std::vector<std::string> m_arguments;
    std::vector<char*> m_argv;
};

TEST_F(NotesEditor, SavesWhatIsTypedAndMarksTheTitleUntilThen)
{
    EXPECT_EQ(view()->editor()->toPlainText(), "first line\n");
    EXPECT_EQ(shownTitle(), "first.txt - notes");
    type("new ");
    EXPECT_TRUE(document()->IsModified());
    EXPECT_EQ(shownTitle(), "first.txt* - notes");

    command(ID_FILE_SAVE);
    EXPECT_EQ(readFile(path), "new first line\n");
    EXPECT_FALSE(document()->IsModified());
    EXPECT_EQ(shownTitle(), "first.txt - notes");
    // The document already has a path, so saving asks neither a question nor a name.
    EXPECT_TRUE(app.m_messages.empty());
}

// A session manager as Qt hands one to the commit-data request.
class SessionEnd : public AfxSessionEnd {
public:
    // Interaction is allowed, so the save question may be put to the user. A cancel is only noted,
    // for the table row to read afterwards.
    bool allowsInteraction() override { return true; }
    void release() override {}
    void cancel() override { m_bCancelled = true; }
    bool m_bCancelled = false;
};

// One way of leaving a document: act sets it off, and wentOn tells whether it went through. Both
// functions take whatever some row needs, so a row leaves the parameters it has no use for
// unnamed.
struct PathRow {
    const char* name;
    std::function<void(NotesEditor& test, AnsweredNotesApp& app, const std::string& other,
                       SessionEnd& session)>
        act;
    // Whether the edited document was replaced or closed.
    std::function<bool(AnsweredNotesApp& app, const std::string& other, const SessionEnd& session)> wentOn;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of PathRow.
// Failures then show the row's name instead of its bytes.
void PrintTo(const PathRow& row, std::ostream* os)
{
    *os << row.name;
}

bool openedOther(AnsweredNotesApp& app, const std::string& other, const SessionEnd&)
{
    auto* pFrame = dynamic_cast<CFrameWnd*>(app.m_pMainWnd);
    // After a cancelled question the frame still has first.txt, so the paths differ and the result
    // is false.
    return pFrame && pFrame->GetActiveDocument()->GetPathName().str() == other;
}

bool closed(AnsweredNotesApp& app, const std::string&, const SessionEnd&)
{
    return app.m_pMainWnd == nullptr;
}

// The table's functions stand outside the fixture and cannot use its protected command, so they
// send through the application's main window.
void send(AnsweredNotesApp& app, UINT nID)
{
    app.m_pMainWnd->SendMessage(WM_COMMAND, nID);
}

const PathRow paths[] = {
    {"FileNew",
     [](NotesEditor&, AnsweredNotesApp& app, const std::string&, SessionEnd&) { send(app, ID_FILE_NEW); },
     [](AnsweredNotesApp& app, const std::string&, const SessionEnd&) {
         // A new document has no path yet, whereas the edited one still has that of first.txt.
         return dynamic_cast<CFrameWnd*>(app.m_pMainWnd)->GetActiveDocument()->GetPathName().IsEmpty();
     }},
    {"FileOpen",
     [](NotesEditor&, AnsweredNotesApp& app, const std::string& other, SessionEnd&) {
         // The path is captured by value because the prompt stays in the application after this
         // function returns. Returning bOpen answers an open dialog and cancels a save dialog.
         app.m_prompt = [other](CString& name, BOOL bOpen) {
             name = other.c_str();
             return bOpen;
         };
         send(app, ID_FILE_OPEN);
     },
     openedOther},
    {"RecentFile",
     [](NotesEditor&, AnsweredNotesApp& app, const std::string& other, SessionEnd&) {
         // Added at the top of the list, the file is the one the first recent-file command opens.
         app.AddToRecentFileList(other.c_str());
         send(app, ID_FILE_MRU_FILE1);
     },
     openedOther},
    {"Drop",
     [](NotesEditor&, AnsweredNotesApp& app, const std::string& other, SessionEnd&) {
         dynamic_cast<CFrameWnd*>(app.m_pMainWnd)->OnDropFiles({CString(other.c_str())});
     },
     openedOther},
    {"Exit",
     [](NotesEditor&, AnsweredNotesApp& app, const std::string&, SessionEnd&) { send(app, ID_APP_EXIT); },
     closed},
    {"ClosingTheWindow",
     [](NotesEditor&, AnsweredNotesApp& app, const std::string&, SessionEnd&) {
         // This takes Qt's way of closing a window, as its title bar button does, rather than a
         // menu command.
         app.m_pMainWnd->widget()->close();
     },
     closed},
    {"EndOfTheSession",
     [](NotesEditor&, AnsweredNotesApp& app, const std::string&, SessionEnd& session) {
         app.OnCommitDataRequest(session);
     },
     [](AnsweredNotesApp&, const std::string&, const SessionEnd& session) { return !session.m_bCancelled; }},
};

// An answer to the save question, what the file on disk must hold afterwards, and whether the
// action may go ahead.
struct AnswerRow {
    const char* name;
    int button;
    const char* fileAfterwards;
    bool bGoesOn;
};

void PrintTo(const AnswerRow& row, std::ostream* os)
{
    *os << row.name;
}

// Only Yes writes the typing to the file, and only Cancel stops the action; No loses the change
// but goes on.
const AnswerRow answers[] = {
    {"YesSaves", IDYES, "new first line\n", true},
    {"NoLetsTheChangeGo", IDNO, "first line\n", true},
    {"CancelKeepsIt", IDCANCEL, "first line\n", false},
};

class AChange : public NotesEditor, public ::testing::WithParamInterface<std::tuple<PathRow, AnswerRow>> {};

TEST_P(AChange, IsAskedAboutBeforeItCouldBeLost)
{
    const auto& [pathRow, answer] = GetParam();
    type("new ");
    // The question is put while act runs, so the answer has to be in place before it.
    app.m_nAnswer = answer.button;
    SessionEnd session;
    pathRow.act(*this, app, other, session);

    // Exactly one message: none would mean the change was dropped unasked, two that the user was
    // asked again. The assertion is fatal because the next line reads the first element.
    ASSERT_EQ(app.m_messages.size(), 1u);
    EXPECT_EQ(app.m_messages[0], "Save changes to first.txt?");
    EXPECT_EQ(readFile(path), answer.fileAfterwards);
    EXPECT_EQ(pathRow.wentOn(app, other, session), answer.bGoesOn);
    if (!answer.bGoesOn) {
        // Checked fatally, since the lines below use the view and the document, which exist only
        // if the window stayed open.
        ASSERT_NE(view(), nullptr);
        EXPECT_EQ(view()->editor()->toPlainText(), "new first line\n") << "the typing is still there";
        EXPECT_TRUE(document()->IsModified());
    }
}

// Seven ways times three answers make 21 tests, with names such as FileNew_YesSaves. GoogleTest
// wants these names unique and free of blanks and punctuation. A new row in either table is
// combined with the whole of the other.
INSTANTIATE_TEST_SUITE_P(EveryPath, AChange,
                         ::testing::Combine(::testing::ValuesIn(paths), ::testing::ValuesIn(answers)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

TEST_F(NotesEditor, ANewNoteIsSavedUnderTheNameGivenBeforeTheEditorCloses)
{
    // Nothing has been typed yet, so this asks nothing; the single message expected below comes
    // from the exit.
    command(ID_FILE_NEW);
    type("a new note");
    const std::string named = folder.filePath("named.txt").toStdString();
    app.m_nAnswer = IDYES;
    app.m_prompt = [&](CString& name, BOOL bOpen) {
        name = named.c_str();
        // Only a save dialog gets the name; an open dialog would be cancelled.
        return !bOpen;
    };
    command(ID_APP_EXIT);
    EXPECT_EQ(app.m_messages, (std::vector<std::string>{"Save changes to Untitled?"}));
    EXPECT_EQ(readFile(named), "a new note");
    EXPECT_EQ(frame(), nullptr);
}

TEST_F(NotesEditor, AFileThatIsNotUtf8IsShownReadOnlyAndNeverChanged)
{
    const std::string latin1 = folder.filePath("latin1.txt").toStdString();
    // In UTF-8 the byte E9 starts a sequence of three bytes, and a newline cannot continue it, so
    // this text is not valid UTF-8.
    writeFile(latin1, "caf\xe9\n");
    ASSERT_NE(app.OpenDocumentFile(latin1.c_str()), nullptr);
    EXPECT_TRUE(view()->editor()->isReadOnly());
    // The key reaches a read-only editor and must change nothing, so the exit below has nothing to
    // ask about.
    type("x");
    EXPECT_FALSE(document()->IsModified());
    command(ID_APP_EXIT);
    EXPECT_TRUE(app.m_messages.empty());
    EXPECT_EQ(readFile(latin1), "caf\xe9\n");
}

// How often the file named name in folder was opened while act ran. Its
// closes are watched too: the kernel merges an event into the one before it
// when they are alike, so opens follow each other only with a close between.
int opensOf(const std::string& folder, const std::string& name, const std::function<void()>& act)
{
    // Non-blocking, so that read fails once the queue is empty and ends the loop below instead of
    // waiting for more events.
    const int hWatch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // The watch is set before act runs; the kernel queues the events until they are read
    // afterwards. The result -1 means no watch could be set, and the caller's check for more than
    // zero then fails.
    if (hWatch < 0 || ::inotify_add_watch(hWatch, folder.c_str(), IN_OPEN | IN_CLOSE) < 0)
        return -1;
    act();
    int opens = 0;
    // Aligned for inotify_event, because the records are read in place through a cast pointer.
    alignas(inotify_event) char events[4096];
    for (ssize_t length; (length = ::read(hWatch, events, sizeof events)) > 0;) {
        // Records vary in length: a fixed header, then len bytes of name padded with nulls. For
        // "note.txt" that is 16 bytes of header and 16 of name, so the next record starts 32 bytes
        // on. An event on the folder itself has no name and a len of 0.
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            if ((event->mask & IN_OPEN) != 0 && event->len > 0 && name == event->name)
                ++opens;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    ::close(hWatch);
    return opens;
}

// Opened through the editor, a note is read off the window's thread and only
// there: the file is opened as often as one open of a document alone opens
// it, never again on the window's thread afterwards.
TEST_F(NotesEditor, AnOpenedNoteIsReadOnceOffTheWindowsThread)
{
    const std::string note = folder.filePath("note.txt").toStdString();
    writeFile(note, "a note\n");
    // A document with no window gives the number to compare with, so the test does not fix how
    // many opens one read takes.
    NotesDoc alone;
    const int oneRead = opensOf(folder.path().toStdString(), "note.txt",
                                [&] { EXPECT_TRUE(alone.OnOpenDocument(note.c_str())); });
    ASSERT_GT(oneRead, 0);
    const int opened = opensOf(folder.path().toStdString(), "note.txt",
                               [&] { EXPECT_NE(app.OpenDocumentFile(note.c_str()), nullptr); });
    // A second read by the editor, on whichever thread, would raise its count above that of the
    // lone document.
    EXPECT_EQ(opened, oneRead);
    EXPECT_EQ(document()->GetText(), "a note\n");
    EXPECT_EQ(document()->GetPathName().str(), note);
    EXPECT_FALSE(document()->IsModified());
}

// The number of pages in a PDF file as Qt writes it: one page object each.
int pdfPageCount(const std::string& pdf)
{
    const std::string bytes = readFile(pdf);
    int count = 0;
    // The newline in the pattern keeps out "/Type /Pages", the node of the page tree, which is not
    // a page.
    for (size_t at = bytes.find("/Type /Page\n"); at != std::string::npos;
         at = bytes.find("/Type /Page\n", at + 1))
        ++count;
    return count;
}

// The text of one page of a PDF file, as poppler's pdftotext reads it.
std::string pdfPageText(const std::string& pdf, int nPage)
{
    QProcess reader;
    const QString page = QString::number(nPage);
    // The same number as first and last page picks out one page, and the final "-" sends the text
    // to standard output.
    reader.start("pdftotext", {"-f", page, "-l", page, "-layout", QString::fromStdString(pdf), "-"});
    // Waits up to 30 seconds. If the program cannot be started the text comes back empty, and the
    // searches for lines in it fail.
    reader.waitForFinished(30000);
    return reader.readAllStandardOutput().toStdString();
}

TEST_F(NotesEditor, PrintsAndPreviewsItsLinesAsManyAPageAsTheirMeasuredHeightAllows)
{
    constexpr int lineCount = 150;
    std::string text;
    for (int i = 1; i <= lineCount; ++i)
        text += "Line " + std::to_string(i) + "\n";
    writeFile(path, text);
    ASSERT_NE(app.OpenDocumentFile(path.c_str()), nullptr);

    // The page in the units the framework lays it out in, 96 to the inch, and
    // a 10-point line there: the font's height and leading at 96 * 10 / 72 pixels.
    QPrinter& printer = app.printing().currentPrinter();
    const QRect printable = printer.pageLayout().paintRectPixels(printer.resolution());
    // Scales printer pixels to 96 to the inch: 13200 pixels at 1200 to the inch would give 1056.
    const int pageHeight = static_cast<int>(printable.height() * 96.0 / printer.resolution());
    QFont font("DejaVu Sans Mono");
    // In whole numbers 100 * 96 / 720 is 13, the fraction being dropped.
    font.setPixelSize(NotesView::printPointSize * 96 / 720);
    const QFontMetrics metrics(font);
    const int linesPerPage = pageHeight / (metrics.height() + metrics.leading());
    // Rounds up, so a part-filled last page counts: at 60 lines a page, (150 + 59) / 60 gives 3.
    const int expectedPages = (lineCount + linesPerPage - 1) / linesPerPage;
    // With a single page the test would say nothing about where pages break.
    ASSERT_GT(expectedPages, 1);

    app.m_strPdf = folder.filePath("printed.pdf").toStdString();
    command(ID_FILE_PRINT);
    EXPECT_EQ(pdfPageCount(app.m_strPdf), expectedPages);
    // Each page holds its own run of lines, in order.
    for (int nPage = 1; nPage <= expectedPages; ++nPage) {
        SCOPED_TRACE(nPage);
        const std::string printed = pdfPageText(app.m_strPdf, nPage);
        const int first = (nPage - 1) * linesPerPage + 1;
        const int last = std::min(lineCount, nPage * linesPerPage);
        const size_t firstAt = printed.find("Line " + std::to_string(first) + "\n");
        const size_t lastAt = printed.find("Line " + std::to_string(last) + "\n");
        EXPECT_NE(firstAt, std::string::npos) << printed;
        EXPECT_NE(lastAt, std::string::npos) << printed;
        EXPECT_LE(firstAt, lastAt);
        EXPECT_EQ(printed.find("Line " + std::to_string(first - 1) + "\n"), std::string::npos)
            << "a line of the page before";
        EXPECT_EQ(printed.find("Line " + std::to_string(last + 1) + "\n"), std::string::npos)
            << "a line of the page after";
    }

    command(ID_FILE_PRINT_PREVIEW);
    auto* pPreview = dynamic_cast<CPreviewView*>(frame()->GetActiveView());
    ASSERT_NE(pPreview, nullptr);
    EXPECT_EQ(pPreview->pages()->pageCount(), expectedPages);
    // Leaves the preview before the fixture ends the application.
    pPreview->OnPreviewClose();
    EXPECT_TRUE(app.m_messages.empty());
}

// A page of a PDF at the framework's page units, to measure text on.
class PageOfText : public ::testing::Test {
protected:
    // The order matters: the buffer is open and the resolution set before the painter begins on
    // the writer, and the device context needs the active painter.
    PageOfText()
    {
        m_buffer.open(QIODevice::WriteOnly);
        m_writer.setResolution(1200);
        m_painter.begin(&m_writer);
        m_pDC = std::make_unique<CPageDC>(m_painter);
    }
    // Widths are measured on the same context the pages are broken with, so the tests hold
    // whatever its font measures.
    int widthOf(const std::string& text) const
    {
        return static_cast<int>(m_pDC->GetTextExtent(text.c_str(), static_cast<int>(text.size())).cx);
    }

    // Members are destroyed from the last to the first, so the context goes before its painter,
    // the painter before the writer, and the writer before the buffer it writes to.
    QBuffer m_buffer;
    QPdfWriter m_writer{&m_buffer};
    QPainter m_painter;
    std::unique_ptr<CPageDC> m_pDC;
};

TEST_F(PageOfText, ALineTooLongForThePageBreaksAfterItsLastBlankThatFits)
{
    const std::string line = "the quick brown fox jumps over the lazy dog and runs on";
    // Exactly wide enough for four words and the blank after them, so the first break must fall
    // before "jumps".
    const int pageWidth = widthOf("the quick brown fox ");
    const NotesPages pages(line + "\n", *m_pDC, pageWidth, 1000);
    std::string joined;
    for (const std::string& piece : pages.Lines()) {
        EXPECT_LE(widthOf(piece), pageWidth) << piece;
        joined += piece;
    }
    // The pieces joined give the line back: the blanks at the breaks are kept, and the newline
    // belongs to no piece.
    EXPECT_EQ(joined, line);
    // Three pieces are needed so that the second is not the last, which may end without a blank.
    ASSERT_GE(pages.Lines().size(), 3u);
    EXPECT_EQ(pages.Lines()[0], "the quick brown fox ");
    EXPECT_EQ(pages.Lines()[1].back(), ' ') << "a break falls after a blank";
}

TEST_F(PageOfText, AWordWiderThanThePageBreaksBetweenItsCharacters)
{
    // The two bytes at the end are one character in UTF-8, so a break between them would split it.
    const std::string word = "Donaudampfschifffahrtsgesellschaft\xc3\xa9";
    const int pageWidth = widthOf("Donaudampf");
    const NotesPages pages(word, *m_pDC, pageWidth, 1000);
    std::string joined;
    for (const std::string& piece : pages.Lines()) {
        EXPECT_LE(widthOf(piece), pageWidth) << piece;
        // An empty piece would mean a break that took no character.
        EXPECT_FALSE(piece.empty());
        joined += piece;
    }
    EXPECT_EQ(joined, word) << "no character is split";
    EXPECT_EQ(pages.Lines()[0], "Donaudampf");
}

TEST_F(PageOfText, AnEmptyTextIsOneEmptyPageAndEveryLineCounts)
{
    EXPECT_EQ(NotesPages("", *m_pDC, 500, 1000).PageCount(), 1u);
    // Each newline ends a line, and the last one starts no fourth.
    const NotesPages blankLines("\n\n\n", *m_pDC, 500, 1000);
    EXPECT_EQ(blankLines.Lines().size(), 3u);
    const NotesPages tabs("\tx", *m_pDC, 500, 1000);
    // The tab at the start becomes the four blanks of tabWidth.
    EXPECT_EQ(tabs.Lines()[0], "    x");
}

} // namespace
