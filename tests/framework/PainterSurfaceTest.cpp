/*
 * Draws through device contexts onto images, a widget and a PDF page, then checks single pixels or
 * the painter's state. Most tests put the painter and the device context in an inner block, so
 * that both are finished before the image is read. Covered are lines on pixel and vector surfaces,
 * devices with two pixels to the unit, opaque and transparent text, and the restoring of the
 * painter.
 */
#include <afx/ui/dialogs/AfxScreenFont.h>
#include <afx/ui/drawing/CPainterDC.h>
#include <afx/ui/printing/CPageDC.h>
#include <afx/ui/writers/AfxExportWriters.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QWidget>

#include "RectPrinter.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;

// The RGB32 format reads back with full alpha, so whole pixel values can be compared with the two
// constants above.
QImage whiteImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

struct SurfaceCase {
    const char* name;
    CPainterDC::Lines lines;
};

void PrintTo(const SurfaceCase& c, std::ostream* out)
{
    *out << c.name;
}

class PainterLineTest : public ::testing::TestWithParam<SurfaceCase> {};

// On pixels and on vectors alike, a line covers the pixels from its start up
// to its end point and leaves the end point itself undrawn.
TEST_P(PainterLineTest, LeavesTheEndPointUndrawn)
{
    QImage image = whiteImage(12, 12);
    {
        QPainter painter(&image);
        CPainterDC dc(painter, nullptr, GetParam().lines);
        dc.MoveTo(1, 1);
        dc.LineTo(6, 1);
        // This line runs upward, so the undrawn end is its smallest row: rows 8 to 4 turn black
        // and row 3 stays white.
        dc.MoveTo(9, 8);
        dc.LineTo(9, 3);
    }
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(image.pixel(x, 1), x >= 1 && x < 6 ? kBlack : kWhite) << "column " << x;
    for (int y = 0; y < 12; ++y)
        EXPECT_EQ(image.pixel(9, y), y > 3 && y <= 8 ? kBlack : kWhite) << "row " << y;
    // The rows above and below the first line stay white, so the line is one pixel thick and not
    // smeared over two rows.
    EXPECT_EQ(image.pixel(1, 0), kWhite);
    EXPECT_EQ(image.pixel(1, 2), kWhite);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, PainterLineTest,
                         ::testing::Values(SurfaceCase{"Pixels", CPainterDC::pixelLines},
                                           SurfaceCase{"Vectors", CPainterDC::vectorLines}),
                         [](const ::testing::TestParamInfo<SurfaceCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(PixelSurfaceTest, DrawsOnePixelPerStepInThePenColour)
{
    QImage image = whiteImage(8, 8);
    {
        QPainter painter(&image);
        CPainterDC dc(painter, nullptr, CPainterDC::pixelLines);
        CPen red(PS_SOLID, 1, RGB(255, 0, 0));
        dc.SelectObject(&red);
        dc.MoveTo(0, 0);
        dc.LineTo(1, 5);
    }
    // Red counts 1, white 0 and any other colour 100, so a single blended pixel would push the sum
    // far beyond the expected 5.
    int red = 0;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x)
            red += image.pixel(x, y) == qRgb(255, 0, 0) ? 1 : image.pixel(x, y) == kWhite ? 0 : 100;
    }
    // From (0, 0) to (1, 5) the longer way is five rows, hence one pixel in each of the rows 0 to
    // 4.
    EXPECT_EQ(red, 5);
    EXPECT_EQ(image.pixel(1, 5), kWhite);
}

TEST(PixelSurfaceTest, FillsWholeUnitsOnAHighDensityDevice)
{
    QImage image = whiteImage(16, 16);
    // The 16 device pixels now stand for 8 units, and the drawing below is given in units.
    image.setDevicePixelRatio(2.0);
    {
        QPainter painter(&image);
        CPainterDC dc(painter, nullptr, CPainterDC::pixelLines);
        CPen red(PS_SOLID, 1, RGB(255, 0, 0));
        dc.SelectObject(&red);
        dc.MoveTo(0, 3);
        dc.LineTo(6, 3);
    }
    // Six units of two by two device pixels: a solid line, no gaps, end undrawn.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Unit row 3 becomes device rows 6 and 7, and units 0 to 5 become columns 0 to 11.
            const bool onLine = (y == 6 || y == 7) && x < 12;
            EXPECT_EQ(image.pixel(x, y), onLine ? qRgb(255, 0, 0) : kWhite) << x << "," << y;
        }
    }
}

// A widget that draws one red line through a device context on its pixels.
class RedLineWidget : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        // Declared before the device context and so destroyed after it, which keeps the painter
        // usable until the context is done.
        QPainter painter(this);
        CPainterDC dc(painter, nullptr, CPainterDC::pixelLines);
        CPen red(PS_SOLID, 1, RGB(255, 0, 0));
        dc.SelectObject(&red);
        dc.MoveTo(0, 1);
        dc.LineTo(4, 1);
    }
};

// A widget inside a window paints at its place in the window: on a device of
// two pixels to the unit, the offset counts once, in device pixels.
TEST(PixelSurfaceTest, DrawsAWidgetAtItsPlaceOnAHighDensityDevice)
{
    RedLineWidget widget;
    widget.resize(6, 4);
    QImage image = whiteImage(40, 30);
    image.setDevicePixelRatio(2.0);
    widget.render(&image, QPoint(5, 3));
    // Units 5 to 8 of row 4: device columns 10 to 17, rows 8 and 9.
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool onLine = x >= 10 && x < 18 && (y == 8 || y == 9);
            // Only red or not red is compared, because the widget also paints its own background
            // into the image.
            EXPECT_EQ(image.pixel(x, y) == qRgb(255, 0, 0), onLine) << x << "," << y;
        }
    }
}

TEST(PainterSurfaceTest, TextHasItsUpperLeftCornerAtThePointOnOpaqueWhite)
{
    // A black ground makes the white box behind the text stand out.
    QImage image(80, 30, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        painter.setFont(AfxScreenFont());
        CPainterDC dc(painter, nullptr, CPainterDC::pixelLines);
        dc.SetTextColor(RGB(0, 0, 255));
        dc.TextOut(10, 5, CString("0.0"));
    }
    // The text's box starts at (10, 5), white behind the blue glyphs.
    EXPECT_EQ(image.pixel(9, 5), kBlack);
    EXPECT_EQ(image.pixel(10, 4), kBlack);
    EXPECT_EQ(image.pixel(10, 5), kWhite);
    bool blue = false;
    // The exact glyph shapes depend on the font, so the search asks for one clearly blue pixel
    // somewhere in the text's box. The thresholds leave out edge pixels that are mixed with white.
    for (int y = 5; y < 19; ++y) {
        for (int x = 10; x < 30; ++x) {
            const QColor colour(image.pixel(x, y));
            blue = blue || (colour.blue() > 200 && colour.red() < 60 && colour.green() < 60);
        }
    }
    EXPECT_TRUE(blue);
}

TEST(PainterSurfaceTest, TransparentTextLeavesWhatLiesUnder)
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        CPainterDC dc(painter, nullptr, CPainterDC::pixelLines);
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(2, 2, CString("-"));
    }
    // The corner of the text's box holds no ink of the dash. Opaque text would have turned it
    // white, as the test before this one shows.
    EXPECT_EQ(image.pixel(2, 2), kBlack);
}

TEST(PainterSurfaceTest, GivesThePaintersStateBackAndHasTheDevicesArea)
{
    QImage image = whiteImage(33, 22);
    QPainter painter(&image);
    // An unusual colour, so that the pen found at the end cannot be mistaken for a default one.
    painter.setPen(QColor(1, 2, 3));
    {
        CPainterDC dc(painter, nullptr, CPainterDC::pixelLines);
        CRect area;
        dc.GetSurfaceArea(&area);
        EXPECT_EQ(area, CRect(0, 0, 33, 22));
        EXPECT_EQ(WindowFromDC(dc.m_hDC), nullptr);
        // Text in another colour gives the context something to undo on the painter before its
        // block ends.
        dc.SetTextColor(RGB(0, 0, 255));
        dc.TextOut(0, 0, CString("x"));
    }
    EXPECT_EQ(painter.pen().color(), QColor(1, 2, 3));
}

TEST(CPageDCTest, LaysThePrintableAreaOutInScreenPixels)
{
    // Buffer, writer and painter are declared in this order so that they go in reverse: the
    // painter ends while its writer and the open buffer still exist.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    AfxPreparePdfExportPage(writer);
    QPainter painter(&writer);
    const QTransform before = painter.transform();
    {
        CPageDC dc(painter);
        CRect area;
        dc.GetSurfaceArea(&area);
        // 190 mm by 277 mm at 96 per inch, counted from the device pixels.
        EXPECT_EQ(area, CRect(0, 0, 718, 1047));
        EXPECT_EQ(WindowFromDC(dc.m_hDC), nullptr);
        // There are 12.5 device dots to a screen pixel, which at 96 pixels per inch makes 1200
        // dots per inch.
        EXPECT_DOUBLE_EQ(painter.transform().m11(), 12.5);
        EXPECT_EQ(painter.font().pixelSize(), AfxScreenFont().pixelSize());
    }
    EXPECT_EQ(painter.transform(), before);
}

} // namespace
