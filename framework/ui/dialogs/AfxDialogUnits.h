#pragma once

// Dialog templates measure in dialog units: a quarter of the dialog font's
// average character width across, an eighth of its height down.

#include <afx/core/resources/AfxResources.h>

#include <QFont>
#include <QRect>
#include <QSize>

// The font a dialog template names, or the system's dialog font when the
// template names none or one the system lacks.
QFont AfxDialogFont(const AfxDialogResource& dialog);

// The average character width and the height of the font, in pixels.
QSize AfxDialogBaseUnits(const QFont& font);

// A rectangle in dialog units as pixels, for a font of these base units.
QRect AfxDialogUnitsToPixels(int x, int y, int cx, int cy, QSize baseUnits);
