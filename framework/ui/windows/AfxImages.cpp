/*
 * Turns artwork found by resource id into Qt icons and images, and toolbar strips into button
 * icons. AfxLoadToolBarButtons joins the steps: it loads the strip and its double-size twin, cuts
 * one cell from each per command, and has AfxPixelArtIcon pair them and add their embossed
 * disabled looks. Nothing is kept between calls, so the palette is read afresh at each load.
 */
#include "AfxImages.h"

#include <afx/core/resources/AfxResources.h>

#include <QGuiApplication>
#include <QPalette>
#include <QPixmap>
#include <QString>

QIcon AfxLoadIcon(UINT nID)
{
    const AfxImageResource* pIcon = AfxFindIcon(nID);
    if (!pIcon)
        return QIcon();
    QIcon icon(QString::fromUtf8(pIcon->lpszPath));
    // A QIcon made from a path is not null even when the file cannot be read; its empty list of
    // sizes tells.
    if (icon.availableSizes().isEmpty())
        return QIcon();
    if (pIcon->lpszLargePath)
        icon.addFile(QString::fromUtf8(pIcon->lpszLargePath));
    return icon;
}

QImage AfxLoadBitmap(UINT nID)
{
    const AfxImageResource* pBitmap = AfxFindBitmap(nID);
    if (!pBitmap)
        return QImage();
    return QImage(QString::fromUtf8(pBitmap->lpszPath));
}

QImage AfxLoadBitmapAtTwice(UINT nID)
{
    const AfxImageResource* pBitmap = AfxFindBitmap(nID);
    if (!pBitmap || !pBitmap->lpszLargePath)
        return QImage();
    return QImage(QString::fromUtf8(pBitmap->lpszLargePath));
}

QImage AfxToolBarButtonImage(const QImage& strip, int nImage, QSize buttonSize, bool bKeepBackground)
{
    // Image 2 of 16 by 15 buttons is the cell from x 32 to 47. A null strip contains no cell, so a
    // missing double-size strip ends below with a null image.
    const QRect cell(QPoint(nImage * buttonSize.width(), 0), buttonSize);
    if (nImage < 0 || buttonSize.isEmpty() || !strip.rect().contains(cell))
        return QImage();
    // This format has one 32-bit value with alpha per pixel, which the cast to QRgb below relies
    // on and an indexed strip lacks.
    QImage image = strip.copy(cell).convertToFormat(QImage::Format_ARGB32);
    if (bKeepBackground)
        return image;
    for (int y = 0; y < image.height(); ++y) {
        auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qRgb(qRed(pixels[x]), qGreen(pixels[x]), qBlue(pixels[x])) == AfxToolBarBackground)
                pixels[x] = qRgba(0, 0, 0, 0);
        }
    }
    return image;
}

QImage AfxEmbossedImage(const QImage& image)
{
    QImage embossed = image.convertToFormat(QImage::Format_ARGB32);
    // What is not the drawing becomes the background: the grey one the image
    // kept, or none.
    bool bOpaque = false;
    for (int y = 0; y < image.height() && !bOpaque; ++y) {
        for (int x = 0; x < image.width() && !bOpaque; ++x)
            bOpaque = image.pixel(x, y) == AfxToolBarBackground;
    }
    const QRgb background = bOpaque ? AfxToolBarBackground : qRgba(0, 0, 0, 0);
    // Positions outside the image count as no drawing, so the test up and to the left also works
    // in the first row and column. White pixels are no drawing either and get no shade.
    const auto isDrawing = [&](int x, int y) {
        if (!image.rect().contains(x, y))
            return false;
        const QRgb pixel = image.pixel(x, y);
        return qAlpha(pixel) != 0 && (pixel | 0xFF000000) != AfxToolBarBackground &&
               (pixel | 0xFF000000) != qRgb(255, 255, 255);
    };
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Shade wins over white: a lone pixel drawn at (3,3) turns grey there and white at
            // (4,4). The tests read the source image, so pixels already written do not disturb
            // them.
            if (isDrawing(x, y))
                embossed.setPixel(x, y, AfxEmbossShade);
            else if (isDrawing(x - 1, y - 1))
                embossed.setPixel(x, y, qRgb(255, 255, 255));
            else
                embossed.setPixel(x, y, background);
        }
    }
    return embossed;
}

QIcon AfxPixelArtIcon(const QImage& image, const QImage& imageAtTwice)
{
    QIcon icon;
    if (image.isNull())
        return icon;
    // Only an image of exactly twice the size is taken; otherwise unsmoothed scaling turns each
    // pixel into a sharp 2 by 2 block.
    const QImage twice = imageAtTwice.size() == image.size() * 2
                             ? imageAtTwice
                             : image.scaled(image.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
        const auto look = [mode](const QImage& drawn) {
            return mode == QIcon::Disabled ? AfxEmbossedImage(drawn) : drawn;
        };
        icon.addPixmap(QPixmap::fromImage(look(image)), mode);
        QPixmap large = QPixmap::fromImage(look(twice));
        // With this a 32 by 30 pixmap counts as a denser 16 by 15 one and not as a larger image.
        large.setDevicePixelRatio(2.0);
        icon.addPixmap(large, mode);
    }
    return icon;
}

bool AfxIsDarkPalette()
{
    constexpr int middleGrey = 128;
    return QGuiApplication::palette().color(QPalette::Window).lightness() < middleGrey;
}

std::optional<std::vector<AfxToolBarButton>> AfxLoadToolBarButtons(UINT nID)
{
    const AfxToolBarResource* pToolBar = AfxFindToolBar(nID);
    if (!pToolBar)
        return std::nullopt;
    const QImage strip = AfxLoadBitmap(nID);
    if (strip.isNull())
        return std::nullopt;
    const QImage stripAtTwice = AfxLoadBitmapAtTwice(nID);
    const bool bKeepBackground = AfxIsDarkPalette();
    const QSize buttonSize(pToolBar->wWidth, pToolBar->wHeight);
    std::vector<AfxToolBarButton> buttons;
    int nImage = 0;
    for (const WORD nCommand : pToolBar->items) {
        AfxToolBarButton button;
        button.nID = nCommand;
        if (nCommand != 0) {
            const QImage image = AfxToolBarButtonImage(strip, nImage, buttonSize, bKeepBackground);
            if (image.isNull())
                return std::nullopt;
            button.icon = AfxPixelArtIcon(
                image, AfxToolBarButtonImage(stripAtTwice, nImage, buttonSize * 2, bKeepBackground));
            // Separators take no cell: for the items 7, 0, 9 the images used are 0 and 1.
            ++nImage;
        }
        buttons.push_back(std::move(button));
    }
    return buttons;
}
