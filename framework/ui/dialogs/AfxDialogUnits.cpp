/*
 * Picks a template's font, derives the base units from its metrics and scales template rectangles
 * by them. The three steps depend on each other: rectangles fit their text only if the base units
 * come from the font the dialog really uses.
 */
#include "AfxDialogUnits.h"

#include <afx/core/resources/AfxStyles.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>

#include <cmath>

namespace {

// Rounds to the nearest pixel, halves away from zero: 7 units at base 6 and divisor 4 are 10.5, so
// 11.
int scaled(int units, int baseUnit, int divisor)
{
    return static_cast<int>(std::lround(static_cast<double>(units) * baseUnit / divisor));
}

} // namespace

QFont AfxDialogFont(const AfxDialogResource& dialog)
{
    const QFont systemFont = QApplication::font("QDialog");
    if (!(dialog.dwStyle & DS_SETFONT) || !dialog.lpszFontName || !*dialog.lpszFontName)
        return systemFont;
    const QString family = QString::fromUtf8(dialog.lpszFontName);
    QFont font(family);
    if (dialog.wPointSize > 0)
        font.setPointSize(dialog.wPointSize);
    // The font matcher always finds some font; only one of the named family will do.
    if (QFontInfo(font).family().compare(family, Qt::CaseInsensitive) != 0)
        return systemFont;
    return font;
}

QSize AfxDialogBaseUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int letters =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Halves the width per letter pair, rounding up: 338 / 26 = 13, and (13 + 1) / 2 = 7.
    return QSize((letters / 26 + 1) / 2, metrics.height());
}

QRect AfxDialogUnitsToPixels(int x, int y, int cx, int cy, QSize baseUnits)
{
    return QRect(scaled(x, baseUnits.width(), 4), scaled(y, baseUnits.height(), 8),
                 scaled(cx, baseUnits.width(), 4), scaled(cy, baseUnits.height(), 8));
}
