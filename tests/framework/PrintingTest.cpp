/*
 * Checks printing from the menu commands and from the command line, down to the PDF file that
 * comes out. PrintingTest starts the application with a PrintTestView and sends it a command, and
 * the tests then look at the hook names in routeLog, at what the PrintDialogAnswer was asked and
 * at the text the MessageRecorder caught. PrintTestView's static fields carry the page count in
 * and the drawing rectangles out. PrintRequest starts the application inside the test instead,
 * because there the start-up itself has to fail.
 */
#include "PrintTestView.h"
#include "StartedTestApp.h"

#include "MessageRecorder.h"
#include "PdfPages.h"
#include "PrintDialogAnswer.h"
#include "TemporaryFolder.h"

#include <afx/core/resources/AfxRes.h>

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace {

using Log = std::vector<std::string>;

// The hooks of a one-page job in the order they run; a job that stops before printing begins logs
// "prepare" alone.
const Log onePagePrinted{"prepare", "begin", "prepare DC 1", "print 1", "end"};

// The printer prints to a PDF file, as "Print to File (PDF)" in the dialog makes it.
void printToFile(QPrinter& printer, const std::string& path)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path));
}

// A run of the test application whose view is a PrintTestView.
class PrintingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The page count is static and outlives a test, so a count set by an earlier PrintJob row
        // would otherwise carry over into this one.
        PrintTestView::s_nPages = 0;
        ASSERT_TRUE(run.started());
    }

    // Refers to the application's own printer, so a change made through it is what the next direct
    // print uses, and its address can be compared with the printer a dialog was given.
    QPrinter& printer() { return run.app().printing().currentPrinter(); }
    // SendMessage returns once the command has been handled, so a test can check the log and the
    // file straight afterwards.
    void command(UINT nID) { run.frame()->SendMessage(WM_COMMAND, nID); }

    TemporaryFolder folder;
    StartedTestApp run{{}, nullptr, RUNTIME_CLASS(PrintTestView)};
    MessageRecorder messages;
};

struct JobCase {
    const char* name;
    UINT nCommand;
    // The print dialog's answer; unused by direct print.
    bool bAcceptDialog;
    // Handed to the view; with 0 one page is still printed, and the dialog is expected to give 1
    // as the last page.
    UINT nPages;
    size_t nDialogs;
    Log log;
    // Pages expected in the PDF; 0 means that no file may exist at all.
    int nPrintedPages;
};

void PrintTo(const JobCase& row, std::ostream* os)
{
    *os << row.name;
}

class PrintJob : public PrintingTest, public ::testing::WithParamInterface<JobCase> {};

TEST_P(PrintJob, RunsTheHooksAroundEachPageAndPrintsWhatTheyDraw)
{
    const JobCase& row = GetParam();
    PrintTestView::s_nPages = row.nPages;
    const std::string pdf = folder.path() + "/printed.pdf";
    // Direct print shows no dialog, so the PDF target is set beforehand; in the accepted dialog
    // rows the answer sets it on the printer it is handed.
    if (row.nCommand == ID_FILE_PRINT_DIRECT)
        printToFile(printer(), pdf);
    auto dialog = row.bAcceptDialog
                      ? PrintDialogAnswer::accepting([&](QPrinter& chosen) { printToFile(chosen, pdf); })
                      : PrintDialogAnswer::cancelling();

    command(row.nCommand);

    EXPECT_EQ(routeLog(), row.log);
    // Fatal on a mismatch, since the checks below read the first entry.
    ASSERT_EQ(dialog.asked().size(), row.nDialogs);
    if (row.nDialogs) {
        EXPECT_EQ(dialog.asked()[0].kind, AfxPrintDialogKind::print);
        EXPECT_EQ(dialog.asked()[0].printer, &printer()) << "the dialog starts from the current printer";
        EXPECT_EQ(dialog.asked()[0].nMaxPage, row.nPages ? row.nPages : 1u);
    }
    EXPECT_TRUE(messages.messages().empty());
    if (row.nPrintedPages == 0)
        EXPECT_FALSE(std::filesystem::exists(pdf));
    else
        EXPECT_EQ(PdfPageCount(pdf), row.nPrintedPages);
}

INSTANTIATE_TEST_SUITE_P(
    PrintAndDirectPrint, PrintJob,
    ::testing::Values(
        JobCase{"PrintAfterTheDialog", ID_FILE_PRINT, true, 0, 1, onePagePrinted, 1},
        JobCase{"CancelledDialogPrintsNothingAndSaysNothing", ID_FILE_PRINT, false, 0, 1, {"prepare"}, 0},
        JobCase{"DirectPrintAsksNothing", ID_FILE_PRINT_DIRECT, false, 0, 0, onePagePrinted, 1},
        JobCase{"EveryPageOfAViewWithAPageRange",
                ID_FILE_PRINT,
                true,
                3,
                1,
                {"prepare", "begin", "prepare DC 1", "print 1", "prepare DC 2", "print 2", "prepare DC 3",
                 "print 3", "end"},
                3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintingTest, PrintedPageFillsThePrintableArea)
{
    const std::string pdf = folder.path() + "/page.pdf";
    printToFile(printer(), pdf);
    // Emptied so that the comparison below cannot pass on a rectangle left by an earlier job: if
    // this job did not set it, it would differ from the area last drawn.
    PrintTestView::s_rectBeginDraw = CRect();
    command(ID_FILE_PRINT_DIRECT);
    ASSERT_EQ(PdfPageCount(pdf), 1);
    EXPECT_EQ(PrintTestView::s_rectBeginDraw, PrintTestView::s_rectLastDraw)
        << "the page's area is known when printing begins";

    // The drawing area is the printable area at 96 units per inch.
    const double unitsPerDot = 96.0 / printer().resolution();
    // Printer dots are turned into units: 9600 dots at 1200 per inch, for example, are 9600 * 0.08
    // = 768 units. One unit of tolerance takes up the rounding.
    EXPECT_NEAR(PrintTestView::s_rectLastDraw.Width(), printer().width() * unitsPerDot, 1.0);
    EXPECT_NEAR(PrintTestView::s_rectLastDraw.Height(), printer().height() * unitsPerDot, 1.0);

    constexpr int dpi = 72;
    const QImage page = RenderPdfPage(pdf, dpi);
    ASSERT_FALSE(page.isNull());
    // Asked for at the same dpi as the rendered image, so the rectangle's coordinates are pixels
    // of that image.
    const QRect printable = printer().pageLayout().paintRectPixels(dpi);
    ASSERT_EQ(page.size(), printer().pageLayout().fullRectPixels(dpi).size());
    // The half-grey threshold lets a line softened by the rendering still count as dark.
    auto dark = [&](int x, int y) { return qGray(page.pixel(x, y)) < 128; };
    const int middleX = printable.center().x();
    const int middleY = printable.center().y();
    // Each side is sampled one pixel inside the area. QRect's right() and bottom() already name
    // the last column and row inside it, hence the - 1 there.
    EXPECT_TRUE(dark(printable.left() + 1, middleY)) << "the frame's left side lies on the printable area's";
    EXPECT_TRUE(dark(printable.right() - 1, middleY)) << "right side";
    EXPECT_TRUE(dark(middleX, printable.top() + 1)) << "top";
    EXPECT_TRUE(dark(middleX, printable.bottom() - 1)) << "bottom";
    EXPECT_TRUE(dark(middleX, middleY)) << "the diagonals cross in the middle of the printable area";
    EXPECT_FALSE(dark(printable.left() - 3, middleY)) << "nothing is drawn in the margin";
    EXPECT_FALSE(dark(middleX, printable.bottom() + 3));
    // In the middle row both diagonals meet at the centre; 20 pixels further left they run above
    // and below this row, so the point is blank.
    EXPECT_FALSE(dark(middleX - 20, middleY)) << "inside the frame the page is white";
}

TEST_F(PrintingTest, PrintSetupChangesThePrinterThatDirectPrintUses)
{
    const std::string pdf = folder.path() + "/landscape.pdf";
    // The answer changes the printer it is handed, and the direct print below has to pick up both
    // the file and the orientation without asking again.
    auto dialog = PrintDialogAnswer::accepting([&](QPrinter& chosen) {
        printToFile(chosen, pdf);
        chosen.setPageOrientation(QPageLayout::Landscape);
    });
    command(ID_FILE_PRINT_SETUP);
    ASSERT_EQ(dialog.asked().size(), 1u);
    EXPECT_EQ(dialog.asked()[0].kind, AfxPrintDialogKind::setup);
    EXPECT_EQ(dialog.asked()[0].printer, &printer());
    EXPECT_FALSE(std::filesystem::exists(pdf)) << "setup prints nothing";
    EXPECT_TRUE(routeLog().empty());

    command(ID_FILE_PRINT_DIRECT);
    // The log was still empty after the setup, so these entries all come from the direct print.
    EXPECT_EQ(routeLog(), onePagePrinted);
    const QImage page = RenderPdfPage(pdf, 36);
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(page.width(), page.height()) << "the page is printed across";
}

TEST_F(PrintingTest, CancelledSetupLeavesThePrinterAsItWas)
{
    // A copy, so it keeps the layout from before the command.
    const QPageLayout before = printer().pageLayout();
    auto dialog = PrintDialogAnswer::cancelling();
    command(ID_FILE_PRINT_SETUP);
    EXPECT_EQ(dialog.asked().size(), 1u);
    EXPECT_TRUE(printer().pageLayout().isEquivalentTo(before));
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(PrintingTest, DirectPrintWithNoPrinterSaysSoAndPrintsNothing)
{
    // A precondition: if a printer were visible here, the message about having none could not be
    // expected.
    ASSERT_TRUE(QPrinterInfo::availablePrinterNames().isEmpty())
        << "the tests see none of the machine's printers";
    // Without a printer name and an output file the job has nowhere to go, and it must end before
    // "begin".
    printer().setPrinterName(QString());
    printer().setOutputFileName(QString());
    command(ID_FILE_PRINT_DIRECT);
    EXPECT_EQ(routeLog(), Log{"prepare"});
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text, "Cannot print \"Untitled\": no printer is installed.");
}

TEST_F(PrintingTest, PrintToAFileThatCannotBeWrittenSaysSo)
{
    // The inner folder is never made, so the file cannot be created; as with a missing printer,
    // "prepare" is the only hook that runs.
    printToFile(printer(), folder.path() + "/no such folder/page.pdf");
    command(ID_FILE_PRINT_DIRECT);
    EXPECT_EQ(routeLog(), Log{"prepare"});
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text,
              "Cannot print \"Untitled\": cannot write \"" + folder.path() + "/no such folder/page.pdf\".");
}

struct CommandLineCase {
    const char* name;
    // The printer --print-to names; without one, --print.
    const char* printerName;
    // Stands between the file's path and the closing full stop of the message, so it is written
    // without a full stop of its own.
    std::string reason;
};

void PrintTo(const CommandLineCase& row, std::ostream* os)
{
    *os << row.name;
}

class PrintRequest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(PrintRequest, WithoutItsPrinterEndsTheRunWithTheReason)
{
    const CommandLineCase& row = GetParam();
    ASSERT_TRUE(QPrinterInfo::availablePrinterNames().isEmpty())
        << "the tests see none of the machine's printers";
    TemporaryFolder folder;
    const std::string file = folder.write("wave.txt", "FOURIER\n1 50 0\n");
    // Made before the application, because the message appears during start-up, while the
    // StartedTestApp is being constructed.
    MessageRecorder messages;
    // StartedTestApp cannot be copied, so the optional lets either branch build it in place.
    // Declared last, it is also destroyed first, while the recorder and the folder still exist.
    std::optional<StartedTestApp> run;
    if (row.printerName)
        run.emplace(std::initializer_list<std::string>{"--print-to", row.printerName, file}, nullptr,
                    RUNTIME_CLASS(PrintTestView));
    else
        run.emplace(std::initializer_list<std::string>{"--print", file}, nullptr,
                    RUNTIME_CLASS(PrintTestView));
    EXPECT_FALSE(run->started());
    EXPECT_EQ(run->app().StartUpExitCode(), 1);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text, "Cannot print \"" + file + "\": " + row.reason + ".");
}

INSTANTIATE_TEST_SUITE_P(CommandLine, PrintRequest,
                         ::testing::Values(CommandLineCase{"PrintWithNoPrinterInstalled", nullptr,
                                                           "no printer is installed"},
                                           CommandLineCase{"PrintToAnUnknownPrinter", "No Such Printer",
                                                           "there is no printer named \"No Such Printer\""}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
