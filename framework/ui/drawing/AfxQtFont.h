#pragma once

#include <afx/ui/drawing/CFont.h>

#include <QFont>

// The Qt font a LOGFONT stands for on a device whose own font is deviceFont:
// what the attributes leave open (no height, no face) is the device's.
QFont AfxQtFont(const LOGFONT& logFont, const QFont& deviceFont);

class QFontMetrics;

// What metrics measure of font, in the units the font's pixel size is given in.
TEXTMETRIC AfxTextMetricsOf(const QFontMetrics& metrics, const QFont& font);
