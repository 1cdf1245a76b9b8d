/*
 * Loads icons and bitmaps by resource id and cuts toolbar strips into button icons. A failed
 * lookup or load gives an empty result, which the toolbar loader passes on as no toolbar at all.
 */
#include "AfxImages.h"

#include <afx/core/resources/AfxResources.h>

#include <QPixmap>
#include <QString>

QIcon AfxLoadIcon(UINT nID)
{
    const AfxImageResource* pIcon = AfxFindIcon(nID);
    if (!pIcon)
        return QIcon();
    QIcon icon(QString::fromUtf8(pIcon->lpszPath));
    // An icon made from an unreadable file is not null in Qt, but it has no sizes.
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

QImage AfxToolBarButtonImage(const QImage& strip, int nImage, QSize buttonSize)
{
    const QRect cell(QPoint(nImage * buttonSize.width(), 0), buttonSize);
    // With buttons 16 wide, image 3 covers columns 48 to 63; a strip only 60 wide yields a null
    // image.
    if (nImage < 0 || buttonSize.isEmpty() || !strip.rect().contains(cell))
        return QImage();
    // The conversion gives 32-bit pixels, which the QRgb access below depends on.
    QImage image = strip.copy(cell).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Rebuilding the colour makes it opaque, so the pixel's own alpha plays no part in the
            // comparison.
            if (qRgb(qRed(pixels[x]), qGreen(pixels[x]), qBlue(pixels[x])) == AfxToolBarBackground)
                pixels[x] = qRgba(0, 0, 0, 0);
        }
    }
    return image;
}

QIcon AfxPixelArtIcon(const QImage& image)
{
    QIcon icon;
    if (image.isNull())
        return icon;
    icon.addPixmap(QPixmap::fromImage(image));
    // Doubling without smoothing keeps pixels sharp on high-density screens; the ratio of 2 keeps
    // the icon's shown size.
    QPixmap doubled =
        QPixmap::fromImage(image.scaled(image.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    doubled.setDevicePixelRatio(2.0);
    icon.addPixmap(doubled);
    return icon;
}

std::optional<std::vector<AfxToolBarButton>> AfxLoadToolBarButtons(UINT nID)
{
    const AfxToolBarResource* pToolBar = AfxFindToolBar(nID);
    if (!pToolBar)
        return std::nullopt;
    const QImage strip = AfxLoadBitmap(nID);
    if (strip.isNull())
        return std::nullopt;
    const QSize buttonSize(pToolBar->wWidth, pToolBar->wHeight);
    std::vector<AfxToolBarButton> buttons;
    int nImage = 0;
    for (const WORD nCommand : pToolBar->items) {
        AfxToolBarButton button;
        button.nID = nCommand;
        // A zero entry uses no picture: items 100, 0, 101 take pictures 0 and 1.
        if (nCommand != 0) {
            const QImage image = AfxToolBarButtonImage(strip, nImage++, buttonSize);
            if (image.isNull())
                return std::nullopt;
            button.icon = AfxPixelArtIcon(image);
        }
        buttons.push_back(std::move(button));
    }
    return buttons;
}
