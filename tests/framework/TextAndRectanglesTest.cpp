/*
 * Checks text measuring, font creation and rectangle drawing of the device contexts. Text extents
 * are compared with Qt's own font metrics, drawn text and rectangles with the pixels of a small
 * image, and fonts on a page with the page's units per inch. The last test draws on a
 * RecordingSurface instead, so that the single fills can be read as text.
 */
#include "RecordingSurface.h"

#include <afx/ui/dialogs/AfxScreenFont.h>
#include <afx/ui/drawing/CPainterDC.h>
#include <afx/ui/printing/CPageDC.h>
#include <afx/ui/writers/AfxExportWriters.h>

#include <QBuffer>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// QRgb holds alpha in its top byte, and pixels of an RGB32 image read back as opaque, so both
// constants need the leading FF.
constexpr QRgb white = 0xFFFFFFFF;
constexpr QRgb red = 0xFFFF0000;

QImage whiteImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// A negative height gives the size of the characters in pixels rather than of the line. The face
// name has to fit into lfFaceName together with its closing null, as strcpy does not check the
// length.
LOGFONT logFont(LONG height, LONG weight, const char* face)
{
    LOGFONT font;
    font.lfHeight = height;
    font.lfWeight = weight;
    std::strcpy(font.lfFaceName, face);
    return font;
}

// The painter's font, and a font selected in its place, measure in the
// device context as Qt measures them on the same device.
TEST(TextExtent, IsWhatQtMeasuresInTheSelectedFont)
{
    QImage image = whiteImage(200, 60);
    QPainter painter(&image);
    painter.setFont(AfxScreenFont());
    CPainterDC dc(painter, nullptr, CPainterDC::pixelLines);
    const QString text = "Notes, page 1";
    // Built for the image, so that both sides measure at the same resolution.
    const QFontMetrics screen(AfxScreenFont(), &image);
    EXPECT_EQ(dc.GetTextExtent(CString("Notes, page 1")).cx, screen.horizontalAdvance(text));
    EXPECT_EQ(dc.GetTextExtent(CString("Notes, page 1")).cy, screen.height());
    // The count limits the measuring to the first five characters, "Notes".
    EXPECT_EQ(dc.GetTextExtent("Notes, page 1", 5).cx, screen.horizontalAdvance("Notes"));

    CFont large;
    const LOGFONT attributes = logFont(-30, FW_BOLD, "DejaVu Serif");
    ASSERT_TRUE(large.CreateFontIndirect(&attributes));
    CFont* pOldFont = dc.SelectObject(&large);
    ASSERT_NE(pOldFont, nullptr);
    QFont qtLarge("DejaVu Serif");
    // The counterpart of the height -30 above.
    qtLarge.setPixelSize(30);
    qtLarge.setWeight(QFont::Bold);
    const QFontMetrics largeMetrics(qtLarge, &image);
    EXPECT_EQ(dc.GetTextExtent(CString("Notes, page 1")).cx, largeMetrics.horizontalAdvance(text));
    TEXTMETRIC metrics;
    ASSERT_TRUE(dc.GetTextMetrics(&metrics));
    EXPECT_EQ(metrics.tmHeight, largeMetrics.height());
    EXPECT_EQ(metrics.tmAscent, largeMetrics.ascent());
    EXPECT_EQ(metrics.tmDescent, largeMetrics.descent());
    EXPECT_EQ(metrics.tmExternalLeading, largeMetrics.leading());
    EXPECT_EQ(metrics.tmAveCharWidth, largeMetrics.averageCharWidth());

    // SelectObject returns the font it replaces, so this also shows that the large one was still
    // selected; putting the old font back ends the use of the local one.
    EXPECT_EQ(dc.SelectObject(pOldFont), &large);
    EXPECT_EQ(dc.GetTextExtent(CString("Notes, page 1")).cx, screen.horizontalAdvance(text))
        << "the device context's own font is back";
}

// What TextOut draws lies inside the extent measured for it at that corner.
TEST(TextExtent, HoldsWhatTextOutDraws)
{
    QImage image = whiteImage(300, 80);
    CSize extent;
    {
        QPainter painter(&image);
        CPainterDC dc(painter, nullptr, CPainterDC::pixelLines);
        CFont font;
        const LOGFONT attributes = logFont(-40, FW_NORMAL, "DejaVu Sans");
        ASSERT_TRUE(font.CreateFontIndirect(&attributes));
        dc.SelectObject(&font);
        // Without this the text's background could be painted as well; the scan below should find
        // nothing but the glyphs.
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(255, 0, 0));
        dc.TextOut(10, 10, CString("Wq"));
        extent = dc.GetTextExtent(CString("Wq"));
    }
    ASSERT_GT(extent.cy, 40);
    // Starting values turned inside out, so the first painted pixel sets all four; a bottom still
    // at -1 means that none was found.
    int top = image.height(), bottom = -1, left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Edge pixels blended with the background also differ from white, so the bounds take
            // in the whole glyphs.
            if (image.pixel(x, y) == white)
                continue;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    ASSERT_GE(bottom, 0) << "nothing was drawn";
    EXPECT_GE(left, 10);
    EXPECT_GE(top, 10);
    // right is the last painted column, while 10 + cx is the first one past the extent, hence
    // less-than rather than less-or-equal.
    EXPECT_LT(right, 10 + extent.cx);
    EXPECT_LT(bottom, 10 + extent.cy);
    EXPECT_GT(bottom - top, 30) << "the text is in the 40-pixel font";
}

// Creates a font by point size on a PDF page and follows it from the stored height to the measured
// text. The expected height comes from the page's layout units and not from the resolution of the
// PDF writer.
TEST(CFontTest, APointSizeIsCountedInTheDeviceContextsUnitsPerInch)
{
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    AfxPreparePdfExportPage(writer);
    QPainter painter(&writer);
    CPageDC dc(painter);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), AFX_SCREEN_DPI) << "a page is laid out like a screen";
    CRect area;
    dc.GetSurfaceArea(&area);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), area.Width());
    EXPECT_EQ(dc.GetDeviceCaps(VERTRES), area.Height());

    CFont font;
    // The size is given in tenths of a point, so 120 means 12 points.
    ASSERT_TRUE(font.CreatePointFont(120, "DejaVu Sans", &dc));
    LOGFONT attributes;
    ASSERT_TRUE(font.GetLogFont(&attributes));
    EXPECT_EQ(attributes.lfHeight, -12 * AFX_SCREEN_DPI / 72) << "12 points of 1/72 inch";
    EXPECT_STREQ(attributes.lfFaceName, "DejaVu Sans");

    // On the page the font measures as it does on a screen of the same units.
    dc.SelectObject(&font);
    QFont screenFont("DejaVu Sans");
    // 12 points at 96 units per inch are 12 * 96 / 72 = 16 pixels.
    screenFont.setPixelSize(16);
    // Two units of tolerance allow for the page and the screen font rounding their widths
    // differently.
    EXPECT_NEAR(dc.GetTextExtent(CString("The quick brown fox")).cx,
                QFontMetrics(screenFont).horizontalAdvance("The quick brown fox"), 2);
}

// A page shown in the preview keeps the printed page's units whatever the
// preview's zoom, so a point size makes the same font there; a window or an
// image counts in its device's dots.
TEST(CFontTest, APreviewedPageCountsInThePrintedPagesUnitsAtAnyZoom)
{
    QImage image = whiteImage(400, 500);
    for (const double zoom : {0.5, 1.0, 2.0}) {
        QPainter painter(&image);
        // The zoom lies in the painter's transformation, which must not reach the reported units
        // per inch.
        painter.scale(zoom, zoom);
        CPageDC dc(painter, CRect(0, 0, 718, 1047));
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), AFX_SCREEN_DPI) << zoom;
    }
    // 5000 dots per metre are 127 per inch, which sets the image apart from the page's units.
    image.setDotsPerMeterY(5000);
    QPainter imagePainter(&image);
    CPainterDC imageDC(imagePainter, nullptr, CPainterDC::pixelLines);
    EXPECT_EQ(imageDC.GetDeviceCaps(LOGPIXELSY), image.logicalDpiY());
}

TEST(CFontTest, RefusesAttributesOutOfRange)
{
    CFont font;
    // Weights go up to 1000, so 1001 is the first value too large.
    LOGFONT heavy = logFont(-12, 1001, "");
    EXPECT_FALSE(font.CreateFontIndirect(&heavy));
    LOGFONT unended = logFont(-12, FW_NORMAL, "");
    // Fills the whole field, leaving no closing null to end the name.
    std::memset(unended.lfFaceName, 'x', sizeof unended.lfFaceName);
    EXPECT_FALSE(font.CreateFontIndirect(&unended));
    EXPECT_FALSE(font.CreatePointFont(0, "DejaVu Sans"));
    // Forty characters do not fit into the 32 places of a face name.
    EXPECT_FALSE(font.CreatePointFont(100, std::string(40, 'f').c_str()));
    // After all the refusals the font must still hold no drawing object.
    EXPECT_EQ(font.GetSafeHandle(), nullptr);
}

struct RectangleRow {
    const char* name;
    std::function<void(CDC& dc, const CRect& rect, CBrush& brush)> draw;
    // Whether a point of a 6-by-5 rectangle at (2, 3) is painted.
    std::function<bool(int x, int y)> painted;
};

void PrintTo(const RectangleRow& row, std::ostream* os)
{
    *os << row.name;
}

const CRect rectangle(2, 3, 8, 8);

// Left and top belong to the rectangle, right and bottom do not: x runs from 2 to 7 and y from 3
// to 7, which makes 30 pixels.
bool inside(int x, int y)
{
    return x >= rectangle.left && x < rectangle.right && y >= rectangle.top && y < rectangle.bottom;
}

class Rectangles : public ::testing::TestWithParam<RectangleRow> {};

// Every pixel of a small image is checked against the rule: the right and
// bottom edges are left out.
TEST_P(Rectangles, PaintExactlyTheirPixels)
{
    // Larger than the rectangle on every side, so paint that spills over an edge is noticed too.
    QImage image = whiteImage(12, 12);
    {
        QPainter painter(&image);
        CPainterDC dc(painter, nullptr, CPainterDC::pixelLines);
        CBrush brush(RGB(255, 0, 0));
        GetParam().draw(dc, rectangle, brush);
    }
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            EXPECT_EQ(image.pixel(x, y), GetParam().painted(x, y) ? red : white) << x << ", " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    CDC, Rectangles,
    ::testing::Values(
        RectangleRow{"FillRect",
                     [](CDC& dc, const CRect& r, CBrush& brush) { EXPECT_TRUE(dc.FillRect(r, &brush)); },
                     inside},
        RectangleRow{"FillSolidRect",
                     [](CDC& dc, const CRect& r, CBrush&) { dc.FillSolidRect(r, RGB(255, 0, 0)); }, inside},
        RectangleRow{"FrameRect",
                     [](CDC& dc, const CRect& r, CBrush& brush) { EXPECT_TRUE(dc.FrameRect(r, &brush)); },
                     [](int x, int y) {
                         // The frame is one pixel wide: of the 30 pixels, the inner 4 by 3 stay
                         // white and 18 are painted.
                         return inside(x, y) && (x == rectangle.left || x == rectangle.right - 1 ||
                                                 y == rectangle.top || y == rectangle.bottom - 1);
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RectanglesOnARecordingSurface, AreFillsOfTheirPixelsAndAFrameIsFourOfThem)
{
    auto surface = std::make_unique<RecordingSurface>(CRect(0, 0, 100, 100));
    // The device context takes over the surface, so this plain pointer is valid only as long as dc
    // exists.
    RecordingSurface* recording = surface.get();
    CDC dc(std::move(surface));
    CBrush blue(RGB(0, 0, 255));
    CBrush none;
    // The refused fill must also leave no entry in the recording compared below.
    EXPECT_FALSE(dc.FillRect(CRect(0, 0, 1, 1), &none)) << "a brush without a drawing object";
    dc.FillRect(CRect(1, 2, 3, 4), &blue);
    dc.FrameRect(CRect(10, 10, 20, 15), &blue);
    // A rectangle of no width adds nothing: the five entries expected are the plain fill and the
    // four sides of the frame before it. The sides start at row 11 and end at 14, so no corner is
    // painted twice.
    dc.FrameRect(CRect(10, 10, 10, 15), &blue);
    // Blue reads as 0xFF0000 because a COLORREF keeps red in its lowest byte and blue in the
    // third.
    EXPECT_EQ(
        recording->descriptions(),
        (std::vector<std::string>{"FillRect(1, 2, 3, 4, 0xFF0000)", "FillRect(10, 10, 20, 11, 0xFF0000)",
                                  "FillRect(10, 14, 20, 15, 0xFF0000)", "FillRect(10, 11, 11, 14, 0xFF0000)",
                                  "FillRect(19, 11, 20, 14, 0xFF0000)"}));
}

} // namespace
