#include "AfxShortenedPath.h"

#include <QFontMetrics>

namespace {

const QString ellipsis(QChar(0x2026));

} // namespace

QString AfxShortenedPath(const QString& path, const QFontMetrics& metrics, int maxWidth)
{
    if (metrics.horizontalAdvance(path) <= maxWidth)
        return path;
    const qsizetype nameStart = path.lastIndexOf('/') + 1;
    const QString name = path.mid(nameStart);
    const QString tail = ellipsis + "/" + name;
    if (nameStart == 0 || metrics.horizontalAdvance(tail) > maxWidth)
        return metrics.elidedText(name, Qt::ElideMiddle, maxWidth);
    // The longest start of the folders that fits before the tail.
    qsizetype fits = 0;
    for (qsizetype low = 1, high = nameStart - 1; low <= high;) {
        qsizetype middle = (low + high) / 2;
        // A character of two code units is kept whole or left out.
        if (path.at(middle - 1).isHighSurrogate())
            --middle;
        if (middle > 0 && metrics.horizontalAdvance(path.left(middle) + tail) <= maxWidth) {
            fits = middle;
            low = (low + high) / 2 + 1;
        } else {
            high = (low + high) / 2 - 1;
        }
    }
    return path.left(fits) + tail;
}
