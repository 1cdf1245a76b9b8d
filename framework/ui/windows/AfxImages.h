#pragma once

// Artwork by resource id: icons, bitmaps and the toolbar's button images, as Qt
// images. A missing id or an image that cannot be read gives a null result.

#include <afx/core/objects/AfxTypes.h>

#include <QIcon>
#include <QImage>
#include <QSize>

#include <optional>
#include <vector>

// The icon group with all its images; an icon with a large rendering gets it too.
QIcon AfxLoadIcon(UINT nID);

// The bitmap as it is stored, indexed colours included.
QImage AfxLoadBitmap(UINT nID);

// The light grey that toolbar images are drawn on; it shows as the toolbar's own
// background.
inline constexpr QRgb AfxToolBarBackground = qRgb(192, 192, 192);

// Image nImage of a strip of buttonSize images side by side, with the background
// made transparent; null when the strip is too narrow to hold it.
QImage AfxToolBarButtonImage(const QImage& strip, int nImage, QSize buttonSize);

// A button image as an icon that stays sharp on a high-density screen: the
// image itself, and every pixel doubled for twice the density.
QIcon AfxPixelArtIcon(const QImage& image);

// One item of a toolbar: a command with its image, or a separator (nID 0, null icon).
struct AfxToolBarButton {
    UINT nID = 0;
    QIcon icon;
};

// The toolbar resource nID with its buttons' images from the bitmap of the same
// id; nothing when the toolbar or the bitmap is missing or the bitmap holds
// fewer images than the toolbar has buttons.
std::optional<std::vector<AfxToolBarButton>> AfxLoadToolBarButtons(UINT nID);
