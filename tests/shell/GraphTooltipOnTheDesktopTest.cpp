/*
 * Runs the program's CSV export at the view's own size, then rests the pointer on chosen columns
 * and waits for a tooltip with the numbers of the matching row. The table is read once, before the
 * pointer moves, and a picture of the view taken at the same stage is compared after each tooltip.
 */
#include "DesktopWait.h"
#include "ProgramOnTheDesktop.h"

#include "TemporaryFolder.h"

#include <afx/ui/windows/CView.h>

#include <QCursor>
#include <QImage>
#include <QProcess>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The CSV export's rows for a client area of width by height: time and value per column.
struct CsvColumn {
    double time;
    double value;
};

std::vector<CsvColumn> exportedColumns(const std::string& series, int width, int height,
                                       const TemporaryFolder& folder)
{
    const std::string out = folder.pathOf("columns.csv");
    QProcess program;
    program.start(SINUSCRIBE_PROGRAM,
                  {"--export", QString::fromStdString(out), "--size", QString("%1x%2").arg(width).arg(height),
                   QString::fromStdString(series)});
    program.waitForFinished(desktopEventBound);
    std::vector<CsvColumn> columns;
    std::istringstream rows(readWholeFile(out));
    std::string row;
    // The first line is the heading, so columns[0] holds column 0 and a pixel's x can index the
    // vector directly.
    std::getline(rows, row);
    while (std::getline(rows, row)) {
        const char* text = row.c_str();
        char* end = nullptr;
        // The leading integer is parsed only to move end to the separator after it; each end + 1
        // then steps over one separator character. From "3,0.5,2" this keeps 0.5 and 2.
        std::strtol(text, &end, 10);
        const double time = std::strtod(end + 1, &end);
        const double value = std::strtod(end + 1, &end);
        columns.push_back({time, value});
    }
    return columns;
}

// Resting on the graph tells the time and the series' value of the column
// under the pointer, the very numbers the CSV export gives for that column,
// and draws nothing new.
TEST_F(ProgramOnTheDesktop, HoveringTheGraphGivesTheValueOfItsColumnAsTheExportDoes)
{
    TemporaryFolder folder;
    const std::string series =
        folder.write("square.txt", "FOURIER\n1.2732395447351628 50 0\n"
                                   "0.42441318157838759 150 0\n0.25464790894703254 250 0\n");
    ASSERT_NE(run.app().OpenDocumentFile(series.c_str()), nullptr);
    QWidget* view = run.frame()->GetActiveView()->widget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(run.window(), desktopEventBound));
    const QImage before = view->grab().toImage();
    const std::vector<CsvColumn> columns = exportedColumns(series, view->width(), view->height(), folder);
    // A width of 600 gives 601 rows; the last lies just past the view, so the loop below stops at
    // width - 1.
    ASSERT_EQ(static_cast<int>(columns.size()), view->width() + 1);

    for (const int x : {0, 1, view->width() / 3, view->width() - 1}) {
        SCOPED_TRACE(x);
        const CsvColumn& column = columns[static_cast<size_t>(x)];
        const QString expected = QString::asprintf("t = %.4e s, y = %.4e", column.time, column.value);
        QCursor::setPos(view->mapToGlobal(QPoint(x, view->height() / 2)));
        // The tooltip of the previous column may still be showing, so being visible is not enough:
        // the text must match too.
        EXPECT_TRUE(desktopWaitUntil([&] { return QToolTip::isVisible() && QToolTip::text() == expected; }))
            << QToolTip::text().toStdString() << " for " << expected.toStdString();
        // The grab renders the view alone, so the tooltip's own window cannot make the pictures
        // differ.
        EXPECT_EQ(view->grab().toImage(), before);
    }
}

} // namespace
