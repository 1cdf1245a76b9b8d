#pragma once

#include <QString>

class QFontMetrics;

// path as it fits in maxWidth pixels of metrics' font: whole when it fits;
// else the start of its folders, "…" and the whole file name ("/home/ana/me…/
// wave.txt"), as much of the start as fits; and when not even "…/" and the
// name fit, the name cut in its middle.
QString AfxShortenedPath(const QString& path, const QFontMetrics& metrics, int maxWidth);
