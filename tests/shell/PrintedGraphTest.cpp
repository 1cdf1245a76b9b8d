#include "StartedProgram.h"

#include "MessageRecorder.h"
#include "PdfPages.h"
#include "SeriesRotation.h"
#include "TemporaryFolder.h"

#include <afx/core/resources/AfxRes.h>
#include <afx/ui/menus/CommandActions.h>
#include <afx/ui/printing/CPreviewView.h>
#include <afx/ui/printing/PreviewPages.h>

#include <QAction>
#include <QMainWindow>
#include <QPageLayout>
#include <QPrinter>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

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
    QPrinter& printer = run.app().printing().currentPrinter();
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

// The program started on a series, with its print preview shown.
class ShownPreview {
public:
    explicit ShownPreview(const char* series) : m_run({m_folder.write("series.txt", series)})
    {
        if (!m_run.started())
            return;
        m_run.frame()->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
        m_pPreview = dynamic_cast<CPreviewView*>(m_run.frame()->GetActiveView());
    }

    CPreviewView* preview() const { return m_pPreview; }
    QStatusBar* statusBar() const { return static_cast<QMainWindow*>(m_run.window())->statusBar(); }

private:
    TemporaryFolder m_folder;
    StartedProgram m_run;
    CPreviewView* m_pPreview = nullptr;
};

struct PreviewButtonRow {
    const char* name;
    UINT nID;
    const char* prompt;
};

void PrintTo(const PreviewButtonRow& row, std::ostream* os)
{
    *os << row.name;
}

class PreviewButtonTest : public ::testing::TestWithParam<PreviewButtonRow> {};

// Close takes the prompt that the string table gives the frame's Close in a
// preview; the other buttons have the framework's own.
TEST_P(PreviewButtonTest, ShowsItsPromptInTheStatusBar)
{
    ShownPreview shown(sineWave);
    CPreviewView* pPreview = shown.preview();
    ASSERT_NE(pPreview, nullptr);

    QAction* button = pPreview->barActions().find(GetParam().nID);
    ASSERT_NE(button, nullptr);
    button->showStatusText(pPreview->widget());
    EXPECT_EQ(shown.statusBar()->currentMessage(), GetParam().prompt);
}

INSTANTIATE_TEST_SUITE_P(
    Bar, PreviewButtonTest,
    ::testing::Values(PreviewButtonRow{"Print", AFX_ID_PREVIEW_PRINT, "Print the pages shown"},
                      PreviewButtonRow{"NextPage", AFX_ID_PREVIEW_NEXT, "Go to the next page"},
                      PreviewButtonRow{"PrevPage", AFX_ID_PREVIEW_PREV, "Go to the previous page"},
                      PreviewButtonRow{"TwoPage", AFX_ID_PREVIEW_NUMPAGE,
                                       "Show one page or two pages at a time"},
                      PreviewButtonRow{"ZoomIn", AFX_ID_PREVIEW_ZOOMIN, "Magnify the pages"},
                      PreviewButtonRow{"ZoomOut", AFX_ID_PREVIEW_ZOOMOUT, "Show more of the pages"},
                      PreviewButtonRow{"Close", AFX_ID_PREVIEW_CLOSE, "Close print preview mode"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrintedGraph, PreviewCloseHasTheTooltipOfTheFramesCloseInPreview)
{
    ShownPreview shown(sineWave);
    ASSERT_NE(shown.preview(), nullptr);
    EXPECT_EQ(shown.preview()->barActions().find(AFX_ID_PREVIEW_CLOSE)->toolTip(), "Cancel Preview");
}

// At the whole page the curve is drawn through the page's device context at
// the preview's scale: every column of the printable width has a pixel of the
// pen's own red, and no pixel is a paler or darker tint of it. The series,
// sin t + sin(3t) / 4 with t a fifth of a period late, crosses the axis at a
// fifth and seven tenths of the period, clear of the labels, whose opaque
// boxes would hide it, and peaks at 0.89 of its amplitude sum, so no part of
// it runs off the page.
TEST(PrintedGraph, PreviewDrawsTheCurveSolidRedAtTheWholePage)
{
    ShownPreview shown("FOURIER two odd harmonics\n1 50 -1.2566370614359172\n0.25 150 -3.7699111843077517\n");
    CPreviewView* pPreview = shown.preview();
    ASSERT_NE(pPreview, nullptr);
    PreviewPages* pages = pPreview->pages();
    ASSERT_EQ(pages->zoomLevel(), 0);
    ASSERT_LT(pages->scale(), 1.0) << "the whole page is shown smaller than it prints";
    const QImage page = pages->pageImage(1);
    const QRect printable = pages->printableRect();
    ASSERT_FALSE(page.isNull());

    std::vector<bool> redColumn(static_cast<size_t>(page.width()), false);
    int tints = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QRgb pixel = page.pixel(x, y);
            if (pixel == qRgb(255, 0, 0))
                redColumn[static_cast<size_t>(x)] = true;
            else if (qRed(pixel) > qGreen(pixel) + 30 && qRed(pixel) > qBlue(pixel) + 30)
                ++tints;
        }
    }
    EXPECT_EQ(tints, 0);
    int gaps = 0;
    for (int x = printable.left() + 1; x < printable.right(); ++x)
        gaps += redColumn[static_cast<size_t>(x)] ? 0 : 1;
    EXPECT_EQ(gaps, 0) << "the curve runs unbroken across the printable width";
}

// The previewed page is the same with the rotation and without it, on a
// series of 1000 terms: the page's 9000 and more columns are drawn through
// the same routine as the window's.
TEST(PrintedGraph, PreviewIsTheSameWithTheRotationAndWithout)
{
    if (WidestSupportedRotation() == SeriesRotation::Off)
        GTEST_SKIP() << "the processor lacks AVX2 or FMA";
    std::string series = "FOURIER\n";
    for (int k = 1; k <= 1000; ++k)
        series += std::to_string(1.0 / (1 + k % 17)) + " " + std::to_string(k) + " " +
                  std::to_string(0.41 * k) + "\n";
    const auto previewedPage = [&](SeriesRotation rotation) {
        const SeriesRotationInUse inUse(rotation);
        ShownPreview shown(series.c_str());
        return shown.preview() != nullptr ? shown.preview()->pages()->pageImage(1) : QImage();
    };
    const QImage exact = previewedPage(SeriesRotation::Off).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(exact.isNull());
    bool bRed = false;
    for (int y = 0; y < exact.height() && !bRed; ++y) {
        for (int x = 0; x < exact.width() && !bRed; ++x)
            bRed = isRed(exact.pixel(x, y));
    }
    ASSERT_TRUE(bRed) << "the page shows the curve";
    EXPECT_TRUE(previewedPage(WidestSupportedRotation()).convertToFormat(QImage::Format_RGB32) == exact);
}

} // namespace
