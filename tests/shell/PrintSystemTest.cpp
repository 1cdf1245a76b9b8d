/*
 * Runs the program as a child process against a private CUPS server and judges it by its exit
 * code, its standard error and what the queue's driver wrote. A row gives the options and the
 * expected end; the series file is appended as the last argument. For a row that prints, the
 * output is first counted as PostScript, then rendered by Ghostscript to an image whose size and
 * red pixels are measured. The print system must be up before its server name goes into the
 * child's environment, and its jobs must be done before the output is read.
 */
#include "PrivatePrintSystem.h"
#include "TemporaryFolder.h"

#include <QColor>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <ostream>
#include <string>

namespace {

// Both the queue the private print system is made with and the name the first row passes to
// --print-to, so the two cannot drift apart.
const char queue[] = "graph-test";

struct PrintRow {
    const char* name;
    QStringList options; // before the series file
    int exitCode;
    const char* stderrHas;
    bool printsAPage;
};

void PrintTo(const PrintRow& row, std::ostream* os)
{
    *os << row.name;
}

int pageCount(const std::string& postScript)
{
    // The colon and space after the word keep the header's total out of the count: "%%Pages: 1"
    // does not match, "%%Page: 1 1" does.
    int pages = 0;
    for (std::string::size_type at = postScript.find("\n%%Page: "); at != std::string::npos;
         at = postScript.find("\n%%Page: ", at + 1))
        ++pages;
    return pages;
}

// The first page as Ghostscript renders it, the way a printer would.
QImage renderedPage(const std::string& path, int dotsPerInch)
{
    QProcess gs;
    // The image comes back on standard output, so -q is needed to keep Ghostscript's own messages
    // from mixing with the PNG's bytes.
    gs.start("gs",
             {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dFirstPage=1", "-dLastPage=1", "-sDEVICE=png16m",
              "-r" + QString::number(dotsPerInch), "-sOutputFile=-", QString::fromStdString(path)});
    if (!gs.waitForFinished(30000) || gs.exitCode() != 0)
        return QImage();
    QImage page;
    // Data that does not decode leaves the page null, and so does the conversion, so the caller's
    // one null check covers this as well as a failed run.
    page.loadFromData(gs.readAllStandardOutput(), "PNG");
    return page.convertToFormat(QImage::Format_RGB32);
}

class PrintSystem : public ::testing::TestWithParam<PrintRow> {};

// The program prints through a real print system, the test's own, and the
// page comes out of the queue's driver.
TEST_P(PrintSystem, PrintsThroughAQueueOfItsOwn)
{
    if (!PrivatePrintSystem::installed())
        GTEST_SKIP() << "CUPS and its PDF printer driver are not installed";
    PrivatePrintSystem cups(queue);
    ASSERT_TRUE(cups.started()) << cups.log();

    TemporaryFolder folder;
    const std::string series = folder.write("square.txt", "FOURIER square wave\n1.2732 50 0\n0.4244 150 0\n");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("CUPS_SERVER", QString::fromStdString(cups.server()));
    // The user's own printer options (~/.cups/lpoptions) stay out of it.
    environment.insert("HOME", QString::fromStdString(folder.path()));
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString(folder.path()));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(SINUSCRIBE_PROGRAM, GetParam().options + QStringList{QString::fromStdString(series)});
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitCode(), GetParam().exitCode);
    EXPECT_TRUE(program.readAllStandardError().contains(GetParam().stderrHas));

    if (!GetParam().printsAPage) {
        EXPECT_TRUE(readWholeFile(cups.output()).empty()) << "nothing reached the queue";
        return;
    }
    ASSERT_TRUE(cups.jobsDone()) << cups.log();
    EXPECT_EQ(pageCount(readWholeFile(cups.output())), 1);
    // At 30 dots per inch an A4 page is about 248 by 351 pixels, few enough to visit one by one.
    constexpr int dpi = 30;
    const QImage page = renderedPage(cups.output(), dpi);
    ASSERT_FALSE(page.isNull());
    // A4 upright: 210 by 297 mm.
    EXPECT_NEAR(page.width(), 210 / 25.4 * dpi, 1.0);
    EXPECT_NEAR(page.height(), 297 / 25.4 * dpi, 1.0);
    // The extremes start crossed, so a page without red leaves left above right and fails the
    // check before the width is computed.
    int left = INT_MAX;
    int right = INT_MIN;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor pixel = page.pixelColor(x, y);
            if (pixel.red() > 180 && pixel.green() < 100 && pixel.blue() < 100) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    // The red curve spans the printable width: the paper less Qt's default
    // margins for a printer, 10 points each side, within a pixel of the
    // rendering's rounding at either end.
    constexpr double pointsPerInch = 72;
    constexpr double printerMarginPoints = 10;
    // In numbers: (8.268 - 0.278) inches times 30 is about 239.7 pixels, so spans of 238 to 241
    // columns pass.
    const double printableWidth = (210 / 25.4 - 2 * printerMarginPoints / pointsPerInch) * dpi;
    ASSERT_LE(left, right) << "the curve is on the page";
    EXPECT_NEAR(right - left + 1, printableWidth, 2.0);
}

INSTANTIATE_TEST_SUITE_P(Queues, PrintSystem,
                         ::testing::Values(PrintRow{"OnTheQueueNamed", {"--print-to", queue}, 0, "", true},
                                           PrintRow{"OnTheDefaultQueue", {"--print"}, 0, "", true},
                                           PrintRow{
                                               "OnAQueueThatDoesNotExist",
                                               {"--print-to", "No Such Queue"},
                                               1,
                                               "square.txt\": there is no printer named \"No Such Queue\".",
                                               false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
