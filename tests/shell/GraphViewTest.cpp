/*
 * Runs the program in this process through StartedProgram and judges the graph view by the pixels
 * it paints and the tooltip it shows. The pixel tests follow one path: a document is opened or
 * emptied, viewImage lets pending events finish and grabs the view's widget, and the picture is
 * searched for the red curve or the dark axis, or compared with a second picture. The tooltip test
 * instead sends a help event to the widget and compares the text with a value computed from the
 * document.
 */
#include "StartedProgram.h"

#include "TemporaryFolder.h"

#include "CSinuscribeDoc.h"
#include "CSinuscribeView.h"
#include "SeriesRotation.h"

#include <afx/core/resources/AfxRes.h>
#include <afx/ui/windows/CView.h>

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QToolTip>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

const char squareWave[] = "FOURIER square\n1.27 50 0\n0.42 150 0\n";

static_assert(sizeof(CSinuscribeView) == sizeof(CView), "the view adds no data of its own");

QImage viewImage(const StartedProgram& run)
{
    // A resize or a new document can leave layout and paint events queued; without this the grab
    // could show the view at its old size.
    QApplication::processEvents();
    return run.frame()->GetActiveView()->widget()->grab().toImage();
}

// The limits accept only strong red: pure red (255, 0, 0) counts, while its even blend with white,
// about (255, 128, 128), does not.
bool hasRed(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour.red() > 200 && colour.green() < 60 && colour.blue() < 60)
                return true;
        }
    }
    return false;
}

// The row of the longest run of dark pixels in the image's middle column: the axis.
int axisRow(const QImage& image)
{
    // Dark pixels are counted over the full width of each row, gaps included. The result stays -1
    // if no row has one.
    int best = -1;
    int bestRun = 0;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        for (int x = 0; x < image.width(); ++x)
            run += image.pixelColor(x, y).lightness() < 80 ? 1 : 0;
        // A tie keeps the upper row, so an axis two pixels thick on rows 99 and 100 gives 99; the
        // callers allow a difference of one row for this.
        if (run > bestRun) {
            bestRun = run;
            best = y;
        }
    }
    return best;
}

TEST(GraphView, IsCreatedByNameAndAnEmptyDocumentShowsOnlyTheBackground)
{
    const CRuntimeClass* pClass = CRuntimeClass::FromName("CSinuscribeView");
    ASSERT_NE(pClass, nullptr);
    EXPECT_EQ(pClass->m_pBaseClass, RUNTIME_CLASS(CView));
    // 0xFFFF is the schema number of a class that can be created by name but is not serializable.
    EXPECT_EQ(pClass->m_wSchema, 0xFFFFu);

    StartedProgram run({});
    ASSERT_TRUE(run.started());
    const QImage image = viewImage(run);
    // Taken from the widget's palette, so the test holds under any colour scheme.
    const QColor background = run.frame()->GetActiveView()->widget()->palette().color(QPalette::Base);
    for (int y = 0; y < image.height(); y += 7) {
        for (int x = 0; x < image.width(); x += 7)
            ASSERT_EQ(image.pixelColor(x, y), background) << x << "," << y;
    }
}

TEST(GraphView, AnOpenedFileRedrawsTheWholeViewAndASizeChangeRedrawsItAtTheNewSize)
{
    TemporaryFolder folder;
    const std::string path = folder.write("square.txt", squareWave);
    StartedProgram run({});
    ASSERT_TRUE(run.started());
    ASSERT_NE(run.app().OpenDocumentFile(path.c_str()), nullptr);
    const QImage opened = viewImage(run);
    EXPECT_TRUE(hasRed(opened)) << "the curve is drawn";
    const int openedMiddleRow = opened.height() / 2;
    EXPECT_NEAR(axisRow(opened), openedMiddleRow, 1);

    // The extra 120 rows move the middle row by 60, far beyond the tolerance of 1, so a picture
    // kept from the old size would fail.
    run.window()->resize(run.window()->width() + 100, run.window()->height() + 120);
    const QImage larger = viewImage(run);
    ASSERT_EQ(larger.height(), opened.height() + 120);
    const int largerMiddleRow = larger.height() / 2;
    EXPECT_NEAR(axisRow(larger), largerMiddleRow, 1) << "the axis moves to the new middle row";

    run.frame()->SendMessage(WM_COMMAND, ID_FILE_NEW);
    EXPECT_FALSE(hasRed(viewImage(run))) << "File New leaves only the background";
}

// Resting on a column tells its instant, x times one period over the W + 1
// columns, and the series' value there; the tip belongs to that column alone.
TEST(GraphView, TheTooltipGivesTheTimeAndValueOfTheColumnUnderThePointer)
{
    TemporaryFolder folder;
    const std::string path = folder.write("square.txt", squareWave);
    StartedProgram run({path});
    ASSERT_TRUE(run.started());
    CView* pView = run.frame()->GetActiveView();
    QWidget* view = pView->widget();
    // The width fixes both the columns tried and the expected times, so the layout must have
    // settled before it is read.
    QApplication::processEvents();
    const double period = 1.0 / run.document()->m_dFundamental;
    for (const int x : {0, 1, view->width() / 3, view->width() - 1}) {
        SCOPED_TRACE(x);
        // With a fundamental of 50 and a view 399 pixels wide, column 100 stands for 100 × (0.02 /
        // 400) = 0.005 s. The last column stays short of the full period, because the divisor is W
        // + 1.
        const double time = x * (period / (view->width() + 1));
        const QString expected =
            QString::asprintf("t = %.4e s, y = %.4e", time, run.document()->Evaluate(time));
        const QPoint at(x, view->height() / 2);
        // Sent directly, the event is handled before sendEvent returns, so there is no hover delay
        // to wait for.
        QHelpEvent rest(QEvent::ToolTip, at, view->mapToGlobal(at));
        QApplication::sendEvent(view, &rest);
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), expected);

        TOOLINFO info;
        EXPECT_EQ(pView->OnToolHitTest(CPoint(x, at.y()), &info), x);
        EXPECT_EQ(info.rect, CRect(x, 0, x + 1, view->height()));
    }
    // The tooltip is shared by the whole application and would otherwise remain visible for a
    // later test.
    QToolTip::hideText();
}

// The window's pixels are the same with the rotation and without it, at its
// first size and after it has grown, on a series of 2000 terms whose
// amplitudes span a hundred powers of ten.
TEST(GraphView, ShowsTheSamePixelsWithTheRotationAndWithout)
{
    // With Off as the widest choice, both pictures would come from the same computation and the
    // comparison would prove nothing.
    if (WidestSupportedRotation() == SeriesRotation::Off)
        GTEST_SKIP() << "the processor lacks AVX2 or FMA";
    std::string series = "FOURIER\n0.5 0 0\n";
    // The factor (k % 3) - 1 runs through 0, 1 and -1 for k = 1, 2 and 3, so the series mixes
    // zero, positive and negative terms.
    for (int k = 1; k <= 2000; ++k)
        series += std::to_string(std::pow(10.0, (k % 101) - 50.0) * ((k % 3) - 1.0)) + " " +
                  std::to_string(k) + " " + std::to_string(0.37 * k) + "\n";
    TemporaryFolder folder;
    StartedProgram run({});
    ASSERT_TRUE(run.started());
    ASSERT_NE(run.app().OpenDocumentFile(folder.write("busy.txt", series).c_str()), nullptr);
    for (const int growth : {0, 333}) {
        run.window()->resize(run.window()->width() + growth, run.window()->height() + growth / 3);
        QImage exact;
        {
            const SeriesRotationInUse inUse(SeriesRotation::Off);
            exact = viewImage(run);
        }
        // Two blank pictures would also be equal, so the curve must be there before the comparison
        // counts.
        ASSERT_TRUE(hasRed(exact));
        const SeriesRotationInUse inUse(WidestSupportedRotation());
        EXPECT_TRUE(viewImage(run) == exact) << "grown by " << growth;
    }
}

} // namespace
