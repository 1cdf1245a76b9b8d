/*
 * Sets up a painter for drawing a page in screen units: on a paged device it scales the painter
 * itself, while for a given area it leaves the transform to the caller.
 */
#include "CPageDC.h"

#include <afx/ui/dialogs/AfxScreenFont.h>
#include <afx/ui/drawing/PixelSurface.h>
#include <afx/ui/drawing/VectorSurface.h>

#include <QFont>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>

IMPLEMENT_DYNAMIC(CPageDC, CDC)

namespace {

double unitsPerDot(int dotsPerInch)
{
    // The cast keeps the fraction, which integer division would cut to 0. At 1200 dots per inch a
    // dot is 0.08 units, so 8976 dots make 718.08, floored to 718, and the painter is scaled by
    // 12.5.
    return static_cast<double>(AFX_SCREEN_DPI) / dotsPerInch;
}

} // namespace

// A part of a unit at the edge is left out.
CRect AfxPageArea(const QPaintDevice& device)
{
    const int width = static_cast<int>(std::floor(device.width() * unitsPerDot(device.logicalDpiX())));
    const int height = static_cast<int>(std::floor(device.height() * unitsPerDot(device.logicalDpiY())));
    return CRect(0, 0, width, height);
}

CPageDC::CPageDC(QPainter& painter)
    : CDC(std::make_unique<VectorSurface>(painter, AfxPageArea(*painter.device()), AFX_SCREEN_DPI))
{
    const QPaintDevice& device = *painter.device();
    painter.scale(1.0 / unitsPerDot(device.logicalDpiX()), 1.0 / unitsPerDot(device.logicalDpiY()));
    painter.setFont(AfxScreenFont());
}

CPageDC::CPageDC(QPainter& painter, const CRect& area)
    : CDC(std::make_unique<PixelSurface>(painter, area, AFX_SCREEN_DPI))
{
    painter.setFont(AfxScreenFont());
}
