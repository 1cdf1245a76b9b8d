#include "GraphThumbnail.h"
#include "GraphTestSupport.h"
#include "TemporaryFolder.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

bool isRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

bool isBlack(QRgb pixel)
{
    return qRed(pixel) < 60 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

bool isWhite(QRgb pixel)
{
    return qRed(pixel) == 255 && qGreen(pixel) == 255 && qBlue(pixel) == 255;
}

int redPixelsInColumn(const QImage& image, int x)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        count += isRed(image.pixel(x, y)) ? 1 : 0;
    return count;
}

TEST(GraphThumbnailTest, KeepsTheWindowsFourToThreeWithTheLongerSideAsAsked)
{
    struct Row {
        int side;
        CSize expected;
    } rows[] = {
        {128, CSize(128, 96)}, {256, CSize(256, 192)}, {1024, CSize(1024, 768)},
        {100, CSize(100, 75)}, {2, CSize(2, 2)},       {1, CSize(1, 1)},
    };
    for (const Row& row : rows) {
        const CSize size = GraphThumbnailSize(row.side);
        EXPECT_EQ(size.cx, row.expected.cx) << row.side;
        EXPECT_EQ(size.cy, row.expected.cy) << row.side;
    }
}

// sin(a) + cos(2a) over one period, a = 2 pi 50 t: its amplitude sum is 2,
// and it is largest, 9/8, where sin(a) = 1/4, well inside the picture, and
// smallest, -2, at a = 3 pi / 2, on the picture's bottom edge.
constexpr char twoTerms[] = "FOURIER\n1 50 0\n1 100 1.5707963267948966\n";

TEST(GraphThumbnailTest, DrawsTheCurveOverTheAxisWithNothingElseAndAWiderPenOnALargerPicture)
{
    const TemporaryFolder folder;
    const auto doc = OpenSeries(twoTerms);
    struct Row {
        int side;
        int penWidth; // one pixel per 128 of the side
    } rows[] = {{128, 1}, {256, 2}, {512, 4}};
    for (const Row& row : rows) {
        // A file manager's output name ends as it likes; the picture is a PNG.
        const std::string path = folder.pathOf("thumbnail-" + std::to_string(row.side) + ".tmp");
        CString reason;
        ASSERT_TRUE(WriteGraphThumbnail(*doc, path.c_str(), row.side, reason)) << reason.GetString();
        QImage image;
        ASSERT_TRUE(image.load(QString::fromStdString(path), "PNG")) << row.side;
        const CSize size = GraphThumbnailSize(row.side);
        ASSERT_EQ(image.width(), size.cx);
        ASSERT_EQ(image.height(), size.cy);

        // No heading, labels or ticks: nothing but white, the black axis and the red curve.
        int others = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                others += isWhite(pixel) || isBlack(pixel) || isRed(pixel) ? 0 : 1;
            }
        }
        EXPECT_EQ(others, 0) << row.side;

        // The axis, where the curve is away from it (an eighth of the period in,
        // and near its end, where the curve is about half its sum above it).
        const int axisRow = (image.height() + 1) / 2;
        EXPECT_TRUE(isBlack(image.pixel(image.width() / 8, axisRow))) << row.side;
        EXPECT_TRUE(isBlack(image.pixel(image.width() - 3, axisRow))) << row.side;

        // Where the curve is flat at its top it is as thick as its pen, and
        // there it lies at M - (9/8) * M / 2 rows.
        const int top = static_cast<int>(
            std::lround(std::asin(0.25) / (2 * std::numbers::pi) * static_cast<double>(image.width() + 1)));
        EXPECT_EQ(redPixelsInColumn(image, top), row.penWidth) << row.side;
        const int topRow = axisRow - static_cast<int>(std::lround(9.0 / 8.0 * axisRow / 2.0));
        EXPECT_TRUE(isRed(image.pixel(top, topRow))) << row.side;
        // The lowest point, at three quarters of the period, is on the bottom edge.
        EXPECT_GT(redPixelsInColumn(image, 3 * image.width() / 4), 0) << row.side;
        for (int y = 0; y < axisRow; ++y)
            EXPECT_FALSE(isRed(image.pixel(3 * image.width() / 4, y))) << row.side << " row " << y;
    }
}

} // namespace
