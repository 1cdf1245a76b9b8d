/*
 * Drives print preview from the menu command to leaving it, checking what it shows, which commands
 * stay usable and that the print job ends. The fixture starts an application with PrintTestView as
 * its view, whose hooks write to routeLog() and static rectangles. The tests send commands or
 * trigger the preview bar's actions and compare that record with the frame's state. One test also
 * prints to PDF and compares the printed page with the previewed one pixel by position.
 */
#include "PrintTestView.h"
#include "StartedTestApp.h"

#include "MessageRecorder.h"
#include "PdfPages.h"
#include "PrintDialogAnswer.h"
#include "TemporaryFolder.h"

#include <afx/core/resources/AfxRes.h>
#include <afx/ui/menus/CommandActions.h>
#include <afx/ui/printing/CPreviewView.h>
#include <afx/ui/printing/PreviewPages.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Log = std::vector<std::string>;

// The ways out are public because the table of LeaveCase rows takes their member addresses from
// outside the class.
class PrintPreview : public ::testing::Test {
public:
    // The ways out of the preview.
    void closeButton() { preview()->barActions().find(AFX_ID_PREVIEW_CLOSE)->trigger(); }
    // Goes to the pages' widget as a real key press, so it exercises the shortcut and not the
    // action directly.
    void escapeKey() { QTest::keyClick(preview()->pages(), Qt::Key_Escape); }
    void closeTheWindow() { window()->close(); }

protected:
    void SetUp() override
    {
        // The count is static and outlives a test, so a value set by another one is cleared here.
        PrintTestView::s_nPages = 0;
        ASSERT_TRUE(run.started());
        // Remembered now because GetActiveView returns the preview while that is open.
        m_pView = run.frame()->GetActiveView();
        ASSERT_NE(m_pView, nullptr);
        QApplication::setActiveWindow(window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    }

    QMainWindow* window() const { return static_cast<QMainWindow*>(run.frame()->widget()); }
    CView* view() const { return m_pView; }
    // Null when the active view is not a preview, so it also tells whether the preview is open.
    CPreviewView* preview() const { return dynamic_cast<CPreviewView*>(run.frame()->GetActiveView()); }
    void command(UINT nID) { run.frame()->SendMessage(WM_COMMAND, nID); }

    // Opens the preview and lets it draw its pages.
    CPreviewView* openPreview()
    {
        // The command opens the preview, but the pages are drawn in the idle run that follows;
        // without it the log and page images would not be ready.
        command(ID_FILE_PRINT_PREVIEW);
        run.idle();
        return preview();
    }

    std::vector<QString> barLabels() const
    {
        std::vector<QString> labels;
        // Drops the mnemonic marks, so "&One Page" would be listed as "One Page".
        for (QAction* action : preview()->widget()->findChild<QToolBar*>()->actions())
            labels.push_back(action->text().remove('&'));
        return labels;
    }

    bool enabled(UINT nID) const
    {
        QAction* action = preview()->barActions().find(nID);
        // An action the bar lacks counts as disabled.
        return action && action->isEnabled();
    }

    TemporaryFolder folder;
    StartedTestApp run{{}, nullptr, RUNTIME_CLASS(PrintTestView)};
    MessageRecorder messages;

private:
    CView* m_pView = nullptr;
};

TEST_F(PrintPreview, TakesTheViewsPlaceWithItsOwnBarAndShowsTheOnePage)
{
    // Cleared because the static could still hold an earlier test's area, and the height check
    // below would then pass without this job setting it.
    PrintTestView::s_rectBeginDraw = CRect();
    CPreviewView* pPreview = openPreview();
    ASSERT_NE(pPreview, nullptr) << "the preview is the active view";
    EXPECT_EQ(window()->centralWidget(), pPreview->widget());
    EXPECT_FALSE(view()->widget()->isVisible());
    EXPECT_FALSE(run.frame()->m_toolBar.IsVisible()) << "the toolbar gives way to the preview's bar";
    EXPECT_TRUE(run.frame()->m_statusBar.IsVisible()) << "the status bar stays for the prompts";

    EXPECT_EQ(pPreview->pages()->pageCount(), 1);
    // The hooks run once for the single page. There is no "end" yet, because the job stays open as
    // long as the preview does.
    EXPECT_EQ(routeLog(), (Log{"prepare", "begin", "prepare DC 1", "print 1"}));
    EXPECT_GT(PrintTestView::s_rectBeginDraw.Height(), 0);
    EXPECT_EQ(PrintTestView::s_rectBeginDraw, PrintTestView::s_rectLastDraw)
        << "the page's area is known when the preview begins";
    EXPECT_EQ(barLabels(), (std::vector<QString>{"Print...", "Next Page", "Prev Page", "Two Page", "Zoom In",
                                                 "Zoom Out", "Close"}));
    EXPECT_FALSE(enabled(AFX_ID_PREVIEW_NEXT)) << "one page: nowhere to turn to";
    EXPECT_FALSE(enabled(AFX_ID_PREVIEW_PREV));
    EXPECT_TRUE(enabled(AFX_ID_PREVIEW_ZOOMIN));
    EXPECT_FALSE(enabled(AFX_ID_PREVIEW_ZOOMOUT)) << "the whole page is as far out as it goes";
    EXPECT_EQ(pPreview->barActions().find(AFX_ID_PREVIEW_CLOSE)->shortcut(), QKeySequence(Qt::Key_Escape));
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(PrintPreview, TurnsPagesAndZoomsWithItsBar)
{
    // Must come before the preview opens, since OnPreparePrinting reads the count at that moment.
    PrintTestView::s_nPages = 3;
    CPreviewView* pPreview = openPreview();
    ASSERT_NE(pPreview, nullptr);
    PreviewPages* pages = pPreview->pages();
    ASSERT_EQ(pages->pageCount(), 3);
    EXPECT_TRUE(enabled(AFX_ID_PREVIEW_NEXT));
    EXPECT_FALSE(enabled(AFX_ID_PREVIEW_PREV));

    // The current page goes 1, 2, 3 in the steps below: Prev Page becomes usable on leaving page
    // 1, and Next Page stops being usable on reaching page 3.
    pPreview->barActions().find(AFX_ID_PREVIEW_NEXT)->trigger();
    EXPECT_EQ(pages->currentPage(), 2);
    EXPECT_TRUE(enabled(AFX_ID_PREVIEW_PREV));
    pPreview->barActions().find(AFX_ID_PREVIEW_NEXT)->trigger();
    EXPECT_EQ(pages->currentPage(), 3);
    EXPECT_FALSE(enabled(AFX_ID_PREVIEW_NEXT));

    // With page 3 current, the second place would be page 4, which a document of three pages does
    // not have.
    pPreview->barActions().find(AFX_ID_PREVIEW_NUMPAGE)->trigger();
    EXPECT_TRUE(pages->twoPages());
    EXPECT_FALSE(pages->pageImage(3).isNull());
    EXPECT_TRUE(pages->pageImage(4).isNull()) << "the last page has none beside it";
    // The button names the mode it switches to, so its text changes with the mode.
    EXPECT_EQ(pPreview->barActions().find(AFX_ID_PREVIEW_NUMPAGE)->text(), "&One Page");
    pPreview->barActions().find(AFX_ID_PREVIEW_NUMPAGE)->trigger();
    EXPECT_FALSE(pages->twoPages());

    // The scale at which a whole page fits is the base: zooming in gives 2 and then 4 times it,
    // where Zoom In ends, and two steps out return to it.
    const double whole = pages->scale();
    const QSize wholePage = pages->pageImage(3).size();
    EXPECT_LE(wholePage.height(), pages->height()) << "the whole page is in view";
    pPreview->barActions().find(AFX_ID_PREVIEW_ZOOMIN)->trigger();
    EXPECT_DOUBLE_EQ(pages->scale(), 2 * whole);
    pPreview->barActions().find(AFX_ID_PREVIEW_ZOOMIN)->trigger();
    EXPECT_DOUBLE_EQ(pages->scale(), 4 * whole);
    // Image widths are whole pixels, so a rounding difference of half a pixel in the small image
    // grows to two in the fourfold one; the tolerance of 4 leaves room for that.
    EXPECT_NEAR(pages->pageImage(3).width(), 4 * wholePage.width(), 4) << "drawn anew at four times the size";
    EXPECT_FALSE(enabled(AFX_ID_PREVIEW_ZOOMIN));
    pPreview->barActions().find(AFX_ID_PREVIEW_ZOOMOUT)->trigger();
    pPreview->barActions().find(AFX_ID_PREVIEW_ZOOMOUT)->trigger();
    EXPECT_DOUBLE_EQ(pages->scale(), whole) << "back to the whole page";
    EXPECT_FALSE(enabled(AFX_ID_PREVIEW_ZOOMOUT));
}

TEST_F(PrintPreview, DisablesTheCommandsThatMakeNoSenseThere)
{
    ASSERT_NE(openPreview(), nullptr);
    const int nNewDocuments = run.document()->m_nNewDocuments;
    // File New is tried both by its shortcut and by its command, as the two may reach the frame by
    // different routes.
    QTest::keyClick(window(), Qt::Key_N, Qt::ControlModifier);
    command(ID_FILE_NEW);
    command(ID_FILE_PRINT_PREVIEW);
    // Were this command obeyed, it would bring the toolbar back beside the preview's own bar.
    command(ID_VIEW_TOOLBAR);
    EXPECT_EQ(run.document()->m_nNewDocuments, nNewDocuments) << "File New does nothing in the preview";
    EXPECT_FALSE(run.frame()->m_toolBar.IsVisible());
    EXPECT_NE(preview(), nullptr) << "still the same preview";

    QMenu* file = nullptr;
    for (QAction* action : window()->menuBar()->actions()) {
        if (action->menu() && action->text() == "&File")
            file = action->menu();
    }
    ASSERT_NE(file, nullptr);
    // Sent by hand so that whatever prepares the menu runs without popping it up; the items' state
    // is read next.
    emit file->aboutToShow();
    for (QAction* item : file->actions()) {
        const UINT nID = CommandActions::commandOf(item);
        if (nID == ID_FILE_NEW || nID == ID_FILE_OPEN || nID == ID_FILE_MRU_FILE1) {
            EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
        }
        // Printing and leaving the program must stay possible from the preview.
        if (nID == ID_FILE_PRINT || nID == ID_APP_EXIT) {
            EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
        }
    }
}

// A pointer to a fixture method lets one test body run for each way out.
struct LeaveCase {
    const char* name;
    void (PrintPreview::*leave)();
};

void PrintTo(const LeaveCase& row, std::ostream* os)
{
    *os << row.name;
}

class LeavingPrintPreview : public PrintPreview, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingPrintPreview, GivesTheFrameBackToTheViewAsItWasAndEndsTheJob)
{
    // Hides one bar beforehand, so that restoring the earlier state can be told from simply
    // showing both bars.
    run.frame()->ShowControlBar(&run.frame()->m_statusBar, FALSE, FALSE);
    ASSERT_NE(openPreview(), nullptr);
    // Drops what opening the preview logged, so the log checked below holds just what leaving
    // adds.
    routeLog().clear();

    (this->*GetParam().leave)();
    run.idle();

    EXPECT_EQ(preview(), nullptr);
    EXPECT_EQ(run.frame()->GetActiveView(), view());
    EXPECT_EQ(window()->centralWidget(), view()->widget());
    EXPECT_TRUE(view()->widget()->isVisible());
    EXPECT_TRUE(run.frame()->m_toolBar.IsVisible()) << "the bar shown before is shown again";
    EXPECT_FALSE(run.frame()->m_statusBar.IsVisible()) << "the bar hidden before stays hidden";
    EXPECT_EQ(routeLog(), Log{"end"});
    // Closing the window during the preview must end the preview and not the frame.
    EXPECT_EQ(frameWindowCount(), 1) << "the program goes on";
    EXPECT_TRUE(window()->findChildren<PreviewPages*>().isEmpty()) << "the preview window is gone";
    EXPECT_TRUE(messages.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(CloseEscapeOrTheWindowsClose, LeavingPrintPreview,
                         ::testing::Values(LeaveCase{"CloseButton", &PrintPreview::closeButton},
                                           LeaveCase{"EscapeKey", &PrintPreview::escapeKey},
                                           LeaveCase{"ClosingTheWindow", &PrintPreview::closeTheWindow}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintPreview, PrintFromThePreviewLeavesItForThePrintDialog)
{
    ASSERT_NE(openPreview(), nullptr);
    const std::string pdf = folder.path() + "/from preview.pdf";
    routeLog().clear();
    {
        // Answers the print dialog by turning the chosen printer into one that writes a PDF file.
        // The braces keep this answer to the one print command.
        auto dialog = PrintDialogAnswer::accepting([&](QPrinter& chosen) {
            chosen.setOutputFormat(QPrinter::PdfFormat);
            chosen.setOutputFileName(QString::fromStdString(pdf));
        });
        preview()->barActions().find(AFX_ID_PREVIEW_PRINT)->trigger();
        EXPECT_EQ(dialog.asked().size(), 1u);
    }
    EXPECT_EQ(preview(), nullptr);
    // The first "end" closes the preview's job. What follows is a complete job of its own, so
    // printing does not reuse the preview's preparation.
    EXPECT_EQ(routeLog(), (Log{"end", "prepare", "begin", "prepare DC 1", "print 1", "end"}));
    EXPECT_EQ(PdfPageCount(pdf), 1);
}

// The dark pixels' bounding box: where the test view's frame lies.
QRect inkOf(const QImage& image)
{
    // Starts as a null rectangle, which uniting leaves out of account, so an image without dark
    // pixels returns an empty one. Dark pixels at (2, 3) and (5, 7) give left 2, top 3, right 5
    // and bottom 7.
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

TEST_F(PrintPreview, DrawsThePageAsItPrintsAtItsOwnScale)
{
    const std::string printed = folder.path() + "/printed.pdf";
    // Sets up the application's current printer in advance, so that the direct print command
    // writes to the file.
    QPrinter& current = run.app().printing().currentPrinter();
    current.setOutputFormat(QPrinter::PdfFormat);
    current.setOutputFileName(QString::fromStdString(printed));
    command(ID_FILE_PRINT_DIRECT);
    // Copied now because drawing the preview overwrites the static.
    const CRect printedArea = PrintTestView::s_rectLastDraw;

    CPreviewView* pPreview = openPreview();
    ASSERT_NE(pPreview, nullptr);
    EXPECT_EQ(PrintTestView::s_rectLastDraw, printedArea) << "the same drawing area in the same units";
    // The printed page read back at the preview's scale: the frame the view
    // draws round its area lies where the preview shows it.
    PreviewPages* pages = pPreview->pages();
    // Scale 1 stands for 96 dots per inch, so a scale of 0.5 has the PDF rendered at 48.
    const double dotsPerInch = pages->scale() * 96;
    const QImage shown = pages->pageImage(1);
    const QImage printedPage = RenderPdfPage(printed, static_cast<int>(std::lround(dotsPerInch)));
    ASSERT_FALSE(printedPage.isNull());
    const QRect shownInk = inkOf(shown);
    const QRect printedInk = inkOf(printedPage);
    ASSERT_FALSE(shownInk.isEmpty());
    // The PDF is rendered at a whole number of dots per inch while the preview's scale need not be
    // one, so edges may differ slightly; two pixels are allowed.
    EXPECT_NEAR(shownInk.left(), printedInk.left(), 2);
    EXPECT_NEAR(shownInk.top(), printedInk.top(), 2);
    EXPECT_NEAR(shownInk.right(), printedInk.right(), 2);
    EXPECT_NEAR(shownInk.bottom(), printedInk.bottom(), 2);
    // Widened by a pixel on each side so that rounding at the edge does not count as ink in the
    // margin.
    EXPECT_TRUE(pages->printableRect().adjusted(-1, -1, 1, 1).contains(shownInk)) << "nothing in the margins";
}

// Starts its own application in an inner scope and not through the fixture, because the frame has
// to be destroyed before the test body ends for the log to be checked afterwards.
TEST(PrintPreviewEnd, AFrameThatGoesDuringThePreviewEndsTheJob)
{
    {
        StartedTestApp run({}, nullptr, RUNTIME_CLASS(PrintTestView));
        ASSERT_TRUE(run.started());
        run.frame()->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
        ASSERT_NE(dynamic_cast<CPreviewView*>(run.frame()->GetActiveView()), nullptr);
        routeLog().clear();
    }
    EXPECT_EQ(routeLog(), Log{"end"});
}

} // namespace
