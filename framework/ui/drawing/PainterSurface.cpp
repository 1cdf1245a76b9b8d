/*
 * Paints text and filled rectangles through a borrowed QPainter, and measures text with that
 * painter's own metrics, so an extent matches the background box drawn. Selecting a font changes
 * the painter itself, which later drawing and measuring read. The save at construction and the
 * restore at destruction bracket all this, so the painter must outlive the surface.
 */
#include "PainterSurface.h"

#include <afx/ui/drawing/AfxQtFont.h>

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include <new>

QColor AfxColourOf(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// A positive nUnitsPerInch wins; otherwise the device's vertical dpi is taken, or 96 when the
// painter has no device.
PainterSurface::PainterSurface(QPainter& painter, const CRect& area, int nUnitsPerInch)
    : m_painter(painter), m_area(area), m_deviceFont(painter.font()),
      m_nUnitsPerInch(nUnitsPerInch > 0  ? nUnitsPerInch
                      : painter.device() ? painter.device()->logicalDpiY()
                                         : 96)
{
    m_painter.save();
}

PainterSurface::~PainterSurface()
{
    // A drawing that ran out of memory is being given up; a painter that
    // writes what it paints may need memory to restore its state, and a
    // destructor must not throw.
    try {
        m_painter.restore();
    } catch (const std::bad_alloc&) {
    }
}

void PainterSurface::textOut(CPoint topLeft, std::string_view text, const AfxTextAttributes& attributes)
{
    const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QFontMetrics metrics = m_painter.fontMetrics();
    const int x = static_cast<int>(topLeft.x);
    const int y = static_cast<int>(topLeft.y);
    if (attributes.backgroundMode == OPAQUE)
        m_painter.fillRect(QRect(x, y, metrics.horizontalAdvance(string), metrics.height()),
                           AfxColourOf(attributes.backgroundColour));
    m_painter.setPen(AfxColourOf(attributes.textColour));
    // drawText places the baseline, so the ascent is added: with y 10 and ascent 12 the baseline
    // is at 22 and the text's top at 10.
    m_painter.drawText(x, y + metrics.ascent(), string);
}

void PainterSurface::fillRect(const CRect& rect, COLORREF colour)
{
    if (rect.Width() > 0 && rect.Height() > 0)
        m_painter.fillRect(
            QRect(static_cast<int>(rect.left), static_cast<int>(rect.top), rect.Width(), rect.Height()),
            AfxColourOf(colour));
}

void PainterSurface::selectFont(const LOGFONT& font)
{
    // Starts from the font kept at construction, not the painter's current one, so an earlier
    // selection does not carry over.
    m_painter.setFont(AfxQtFont(font, m_deviceFont));
}

CSize PainterSurface::textExtent(std::string_view text) const
{
    const QFontMetrics metrics = m_painter.fontMetrics();
    const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return CSize(metrics.horizontalAdvance(string), metrics.height());
}

TEXTMETRIC PainterSurface::textMetrics() const
{
    return AfxTextMetricsOf(m_painter.fontMetrics(), m_painter.font());
}
