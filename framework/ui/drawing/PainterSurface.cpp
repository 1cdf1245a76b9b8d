#include "PainterSurface.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include <new>

QColor AfxColourOf(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

PainterSurface::PainterSurface(QPainter& painter, const CRect& area) : m_painter(painter), m_area(area)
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
    m_painter.drawText(x, y + metrics.ascent(), string);
}
