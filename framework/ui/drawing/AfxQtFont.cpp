/*
 * Translates between LOGFONT attributes and Qt fonts, and Qt's font measurements into a
 * TEXTMETRIC.
 */
#include "AfxQtFont.h"

#include <QFontMetrics>

#include <algorithm>
#include <cstdlib>

QFont AfxQtFont(const LOGFONT& logFont, const QFont& deviceFont)
{
    QFont font = deviceFont;
    if (logFont.lfFaceName[0] != '\0')
        font.setFamily(QString::fromUtf8(logFont.lfFaceName));
    if (logFont.lfHeight != 0)
        font.setPixelSize(static_cast<int>(std::abs(logFont.lfHeight)));
    // A weight of 0 means normal here; unlike height and face, it is not taken from the device's
    // font.
    font.setWeight(static_cast<QFont::Weight>(logFont.lfWeight == 0 ? FW_NORMAL : logFont.lfWeight));
    font.setItalic(logFont.lfItalic != FALSE);
    return font;
}

TEXTMETRIC AfxTextMetricsOf(const QFontMetrics& metrics, const QFont& font)
{
    // A font sized in points has no pixel size (-1), so the full height stands in and the internal
    // leading becomes 0.
    const int emHeight = font.pixelSize() > 0 ? font.pixelSize() : metrics.height();
    return TEXTMETRIC{metrics.height(),  metrics.ascent(),
                      metrics.descent(), std::max(0, metrics.height() - emHeight),
                      metrics.leading(), metrics.averageCharWidth()};
}
