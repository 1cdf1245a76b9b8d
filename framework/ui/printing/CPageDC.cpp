#include "printing/CPageDC.h"

#include "dialogs/AfxScreenFont.h"
#include "drawing/VectorSurface.h"

#include <QFont>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>

IMPLEMENT_DYNAMIC(CPageDC, CDC)

namespace {

double unitsPerDot(int dotsPerInch)
{
    return static_cast<double>(AFX_SCREEN_DPI) / dotsPerInch;
}

// The printable area in page units; a part of a unit at the edge is left out.
CRect pageArea(const QPaintDevice& device)
{
    const int width = static_cast<int>(std::floor(device.width() * unitsPerDot(device.logicalDpiX())));
    const int height = static_cast<int>(std::floor(device.height() * unitsPerDot(device.logicalDpiY())));
    return CRect(0, 0, width, height);
}

} // namespace

CPageDC::CPageDC(QPainter& painter)
    : CDC(std::make_unique<VectorSurface>(painter, pageArea(*painter.device())))
{
    const QPaintDevice& device = *painter.device();
    painter.scale(1.0 / unitsPerDot(device.logicalDpiX()), 1.0 / unitsPerDot(device.logicalDpiY()));
    painter.setFont(AfxScreenFont());
}
