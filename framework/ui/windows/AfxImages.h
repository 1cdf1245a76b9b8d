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
// The same bitmap drawn at twice its size, for twice the density; null when
// the resources hold none.
QImage AfxLoadBitmapAtTwice(UINT nID);

// The light grey that toolbar images are drawn on; it shows as the toolbar's own
// background.
inline constexpr QRgb AfxToolBarBackground = qRgb(192, 192, 192);
// The dark grey of a disabled button's drawing.
inline constexpr QRgb AfxEmbossShade = qRgb(128, 128, 128);

// Image nImage of a strip of buttonSize images side by side, with the background
// made transparent unless bKeepBackground; null when the strip is too narrow
// to hold it.
QImage AfxToolBarButtonImage(const QImage& strip, int nImage, QSize buttonSize, bool bKeepBackground = false);

// A button image as an icon that stays sharp on a high-density screen: the
// image itself, and for twice the density the image drawn at that size, or,
// with none, every pixel doubled. Disabled, it is the image's shape embossed
// in grey over a white shadow (AfxEmbossedImage), which reads on light and
// dark bars alike, where a faded image vanishes on a dark one.
QIcon AfxPixelArtIcon(const QImage& image, const QImage& imageAtTwice = QImage());

// The disabled look of a button image: every pixel of its drawing dark grey,
// with a white copy one pixel down and to the right beneath it; the
// background as it was.
QImage AfxEmbossedImage(const QImage& image);

// Whether the application's palette is a dark one: its window colour is
// darker than middle grey.
bool AfxIsDarkPalette();

// One item of a toolbar: a command with its image, or a separator (nID 0, null icon).
struct AfxToolBarButton {
    UINT nID = 0;
    QIcon icon;
};

// The toolbar resource nID with its buttons' images from the bitmap of the same
// id; nothing when the toolbar or the bitmap is missing or the bitmap holds
// fewer images than the toolbar has buttons. Under a dark palette the images
// keep their light grey background, on which they are drawn to be seen.
std::optional<std::vector<AfxToolBarButton>> AfxLoadToolBarButtons(UINT nID);
