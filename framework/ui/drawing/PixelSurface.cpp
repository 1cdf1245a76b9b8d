#include "drawing/PixelSurface.h"

#include "drawing/LineRasterizer.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QTransform>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>

namespace {

// The device pixels a unit's span [unit, unit + 1) covers along one axis, at
// least one: a unit smaller than a pixel still paints the pixel it starts in.
std::pair<int, int> devicePixels(double scale, double offset, int unit)
{
    const int first = static_cast<int>(std::floor(scale * unit + offset));
    const int last = static_cast<int>(std::floor(scale * (unit + 1) + offset));
    return {first, std::max(last, first + 1)};
}

} // namespace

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
    const QTransform toDevice = painter.deviceTransform();
    if (toDevice.type() > QTransform::TxTranslate) {
        fillUnits(painter, toDevice, colour);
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

void PixelSurface::fillUnits(QPainter& painter, const QTransform& toDevice, const QColor& colour)
{
    // Each unit of the line fills the device pixels it covers, so the line is
    // solid in its own colour at any scale: on a high-density screen it is as
    // at normal density, only finer; on a page shown smaller than its units,
    // one pixel wide and unbroken.
    QVarLengthArray<QRect, 256> units;
    units.reserve(static_cast<qsizetype>(m_pixels.size()));
    for (const CPoint& pixel : m_pixels) {
        const auto [left, right] = devicePixels(toDevice.m11(), toDevice.dx(), pixel.x);
        const auto [top, bottom] = devicePixels(toDevice.m22(), toDevice.dy(), pixel.y);
        units.append(QRect(left, top, right - left, bottom - top));
    }
    painter.save();
    const qreal ratio = painter.device()->devicePixelRatioF();
    painter.setWorldTransform(QTransform::fromScale(1.0 / ratio, 1.0 / ratio));
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRects(units.constData(), static_cast<int>(units.size()));
    painter.restore();
}
