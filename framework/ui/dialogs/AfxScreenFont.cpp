/*
 * Converts a font sized in points to pixels; one already sized in pixels keeps its size.
 */
#include "AfxScreenFont.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>

#include <cmath>

QFont AfxScreenFont()
{
    QFont font = QGuiApplication::font();
    // pixelSize() is -1 for a font sized in points.
    if (font.pixelSize() <= 0)
        font.setPixelSize(static_cast<int>(std::lround(font.pointSizeF() * AFX_SCREEN_DPI / 72.0)));
    return font;
}

void AfxLoadScreenFont()
{
    (void)QFontMetrics(AfxScreenFont()).horizontalAdvance(QStringLiteral("0.5 Hz"));
}
