#include "DesktopWait.h"
#include "StartedProgram.h"
#include "TemporaryFolder.h"

#include <afx/ui/windows/CView.h>

#include <QFontMetrics>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

// The program's window on a real X server at the scale QT_SCALE_FACTOR sets
// (the test's environment), on white whatever the theme, against the PNG the
// program exports for the same client size at the same scale.

namespace {

// One term of phase pi: the curve falls first, to its lowest row at a
// quarter of the width, and is highest at three quarters, clear of the heading.
const std::string kSine = "FOURIER\n1 50 3.141592653589793\n";

// The first device pixel of a unit: a unit u spans scale * u to
// scale * (u + 1), each edge rounded to the nearest pixel edge.
int pixelOf(int unit, double scale)
{
    return static_cast<int>(std::floor(scale * unit + 0.5));
}

double scaleAsked()
{
    const char* factor = std::getenv("QT_SCALE_FACTOR");
    return factor ? std::atof(factor) : 1.0;
}

QImage exportedGraph(const std::string& series, QSize client, double scale, const std::string& out)
{
    QProcess program;
    program.start(SINUSCRIBE_PROGRAM, {"--export", QString::fromStdString(out), "--size",
                                       QStringLiteral("%1x%2").arg(client.width()).arg(client.height()),
                                       "--scale", QString::number(scale), QString::fromStdString(series)});
    if (!program.waitForFinished(desktopEventBound) || program.exitCode() != 0)
        return QImage();
    return QImage(QString::fromStdString(out)).convertToFormat(QImage::Format_RGB32);
}

// What the X server shows of the view, at most deviceSize of it: the device
// pixels the view owns in its window, from the pixel edge nearest to where its
// window puts its corner to the one nearest to where it puts the opposite
// corner. At a fractional scale the view may own a row or column less than
// its size times the scale, rounded: its neighbour has the pixel they share.
QImage shownGraph(QWidget* view, QSize deviceSize)
{
    QWidget* window = view->window();
    const QImage screen =
        window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const double scale = view->devicePixelRatioF();
    const QPoint at = view->mapTo(window, QPoint(0, 0));
    const auto edge = [scale](int unit) { return static_cast<int>(std::lround(unit * scale)); };
    const QRect owned(QPoint(edge(at.x()), edge(at.y())),
                      QPoint(edge(at.x() + view->width()) - 1, edge(at.y() + view->height()) - 1));
    return screen.copy(owned.x(), owned.y(), std::min(owned.width(), deviceSize.width()),
                       std::min(owned.height(), deviceSize.height()));
}

// The part of the export the screen shows, its upper-left corner on the view's.
QImage shownPart(const QImage& exported, const QImage& shown)
{
    return exported.copy(0, 0, shown.width(), shown.height());
}

bool isRed(QRgb pixel)
{
    return pixel == qRgb(255, 0, 0);
}

bool isBlueInk(QRgb pixel)
{
    return qBlue(pixel) > 150 && qRed(pixel) < 120 && qGreen(pixel) < 120;
}

// The device rectangle of a text's box at (x, y) in units.
QRect textBox(int x, int y, const QString& text, const QFontMetrics& metrics, double scale)
{
    const int left = pixelOf(x, scale);
    const int top = pixelOf(y, scale);
    return QRect(QPoint(left, top), QPoint(pixelOf(x + metrics.horizontalAdvance(text), scale) - 1,
                                           pixelOf(y + metrics.height(), scale) - 1));
}

// The blue ink within a box and its margin of a few pixels: none outside the
// box, some inside.
void expectInkInside(const QImage& shown, const QRect& box, const char* what)
{
    const QRect around = box.adjusted(-6, -6, 6, 6).intersected(shown.rect());
    int inside = 0;
    for (int y = around.top(); y <= around.bottom(); ++y) {
        for (int x = around.left(); x <= around.right(); ++x) {
            if (!isBlueInk(shown.pixel(x, y)))
                continue;
            EXPECT_TRUE(box.contains(x, y)) << what << ": ink at " << x << "," << y;
            ++inside;
        }
    }
    EXPECT_GT(inside, 20) << what;
}

class GraphOnTheScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(run.started());
        run.window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(run.window(), desktopEventBound));
        CView* pView = run.frame()->GetActiveView();
        ASSERT_NE(pView, nullptr);
        view = pView->widget();
    }

    TemporaryFolder folder;
    const std::string series = folder.write("sine.txt", kSine);
    StartedProgram run{{series}};
    QWidget* view = nullptr;
};

TEST_F(GraphOnTheScreenTest, EqualsTheScaledExportWithItsRowsWhereTheLayoutPutsThem)
{
    const double s = view->devicePixelRatioF();
    ASSERT_DOUBLE_EQ(s, scaleAsked());
    // The window manager may still resize the window: the export follows the
    // view's size until the screen shows the export's pixels.
    QSize client;
    QImage exported;
    QImage shown;
    const bool bSame = desktopWaitUntil([&] {
        if (view->size() != client) {
            client = view->size();
            exported = exportedGraph(series, client, s, folder.pathOf("graph.png"));
        }
        shown = shownGraph(view, exported.size());
        return !exported.isNull() && shown == shownPart(exported, shown);
    });
    ASSERT_FALSE(exported.isNull());
    ASSERT_EQ(exported.size(), QSize(static_cast<int>(std::lround(client.width() * s)),
                                     static_cast<int>(std::lround(client.height() * s))));
    // All but a shared row or column at most is shown.
    EXPECT_GE(shown.width(), exported.width() - 1);
    EXPECT_GE(shown.height(), exported.height() - 1);
    if (!bSame) {
        int differing = 0;
        QPoint first(-1, -1);
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                if (shown.pixel(x, y) != exported.pixel(x, y) && differing++ == 0)
                    first = QPoint(x, y);
            }
        }
        ADD_FAILURE() << differing << " of the view's device pixels differ from the export's, the first at "
                      << first.x() << "," << first.y();
        shown.save(QString::fromStdString(folder.pathOf("shown.png")));
    }

    const int W = client.width();
    const int N = W + 1;
    const int M = (client.height() + 1) / 2;
    // The axis, at a column with no tick, no text and the curve far off: the
    // device rows of unit row M, black, and white just outside them.
    const int axisColumn = pixelOf((3 * N) / 20, s);
    for (int y = pixelOf(M, s); y < pixelOf(M + 1, s); ++y)
        EXPECT_EQ(shown.pixel(axisColumn, y), qRgb(0, 0, 0)) << "device row " << y;
    EXPECT_EQ(shown.pixel(axisColumn, pixelOf(M, s) - 1), qRgb(255, 255, 255));
    EXPECT_EQ(shown.pixel(axisColumn, pixelOf(M + 1, s)), qRgb(255, 255, 255));

    // The curve spans unit rows 0 to 2M - 1, and so many device rows exactly,
    // as far as the view reaches: for an odd height, 2M - 1 is the row below it.
    int highest = shown.height();
    int lowest = -1;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (isRed(shown.pixel(x, y))) {
                highest = std::min(highest, y);
                lowest = std::max(lowest, y);
            }
        }
    }
    EXPECT_EQ(highest, pixelOf(0, s));
    EXPECT_EQ(lowest, std::min(pixelOf(2 * M, s), shown.height()) - 1);

    // The labels' ink lies in their boxes, at the corners the layout gives.
    const QFontMetrics metrics(view->font());
    const int x3 = (3 * N) / 10;
    expectInkInside(shown, textBox(x3, M + 2, "2.00e-03", metrics, s), "time label");
    expectInkInside(shown, textBox(W - 69, (2 * M) / 5 + M / 10 - 7, "2.00e-01", metrics, s), "value label");
}

// Run under a dark theme: the frame takes the theme's colours, the graph its
// own on white (the screen's pixels equal the export's, as in the test above).
TEST_F(GraphOnTheScreenTest, TheFrameFollowsADarkThemeAndTheGraphStaysOnWhite)
{
    EXPECT_LT(run.window()->palette().color(QPalette::Window).lightness(), 100);
    EXPECT_LT(view->palette().color(QPalette::Base).lightness(), 100);
    const double s = view->devicePixelRatioF();
    QImage shown;
    ASSERT_TRUE(desktopWaitUntil([&] {
        shown = shownGraph(view, QSize(pixelOf(view->width(), s), pixelOf(view->height(), s)));
        return isRed(shown.pixel(pixelOf(view->width() * 3 / 4, s), pixelOf(0, s)));
    }));
    // Below the axis on the right, where the curve stays above: paper white.
    EXPECT_EQ(shown.pixel(pixelOf(view->width() * 7 / 8, s), pixelOf(view->height() - 3, s)),
              qRgb(255, 255, 255));
}

} // namespace
