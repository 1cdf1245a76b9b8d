/*
 * Chooses the surface for a device context over a QPainter and passes it to CDC, which owns it.
 * Without an area given, the surface takes the whole paint device.
 */
#include "CPainterDC.h"

#include <afx/ui/drawing/PixelSurface.h>
#include <afx/ui/drawing/VectorSurface.h>

#include <QPaintDevice>
#include <QPainter>

IMPLEMENT_DYNAMIC(CPainterDC, CDC)

namespace {

CRect deviceArea(const QPainter& painter)
{
    // A painter has a device only while active, so it must have begun before this.
    const QPaintDevice* device = painter.device();
    return CRect(0, 0, device->width(), device->height());
}

std::unique_ptr<CDCSurface> surfaceOn(QPainter& painter, CPainterDC::Lines lines, const CRect& area)
{
    if (lines == CPainterDC::pixelLines)
        return std::make_unique<PixelSurface>(painter, area);
    return std::make_unique<VectorSurface>(painter, area);
}

} // namespace

CPainterDC::CPainterDC(QPainter& painter, HWND hWnd, Lines lines)
    : CDC(surfaceOn(painter, lines, deviceArea(painter)), hWnd)
{
}

CPainterDC::CPainterDC(QPainter& painter, HWND hWnd, Lines lines, const CRect& area)
    : CDC(surfaceOn(painter, lines, area), hWnd)
{
}
