#include "drawing/CPainterDC.h"

#include "drawing/PixelSurface.h"
#include "drawing/VectorSurface.h"

#include <QPaintDevice>
#include <QPainter>

IMPLEMENT_DYNAMIC(CPainterDC, CDC)

namespace {

std::unique_ptr<CDCSurface> surfaceOn(QPainter& painter, CPainterDC::Lines lines)
{
    const QPaintDevice* device = painter.device();
    const CRect area(0, 0, device->width(), device->height());
    if (lines == CPainterDC::pixelLines)
        return std::make_unique<PixelSurface>(painter, area);
    return std::make_unique<VectorSurface>(painter, area);
}

} // namespace

CPainterDC::CPainterDC(QPainter& painter, HWND hWnd, Lines lines) : CDC(surfaceOn(painter, lines), hWnd) {}
