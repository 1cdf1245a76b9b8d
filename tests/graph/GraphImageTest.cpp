#include "GraphTestSupport.h"

#include <afx/ui/dialogs/AfxScreenFont.h>
#include <afx/ui/drawing/CPainterDC.h>

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

bool isRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

bool isBlue(QRgb pixel)
{
    return qBlue(pixel) > 200 && qRed(pixel) < 60 && qGreen(pixel) < 60;
}

bool isDark(QRgb pixel)
{
    return qRed(pixel) < 60 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

// Whether any pixel of the box satisfies test.
template <typename Test> bool anyPixel(const QImage& image, const QRect& box, Test test)
{
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (test(image.pixel(x, y)))
                return true;
        }
    }
    return false;
}

QImage drawnImage(CSinuscribeDoc& doc, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(AfxScreenFont());
    CPainterDC dc(painter, nullptr, CPainterDC::pixelLines);
    doc.DrawGraph(&dc);
    return image;
}

TEST(GraphImageTest, ShowsARedCurveOverABlackAxisWithBlueLabelsOnWhite)
{
    const auto doc = OpenSeries("FOURIER\n1 50 0\n");
    const QImage image = drawnImage(*doc, 200, 100);
    RecordingDC recording(200, 100);
    doc->DrawGraph(recording.dc());

    // The curve's points where the recording put them: red, except where the
    // heading (rows 0 to 13), the ticks or the texts under the axis paint over them.
    const std::vector<CPoint> points = CurvePoints(recording.operations());
    ASSERT_EQ(points.size(), 201u);
    int checked = 0;
    for (int x = 0; x < 200; ++x) {
        const int y = static_cast<int>(points[x].y);
        const bool underTick = x % 20 == 0 && y >= 47 && y < 53;
        const bool underAxisText = x < 120 && y >= 52 && y < 66;
        if (y < 14 || underTick || underAxisText)
            continue;
        EXPECT_TRUE(isRed(image.pixel(x, y))) << "column " << x << ", row " << y;
        ++checked;
    }
    EXPECT_GT(checked, 120);
    // The axis on row 50 between the ticks, the heading, the labels and the background.
    EXPECT_EQ(image.pixel(130, 50), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(120, 47), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(120, 46), qRgb(255, 255, 255));
    EXPECT_TRUE(anyPixel(image, QRect(0, 0, 120, 14), isDark));
    EXPECT_TRUE(anyPixel(image, QRect(60, 52, 50, 14), isBlue));
    EXPECT_TRUE(anyPixel(image, QRect(131, 18, 60, 14), isBlue));
    EXPECT_EQ(image.pixel(185, 95), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(5, 95), qRgb(255, 255, 255));
}

TEST(GraphImageTest, WindowsDeviceContextTakesTheClientAreaOfTheWindow)
{
    const auto doc = OpenSeries("FOURIER\n1 50 0\n");
    QWidget widget;
    widget.resize(160, 60);
    CWnd window;
    window.AttachWidget(&widget);

    // The image is larger than the window: the graph still fits the window.
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        CPainterDC dc(painter, window.GetSafeHwnd(), CPainterDC::pixelLines);
        doc->DrawGraph(&dc);
    }
    EXPECT_EQ(image.pixel(100, 30), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(161, 30), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(100, 100), qRgb(255, 255, 255));
}

} // namespace
