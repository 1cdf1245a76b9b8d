#pragma once

#include <afx/ui/drawing/PainterSurface.h>

#include <vector>

class QColor;

// A painter surface on pixels (a widget, an image): lines of the thinnest pen
// are rasterised here, so that their end point stays undrawn, as QPainter's
// own lines would draw it. When the painter scales (a high-density screen, a
// page shown for the screen) a line is rasterised on the device's own pixels,
// one unit thick, and the drawing's origin is moved to the nearest whole
// device pixel, so that it lands on the same pixels wherever the window
// places it. A wider pen is drawn by QPainter with round ends.
class PixelSurface : public PainterSurface {
public:
    PixelSurface(QPainter& painter, const CRect& area, int nUnitsPerInch = 0);

    void lineTo(CPoint from, CPoint to, const LOGPEN& pen) override;

private:
    // The units the device shows, with a unit's margin.
    CRect shownUnits();
    void drawUnitPixels(const QColor& colour);
    void drawDevicePixels(const QColor& colour, CPoint from, CPoint to, const CRect& shown);

    std::vector<CPoint> m_pixels;
    std::vector<CRect> m_runs;
};
