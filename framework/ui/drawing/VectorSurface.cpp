/*
 * Strokes a line as a vector, taking each integer point to the centre of its unit square; null
 * pens and zero-length lines draw nothing.
 */
#include "VectorSurface.h"

#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QPointF>

VectorSurface::VectorSurface(QPainter& painter, const CRect& area, int nUnitsPerInch)
    : PainterSurface(painter, area, nUnitsPerInch)
{
}

void VectorSurface::lineTo(CPoint from, CPoint to, const LOGPEN& pen)
{
    if (pen.lopnStyle == PS_NULL || (from.x == to.x && from.y == to.y))
        return;
    // A point (x, y) is the unit square whose corner it is.
    const QPointF start(from.x + 0.5, from.y + 0.5);
    const QPointF end(to.x + 0.5, to.y + 0.5);
    QPainter& painter = this->painter();
    if (pen.lopnWidth.x > 1) {
        painter.setPen(
            QPen(AfxColourOf(pen.lopnColor), pen.lopnWidth.x, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(QLineF(start, end));
        return;
    }
    QLineF line(start, end);
    // Half a unit along the line: from (2, 3) to (6, 3) the centres are x 2.5 and 6.5, so the
    // shifted stroke runs from 2.0 to 6.0. The early return for equal points keeps this length
    // from being zero.
    const QPointF halfStep = (end - start) * (0.5 / line.length());
    line.translate(-halfStep);
    QPen thinnest(AfxColourOf(pen.lopnColor), 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    thinnest.setCosmetic(false);
    painter.setPen(thinnest);
    painter.drawLine(line);
}
