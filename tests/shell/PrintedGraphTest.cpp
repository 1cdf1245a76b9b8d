#include "StartedProgram.h"

#include "MessageRecorder.h"
#include "PdfPages.h"
#include "TemporaryFolder.h"

#include "menus/CommandActions.h"
#include "printing/CPreviewView.h"
#include "resources/AfxRes.h"

#include <QAction>
#include <QMainWindow>
#include <QPageLayout>
#include <QPrinter>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace {

// One sine, whose amplitude sum is its peak: the curve reaches the top and
// the bottom of the drawing area. Its phase puts the peak three quarters
// across, clear of the heading.
const char sineWave[] = "FOURIER sine\n1 50 3.141592653589793\n";

bool isRed(QRgb pixel)
{
    return qRed(pixel) > 180 && qGreen(pixel) < 100 && qBlue(pixel) < 100;
}

TEST(PrintedGraph, FillsThePrintableAreaOfItsOnePage)
{
    TemporaryFolder folder;
    const std::string series = folder.write("sine.txt", sineWave);
    const std::string pdf = folder.pathOf("sine.pdf");
    StartedProgram run({series});
    ASSERT_TRUE(run.started());
    MessageRecorder messages;
    QPrinter& printer = run.app().currentPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));

    run.frame()->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);

    EXPECT_TRUE(messages.messages().empty());
    ASSERT_EQ(PdfPageCount(pdf), 1);
    constexpr int dpi = 100;
    const QImage page = RenderPdfPage(pdf, dpi);
    ASSERT_FALSE(page.isNull());
    const QRect printable = printer.pageLayout().paintRectPixels(dpi);

    QRect red(QPoint(INT_MAX, INT_MAX), QPoint(INT_MIN, INT_MIN));
    int inkOutside = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QRgb pixel = page.pixel(x, y);
            if (!printable.adjusted(-1, -1, 1, 1).contains(x, y) && qGray(pixel) < 250)
                ++inkOutside;
            if (isRed(pixel)) {
                red.setLeft(std::min(red.left(), x));
                red.setRight(std::max(red.right(), x));
                red.setTop(std::min(red.top(), y));
                red.setBottom(std::max(red.bottom(), y));
            }
        }
    }
    EXPECT_EQ(inkOutside, 0) << "nothing lies in the margins";
    // The period spans the printable width and the curve its height; its
    // first points lie under the time tick at the left edge.
    EXPECT_LE(std::abs(red.left() - printable.left()), printable.width() / 100);
    EXPECT_LE(std::abs(red.right() - printable.right()), 2);
    EXPECT_LE(std::abs(red.bottom() - printable.bottom()), 3);
    EXPECT_LE(std::abs(red.top() - printable.top()), 3);

    // The axis is the page's longest dark row, in the printable area's middle.
    int axisRow = -1;
    int longest = 0;
    for (int y = printable.top(); y <= printable.bottom(); ++y) {
        int dark = 0;
        for (int x = printable.left(); x <= printable.right(); ++x)
            dark += qGray(page.pixel(x, y)) < 100 && !isRed(page.pixel(x, y)) ? 1 : 0;
        if (dark > longest) {
            longest = dark;
            axisRow = y;
        }
    }
    EXPECT_NEAR(axisRow, printable.center().y(), 2);
    EXPECT_GT(longest, printable.width() * 9 / 10);
}

TEST(PrintedGraph, PreviewCloseHasTheFramesClosePromptOfPreview)
{
    TemporaryFolder folder;
    StartedProgram run({folder.write("sine.txt", sineWave)});
    ASSERT_TRUE(run.started());
    run.frame()->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    auto* pPreview = dynamic_cast<CPreviewView*>(run.frame()->GetActiveView());
    ASSERT_NE(pPreview, nullptr);

    QAction* close = pPreview->barActions().find(AFX_ID_PREVIEW_CLOSE);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->toolTip(), "Cancel Preview");
    close->showStatusText(pPreview->widget());
    EXPECT_EQ(static_cast<QMainWindow*>(run.window())->statusBar()->currentMessage(),
              "Close print preview mode");
}

} // namespace
