#include "drawing/PixelSurface.h"

#include "drawing/LineRasterizer.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QVarLengthArray>

PixelSurface::PixelSurface(QPainter& painter, const CRect& area) : PainterSurface(painter, area)
{
    this->painter().setRenderHint(QPainter::Antialiasing, false);
}

void PixelSurface::lineTo(CPoint from, CPoint to, const LOGPEN& pen)
{
    if (pen.lopnStyle == PS_NULL)
        return;
    QPainter& painter = this->painter();
    if (pen.lopnWidth.x > 1) {
        painter.setPen(
            QPen(AfxColourOf(pen.lopnColor), pen.lopnWidth.x, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
        return;
    }
    // Clipped to what the device shows, not to the drawing area: a window's
    // device context may paint beyond the area its surface was given.
    const QRect device(0, 0, painter.device()->width(), painter.device()->height());
    const QRect shown = painter.transform().inverted().mapRect(device).adjusted(-1, -1, 1, 1);
    m_pixels.clear();
    RasterizeLine(from, to, CRect(shown.left(), shown.top(), shown.right() + 1, shown.bottom() + 1),
                  m_pixels);
    if (m_pixels.empty())
        return;
    const QColor colour = AfxColourOf(pen.lopnColor);
    if (painter.device()->devicePixelRatioF() > 1.0) {
        // On a high-density screen a unit spans several device pixels; a point
        // would paint only one of them and leave the line dotted. Filling the
        // whole unit draws the line exactly as at normal density, only finer.
        QVarLengthArray<QRect, 256> units;
        units.reserve(static_cast<qsizetype>(m_pixels.size()));
        for (const CPoint& pixel : m_pixels)
            units.append(QRect(pixel.x, pixel.y, 1, 1));
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawRects(units.constData(), static_cast<int>(units.size()));
        return;
    }
    QVarLengthArray<QPoint, 256> points;
    points.reserve(static_cast<qsizetype>(m_pixels.size()));
    for (const CPoint& pixel : m_pixels)
        points.append(QPoint(pixel.x, pixel.y));
    // A width-0 pen paints exactly one pixel per point.
    painter.setPen(QPen(colour, 0));
    painter.drawPoints(points.constData(), static_cast<int>(points.size()));
}
