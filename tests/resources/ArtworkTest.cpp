/*
 * Checks the icons, the toolbar strip and the button images at two levels: the raw bytes of the
 * resource files, and the Qt images the loaders build from them. The file checks read header
 * fields at fixed offsets, so each asserts the length first. The strip is the reference for the
 * buttons: their pixels are compared with it at 1x and with its larger counterpart at 2x. The last
 * group draws the buttons on a light and a dark bar and measures contrast, changing the
 * application's palette only while the buttons load.
 */
#include "ResourceSetFixture.h"

#include "resource.h"
#include <afx/ui/windows/AfxImages.h>

#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The program's artwork as the framework's loaders give it: the icons, the
// toolbar strip and its buttons.

std::uint16_t word(const QByteArray& data, int offset)
{
    // Low byte first, as icon and bitmap files store numbers: bytes 04 00 give 4. Each byte goes
    // through uint8_t because a signed char of 0x80 or more would fill the upper bits. The caller
    // makes sure that offset + 1 lies inside the data.
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(data[offset]) |
                                      (static_cast<std::uint8_t>(data[offset + 1]) << 8));
}

// A file that cannot be opened gives an empty array, so the callers' size assertions fail before
// any byte is read.
QByteArray fileBytes(const char* path)
{
    QFile file(QString::fromUtf8(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct IconRow {
    const char* name;
    UINT nID;
};

// GoogleTest finds this by the row's type and prints the name for a failing row instead of the
// bytes of the struct.
void PrintTo(const IconRow& row, std::ostream* os)
{
    *os << row.name;
}

class IconTest : public WithSinuscribeResources<::testing::TestWithParam<IconRow>> {};

TEST_P(IconTest, IsAGroupOfTwoSixteenColourImages)
{
    const AfxImageResource* pIcon = AfxFindIcon(GetParam().nID);
    ASSERT_NE(pIcon, nullptr);
    const QByteArray ico = fileBytes(pIcon->lpszPath);
    // A 6-byte header and two 16-byte directory entries, 38 bytes in all, are read below.
    ASSERT_GE(ico.size(), 6 + 2 * 16);
    EXPECT_EQ(word(ico, 2), 1) << "an icon file";
    ASSERT_EQ(word(ico, 4), 2) << "two images";
    std::set<int> sizes;
    for (int entry = 0; entry < 2; ++entry) {
        // The entries start at bytes 6 and 22. Within an entry, byte 0 is the width, byte 2 the
        // colour count and bytes 6 and 7 the bits per pixel.
        const int offset = 6 + 16 * entry;
        sizes.insert(static_cast<std::uint8_t>(ico[offset]));
        EXPECT_EQ(static_cast<std::uint8_t>(ico[offset + 2]), 16) << "colours of image " << entry;
        EXPECT_EQ(word(ico, offset + 6), 4) << "bits per pixel of image " << entry;
    }
    // A set leaves the order of the images free, yet two images of the same width would collapse
    // into one element and fail here.
    EXPECT_EQ(sizes, (std::set<int>{16, 32}));

    const QIcon icon = AfxLoadIcon(GetParam().nID);
    ASSERT_FALSE(icon.isNull());
    EXPECT_TRUE(icon.availableSizes().contains(QSize(32, 32)));
    EXPECT_TRUE(icon.availableSizes().contains(QSize(16, 16)));
    const QImage small = icon.pixmap(QSize(16, 16)).toImage();
    EXPECT_EQ(small.size(), QSize(16, 16));
    // Pixel (15, 0) is the top right corner of the 16 by 16 image.
    EXPECT_EQ(qAlpha(small.pixel(15, 0)), 0) << "the corner shows what lies behind the icon";
}

INSTANTIATE_TEST_SUITE_P(Icons, IconTest,
                         ::testing::Values(IconRow{"Application", IDR_MAINWINDOW},
                                           IconRow{"Document", IDI_DOCUMENT}),
                         RowTestName<IconRow>);

class ImageLoaderTest : public WithSinuscribeResources<> {};

TEST_F(ImageLoaderTest, ApplicationIconHasALargeRenderingForTheDesktop)
{
    // Starting from 0 makes an icon without any sizes fail the check below.
    int largest = 0;
    for (const QSize& size : AfxLoadIcon(IDR_MAINWINDOW).availableSizes())
        largest = std::max(largest, size.width());
    EXPECT_GE(largest, 128);
}

TEST_F(ImageLoaderTest, ToolBarBitmapIsAFourBitStripInTheStandardPalette)
{
    const AfxImageResource* pBitmap = AfxFindBitmap(IDR_MAINWINDOW);
    ASSERT_NE(pBitmap, nullptr);
    const QByteArray bmp = fileBytes(pBitmap->lpszPath);
    // 54 bytes are the 14-byte file header and the 40-byte info header; the bits per pixel stand
    // 14 bytes into the second, at 28.
    ASSERT_GE(bmp.size(), 54);
    EXPECT_EQ(bmp.left(2), QByteArray("BM"));
    EXPECT_EQ(word(bmp, 28), 4) << "bits per pixel";

    const QImage strip = AfxLoadBitmap(IDR_MAINWINDOW);
    // Eight images of 16 by 15 side by side: 8 * 16 = 128.
    ASSERT_EQ(strip.size(), QSize(128, 15));
    // The order counts, since the tables are compared index by index: light grey (192) is entry 7
    // and dark grey (128) entry 8.
    const QList<QRgb> standard{
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    EXPECT_EQ(strip.colorTable(), standard);
    EXPECT_EQ(strip.pixel(0, 0), AfxToolBarBackground) << "drawn on light grey";
}

TEST_F(ImageLoaderTest, ButtonImagesShowTheBackgroundAsTransparent)
{
    const QImage strip = AfxLoadBitmap(IDR_MAINWINDOW);
    std::set<QByteArray> distinct;
    for (int nImage = 0; nImage < 8; ++nImage) {
        const QImage image = AfxToolBarButtonImage(strip, nImage, QSize(16, 15));
        ASSERT_EQ(image.size(), QSize(16, 15)) << "image " << nImage;
        int transparent = 0;
        for (int y = 0; y < 15; ++y) {
            for (int x = 0; x < 16; ++x) {
                const QRgb pixel = image.pixel(x, y);
                const bool isClear = qAlpha(pixel) == 0;
                transparent += isClear;
                // Setting the alpha bits compares the colour alone, so a partly transparent grey
                // pixel is caught too.
                EXPECT_TRUE(isClear || (pixel | 0xFF000000) != AfxToolBarBackground)
                    << "image " << nImage << " keeps grey at " << x << "," << y;
                // Holds in both directions: a pixel is clear exactly where the strip has the
                // background. Pixel x = 5 of image 3 comes from column 3 * 16 + 5 = 53.
                EXPECT_EQ(isClear, strip.pixel(nImage * 16 + x, y) == AfxToolBarBackground);
            }
        }
        EXPECT_GT(transparent, 0) << "image " << nImage;
        // Fewer than 210 of the 240 pixels may be clear, so at least 31 are drawn.
        EXPECT_LT(transparent, 16 * 15 - 30) << "image " << nImage << " draws something";
        // The byte array copies the pixels, which must outlive this turn's image; equal images
        // would leave fewer than eight elements.
        distinct.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
    }
    EXPECT_EQ(distinct.size(), 8u) << "eight different images";
    // Image 8 would begin at column 128, one past the last column of the strip.
    EXPECT_TRUE(AfxToolBarButtonImage(strip, 8, QSize(16, 15)).isNull()) << "beyond the strip";
}

QImage argb(const QPixmap& pixmap)
{
    // Images in different formats do not compare equal, and a pixmap may keep its pixels
    // premultiplied, so both renderings are brought to one format first.
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// At 1x a button shows its image of the strip exactly; at 2x the image of the
// strip drawn for twice the density, which is not the 1x image with every
// pixel doubled, though it has the same colours.
TEST_F(ImageLoaderTest, ToolBarButtonsFollowTheResourceAndAreDrawnForTwiceTheDensity)
{
    const auto buttons = AfxLoadToolBarButtons(IDR_MAINWINDOW);
    ASSERT_TRUE(buttons.has_value());
    ASSERT_EQ(buttons->size(), 11u);
    // A 0 marks an item without a command or icon. The other eight match the eight images of the
    // strip.
    const UINT expected[] = {0xE100, 0xE101, 0xE103, 0, 0xE123, 0xE122, 0xE125, 0, 0xE107, 0, 0xE140};
    for (size_t i = 0; i < 11; ++i) {
        EXPECT_EQ((*buttons)[i].nID, expected[i]) << "item " << i;
        EXPECT_EQ((*buttons)[i].icon.isNull(), expected[i] == 0) << "item " << i;
    }
    const QImage strip = AfxLoadBitmap(IDR_MAINWINDOW);
    const QImage stripAtTwice = AfxLoadBitmapAtTwice(IDR_MAINWINDOW);
    ASSERT_EQ(stripAtTwice.size(), strip.size() * 2);
    EXPECT_EQ(stripAtTwice.colorTable(), strip.colorTable()) << "the same sixteen colours";

    // Counts only items with an icon, because the others take no image: item 4 (0xE123) shows
    // image 3.
    int nImage = 0;
    for (const AfxToolBarButton& button : *buttons) {
        if (button.nID == 0)
            continue;
        SCOPED_TRACE(nImage);
        const QImage normal = argb(button.icon.pixmap(QSize(16, 15), 1.0));
        const QImage large = argb(button.icon.pixmap(QSize(16, 15), 2.0));
        EXPECT_EQ(normal, AfxToolBarButtonImage(strip, nImage, QSize(16, 15)));
        EXPECT_EQ(large, AfxToolBarButtonImage(stripAtTwice, nImage, QSize(32, 30)));
        // Each 1x pixel would cover a 2 by 2 block if merely doubled: (5, 3) at 2x is held against
        // (2, 1) at 1x. One difference is enough.
        int notDoubled = 0;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 32; ++x)
                notDoubled += large.pixel(x, y) != normal.pixel(x / 2, y / 2);
        }
        EXPECT_GT(notDoubled, 0) << "drawn at 2x, not doubled";
        ++nImage;
    }
}

// The contrast ratio of two colours as the web's accessibility guidelines
// define it: from 1 (the same) to 21 (black on white).
double contrast(QRgb first, QRgb second)
{
    const auto luminance = [](QRgb colour) {
        const auto linear = [](int channel) {
            const double c = channel / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) +
               0.0722 * linear(qBlue(colour));
    };
    const double a = luminance(first) + 0.05;
    const double b = luminance(second) + 0.05;
    // The lighter colour goes on top, so the order of the arguments does not matter. White on
    // black gives (1 + 0.05) / (0 + 0.05) = 21, and the added 0.05 keeps the divisor above zero.
    return std::max(a, b) / std::min(a, b);
}

struct BarRow {
    const char* name;
    QRgb window;
};

void PrintTo(const BarRow& row, std::ostream* os)
{
    *os << row.name;
}

class ButtonsOnABar : public WithSinuscribeResources<::testing::TestWithParam<BarRow>> {};

// Each button, enabled and disabled, drawn on the bar's colour: two of the
// colours that cover a part of it differ by a contrast of 3 at least (the
// guidelines' least for a graphic), so the drawing stands out from what lies
// around it. On a dark bar the navy question mark and a faded disabled image
// would not.
TEST_P(ButtonsOnABar, StandOutEnabledAndDisabled)
{
    QPalette palette = QGuiApplication::palette();
    const QPalette before = palette;
    palette.setColor(QPalette::Window, GetParam().window);
    palette.setColor(QPalette::Button, GetParam().window);
    QGuiApplication::setPalette(palette);
    const auto buttons = AfxLoadToolBarButtons(IDR_MAINWINDOW);
    // Restored before the assertion, which would otherwise leave the test early with the row's
    // palette still set for later tests. The pixmaps are asked for after this, so whatever the
    // icons take from the palette they must take while loading.
    QGuiApplication::setPalette(before);
    ASSERT_TRUE(buttons.has_value());
    for (const AfxToolBarButton& button : *buttons) {
        if (button.nID == 0)
            continue;
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
            for (const double scale : {1.0, 2.0}) {
                SCOPED_TRACE(std::to_string(button.nID) +
                             (mode == QIcon::Disabled ? " disabled" : " enabled") + " at " +
                             std::to_string(scale));
                QImage shown(QSize(16, 15) * scale, QImage::Format_ARGB32);
                // Clear pixels then count as the bar's colour, and translucent ones blend with it
                // as they would on screen.
                shown.fill(GetParam().window);
                QPainter painter(&shown);
                painter.drawPixmap(0, 0, button.icon.pixmap(QSize(16, 15), scale, mode));
                painter.end();
                std::map<QRgb, int> counts;
                for (int y = 0; y < shown.height(); ++y) {
                    for (int x = 0; x < shown.width(); ++x)
                        ++counts[shown.pixel(x, y)];
                }
                // Colours that cover a part of the button, not a stray pixel.
                const int least = shown.width() * shown.height() / 30;
                // The contrast of a colour with itself, and the result if only one colour reaches
                // the least count, which is 8 pixels at 1x and 32 at 2x.
                double best = 1.0;
                for (const auto& [first, firstCount] : counts) {
                    for (const auto& [second, secondCount] : counts) {
                        if (firstCount >= least && secondCount >= least)
                            best = std::max(best, contrast(first, second));
                    }
                }
                EXPECT_GE(best, 3.0);
            }
        }
    }
}

// Navy (0, 0, 128) shows why both rows are needed: its contrast is about 13.9 on the light bar but
// only about 1.3 on the dark one.
INSTANTIATE_TEST_SUITE_P(Themes, ButtonsOnABar,
                         ::testing::Values(BarRow{"Light", qRgb(239, 239, 239)},
                                           BarRow{"AdwaitaDark", qRgb(53, 53, 53)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageLoaderTest, MissingIdsGiveNullImages)
{
    // The kind of resource matters as well as the number: IDI_DOCUMENT loads as an icon above, yet
    // gives no bitmap and no toolbar.
    EXPECT_TRUE(AfxLoadIcon(IDD_ABOUT).isNull());
    EXPECT_TRUE(AfxLoadBitmap(IDI_DOCUMENT).isNull());
    EXPECT_FALSE(AfxLoadToolBarButtons(IDI_DOCUMENT).has_value());
}

} // namespace
