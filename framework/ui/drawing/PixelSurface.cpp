#include "PixelSurface.h"

#include <afx/ui/drawing/DeviceLineRasterizer.h>
#include <afx/ui/drawing/LineRasterizer.h>

#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QTransform>
#include <QVarLengthArray>

#include <cmath>

namespace {

bool scales(const QTransform& toDevice)
{
    return toDevice.type() > QTransform::TxTranslate;
}

// The device axes of a scaling painter whose origin lies on whole pixels.
DeviceAxis horizontalAxis(const QTransform& toDevice)
{
    return DeviceAxis{toDevice.m11(), std::llround(toDevice.dx())};
}

DeviceAxis verticalAxis(const QTransform& toDevice)
{
    return DeviceAxis{toDevice.m22(), std::llround(toDevice.dy())};
}

} // namespace

PixelSurface::PixelSurface(QPainter& painter, const CRect& area, int nUnitsPerInch)
    : PainterSurface(painter, area, nUnitsPerInch)
{
    this->painter().setRenderHint(QPainter::Antialiasing, false);
    // A window at a fractional scale may start inside a device pixel; the
    // whole drawing moves by less than a pixel to the pixel's edge, so that
    // its lines, texts and boxes fall on the pixels an image of it has.
    const QTransform toDevice = painter.deviceTransform();
    if (!scales(toDevice))
        return;
    const QTransform snap = QTransform::fromTranslate(std::round(toDevice.dx()) - toDevice.dx(),
                                                      std::round(toDevice.dy()) - toDevice.dy());
    painter.setWorldTransform(toDevice * snap * toDevice.inverted() * painter.worldTransform());
}

CRect PixelSurface::shownUnits()
{
    // Clipped to what the device shows, not to the drawing area: a window's
    // device context may paint beyond the area its surface was given.
    const QPainter& painter = this->painter();
    const QRect device(0, 0, painter.device()->width(), painter.device()->height());
    const QRect shown = painter.transform().inverted().mapRect(device).adjusted(-1, -1, 1, 1);
    return CRect(shown.left(), shown.top(), shown.right() + 1, shown.bottom() + 1);
}

void PixelSurface::lineTo(CPoint from, CPoint to, const LOGPEN& pen)
{
    if (pen.lopnStyle == PS_NULL)
        return;
    QPainter& painter = this->painter();
    const QColor colour = AfxColourOf(pen.lopnColor);
    if (pen.lopnWidth.x > 1) {
        painter.setPen(QPen(colour, pen.lopnWidth.x, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
        return;
    }
    const CRect shown = shownUnits();
    if (scales(painter.deviceTransform())) {
        drawDevicePixels(colour, from, to, shown);
        return;
    }
    m_pixels.clear();
    RasterizeLine(from, to, shown, m_pixels);
    drawUnitPixels(colour);
}

void PixelSurface::drawUnitPixels(const QColor& colour)
{
    if (m_pixels.empty())
        return;
    QVarLengthArray<QPoint, 256> points;
    points.reserve(static_cast<qsizetype>(m_pixels.size()));
    for (const CPoint& pixel : m_pixels)
        points.append(QPoint(pixel.x, pixel.y));
    // A width-0 pen paints exactly one pixel per point.
    QPainter& painter = this->painter();
    painter.setPen(QPen(colour, 0));
    painter.drawPoints(points.constData(), static_cast<int>(points.size()));
}

void PixelSurface::drawDevicePixels(const QColor& colour, CPoint from, CPoint to, const CRect& shown)
{
    QPainter& painter = this->painter();
    const QTransform toDevice = painter.deviceTransform();
    const DeviceAxis x = horizontalAxis(toDevice);
    const DeviceAxis y = verticalAxis(toDevice);
    const auto side = [](std::int64_t value) { return static_cast<LONG>(value); };
    const CRect clip(side(x.PixelOf(shown.left)), side(y.PixelOf(shown.top)), side(x.PixelOf(shown.right)),
                     side(y.PixelOf(shown.bottom)));
    m_runs.clear();
    RasterizeLineOnDevice(from, to, x, y, clip, m_runs);
    if (m_runs.empty())
        return;
    QVarLengthArray<QRect, 256> rects;
    rects.reserve(static_cast<qsizetype>(m_runs.size()));
    for (const CRect& run : m_runs)
        rects.append(QRect(run.left, run.top, run.Width(), run.Height()));
    // The runs are in device pixels: the painter draws them as they are.
    painter.save();
    painter.setWorldTransform(toDevice.inverted() * painter.worldTransform());
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRects(rects.constData(), static_cast<int>(rects.size()));
    painter.restore();
}
